#pragma once

#include "shell/ajuda.h"
#include "shell/documento_aberto.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QToolButton;

namespace diads {

class Prompter;
class TF_Data;
class TF_Pesquisa;
class TF_Prog;
class TF_VisorAjuda;

// F_Princip: the main window. Menu MainMenu1 with every item of the system under
// its own object name, the tool buttons SB_Abrir and SB_Verifica, the status
// panels of the open document and the MDI area where the declaration forms open.
// It owns the open-document context, the help file and the shared windows
// (F_Prog, F_Pesquisa, F_Data). Items whose action lives elsewhere start
// disabled until connected with conectar(); Fechar, Eliminar and Verifica follow
// the open document; Sair, Sobre and the help items work on their own.
class TF_Princip : public QMainWindow
{
    Q_OBJECT
public:
    // What runs before a connected item's action.
    enum class Guarda
    {
        Nenhuma,
        FecharDocumento, // FecharDocumento, then the action whatever happened
        SemDocumento,    // "close, then require no document": stops silently if one stays open
    };

    explicit TF_Princip(QWidget *parent = nullptr);
    ~TF_Princip() override;

    DocumentoAberto &documento() { return m_documento; }
    Ajuda &ajuda() { return m_ajuda; }
    Prompter &prompter();
    QMdiArea *mdiArea() const { return m_mdi; }
    TF_Prog &progresso() { return *m_prog; }
    TF_Pesquisa &pesquisa() { return *m_pesquisa; }
    TF_Data &data() { return *m_data; }

    // The menu item of that object name ("Abrir1", "Configuracaoes1", ...), or null.
    QAction *action(const QString &name) const;
    // Enables the item and runs `acao` when it is chosen, after `guarda`. A
    // UserError (or any other exception) is shown in a message box.
    void conectar(const QString &name, std::function<void()> acao, Guarda guarda = Guarda::Nenhuma);

    // Writes the configuration; run first at the close request.
    void setGravarConfiguracao(std::function<void()> gravar) { m_gravarConfiguracao = std::move(gravar); }
    // The opening news at the first show: `exibir` reads whether to show them,
    // `guardar` stores the state of "Sempre exibir essas informações" afterwards.
    void setNovidadesAbertura(std::function<bool()> exibir, std::function<void(bool)> guardar);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void criarMenu();
    QWidget *criarBarraSuperior();
    void atualizarDocumento();
    void abrirAjuda(const QString &arquivo);
    void mostrarNovidadesAbertura();
    void executar(const std::function<void()> &acao);

    DocumentoAberto m_documento;
    Ajuda m_ajuda;
    QMdiArea *m_mdi = nullptr;
    QToolButton *m_sbAbrir = nullptr;
    QToolButton *m_sbVerifica = nullptr;
    QLabel *m_inscEst = nullptr;
    QLabel *m_razSoc = nullptr;
    QLabel *m_dtRef = nullptr;
    TF_Prog *m_prog = nullptr;
    TF_Pesquisa *m_pesquisa = nullptr;
    TF_Data *m_data = nullptr;
    TF_VisorAjuda *m_visorAjuda = nullptr;
    std::unique_ptr<Prompter> m_prompter;
    std::function<void()> m_gravarConfiguracao;
    std::function<bool()> m_exibirNovidades;
    std::function<void(bool)> m_guardarNovidades;
    bool m_exibida = false;
};

} // namespace diads
