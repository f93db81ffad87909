/*
 * Checks the grid page model on a RecordingCanvas, which keeps every draw call as an item that the
 * tests read back. The grid units come from the page size and orientation, and are only set once
 * beginJob has run. Each test draws through the report helpers or the canvas and then compares the
 * recorded positions, fonts and pens. The tests also cover the value formatters, memo wrapping,
 * each report kind's job title and orientation, and the choice of print target.
 */
#include "reports/boxed_section.h"
#include "reports/forms/print_target.h"
#include "reports/label_value.h"
#include "reports/memo_block.h"
#include "reports/recording_canvas.h"
#include "reports/report_job.h"
#include "reports/standard_header.h"
#include "reports/value_formats.h"

#include <QTest>

using namespace diads;
using namespace diads::reports;
using Item = RecordingCanvas::Item;

// QTest data columns can hold these enum types only once they are declared as metatypes; the
// addColumn calls below need them.
Q_DECLARE_METATYPE(Orientation)
Q_DECLARE_METATYPE(ReportKind)
Q_DECLARE_METATYPE(DiaTipo)

class TestPageModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gridUnits_data();
    void gridUnits();
    void unitsFixedPerJob();
    void rightAlignment();
    void standardHeader();
    void section();
    void labelAndValue();
    void money_data();
    void money();
    void number_data();
    void number();
    void otherFormats();
    void presentationForm();
    void memoWrapping();
    void memoSkipsControlCharacters();
    void memoStopsPastTheLastRow();
    void jobs_data();
    void jobs();
    void printTarget();
};

// Each row divides a side by 200 with integer division: 4800/200 = 24 and 6600/200 = 33; 4961/200
// = 24 and 7016/200 = 35 drop 161 and 16 pixels; landscape divides the swapped sides, 7016/200 =
// 35 and 4961/200 = 24.
void TestPageModel::gridUnits_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("4800 x 6600") << QSize(4800, 6600) << Orientation::Portrait << 24 << 33;
    QTest::newRow("4961 x 7016 drops the remainders")
        << QSize(4961, 7016) << Orientation::Portrait << 24 << 35;
    QTest::newRow("landscape swaps the page") << QSize(4961, 7016) << Orientation::Landscape << 35 << 24;
}

void TestPageModel::gridUnits()
{
    QFETCH(QSize, page);
    QFETCH(Orientation, orientation);
    QFETCH(int, x);
    QFETCH(int, y);
    RecordingCanvas canvas(page);
    canvas.beginJob(QStringLiteral("job"), orientation);
    QCOMPARE(canvas.unitX(), x);
    QCOMPARE(canvas.unitY(), y);
    // The cell holds column, row, then pixel offsets on x and y; on 4800 x 6600 the text lands at
    // (504, 9 x 33 + 3 = 300).
    canvas.drawText({21, 9, 0, 3}, QStringLiteral("t"));
    QCOMPARE(canvas.findText(QStringLiteral("t"))->from, QPoint(21 * x, 9 * y + 3));
}

void TestPageModel::unitsFixedPerJob()
{
    RecordingCanvas canvas(QSize(4800, 6600));
    canvas.beginJob(QStringLiteral("Recibo"), Orientation::Portrait);
    canvas.newPage();
    // Grid point 200 maps to the page's far edge: (200, 200) becomes (4800, 6600), so the grid
    // spans the whole page, also after newPage.
    canvas.drawLine({0, 200}, {200, 200});
    canvas.endJob();
    QCOMPARE(canvas.items().last().kind, RecordingCanvas::Kind::EndJob);
    // The line is the item just before EndJob, so size() - 2 picks it.
    const Item line = canvas.items().at(canvas.items().size() - 2);
    QCOMPARE(line.from, QPoint(0, 6600));
    QCOMPARE(line.to, QPoint(4800, 6600));

    // A second beginJob on the same canvas recomputes the units: landscape turns 4800 x 6600 into
    // 6600/200 = 33 and 4800/200 = 24.
    canvas.beginJob(QStringLiteral("Café"), Orientation::Landscape);
    QCOMPARE(canvas.unitX(), 33);
    QCOMPARE(canvas.unitY(), 24);
}

void TestPageModel::rightAlignment()
{
    // The second constructor argument is the width in pixels of every character, which right
    // alignment subtracts.
    RecordingCanvas canvas(QSize(4800, 6600), 10);
    canvas.beginJob(QStringLiteral("job"), Orientation::Portrait);
    canvas.drawTextRight({80, 129, -2}, QStringLiteral("R$ 1,00"));
    // 80 x 24 - 2 - 7 characters x 10 pixels.
    QCOMPARE(canvas.findText(QStringLiteral("R$ 1,00"))->from, QPoint(1920 - 2 - 70, 129 * 33));
}

void TestPageModel::standardHeader()
{
    RecordingCanvas canvas(QSize(4800, 6600), 10);
    canvas.beginJob(QStringLiteral("DIA-ICMS - Recibo"), Orientation::Portrait);
    // With the version, a fourth text is drawn right-aligned at column 199 in 8 points; the other
    // three start at column 21 on rows 1, 5 and 9.
    drawStandardHeader(canvas, QStringLiteral("Recibo do DIA-ICMS"), HeaderVersion::With);

    const QList<Item> texts = canvas.texts();
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts.at(0).text, QStringLiteral("Governo do Estado do Varunga"));
    QCOMPARE(texts.at(0).from, QPoint(21 * 24, 1 * 33));
    QCOMPARE(texts.at(0).style, FontStyle::Bold);
    QCOMPARE(texts.at(0).pointSize, 10);
    QCOMPARE(texts.at(1).text, QStringLiteral("Secretaria de Estado da Fazenda"));
    QCOMPARE(texts.at(1).from, QPoint(21 * 24, 5 * 33));
    QCOMPARE(texts.at(1).style, FontStyle::Regular);
    QCOMPARE(texts.at(2).text, QStringLiteral("Recibo do DIA-ICMS"));
    QCOMPARE(texts.at(2).from, QPoint(21 * 24, 9 * 33));
    QCOMPARE(texts.at(2).style, FontStyle::Bold);
    QCOMPARE(texts.at(3).text, QStringLiteral("Versão 7.25"));
    // "Versão 7.25" is 11 characters of 10 pixels, so its left edge is 4776 - 110 = 4666.
    QCOMPARE(texts.at(3).from, QPoint(199 * 24 - 11 * 10, 33));
    QCOMPARE(texts.at(3).pointSize, 8);
    QCOMPARE(texts.at(3).style, FontStyle::Regular);

    RecordingCanvas mirror(QSize(4800, 6600), 10);
    mirror.beginJob(QStringLiteral("DIA-ICMS - Espelho"), Orientation::Portrait);
    drawStandardHeader(mirror, QStringLiteral("Espelho"), HeaderVersion::Without);
    // Without the version only the three left-hand lines are drawn.
    QCOMPARE(mirror.texts().size(), 3);
}

void TestPageModel::section()
{
    RecordingCanvas canvas(QSize(4800, 6600), 10);
    canvas.beginJob(QStringLiteral("job"), Orientation::Portrait);
    // The rectangle is left column, top row, right column, bottom row.
    drawSection(canvas, {0, 33, 100, 67}, QStringLiteral("A)Apuração do Imposto"));
    canvas.setFont(7);
    // The row takes its size from the font set just before it (7 points), while the style argument
    // makes both label and value bold.
    drawSectionRow(canvas, SectionRows{}, 43, QStringLiteral("05 - Total do Débito"),
                   QStringLiteral("R$ 5,00"), FontStyle::Bold);

    const QList<Item> &items = canvas.items();
    // Item 0 is the BeginJob record, so the box drawn by drawSection is item 1.
    const Item &box = items.at(1);
    QCOMPARE(box.kind, RecordingCanvas::Kind::Rect);
    QCOMPARE(box.pen, PenStyle::Solid);
    QCOMPARE(box.from, QPoint(0, 33 * 33));
    QCOMPARE(box.to, QPoint(100 * 24, 67 * 33));

    const Item *title = canvas.findText(QStringLiteral("A)Apuração do Imposto"));
    // The title sits one row above the box's top edge (32 against 33), two columns in, at 8
    // points.
    QCOMPARE(title->from, QPoint(2 * 24, 32 * 33));
    QCOMPARE(title->pointSize, 8);

    const Item *label = canvas.findText(QStringLiteral("05 - Total do Débito"));
    QCOMPARE(label->from, QPoint(2 * 24, 43 * 33));
    QCOMPARE(label->pointSize, 7);
    QCOMPARE(label->style, FontStyle::Bold);
    const Item *value = canvas.findText(QStringLiteral("R$ 5,00"));
    // The value's right edge is column 99: 2376 - 70 = 2306 for the 7 characters of "R$ 5,00".
    QCOMPARE(value->from, QPoint(99 * 24 - 70, 43 * 33));
    QCOMPARE(value->style, FontStyle::Bold);

    // The dotted guide runs under the label area at the next row's y minus 3 pixels.
    const Item &guide = items.last();
    QCOMPARE(guide.kind, RecordingCanvas::Kind::Line);
    QCOMPARE(guide.pen, PenStyle::Dotted);
    QCOMPARE(guide.from, QPoint(2 * 24, 45 * 33 - 3));
    QCOMPARE(guide.to, QPoint(90 * 24, 45 * 33 - 3));
    // The row switches to a dotted pen for the guide and puts the solid pen back, so later boxes
    // are not dotted.
    QCOMPARE(canvas.pen(), PenStyle::Solid);
}

void TestPageModel::labelAndValue()
{
    RecordingCanvas canvas(QSize(4800, 6600), 10);
    canvas.beginJob(QStringLiteral("job"), Orientation::Portrait);
    // The arguments are label column, value column and row; the value gets ": " in front and
    // starts at column 30, 720 pixels.
    drawLabelValue(canvas, 2, 30, 18, QStringLiteral("Contribuinte"), QStringLiteral("Comércio Ltda"));
    QCOMPARE(canvas.findText(QStringLiteral("Contribuinte"))->from, QPoint(48, 18 * 33));
    QCOMPARE(canvas.findText(QStringLiteral(": Comércio Ltda"))->from, QPoint(30 * 24, 18 * 33));
}

void TestPageModel::money_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Zero prints an empty string rather than "R$ 0,00"; groups use '.', decimals ',', and the
    // minus goes before "R$".
    QTest::newRow("zero prints nothing") << 0.0 << QString();
    QTest::newRow("cents") << 0.05 << "R$ 0,05";
    QTest::newRow("thousands") << 1234.5 << "R$ 1.234,50";
    QTest::newRow("negative") << -1234.5 << "-R$ 1.234,50";
    QTest::newRow("declaration limit") << 999999999.99 << "R$ 999.999.999,99";
    // Rounding to 11 significant digits turns 123456789012.34 into 123456789010, and the cents
    // come out as zeros.
    QTest::newRow("large value keeps 11 significant digits") << 123456789012.34 << "R$ 123.456.789.010,00";
}

void TestPageModel::money()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatMoney(value), text);
}

void TestPageModel::number_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // Precision is the count of significant digits kept; decimals is the count printed after the
    // comma.
    QTest::newRow("zero prints nothing") << 0.0 << 13 << 4 << QString();
    QTest::newRow("VRTE amount (13, 4)") << 1234.5 << 13 << 4 << "1.234,5000";
    QTest::newRow("four decimals rounded") << 12.34567 << 13 << 4 << "12,3457";
    // Of 1234567890.12345, 13 significant digits keep 10 integer and 3 decimal digits, so the
    // fourth decimal is padded with 0.
    QTest::newRow("(13, 4) keeps 13 significant digits")
        << 1234567890.12345 << 13 << 4 << "1.234.567.890,1230";
    // With 2 decimals the result carries the "R$" prefix, whether the precision is 11 or 13 in
    // these rows.
    QTest::newRow("two decimals is the money format") << 1234.5 << 11 << 2 << "R$ 1.234,50";
    QTest::newRow("negative money") << -0.5 << 13 << 2 << "-R$ 0,50";
    QTest::newRow("no decimals") << 1234567.0 << 13 << 0 << "1.234.567";
}

void TestPageModel::number()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value, precision, decimals), text);
}

void TestPageModel::otherFormats()
{
    QCOMPARE(formatQuantity(1500.0), QStringLiteral("1.500"));
    QCOMPARE(formatQuantity(999999.0), QStringLiteral("999.999"));
    // Unlike money, a zero quantity still prints "0".
    QCOMPARE(formatQuantity(0.0), QStringLiteral("0"));
    QCOMPARE(formatDate(QDate(2004, 2, 5)), QStringLiteral("05/02/2004"));
    // An invalid QDate gives an empty string.
    QCOMPARE(formatDate(QDate()), QString());
    // An AAAAMM reference becomes MM/AAAA; one already in MM/AAAA form is returned as it is.
    QCOMPARE(formatReference(QStringLiteral("200402")), QStringLiteral("02/2004"));
    QCOMPARE(formatReference(QStringLiteral("02/2004")), QStringLiteral("02/2004"));
}

void TestPageModel::presentationForm()
{
    // Each form comes with the ": " prefix so it can follow a label directly; nullopt gives an
    // empty string.
    QCOMPARE(presentationFormText(FormaApresentacao::OriginalNoPrazo), QStringLiteral(": Original no prazo"));
    QCOMPARE(presentationFormText(FormaApresentacao::RetificadoraNoPrazo),
             QStringLiteral(": Retificadora no prazo"));
    QCOMPARE(presentationFormText(FormaApresentacao::OriginalForaDoPrazo),
             QStringLiteral(": Original fora do prazo"));
    QCOMPARE(presentationFormText(FormaApresentacao::RetificadoraForaDoPrazo),
             QStringLiteral(": Retificadora fora do prazo"));
    QCOMPARE(presentationFormText(std::nullopt), QString());
}

// A page 200 pixels wide makes X 1, so a line holds 190 pixels: 19 characters of 10.
void TestPageModel::memoWrapping()
{
    // On a 400-pixel page Y is 2, so row 110 lies at pixel 220.
    RecordingCanvas canvas(QSize(200, 400), 10);
    canvas.beginJob(QStringLiteral("job"), Orientation::Portrait);
    canvas.setFont(7);
    drawMemoBlock(canvas, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    const QList<Item> texts = canvas.texts();
    // 26 letters of 10 pixels make 260 pixels; the first line takes 19 of them and the other 7 go
    // three rows down, to row 113.
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0).text, QStringLiteral("ABCDEFGHIJKLMNOPQRS")); // exactly 190 pixels still fits
    QCOMPARE(texts.at(0).from, QPoint(1, 110 * 2));
    // The memo keeps the font size set before it.
    QCOMPARE(texts.at(0).pointSize, 7);
    QCOMPARE(texts.at(1).text, QStringLiteral("TUVWXYZ"));
    QCOMPARE(texts.at(1).from, QPoint(1, 113 * 2));
}

void TestPageModel::memoSkipsControlCharacters()
{
    const auto width = [](const QString &text) { return int(text.size()); };
    // The width callback counts characters, so the limit of 100 is in characters; the 17
    // characters left once "\r\n" and "\t" are dropped fit on one line.
    const QList<MemoLine> lines = wrapMemo(QStringLiteral("Linha um\r\nLinha\tdois"), 100, width);
    QCOMPARE(lines.size(), 1);
    // Control characters are removed rather than turned into spaces, so the words run together.
    QCOMPARE(lines.at(0).text, QStringLiteral("Linha umLinhadois"));
    QCOMPARE(lines.at(0).y, 110);
    // Empty text yields no lines at all.
    QVERIFY(wrapMemo(QString(), 100, width).isEmpty());
}

void TestPageModel::memoStopsPastTheLastRow()
{
    const auto width = [](const QString &text) { return int(text.size()); };
    // Rows 110, 113, ..., 197 hold 30 full lines; the character that passes row 197
    // starts the last line, drawn at 200, and the rest is not read.
    const QList<MemoLine> lines = wrapMemo(QString(1000, QLatin1Char('x')), 10, width);
    // 1000 characters at 10 per line would fill 100 lines, but only 31 come back.
    QCOMPARE(lines.size(), 31);
    QCOMPARE(lines.at(29).y, 197);
    QCOMPARE(lines.at(29).text, QString(10, QLatin1Char('x')));
    QCOMPARE(lines.last().y, 200);
    QCOMPARE(lines.last().text, QStringLiteral("x"));
}

void TestPageModel::jobs_data()
{
    // In these rows tipo changes the title only for DiaMirror: the DIA receipt stays "DIA-ICMS -
    // Recibo" even with DiaTipo::Ds, and both DS-MEE kinds say "DS" whatever the tipo. Only the
    // coffee kinds are landscape.
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<DiaTipo>("tipo");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Orientation>("orientation");
    QTest::newRow("DIA receipt") << ReportKind::DiaReceipt << DiaTipo::Ds << "DIA-ICMS - Recibo"
                                 << Orientation::Portrait;
    QTest::newRow("DS-MEE receipt") << ReportKind::DsMeeReceipt << DiaTipo::DiaIcms << "DS - Recibo"
                                    << Orientation::Portrait;
    QTest::newRow("coffee receipt") << ReportKind::CafeReceipt << DiaTipo::DiaIcms
                                    << "Movimento de Café Cru - Recibo" << Orientation::Landscape;
    QTest::newRow("DIA-ICMS mirror") << ReportKind::DiaMirror << DiaTipo::DiaIcms << "DIA-ICMS - Espelho"
                                     << Orientation::Portrait;
    QTest::newRow("DS mirror") << ReportKind::DiaMirror << DiaTipo::Ds << "DS - Espelho"
                               << Orientation::Portrait;
    QTest::newRow("DS Indústria mirror")
        << ReportKind::DiaMirror << DiaTipo::DsIndustria << "DS Indústria - Espelho" << Orientation::Portrait;
    QTest::newRow("DS-MEE mirror") << ReportKind::DsMeeMirror << DiaTipo::DiaIcms << "DS - Espelho"
                                   << Orientation::Portrait;
    QTest::newRow("coffee mirror") << ReportKind::CafeMirror << DiaTipo::DiaIcms
                                   << "Movimento de Café Cru - Espelho" << Orientation::Landscape;
    QTest::newRow("relation") << ReportKind::DocumentList << DiaTipo::DiaIcms
                              << "Relação de Documentos no Disquete" << Orientation::Portrait;
}

void TestPageModel::jobs()
{
    QFETCH(ReportKind, kind);
    QFETCH(DiaTipo, tipo);
    QFETCH(QString, title);
    QFETCH(Orientation, orientation);
    RecordingCanvas canvas;
    beginReport(canvas, kind, tipo);
    // The job start is the first recorded item and carries both the title and the orientation.
    const Item &begin = canvas.items().first();
    QCOMPARE(begin.kind, RecordingCanvas::Kind::BeginJob);
    QCOMPARE(begin.text, title);
    QCOMPARE(begin.orientation, orientation);
}

void TestPageModel::printTarget()
{
    int asked = 0;
    // ask builds a callback that counts each call in asked and returns the given answer, so the
    // test sees whether and how often a file name was asked for.
    const auto ask = [&asked](const QString &answer) {
        return [&asked, answer] {
            ++asked;
            return answer;
        };
    };
    // With the printer chosen no file name is asked for; the answer "x.pdf" is never used.
    const PrintTarget printer = choosePrintTarget(true, ask(QStringLiteral("x.pdf")));
    QCOMPARE(printer.destination, PrintDestination::Printer);
    QCOMPARE(asked, 0);

    // Choosing PDF asks exactly once and keeps the answer as the output file.
    const PrintTarget pdf = choosePrintTarget(false, ask(QStringLiteral("/tmp/recibo.pdf")));
    QCOMPARE(pdf.destination, PrintDestination::Pdf);
    QCOMPARE(pdf.pdfFile, QStringLiteral("/tmp/recibo.pdf"));
    QCOMPARE(asked, 1);

    // An empty answer leaves no destination, and openCanvas then gives nothing to draw on.
    const PrintTarget cancelled = choosePrintTarget(false, ask(QString()));
    QCOMPARE(cancelled.destination, PrintDestination::None);
    QVERIFY(!openCanvas(cancelled));
}

QTEST_GUILESS_MAIN(TestPageModel)
#include "test_page_model.moc"
