/*
 * Keeps one opener per document kind and runs it for the main window. Registering a kind again
 * replaces its opener. abrir looks for the opener before closing the current document, so a kind
 * without a form closes nothing.
 */
#include "documents/forms/formularios_documento.h"

#include "shell/forms/main_window.h"

namespace diads {

FormulariosDocumento::FormulariosDocumento(TF_Princip &principal) : m_principal(principal) {}

void FormulariosDocumento::registrar(TipoDocumento tipo, Abridor abridor)
{
    m_abridores[tipo] = std::move(abridor);
}

bool FormulariosDocumento::possui(TipoDocumento tipo) const
{
    return m_abridores.contains(tipo);
}

bool FormulariosDocumento::abrir(TipoDocumento tipo, const Contribuinte &c, const QString &refMMAAAA) const
{
    const auto abridor = m_abridores.find(tipo);
    if (abridor == m_abridores.end() || !m_principal.documento().fecharExigindoNenhum())
        return false;
    abridor->second(m_principal, c, refMMAAAA);
    // The help follows the document just opened.
    m_principal.ajuda().ajustar(m_principal.documento());
    return true;
}

} // namespace diads
