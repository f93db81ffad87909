#pragma once

#include "dia/documento_dia.h"
#include "dua/dua.h"
#include "dua/tabelas_dua.h"

#include <QString>

#include <functional>

namespace diads {
class Prompter;
}

namespace diads::reports {
class Canvas;
}

namespace diads::dua {

// The checks of "Imprimir DUA", in their order; UserError at the first that fails.
// On success the reference is normalised (MM/AAAA), the due date rewritten as
// dd/mm/aaaa and the total recomputed; a total below zero is refused.
void verificarImpressao(Dua &dua);

// The rules of the payment-document window F_DUA: the blank DUA of the Documento
// menu, or one pre-filled from a due-date line of an open declaration. The window
// binds its inputs to dua(), forwards each exit to the method named after it and
// shows what comes back. Refusals are UserError with the application title as
// caption; a refused value is not stored and the box keeps its previous value.
// Nothing is stored in the tables.
class PreenchimentoDua
{
public:
    // The blank DUA: every input editable, every box empty.
    explicit PreenchimentoDua(TabelasDua tabelas);

    // The DUA of a due-date line: refused (UserError) when the line has no due
    // date, no revenue code, a zero amount, a due date that is not a date or one
    // before the reference month. Otherwise the taxpayer, reference, due date,
    // code and amount are filled in and locked.
    static PreenchimentoDua daLinha(TabelasDua tabelas, const dia::DadosDua &dados);
    // The opening checks of daLinha alone.
    static void verificarLinha(const dia::DadosDua &dados);

    const Dua &dua() const { return m_dua; }
    const TabelasDua &tabelas() const { return m_tabelas; }
    bool preenchidoDaLinha() const { return m_daLinha; }
    // Whether the input of `campo` accepts typing. On a DUA of a due-date line only
    // the debit document, penalties, interest, update, the complementary
    // information and (for a FUNRES code) FUNRES do; the setters ignore the rest.
    bool editavel(CampoDua campo) const;

    // Choosing a taxpayer in lc_DSRazSoc: name, address, municipality, telephone,
    // type "3" and the IE digits as identification.
    void escolherContribuinte(const QString &nrInscEst);
    void digitarRazaoSocial(const QString &texto);
    void digitarEndereco(const QString &texto);
    // lc_Municip: its name, UF and bank code (boxes 03, 04 and 13).
    void escolherMunicipio(const QString &cdMunicip);
    void sairTelefone(const QString &texto);
    void digitarInformacoes(const QString &texto);
    // Blank: nothing; otherwise "01/" + text must be a date, kept as MM/AAAA, else
    // "Referência Inválida".
    void sairReferencia(const QString &texto);
    // Blank: nothing; otherwise a date (kept as dd/mm/aaaa) inside the window of
    // the reference (from its first day to the first day of the seventh month
    // after it, exclusive), else "Data de Vencimento Inválida".
    void sairVencimento(const QString &texto);
    // lc_Tipo, "1".."4"; the window switches the mask of ed_Ident with it.
    void escolherTipo(const QString &tipo);
    // Digits only; checked for the chosen type when not blank ("CPF Inválido",
    // "GCG Inválido", "Inscrição Estadual Inválida").
    void sairIdentificacao(const QString &texto);
    // lc_CodReceita, the code in four digits. A FUNRES value left beside a code
    // that takes none is refused when printing.
    void escolherCodigoReceita(const QString &codigo);
    void digitarDocumentoDebito(const QString &texto);
    // The amount edits (Receita, Multas, Juros, Atualizacao, Credito, Funres): a
    // blank text empties the box; otherwise money ("Formato Numérico Inválido"),
    // never below zero ("Os campos não podem ter valores negativos!"). The total
    // is recomputed.
    void sairValor(CampoDua campo, const QString &texto);

    // "Imprimir DUA": verificarImpressao on the DUA, which changes only when every
    // check passes.
    void verificarImpressao();
    // The checks, then both copies on `canvas` as one job; `concluir` (when
    // given) completes the output, such as closing a PDF file, and throws when it
    // fails. "Dua Impresso corretamente!" only once all this ended without error.
    void imprimir(reports::Canvas &canvas, Prompter &prompter, const std::function<void()> &concluir = {});

private:
    PreenchimentoDua(TabelasDua tabelas, bool daLinha);
    Money &valor(CampoDua campo);

    TabelasDua m_tabelas;
    Dua m_dua;
    bool m_daLinha = false;
};

} // namespace diads::dua
