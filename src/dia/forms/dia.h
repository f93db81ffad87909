#pragma once

#include "dia/campos_dia.h"
#include "dia/documento_dia.h"
#include "dia/forms/declaracao_dia_ds.h"

#include <memory>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace diads::forms {
class DbControl;
class DbEdit;
class DbLookupCombo;
class DbMemo;
class DbRadioGroup;
} // namespace diads::forms

namespace diads::dia {

class PaginaLinhas;
class PaginaTotais;

// F_Dia: the DIA-ICMS / DS / DS Indústria declaration of one taxpayer, a maximised
// MDI child of the main window. The reference edit me_Ref opens (or creates) the
// declaration; the notebook TN_Doc shows its pages "Quadros A e B", "Quadros C,
// D e E", "Entradas", "Saídas", "Totais" and "Informações Complementares". Every
// control is bound from the table of campos (camposDia(), linhasVencimentoDia(),
// opcoesDia()) and forwards what the user does to DocumentoDia, which holds every
// rule; the window shows what comes back (values, locks, captions, visibility)
// and shows refusals through the Prompter. What every declaration form shares
// (the head, the ownership of the declaration, the hand-over and closing) is
// TF_Declaracao's, and what it shares with F_Ds TF_DeclaracaoDiaDs's.
class TF_Dia : public TF_DeclaracaoDiaDs
{
    Q_OBJECT
public:
    // `declaracao` works over `db`.
    TF_Dia(std::unique_ptr<store::Database> db, std::unique_ptr<DocumentoDia> declaracao,
           DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, QWidget *parent = nullptr);
    ~TF_Dia() override;

    // Runs the page rule and goes to `pagina`; false when refused (the message was shown).
    bool mudarPagina(PaginaDia pagina);
    PaginaDia pagina() const;

    DocumentoDia &declaracao() { return *m_declaracao; }
    const DocumentoDia &declaracao() const { return *m_declaracao; }

    // DocumentForm
    TipoDocumento kind() const override { return TipoDocumento::Dia; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls of a numbered campo, where its grid shows them: the
    // description edit (column 0, when the campo has one), its caption (beside
    // the description, or over both columns without it) and the value (column 2).
    struct ControlesCampo
    {
        const CampoDia *campo = nullptr;
        forms::DbEdit *valor = nullptr;
        forms::DbEdit *descricao = nullptr;
        QLabel *rotulo = nullptr;
        QGridLayout *grade = nullptr;
        int linha = 0;
    };
    // A payment line of quadro D.
    struct ControlesVencimento
    {
        const LinhaVencimentoDia *linha;
        forms::DbLookupCombo *codigo;
        forms::DbEdit *vencimento;
        forms::DbEdit *valor;
    };

    QWidget *criarPaginaAB();
    QWidget *criarPaginaCDE();
    QWidget *criarPaginaG();
    // The campos of `quadro` in the grid of `caixa`, from row `primeiraLinha`.
    void adicionarQuadro(QuadroDia quadro, QGroupBox *caixa, int primeiraLinha);
    void posicionarLegenda(const ControlesCampo &c, bool comDescricao);
    // cmb_abono as the button beside the description of campo 10, or over it.
    void posicionarAbono(bool largo);
    int larguraBotaoAbono() const;
    // Widths and heights that follow the controls' fonts.
    void ajustarMedidas();
    // Attaches the rules of the document to the bound controls.
    void ligarRegras();

    // me_RefExit
    void abrirMesDigitado(const QString &digitada) override;
    bool TN_DocChanging(int de, int para);
    void TN_DocChange(int pagina);
    bool DBRdG_TpDiaChange(const QVariant &valor);
    bool DBRdG_FrmAprChange(const QVariant &valor);
    void cmb_abonoChange(int indice);

    // The window follows the document: locks, captions and visibility (the
    // controls follow its record through the DataSource).
    void mostrarDeclaracao(bool abrindo) override;
    // The declaration opened: the record, the lists and the kind's items.
    void aoAbrir();
    void concluirAbertura() override;
    void seguirFoco();
    // Takes the typed text of the focused control and the pending lines into the
    // document; false when a value was refused.
    bool tomarEdicoes();
    // The edits above, then the record and the lines are posted; false when refused.
    bool gravarPendentes() override;
    DadosDua dadosDua(int linha) const override;
    void relerDeclaracao() override;

    DocumentoDia *const m_declaracao;

    QGroupBox *m_quadroC = nullptr;
    QComboBox *m_abono = nullptr;
    ControlesCampo m_linhaAbono; // campo 10, where cmb_abono goes
    forms::DbRadioGroup *m_tipo = nullptr;
    forms::DbRadioGroup *m_forma = nullptr;
    forms::DbRadioGroup *m_atividade = nullptr;
    forms::DbRadioGroup *m_campo49 = nullptr;
    QLabel *m_rotuloCampo49 = nullptr;
    forms::DbMemo *m_observacoes = nullptr;
    PaginaLinhas *m_entradas = nullptr;
    PaginaLinhas *m_saidas = nullptr;
    PaginaTotais *m_totais = nullptr;
    QList<ControlesCampo> m_campos;
    QList<ControlesVencimento> m_vencimentos;
    QList<forms::DbControl *> m_controles; // the edits and lists the document locks
};

} // namespace diads::dia
