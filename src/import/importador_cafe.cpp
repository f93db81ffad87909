#include "import/importador_cafe.h"

#include "import/leitor_carga.h"
#include "import/log_carga.h"
#include "import/mensagens_carga.h"

namespace diads::carga {

void CafeIndisponivel::importar(const DeclaracaoCafeCarga &, LeitorCarga &leitor, LogCarga &log)
{
    log.problema(leitor.numero(), QStringLiteral(": ") + QString::fromUtf8(kMsgCafeIndisponivel));
    while (leitor.proxima()) {
        const QByteArray &linha = leitor.linha();
        if (linha.isEmpty() || (linha.front() != 'B' && linha.front() != 'C')) {
            leitor.devolver();
            return;
        }
    }
}

} // namespace diads::carga
