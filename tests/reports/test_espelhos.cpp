// Mirrors on the recording canvas: page 2 of the DIA-ICMS mirror by layout row,
// the selection's passes, lists and month rules, and the PDF of dia-ds-cli espelho.

#include "app/cli/command.h"
#include "core/clock.h"
#include "core/user_error.h"
#include "reports/emissao_espelhos.h"
#include "reports/recording_canvas.h"
#include "reports/tabelas_recibo.h"
#include "store/table.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace diads;
using namespace diads::reports;
using Item = RecordingCanvas::Item;

namespace {

// Layout grid units these tests assume for the portrait mirrors: a column is X wide, a row Y high,
// and each character of a text kChar wide. rightAt and rowOf turn recorded pixel positions back
// into these grid columns and rows.
constexpr int X = 24;
constexpr int Y = 33;
constexpr int kChar = 10;
// kIe is the inscription most records use. kOutro is a second taxpayer, used to check that
// selections by month, taxpayer or document keep or drop it.
const QString kIe = QStringLiteral("081.234.56-7");
const QString kOutro = QStringLiteral("082.222.22-2");

// Page `page` (from 1) of the recording's texts.
QList<Item> pageTexts(const RecordingCanvas &c, int page)
{
    // Pages are counted from 1: BeginJob opens page 1 and each NewPage opens the next. Any text
    // recorded before BeginJob stays on page 0 and is never returned. A page past the end gives an
    // empty list, which coffeeItemsHeaderOnPagesWithItems uses to stop.
    QList<Item> found;
    int current = 0;
    for (const Item &i : c.items()) {
        if (i.kind == RecordingCanvas::Kind::BeginJob || i.kind == RecordingCanvas::Kind::NewPage)
            ++current;
        else if (i.kind == RecordingCanvas::Kind::Text && current == page)
            found << i;
    }
    return found;
}

// Matches right-aligned texts: the row must be gridY*Y and the right edge x + length*kChar must
// equal column*X + dx. For example, "1.100" at column 49 ends at 49*24 = 1176, so it must start at
// 1126. An empty QString means the cell is blank.
QString rightAt(const QList<Item> &texts, int column, int gridY, int dx = 0)
{
    for (const Item &i : texts) {
        if (i.from.y() == gridY * Y && i.from.x() + int(i.text.size()) * kChar == column * X + dx)
            return i.text;
    }
    return QString();
}

// Only the first text equal to `text` counts, and its y is floored to a grid row. -1 means the
// text was never drawn, which diaMirrorPageOne uses to check that captions are absent.
int rowOf(const QList<Item> &texts, const QString &text)
{
    for (const Item &i : texts) {
        if (i.text == text)
            return i.from.y() / Y;
    }
    return -1;
}

// Writes a DIA-ICMS operations line (KADDIA2.DB) that is always for kIe and 03/2004. Only the line
// number and the accounting value vary.
void gravarLinha(store::Database &db, const QString &numero, double valor)
{
    store::Table t(db, u"KADDIA2.DB");
    store::Record l = t.newRecord();
    l.setValue(u"CDINSCEST", kIe);
    l.setValue(u"DTREF", QStringLiteral("03/2004"));
    l.setValue(u"NRLINHA", numero);
    l.setValue(u"VLCONTABIL", valor);
    t.post(l);
}

// The KADDIA.DB record for (ie, mmaaaa) must already exist; each caller writes it with gravarDia
// first. Changing STTIPO changes the status text in the document list (see documentListTexts).
void setForma(store::Database &db, const QString &ie, const QString &mmaaaa, int sttipo)
{
    store::Table t(db, u"KADDIA.DB");
    store::Record r = *t.find({ie, mmaaaa});
    r.setValue(u"STTIPO", sttipo);
    t.post(r);
}

// Flattens each emitted mirror to "title inscription month" so whole runs compare as one string
// list, e.g. "DS - Espelho 081.234.56-7 03/2004".
QStringList titulos(const QList<EspelhoEmitido> &emitidos)
{
    QStringList t;
    for (const EspelhoEmitido &e : emitidos)
        t << e.titulo + QLatin1Char(' ') + e.inscricao + QLatin1Char(' ') + e.referencia;
    return t;
}

// The coffee mirror of 03/2004 of a declaration with `itens` items, printed on `c`.
void imprimirEspelhoCafe(RecordingCanvas &c, test::FakePrompter &prompter, int itens)
{
    // Each call gets its own data folder. Only the fifth kind flag (coffee) is ticked, and the
    // declaration is stored under "200403" while the selection asks for "03/2004".
    test::TempDataFolder f;
    test::gravarCafe(f.db(), kIe, QStringLiteral("200403"), itens);
    TabelasRecibo tabelas(f.db());
    EmissaoEspelhos emissao(f.db(), tabelas);
    SelecaoEspelho s{
        ModoEspelho::Periodo, QStringLiteral("03/2004"), {}, {}, {false, false, false, false, true}};
    emissao.imprimir(c, s, prompter);
}

} // namespace

class TestEspelhos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void diaMirrorPageTwoByLayoutRow();
    void diaMirrorPageOne();
    void printByMonthOnlyTickedKinds();
    void printByTaxpayerAndByDocument();
    void documentListTexts();
    // Each _data slot feeds rows to the test slot of the same name.
    void monthRules_data();
    void monthRules();
    void nothingSelected();
    void coffeeMirrorPages();
    void coffeeItemsHeaderOnPagesWithItems_data();
    void coffeeItemsHeaderOnPagesWithItems();
    void cliMirrorsToPdf();
    void cliMirrorsOfSeveralKindsKeepTheirOrientation();
};

void TestEspelhos::diaMirrorPageTwoByLayoutRow()
{
    test::TempDataFolder f;
    test::gravarContribuinte(f.db(), test::contribuinte(kIe));
    // No operations lines are written by gravarDia here; the three below are the only values on
    // page 2.
    test::gravarDia(f.db(), kIe, QStringLiteral("03/2004"));
    // Line 1200 is missing: 1250 must still show on its own CFOP's row.
    gravarLinha(f.db(), QStringLiteral("1100"), 11.0);
    gravarLinha(f.db(), QStringLiteral("1250"), 12.5);
    gravarLinha(f.db(), QStringLiteral("2100"), 21.0);
    TabelasRecibo tabelas(f.db());
    EmissaoEspelhos emissao(f.db(), tabelas);
    // The five flags select kinds in a fixed order. From these tests, index 0 is DIA-ICMS, 1 is
    // DS, 2 is DS Indústria, 3 is DS-MEE and 4 is coffee.
    SelecaoEspelho s{
        ModoEspelho::Periodo, QStringLiteral("03/2004"), {}, {}, {true, false, false, false, false}};
    test::FakePrompter prompter;
    RecordingCanvas c;
    emissao.imprimir(c, s, prompter);
    const QList<Item> p2 = pageTexts(c, 2);
    // Rows from 27, two apart: 1.100, 1.200, 1.250 ...
    QCOMPARE(rightAt(p2, 49, 27), QStringLiteral("1.100"));
    // The value column ends two units left of grid column 80.
    QCOMPARE(rightAt(p2, 80, 27, -2), QStringLiteral("R$ 11,00"));
    QCOMPARE(rightAt(p2, 49, 29), QStringLiteral("1.200"));
    QCOMPARE(rightAt(p2, 80, 29, -2), QString());
    QCOMPARE(rightAt(p2, 49, 31), QStringLiteral("1.250"));
    QCOMPARE(rightAt(p2, 80, 31, -2), QStringLiteral("R$ 12,50"));
    // 12/11/8 lines: the captions stand where the 2003 layout has them.
    QCOMPARE(rowOf(p2, QStringLiteral("Entradas")), 23);
    QCOMPARE(rowOf(p2, QStringLiteral("do Estado")), 25);
    QCOMPARE(rowOf(p2, QStringLiteral("de Outros Estados")), 53);
    QCOMPARE(rowOf(p2, QStringLiteral("do Exterior")), 79);
    QCOMPARE(rowOf(p2, QStringLiteral("Saídas")), 101);
    QCOMPARE(rowOf(p2, QStringLiteral("Para o Estado")), 103);
    QCOMPARE(rowOf(p2, QStringLiteral("Para Outros Estados")), 131);
    QCOMPARE(rowOf(p2, QStringLiteral("Para o Exterior")), 157);
    // The first subtotal under the 12 state rows, then 2.100 first of its group.
    QCOMPARE(rightAt(p2, 49, 51), QStringLiteral("SubTotal"));
    // State subtotal: 11,00 + 12,50 = 23,50. Twelve rows from 27, two apart, end at 49, so the
    // subtotal is at 51.
    QCOMPARE(rightAt(p2, 80, 51, -2), QStringLiteral("R$ 23,50"));
    QCOMPARE(rightAt(p2, 49, 55), QStringLiteral("2.100"));
    QCOMPARE(rightAt(p2, 49, 101), QStringLiteral("Total"));
    // Grand total over all groups: 11,00 + 12,50 + 21,00 = 44,50, on the same row as the "Saídas"
    // caption.
    QCOMPARE(rightAt(p2, 80, 101, -2), QStringLiteral("R$ 44,50"));
    // Printing reports through the prompter exactly once.
    QCOMPARE(prompter.messages.size(), 1);
}

void TestEspelhos::diaMirrorPageOne()
{
    test::TempDataFolder f;
    // No taxpayer record is written, and type 1 makes the document a DS.
    test::gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 1);
    TabelasRecibo tabelas(f.db());
    EmissaoEspelhos emissao(f.db(), tabelas);
    SelecaoEspelho s{
        ModoEspelho::Periodo, QStringLiteral("03/2004"), {}, {}, {false, true, false, false, false}};
    test::FakePrompter prompter;
    RecordingCanvas c;
    // imprimir returns the mirrors it emitted, in print order.
    QCOMPARE(titulos(emissao.imprimir(c, s, prompter)),
             QStringList{QStringLiteral("DS - Espelho 081.234.56-7 03/2004")});
    const QList<Item> p1 = pageTexts(c, 1);
    QCOMPARE(rowOf(p1, QStringLiteral("Espelho de DS - DECLARAÇÃO SIMPLIFICADA")), 9);
    QCOMPARE(rowOf(p1, QStringLiteral("12 - Saldo Credor do mês Anterior")), 57);
    QCOMPARE(rowOf(p1, QStringLiteral("Código Controle")), -1);
    QCOMPARE(rowOf(p1, QStringLiteral("Versão 7.25")), -1);
    QCOMPARE(rowOf(p1, QStringLiteral("Declaração do Contribuinte")), -1);
}

void TestEspelhos::printByMonthOnlyTickedKinds()
{
    test::TempDataFolder f;
    test::gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0);
    test::gravarDia(f.db(), kOutro, QStringLiteral("03/2004"), 1);
    test::gravarDia(f.db(), kIe, QStringLiteral("04/2004"), 1);
    test::gravarDsMee(f.db(), kIe, QStringLiteral("200403"));
    test::gravarCafe(f.db(), kIe, QStringLiteral("200403"));
    TabelasRecibo tabelas(f.db());
    EmissaoEspelhos emissao(f.db(), tabelas);
    test::FakePrompter prompter;
    RecordingCanvas c;
    SelecaoEspelho s{
        ModoEspelho::Periodo, QStringLiteral("3 /04  "), {}, {}, {false, true, false, false, false}};
    QCOMPARE(titulos(emissao.imprimir(c, s, prompter)),
             QStringList{QStringLiteral("DS - Espelho 082.222.22-2 03/2004")});
    // imprimir writes the normalized month back into the selection.
    QCOMPARE(s.mes, QStringLiteral("03/2004"));
    s.especies = {true, true, true, true, true};
    // With every kind ticked, the order follows the kind flags. kIe's DS-MEE record also prints
    // under the title "DS - Espelho".
    QCOMPARE(titulos(emissao.imprimir(c, s, prompter)),
             (QStringList{QStringLiteral("DIA-ICMS - Espelho 081.234.56-7 03/2004"),
                          QStringLiteral("DS - Espelho 082.222.22-2 03/2004"),
                          QStringLiteral("DS - Espelho 081.234.56-7 03/2004"),
                          QStringLiteral("Movimento de Café Cru - Espelho 081.234.56-7 03/2004")}));
}

void TestEspelhos::printByTaxpayerAndByDocument()
{
    test::TempDataFolder f;
    test::gravarContribuinte(f.db(), test::contribuinte(kIe));
    test::gravarContribuinte(f.db(), test::contribuinte(kOutro));
    test::gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0);
    test::gravarDia(f.db(), kIe, QStringLiteral("04/2004"), 2);
    test::gravarDia(f.db(), kOutro, QStringLiteral("03/2004"), 0);
    test::gravarDsMee(f.db(), kIe, QStringLiteral("200405"));
    TabelasRecibo tabelas(f.db());
    EmissaoEspelhos emissao(f.db(), tabelas);
    test::FakePrompter prompter;
    RecordingCanvas c;
    // Taxpayer lines read "inscription, two spaces, name". The Contribuinte mode takes its
    // selection from these same strings.
    const QStringList contribuintes = emissao.linhasContribuintes();
    QCOMPARE(contribuintes.first(), QStringLiteral("081.234.56-7  Comércio 081.234.56-7"));
    SelecaoEspelho s{
        ModoEspelho::Contribuinte, {}, {contribuintes.first()}, {}, {true, false, true, true, false}};
    QCOMPARE(titulos(emissao.imprimir(c, s, prompter)),
             (QStringList{QStringLiteral("DIA-ICMS - Espelho 081.234.56-7 03/2004"),
                          QStringLiteral("DS Indústria - Espelho 081.234.56-7 04/2004"),
                          QStringLiteral("DS - Espelho 081.234.56-7 05/2004")}));
    s.modo = ModoEspelho::Documento;
    const QStringList docs = emissao.linhasDocumentos({true, true, true, true, true}, {});
    // The last line names an inscription with no records; it yields no mirror and no error.
    s.documentos = {docs.at(2), docs.at(1),
                    QStringLiteral("099.999.99-9  03/2004  DIA-ICMS - Orig. no prazo")};
    QCOMPARE(titulos(emissao.imprimir(c, s, prompter)),
             (QStringList{QStringLiteral("DS Indústria - Espelho 081.234.56-7 04/2004"),
                          QStringLiteral("DIA-ICMS - Espelho 082.222.22-2 03/2004")}));
}

void TestEspelhos::documentListTexts()
{
    test::TempDataFolder f;
    test::gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0);
    setForma(f.db(), kIe, QStringLiteral("03/2004"), 1);
    test::gravarDia(f.db(), kIe, QStringLiteral("04/2004"), 2);
    setForma(f.db(), kIe, QStringLiteral("04/2004"), 3);
    test::gravarDsMee(f.db(), kIe, QStringLiteral("200403"));
    test::gravarCafe(f.db(), kIe, QStringLiteral("200403"));
    TabelasRecibo tabelas(f.db());
    EmissaoEspelhos emissao(f.db(), tabelas);
    // The expected texts keep the trailing space after "Ret. no prazo". With STTIPO 1 the March
    // DIA-ICMS reads "Ret. no prazo"; with STTIPO 3 the April DS Indústria reads "Ret. fora do
    // prazo".
    QCOMPARE(emissao.linhasDocumentos({true, true, true, true, true}, {}),
             (QStringList{QStringLiteral("081.234.56-7  03/2004  DIA-ICMS - Ret. no prazo "),
                          QStringLiteral("081.234.56-7  04/2004  DS Indústria - Ret. fora do prazo"),
                          QStringLiteral("081.234.56-7  03/2004  DS-MEE - Orig. no prazo"),
                          QStringLiteral("081.234.56-7  03/2004  CAFE - Orig. no prazo")}));
    // Kinds and month filter together: of the first three kinds, only the April document remains.
    QCOMPARE(emissao.linhasDocumentos({true, true, true, false, false}, QStringLiteral("04/2004")),
             QStringList{QStringLiteral("081.234.56-7  04/2004  DS Indústria - Ret. fora do prazo")});
}

void TestEspelhos::monthRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalized"); // empty: refused
    // A one-digit month and a two-digit year are padded and widened: "5 /04  " becomes "05/2004".
    QTest::newRow("one digit, two-digit year") << "5 /04  "
                                               << "05/2004";
    QTest::newRow("complete") << "12/2005"
                              << "12/2005";
    QTest::newRow("month 13") << "13/2004"
                              << "";
    QTest::newRow("month 00") << "00/2004"
                              << "";
    // Years before 1990 are refused.
    QTest::newRow("before 1990") << "12/1989"
                                 << "";
}

void TestEspelhos::monthRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, normalized);
    // A refused month must throw UserError. If normalizarMes returns instead, the QVERIFY below
    // fails for rows whose expectation is empty.
    try {
        QCOMPARE(EmissaoEspelhos::normalizarMes(typed), normalized);
        QVERIFY(!normalized.isEmpty());
    } catch (const UserError &e) {
        QVERIFY(normalized.isEmpty());
        QCOMPARE(e.text(), QStringLiteral("Referência Invalida"));
    }
    // sairMes pads a valid month, lets the untouched blank mask pass unchanged, and still throws
    // on an invalid month. This part runs the same for every data row.
    QCOMPARE(EmissaoEspelhos::sairMes(QStringLiteral("3/2004")), QStringLiteral("03/2004"));
    QCOMPARE(EmissaoEspelhos::sairMes(QStringLiteral("  /    ")), QStringLiteral("  /    "));
    QVERIFY_THROWS_EXCEPTION(UserError, EmissaoEspelhos::sairMes(QStringLiteral("13/2004")));
}

void TestEspelhos::nothingSelected()
{
    test::TempDataFolder f;
    test::gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0);
    TabelasRecibo tabelas(f.db());
    EmissaoEspelhos emissao(f.db(), tabelas);
    test::FakePrompter prompter;
    RecordingCanvas c;
    // Only DS is ticked, but the only record is a type 0 DIA-ICMS. Nothing matches, so imprimir
    // throws instead of printing.
    SelecaoEspelho s{
        ModoEspelho::Periodo, QStringLiteral("03/2004"), {}, {}, {false, true, false, false, false}};
    try {
        emissao.imprimir(c, s, prompter);
        QFAIL("printed");
    } catch (const UserError &e) {
        QCOMPARE(e.text(), QStringLiteral("Nenhum documento selecionado para Impressão"));
    }
    // The refusal reaches the caller only as the exception; nothing goes through the prompter.
    QVERIFY(prompter.messages.isEmpty());
}

// Items sit five rows apart ((193 - 38) / 31 = 5), so 33 items need exactly one page break.
void TestEspelhos::coffeeMirrorPages()
{
    // 32 items: rows 38 .. 193 fill the first page, the 33rd starts a second.
    test::FakePrompter prompter;
    RecordingCanvas c;
    imprimirEspelhoCafe(c, prompter, 33);
    int pages = 0;
    for (const Item &i : c.items())
        pages += i.kind == RecordingCanvas::Kind::NewPage ? 1 : 0;
    // Only NewPage is counted, so one break means two pages.
    QCOMPARE(pages, 1);
    const QList<Item> p2 = pageTexts(c, 2);
    QVERIFY(
        std::any_of(p2.cbegin(), p2.cend(), [](const Item &i) { return i.text == QLatin1String("1032"); }));
    // Landscape Y is 24: the summary follows the last row (43) on the same page.
    int estoques = -1;
    for (const Item &i : p2) {
        if (i.text == QLatin1String("Estoques"))
            estoques = i.from.y() / 24;
    }
    QCOMPARE(estoques, 47);
}

void TestEspelhos::coffeeItemsHeaderOnPagesWithItems_data()
{
    QTest::addColumn<int>("itens");
    QTest::addColumn<QList<int>>("cabecalhos"); // items table headers on each page
    // With no items, one page is printed without an items header. With 12 items, the summary
    // spills onto a second page that has no header. With 33 items, both pages carry items and a
    // header.
    QTest::newRow("no items") << 0 << QList<int>{0};
    QTest::newRow("summary on a page of its own") << 12 << QList<int>{1, 0};
    QTest::newRow("items on two pages") << 33 << QList<int>{1, 1};
}

void TestEspelhos::coffeeItemsHeaderOnPagesWithItems()
{
    QFETCH(int, itens);
    QFETCH(QList<int>, cabecalhos);
    test::FakePrompter prompter;
    RecordingCanvas c;
    imprimirEspelhoCafe(c, prompter, itens);
    QList<int> encontrados;
    // The loop stops at the first page with no texts; each page is collected twice.
    for (int pagina = 1; !pageTexts(c, pagina).isEmpty(); ++pagina) {
        const QList<Item> textos = pageTexts(c, pagina);
        // "Nr.Nota" marks the items table header, so each page's count is 0 or 1.
        encontrados << int(std::count_if(textos.cbegin(), textos.cend(),
                                         [](const Item &i) { return i.text == QLatin1String("Nr.Nota"); }));
        // Every page has its page header, and the summary is drawn whatever the items.
        QVERIFY(std::any_of(textos.cbegin(), textos.cend(), [](const Item &i) {
            return i.text == QStringLiteral("DECLARAÇÃO DE MOVIMENTO DO CAFÉ CRU");
        }));
    }
    QCOMPARE(encontrados, cabecalhos);
    QVERIFY(c.findText(QStringLiteral("Estoques")));
}

void TestEspelhos::cliMirrorsToPdf()
{
    test::TempDataFolder f;
    test::gravarContribuinte(f.db(), test::contribuinte(kIe));
    test::gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0, 3, 1100);
    // May 2004 lies outside the --de/--ate range below and must not print. The April DS-MEE lies
    // inside it.
    test::gravarDia(f.db(), kIe, QStringLiteral("05/2004"), 0);
    test::gravarDsMee(f.db(), kIe, QStringLiteral("200404"));
    const QString pdf = QDir(f.root().path()).filePath(QStringLiteral("espelhos.pdf"));
    // Wraps each call with --raiz and the espelho command in front and --pdf at the end, so every
    // run writes the same file. stdout is flushed into `out`; stderr is discarded.
    const auto run = [&](const QStringList &args, QString &out) {
        QString err;
        QTextStream o(&out), e(&err);
        const int status =
            cli::runCli(QStringList{QStringLiteral("--raiz"), f.root().path(), QStringLiteral("espelho")} +
                            args + QStringList{QStringLiteral("--pdf"), pdf},
                        o, e);
        o.flush();
        return status;
    };
    QString out;
    // Restricted to kIe from 03/2004 to 04/2004. Each emitted mirror is printed as one
    // tab-separated line: title, inscription, month.
    QCOMPARE(run({QStringLiteral("--de"), QStringLiteral("03/2004"), QStringLiteral("--ate"),
                  QStringLiteral("04/2004"), kIe},
                 out),
             0);
    QCOMPARE(out, QStringLiteral(
                      "DIA-ICMS - Espelho\t081.234.56-7\t03/2004\nDS - Espelho\t081.234.56-7\t04/2004\n"));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so three pages are expected: two for DIA-ICMS and
    // one for DS.
    QCOMPARE(texto.count(QLatin1Char('\f')), 3);
    for (const char *t :
         {"Espelho do DIA-ICMS", "Resumo das Operações", "SubTotal", "ESPELHO DE DECLARAÇÃO SIMPLIFICADA"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    out.clear();
    // A month with no documents makes the command exit with status 1.
    QCOMPARE(run({QStringLiteral("--mes"), QStringLiteral("06/2004")}, out), 1);
}

void TestEspelhos::cliMirrorsOfSeveralKindsKeepTheirOrientation()
{
    test::TempDataFolder f;
    test::gravarContribuinte(f.db(), test::contribuinte(kIe));
    test::gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0);
    test::gravarCafe(f.db(), kIe, QStringLiteral("200403"), 1);
    test::gravarDsMee(f.db(), kIe, QStringLiteral("200403"));
    const QString pdf = QDir(f.root().path()).filePath(QStringLiteral("espelhos.pdf"));
    QString out, err;
    QTextStream o(&out), e(&err);
    // The kinds are passed in the order cafe,dia,ds, yet the pages come out DIA-ICMS, DS, coffee.
    QCOMPARE(cli::runCli({QStringLiteral("--raiz"), f.root().path(), QStringLiteral("espelho"),
                          QStringLiteral("--mes"), QStringLiteral("03/2004"), QStringLiteral("--tipos"),
                          QStringLiteral("cafe,dia,ds"), QStringLiteral("--pdf"), pdf},
                         o, e),
             0);
    // DIA-ICMS (two pages), DS-MEE/EPPE, coffee: A4 upright, upright, upright, lying.
    QProcess p;
    // pdfinfo with -f/-l prints one "Page N size" line for each existing page from 1 to 9.
    p.start(QStringLiteral("pdfinfo"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9"), pdf});
    QVERIFY(p.waitForFinished(30000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    QStringList paginas;
    // Only the integer parts of width and height are captured. Width smaller than height is read
    // as portrait (retrato), anything else as landscape (paisagem).
    static const QRegularExpression tamanho(QStringLiteral(R"(Page\s+\d+ size:\s+(\d+)(?:\.\d+)? x (\d+))"));
    for (auto it = tamanho.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        paginas << (m.captured(1).toInt() < m.captured(2).toInt() ? QStringLiteral("retrato")
                                                                  : QStringLiteral("paisagem"));
    }
    QCOMPARE(paginas, (QStringList{QStringLiteral("retrato"), QStringLiteral("retrato"),
                                   QStringLiteral("retrato"), QStringLiteral("paisagem")}));
}

// Creates the application and runs every private slot as a test.
QTEST_MAIN(TestEspelhos)
#include "test_espelhos.moc"
