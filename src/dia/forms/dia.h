#pragma once

#include "dia/campos_dia.h"
#include "dia/documento_dia.h"
#include "shell/document_form.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;

namespace diads {
class Ajuda;
class DocumentoAberto;
class Prompter;
namespace forms {
class DataSource;
class DbEdit;
class FormBindings;
struct Binding;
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
// and shows refusals through the Prompter. It opens its own connection to the
// data folder and keeps it while it lives.
class TF_Dia : public QWidget, public DocumentForm
{
    Q_OBJECT
public:
    TF_Dia(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, const QString &inscricao,
           QWidget *parent = nullptr);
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

    DocumentoDia &declaracao() { return m_declaracao; }
    const DocumentoDia &declaracao() const { return m_declaracao; }
    store::Database &database() { return *m_db; }

    // DocumentForm
    TipoDocumento kind() const override { return TipoDocumento::Dia; }
    QString reference() const override;
    bool isActive() const override { return m_declaracao.aberto(); }
    using QWidget::close;
    void close(bool post) override;
    void verificarPendencias() override;
    void eliminar() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void criarCabecalho();
    QWidget *criarPaginaAB();
    QWidget *criarPaginaCDE();
    QWidget *criarPaginaG();
    // Builds the group's controls from its rows of the table of bindings.
    void vincular(QWidget *grupo, const QList<forms::Binding> &tabela);
    // Attaches the rules of the document to the bound controls.
    void ligarRegras();

    QVariant me_RefExit(const QString &digitada);
    bool TN_DocChanging(int de, int para);
    void TN_DocChange(int pagina);
    bool DBRdG_TpDiaChange(const QVariant &valor);
    bool DBRdG_FrmAprChange(const QVariant &valor);
    void cmb_abonoChange(int indice);
    void encaminharCampo(const QString &campo);

    // The record and the window follow the document: values, locks, captions and visibility.
    void atualizar();
    void sincronizarRegistro();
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
    DocumentoDia m_declaracao;
    forms::DataSource *m_registro;
    std::vector<std::unique_ptr<forms::FormBindings>> m_vinculos; // one table of bindings per group
    std::function<void()> m_verificacao;
    std::function<void(const DadosDua &)> m_imprimirDua;
    QList<QWidget *> m_botoesDua;

    forms::DbEdit *m_meRef = nullptr;
    QLabel *m_ufir = nullptr;
    NotebookDia *m_notebook = nullptr;
    QGroupBox *m_quadroC = nullptr;
    QComboBox *m_abono = nullptr;
    PaginaLinhas *m_entradas = nullptr;
    PaginaLinhas *m_saidas = nullptr;
    PaginaTotais *m_totais = nullptr;
    QHash<QString, QWidget *> m_controlesDoCampo; // field name (upper case) -> its control
    // Where the caption of each numbered campo goes, with or without its description edit.
    struct Legenda
    {
        const CampoDia *campo;
        QLabel *rotulo;
        QWidget *descricao; // null when the campo has none
        QRect curta;        // beside the description edit
        QRect longa;        // over the place of the description edit
    };
    QList<Legenda> m_legendas;

    bool m_sincronizando = false;
    bool m_fechado = false;  // close() ran: the window goes away
    bool m_mostrado = false; // the open declaration was shown once
};

} // namespace diads::dia
