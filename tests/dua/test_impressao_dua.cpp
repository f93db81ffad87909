/*
 * Checks where and how imprimirDua draws a DUA by running it on a canvas that records every
 * drawing call, then comparing the recorded items with grid positions. One job draws two copies on
 * a single page, the second 80 rows below the first, so every expected position is checked at its
 * offset in both copies. itemsOf and textsNamed filter the recording by item kind or by exact
 * text. Other tests cover the box list from caixasImpressas, memo wrapping in linhasInformacoes,
 * and a real PDF read back with pdftotext.
 */
#include "core/clock.h"
#include "dua/impressao_dua.h"
#include "dua/preenchimento_dua.h"
#include "reports/pdf_canvas.h"
#include "reports/recording_canvas.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace diads;
using namespace diads::dua;
using reports::FontStyle;
using reports::RecordingCanvas;

namespace {

// Grid units of the recording canvas's 4800 × 6600 page; every character is 10 pixels wide.
constexpr int X = 24;
// 200 columns of X and 200 rows of Y make up the 4800 × 6600 page. For example, row 9 lies at 9 *
// 33 = 297 and column 132 at 132 * 24 = 3168.
constexpr int Y = 33;
// Lets right-aligned positions be computed without font metrics: a text of n characters is n * 10
// pixels wide.
constexpr int kChar = 10;

// Fills every box and uses a revenue code that takes FUNRES, so every box prints. The total comes
// from totalDua: 1000 + 20 + 5 + 0 - 100 = 925. The FUNRES of 46,25 is not part of it, as the
// 925,00 expected in box 20 shows.
Dua exemplo()
{
    Dua d;
    d.razaoSocial = QStringLiteral("Comércio Exemplo Ltda");
    d.endereco = QStringLiteral("Rua das Flores, 10");
    d.cdMunicipio = QStringLiteral("00002");
    d.municipio = QStringLiteral("Porto Alto");
    d.uf = QStringLiteral("VR");
    d.telefone = QStringLiteral("2733334444");
    d.informacoes = QStringLiteral("Pagamento da DIA-ICMS");
    d.referencia = QStringLiteral("03/2004");
    d.vencimento = QStringLiteral("10/04/2004");
    d.tipo = QStringLiteral("3");
    d.identificacao = QStringLiteral("123456789");
    d.codigoReceita = QStringLiteral("1210");
    d.codigoMunicipio = QStringLiteral("54321");
    d.documentoDebito = QStringLiteral("AB-77");
    d.receita = Money(1000.0);
    d.multas = Money(20.0);
    d.juros = Money(5.0);
    d.atualizacao = Money(0.0);
    d.credito = Money(100.0);
    d.funres = Money(46.25);
    d.total = totalDua(d);
    return d;
}

// Keeps the recording order, so index 0 is the first item of that kind that was drawn.
QList<RecordingCanvas::Item> itemsOf(const RecordingCanvas &canvas, RecordingCanvas::Kind kind)
{
    QList<RecordingCanvas::Item> found;
    for (const auto &i : canvas.items()) {
        if (i.kind == kind)
            found << i;
    }
    return found;
}

// Scans only text items and compares whole strings, so a title is never matched by a longer text
// that contains it.
QList<RecordingCanvas::Item> textsNamed(const RecordingCanvas &canvas, const QString &text)
{
    QList<RecordingCanvas::Item> found;
    for (const auto &i : canvas.texts()) {
        if (i.text == text)
            found << i;
    }
    return found;
}

} // namespace

class TestImpressaoDua : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void jobOfTwoCopies();
    void valuesAtTheirPlaces_data();
    void valuesAtTheirPlaces();
    void boxesTitlesAndShading();
    void blankAmountsPrintNothing();
    void memoWrapsInsideBox06_data();
    void memoWrapsInsideBox06();
    void boxesAsPrinted();
    void pdfReadBack();
};

// Both copies share one job and one page: a single BeginJob carrying the document title in
// portrait, no NewPage, and EndJob as the last item.
void TestImpressaoDua::jobOfTwoCopies()
{
    RecordingCanvas canvas;
    imprimirDua(canvas, exemplo());
    const auto &items = canvas.items();
    QCOMPARE(items.first().kind, RecordingCanvas::Kind::BeginJob);
    QCOMPARE(items.first().text, QStringLiteral("DUA - Documento Único de Arrecadação"));
    QCOMPARE(items.first().orientation, reports::Orientation::Portrait);
    QCOMPARE(items.last().kind, RecordingCanvas::Kind::EndJob);
    QVERIFY(itemsOf(canvas, RecordingCanvas::Kind::NewPage).isEmpty());
    // Each copy ends with a dotted line across the page at its row 79.
    const auto lines = itemsOf(canvas, RecordingCanvas::Kind::Line);
    QCOMPARE(lines.size(), 2);
    for (int copy = 0; copy < 2; ++copy) {
        QCOMPARE(lines.at(copy).pen, reports::PenStyle::Dotted);
        // The second copy's separator lies at y = 159 * 33 = 5247 and runs from x 0 to 200 * 24 =
        // 4800.
        QCOMPARE(lines.at(copy).from, QPoint(0, (79 + 80 * copy) * Y));
        QCOMPARE(lines.at(copy).to, QPoint(200 * X, (79 + 80 * copy) * Y));
    }
}

// Each row gives a value's position in the first copy, its point size, its weight and whether its
// box is shaded. Box titles sit 2 pixels below their box's top edge, one column in from its left
// side, at size 4. For example, box 09 spans columns 170 to 200 from row 8, and its title starts
// at (171 * 24, 8 * 33 + 2).
void TestImpressaoDua::valuesAtTheirPlaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at"); // in the first copy, device pixels
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("shaded");
    // Returns the start point of a text that ends at column 199. For "1.000,00" (8 characters)
    // that is 199 * 24 - 80 = 4696. fromUtf8 makes size() count characters rather than bytes.
    const auto right = [](const char *t, int y) {
        return QPoint(199 * X - int(QString::fromUtf8(t).size()) * kChar, y * Y);
    };
    QTest::newRow("government") << "Governo do Estado do Varunga" << QPoint(11 * X, 1 * Y) << 10 << true
                                << false;
    QTest::newRow("secretariat") << "Secretaria de Estado da Fazenda" << QPoint(11 * X, 4 * Y) << 10 << false
                                 << false;
    // The title is 36 characters long, so starting 36 * kChar before the page's right edge makes
    // it end flush at column 200.
    QTest::newRow("title") << "DOCUMENTO ÚNICO de ARRECADAÇÃO - DUA" << QPoint(200 * X - 36 * kChar, 2 * Y)
                           << 12 << true << false;
    QTest::newRow("01") << "Comércio Exemplo Ltda" << QPoint(2 * X, 9 * Y) << 9 << false << false;
    QTest::newRow("08") << "03/2004" << QPoint(132 * X, 9 * Y) << 9 << false << false;
    QTest::newRow("09") << "10/04/2004" << QPoint(172 * X, 9 * Y) << 9 << false << true;
    QTest::newRow("02") << "Rua das Flores, 10" << QPoint(2 * X, 14 * Y) << 8 << false << false;
    QTest::newRow("10") << "3" << QPoint(132 * X, 14 * Y) << 9 << false << false;
    // Type 3 prints the identification 123456789 with grouping dots and a dash.
    QTest::newRow("11") << "123.456.78-9" << QPoint(142 * X, 14 * Y) << 9 << false << false;
    QTest::newRow("03") << "Porto Alto" << QPoint(2 * X, 19 * Y) << 9 << false << false;
    QTest::newRow("04") << "VR" << QPoint(92 * X, 19 * Y) << 9 << false << false;
    QTest::newRow("05") << "(27)3333-4444" << QPoint(102 * X, 19 * Y) << 9 << false << false;
    // Codes print with a dash before their last digit: revenue code 1210 becomes 121-0, and
    // municipality code 54321 becomes 5432-1.
    QTest::newRow("12") << "121-0" << QPoint(132 * X, 19 * Y) << 9 << false << true;
    QTest::newRow("13") << "5432-1" << QPoint(152 * X, 19 * Y) << 9 << false << false;
    QTest::newRow("14") << "AB-77" << QPoint(132 * X, 24 * Y) << 9 << false << false;
    QTest::newRow("06") << "Pagamento da DIA-ICMS" << QPoint(2 * X, 30 * Y) << 6 << false << false;
    QTest::newRow("15") << "1.000,00" << right("1.000,00", 29) << 9 << true << false;
    QTest::newRow("16") << "20,00" << right("20,00", 34) << 9 << false << false;
    QTest::newRow("17") << "5,00" << right("5,00", 39) << 9 << false << false;
    QTest::newRow("18") << "0,00" << right("0,00", 44) << 9 << false << false;
    QTest::newRow("19") << "100,00" << right("100,00", 49) << 9 << false << false;
    QTest::newRow("20") << "925,00" << right("925,00", 54) << 9 << true << false;
    QTest::newRow("21") << "46,25" << right("46,25", 59) << 9 << false << false;
    QTest::newRow("authentication") << "AUTENTICAÇÃO MECÂNICA" << QPoint(130 * X, 65 * Y) << 7 << false
                                    << false;
    QTest::newRow("box title") << "09 - DATA DE VENCIMENTO" << QPoint(171 * X, 8 * Y + 2) << 4 << false
                               << true;
    QTest::newRow("box title 21") << "21 - VALOR DO FUNRES - 5%" << QPoint(131 * X, 58 * Y + 2) << 4 << false
                                  << false;
}

// Every value must appear exactly twice, once per copy, with the second shifted down 80 * 33 =
// 2640 pixels and keeping the same size, weight and shading. The same text appearing in another
// box would make the count exceed 2 and fail.
void TestImpressaoDua::valuesAtTheirPlaces()
{
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QFETCH(int, size);
    QFETCH(bool, bold);
    QFETCH(bool, shaded);
    RecordingCanvas canvas;
    imprimirDua(canvas, exemplo());
    const auto found = textsNamed(canvas, text);
    QCOMPARE(found.size(), 2);
    for (int copy = 0; copy < 2; ++copy) {
        QCOMPARE(found.at(copy).from, at + QPoint(0, 80 * Y * copy));
        QCOMPARE(found.at(copy).pointSize, size);
        QCOMPARE(found.at(copy).style, bold ? FontStyle::Bold : FontStyle::Regular);
        QCOMPARE(found.at(copy).color, shaded ? reports::kLightGrey : reports::kWhite);
    }
}

// The rectangles come in drawing order, so the first is box 01 of the first copy and the last is
// box 21 of the second, 80 rows lower (58 + 80 = 138). Titles 09 and 21 are left out of the list
// below because valuesAtTheirPlaces checks them with their positions.
void TestImpressaoDua::boxesTitlesAndShading()
{
    RecordingCanvas canvas;
    imprimirDua(canvas, exemplo());
    const auto rects = itemsOf(canvas, RecordingCanvas::Kind::Rect);
    // 21 boxes per copy across two copies.
    QCOMPARE(rects.size(), 42);
    // Box 01 and box 21 of the second copy.
    QCOMPARE(rects.at(0).from, QPoint(1 * X, 8 * Y));
    QCOMPARE(rects.at(0).to, QPoint(130 * X, 13 * Y));
    QCOMPARE(rects.at(41).from, QPoint(130 * X, 138 * Y));
    QCOMPARE(rects.at(41).to, QPoint(200 * X, 143 * Y));
    for (const auto &r : rects)
        QCOMPARE(r.pen, reports::PenStyle::Solid);
    // Boxes 09 and 12 are shaded in light grey, below their outline.
    const auto fills = itemsOf(canvas, RecordingCanvas::Kind::Fill);
    // Only boxes 09 and 12 are filled, once in each copy.
    QCOMPARE(fills.size(), 4);
    const QList<QPair<QPoint, QPoint>> shaded = {{{170 * X, 8 * Y}, {200 * X, 13 * Y}},
                                                 {{130 * X, 18 * Y}, {150 * X, 23 * Y}},
                                                 {{170 * X, 88 * Y}, {200 * X, 93 * Y}},
                                                 {{130 * X, 98 * Y}, {150 * X, 103 * Y}}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(fills.at(i).from, shaded.at(i).first);
        QCOMPARE(fills.at(i).to, shaded.at(i).second);
        QCOMPARE(fills.at(i).color, qRgb(225, 225, 225));
    }
    const QStringList titles = {"01 - NOME OU RAZÃO SOCIAL",
                                "08 - REFERÊNCIA (MÊS/ANO)",
                                "02 - ENDEREÇO",
                                "10 - TIPO",
                                "11 - IDENTIFICAÇÃO (N° CPF, CGC, I. EST., RENAVAM)",
                                "03 - MUNICÍPIO",
                                "04 - UF",
                                "05 - TELEFONE",
                                "12 - CÓDIGO DA RECEITA",
                                "13 - CÓDIGO DO MUNICÍPIO",
                                "06 - INFORMAÇÕES COMPLEMENTARES",
                                "07 - CARIMBO DO CONTRIBUINTE",
                                "14 - N° DOCUMENTO DO DÉBITO",
                                "15 - VALOR DA RECEITA",
                                "16 - MULTAS",
                                "17 - JUROS",
                                "18 - ATUALIZAÇÃO",
                                "19 - VALOR DO CRÉDITO",
                                "20 - TOTAL A RECOLHER"};
    for (const QString &t : titles)
        QVERIFY2(textsNamed(canvas, t).size() == 2, qPrintable(t));
}

// Null amounts (Money()) for fines, credit and FUNRES must leave their rows 34, 49 and 59 of the
// amount column empty. Taking the remainder modulo 80 rows folds the second copy onto the first.
// The total becomes 1000 + 5 + 0 = 1005, printed as 1.005,00 in both copies.
void TestImpressaoDua::blankAmountsPrintNothing()
{
    Dua d = exemplo();
    d.multas = Money();
    d.credito = Money();
    d.funres = Money();
    d.total = totalDua(d);
    RecordingCanvas canvas;
    imprimirDua(canvas, d);
    for (const auto &t : canvas.texts()) {
        if (t.from.x() > 130 * X && t.pointSize == 9)
            QVERIFY2(t.from.y() % (80 * Y) != 34 * Y && t.from.y() % (80 * Y) != 49 * Y &&
                         t.from.y() % (80 * Y) != 59 * Y,
                     qPrintable(t.text));
    }
    QCOMPARE(textsNamed(canvas, "1.005,00").size(), 2);
}

// The width function fits ten characters per line. Lines break at blanks where possible. A word
// longer than a line is cut at ten characters, and its remainder joins the next words: "klmnop q"
// is 8 characters. CR LF and LF both end a line, an empty line in between is kept, a trailing
// break adds no line, and at most 15 lines are returned.
void TestImpressaoDua::memoWrapsInsideBox06_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("short") << "Pago" << QStringList{"Pago"};
    QTest::newRow("wrapped at blanks") << "um dois tres quatro" << QStringList{"um dois", "tres", "quatro"};
    QTest::newRow("long word") << "abcdefghijklmnop q" << QStringList{"abcdefghij", "klmnop q"};
    QTest::newRow("line breaks") << "a\r\nb\n\nc\r\n" << QStringList{"a", "b", "", "c"};
    QTest::newRow("at most 15") << QString("x x x x x\n").repeated(20)
                                << QStringList(15, QStringLiteral("x x x x x"));
}

// The second half prints 480 characters of words and follows each size-6 line of the first copy.
// Each line starts at column 2, on rows 30, 32, 34 and so on, and is no wider than 65 columns.
void TestImpressaoDua::memoWrapsInsideBox06()
{
    QFETCH(QString, memo);
    QFETCH(QStringList, lines);
    // Ten characters fit a line.
    const auto width = [](const QString &t) { return int(t.size()) * 10; };
    QCOMPARE(linhasInformacoes(memo, 100, width), lines);

    // On the page: size 6 from x 2, one printed line every 2 rows from row 30, within 65 units.
    Dua d = exemplo();
    d.informacoes = QString("palavra ").repeated(60);
    RecordingCanvas canvas;
    imprimirDua(canvas, d);
    // The final row shows that at least two lines were drawn and no more than 15, the last on row
    // 58.
    int row = 30;
    for (const auto &t : canvas.texts()) {
        if (t.pointSize != 6 || t.from.y() >= 80 * Y)
            continue;
        QCOMPARE(t.from, QPoint(2 * X, row * Y));
        QVERIFY(t.text.size() * kChar <= 65 * X);
        row += 2;
    }
    QVERIFY(row > 32 && row <= 30 + 2 * 15);
}

// caixasImpressas lists the 21 boxes numbered 1 to 21 in order, with the texts imprimirDua draws.
// Index 4 is box 05, the telephone. Index 6 is box 07, the taxpayer's stamp, which has no value.
// Index 19 is box 20, whose title carries no number prefix.
void TestImpressaoDua::boxesAsPrinted()
{
    const QList<CaixaImpressa> caixas = caixasImpressas(exemplo());
    QCOMPARE(caixas.size(), 21);
    for (int i = 0; i < 21; ++i)
        QCOMPARE(caixas.at(i).numero, i + 1);
    QCOMPARE(caixas.at(4).valor, QStringLiteral("(27)3333-4444"));
    QCOMPARE(caixas.at(6).valor, QString());
    QCOMPARE(caixas.at(11).valor, QStringLiteral("121-0"));
    QCOMPARE(caixas.at(19).titulo, QStringLiteral("TOTAL A RECOLHER"));
    QCOMPARE(caixas.at(19).valor, QStringLiteral("925,00"));
}

// Writes the example to a real PDF and reads it back with pdftotext -bbox, which lists each word
// with its box in points. The tool must be on the PATH; if it cannot start or does not finish
// within 30 seconds, waitForFinished fails the test.
void TestImpressaoDua::pdfReadBack()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dua.pdf"));
    {
        // The inner scope destroys the canvas after finish, before the file is read.
        reports::PdfCanvas pdf(file);
        imprimirDua(pdf, exemplo());
        pdf.finish();
    }
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Captures xMin, yMin and the word's text. The maximum coordinates must be present but are not
    // kept.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    // A multi-hash, because each word appears once per copy.
    QMultiHash<QString, QPointF> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.insert(m.captured(3), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    // Both copies lie on a single page.
    QCOMPARE(html.count(QStringLiteral("<page ")), 1);
    for (const QString &w :
         {QStringLiteral("ARRECADAÇÃO"), QStringLiteral("10/04/2004"), QStringLiteral("925,00"),
          QStringLiteral("123.456.78-9"), QStringLiteral("121-0"), QStringLiteral("Comércio")})
        QVERIFY2(words.count(w) == 2, qPrintable(w));
    // A4 at 600 dpi: 7017 pixels high, row unit 35 pixels; the second copy 80 rows lower.
    QList<QPointF> due = words.values(QStringLiteral("10/04/2004"));
    std::sort(due.begin(), due.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    // 80 rows of 35 pixels is 2800 pixels, which at 600 dpi is 2800 * 72 / 600 = 336 points,
    // checked to within half a point. Column 172 of 24 pixels is 4128 pixels, or 495.36 points,
    // checked to within 1.5.
    QVERIFY(qAbs(due.at(1).y() - due.at(0).y() - 80 * 35 * 72.0 / 600) < 0.5);
    QVERIFY(qAbs(due.at(0).x() - 172 * 24 * 72.0 / 600) < 1.5);
}

QTEST_MAIN(TestImpressaoDua)
#include "test_impressao_dua.moc"
