/*
 * Writes reports through PdfCanvas, through a PrinterCanvas whose printer writes a PDF file, and
 * through the preview's PaginasCanvas, then reads the files back with the command-line tools
 * pdftotext, pdfinfo and pdffonts. The helpers run a tool and keep its standard output, parse
 * pdftotext -bbox word boxes, and turn 600 dpi device pixels into points, so grid positions can be
 * compared with the positions in the PDF. Each job is opened by beginReport and closed by endJob,
 * and the files are read only once their canvas has finished.
 */
#include "reports/boxed_section.h"
#include "reports/forms/print_target.h"
#include "reports/forms/printer_canvas.h"
#include "reports/paginas_canvas.h"
#include "reports/pdf_canvas.h"
#include "reports/report_job.h"
#include "reports/standard_header.h"

#include "core/user_error.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace diads;
using namespace diads::reports;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start, runs past 30 seconds or exits non-zero gives an empty string, so
    // the checks that follow fail instead of the test hanging.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Word boxes of a page in points: pdftotext -bbox writes
// <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>.
struct Word
{
    QString text;
    // yMax is matched but not kept; only the left, top and right edges are compared.
    double xMin, yMin, xMax;
};

QList<Word> words(const QString &pdf)
{
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The pattern expects the attributes in the order xMin, yMin, xMax, yMax; being static, it is
    // compiled once.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    QList<Word> found;
    // Every word box is visited in document order: captures 1 to 3 are the edges and capture 4 is
    // the text.
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        found << Word{m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble()};
    }
    return found;
}

// Returns the first word with exactly this text, or nullopt, which the callers test before using
// it.
std::optional<Word> wordNamed(const QList<Word> &list, const QString &text)
{
    for (const Word &w : list) {
        if (w.text == text)
            return w;
    }
    return std::nullopt;
}

// Device pixels at 600 dpi in PDF points.
double points(int pixels)
{
    // 72 points per inch against 600 pixels per inch: column 21 at 24 pixels per unit is 504
    // pixels, or 60.48 points.
    return pixels * 72.0 / 600.0;
}

// The same string is drawn and then searched for in the extracted text.
const QString kTitle = QStringLiteral("Recibo do DIA-ICMS - Documento de Informação e Apuração do ICMS");

} // namespace

class TestPdfOutput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void headerReadBack();
    void jobsShareOneFile();
    void printerCanvasPrintsAJob();
    void unwritableFile();
    void pdfTarget();
    void previewPagesKeepTheirJobsOrientation();
};

void TestPdfOutput::headerReadBack()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("recibo.pdf"));
    {
        // The canvas lives in its own block so its destructor has run before any tool reads the
        // file.
        PdfCanvas canvas(file);
        beginReport(canvas, ReportKind::DiaReceipt);
        // A4 at 600 dpi is 4958 x 7017 pixels, as the preview test shows, and 4958/200 = 24,
        // 7017/200 = 35.
        QCOMPARE(canvas.unitX(), 24);
        QCOMPARE(canvas.unitY(), 35);
        drawStandardHeader(canvas, kTitle, HeaderVersion::With);
        drawSection(canvas, {0, 15, 200, 30}, QStringLiteral("Identificação do Contribuinte"));
        canvas.endJob();
        canvas.finish();
    }

    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    QVERIFY(text.contains(QStringLiteral("Governo do Estado do Varunga")));
    QVERIFY(text.contains(QStringLiteral("Secretaria de Estado da Fazenda")));
    QVERIFY(text.contains(kTitle));
    QVERIFY(text.contains(QStringLiteral("Versão 7.25")));
    QVERIFY(text.contains(QStringLiteral("Identificação do Contribuinte")));

    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // The PDF's metadata title is the job title set by beginReport, not the header text.
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Title:\\s+DIA-ICMS - Recibo"))));
    QVERIFY(run(QStringLiteral("pdffonts"), {file}).contains(QStringLiteral("LiberationSans")));

    // Positions by the real font metrics: the header starts at column 21, the
    // version ends at column 199, and line 9 lies below line 5.
    const QList<Word> list = words(file);
    const auto governo = wordNamed(list, QStringLiteral("Governo"));
    const auto secretaria = wordNamed(list, QStringLiteral("Secretaria"));
    const auto recibo = wordNamed(list, QStringLiteral("Recibo"));
    const auto versao = wordNamed(list, QStringLiteral("7.25"));
    QVERIFY(governo && secretaria && recibo && versao);
    // Column 21 is 60.48 points and column 199 is 573.12 points; 1.5 points of slack allow for the
    // glyphs' own spacing.
    QVERIFY(qAbs(governo->xMin - points(21 * 24)) < 1.5);
    QVERIFY(qAbs(versao->xMax - points(199 * 24)) < 1.5);
    // "Governo" must start at row 1 (less a point) and above row 5, where "Secretaria" goes.
    QVERIFY(governo->yMin >= points(1 * 35) - 1 && governo->yMin < points(5 * 35));
    QVERIFY(secretaria->yMin > governo->yMin && recibo->yMin > secretaria->yMin);
}

void TestPdfOutput::jobsShareOneFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dois.pdf"));
    {
        // Two jobs written through one canvas end up in one file with one page each; here only the
        // destructor ends the file.
        PdfCanvas canvas(file);
        beginReport(canvas, ReportKind::DiaReceipt);
        canvas.drawText({1, 1}, QStringLiteral("primeiro"));
        canvas.endJob();
        beginReport(canvas, ReportKind::CafeReceipt);
        QCOMPARE(canvas.unitX(), 35);
        QCOMPARE(canvas.unitY(), 24);
        canvas.drawText({1, 1}, QStringLiteral("segundo"));
        canvas.endJob();
    }
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("2"), file});
    // Page 1 is A4 portrait at 595 by 841 or 842 points, depending on rounding; page 2 is the same
    // sheet turned.
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+595(\\.\\d+)? x 84[12]"))));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+84[12](\\.\\d+)? x 595"))));
    // -f 2 extracts from page 2 on, so "primeiro" must have stayed on page 1.
    const QString second = run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-f"), QStringLiteral("2"), file, QStringLiteral("-")});
    QVERIFY(second.contains(QStringLiteral("segundo")));
    QVERIFY(!second.contains(QStringLiteral("primeiro")));
}

void TestPdfOutput::printerCanvasPrintsAJob()
{
    // A printer set to write its output to a file stands in for a real one.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("impressora.pdf"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    // The canvas takes ownership of the printer.
    PrinterCanvas canvas(std::move(printer));
    beginReport(canvas, ReportKind::DsMeeReceipt);
    // The printer's resolution sets the values, so only their sign and order are checked; a
    // portrait page makes unitY the larger one.
    QVERIFY(canvas.unitX() > 0 && canvas.unitY() > canvas.unitX());
    drawStandardHeader(canvas, QStringLiteral("Recibo de Entrega"), HeaderVersion::With);
    canvas.endJob();

    // The file is read while the canvas still exists, so the printed output must be complete once
    // endJob returns.
    QVERIFY(run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")})
                .contains(QStringLiteral("Governo do Estado do Varunga")));
    QVERIFY(run(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("DS - Recibo")));
}

void TestPdfOutput::unwritableFile()
{
    QTemporaryDir dir;
    // Building the canvas with the bad path does not throw; the file is opened when the job
    // begins, and that is where UserError comes from.
    PdfCanvas canvas(dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
    QVERIFY_THROWS_EXCEPTION(UserError, beginReport(canvas, ReportKind::DiaReceipt));
}

void TestPdfOutput::pdfTarget()
{
    QTemporaryDir dir;
    const PrintTarget target{PrintDestination::Pdf, dir.filePath(QStringLiteral("alvo.pdf"))};
    // The canvas class follows the destination: a Pdf target yields a PdfCanvas.
    const std::unique_ptr<Canvas> opened = openCanvas(target);
    QVERIFY(dynamic_cast<PdfCanvas *>(opened.get()));
}

void TestPdfOutput::previewPagesKeepTheirJobsOrientation()
{
    // The preview's pages on the PDF file's paper: the same grid and text widths.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    // Zero margins and 600 dpi give the preview the same 24 x 35 grid as PdfCanvas.
    PaginasCanvas paginas(a4, 600);
    QTemporaryDir dir;
    PdfCanvas pdf(dir.filePath(QStringLiteral("largura.pdf")));
    // Both canvases get the same calls, so their units, pages and text widths can be compared.
    for (Canvas *canvas : std::initializer_list<Canvas *>{&paginas, &pdf}) {
        beginReport(*canvas, ReportKind::DiaReceipt);
        QCOMPARE(canvas->unitX(), 24);
        QCOMPARE(canvas->unitY(), 35);
        canvas->drawText({1, 1}, QStringLiteral("primeira"));
        canvas->newPage();
        canvas->setFont(12, FontStyle::Bold);
        canvas->drawText({1, 1}, QStringLiteral("segunda"));
        canvas->endJob();
        beginReport(*canvas, ReportKind::CafeMirror);
        QCOMPARE(canvas->unitX(), 35);
        QCOMPARE(canvas->unitY(), 24);
        canvas->drawRect({1, 20}, {200, 28});
        canvas->endJob();
    }
    QVERIFY(paginas.textWidth(QStringLiteral("Governo do Estado")) > 0);
    // Equal widths make right-aligned text land in the same place in the preview and in the PDF.
    QCOMPARE(paginas.textWidth(QStringLiteral("Governo do Estado")),
             pdf.textWidth(QStringLiteral("Governo do Estado")));

    const QList<PaginaGravada> folhas = paginas.paginas();
    // The first job makes two pages through newPage and the second job makes one; each page keeps
    // its own job's orientation and paper.
    QCOMPARE(folhas.size(), 3);
    QCOMPARE(folhas.at(0).orientation, Orientation::Portrait);
    QCOMPARE(folhas.at(1).orientation, Orientation::Portrait);
    QCOMPARE(folhas.at(2).orientation, Orientation::Landscape);
    QCOMPARE(folhas.at(0).paper, QSize(4958, 7017));
    QCOMPARE(folhas.at(2).paper, QSize(7017, 4958));
    // The second page holds only its text, at the 12 points set before it; the font change itself
    // is not a page item.
    QCOMPARE(folhas.at(1).items.size(), 1);
    QCOMPARE(folhas.at(1).items.first().text, QStringLiteral("segunda"));
    QCOMPARE(folhas.at(1).items.first().pointSize, 12);

    // Drawn at a tenth of the recording: the box of the landscape page lies on its width.
    const double escala = 0.1;
    // The image is 702 x 496, the landscape paper scaled by 0.1 and rounded, with 600 dpi metrics;
    // the red fill exposes any area left unpainted.
    QImage imagem(qRound(7017 * escala), qRound(4958 * escala), QImage::Format_RGB32);
    imagem.setDotsPerMeterX(qRound(600 / 0.0254));
    imagem.setDotsPerMeterY(qRound(600 / 0.0254));
    imagem.fill(Qt::red);
    {
        QPainter painter(&imagem);
        desenharPagina(painter, folhas.at(2), escala);
    }
    // The centre must be white, so the page background was painted over the red.
    QCOMPARE(imagem.pixelColor(imagem.width() / 2, imagem.height() / 2), QColor(Qt::white));
    // The box's top edge is row 20, 480 pixels, scaled to 48; column 100 is 3500 pixels, scaled to
    // 350, and both use the landscape units 35 and 24.
    QCOMPARE(imagem.pixelColor(qRound(100 * 35 * escala), qRound(20 * 24 * escala)), QColor(Qt::black));
}

QTEST_MAIN(TestPdfOutput)
#include "test_pdf_output.moc"
