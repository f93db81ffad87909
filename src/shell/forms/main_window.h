#pragma once

#include "shell/ajuda.h"
#include "shell/documento_aberto.h"

#include <QMainWindow>

#include <array>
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

// The items of the main menu. Each is mapped once to the object name the system
// gives it (nomeAcao()), so a program can only name an item that exists.
enum class AcaoPrincipal
{
    Abrir,                  // Abrir1
    Eliminar,               // Eliminar
    Fechar,                 // Fechar
    ConsultarDocumentos,    // ConsultarDocumentosporContribuinte1
    EmitirEspelho,          // EmitirEspelhoDeclaraoCafCru1
    PreencherDua,           // PreencherDUAAleatrio1
    Verificar,              // Verifica
    GerarDisquete,          // GerarDisquetepEntregarDRF1
    GerarDisqueteZeb,       // GerarDisquetepEntregausandoZEB1
    EmitirRecibos,          // EmitirRecibos1
    EmitirRelacaoDisquete,  // EmitirRelaodosDocumentosGravadosnoDisquete1
    Sair,                   // Sair1
    AtualizarDados,         // AtualizaDados1
    Configuracoes,          // Configuracaoes1
    ConsultarDadosEnviados, // ConsultaDadosEnviados1
    EnviarDeclaracoes,      // EnviarDeclaraesdoDisquetepelaInternet1
    ObterNovaVersao,        // ObterNovaVerso1
    EmitirRecibosInternet,  // EmitirRecibos2
    EmitirRelacaoEnviados,  // EmitirRelaodeDocumentosGravadosnoDisquete1
    TabelaVrte,             // TabeladeUFIR1
    Saidas,                 // Saidas1
    CopiaSeguranca,         // CopiadeSegurana1
    ImportarDocumentos,     // ImportarDocumentos1
    ReorganizarIndices,     // Reorganizarndices1
    ManualAte2002,          // ManualCompleto1
    Manual2003,             // ManualCompleto2
    Manual2004,             // ManualDIAICMSeDSeDSIndstriaApartirde20041
    Lei7000,                // LegislacaoDia1
    Lei7468,                // Lei7468
    Lei7684,                // Lei76841
    ManualDs,               // ManualCompletoDS1
    DecretoDs,              // LegilaodaDS1
    ManualCafe,             // ManualDeclMovimentoCaf1
    AjudaImportar,          // ImportarDocumentos2
    Sobre,                  // Sobre
};
inline constexpr int kQuantidadeAcoes = int(AcaoPrincipal::Sobre) + 1;
// The object name of the item.
QString nomeAcao(AcaoPrincipal acao);

// F_Princip: the main window. Menu MainMenu1 with every item of the system under
// its own object name, the tool buttons SB_Abrir and SB_Verifica, the status
// panels of the open document and the MDI area where the declaration forms open.
// It owns the open-document context, the help file and the shared windows
// (F_Prog, F_Pesquisa, F_Data). Items whose action lives elsewhere start
// disabled until connected with conectar() (their status tip says the function
// is not available in this version yet); Fechar, Eliminar and Verifica follow
// the open document; Sair, Sobre and the help items work on their own. The
// window may be resized and maximised; the open document fills it.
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
    QMdiArea *areaDocumentos() const { return m_mdi; }
    TF_Prog &progresso() { return *m_prog; }
    TF_Pesquisa &pesquisa() { return *m_pesquisa; }
    TF_Data &data() { return *m_data; }

    QAction *acao(AcaoPrincipal acao) const { return m_acoes[std::size_t(acao)]; }
    // The menu item of that object name ("Abrir1", "Configuracaoes1", ...), or null.
    QAction *acao(const QString &nome) const;
    // Enables the item and runs `funcao` when it is chosen, after `guarda`. A
    // UserError (or any other exception) is shown in a message box.
    void conectar(AcaoPrincipal acao, std::function<void()> funcao, Guarda guarda = Guarda::Nenhuma);

    // Writes the configuration; run first at the close request.
    void definirGravacaoConfiguracao(std::function<void()> gravar)
    {
        m_gravarConfiguracao = std::move(gravar);
    }
    // The opening news at the first show: `exibir` reads whether to show them,
    // `guardar` stores the state of "Sempre exibir essas informações" afterwards.
    void definirNovidadesAbertura(std::function<bool()> exibir, std::function<void(bool)> guardar);

    // F1 and the help items: the help file `arquivo` (or, with a topic, that
    // topic of it) in the help viewer; "Erro!" when the file is missing.
    void abrirAjuda(const QString &arquivo, const QString &topico = QString());

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void criarMenu();
    QWidget *criarBarraSuperior();
    void atualizarDocumento();
    void mostrarNovidadesAbertura();
    void executar(const std::function<void()> &acao);

    DocumentoAberto m_documento;
    Ajuda m_ajuda;
    std::array<QAction *, kQuantidadeAcoes> m_acoes{};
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
