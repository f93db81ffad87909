#pragma once

#include "core/forma_apresentacao.h"
#include "core/referencia.h"
#include "core/tipo_documento.h"
#include "dia/codigos_receita.h"
#include "dia/dados_dua.h"
#include "dia/declaracao_dia.h"
#include "dia/layout_linhas.h"
#include "dia/linha_dia.h"
#include "dia/modelo_linhas.h"
#include "dia/totais_dia.h"
#include "dia/totais_operacoes.h"
#include "documents/documento_declaracao.h"

#include <QString>

#include <optional>

namespace diads {
class Prompter;
}
namespace diads::store {
class Database;
}

namespace diads::dia {

// Pages of the notebook TN_Doc.
enum class PaginaDia
{
    QuadrosAB = 0,            // "Quadros A e B"
    QuadrosCDE = 1,           // "Quadros C, D e E"
    Entradas = 2,             // "Entradas"
    Saidas = 3,               // "Saídas"
    Totais = 4,               // "Totais"
    InformacoesComplementares // "Informações Complementares"
};
QString tituloPagina(PaginaDia pagina);

// Where a rule asks the window to put the focus.
enum class FocoDia
{
    Nenhum,
    Referencia,      // me_Ref, its text selected
    Tipo,            // the kind selector DBRdG_TpDia
    DescricaoCampo10 // dsvl10
};

// The selection of cmb_abono.
enum class AbonoDia
{
    Nenhum,
    Bonus, // "Bônus MEE (Art.150/RICMS)", BONUS "B"
    Outros // "Outros", BONUS "O"
};

// The payment line 40..47 of `declaracao` for the DUA. Line 40 of a DS type with
// value zero: UserError {"Aviso!", "Não é necessário imprimir DUA Negativo."}.
DadosDua dadosDua(const DeclaracaoDia &declaracao, const QString &inscricao, const MesReferencia &ref,
                  int linha);

// The open DIA-ICMS/DS declaration of one taxpayer and the entry rules of its
// form F_Dia: the one owner of the open record. The window's controls read and
// write the record through the RecordProvider side of this class (a DataSource
// over it), the line grids show linhas(); the window forwards each event to the
// method named after it and shows what comes back: refusals are
// UserError {caption, text} (the record and the lines stay as before the refused
// step), questions and notices go through the Prompter, and alterado() tells the
// window to refresh values, locks and visibility.
//
// The record is edited in memory and posted by gravar() (and by the rules that
// post it); changes that span records and lines run in one transaction. The
// Database is not owned and must outlive the document.
class DocumentoDia : public DocumentoDeclaracao
{
    Q_OBJECT
public:
    DocumentoDia(store::Database &db, QString inscricao, QObject *parent = nullptr);

    // RecordProvider: the KADDIA.DB record while the declaration is open. Values
    // chosen in the lists (CDVENCnn), in Quadro E and in the radio groups go to
    // digitarTexto() and digitarObservacoes(); money, dates and descriptions are
    // typed through the edits' exit rules (digitarValor(), digitarVencimento(),
    // digitarTexto()), which store what reaches here already.
    void setFieldValue(QStringView campo, const QVariant &valor) override;

    // --- The reference (me_Ref) ---

    // me_RefExit: nothing once the declaration is open. Normalises the typed text
    // (textoReferencia() holds it, also after a refusal), then checks, in order,
    // the date and the cut-off, the month, the VRTE of the month and, for a new
    // declaration, that no DS-MEE/EPPE exists; then opens the declaration, or
    // creates it with its lines, and brings its lines to the layout. A refusal
    // throws UserError, asks for the focus on me_Ref and leaves no record behind.
    // The window does not forward the exit while the shell's FechandoDocumento is set.
    void sairReferencia(const QString &digitada);
    // ErroReferencia: refusals of the month, the VRTE and the kind since the last page change.
    int erroReferencia() const { return m_erroReferencia; }
    // Where the last rule asked for the focus.
    FocoDia foco() const { return m_foco; }

    // --- The open declaration ---

    Layout layout() const { return layoutDaReferencia(m_ref); }
    double vrte() const { return m_vrte; }
    // p_UFIR: "VRTE:  " and the VRTE with thousands separators and four decimals.
    QString textoVrte() const;
    const DeclaracaoDia &declaracao() const { return m_declaracao; }
    TotaisDia totais() const { return calcularTotais(m_declaracao); }
    const QList<CodigoReceita> &codigosReceita() const { return m_codigos; }

    // A field is locked (read-only, button-face colour, out of the tab order):
    // the calculated campos; campos 01-04, 06-09, 12, 14, 15, 18-20 and the code
    // and value of line 40 of a DS type; campo 23 and line 47 of a late form;
    // campos 36 and 37 after April from 01/2002.
    bool bloqueado(QStringView campo) const;
    // The kind selector and its items.
    bool seletorTipoVisivel() const;
    QList<DiaTipo> itensTipo() const;
    QString tituloQuadroC() const;
    // cmb_abono: visible in December from 2004 when the kind is not DIA-ICMS (an
    // empty kind counts as not DIA-ICMS); widened over the description of campo
    // 10 (left 16, width 173) or shrunk to its button (left 170, width 19).
    bool abonoVisivel() const;
    bool abonoLargo() const { return m_abonoLargo; }
    AbonoDia selecaoAbono() const { return m_selecaoAbono; }
    // Quadro G: while today is on or before 31 December of the reference year,
    // from 2004, in October and November, when the kind is not DS.
    bool quadroGVisivel() const;
    // Campo 49 unless "Comércio" is the chosen activity.
    bool campo49Visivel() const;

    // --- Page change (TN_DocChange, before the notebook changes page) ---

    // Runs the reference rule (its refusal propagates), refuses silently (false)
    // while the reference is blank or refused, requires a kind from 01/2002
    // (UserError "Selecione o tipo para a DIA-ICMS.", focus on the selector), and
    // posts the pending line edits the pages need (both sides for "Totais", the
    // exits when leaving "Saídas", with the exit-line rule).
    bool mudarPagina(PaginaDia de, PaginaDia para, const QString &textoReferencia, Prompter &prompter);

    // --- Kind and presentation form ---

    // T_DIADIATIPOSetText. False when the user declined the confirmation: the
    // selector goes back to declaracao().tipo() and nothing changed. To a DS type
    // with a month whose VRTE is zero: UserError, nothing changed.
    bool alterarTipo(DiaTipo novo, Prompter &prompter);
    // T_DIASTTIPOSetText. A late form asks for today's date first; false when
    // cancelled, UserError when the VRTE of the confirmed month is missing; in
    // both cases the selector goes back and nothing changed.
    bool alterarForma(FormaApresentacao nova, Prompter &prompter);

    // --- Typed values of the record ---

    // A money field (VLxxx). Blank empties it. Validated (not for VLVENC47), then
    // the campo-10 rule (VLOUTROS10) or the stock rules (VLOUTROS36..39) apply.
    // Locked fields ignore typing.
    void digitarValor(QStringView campo, const QString &texto, Prompter &prompter);
    // Descriptions (DSOUTROSnn), revenue codes chosen in the lists (CDVENCnn),
    // campo 49 (IC_CAMPO49). Locked fields ignore typing.
    void digitarTexto(QStringView campo, const QString &texto);
    // Due date of line 40..47 ("dd/mm/aaaa"); the blank mask empties it. Lines
    // 40-46 must lie in the window of the reference; any text that is not a date
    // is refused with the same message.
    void digitarVencimento(int linha, const QString &texto);
    // Quadro E: an Enter becomes a space; at most 360 characters.
    void digitarObservacoes(const QString &texto);
    // Opening the revenue-code list of a line empties its code and posts the
    // record (nothing while the code is locked).
    void abrirListaReceitas(int linha);
    // The payment-document button of line 40..47. Line 40 of a DS type from
    // 01/2002 with value zero: UserError {"Aviso!", "Não é necessário imprimir DUA Negativo."}.
    DadosDua dadosDua(int linha) const;

    // --- "Bônus MEE" and "Atividade Econômica" ---

    void entrarAbono();                     // entering cmb_abono widens it
    void selecionarAbono(AbonoDia selecao); // cmb_abonoChange
    void sairAbono();                       // cmb_abonoExit: stores BONUS and posts
    // rad_atvecoClick with 'C' (Comércio) or 'I' (Indústria).
    void escolherAtividade(QChar atividade);

    // --- Summary lines (pages "Entradas" and "Saídas") ---

    const QList<LinhaDia> &linhas(Lado lado) const { return lado == Lado::Entradas ? m_entradas : m_saidas; }
    // Caption grid of a side: the layout's captions in line order, each after
    // its CFOP ("1.100 Compras para ...").
    QStringList legendas(Lado lado) const;
    GruposLado grupos(Lado lado) const { return m_modelo.grupos(lado); }
    // Help topic (cdcfop_i) of a line; 0 when the layout has no row for it.
    int topicoAjuda(Lado lado, int indice) const;
    // The editing rules of the DS types: entries only "Vlr. Contábil"; exits
    // "Vlr. Contábil", "Base Cálculo" and "Outros" on the three "Outros" lines.
    bool colunaEditavel(Lado lado, int indice, ColunaLinha coluna) const;
    // A typed line value: validated; discarded on a column that is not editable.
    void digitarValorLinha(Lado lado, int indice, ColunaLinha coluna, const QString &texto);
    // Posts the line when it changed (leaving the line); an exit line then runs
    // the exit-line rule (campo 04, campo 10, campo 14 and line 40 of a DS type).
    void gravarLinha(Lado lado, int indice, Prompter &prompter);
    // Esc in a grid: the line goes back to its values as last posted.
    void cancelarLinha(Lado lado, int indice);
    // The "Totais" page, from the lines as they are.
    TotaisLado totaisLado(Lado lado) const;

    // --- Posting, re-reading, closing ---

    // Posts the changed lines (exit-line rule included) and the record, in one transaction.
    void gravar(Prompter &prompter);
    // Reads the record and the lines again (after a verification posted its corrections).
    void reler();
    // Closes the declaration, posting first when `gravar` (GravarAoFechar).
    void fechar(bool gravar, Prompter &prompter);
    void descartar() override;

Q_SIGNALS:
    // The lines were read again.
    void linhasRelidas();

private:
    const store::Record &registroAberto() const override { return m_declaracao.registro(); }
    void abrir(const MesReferencia &ref);
    void lerLinhas();
    void aplicarVisibilidade();
    void aplicarCampo10(const Money &digitado);
    void regraLinhaSaida(Prompter &prompter);
    void regraEstoque(int campo, const Money &valor, Prompter &prompter);
    void gravarLinhasAlteradas(Lado lado, Prompter &prompter);
    void postarLinha(Lado lado, int indice, Prompter &prompter);
    void gravarRegistro();
    QList<LinhaDia> &linhasDe(Lado lado) { return lado == Lado::Entradas ? m_entradas : m_saidas; }
    QList<LinhaDia> &gravadasDe(Lado lado)
    {
        return lado == Lado::Entradas ? m_entradasGravadas : m_saidasGravadas;
    }

    int m_erroReferencia = 0;
    FocoDia m_foco = FocoDia::Nenhum;

    double m_vrte = 0;
    DeclaracaoDia m_declaracao;
    DeclaracaoDia m_gravada; // the record as last posted
    ModeloLinhas m_modelo;
    QList<LinhaDia> m_entradas;
    QList<LinhaDia> m_saidas;
    QList<LinhaDia> m_entradasGravadas;
    QList<LinhaDia> m_saidasGravadas;
    QList<CodigoReceita> m_codigos;
    AbonoDia m_selecaoAbono = AbonoDia::Nenhum;
    bool m_abonoLargo = false;
};

} // namespace diads::dia
