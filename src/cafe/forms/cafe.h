#pragma once

#include "cafe/documento_cafe.h"
#include "dia/forms/formulario_declaracao.h"
#include "shell/document_form.h"

#include <QWidget>

#include <memory>

class QTableWidget;
class QToolButton;

namespace diads {
class Ajuda;
class DocumentoAberto;
class Prompter;
namespace forms {
class DataSource;
class DbEdit;
class DbGrid;
class DbNavigator;
class DbRadioGroup;
class FormBindings;
} // namespace forms
namespace store {
class Database;
}
namespace dia {
class NotebookDia;
}
} // namespace diads

namespace diads::cafe {

// F_Cafe ("Movimento Café Cru"): the raw-coffee declaration of one taxpayer, a
// maximised MDI child of the main window. me_RefCafe opens (or creates) the
// declaration; the notebook tn_Cafe shows the items in dbg_Cafe (page
// "Movimento", with the navigator Navig) and the summary Grade with the stocks
// (page "Resumo"). DocumentoCafe owns the header, the items and the pending
// item; the window binds, forwards each event, and shows what comes back. The
// grid's pending row is the document's pending item: the document starts the
// edit when the grid does, takes every changed cell, and stores or refuses the
// item when the grid posts it (the focus then goes to the field the refusal
// names). The open flow hands it the connection and the document; the window
// owns both while it lives.
class TF_Cafe : public QWidget, public DocumentForm
{
    Q_OBJECT
public:
    TF_Cafe(std::unique_ptr<store::Database> db, std::unique_ptr<DocumentoCafe> declaracao,
            DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, QWidget *parent = nullptr);
    ~TF_Cafe() override;

    // The hand-over of the main window: page "Movimento", me_RefCafe enabled,
    // filled with `refMMAAAA` and focused, and its exit rule run once.
    void abrirReferencia(const QString &refMMAAAA);

    DocumentoCafe &declaracao() { return *m_declaracao; }
    store::Database &database() { return *m_db; }
    forms::DbGrid *grade() const { return m_grade; }

    // Navig: a new item at the end of the grid; false when the pending row was refused.
    bool novoItem();
    // Esc on the row and Navig's cancel; false when the document refused.
    bool cancelarItem();
    // Navig's delete: the current item with its certificates, without asking.
    void excluirItem();
    // F_Certific for the current item (entering its certificate column, or a double click there).
    void abrirCertificados();
    // F_Pesquisa for the current column, when it has a selection.
    void pesquisar();
    // Goes to the page "Movimento" (0) or "Resumo" (1); false when the pending item was refused.
    bool mudarPagina(int pagina);

    // DocumentForm
    TipoDocumento kind() const override { return TipoDocumento::Cafe; }
    QString reference() const override;
    bool isActive() const override { return m_declaracao->aberto(); }
    using QWidget::close;
    void close(bool post) override;
    void verifyPending() override;
    void deleteDocument() override;

Q_SIGNALS:
    // F1 on a grid: the help file of the document and the column's topic.
    void ajudaPedida(const QString &arquivo, const QString &topico);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *criarPaginaMovimento();
    QWidget *criarPaginaResumo();
    void ajustarMedidas();

    QVariant me_RefCafeExit(const QString &digitada);
    void concluirAbertura();
    // The grid's rows from the document's stored items.
    void recarregar(int linhaAtual);
    void atualizar();
    void atualizarResumo();
    int sequencia(int linha) const;
    int colunaDoCampo(QStringView campo) const;
    // The grid's pending row starts or changes: the document follows.
    void linhaEmEdicao(int linha);
    void sincronizar(int linha);
    void gravarLinha(store::Record &linha);
    // A new pending item nothing was typed into.
    bool itemNovoIntocado() const;
    // Stores the pending item before the page, the summary or the verification is shown.
    bool gravarPendentes();
    void posicionarPesquisa();

    DocumentoAberto &m_documento;
    Ajuda &m_ajuda;
    Prompter &m_prompter;
    std::unique_ptr<store::Database> m_db;
    std::unique_ptr<DocumentoCafe> m_declaracao;
    forms::DataSource *m_registro;
    std::unique_ptr<forms::FormBindings> m_vinculos;

    dia::CabecalhoDeclaracao m_cabecalho;
    forms::DbEdit *m_meRef = nullptr;
    forms::DbRadioGroup *m_forma = nullptr;
    forms::DbNavigator *m_navegador = nullptr;
    dia::NotebookDia *m_notebook = nullptr;
    forms::DbGrid *m_grade = nullptr;
    QToolButton *m_botaoPesquisa = nullptr;
    forms::DbEdit *m_estoqueInicial = nullptr;
    forms::DbEdit *m_estoqueFinal = nullptr;
    QTableWidget *m_resumo = nullptr;

    bool m_fechado = false;
    bool m_mostrado = false;
    // Set while the window itself moves the grid's cursor (a refusal's focus).
    bool m_focando = false;
};

} // namespace diads::cafe
