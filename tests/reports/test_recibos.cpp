// Receipts of the three kinds on the recording canvas, the re-issue over a
// folder's delivery tables, and the receipts written to PDF by dia-ds-cli.

#include "app/cli/command.h"
#include "core/paths.h"
#include "core/user_error.h"
#include "reports/control_document.h"
#include "reports/recibos.h"
#include "reports/recording_canvas.h"
#include "reports/reemitir_recibos.h"
#include "reports/tabelas_recibo.h"
#include "shell/adc.h"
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

// Grid units of the recording canvas's 4800 × 6600 page; every character is 10 pixels wide.
constexpr int X = 24;
constexpr int Y = 33;
constexpr int kChar = 10;

// Every helper below writes records for this inscription, and reciboDe reads the receipt for it.
const QString kIe = QStringLiteral("081.234.56-7");

QList<Item> textsAt(const RecordingCanvas &c, int gridY)
{
    // Keeps texts whose y is exactly row x 33 pixels, so a text drawn with a pixel offset on y is
    // not found here.
    QList<Item> found;
    for (const Item &i : c.texts()) {
        if (i.from.y() == gridY * Y)
            found << i;
    }
    return found;
}

// The text right-aligned at `column` (pixel offset `dx`) on row `gridY`, or empty.
QString rightAt(const RecordingCanvas &c, int column, int gridY, int dx = 0)
{
    // A text's right edge is its x plus 10 pixels per character: "R$ 30,00" right-aligned at
    // column 80 with dx -2 ends at 1918. The first match wins, and an empty result does not tell a
    // missing text from an empty one.
    for (const Item &i : textsAt(c, gridY)) {
        if (i.from.x() + int(i.text.size()) * kChar == column * X + dx)
            return i.text;
    }
    return QString();
}

QStringList jobTitles(const RecordingCanvas &c)
{
    // One title per BeginJob item, in recording order.
    QStringList titles;
    for (const Item &i : c.items()) {
        if (i.kind == RecordingCanvas::Kind::BeginJob)
            titles << i.text;
    }
    return titles;
}

store::Record gravarDia(store::Database &db, const QString &ie, const QString &mmaaaa, int diatipo)
{
    // Writes one KADDIA.DB record keyed by inscription and MM/AAAA month; DIATIPO picks the
    // declaration kind. The debits 1000 and 234.56 add up to 1234.56, the memo holds a CR LF pair,
    // and IC_ATVECO with IC_CAMPO49 makes the receipt show the ordinary regime.
    store::Table t(db, u"KADDIA.DB");
    store::Record r = t.newRecord();
    r.setValue(u"CDINSCEST", ie);
    r.setValue(u"DTREF", mmaaaa);
    r.setValue(u"STTIPO", 2);
    r.setValue(u"DIATIPO", diatipo);
    r.setValue(u"VLDEBPER", 1000.0);
    r.setValue(u"VLDEBOUT", 234.56);
    r.setValue(u"VLICMSREC", 1234.56);
    r.setValue(u"VLVENC40", 1234.56);
    r.setValue(u"CDVENC40", QStringLiteral("1210"));
    r.setValue(u"DTVENC40", QDate(2004, 4, 10));
    r.setValue(u"IC_ATVECO", QStringLiteral("I"));
    r.setValue(u"IC_CAMPO49", QStringLiteral("S"));
    r.setValue(u"DSOBSER", QStringLiteral("Primeira linha\r\nsegunda"));
    t.post(r);
    return r;
}

void gravarLinha(store::Database &db, const QString &ie, const QString &mmaaaa, const QString &numero,
                 double valor)
{
    store::Table t(db, u"KADDIA2.DB");
    store::Record l = t.newRecord();
    l.setValue(u"CDINSCEST", ie);
    l.setValue(u"DTREF", mmaaaa);
    l.setValue(u"NRLINHA", numero);
    l.setValue(u"VLCONTABIL", valor);
    l.setValue(u"VLIMPOSTO", valor / 10);
    t.post(l);
}

void gravarDs(store::Database &db, const QString &ie, const QString &aaaamm, double compensacao)
{
    // DIASIMPL.DB takes AAAAMM references, not KADDIA.DB's MM/AAAA; the compensation argument lets
    // a test push it beyond the tax due.
    store::Table t(db, u"DIASIMPL.DB");
    store::Record r = t.newRecord();
    r.setValue(u"NRINSCEST", ie);
    r.setValue(u"DTREF", aaaamm);
    r.setValue(u"STORIGINAL", QStringLiteral("1"));
    r.setValue(u"VLRECEITA", 12345.6789);
    r.setValue(u"VLRECMEN", 10000.0);
    r.setValue(u"VLDEDAQ20", 20.0);
    r.setValue(u"QTEMPREG", 2.0);
    r.setValue(u"VLCOMPICMS", compensacao);
    r.setValue(u"VLVENC46", 50.0);
    t.post(r);
}

// A coffee item with code `codigo` and movement `mov`.
void gravarItem(store::Database &db, int seq, const QString &codigo, const QString &mov, double sacas,
                double icms = 0, const QString &local = {})
{
    store::Table t(db, u"MOVCAFE.DB");
    // Every item belongs to kIe, reference 200403 and invoice 777; seq tells the items apart, and
    // a certificate with the same seq goes with an item.
    store::Record m = t.newRecord();
    m.setValue(u"NRINSCEST", kIe);
    m.setValue(u"AAMMREF", QStringLiteral("200403"));
    m.setValue(u"NRSEQ", double(seq));
    m.setValue(u"NRNOTA", QStringLiteral("777"));
    m.setValue(u"DTNOTA", QDate(2004, 3, 5));
    m.setValue(u"CDCONTROLE", codigo);
    m.setValue(u"STMOVIMENT", mov);
    m.setValue(u"QTSACAS", sacas);
    m.setValue(u"CDLOCAL", local);
    // VLICMSREC is written only when non-zero, so otherwise the field stays unset.
    if (icms != 0)
        m.setValue(u"VLICMSREC", icms);
    t.post(m);
}

void gravarCertificado(store::Database &db, int seq, double valor)
{
    store::Table t(db, u"CERTIFIC.DB");
    // Each certificate is written for kIe's 200403 movement, with movement S.
    store::Record c = t.newRecord();
    c.setValue(u"NRINSCEST", kIe);
    c.setValue(u"AAMMREF", QStringLiteral("200403"));
    c.setValue(u"NRSEQ", double(seq));
    c.setValue(u"NRCERTIFIC", QStringLiteral("0000001"));
    c.setValue(u"VLCERTIFIC", valor);
    c.setValue(u"STMOVIMENT", QStringLiteral("S"));
    t.post(c);
}

RecordingCanvas reciboDe(store::Database &db, TipoDocumento tipo, const QString &mmaaaa,
                         const ContextoInternet &internet = {})
{
    RecordingCanvas canvas;
    TabelasRecibo tabelas(db);
    // The MM/AAAA text must parse, since the optional month is dereferenced; with no document
    // found, the canvas comes back empty.
    const auto doc = lerDocumentoImpresso(db, tipo, kIe, *MesReferencia::fromMMAAAA(mmaaaa));
    if (doc)
        imprimirRecibo(canvas, *doc, tabelas, 1, internet);
    return canvas;
}

} // namespace

class TestRecibos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void diaReceiptTextsAndValues();
    void diaTitleByKind_data();
    void diaTitleByKind();
    void regimeOrdinarioNeedsBothFields();
    void summaryGroupsFollowTheDeliveredLayout();
    void missingTaxpayerPrintsEmptyFields();
    void dsMeeReceipt();
    void dsMeeWithoutVrte();
    void coffeeReceiptSituations();
    void reissueInKeyOrderEveryDocument();
    void reissueFromInternetArchive();
    void reissueRefusesIncompleteFolder();
    void pdfOfEveryKind();
};

void TestRecibos::diaReceiptTextsAndValues()
{
    test::TempDataFolder f;
    test::gravarContribuinte(f.db(), test::contribuinte(kIe));
    gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0);
    const RecordingCanvas c = reciboDe(f.db(), TipoDocumento::Dia, QStringLiteral("03/2004"));

    QCOMPARE(jobTitles(c), QStringList{QStringLiteral("DIA-ICMS - Recibo")});
    QCOMPARE(rightAt(c, 199, 1), QStringLiteral("Versão 7.25"));
    // The control code is read from the store after printing and must appear after ": " on row 26.
    const QString codigo = *storedControlCode(f.db(), TipoDocumento::Dia, kIe, MesReferencia(2004, 3));
    const Item *code = c.findText(QStringLiteral(": ") + codigo);
    QVERIFY(code);
    QCOMPARE(code->from, QPoint(30 * X, 26 * Y));
    QCOMPARE(code->pointSize, 9);
    QCOMPARE(code->style, FontStyle::Bold);
    // STTIPO 2, as written by gravarDia, prints as "Original fora do prazo".
    QVERIFY(c.findText(QStringLiteral(": Original fora do prazo")));
    QVERIFY(c.findText(QStringLiteral(": Comércio ") + kIe));
    // Row 05 sums 01 to 04 in bold; the money format drops zeros.
    QCOMPARE(rightAt(c, 99, 43), QStringLiteral("R$ 1.234,56"));
    QCOMPARE(rightAt(c, 99, 35), QStringLiteral("R$ 1.000,00"));
    QCOMPARE(rightAt(c, 99, 39), QString());
    QCOMPARE(c.findText(QStringLiteral("05 - Total do Débito"))->style, FontStyle::Bold);
    // Box D: code, due date, value and the total two pixels down.
    QVERIFY(c.findText(QStringLiteral("1210")));
    QCOMPARE(c.findText(QStringLiteral("10/04/2004"))->from, QPoint(150 * X, 76 * Y));
    QCOMPARE(c.findText(QStringLiteral("Total"))->from, QPoint(150 * X, 93 * Y + 2));
    // The memo skips the line break.
    QCOMPARE(c.findText(QStringLiteral("Primeira linhasegunda"))->from, QPoint(1 * X, 110 * Y));
    QCOMPARE(c.findText(QStringLiteral("C) Custos, Despesas e Estoque."))->from, QPoint(2 * X, 69 * Y));
    // Footer without the Internet context.
    QCOMPARE(c.findText(QStringLiteral("Assinatura do Servidor"))->from, QPoint(120 * X, 194 * Y + 3));
    QVERIFY(!c.findText(QStringLiteral("Documento Recebido via INTERNET")));
}

void TestRecibos::diaTitleByKind_data()
{
    QTest::addColumn<int>("diatipo");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("DIA-ICMS") << 0 << "Recibo do DIA-ICMS - Documento de Informação e Apuração do ICMS";
    QTest::newRow("DS") << 1 << "Recibo de DS - DECLARAÇÃO SIMPLIFICADA";
    QTest::newRow("DS Indústria") << 2 << "Recibo de DS Indústria - DECLARAÇÃO SIMPLIFICADA INDÚSTRIA";
}

void TestRecibos::diaTitleByKind()
{
    QFETCH(int, diatipo);
    QFETCH(QString, titulo);
    test::TempDataFolder f;
    // No taxpayer is recorded here and the receipt still prints; DIATIPO 0, 1 and 2 pick the title
    // drawn at column 21, row 9.
    gravarDia(f.db(), kIe, QStringLiteral("03/2004"), diatipo);
    const RecordingCanvas c = reciboDe(f.db(), TipoDocumento::Dia, QStringLiteral("03/2004"));
    const Item *t = c.findText(titulo);
    QVERIFY(t);
    QCOMPARE(t->from, QPoint(21 * X, 9 * Y));
}

void TestRecibos::regimeOrdinarioNeedsBothFields()
{
    test::TempDataFolder f;
    gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0);
    // gravarDia sets both IC_ATVECO "I" and IC_CAMPO49 "S", and the text then lands at column 155,
    // row 19.
    QCOMPARE(reciboDe(f.db(), TipoDocumento::Dia, QStringLiteral("03/2004"))
                 .findText(QStringLiteral("Optante Regime Ordinário"))
                 ->from,
             QPoint(155 * X, 19 * Y));
    store::Table t(f.db(), u"KADDIA.DB");
    // The record is found by inscription and month; clearing IC_CAMPO49 alone drops the text.
    store::Record r = *t.find({kIe, QStringLiteral("03/2004")});
    r.clear(u"IC_CAMPO49");
    t.post(r);
    QVERIFY(!reciboDe(f.db(), TipoDocumento::Dia, QStringLiteral("03/2004"))
                 .findText(QStringLiteral("Optante Regime Ordinário")));
}

void TestRecibos::summaryGroupsFollowTheDeliveredLayout()
{
    // The 2004 layout has 12 state entry lines: line 2100 is the first of the
    // entries from other states, whatever a fixed count of 13 would say.
    test::TempDataFolder f;
    gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0);
    gravarLinha(f.db(), kIe, QStringLiteral("03/2004"), QStringLiteral("1100"), 10.0);
    gravarLinha(f.db(), kIe, QStringLiteral("03/2004"), QStringLiteral("1900"), 20.0);
    gravarLinha(f.db(), kIe, QStringLiteral("03/2004"), QStringLiteral("2100"), 500.0);
    gravarLinha(f.db(), kIe, QStringLiteral("03/2004"), QStringLiteral("7900"), 7.0);
    const RecordingCanvas c = reciboDe(f.db(), TipoDocumento::Dia, QStringLiteral("03/2004"));
    QCOMPARE(rightAt(c, 80, 129, -2), QStringLiteral("R$ 30,00"));  // Entradas do Estado
    QCOMPARE(rightAt(c, 80, 132, -2), QStringLiteral("R$ 500,00")); // de outros Estados
    QCOMPARE(rightAt(c, 140, 132, -2), QStringLiteral("R$ 50,00")); // its tax
    QCOMPARE(rightAt(c, 80, 138, -2), QStringLiteral("R$ 530,00")); // Total de Entradas
    QCOMPARE(rightAt(c, 80, 147, -2), QStringLiteral("R$ 7,00"));   // Saidas para o Exterior
    QCOMPARE(rightAt(c, 80, 150, -2), QStringLiteral("R$ 7,00"));   // Total de Saidas
    QCOMPARE(c.findText(QStringLiteral("Total de Saidas"))->style, FontStyle::Bold);
}

void TestRecibos::missingTaxpayerPrintsEmptyFields()
{
    test::TempDataFolder f;
    // The only taxpayer recorded has another inscription, so kIe's receipt finds none.
    test::gravarContribuinte(f.db(), test::contribuinte(QStringLiteral("082.222.22-2")));
    gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0);
    const RecordingCanvas c = reciboDe(f.db(), TipoDocumento::Dia, QStringLiteral("03/2004"));
    const Item *contribuinte = c.findText(QStringLiteral("Contribuinte"));
    QVERIFY(contribuinte);
    // Row 18 holds the taxpayer field, ": " with nothing after it.
    const QList<Item> linha = textsAt(c, 18);
    QVERIFY(std::any_of(linha.cbegin(), linha.cend(),
                        [](const Item &i) { return i.text == QLatin1String(": "); }));
    // None of the other taxpayer's data may show on any text.
    for (const Item &i : c.texts())
        QVERIFY2(!i.text.contains(QLatin1String("082.222.22-2")), qPrintable(i.text));
}

void TestRecibos::dsMeeReceipt()
{
    test::TempDataFolder f;
    test::gravarContribuinte(f.db(), test::contribuinte(kIe, 1));
    // The VRTE of 1.5 for 200403 fills the VRTE-based rows such as 15; dsMeeWithoutVrte shows them
    // empty without it.
    test::gravarVrte(f.db(), QStringLiteral("200403"), 1.5);
    // A compensation beyond the ICMS due leaves item 29 empty.
    gravarDs(f.db(), kIe, QStringLiteral("200403"), 1e6);
    const RecordingCanvas c = reciboDe(f.db(), TipoDocumento::DsMee, QStringLiteral("03/2004"));
    QCOMPARE(jobTitles(c), QStringList{QStringLiteral("DS - Recibo")});
    QCOMPARE(c.findText(QStringLiteral("Recibo de Entrega da DECLARAÇÃO SIMPLIFICADA \"MEE/EPPE\""))->from,
             QPoint(25 * X, 8 * Y));
    // The reference prints as MM/AAAA although DIASIMPL.DB stores 200403.
    QCOMPARE(c.findText(QStringLiteral(": 03/2004"))->style, FontStyle::Bold);
    // STORIGINAL "1" prints as "Retificadora no prazo".
    QVERIFY(c.findText(QStringLiteral(": Retificadora no prazo")));
    QCOMPARE(rightAt(c, 199, 41), QStringLiteral("12.345,6789"));  // number (13, 4)
    QCOMPARE(rightAt(c, 199, 44), QStringLiteral("R$ 10.000,00")); // number (11, 2)
    QCOMPARE(rightAt(c, 199, 65), QStringLiteral("R$ 100,00"));    // 08 = 17 / 0.2
    QVERIFY(!rightAt(c, 199, 89).isEmpty());                       // 15 with the VRTE
    QCOMPARE(rightAt(c, 160, 92), QStringLiteral("2"));            // employees as stored
    QCOMPARE(rightAt(c, 199, 118), QString());                     // 29
    QCOMPARE(rightAt(c, 199, 130), QString());                     // box E, first row
    QCOMPARE(rightAt(c, 199, 154), QStringLiteral("R$ 50,00"));    // 29 + 46..52
    QCOMPARE(c.findText(QStringLiteral("Declaração do Contribuinte"))->from, QPoint(3 * X, 160 * Y));
}

void TestRecibos::dsMeeWithoutVrte()
{
    test::TempDataFolder f;
    // Neither a taxpayer nor a VRTE rate is recorded, and the compensation is 0.
    gravarDs(f.db(), kIe, QStringLiteral("200403"), 0);
    const RecordingCanvas c = reciboDe(f.db(), TipoDocumento::DsMee, QStringLiteral("03/2004"));
    QCOMPARE(rightAt(c, 199, 44), QStringLiteral("R$ 10.000,00"));
    for (const int y : {89, 92, 114, 118, 130})
        QCOMPARE(rightAt(c, 199, y), QString());
    QCOMPARE(rightAt(c, 199, 108), QStringLiteral("R$ 20,00")); // 24 still sums the stored deductions
    QCOMPARE(rightAt(c, 199, 154), QStringLiteral("R$ 50,00"));
}

void TestRecibos::coffeeReceiptSituations()
{
    test::TempDataFolder f;
    test::gravarContribuinte(f.db(), test::contribuinte(kIe, 0, true));
    test::gravarCafe(f.db(), kIe, QStringLiteral("200403"));
    gravarItem(f.db(), 1, QStringLiteral("1"), QStringLiteral("E"), 1500);
    gravarItem(f.db(), 2, QStringLiteral("1"), QStringLiteral("S"), 20);
    // Code 9: the exit with a certificate is taxed, the same invoice's exit without one is not.
    gravarItem(f.db(), 3, QStringLiteral("9"), QStringLiteral("S"), 30);
    gravarCertificado(f.db(), 3, 99.0);
    gravarItem(f.db(), 4, QStringLiteral("9"), QStringLiteral("S"), 4);
    // Code 7 by locality (56014 is "M": untaxed); code 10 untaxed whatever the movement.
    gravarItem(f.db(), 5, QStringLiteral("7"), QStringLiteral("S"), 7, 0, QStringLiteral("56014"));
    gravarItem(f.db(), 6, QStringLiteral("10"), QStringLiteral("E"), 10);
    gravarItem(f.db(), 7, QStringLiteral("13"), QStringLiteral("E"), 13);
    const RecordingCanvas c = reciboDe(f.db(), TipoDocumento::Cafe, QStringLiteral("03/2004"));
    QCOMPARE(jobTitles(c), QStringList{QStringLiteral("Movimento de Café Cru - Recibo")});
    QCOMPARE(c.items().first().orientation, Orientation::Landscape);
    // Landscape: 6600 × 4800, X 33 and Y 24.
    const int lx = 33, ly = 24;
    const auto at = [&](int column, int row) {
        for (const Item &i : c.texts()) {
            if (i.from.y() == row * ly + 3 && i.from.x() + int(i.text.size()) * kChar == column * lx)
                return i.text;
        }
        return QString();
    };
    // On code 1's row 79, item 1's entry of 1500 is in column 148 and item 2's exit of 20 in
    // column 174; quantities group thousands with '.'.
    QCOMPARE(at(148, 79), QStringLiteral("1.500"));
    QCOMPARE(at(174, 79), QStringLiteral("20"));
    // Code 9's taxed exit is in column 174 and its untaxed exit in column 198.
    QCOMPARE(at(174, 119), QStringLiteral("30"));
    QCOMPARE(at(198, 119), QStringLiteral("4"));
    QCOMPARE(at(198, 109), QStringLiteral("7"));
    // Code 10's entry goes to the untaxed column 198, leaving the entry column 148 of its row
    // empty.
    QCOMPARE(at(198, 124), QStringLiteral("10"));
    QCOMPARE(at(148, 124), QString());
    QVERIFY(c.findText(QStringLiteral("12 - Armazém")));
}

namespace {

// A folder holding the eight delivery tables, empty.
} // namespace

void TestRecibos::reissueInKeyOrderEveryDocument()
{
    test::TempDataFolder f;
    const QString pasta = QDir(f.root().path()).filePath(QStringLiteral("disquete"));
    // The delivery tables are created empty in a folder beneath the temporary root.
    test::criarTabelasEntrega(pasta);
    {
        // The records go through a Database scoped to this block, which is released before the
        // reissue reads the folder.
        store::Database medio(pasta);
        const QString outro = QStringLiteral("082.222.22-2");
        // The other taxpayer is written first, yet its receipt comes out last.
        test::gravarContribuinte(medio, test::contribuinte(outro));
        test::gravarContribuinte(medio, test::contribuinte(kIe));
        test::gravarCafe(medio, kIe, QStringLiteral("200403"));
        gravarDs(medio, kIe, QStringLiteral("200403"), 0);
        gravarDia(medio, kIe, QStringLiteral("03/2004"), 0);
        gravarDia(medio, kIe, QStringLiteral("04/2004"), 1);
        // DIATIPO 2 still gets the title "DIA-ICMS - Recibo", as the expected list shows.
        gravarDia(medio, outro, QStringLiteral("03/2004"), 2);
    }
    RecordingCanvas c;
    TabelasRecibo tabelas(f.db());
    // false reads the folder given rather than the Internet archive; each entry holds a receipt's
    // title, inscription, reference and control code.
    const QList<ReciboEmitido> emitidos = ReemitirRecibos(c, pasta, false, tabelas);
    QStringList ordem;
    for (const ReciboEmitido &e : emitidos)
        ordem << e.titulo + QLatin1Char(' ') + e.inscricao + QLatin1Char(' ') + e.referencia;
    // The receipts are sorted by inscription, then by kind (DIA, DS, coffee), then by month within
    // a kind.
    QCOMPARE(ordem, (QStringList{QStringLiteral("DIA-ICMS - Recibo 081.234.56-7 03/2004"),
                                 QStringLiteral("DIA-ICMS - Recibo 081.234.56-7 04/2004"),
                                 QStringLiteral("DS - Recibo 081.234.56-7 03/2004"),
                                 QStringLiteral("Movimento de Café Cru - Recibo 081.234.56-7 03/2004"),
                                 QStringLiteral("DIA-ICMS - Recibo 082.222.22-2 03/2004")}));
    QCOMPARE(jobTitles(c).size(), 5);
    store::Database medio(pasta);
    // The code reported for the first receipt is the one stored in the delivery folder's tables.
    QCOMPARE(emitidos.first().codigo,
             *storedControlCode(medio, TipoDocumento::Dia, kIe, MesReferencia(2004, 3)));
}

void TestRecibos::reissueFromInternetArchive()
{
    test::TempDataFolder f;
    // The Internet archive is QUOR.TMP under the Windows folder given by paths(), so the tables
    // are created there.
    const QString tmp = QDir(paths().windowsFolder()).filePath(QStringLiteral("QUOR.TMP"));
    test::criarTabelasEntrega(tmp);
    {
        store::Database medio(tmp);
        test::gravarContribuinte(medio, test::contribuinte(kIe));
        gravarDia(medio, kIe, QStringLiteral("03/2004"), 0);
    }
    // The connection's date and time are stored with the archive and printed in the footer.
    QVERIFY(gravarDataHoraConexao(tmp, QDateTime(QDate(2004, 5, 10), QTime(14, 30, 0))));
    RecordingCanvas c;
    TabelasRecibo tabelas(f.db());
    // The folder given is ignored: the archive is read from QUOR.TMP.
    QCOMPARE(ReemitirRecibos(c, QStringLiteral("/nenhuma"), true, tabelas, QStringLiteral("123.456")).size(),
             1);
    QCOMPARE(c.findText(QStringLiteral("Documento Recebido via INTERNET"))->from, QPoint(125 * X, 171 * Y));
    QCOMPARE(c.findText(QStringLiteral("em 10/05/2004 às  14:30:00 h"))->from, QPoint(131 * X, 177 * Y));
    // The protocol passed to ReemitirRecibos is printed after "Protocolo: ".
    QCOMPARE(c.findText(QStringLiteral("Protocolo: 123.456"))->from, QPoint(137 * X, 180 * Y));
    QVERIFY(!c.findText(QStringLiteral("Assinatura do Servidor")));
}

void TestRecibos::reissueRefusesIncompleteFolder()
{
    test::TempDataFolder f;
    const QString pasta = QDir(f.root().path()).filePath(QStringLiteral("incompleta"));
    test::criarTabelasEntrega(pasta);
    // Deleting UFIR.DB leaves one of the tables missing.
    QFile::remove(QDir(pasta).filePath(QStringLiteral("UFIR.DB")));
    RecordingCanvas c;
    TabelasRecibo tabelas(f.db());
    try {
        ReemitirRecibos(c, pasta, false, tabelas);
        QFAIL("no refusal");
    } catch (const UserError &e) {
        // The message is compared exactly, spelling included.
        QCOMPARE(e.text(), QStringLiteral("Erro ao acessar os arquivos no Drive Selecinado."));
    }
    // The refusal comes before any job begins, so nothing is recorded.
    QVERIFY(c.items().isEmpty());
}

void TestRecibos::pdfOfEveryKind()
{
    test::TempDataFolder f;
    test::gravarContribuinte(f.db(), test::contribuinte(kIe));
    test::gravarVrte(f.db(), QStringLiteral("200403"), 1.5);
    gravarDia(f.db(), kIe, QStringLiteral("03/2004"), 0);
    gravarDs(f.db(), kIe, QStringLiteral("200403"), 0);
    test::gravarCafe(f.db(), kIe, QStringLiteral("200403"));
    gravarItem(f.db(), 1, QStringLiteral("1"), QStringLiteral("E"), 1500);
    // Each case gives the --tipo value, the job title expected on standard output, and texts the
    // PDF must contain.
    const std::tuple<const char *, const char *, QStringList> casos[] = {
        {"dia", "DIA-ICMS - Recibo", {QStringLiteral("Apuração do Imposto"), QStringLiteral("R$ 1.234,56")}},
        {"ds", "DS - Recibo", {QStringLiteral("\"MEE/EPPE\""), QStringLiteral("R$ 10.000,00")}},
        {"cafe",
         "Movimento de Café Cru - Recibo",
         {QStringLiteral("MOVIMENTO DO CAFÉ CRU"), QStringLiteral("1.500")}}};
    for (const auto &[tipo, titulo, textos] : casos) {
        const QString pdf =
            QDir(f.root().path()).filePath(QString::fromLatin1(tipo) + QStringLiteral(".pdf"));
        QString out, err;
        QTextStream o(&out), e(&err);
        // Prints kIe's 03/2004 receipt of that kind, two copies, into the PDF file.
        const int status =
            cli::runCli({QStringLiteral("--raiz"), f.root().path(), QStringLiteral("recibo"), kIe,
                         QStringLiteral("03/2004"), QStringLiteral("--tipo"), QString::fromLatin1(tipo),
                         QStringLiteral("--vias"), QStringLiteral("2"), QStringLiteral("--pdf"), pdf},
                        o, e);
        QCOMPARE(status, 0);
        // QTextStream buffers its writes, so it must be flushed before out is read.
        o.flush();
        const QStringList linhas = out.trimmed().split(QLatin1Char('\n'));
        // The run prints two lines, and only the first is checked, for its tab-separated title,
        // inscription and reference.
        QCOMPARE(linhas.size(), 2);
        QVERIFY2(linhas.first().startsWith(QString::fromUtf8(titulo) + QLatin1Char('\t') + kIe +
                                           QStringLiteral("\t03/2004\t")),
                 qPrintable(linhas.first()));
        // section with index 3 takes everything from the fourth field on, which begins with the
        // control code.
        const QString codigo = linhas.first().section(QLatin1Char('\t'), 3);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        // pdftotext ends every page with a form feed, so two feeds mean two pages.
        QCOMPARE(texto.count(QLatin1Char('\f')), 2); // two copies, one page each
        QVERIFY2(texto.contains(codigo), qPrintable(texto));
        for (const QString &t : textos)
            QVERIFY2(texto.contains(t), qPrintable(t));
    }
    QString out, err;
    QTextStream o(&out), e(&err);
    // No document exists for 04/2004, and the command then exits with status 2.
    QCOMPARE(cli::runCli({QStringLiteral("--raiz"), f.root().path(), QStringLiteral("recibo"), kIe,
                          QStringLiteral("04/2004"), QStringLiteral("--pdf"), QStringLiteral("x.pdf")},
                         o, e),
             2);
}

QTEST_MAIN(TestRecibos)
#include "test_recibos.moc"
