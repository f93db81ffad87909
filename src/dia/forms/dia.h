#pragma once

#include "dia/campos_dia.h"
#include "dia/documento_dia.h"
#include "dia/forms/formulario_declaracao.h"
#include "shell/document_form.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace diads {
class Ajuda;
class DocumentoAberto;
class Prompter;
namespace forms {
class DataSource;
class DbControl;
class DbEdit;
class DbLookupCombo;
class DbMemo;
class DbRadioGroup;
class FormBindings;
} // namespace forms
namespace store {
class Database;
}
} // namespace diads

namespace diads::dia {

class NotebookDia;
class PaginaLinhas;
class PaginaTotais;

// F_Dia: the DIA-ICMS / DS / DS Indústria declaration of one taxpayer, a maximised
// MDI child of the main window. The reference edit me_Ref opens (or creates) the
// declaration; the notebook TN_Doc shows its pages "Quadros A e B", "Quadros C,
// D e E", "Entradas", "Saídas", "Totais" and "Informações Complementares". Every
// control is bound from the table of campos (camposDia(), linhasVencimentoDia(),
// opcoesDia()) and forwards what the user does to DocumentoDia, which holds every
// rule; the window shows what comes back (values, locks, captions, visibility)
// and shows refusals through the Prompter. The open flow hands it the
// connection to the data folder and the declaration over it; the window owns
// both while it lives and its controls edit the declaration's own record.
class TF_Dia : public QWidget, public DocumentForm
{
    Q_OBJECT
public:
    // `declaracao` works over `db`.
    TF_Dia(std::unique_ptr<store::Database> db, std::unique_ptr<DocumentoDia> declaracao,
           DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, QWidget *parent = nullptr);
    ~TF_Dia() override;

    // The hand-over of the main window: notebook on its first page, me_Ref enabled,
    // filled with `refMMAAAA` and focused, and its exit rule run once.
    void abrirReferencia(const QString &refMMAAAA);

    // Run by "Verificar Pendências" between posting the pending edits and putting
    // the record back in edit mode (the interactive verification of the record).
    void setVerificacao(std::function<void()> verificacao) { m_verificacao = std::move(verificacao); }
    // What the DUA button of a payment line runs with the line's data, after
    // posting the pending edits; the buttons are enabled once it is set.
    void setImpressaoDua(std::function<void(const DadosDua &)> imprimir);

    // Runs the page rule and goes to `pagina`; false when refused (the message was shown).
    bool mudarPagina(PaginaDia pagina);
    PaginaDia pagina() const;

    DocumentoDia &declaracao() { return *m_declaracao; }
    const DocumentoDia &declaracao() const { return *m_declaracao; }
    store::Database &database() { return *m_db; }

    // DocumentForm
    TipoDocumento kind() const override { return TipoDocumento::Dia; }
    QString reference() const override;
    bool isActive() const override { return m_declaracao->aberto(); }
    using QWidget::close;
    void close(bool post) override;
    void verifyPending() override;
    void deleteDocument() override;

Q_SIGNALS:
    // F1 on a line of "Entradas" or "Saídas": the help file of the document and
    // the topic of the line's CFOP.
    void ajudaPedida(const QString &arquivo, const QString &topico);

protected:
    void closeEvent(QCloseEvent *event) override;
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
    // A table of bindings for the controls of one group, placed by the window.
    forms::FormBindings &novosVinculos(QWidget *parent);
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

    QVariant me_RefExit(const QString &digitada);
    bool TN_DocChanging(int de, int para);
    void TN_DocChange(int pagina);
    bool DBRdG_TpDiaChange(const QVariant &valor);
    bool DBRdG_FrmAprChange(const QVariant &valor);
    void cmb_abonoChange(int indice);

    // The window follows the document: locks, captions and visibility (the
    // controls follow its record through the DataSource).
    void atualizar();
    // The declaration opened: the record, the lists and the kind's items.
    void aoAbrir();
    // Then the reference edit is done with, the main window shows the month and
    // the help follows the document.
    void concluirAbertura();
    void seguirFoco();
    // Takes the typed text of the focused control and the pending lines into the
    // document; false when a value was refused.
    bool tomarEdicoes();
    // The edits above, then the record and the lines are posted; false when refused.
    bool gravarPendentes();

    DocumentoAberto &m_documento;
    Ajuda &m_ajuda;
    Prompter &m_prompter;
    std::unique_ptr<store::Database> m_db;
    std::unique_ptr<DocumentoDia> m_declaracao;
    forms::DataSource *m_registro;
    std::vector<std::unique_ptr<forms::FormBindings>> m_vinculos; // one table of bindings per group
    std::function<void()> m_verificacao;
    std::function<void(const DadosDua &)> m_imprimirDua;
    QList<QWidget *> m_botoesDua;

    CabecalhoDeclaracao m_cabecalho;
    forms::DbEdit *m_meRef = nullptr;
    QLabel *m_ufir = nullptr;
    NotebookDia *m_notebook = nullptr;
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

    bool m_fechado = false;  // close() ran: the window goes away
    bool m_mostrado = false; // the open declaration was shown once
};

} // namespace diads::dia
