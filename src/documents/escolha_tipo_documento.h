#pragma once

#include "core/tipo_documento.h"

#include <QString>

namespace diads {
class Prompter;
class TabelaVrte;
} // namespace diads

namespace diads {

// The rules of the kind dialog F_TipoDoc ("Abrir Documento"): the reference edit
// me_Ref (mask "!99/9999;1;_") decides which of the three choices the taxpayer
// may take for that period. The window shows estado() after every call.
class EscolhaTipoDocumento
{
public:
    // The group " &Tipo de Declaração " and its radio buttons.
    struct Estado
    {
        bool grupoHabilitado = false;
        QString rotuloDia = QStringLiteral("DI&A-ICMS e DS"); // caption of rb_Dia
        bool diaHabilitado = false;
        bool dsHabilitado = false;
        bool cafeHabilitado = false;
        TipoDocumento escolha = TipoDocumento::Nenhum; // the selected radio button
    };

    // `cafe`: the taxpayer files coffee (STCAFE "S"); `tpDoc`: its TPDOC.
    EscolhaTipoDocumento(bool cafe, int tpDoc);

    const Estado &estado() const { return m_estado; }
    // The user selects an enabled radio button.
    void escolher(TipoDocumento tipo);

    struct Referencia
    {
        QString texto;      // what the edit shows now
        bool valida = true; // false: focus the edit
    };
    // Exit of me_Ref: an untouched edit does nothing; otherwise the text is
    // normalised (blanks trimmed at the ends of each part) and, when valid, the
    // choices follow the period; an invalid one disables them and shows the error
    // "Referência Invalida" (caption "Erro!").
    Referencia sairReferencia(const QString &digitado, Prompter &prompter);
    // Change of me_Ref: once the trimmed text is a complete month (7 characters,
    // month 01..12, year after 1990) the exit rule runs at once; else nothing.
    std::optional<Referencia> alterarReferencia(const QString &digitado, Prompter &prompter);

    // OK button: an empty reference throws {"Atenção", "Informe a referência do
    // documento."}; a reference refused by the cut-off throws its message.
    void confirmar(const QString &digitado) const;
    // Close check when the dialog closes with OK: unless the coffee kind is chosen,
    // a complete month with a year after 1990 must have its VRTE, else
    // {"Erro", "VRTE não registrada para o mês solicitado. ..."}.
    void verificarFechamento(const QString &digitado, const TabelaVrte &vrte) const;

    // The kind the list window receives: the selected choice, or Nenhum.
    TipoDocumento tipo() const { return m_estado.escolha; }

private:
    void desabilitar();
    bool m_cafe;
    int m_tpDoc;
    Estado m_estado;
};

} // namespace diads
