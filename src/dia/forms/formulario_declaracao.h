#pragma once

#include "shell/document_form.h"
#include "shell/forms/db_edit.h"

#include <QWidget>

#include <memory>
#include <vector>

class QCloseEvent;
class QLabel;

namespace diads {
class Ajuda;
class DocumentoAberto;
class DocumentoDeclaracao;
class Prompter;
class TF_Princip;
struct Contribuinte;
namespace forms {
class DataSource;
class FormBindings;
} // namespace forms
namespace store {
class Database;
class TableDef;
} // namespace store
} // namespace diads

namespace diads::dia {

class NotebookDia;

// What every declaration form (F_Dia, F_Ds, F_Cafe) does the same way around its
// declaration: a maximised MDI child of the main window over a connection to the
// data folder and the declaration over it, both handed by the open flow and owned
// while the form lives. Its controls are bound to a DataSource over the
// declaration's record. The head holds the title, the reference edit (MM/AAAA with
// the mask "!99/9999;1;_", disabled until the form is handed a month, its exit rule
// run on every exit) and the VRTE panel p_UFIR; under it the notebook, whose first
// page the hand-over shows. Each form builds its own pages and keeps its own rules:
// what its typed month opens, what it shows when the declaration changes, how its
// pending edits are posted and how it closes.
class TF_Declaracao : public QWidget, public DocumentForm
{
    Q_OBJECT
public:
    ~TF_Declaracao() override;

    // The hand-over of the main window: the notebook on its first page, the
    // reference edit enabled, filled with `refMMAAAA` (MM/AAAA) and focused, and
    // its exit rule run once.
    void abrirReferencia(const QString &refMMAAAA);

    // Puts the form in the main window as a maximised MDI child, hands it the
    // taxpayer (DocumentoAberto::abrir), grows the main window when a large font
    // needs it, and sends the form's help requests to the main window.
    void mostrar(TF_Princip &principal, const Contribuinte &c);

    store::Database &database() { return *m_db; }

    // DocumentForm
    QString reference() const override;
    bool isActive() const override;
    using QWidget::close;
    // The declaration is closed (posting its pending edits first when `post`),
    // the reference edit disabled and blanked, and the window goes once control returns.
    void close(bool post) override;
    // "Eliminar": asked and done by the shared deletion; the declaration is then
    // forgotten without storing anything and the document closed.
    void deleteDocument() override;

Q_SIGNALS:
    // F1 on a line or a grid: the help file of the document and the topic.
    void ajudaPedida(const QString &arquivo, const QString &topico);

protected:
    // `declaracao` works over `db`; the form's controls edit its record of `tabela`.
    TF_Declaracao(std::unique_ptr<store::Database> db, std::unique_ptr<DocumentoDeclaracao> declaracao,
                  const store::TableDef &tabela, DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                  QWidget *parent);

    DocumentoDeclaracao &documentoDeclaracao() const { return *m_documentoDeclaracao; }

    // The head, with the reference edit named `nomeReferencia`; the caller places it.
    QWidget *criarCabecalho(const QString &titulo, const QString &nomeReferencia);
    // The head's widths and heights in the fonts the controls ended up with.
    void ajustarCabecalho();
    // A table of bindings for the controls of one group, placed by the window.
    forms::FormBindings &novosVinculos(QWidget *parent);

    // The exit of the reference edit: opens the typed month through the declaration.
    virtual void abrirMesDigitado(const QString &digitada) = 0;
    // The window follows the declaration (`abrindo` the first time it is shown open).
    virtual void mostrarDeclaracao(bool abrindo) = 0;
    // Then, once: the reference edit is done with, the main window shows the
    // month and the help follows the document.
    virtual void concluirAbertura();
    // Takes what is being typed and posts the pending edits; false when refused (the message was shown).
    virtual bool gravarPendentes() = 0;
    // close(): the open declaration is closed, its edits posted first when `post`;
    // false when that was refused and the form stays.
    virtual bool fecharDeclaracao(bool post);

    // Stores what is being typed in the focused control (the reference edit
    // excepted: its exit rule opens a month); false when the control refused it.
    bool confirmarControleEmFoco();

    // A form that ran close() goes; closing its window otherwise is
    // FecharDocumento, which closes the form.
    void closeEvent(QCloseEvent *event) override;

    Ajuda &m_ajuda;
    Prompter &m_prompter;
    forms::DataSource *m_registro = nullptr;
    forms::DbEdit *m_meRef = nullptr;
    QLabel *m_ufir = nullptr; // p_UFIR
    NotebookDia *m_notebook = nullptr;

private:
    // The exit rule of the reference edit: nothing to do while a declaration is
    // open or the document is closing; otherwise the typed month is opened, and a
    // refusal leaves the edit showing the normalised text.
    QVariant sairDaReferencia(const QString &digitada);
    // alterado(): the window follows the open declaration.
    void atualizarDeclaracao();

    DocumentoAberto &m_documento;
    std::unique_ptr<store::Database> m_db;
    std::unique_ptr<DocumentoDeclaracao> m_documentoDeclaracao;
    std::vector<std::unique_ptr<forms::FormBindings>> m_vinculos; // one table of bindings per group
    bool m_fechado = false;                                       // close() ran: the window goes away
    bool m_mostrado = false;                                      // the open declaration was shown once
};

} // namespace diads::dia
