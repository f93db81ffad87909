/*
 * Builds the main window: a menu bar made from the kMenu table, a top bar with two tool buttons
 * and panels for the open document, and an MDI area below. Each menu item with an action is
 * indexed by that action and starts disabled with a "not available" tip, except Sair and Sobre.
 * The constructor and conectar() enable the items that get a handler. The open-document object
 * drives the panels and the document items through its alterado signal. Handlers run through
 * executar(), which shows any thrown error through the prompter instead of letting it leave the
 * event loop.
 */
#include "shell/forms/main_window.h"
#include "core/titulo.h"

#include "core/user_error.h"
#include "shell/forms/data.h"
#include "shell/forms/font_sizing.h"
#include "shell/forms/novidades_abertura.h"
#include "shell/forms/pesquisa.h"
#include "shell/forms/prog.h"
#include "shell/forms/sobre.h"
#include "shell/forms/visor_ajuda.h"
#include "shell/forms/widget_prompter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace diads {

namespace {

using A = AcaoPrincipal;

// One row per menu entry, in the order of the menu: a menu, an item of the last
// menu with its action, or a separator (name "N.." and no caption).
struct Entrada
{
    const char *name;
    const char *caption;
    // Empty for menus and separators; nomeAcao() and criarMenu() look actions up by this value.
    std::optional<AcaoPrincipal> acao;
    bool menu = false;
};

// Each item row goes into the menu of the nearest menu row above it, so the table must start with
// a menu row.
const Entrada kMenu[] = {
    {"Documento1", "&Documento", std::nullopt, true},
    {"Abrir1", "&Abrir...", A::Abrir},
    {"Eliminar", "&Eliminar", A::Eliminar},
    {"Fechar", "&Fechar", A::Fechar},
    {"N1", nullptr},
    {"ConsultarDocumentosporContribuinte1", "&Consultar/Excluir Documentos por Contribuinte...",
     A::ConsultarDocumentos},
    {"EmitirEspelhoDeclaraoCafCru1", "E&mitir Espelho das Declarações...", A::EmitirEspelho},
    {"N2", nullptr},
    {"PreencherDUAAleatrio1", "Preencher &DUA Aleatório...", A::PreencherDua},
    {"N3", nullptr},
    {"Verifica", "&Verificar Pendências...", A::Verificar},
    {"GerarDisquetepEntregarDRF1", "&Gerar Disquete p/ Entrega...", A::GerarDisquete},
    {"GerarDisquetepEntregausandoZEB1", "Gerar Disquete p/ Entrega usando &ZEB...", A::GerarDisqueteZeb},
    {"EmitirRecibos1", "Emitir &Recibos p/ Entregar à ARE...", A::EmitirRecibos},
    {"EmitirRelaodosDocumentosGravadosnoDisquete1", "Emitir Relação dos D&ocumentos Gravados no Disquete...",
     A::EmitirRelacaoDisquete},
    {"N4", nullptr},
    {"Sair1", "&Sair", A::Sair},
    {"Internet1", "&Internet", std::nullopt, true},
    {"AtualizaDados1", "&Atualizar Dados...", A::AtualizarDados},
    {"Configuracaoes1", "Co&nfigurações", A::Configuracoes},
    {"ConsultaDadosEnviados1", "&Consultar Dados Enviados...", A::ConsultarDadosEnviados},
    {"EnviarDeclaraesdoDisquetepelaInternet1", "&Enviar Declarações do Disquete...", A::EnviarDeclaracoes},
    {"ObterNovaVerso1", "&Obter Nova Versão", A::ObterNovaVersao},
    {"N5", nullptr},
    {"EmitirRecibos2", "Emitir &Recibos...", A::EmitirRecibosInternet},
    {"EmitirRelaodeDocumentosGravadosnoDisquete1", "Emitir Relação dos &Documentos Enviados no Disquete...",
     A::EmitirRelacaoEnviados},
    {"Utilitrios", "&Utilitários", std::nullopt, true},
    {"TabeladeUFIR1", "&Tabela de VRTE...", A::TabelaVrte},
    {"Saidas1", "&Saídas Acumuladas no Ano...", A::Saidas},
    {"N6", nullptr},
    {"CopiadeSegurana1", "&Copia de Segurança...", A::CopiaSeguranca},
    {"ImportarDocumentos1", "&Importar Documentos...", A::ImportarDocumentos},
    {"Reorganizarndices1", "&Reorganizar Índices", A::ReorganizarIndices},
    {"Ajuda1", "&Ajuda", std::nullopt, true},
    {"ManualCompleto1", "Manual DIA-ICMS e DS - (Até Dez/2002) ...", A::ManualAte2002},
    {"ManualCompleto2", "Manual DIA-ICMS e DS e DS Indústria - (Jan até Dez/2003) ...", A::Manual2003},
    {"ManualDIAICMSeDSeDSIndstriaApartirde20041",
     "Manual DIA-ICMS e DS e DS Indústria - (A partir de Jan/2004) ...", A::Manual2004},
    {"LegislacaoDia1", "Lei 7000/2001...", A::Lei7000},
    {"Lei7468", "Lei 7468/2003...", A::Lei7468},
    {"Lei76841", "Lei 7684...", A::Lei7684},
    {"N7", nullptr},
    {"ManualCompletoDS1", "Manual DS-MEE/EPPE(Até 2001)...", A::ManualDs},
    {"LegilaodaDS1", "Decreto Nº 4.373-N/98...", A::DecretoDs},
    {"N8", nullptr},
    {"ManualDeclMovimentoCaf1", "Manual Decl. Movimento Café...", A::ManualCafe},
    {"N9", nullptr},
    {"ImportarDocumentos2", "Importar Documentos...", A::AjudaImportar},
    {"N10", nullptr},
    {"Sobre", "Sobre...", A::Sobre},
};

struct ItemAjuda
{
    AcaoPrincipal acao;
    const char *arquivo;
};

// The constructor enables each of these items and opens its file through abrirAjuda().
const ItemAjuda kAjuda[] = {
    {A::ManualAte2002, "Help\\ICMSManu.HLP"},  {A::Manual2003, "Help\\ICMSManu2003.HLP"},
    {A::Manual2004, "Help\\ICMSManu2004.HLP"}, {A::Lei7000, "Help\\Lei7000.HLP"},
    {A::Lei7468, "Help\\Lei7468.HLP"},         {A::Lei7684, "Help\\Lei7684.HLP"},
    {A::ManualDs, "Help\\DSManual.HLP"},       {A::DecretoDs, "Help\\LEGIS.HLP"},
    {A::ManualCafe, "Help\\CAFEManu.HLP"},     {A::AjudaImportar, "Help\\IMPORTAR.HLP"},
};

// The status tip of an item whose feature this version does not have.
const char *const kNaoDisponivel = "Função ainda não disponível nesta versão.";

// Glyph of a tool button: an open folder, or a sheet with a check mark.
QIcon glifo(bool verificar)
{
    // The glyph is drawn at run time on an 18 by 18 transparent pixmap.
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    if (verificar) {
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 11, 15);
        p.setPen(QPen(QColor(0, 128, 0), 2.5));
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(8, 13), QPointF(16, 3)}));
    } else {
        p.setBrush(QColor(230, 200, 80));
        p.drawPolygon(QPolygonF(
            {QPointF(1, 4), QPointF(6, 4), QPointF(8, 6), QPointF(15, 6), QPointF(15, 15), QPointF(1, 15)}));
        p.setBrush(QColor(250, 225, 120));
        // A lighter front flap drawn over the folder's back gives it the open look.
        p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(17, 9), QPointF(14, 15), QPointF(1, 15)}));
    }
    return QIcon(pixmap);
}

QToolButton *botao(const QString &name, const QString &dica, bool verificar, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFixedSize(25, 24);
    b->setIcon(glifo(verificar));
    return b;
}

QLabel *painel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // A company name such as "A & B LTDA" is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TF_Princip::TF_Princip(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("F_Princip"));
    setWindowTitle(QStringLiteral("DIA / DS / Movimento de Café Cru - Versão ") + QLatin1String(kVersao));

    // The menu must exist before anything below calls acao(), beginning with the connections and
    // atualizarDocumento().
    criarMenu();

    auto *cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("Cliente"));
    m_mdi = new QMdiArea(cliente);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    // A document larger than the area scrolls in it: the main window's minimum size
    // never grows with the open document.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *layout = new QVBoxLayout(cliente);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(criarBarraSuperior());
    // The top bar sits above the MDI area, which takes all extra height through its stretch of 1.
    layout->addWidget(m_mdi, 1);
    setCentralWidget(cliente);

    // The shared windows live as long as the main window.
    m_prog = new TF_Prog(this);
    m_pesquisa = new TF_Pesquisa(this);
    m_data = new TF_Data(this);
    // The prompter is given the date window, so it can be made only after m_data.
    m_prompter = std::make_unique<WidgetPrompter>(this, *m_data);

    connect(&m_documento, &DocumentoAberto::alterado, this, &TF_Princip::atualizarDocumento);
    // Called once here so that the panels and document items match the state before any change is
    // signalled.
    atualizarDocumento();

    // Fechar always calls the document object, while Eliminar and Verificar do nothing unless a
    // form is open.
    connect(acao(A::Fechar), &QAction::triggered, this,
            [this] { executar([this] { m_documento.fecharDocumento(); }); });
    connect(acao(A::Eliminar), &QAction::triggered, this, [this] {
        if (DocumentForm *form = m_documento.formulario())
            executar([form] { form->deleteDocument(); });
    });
    connect(acao(A::Verificar), &QAction::triggered, this, [this] {
        if (DocumentForm *form = m_documento.formulario())
            executar([form] { form->verifyPending(); });
    });
    connect(acao(A::Sair), &QAction::triggered, this, &QWidget::close);
    connect(acao(A::Sobre), &QAction::triggered, this, [this] {
        // The about box is a local modal dialog, destroyed when exec() returns.
        TF_Sobre sobre(this);
        sobre.exec();
    });
    for (const ItemAjuda &item : kAjuda) {
        QAction *a = acao(item.acao);
        // Help items are enabled outright, and the "not available" tips that criarMenu() set are
        // cleared.
        a->setEnabled(true);
        a->setStatusTip(QString());
        a->setToolTip(QString());
        const QString arquivo = QString::fromLatin1(item.arquivo);
        connect(a, &QAction::triggered, this, [this, arquivo] { abrirAjuda(arquivo); });
    }
    // Context help: F1 opens the help file that follows the open document.
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    // m_ajuda.arquivo() is read when F1 is pressed, not when the shortcut is made.
    connect(f1, &QShortcut::activated, this, [this] { abrirAjuda(m_ajuda.arquivo()); });

    // The Abrir button triggers the menu action and follows its enabled state, including later
    // changes made by conectar().
    connect(m_sbAbrir, &QToolButton::clicked, acao(A::Abrir), &QAction::trigger);
    connect(acao(A::Abrir), &QAction::enabledChanged, m_sbAbrir, &QWidget::setEnabled);
    m_sbAbrir->setEnabled(acao(A::Abrir)->isEnabled());
    // The Verify button only triggers its action; atualizarDocumento() sets its enabled state.
    connect(m_sbVerifica, &QToolButton::clicked, acao(A::Verificar), &QAction::trigger);

    // The size it always had at the usual font (632 x 434 below the menu), larger when the font needs it.
    resize(QSize(632, 434 + menuBar()->sizeHint().height()).expandedTo(minimumSizeHint()));
}

QString nomeAcao(AcaoPrincipal acao)
{
    for (const Entrada &entrada : kMenu) {
        // Rows without an action never match, because an empty optional compares unequal to any
        // value; the first matching row gives the name.
        if (entrada.acao == acao)
            return QString::fromLatin1(entrada.name);
    }
    // Only an action that has no row in kMenu reaches this throw.
    throw std::out_of_range("nomeAcao: an action without its menu item");
}

TF_Princip::~TF_Princip() = default;

Prompter &TF_Princip::prompter()
{
    return *m_prompter;
}

void TF_Princip::criarMenu()
{
    QMenuBar *barra = menuBar();
    barra->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *menu = nullptr;
    for (const Entrada &entrada : kMenu) {
        const QString name = QString::fromLatin1(entrada.name);
        if (entrada.menu) {
            menu = barra->addMenu(QString::fromUtf8(entrada.caption));
            menu->setObjectName(name);
            // Both the menu and its menu-bar action carry the row's name, so acao(name) can find
            // the menu action too.
            menu->menuAction()->setObjectName(name);
            continue;
        }
        // A separator row still gets its "N" name, so it too can be found by name.
        QAction *a =
            entrada.caption ? menu->addAction(QString::fromUtf8(entrada.caption)) : menu->addSeparator();
        a->setObjectName(name);
        if (!entrada.acao)
            continue;
        // The enum value indexes the action array directly.
        m_acoes[std::size_t(*entrada.acao)] = a;
        // Only Sair and Sobre work from the start; every other item waits for the constructor or
        // conectar() to enable it.
        const bool sempre = *entrada.acao == A::Sair || *entrada.acao == A::Sobre;
        a->setEnabled(sempre);
        if (!sempre) {
            a->setStatusTip(QString::fromUtf8(kNaoDisponivel));
            a->setToolTip(QString::fromUtf8(kNaoDisponivel));
        }
        // Disabled items still explain themselves when the pointer rests on them.
        menu->setToolTipsVisible(true);
    }
    acao(A::Abrir)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
}

QWidget *TF_Princip::criarBarraSuperior()
{
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("Panel1"));

    m_sbAbrir = botao(QStringLiteral("SB_Abrir"), QStringLiteral("Abrir Documento"), false, barra);
    m_sbVerifica = botao(QStringLiteral("SB_Verifica"), QStringLiteral("Verificar Pendencias"), true, barra);
    m_inscEst = painel(QStringLiteral("InscEst"), barra);
    auto *pRazSoc = new QFrame(barra);
    pRazSoc->setObjectName(QStringLiteral("p_RazSoc"));
    pRazSoc->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    m_razSoc = new QLabel(pRazSoc);
    m_razSoc->setObjectName(QStringLiteral("RazSoc"));
    m_razSoc->setTextFormat(Qt::PlainText);
    auto *razSocLayout = new QHBoxLayout(pRazSoc);
    razSocLayout->setContentsMargins(4, 0, 4, 0);
    razSocLayout->addWidget(m_razSoc);
    m_dtRef = painel(QStringLiteral("P_DTRef"), barra);
    // The number and the reference whole inside their frames, with a character of margin on each side.
    forms::followFonts(barra, [this] {
        // Both widths come from m_inscEst's font and frame. Example: a frame of 1, an average
        // character of 7 and a sample 70 pixels wide give 70 + 2 + 14 = 86.
        const QFontMetrics fm = m_inscEst->fontMetrics();
        const int margens = 2 * m_inscEst->frameWidth() + 2 * fm.averageCharWidth();
        // m_inscEst is fixed at the width of its sample, while m_dtRef only gets a minimum, so it
        // can still take its share of the spare width.
        m_inscEst->setFixedWidth(fm.horizontalAdvance(QStringLiteral("999.999.99-9")) + margens);
        m_dtRef->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("99/9999")) + margens);
    });

    auto *layout = new QHBoxLayout(barra);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sbAbrir);
    layout->addWidget(m_sbVerifica);
    layout->addWidget(m_inscEst);
    // The company name and the reference share the spare width in the proportion they always had.
    layout->addWidget(pRazSoc, 352);
    // Stretch factors of 352 and 139 split the spare width roughly 72 to 28 between the company
    // name and the reference.
    layout->addWidget(m_dtRef, 139);
    return barra;
}

QAction *TF_Princip::acao(const QString &nome) const
{
    // Searches the whole menu bar by object name, so it also finds submenu and menu actions; it
    // returns null when no child has that name.
    return menuBar()->findChild<QAction *>(nome);
}

void TF_Princip::conectar(AcaoPrincipal item, std::function<void()> funcao, Guarda guarda)
{
    // Enabling here replaces the "not available" state that criarMenu() set.
    QAction *a = acao(item);
    a->setEnabled(true);
    a->setStatusTip(QString());
    a->setToolTip(QString());
    // funcao is moved into the lambda; guarda is copied and read each time the action fires.
    connect(a, &QAction::triggered, this, [this, acao = std::move(funcao), guarda] {
        executar([&] {
            // FecharDocumento closes any open document before the action runs. SemDocumento runs
            // the action only when fecharExigindoNenhum() returns true and otherwise skips it.
            if (guarda == Guarda::FecharDocumento)
                m_documento.fecharDocumento();
            else if (guarda == Guarda::SemDocumento && !m_documento.fecharExigindoNenhum())
                return;
            acao();
        });
    });
}

void TF_Princip::definirNovidadesAbertura(std::function<bool()> exibir, std::function<void(bool)> guardar)
{
    m_exibirNovidades = std::move(exibir);
    m_guardarNovidades = std::move(guardar);
}

void TF_Princip::atualizarDocumento()
{
    m_inscEst->setText(m_documento.inscEst());
    m_razSoc->setText(m_documento.razSoc());
    m_dtRef->setText(m_documento.dtRef());
    const bool habilitados = m_documento.itensHabilitados();
    // Only these three items follow the document; Abrir and the rest keep what criarMenu() or
    // conectar() gave them.
    for (const AcaoPrincipal item : {A::Eliminar, A::Fechar, A::Verificar}) {
        acao(item)->setEnabled(habilitados);
        // They follow the open document; with none they are not "unavailable".
        acao(item)->setStatusTip(QString());
        acao(item)->setToolTip(QString());
    }
    m_sbVerifica->setEnabled(habilitados);
}

void TF_Princip::abrirAjuda(const QString &arquivo, const QString &topico)
{
    const QString caminho = m_ajuda.abrir(arquivo, m_documento, *m_prompter);
    // When m_ajuda returns an empty path there is nothing to show, and no viewer is created.
    if (caminho.isEmpty())
        return;
    // The viewer is created on first use and reused after that, as a child of the main window.
    if (!m_visorAjuda)
        m_visorAjuda = new TF_VisorAjuda(this);
    m_visorAjuda->mostrar(caminho, topico);
}

void TF_Princip::executar(const std::function<void()> &acao)
{
    // No exception crosses the event loop: the refusal is shown and the action ends.
    try {
        acao();
    } catch (const UserError &e) {
        m_prompter->error(e.caption(), e.text());
    } catch (const std::exception &e) {
        // Any other exception is shown under the application title, with its what() text.
        m_prompter->error(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(e.what()));
    }
}

void TF_Princip::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show centres the window and schedules the news; later shows do nothing more.
    if (m_exibida)
        return;
    m_exibida = true;
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - frameGeometry().center() + pos());
    // After the window is on screen, as the news are modal over it.
    QTimer::singleShot(0, this, &TF_Princip::mostrarNovidadesAbertura);
}

void TF_Princip::mostrarNovidadesAbertura()
{
    // Nothing is shown when no callback was set or when it returns false.
    if (!m_exibirNovidades || !m_exibirNovidades())
        return;
    auto *novidades = new TF_NovidadesAbertura(this);
    // The result of exibir() goes to the save callback, when one is set.
    const bool exibir = novidades->exibir();
    if (m_guardarNovidades)
        m_guardarNovidades(exibir);
}

void TF_Princip::closeEvent(QCloseEvent *event)
{
    // Settings are saved before the document check, so they are written even when the close is
    // then refused.
    if (m_gravarConfiguracao)
        executar(m_gravarConfiguracao);
    bool semDocumento = false;
    // If closing throws, executar() shows the error and semDocumento stays false, so the window
    // stays open.
    executar([&] { semDocumento = m_documento.fecharExigindoNenhum(); });
    if (semDocumento)
        event->accept();
    else
        event->ignore();
}

} // namespace diads
