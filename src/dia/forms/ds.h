#pragma once

#include "dia/campos_ds.h"
#include "dia/documento_ds.h"
#include "dia/forms/formulario_declaracao.h"
#include "shell/document_form.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QGridLayout;
class QLabel;
class QTableWidget;

namespace diads {
class Ajuda;
class DocumentoAberto;
class Prompter;
namespace forms {
class DataSource;
class DbControl;
class DbEdit;
class DbLookupCombo;
class DbRadioGroup;
class FormBindings;
} // namespace forms
namespace store {
class Database;
}
} // namespace diads

namespace diads::dia {

class NotebookDia;

// F_Ds: the DS-MEE/EPPE declaration of one taxpayer, a maximised MDI child of
// the main window. The reference edit me_RefSimpl opens (or creates) the
// declaration; the notebook tn_simpl shows its pages "Saídas/Entradas" (quadros A
// and B), "Apuração do Imposto" (quadro C) and "Quadros D e E". Every amount in
// reais from campo 02 to 29 shows, beside its "Real" column, the same amount in
// the "VRTE" column. The controls are bound from camposDs() and
// linhasVencimentoDs() to a DataSource over DocumentoDs, which holds every rule;
// the window shows what comes back (values, locks, p_UFIR, the previous months
// of p_Ajuda) and shows refusals through the Prompter. The open flow hands it
// the connection to the data folder and the declaration over it; the window
// owns both while it lives.
class TF_Ds : public QWidget, public DocumentForm
{
    Q_OBJECT
public:
    // `declaracao` works over `db`.
    TF_Ds(std::unique_ptr<store::Database> db, std::unique_ptr<DocumentoDs> declaracao,
          DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, QWidget *parent = nullptr);
    ~TF_Ds() override;

    // The hand-over of the main window: notebook on its first page, me_RefSimpl
    // enabled, filled with `refMMAAAA` and focused, and its exit rule run once.
    void abrirReferencia(const QString &refMMAAAA);

    // Run by "Verificar Pendências" between posting the pending edits and reading the record again.
    void setVerificacao(std::function<void()> verificacao) { m_verificacao = std::move(verificacao); }
    // What the DUA button of a payment line runs with the line's data, after
    // posting the pending edits; the buttons are enabled once it is set.
    void setImpressaoDua(std::function<void(const DadosDua &)> imprimir);

    // Runs the page rule and goes to `pagina`; false when refused (the message was shown).
    bool mudarPagina(PaginaDs pagina);
    PaginaDs pagina() const;

    DocumentoDs &declaracao() { return *m_declaracao; }
    store::Database &database() { return *m_db; }

    // DocumentForm
    TipoDocumento kind() const override { return TipoDocumento::DsMee; }
    QString reference() const override;
    bool isActive() const override { return m_declaracao->aberto(); }
    using QWidget::close;
    void close(bool post) override;
    void verifyPending() override;
    void deleteDocument() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A payment line of quadro E.
    struct ControlesVencimento
    {
        const LinhaVencimentoDs *linha;
        forms::DbLookupCombo *codigo;
        forms::DbEdit *vencimento;
        forms::DbEdit *valor;
    };

    QWidget *criarPaginaAB();
    QWidget *criarPaginaC();
    QWidget *criarPaginaDE();
    QWidget *criarAjuda();
    forms::FormBindings &novosVinculos(QWidget *parent);
    // The campos of `quadro` under the columns "Real" and "VRTE" of a new group box.
    QWidget *criarQuadro(QuadroDs quadro);
    void ajustarMedidas();
    void ligarRegras();

    QVariant me_RefSimplExit(const QString &digitada);
    bool tn_simplChanging(int de, int para);
    void atualizar();
    void concluirAbertura();
    void focarReferencia();
    // p_Ajuda with the previous months of the year, or hidden.
    void mostrarAjuda(bool mostrar);
    // Takes the typed text of the focused control into the document, then posts
    // it; false when a value was refused.
    bool gravarPendentes();

    DocumentoAberto &m_documento;
    Ajuda &m_ajuda;
    Prompter &m_prompter;
    std::unique_ptr<store::Database> m_db;
    std::unique_ptr<DocumentoDs> m_declaracao;
    forms::DataSource *m_registro;
    std::vector<std::unique_ptr<forms::FormBindings>> m_vinculos;
    std::function<void()> m_verificacao;
    std::function<void(const DadosDua &)> m_imprimirDua;
    QList<QWidget *> m_botoesDua;

    CabecalhoDeclaracao m_cabecalho;
    forms::DbEdit *m_meRef = nullptr;
    QLabel *m_ufir = nullptr;
    NotebookDia *m_notebook = nullptr;
    forms::DbRadioGroup *m_forma = nullptr;
    forms::DbEdit *m_receitaAcumulada = nullptr; // campo 01, where p_Ajuda opens
    QFrame *m_painelAjuda = nullptr;
    QTableWidget *m_gradeAjuda = nullptr;
    QLabel *m_totalAjuda = nullptr;
    QList<ControlesVencimento> m_vencimentos;
    QList<forms::DbControl *> m_controles;  // the controls the document locks
    QList<forms::DbControl *> m_calculados; // always read-only: calculated and VRTE columns

    bool m_fechado = false;
    bool m_mostrado = false;
};

} // namespace diads::dia
