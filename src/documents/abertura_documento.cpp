#include "documents/abertura_documento.h"

#include "core/titulo.h"
#include "core/user_error.h"
#include "registry/contribuinte.h"
#include "registry/identificacao.h"

namespace diads {

void verificarContribuinteParaAbrir(const Contribuinte &c)
{
    // A CNPJ stored as its blank mask text is not filled either.
    if (c.dsEndereco.isEmpty() || c.cdMunicip.isEmpty() || digitosCnpj(c.cnpj).trimmed().isEmpty())
        throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgContribuinteIncompleto));
}

} // namespace diads
