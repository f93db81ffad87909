#include "shell/forms/main_window.h"
#include "core/titulo.h"

#include "core/user_error.h"
#include "shell/forms/data.h"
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

namespace diads {

namespace {

// One row per menu entry, in the order of the menu: a menu (no parent), an item
// of the last menu, or a separator (name "N.." and no caption).
struct Entrada
{
    const char *name;
    const char *caption;
    bool menu = false;
};

const Entrada kMenu[] = {
    {"Documento1", "&Documento", true},
    {"Abrir1", "&Abrir..."},
    {"Eliminar", "&Eliminar"},
    {"Fechar", "&Fechar"},
    {"N1", nullptr},
    {"ConsultarDocumentosporContribuinte1", "&Consultar/Excluir Documentos por Contribuinte..."},
    {"EmitirEspelhoDeclaraoCafCru1", "E&mitir Espelho das Declarações..."},
    {"N2", nullptr},
    {"PreencherDUAAleatrio1", "Preencher &DUA Aleatório..."},
    {"N3", nullptr},
    {"Verifica", "&Verificar Pendências..."},
    {"GerarDisquetepEntregarDRF1", "&Gerar Disquete p/ Entrega..."},
    {"GerarDisquetepEntregausandoZEB1", "Gerar Disquete p/ Entrega usando &ZEB..."},
    {"EmitirRecibos1", "Emitir &Recibos p/ Entregar à ARE..."},
    {"EmitirRelaodosDocumentosGravadosnoDisquete1", "Emitir Relação dos D&ocumentos Gravados no Disquete..."},
    {"N4", nullptr},
    {"Sair1", "&Sair"},
    {"Internet1", "&Internet", true},
    {"AtualizaDados1", "&Atualizar Dados..."},
    {"Configuracaoes1", "Co&nfigurações"},
    {"ConsultaDadosEnviados1", "&Consultar Dados Enviados..."},
    {"EnviarDeclaraesdoDisquetepelaInternet1", "&Enviar Declarações do Disquete..."},
    {"ObterNovaVerso1", "&Obter Nova Versão"},
    {"N5", nullptr},
    {"EmitirRecibos2", "Emitir &Recibos..."},
    {"EmitirRelaodeDocumentosGravadosnoDisquete1", "Emitir Relação dos &Documentos Enviados no Disquete..."},
    {"Utilitrios", "&Utilitários", true},
    {"TabeladeUFIR1", "&Tabela de VRTE..."},
    {"Saidas1", "&Saídas Acumuladas no Ano..."},
    {"N6", nullptr},
    {"CopiadeSegurana1", "&Copia de Segurança..."},
    {"ImportarDocumentos1", "&Importar Documentos..."},
    {"Reorganizarndices1", "&Reorganizar Índices"},
    {"Ajuda1", "&Ajuda", true},
    {"ManualCompleto1", "Manual DIA-ICMS e DS - (Até Dez/2002) ..."},
    {"ManualCompleto2", "Manual DIA-ICMS e DS e DS Indústria - (Jan até Dez/2003) ..."},
    {"ManualDIAICMSeDSeDSIndstriaApartirde20041",
     "Manual DIA-ICMS e DS e DS Indústria - (A partir de Jan/2004) ..."},
    {"LegislacaoDia1", "Lei 7000/2001..."},
    {"Lei7468", "Lei 7468/2003..."},
    {"Lei76841", "Lei 7684..."},
    {"N7", nullptr},
    {"ManualCompletoDS1", "Manual DS-MEE/EPPE(Até 2001)..."},
    {"LegilaodaDS1", "Decreto Nº 4.373-N/98..."},
    {"N8", nullptr},
    {"ManualDeclMovimentoCaf1", "Manual Decl. Movimento Café..."},
    {"N9", nullptr},
    {"ImportarDocumentos2", "Importar Documentos..."},
    {"N10", nullptr},
    {"Sobre", "Sobre..."},
};

struct ItemAjuda
{
    const char *name;
    const char *arquivo;
};

const ItemAjuda kAjuda[] = {
    {"ManualCompleto1", "Help\\ICMSManu.HLP"},
    {"ManualCompleto2", "Help\\ICMSManu2003.HLP"},
    {"ManualDIAICMSeDSeDSIndstriaApartirde20041", "Help\\ICMSManu2004.HLP"},
    {"LegislacaoDia1", "Help\\Lei7000.HLP"},
    {"Lei7468", "Help\\Lei7468.HLP"},
    {"Lei76841", "Help\\Lei7684.HLP"},
    {"ManualCompletoDS1", "Help\\DSManual.HLP"},
    {"LegilaodaDS1", "Help\\LEGIS.HLP"},
    {"ManualDeclMovimentoCaf1", "Help\\CAFEManu.HLP"},
    {"ImportarDocumentos2", "Help\\IMPORTAR.HLP"},
};

// Glyph of a tool button: an open folder, or a sheet with a check mark.
QIcon glifo(bool verificar)
{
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

    criarMenu();

    auto *cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("Cliente"));
    m_mdi = new QMdiArea(cliente);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    auto *layout = new QVBoxLayout(cliente);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(criarBarraSuperior());
    layout->addWidget(m_mdi, 1);
    cliente->setFixedSize(632, 434);
    setCentralWidget(cliente);

    // The shared windows live as long as the main window.
    m_prog = new TF_Prog(this);
    m_pesquisa = new TF_Pesquisa(this);
    m_data = new TF_Data(this);
    m_prompter = std::make_unique<WidgetPrompter>(this, *m_data);

    connect(&m_documento, &DocumentoAberto::alterado, this, &TF_Princip::atualizarDocumento);
    atualizarDocumento();

    connect(action(QStringLiteral("Fechar")), &QAction::triggered, this,
            [this] { executar([this] { m_documento.fecharDocumento(); }); });
    connect(action(QStringLiteral("Eliminar")), &QAction::triggered, this, [this] {
        if (DocumentForm *form = m_documento.formulario())
            executar([form] { form->eliminar(); });
    });
    connect(action(QStringLiteral("Verifica")), &QAction::triggered, this, [this] {
        if (DocumentForm *form = m_documento.formulario())
            executar([form] { form->verificarPendencias(); });
    });
    connect(action(QStringLiteral("Sair1")), &QAction::triggered, this, &QWidget::close);
    connect(action(QStringLiteral("Sobre")), &QAction::triggered, this, [this] {
        TF_Sobre sobre(this);
        sobre.exec();
    });
    for (const ItemAjuda &item : kAjuda) {
        QAction *a = action(QString::fromLatin1(item.name));
        a->setEnabled(true);
        const QString arquivo = QString::fromLatin1(item.arquivo);
        connect(a, &QAction::triggered, this, [this, arquivo] { abrirAjuda(arquivo); });
    }
    // Context help: F1 opens the help file that follows the open document.
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] { abrirAjuda(m_ajuda.arquivo()); });

    connect(m_sbAbrir, &QToolButton::clicked, action(QStringLiteral("Abrir1")), &QAction::trigger);
    connect(action(QStringLiteral("Abrir1")), &QAction::enabledChanged, m_sbAbrir, &QWidget::setEnabled);
    m_sbAbrir->setEnabled(action(QStringLiteral("Abrir1"))->isEnabled());
    connect(m_sbVerifica, &QToolButton::clicked, action(QStringLiteral("Verifica")), &QAction::trigger);

    setFixedSize(sizeHint());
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
            menu->menuAction()->setObjectName(name);
            continue;
        }
        QAction *a =
            entrada.caption ? menu->addAction(QString::fromUtf8(entrada.caption)) : menu->addSeparator();
        a->setObjectName(name);
        a->setEnabled(!entrada.caption || name == QLatin1String("Sair1") || name == QLatin1String("Sobre"));
    }
    action(QStringLiteral("Abrir1"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
}

QWidget *TF_Princip::criarBarraSuperior()
{
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("Panel1"));
    barra->setFixedHeight(24);

    m_sbAbrir = botao(QStringLiteral("SB_Abrir"), QStringLiteral("Abrir Documento"), false, barra);
    m_sbVerifica = botao(QStringLiteral("SB_Verifica"), QStringLiteral("Verificar Pendencias"), true, barra);
    m_inscEst = painel(QStringLiteral("InscEst"), barra);
    m_inscEst->setFixedWidth(91);
    auto *pRazSoc = new QFrame(barra);
    pRazSoc->setObjectName(QStringLiteral("p_RazSoc"));
    pRazSoc->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pRazSoc->setFixedWidth(352);
    m_razSoc = new QLabel(pRazSoc);
    m_razSoc->setObjectName(QStringLiteral("RazSoc"));
    m_razSoc->setTextFormat(Qt::PlainText);
    auto *razSocLayout = new QHBoxLayout(pRazSoc);
    razSocLayout->setContentsMargins(4, 0, 4, 0);
    razSocLayout->addWidget(m_razSoc);
    m_dtRef = painel(QStringLiteral("P_DTRef"), barra);

    auto *layout = new QHBoxLayout(barra);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sbAbrir);
    layout->addWidget(m_sbVerifica);
    layout->addWidget(m_inscEst);
    layout->addWidget(pRazSoc);
    layout->addWidget(m_dtRef, 1);
    return barra;
}

QAction *TF_Princip::action(const QString &name) const
{
    return menuBar()->findChild<QAction *>(name);
}

void TF_Princip::conectar(const QString &name, std::function<void()> acao, Guarda guarda)
{
    QAction *a = action(name);
    Q_ASSERT(a);
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, [this, acao = std::move(acao), guarda] {
        executar([&] {
            if (guarda == Guarda::FecharDocumento)
                m_documento.fecharDocumento();
            else if (guarda == Guarda::SemDocumento && !m_documento.fecharExigindoNenhum())
                return;
            acao();
        });
    });
}

void TF_Princip::setNovidadesAbertura(std::function<bool()> exibir, std::function<void(bool)> guardar)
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
    for (const char *name : {"Eliminar", "Fechar", "Verifica"})
        action(QString::fromLatin1(name))->setEnabled(habilitados);
    m_sbVerifica->setEnabled(habilitados);
}

void TF_Princip::abrirAjuda(const QString &arquivo)
{
    const QString caminho = m_ajuda.abrir(arquivo, m_documento, *m_prompter);
    if (caminho.isEmpty())
        return;
    if (!m_visorAjuda)
        m_visorAjuda = new TF_VisorAjuda(this);
    m_visorAjuda->mostrar(caminho);
}

void TF_Princip::executar(const std::function<void()> &acao)
{
    // No exception crosses the event loop: the refusal is shown and the action ends.
    try {
        acao();
    } catch (const UserError &e) {
        m_prompter->error(e.caption(), e.text());
    } catch (const std::exception &e) {
        m_prompter->error(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(e.what()));
    }
}

void TF_Princip::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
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
    if (!m_exibirNovidades || !m_exibirNovidades())
        return;
    auto *novidades = new TF_NovidadesAbertura(this);
    const bool exibir = novidades->exibir();
    if (m_guardarNovidades)
        m_guardarNovidades(exibir);
}

void TF_Princip::closeEvent(QCloseEvent *event)
{
    if (m_gravarConfiguracao)
        executar(m_gravarConfiguracao);
    bool semDocumento = false;
    executar([&] { semDocumento = m_documento.fecharExigindoNenhum(); });
    if (semDocumento)
        event->accept();
    else
        event->ignore();
}

} // namespace diads
