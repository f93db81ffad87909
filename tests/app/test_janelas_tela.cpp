/*
 * Measures every window listed by gui::janelasScreenshot against a 1024x600 screen at a 12 pt
 * font. initTestCase sets the font, prepares a temporary root with the program and data folders,
 * and takes the list once. criar builds a named window through JanelaNaTela. Each test then checks
 * the window's sizes, its title width, or the room given to one known text. When principal()
 * returns a TF_Princip, the document is checked inside its MDI area. The required width of a text
 * comes from the widget's own font metrics and style margins, and is compared in pixels with the
 * room the widget gives it.
 */
#include "app/gui/janelas_screenshot.h"
#include "shell/forms/font_sizing.h"
#include "shell/forms/main_window.h"
#include "shell/inicializacao.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace diads;
using diads::gui::JanelaNaTela;

namespace {

// The small screen every window must fit, at the font the program is read with there.
const QSize kTela(1024, 600);
// The height left for a window: the screen less gui::kBarraDeTitulo for the title bar.
const QSize kArea = kTela - QSize(0, gui::kBarraDeTitulo);

// Both dimensions must fit, and equal counts as fitting: a width of 1024 fits an area 1024 wide.
bool cabe(QSize tamanho, QSize area)
{
    return tamanho.width() <= area.width() && tamanho.height() <= area.height();
}

QString descrever(QSize tamanho)
{
    // Renders a size as e.g. "800x500" for failure messages.
    return QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height());
}

// The width a line edit has for its text: inside its style's frame, its text
// margins and the margin the edit keeps on each side of the text.
int larguraUtil(const QLineEdit *edit)
{
    QStyleOptionFrame opcao;
    // initFrom copies the edit's state, palette and font, so the style metrics below are the ones
    // the edit itself gets.
    opcao.initFrom(edit);
    opcao.rect = edit->rect();
    // With no frame the line width is 0, so the frame takes nothing.
    opcao.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, edit) : 0;
    const QRect conteudo = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &opcao, edit)
                               .marginsRemoved(edit->textMargins());
    // E.g. contents 120 px wide after the margins leave 116 px for the text.
    return conteudo.width() - 2 * 2;
}

} // namespace

// Every window fits a 1024x600 screen with a 12 pt font: its minimum size (a
// document's, maximised in the main window) fits below the title bar, its title
// reads whole, and the texts that were cut at that font show whole.
class TestJanelasTela : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cabeNaTela_data();
    void cabeNaTela();
    void principalNaoCresceComODocumento();
    void textosInteiros_data();
    void textosInteiros();

private:
    std::unique_ptr<JanelaNaTela> criar(const QString &nome);

    QTemporaryDir m_raiz;
    QList<gui::JanelaScreenshot> m_janelas;
};

void TestJanelasTela::initTestCase()
{
    // Set before any window is created, so every widget starts with a 12 pt font.
    QFont fonte = QApplication::font();
    fonte.setPointSize(12);
    QApplication::setFont(fonte);
    // As scripts/screenshots-12pt.qss: a style sheet sets the font of every widget when it is shown.
    qApp->setStyleSheet(QStringLiteral("* { font-size: 12pt; }"));
    forms::keepTitlesWhole();
    // The root and its two folders are set up before the window list is taken.
    shell::prepararRaiz(m_raiz.path());
    shell::criarPastaDoPrograma();
    shell::criarPastaDeDados();
    // Taken once and shared by the data function and every test.
    m_janelas = gui::janelasScreenshot();
}

std::unique_ptr<JanelaNaTela> TestJanelasTela::criar(const QString &nome)
{
    // Linear search by name. An unknown name gives nullptr, which each caller turns into a failure
    // with QVERIFY.
    for (const gui::JanelaScreenshot &janela : std::as_const(m_janelas)) {
        if (janela.nome == nome)
            return std::make_unique<JanelaNaTela>(janela.criar(), kTela);
    }
    return nullptr;
}

void TestJanelasTela::cabeNaTela_data()
{
    QTest::addColumn<QString>("nome");
    // One row per window, named after it.
    for (const gui::JanelaScreenshot &janela : std::as_const(m_janelas))
        QTest::newRow(qPrintable(janela.nome)) << janela.nome;
}

void TestJanelasTela::cabeNaTela()
{
    QFETCH(QString, nome);
    const std::unique_ptr<JanelaNaTela> naTela = criar(nome);
    QVERIFY(naTela);
    QWidget *visivel = naTela->visivel();
    // In each dimension the larger of the set minimum and the hint is used: a 0x0 minimum with a
    // 900x480 hint counts as 900x480.
    const QSize minimo = visivel->minimumSize().expandedTo(visivel->minimumSizeHint());
    QVERIFY2(cabe(minimo, kArea), qPrintable(QStringLiteral("tamanho mínimo ") + descrever(minimo)));
    // The current size must fit as well, not only the minimum.
    QVERIFY2(cabe(visivel->size(), kArea),
             qPrintable(QStringLiteral("tamanho ") + descrever(visivel->size())));
    if (TF_Princip *principal = naTela->principal()) {
        // The document, maximised, is whole inside the area of the main window.
        const QSize area = principal->areaDocumentos()->viewport()->size();
        // Only the first subwindow is checked. value(0) gives nullptr when the area is empty, and
        // the check below then fails.
        const QMdiSubWindow *documento = principal->areaDocumentos()->subWindowList().value(0);
        QVERIFY(documento);
        QVERIFY2(
            cabe(documento->minimumSizeHint(), area),
            qPrintable(descrever(documento->minimumSizeHint()) + QStringLiteral(" em ") + descrever(area)));
        QVERIFY2(cabe(documento->size(), area),
                 qPrintable(descrever(documento->size()) + QStringLiteral(" em ") + descrever(area)));
    } else {
        // A window other than the main one must be at least as wide as forms::wholeTitleWidth asks
        // for its title.
        QVERIFY2(visivel->width() >= forms::wholeTitleWidth(visivel),
                 qPrintable(QStringLiteral("título cortado: ") + visivel->windowTitle()));
    }
}

void TestJanelasTela::principalNaoCresceComODocumento()
{
    // With either of these two documents open, the main window's own minimum size hint must still
    // fit the area.
    for (const QString &nome : {QStringLiteral("F_Ds_Apuracao"), QStringLiteral("F_Cafe_Movimento")}) {
        const std::unique_ptr<JanelaNaTela> naTela = criar(nome);
        QVERIFY(naTela);
        TF_Princip *principal = naTela->principal();
        QVERIFY(principal);
        QVERIFY2(cabe(principal->minimumSizeHint(), kArea), qPrintable(nome));
    }
}

void TestJanelasTela::textosInteiros_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("texto");
    // Each row names a window, the object name of a control in it, and a text that must show whole
    // there.
    QTest::newRow("F_Cont CNPJ") << "F_Cont"
                                 << "ME_Cnpj"
                                 << "11.222.333/0001-81";
    QTest::newRow("F_Cont Inscrição Estadual") << "F_Cont"
                                               << "ME_InscEst"
                                               << "123.456.78-9";
    QTest::newRow("F_Cont CPF") << "F_Cont"
                                << "ME_CPF"
                                << "123.456.789-09";
    QTest::newRow("F_Cont Telefone") << "F_Cont"
                                     << "DBEdit1"
                                     << "(027)3321-4455";
    QTest::newRow("painel da inscrição") << "F_Princip"
                                         << "InscEst"
                                         << "123.456.78-9";
    QTest::newRow("painel da referência") << "F_Princip"
                                          << "P_DTRef"
                                          << "12/2004";
    QTest::newRow("cabeçalho do F_NovoDoc") << "F_NovoDoc"
                                            << "DB_Grade"
                                            << "Inscrição Estadual";
    QTest::newRow("lista do F_Copia") << "F_Copia"
                                      << "lb_Contrib"
                                      << "000.000.01-9";
    QTest::newRow("referência do F_Consult") << "F_Consult"
                                             << "Grade"
                                             << "01/2004";
}

void TestJanelasTela::textosInteiros()
{
    QFETCH(QString, janela);
    QFETCH(QString, controle);
    QFETCH(QString, texto);
    const std::unique_ptr<JanelaNaTela> naTela = criar(janela);
    QVERIFY(naTela);
    QWidget *w = naTela->janela()->findChild<QWidget *>(controle);
    QVERIFY(w);
    int largura = 0;
    // Default: the text's advance in the control's font; the branches below add what each control
    // keeps around it.
    int necessario = w->fontMetrics().horizontalAdvance(texto);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // The edit must already display this exact text, mask formatting included, so the width is
        // measured for what is on screen.
        QCOMPARE(edit->displayText(), texto);
        largura = larguraUtil(edit);
    } else if (auto *painel = qobject_cast<QLabel *>(w)) {
        // The panel's text is replaced with the sample; its content width less the margin on both
        // sides is the room.
        painel->setText(texto);
        largura = painel->contentsRect().width() - 2 * painel->margin();
    } else if (auto *grade = qobject_cast<QTableView *>(w)) {
        const QHeaderView *cabecalho = grade->horizontalHeader();
        // If column 0's header reads the text, the header is measured: the text plus
        // PM_HeaderMargin on each side.
        if (grade->model()->headerData(0, Qt::Horizontal).toString() == texto) {
            necessario = cabecalho->fontMetrics().horizontalAdvance(texto) +
                         2 * cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
        } else {
            const QAbstractItemModel *modelo = grade->model();
            // Otherwise the text must be in a cell of column 0; match searches from the first row
            // and needs one exact hit.
            QVERIFY(
                !modelo->match(modelo->index(0, 0), Qt::DisplayRole, texto, 1, Qt::MatchExactly).isEmpty());
            // A cell needs the focus frame margin plus one pixel on each side.
            necessario += 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
        }
        // In both cases the room is the width of column 0.
        largura = cabecalho->sectionSize(0);
    } else if (auto *lista = qobject_cast<QTreeWidget *>(w)) {
        QVERIFY(!lista->findItems(texto, Qt::MatchExactly, 0).isEmpty());
        // The item's text and the margin of the focus frame on each side.
        necessario += 2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
        largura = lista->columnWidth(0);
    } else {
        // A control of any other type fails the test rather than passing unmeasured.
        QFAIL("controle de tipo não previsto");
    }
    // The required width may equal the available width.
    QVERIFY2(necessario <= largura,
             qPrintable(QStringLiteral("%1 px em %2 px").arg(necessario).arg(largura)));
}

QTEST_MAIN(TestJanelasTela)
#include "test_janelas_tela.moc"
