#pragma once

#include "cafe/documento_cafe.h"
#include "dia/forms/formulario_declaracao.h"

#include <memory>

class QTableWidget;
class QToolButton;

namespace diads::forms {
class DbEdit;
class DbGrid;
class DbNavigator;
class DbRadioGroup;
class FormBindings;
} // namespace diads::forms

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
// names). What every declaration form shares is dia::TF_Declaracao's.
class TF_Cafe : public dia::TF_Declaracao
{
    Q_OBJECT
public:
    TF_Cafe(std::unique_ptr<store::Database> db, std::unique_ptr<DocumentoCafe> declaracao,
            DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, QWidget *parent = nullptr);
    ~TF_Cafe() override;

    DocumentoCafe &declaracao() { return *m_declaracao; }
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
    void verifyPending() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *criarPaginaMovimento();
    QWidget *criarPaginaResumo();
    void ajustarMedidas();

    // me_RefCafeExit
    void abrirMesDigitado(const QString &digitada) override;
    void concluirAbertura() override;
    // The grid's rows from the document's stored items.
    void recarregar(int linhaAtual);
    void mostrarDeclaracao(bool abrindo) override;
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
    bool gravarPendentes() override;
    // A post closes through the document, which stores or discards the pending item silently.
    bool fecharDeclaracao(bool post) override;
    void posicionarPesquisa();

    DocumentoCafe *const m_declaracao;
    forms::FormBindings &m_vinculos;

    forms::DbRadioGroup *m_forma = nullptr;
    forms::DbNavigator *m_navegador = nullptr;
    forms::DbGrid *m_grade = nullptr;
    QToolButton *m_botaoPesquisa = nullptr;
    forms::DbEdit *m_estoqueInicial = nullptr;
    forms::DbEdit *m_estoqueFinal = nullptr;
    QTableWidget *m_resumo = nullptr;

    // Set while the window itself moves the grid's cursor (a refusal's focus).
    bool m_focando = false;
};

} // namespace diads::cafe
