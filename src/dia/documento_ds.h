#pragma once

#include "core/forma_apresentacao.h"
#include "core/referencia.h"
#include "dia/calculo_ds.h"
#include "dia/campos_ds.h"
#include "dia/codigos_receita.h"
#include "dia/dados_dua.h"
#include "dia/declaracao_ds.h"
#include "dia/faixas_ds.h"
#include "documents/documento_declaracao.h"

#include <QObject>
#include <QString>

#include <optional>

namespace diads {
class Prompter;
}
namespace diads::store {
class Database;
}

namespace diads::dia {

// Where a rule of F_Ds asks the window to put the focus.
enum class FocoDs
{
    Nenhum,
    Referencia // me_RefSimpl, its text selected
};

// One row of the previous-months panel p_Ajuda.
struct MesAnteriorDs
{
    QString mes;            // "Meses": "MAR/2001"
    Money receita;          // "Receita Bruta (R$)": VLRECMEN
    double vrte = 0;        // "Valor da VRTE": that month's VRTE (0 when missing)
    double receitaVrte = 0; // "Receita Bruta (VRTE)": VLRECMEN / VRTE (0 when the VRTE is missing or zero)
};

// The payment line 45..52 of `declaracao` for the DUA; line 45 hands campo 29 of `calculo`.
DadosDua dadosDua(const DeclaracaoDs &declaracao, const CalculoDs &calculo, const QString &inscricao,
                  const MesReferencia &ref, int linha);

// The open DS-MEE/EPPE declaration of one taxpayer and the entry rules of its
// form F_Ds. The document is the one owner of the open record: the window's
// controls read and write it through the RecordProvider side of this class (a
// DataSource over it) and show calculo(); the window forwards each event to the
// method named after it and shows what comes back. Refusals are UserError {caption,
// text} and leave the record as it was; questions and notices go through the
// Prompter; alterado() tells the window to refresh values and locks.
//
// The record is edited in memory and posted by gravar() (and by the rules that
// post it). The band tables are read once per opening. The Database is not owned
// and must outlive the document.
class DocumentoDs : public DocumentoDeclaracao
{
    Q_OBJECT
public:
    DocumentoDs(store::Database &db, QString inscricao, QObject *parent = nullptr);

    // RecordProvider: the DIASIMPL.DB record while the declaration is open. Codes
    // chosen in the lists (CDVENCnn) go to digitarTexto(); amounts, dates and
    // descriptions are typed through the edits' exit rules and the presentation
    // form through alterarForma(), which store what reaches here already.
    void setFieldValue(QStringView campo, const QVariant &valor) override;

    // --- The reference (me_RefSimpl) ---

    // me_RefSimplExit: nothing once the declaration is open. Normalises the typed
    // text (textoReferencia() holds it, also after a refusal), then checks, in
    // order, the date and the cut-off, the month, 01/2002 and later, the VRTE of
    // the month and, for a new declaration, that no DIA-ICMS exists and that the
    // accumulated revenue of the year's latest declaration is within 840 000
    // VRTE; then opens the declaration or creates it. A refusal throws UserError,
    // asks for the focus on me_RefSimpl and leaves no record behind. A failing
    // band walk is shown through the Prompter once. The window does not forward
    // the exit while the shell's FechandoDocumento is set.
    void sairReferencia(const QString &digitada, Prompter &prompter);
    // Refusals of steps 3 to 6 since the last page change.
    int erroReferencia() const { return m_erroReferencia; }
    FocoDs foco() const { return m_foco; }

    // tn_simplChange: runs the reference rule (its refusal propagates) and allows
    // the change only when the declaration is open and nothing was refused.
    bool mudarPagina(const QString &textoReferencia, Prompter &prompter);

    // --- The open declaration ---

    double vrte() const { return m_vrte; }
    // p_UFIR: "VRTE:  " and the VRTE with thousands separators and four decimals.
    QString textoVrte() const;
    const DeclaracaoDs &declaracao() const { return m_declaracao; }
    // The calculated fields of the record as it is now.
    const CalculoDs &calculo() const { return m_calculo; }
    // The value a campo's control shows: the stored amount or the calculated one.
    Money valorCampo(const CampoDs &campo) const;
    // Its VRTE column (campos 02 to 29).
    Money valorVrte(const CampoDs &campo) const { return m_calculo.emVrte(valorCampo(campo)); }
    const QList<CodigoReceita> &codigosReceita() const { return m_codigos; }

    // Read-only: the calculated campos, the value of line 45 (campo 29), and
    // the code, date and value of line 52 of a late presentation form.
    bool bloqueado(QStringView campo) const;
    bool linha52Bloqueada() const;

    // --- Presentation form ---

    // t_DiaSimplSTORIGINALSetText. A late form asks for today's date first: false
    // when cancelled, UserError when the VRTE of the confirmed month is missing;
    // in both cases the selector goes back and nothing changed.
    bool alterarForma(FormaApresentacao nova, Prompter &prompter);

    // --- Typed values ---

    // An amount (VLxxx) or QTEMPREG. Blank empties it. Validated: not negative,
    // at most two decimals (four for campo 01), below 1 000 000 000. A failing
    // band walk after the change is shown once. Locked fields ignore typing.
    void digitarValor(QStringView campo, const QString &texto, Prompter &prompter);
    // Descriptions and revenue codes chosen in the lists (CDVENCnn). Locked fields ignore typing.
    void digitarTexto(QStringView campo, const QString &texto);
    // Due date of line 45..52 ("dd/mm/aaaa"); the blank mask empties it. Lines
    // 45-51 must lie in the window of the reference; any text that is not a date
    // is refused with the same message.
    void digitarVencimento(int linha, const QString &texto);
    // Opening the revenue-code list of a line empties its code and posts the
    // record (nothing while line 52 is locked).
    void abrirListaReceitas(int linha);
    // What the payment-document button of line 45..52 hands over (line 45: campo 29).
    DadosDua dadosDua(int linha) const;

    // --- Previous-months panel (p_Ajuda) ---

    // The taxpayer's DS-MEE/EPPE of the reference year up to the reference
    // month, in month order (pending edits are posted first, as the panel does).
    QList<MesAnteriorDs> mesesAnteriores();
    // "Total": the sum of the VRTE column.
    static double totalMesesAnteriores(const QList<MesAnteriorDs> &meses);

    // --- Posting, re-reading, closing ---

    // Posts the record when it changed.
    void gravar();
    // Reads the record again (after a verification posted its corrections).
    void reler();
    // Closes the declaration, posting first when `gravar` (GravarAoFechar).
    void fechar(bool gravar);
    void descartar() override;

private:
    const store::Record &registroAberto() const override { return m_declaracao.registro(); }
    void abrir(const MesReferencia &ref);
    void recalcular(Prompter *prompter);
    void mudou(Prompter *prompter);

    int m_erroReferencia = 0;
    FocoDs m_foco = FocoDs::Nenhum;

    double m_vrte = 0;
    FaixasDs m_faixas;
    DeclaracaoDs m_declaracao;
    DeclaracaoDs m_gravada; // the record as last posted
    CalculoDs m_calculo;
    QList<CodigoReceita> m_codigos;
};

} // namespace diads::dia
