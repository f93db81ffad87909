// The relation of the documents of a folder's delivery tables: its lines and
// totals, their places on the page, the summary box moving to a new page, and
// the relation written to PDF and read back.

#include "core/user_error.h"
#include "reports/pdf_canvas.h"
#include "reports/recording_canvas.h"
#include "reports/relacao_documentos.h"
#include "store/catalogue.h"
#include "store/table.h"
#include "store/table_files.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace diads;
using namespace diads::reports;
using Item = RecordingCanvas::Item;

namespace {

// Grid units of the recording canvas's 4800 × 6600 page.
constexpr int X = 24;
// The page is 200 grid units each way: 4800 / 200 = 24 and 6600 / 200 = 33, so a position of (g,
// h) units is (g * X, h * Y) on the canvas.
constexpr int Y = 33;

// Posts one KADDIA.DB record for taxpayer `ie` in reference month `mmaaaa`; the report turns the
// DIATIPO/STTIPO pair into the type text, e.g. 0, 0 gives "DIA-ICMS - Orig. no prazo" and 2, 2
// gives "DS Ind.  - Orig. fora do prazo" in linhasETotais.
void gravarDia(store::Database &db, const QString &ie, const QString &mmaaaa, int diatipo, int sttipo)
{
    store::Table t(db, u"KADDIA.DB");
    store::Record r = t.newRecord();
    r.setValue(u"CDINSCEST", ie);
    r.setValue(u"DTREF", mmaaaa);
    r.setValue(u"STTIPO", sttipo);
    r.setValue(u"DIATIPO", diatipo);
    t.post(r);
}

// A medium of five taxpayers: a DIA-ICMS and a coffee declaration; a DS Indústria
// filed late; none; a DS-MEE/EPPE and a DS rectified.
QString midiaPequena(const test::TempRoot &root)
{
    const QString pasta = QDir(root.path()).filePath(QStringLiteral("disquete"));
    test::criarTabelasEntrega(pasta);
    store::Database db(pasta);
    // Only the first, second and fourth of these get documents below; 083.333.33-3 stays with
    // none.
    for (const char *ie : {"081.234.56-7", "082.222.22-2", "083.333.33-3", "084.444.44-4"})
        test::gravarContribuinte(db, test::contribuinte(QString::fromLatin1(ie)));
    gravarDia(db, QStringLiteral("081.234.56-7"), QStringLiteral("03/2004"), 0, 0);
    test::gravarCafe(db, QStringLiteral("081.234.56-7"), QStringLiteral("200403"));
    gravarDia(db, QStringLiteral("082.222.22-2"), QStringLiteral("03/2004"), 2, 2);
    // The DS-MEE's period is written as yyyymm, 200112, and listed as 12/2001.
    test::gravarDsMee(db, QStringLiteral("084.444.44-4"), QStringLiteral("200112"));
    gravarDia(db, QStringLiteral("084.444.44-4"), QStringLiteral("03/2004"), 1, 1);
    return pasta;
}

// A medium of `n` taxpayers with one DIA-ICMS each.
QString midiaDe(const test::TempRoot &root, int n)
{
    const QString pasta = QDir(root.path()).filePath(QStringLiteral("longa"));
    test::criarTabelasEntrega(pasta);
    store::Database db(pasta);
    for (int i = 0; i < n; ++i) {
        // Inscrições run 10000000, 10000001, and on; with n = 60 the last is 10000059, which
        // pdfLido looks for.
        const QString ie = QStringLiteral("%1").arg(10000000 + i);
        test::gravarContribuinte(db, test::contribuinte(ie));
        gravarDia(db, ie, QStringLiteral("03/2004"), 0, 0);
    }
    return pasta;
}

// Every recorded text equal to `texto`, in the canvas's order, for texts that are drawn more than
// once, such as the summary values.
QList<Item> porTexto(const RecordingCanvas &c, const QString &texto)
{
    QList<Item> achados;
    for (const Item &i : c.texts()) {
        if (i.text == texto)
            achados << i;
    }
    return achados;
}

int paginas(const RecordingCanvas &c)
{
    int n = 0;
    for (const Item &i : c.items())
        n += i.kind == RecordingCanvas::Kind::BeginJob || i.kind == RecordingCanvas::Kind::NewPage;
    return n;
}

} // namespace

class TestRelacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linhasETotais();
    void posicoesNaPagina();
    void sumarioMudaDePagina_data();
    void sumarioMudaDePagina();
    void tabelaAusenteRecusada();
    void pdfLido();
};

void TestRelacao::linhasETotais()
{
    test::TempRoot root;
    const RelacaoDocumentos r = lerRelacao(midiaPequena(root));
    QStringList linhas;
    // Joining the four fields with '|' lets one QCOMPARE show every field of every line when it
    // fails.
    for (const LinhaRelacao &l : r.linhas)
        linhas << l.inscricao + QLatin1Char('|') + l.razaoSocial + QLatin1Char('|') + l.periodo +
                      QLatin1Char('|') + l.tipo;
    // 084.444.44-4's DS-MEE is posted before its DS yet listed after it, so the order checked is
    // the report's, not the order of writing.
    QCOMPARE(linhas,
             (QStringList{
                 QStringLiteral("081.234.56-7|Comércio 081.234.56-7|03/2004|DIA-ICMS - Orig. no prazo"),
                 QStringLiteral("081.234.56-7|Comércio 081.234.56-7|03/2004|CAFÉ - Orig. no prazo"),
                 QStringLiteral("082.222.22-2|Comércio 082.222.22-2|03/2004|DS Ind.  - Orig. fora do prazo"),
                 QStringLiteral("084.444.44-4|Comércio 084.444.44-4|03/2004|DS - Ret. no prazo"),
                 QStringLiteral("084.444.44-4|Comércio 084.444.44-4|12/2001|DS-MEE - Orig. no prazo"),
             }));
    // Four, though only three taxpayers have lines: 083.333.33-3, with no document, is still
    // counted.
    QCOMPARE(r.totais.contribuintes, 4);
    QCOMPARE(r.totais.dia, 1);
    QCOMPARE(r.totais.cafe, 1);
    QCOMPARE(r.totais.dsIndustria, 1);
    QCOMPARE(r.totais.ds, 1);
    QCOMPARE(r.totais.dsMee, 1);
}

void TestRelacao::posicoesNaPagina()
{
    test::TempRoot root;
    RecordingCanvas c;
    imprimirRelacao(c, midiaPequena(root));
    // The first recorded item carries the job's title and orientation.
    QCOMPARE(c.items().first().text, QStringLiteral("Relação de Documentos no Disquete"));
    QCOMPARE(c.items().first().orientation, Orientation::Portrait);
    QCOMPARE(paginas(c), 1);

    const auto em = [&](const QString &texto) { return c.findText(texto)->from; };
    QCOMPARE(em(QStringLiteral("Relação de Documentos gravados no Disquete")), QPoint(21 * X, 9 * Y));
    QCOMPARE(c.findText(QStringLiteral("Relação de Documentos gravados no Disquete"))->style,
             FontStyle::Bold);
    QCOMPARE(em(QStringLiteral("Incrição")), QPoint(2 * X, 18 * Y));
    QCOMPARE(em(QStringLiteral("Estadual")), QPoint(2 * X, 21 * Y));
    QCOMPARE(em(QStringLiteral("Razão Social")), QPoint(22 * X, 21 * Y));
    QCOMPARE(em(QStringLiteral("Período")), QPoint(122 * X, 21 * Y));
    QCOMPARE(c.findText(QStringLiteral("Tipo"))->pointSize, 9);

    // The third line: its four texts one pixel below its top, in size 8.
    const QList<Item> ds = porTexto(c, QStringLiteral("DS Ind.  - Orig. fora do prazo"));
    QCOMPARE(ds.size(), 1);
    // Lines start at y 25, three units apart, so the third is at 25 + 2 * 3 = 31; its texts sit
    // one pixel below, at 31 * Y + 1.
    QCOMPARE(ds.first().from, QPoint(152 * X, 31 * Y + 1));
    QCOMPARE(ds.first().pointSize, 8);
    QCOMPARE(porTexto(c, QStringLiteral("082.222.22-2")).first().from, QPoint(2 * X, 31 * Y + 1));
    QCOMPARE(em(QStringLiteral("Comércio 082.222.22-2")), QPoint(22 * X, 31 * Y + 1));

    // Summary after the fifth line (y 40): title, then three lines from y 44.
    QCOMPARE(em(QStringLiteral("Sumário dos Documentos Gravados no Disquete")), QPoint(2 * X, 40 * Y + 1));
    const std::tuple<const char *, int, int, const char *> sumario[] = {
        {"Total de Contribuintes", 10, 44, ": 4"}, {"Total de DIA-ICMS's", 110, 44, ": 1"},
        {"Total de DS-MEE's", 10, 47, ": 1"},      {"Total de CAFE's", 110, 47, ": 1"},
        {"Total de DS's", 10, 50, ": 1"},          {"Total de DS Indústria's", 110, 50, ": 1"}};
    for (const auto &[rotulo, x, y, valor] : sumario) {
        QCOMPARE(em(QString::fromUtf8(rotulo)), QPoint(x * X, y * Y));
        bool achou = false;
        // ": 1" is drawn for five totals, so the value counts as found if any copy lies 50 units
        // right of its label.
        for (const Item &i : porTexto(c, QString::fromLatin1(valor)))
            achou |= i.from == QPoint((x + 50) * X, y * Y);
        QVERIFY2(achou, rotulo);
    }
    bool caixa = false;
    // The summary box spans the full 200-unit width from y 40 to 53, the 13 units the summary
    // takes.
    for (const Item &i : c.items())
        caixa |= i.kind == RecordingCanvas::Kind::Rect && i.from == QPoint(0, 40 * Y) &&
                 i.to == QPoint(200 * X, 53 * Y);
    QVERIFY(caixa);
}

void TestRelacao::sumarioMudaDePagina_data()
{
    QTest::addColumn<int>("declaracoes");
    QTest::addColumn<int>("paginasEsperadas");
    QTest::addColumn<int>("ySumario");
    // Lines start at 25, three units apart; the summary box is 13 units high.
    QTest::newRow("cabe ao fim da página") << 54 << 1 << 187;
    // At 55 lines the summary would start at 190, and 190 + 13 = 203 crosses the bottom; it opens
    // page two at 25, the first line position.
    QTest::newRow("cruzaria o fim") << 55 << 2 << 25;
    QTest::newRow("página cheia") << 56 << 2 << 25;
    // Page one holds 56 lines, so the 57th goes to page two at 25 and the summary follows it at 25
    // + 3 = 28.
    QTest::newRow("uma linha na segunda") << 57 << 2 << 28;
    // With no declarations the summary takes the first line position of the only page.
    QTest::newRow("vazia") << 0 << 1 << 25;
}

void TestRelacao::sumarioMudaDePagina()
{
    QFETCH(int, declaracoes);
    QFETCH(int, paginasEsperadas);
    QFETCH(int, ySumario);
    test::TempRoot root;
    RecordingCanvas c;
    const RelacaoDocumentos r = imprimirRelacao(c, midiaDe(root, declaracoes));
    QCOMPARE(r.linhas.size(), declaracoes);
    QCOMPARE(paginas(c), paginasEsperadas);
    // Every page has the page header and the column header.
    QCOMPARE(porTexto(c, QStringLiteral("Governo do Estado do Varunga")).size(), paginasEsperadas);
    QCOMPARE(porTexto(c, QStringLiteral("Razão Social")).size(), paginasEsperadas);
    QCOMPARE(c.findText(QStringLiteral("Sumário dos Documentos Gravados no Disquete"))->from,
             QPoint(2 * X, ySumario * Y + 1));
    // No line runs past the bottom of the grid.
    for (const Item &i : c.items())
        QVERIFY(i.kind != RecordingCanvas::Kind::Rect || i.to.y() <= 200 * Y);
}

void TestRelacao::tabelaAusenteRecusada()
{
    test::TempRoot root;
    const QString pasta = midiaPequena(root);
    // Only this one table is removed from an otherwise complete medium, so the refusal below
    // follows from its absence.
    QVERIFY(QFile::remove(QDir(pasta).filePath(QStringLiteral("DECCAFE.DB"))));
    RecordingCanvas c;
    try {
        imprimirRelacao(c, pasta);
        QFAIL("no refusal");
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("DIA/DS/CAFÉ"));
        QCOMPARE(e.text(), QStringLiteral("Erro ao Acessar os arquivos no Drive Selecionado"));
    }
    // The refusal comes before anything is drawn: the canvas has recorded no item, not even the
    // job start.
    QVERIFY(c.items().isEmpty());
}

void TestRelacao::pdfLido()
{
    test::TempRoot root;
    const QString pdf = QDir(root.path()).filePath(QStringLiteral("relacao.pdf"));
    {
        PdfCanvas canvas(pdf);
        imprimirRelacao(canvas, midiaDe(root, 60));
        canvas.finish();
    }
    QProcess p;
    // -layout keeps the page's text arrangement, and "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // 60 lines exceed the 56 a page holds, so there are two pages; pdftotext ends each page with a
    // form feed.
    QCOMPARE(texto.count(QLatin1Char('\f')), 2);
    QCOMPARE(texto.count(QStringLiteral("Relação de Documentos gravados no Disquete")), 2);
    QCOMPARE(texto.count(QStringLiteral("DIA-ICMS - Orig. no prazo")), 60);
    QVERIFY(texto.contains(QStringLiteral("10000059")));
    QVERIFY(texto.contains(QStringLiteral("Total de Contribuintes")));
    // ": 60" is the total of taxpayers, one per declaration.
    QVERIFY(texto.contains(QStringLiteral(": 60")));
}

QTEST_MAIN(TestRelacao)
#include "test_relacao.moc"
