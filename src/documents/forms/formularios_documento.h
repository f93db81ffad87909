#pragma once

#include "core/tipo_documento.h"

#include <QString>

#include <functional>
#include <map>

namespace diads {

class TF_Princip;
struct Contribuinte;

// The declaration forms by kind, and the hand-over of a chosen document to the
// form of its kind (the last step of opening, from the list window or the
// consult dialog). Each form registers its opener as it lands; a kind without
// one cannot be opened yet.
class FormulariosDocumento
{
public:
    // Creates the form as a maximised MDI child of the main window on its first
    // page, hands it the taxpayer (DocumentoAberto::abrir) and the reference
    // MM/AAAA (reference edit enabled, filled and focused, its exit rule run once).
    using Abridor =
        std::function<void(TF_Princip &principal, const Contribuinte &c, const QString &refMMAAAA)>;

    explicit FormulariosDocumento(TF_Princip &principal);

    TF_Princip &principal() const { return m_principal; }
    void registrar(TipoDocumento tipo, Abridor abridor);
    bool possui(TipoDocumento tipo) const;

    // FecharDocumento; when no document stays open, the opener of the kind, then
    // AjustarAjuda. False when a document stayed open or the kind has no form.
    bool abrir(TipoDocumento tipo, const Contribuinte &c, const QString &refMMAAAA) const;

private:
    TF_Princip &m_principal;
    std::map<TipoDocumento, Abridor> m_abridores;
};

} // namespace diads
