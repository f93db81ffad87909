/*
 * Checks the control code computed for stored DIA, DS-MEE and coffee documents. DocumentFolder
 * creates, in a temporary folder, empty table files for the seven tables a control code reads, and
 * posts records by field name. The unit rows fix each piece separately: how controlCodeFromSum
 * turns a sum into the printed code, addText's rule for each position, the start value from TPDOC,
 * how controlFieldText writes each field type, and the field lists in receiptControlFields. The
 * end-to-end tests post a taxpayer and a document, read them back for one month through
 * readControlDocument or storedControlCode, and compare the result with sums worked out by hand in
 * the comments.
 */
#include "reports/control_code.h"
#include "reports/control_document.h"
#include "reports/control_fields.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/table.h"
#include "store/table_files.h"
#include "support/temp_root.h"

#include <QDate>
#include <QDir>
#include <QTest>

using namespace diads;
using namespace diads::reports;

namespace {

// A folder holding the tables a control code reads, each filled by `fill`.
class DocumentFolder
{
public:
    // The table files must exist before the Database is opened on the folder.
    DocumentFolder()
    {
        m_folder = m_root.path() + QStringLiteral("/docs");
        QDir().mkpath(m_folder);
        for (const char *table : {"KADCONTR.DB", "KADDIA.DB", "KADDIA2.DB", "DIASIMPL.DB", "DECCAFE.DB",
                                  "MOVCAFE.DB", "CERTIFIC.DB"})
            store::createTableFile(m_folder, store::tableDef(QString::fromLatin1(table)));
        m_db = std::make_unique<store::Database>(m_folder);
    }

    store::Database &db() { return *m_db; }

    // Posts one new record; each map key is a field name, so the order of the map does not matter.
    void post(const char *table, const QVariantMap &values)
    {
        store::Table t(*m_db, QString::fromLatin1(table));
        store::Record record = t.newRecord();
        for (auto it = values.begin(); it != values.end(); ++it)
            record.setValue(it.key(), it.value());
        t.post(record);
    }

private:
    // Declared first, so it is built before m_folder is derived from its path and destroyed after
    // m_db, because members are destroyed in reverse order.
    test::TempRoot m_root;
    QString m_folder;
    std::unique_ptr<store::Database> m_db;
};

// Used as the taxpayer key in every table, so the records posted by a test belong together.
const QString kIe = QStringLiteral("081.234.56-7");

} // namespace

class TestControlCode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromSum_data();
    void fromSum();
    void positionRules_data();
    void positionRules();
    void start_data();
    void start();
    void fieldText_data();
    void fieldText();
    void receiptFieldSets();
    void diaWithTwoLines();
    void dsMee();
    void dsMeeWithoutTaxpayer();
    void cafeWithItemAndCertificate();
    void documentNotStored();
    void recordOfAnotherDefinition();
};

void TestControlCode::fromSum_data()
{
    QTest::addColumn<qint64>("sum");
    QTest::addColumn<QString>("code");
    // 150 x 2^19 = 78,643,200 is still below 99,999,999, and one more doubling gives 157,286,400,
    // shown with dots as thousands separators.
    QTest::newRow("150 doubled twenty times") << qint64(150) << "157.286.400";
    QTest::newRow("negative sums by their absolute value") << qint64(-150) << "157.286.400";
    // 2^26 = 67,108,864 is below the threshold, and 2^27 = 134,217,728 is not.
    QTest::newRow("1 doubled 27 times") << qint64(1) << "134.217.728";
    // Doubling only happens while the sum is below 99,999,999, so the threshold itself comes out
    // unchanged.
    QTest::newRow("threshold itself is not doubled") << qint64(99999999) << "99.999.999";
    QTest::newRow("just below the threshold doubles once") << qint64(99999998) << "199.999.996";
    QTest::newRow("already above the threshold") << qint64(123456789) << "123.456.789";
    QTest::newRow("nine digits") << qint64(999999999) << "999.999.999";
    // Ten digits are written "1,23456789E9" (12 characters), cut to 11 from the left.
    QTest::newRow("ten digits in scientific form") << qint64(1234567890) << ",23456789E9";
    // Rounded to nine significant digits, 9,999,999,999 becomes 1,00000000E10, and the zeros of
    // the mantissa are then dropped.
    QTest::newRow("rounding to nine digits carries") << qint64(9999999999) << "1E10";
    QTest::newRow("trailing zeros of the mantissa dropped") << qint64(2500000000) << "2,5E9";
    // Zero never reaches the threshold by doubling and is printed as is.
    QTest::newRow("zero cannot be doubled") << qint64(0) << "0";
}

void TestControlCode::fromSum()
{
    QFETCH(qint64, sum);
    QFETCH(QString, code);
    QCOMPARE(controlCodeFromSum(sum), code);
}

void TestControlCode::positionRules_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("delta");
    // Each character adds a term built from its position k and its code c; the rule depends on k
    // mod 4, and at k = 0, k x c adds nothing.
    QTest::newRow("position 0 adds 0 x c") << 0 << "AZ" << qint64(0);
    QTest::newRow("position 1: c mod 1 is 0") << 1 << "AZé€" << qint64(0);
    QTest::newRow("mod 4 = 0: k x c") << 4 << "A" << qint64(4 * 65);
    // Every character of the text uses the same position: 66 mod 5 = 1 and 65 mod 5 = 0, so the
    // text adds -1.
    QTest::newRow("mod 4 = 1: minus c mod k") << 5 << "BA" << qint64(-(66 % 5) - (65 % 5));
    // (2 + 65) + (2 + 66) = 135.
    QTest::newRow("mod 4 = 2: k + c") << 2 << "AB" << qint64((2 + 65) + (2 + 66));
    QTest::newRow("mod 4 = 3: minus (k + c)") << 3 << "A" << qint64(-(3 + 65));
    QTest::newRow("empty text adds nothing") << 6 << "" << qint64(0);
    // é is 233 in Windows-1252 and 233 mod 9 = 8, so it adds -8.
    QTest::newRow("accented letter by its Windows-1252 code") << 9 << "é" << qint64(-(233 % 9));
    // 8 x 128 = 1024.
    QTest::newRow("euro sign is 0x80") << 8 << "€" << qint64(8 * 128);
    // A character that Windows-1252 cannot encode counts as '?' (63): 4 x 63 = 252.
    QTest::newRow("character outside the code page counts as ?") << 4 << "\u4e2d" << qint64(4 * 63);
}

void TestControlCode::positionRules()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(qint64, delta);
    // A null TPDOC still gives a non-zero start value, so the row compares the change in the sum,
    // not the sum itself.
    ControlCode code{QVariant()};
    const qint64 start = code.sum();
    code.addText(position, text);
    QCOMPARE(code.sum() - start, delta);
}

void TestControlCode::start_data()
{
    QTest::addColumn<QVariant>("tpdoc");
    QTest::addColumn<qint64>("sum");
    // The start is (TPDOC + 2) x 16, with a null TPDOC counting as 0: 2 x 16 = 32, and TPDOC 1
    // gives 3 x 16 = 48.
    QTest::newRow("empty TPDOC counts 0") << QVariant() << qint64(32);
    QTest::newRow("TPDOC 0") << QVariant(0) << qint64(32);
    QTest::newRow("TPDOC 1 starts at 48") << QVariant(1) << qint64(48);
}

void TestControlCode::start()
{
    QFETCH(QVariant, tpdoc);
    QFETCH(qint64, sum);
    QCOMPARE(ControlCode(tpdoc).sum(), sum);
}

void TestControlCode::fieldText_data()
{
    using store::FieldType;
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // Alpha fields lose trailing blanks only; memo fields keep every character.
    QTest::newRow("alpha without trailing blanks") << QVariant("ABC  ") << int(FieldType::Alpha) << "ABC";
    QTest::newRow("alpha keeps leading blanks") << QVariant("  A") << int(FieldType::Alpha) << "  A";
    QTest::newRow("memo keeps its whole text")
        << QVariant("linha 1\r\nfim  ") << int(FieldType::Memo) << "linha 1\r\nfim  ";
    QTest::newRow("null alpha") << QVariant() << int(FieldType::Alpha) << "";
    QTest::newRow("number with decimal comma") << QVariant(1234.5) << int(FieldType::Number) << "1234,5";
    // Numbers are written with up to fifteen significant digits, so 0.1 + 0.2 gives "0,3" and 1/3
    // gives fifteen threes.
    QTest::newRow("number shortest form") << QVariant(0.1 + 0.2) << int(FieldType::Number) << "0,3";
    QTest::newRow("whole number") << QVariant(150.0) << int(FieldType::Number) << "150";
    QTest::newRow("zero") << QVariant(0.0) << int(FieldType::Number) << "0";
    // Negative zero is written without a sign.
    QTest::newRow("negative zero") << QVariant(-0.0) << int(FieldType::Number) << "0";
    QTest::newRow("negative") << QVariant(-2.75) << int(FieldType::Number) << "-2,75";
    QTest::newRow("four decimals") << QVariant(1234.5678) << int(FieldType::Number) << "1234,5678";
    QTest::newRow("no thousands separators")
        << QVariant(123456789012.34) << int(FieldType::Number) << "123456789012,34";
    QTest::newRow("fifteen significant digits")
        << QVariant(1.0 / 3.0) << int(FieldType::Number) << "0,333333333333333";
    // Very small and very large values are written in plain decimal form, never in exponent form.
    QTest::newRow("small value in decimal form") << QVariant(0.00001) << int(FieldType::Number) << "0,00001";
    QTest::newRow("large value in decimal form")
        << QVariant(1e20) << int(FieldType::Number) << "100000000000000000000";
    QTest::newRow("null number") << QVariant() << int(FieldType::Number) << "";
    QTest::newRow("short") << QVariant(7) << int(FieldType::Short) << "7";
    QTest::newRow("long") << QVariant(-12) << int(FieldType::Long) << "-12";
    // Dates are written day/month/year; a null date gives an empty text, as a null alpha or number
    // does.
    QTest::newRow("date") << QVariant(QDate(2004, 2, 5)) << int(FieldType::Date) << "05/02/2004";
    QTest::newRow("null date") << QVariant(QDate()) << int(FieldType::Date) << "";
}

void TestControlCode::fieldText()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(controlFieldText(value, store::FieldType(type)), text);
}

void TestControlCode::receiptFieldSets()
{
    const ControlFieldSets &sets = receiptControlFields();
    QCOMPARE(sets.taxpayer.size(), 12);
    QCOMPARE(sets.dia.size(), 77);
    // IC_CAMPO49 exists in the DIA record but is left out of the DIA field set.
    QVERIFY(!sets.dia.names().contains(QStringLiteral("IC_CAMPO49")));
    // The DIA set ends at position 76 with these four names, so DSOBSER takes position 73.
    QCOMPARE(sets.dia.names().mid(73), QStringList({"DSOBSER", "DIATIPO", "BONUS", "IC_ATVECO"}));
    QCOMPARE(sets.diaLine.size(), 8);
    QCOMPARE(sets.dsMee.size(), 70);
    // The payment values start at 46: the first row's value is a computed item.
    QCOMPARE(sets.dsMee.names().at(55), QStringLiteral("VLVENC46"));
    QCOMPARE(sets.dsMee.names().last(), QStringLiteral("DTVENC52"));
    QCOMPARE(sets.cafe.size(), 5);
    QCOMPARE(sets.cafeItem.size(), 17);
    QCOMPARE(sets.certificate.size(), 6);
    // Naming a field that the table does not define makes ControlFieldSet throw
    // std::invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ControlFieldSet(u"KADDIA.DB", {"NOFIELD"}));
}

// The sums below are worked out by hand from the character codes; every field
// not set is null and adds nothing.
void TestControlCode::diaWithTwoLines()
{
    DocumentFolder folder;
    // Start (0 + 2) x 16 = 32. NMREPLEGAL (2) "Zé": (2+90) + (2+233) = 327; TPDOC (7)
    // "0": -(7+48) = -55; STCAFE (8) "N": 8 x 78 = 624. Running 928.
    folder.post("KADCONTR.DB", {{"NRINSCEST", kIe},
                                {"DSRAZAOSOC", "Comércio Ltda"},
                                {"NMREPLEGAL", "Zé"},
                                {"TPDOC", 0},
                                {"STCAFE", "N"}});
    // STTIPO (2) "0": 50; VLDEBPER (3) "1234,5": -(6x3 + 299) = -317; VLDEBOUT (4)
    // "0": 192; DSOUTROS04 (6) "Outros": 6x6 + 652 = 688; VLVENC40 (65) "100":
    // -(49+48+48) = -145; DTVENC40 (57) "10/03/2004": -488; DSOBSER (73) "Aé ":
    // -(65 + 233 mod 73 + 32) = -111; DIATIPO (74) "0": 122; IC_ATVECO (76) "I":
    // 76 x 73 = 5548; IC_CAMPO49 takes no part. Record 5539, running 6467.
    folder.post("KADDIA.DB", {{"CDINSCEST", kIe},
                              {"DTREF", "02/2004"},
                              {"STTIPO", 0},
                              {"VLDEBPER", 1234.5},
                              {"VLDEBOUT", 0.0},
                              {"DSOUTROS04", "Outros  "},
                              {"VLVENC40", 100.0},
                              {"DTVENC40", QDate(2004, 3, 10)},
                              {"DSOBSER", "Aé "},
                              {"DIATIPO", 0},
                              {"IC_ATVECO", "I"},
                              {"IC_CAMPO49", "S"}});
    // Line 1010: NRLINHA (2) 202; VLCONTABIL (3) "10": -103; VLBASE (4) "2,5": 588;
    // VLIMPOSTO (5) "0,25": -(3+4+0+3) = -10. Line 2010: NRLINHA 203; VLISENTOS (6)
    // "7": 61; VLOUTROS (7) "-1,5": -(4x7 + 191) = -219. Total 7189, doubled 14 times.
    folder.post("KADDIA2.DB", {{"CDINSCEST", kIe},
                               {"DTREF", "02/2004"},
                               {"NRLINHA", "2010"},
                               {"VLISENTOS", 7.0},
                               {"VLOUTROS", -1.5}});
    folder.post("KADDIA2.DB", {{"CDINSCEST", kIe},
                               {"DTREF", "02/2004"},
                               {"NRLINHA", "1010"},
                               {"VLCONTABIL", 10.0},
                               {"VLBASE", 2.5},
                               {"VLIMPOSTO", 0.25}});
    // A line of another month takes no part.
    folder.post("KADDIA2.DB",
                {{"CDINSCEST", kIe}, {"DTREF", "03/2004"}, {"NRLINHA", "1010"}, {"VLBASE", 9.0}});

    // MesReferencia(2004, 2) selects the records with DTREF "02/2004", so the 03/2004 line is left
    // out.
    const auto document = readControlDocument(folder.db(), TipoDocumento::Dia, kIe, MesReferencia(2004, 2));
    QVERIFY(document);
    QCOMPARE(document->lines.size(), 2);
    // 7189 x 2^14 = 117,784,576; 7189 x 2^13 is still below the threshold.
    QCOMPARE(controlCode(*document), QStringLiteral("117.784.576"));
    // Reading the document from the tables gives the same code as computing it from the document
    // read above.
    QCOMPARE(storedControlCode(folder.db(), TipoDocumento::Dia, kIe, MesReferencia(2004, 2)),
             QStringLiteral("117.784.576"));
}

void TestControlCode::dsMee()
{
    DocumentFolder folder;
    // Start (1 + 2) x 16 = 48. TPDOC (7) "1": -56; CNPJ (11) "12": -121. Running -129.
    folder.post("KADCONTR.DB", {{"NRINSCEST", kIe}, {"TPDOC", 1}, {"CNPJ", "12"}});
    // STORIGINAL (2) "0": 50; VLRECEITA (3) "1234,5678": -(27 + 464) = -491; VLRECMEN
    // (4) "1000": 772; QTEMPREG (15) "3": -66; CDVENC45 (47) "1341": -(4x47 + 201) =
    // -389; DTVENC45 (62) "10/04/2001": 10x62 + 486 = 1106. Total 853, doubled 17 times.
    folder.post("DIASIMPL.DB", {{"NRINSCEST", kIe},
                                {"DTREF", "200103"},
                                {"STORIGINAL", "0"},
                                {"VLRECEITA", 1234.5678},
                                {"VLRECMEN", 1000.0},
                                {"QTEMPREG", 3.0},
                                {"CDVENC45", "1341"},
                                {"DTVENC45", QDate(2001, 4, 10)}});
    // The DS-MEE is keyed by DTREF in AAMM form; 853 x 2^17 = 111,804,416.
    QCOMPARE(storedControlCode(folder.db(), TipoDocumento::DsMee, kIe, MesReferencia(2001, 3)),
             QStringLiteral("111.804.416"));
}

void TestControlCode::dsMeeWithoutTaxpayer()
{
    DocumentFolder folder;
    // No taxpayer record: start 32 and no taxpayer field; the declaration adds 982
    // as above. 1014 doubled 17 times.
    folder.post("DIASIMPL.DB", {{"NRINSCEST", kIe},
                                {"DTREF", "200103"},
                                {"STORIGINAL", "0"},
                                {"VLRECEITA", 1234.5678},
                                {"VLRECMEN", 1000.0},
                                {"QTEMPREG", 3.0},
                                {"CDVENC45", "1341"},
                                {"DTVENC45", QDate(2001, 4, 10)}});
    // A missing taxpayer record is no error: the code is still computed, and 1014 x 2^17 =
    // 132,907,008.
    QCOMPARE(storedControlCode(folder.db(), TipoDocumento::DsMee, kIe, MesReferencia(2001, 3)),
             QStringLiteral("132.907.008"));
}

void TestControlCode::cafeWithItemAndCertificate()
{
    DocumentFolder folder;
    // Start 32 (TPDOC empty); STCAFE (8) "S": 664. Running 696.
    folder.post("KADCONTR.DB", {{"NRINSCEST", kIe}, {"STCAFE", "S"}});
    // STORIGINAL (2) "2": 52; QTGLOBINI (3) "150": -159; QTGLOBFIM (4) "0": 192. Running 781.
    folder.post("DECCAFE.DB", {{"NRINSCEST", kIe},
                               {"AAMMREF", "200403"},
                               {"STORIGINAL", "2"},
                               {"QTGLOBINI", 150.0},
                               {"QTGLOBFIM", 0.0}});
    // NRSEQ (2) "1": 51; NRNOTA (3) "12": -105; DTNOTA (4) "15/03/2004": 4 x 493 =
    // 1972; CDLOCAL (6) "VIT": 261; QTSACAS (7) "320": -170; STMOVIMENT (11) "E": -80;
    // CDCONTROLE (12) "1": 588; CDUF (16) "ES": 2432. Item 4949, running 5730.
    folder.post("MOVCAFE.DB", {{"NRINSCEST", kIe},
                               {"AAMMREF", "200403"},
                               {"NRSEQ", 1.0},
                               {"NRNOTA", "12"},
                               {"DTNOTA", QDate(2004, 3, 15)},
                               {"CDLOCAL", "VIT"},
                               {"QTSACAS", 320.0},
                               {"STMOVIMENT", "E"},
                               {"CDCONTROLE", "1"},
                               {"CDUF", "ES"}});
    // NRSEQ (2) "1": 51; NRCERTIFIC (3) "A1": -120; VLCERTIFIC (4) "99,9": 860;
    // STMOVIMENT (5) "E": -(69 mod 5) = -4. Total 6517, doubled 14 times.
    folder.post("CERTIFIC.DB", {{"NRINSCEST", kIe},
                                {"AAMMREF", "200403"},
                                {"NRSEQ", 1.0},
                                {"NRCERTIFIC", "A1"},
                                {"VLCERTIFIC", 99.9},
                                {"STMOVIMENT", "E"}});
    // 6517 x 2^14 = 106,774,528.
    QCOMPARE(storedControlCode(folder.db(), TipoDocumento::Cafe, kIe, MesReferencia(2004, 3)),
             QStringLiteral("106.774.528"));
}

void TestControlCode::documentNotStored()
{
    DocumentFolder folder;
    // The taxpayer exists but no document does, so each kind must return an empty result rather
    // than a code.
    folder.post("KADCONTR.DB", {{"NRINSCEST", kIe}});
    for (TipoDocumento kind : {TipoDocumento::Dia, TipoDocumento::DsMee, TipoDocumento::Cafe})
        QVERIFY(!storedControlCode(folder.db(), kind, kIe, MesReferencia(2004, 2)));
}

void TestControlCode::recordOfAnotherDefinition()
{
    // A table made "with the fields of another" in a different order is read by name.
    store::TableDef reordered = store::tableDef(u"KADDIA2.DB");
    // Reversing the fields puts them in positions that no longer match the table's own definition.
    std::reverse(reordered.fields.begin(), reordered.fields.end());
    store::Record line(reordered);
    line.setValue(u"NRLINHA", QStringLiteral("1010"));
    line.setValue(u"VLBASE", 2.5);

    ControlCode code{QVariant()};
    // Fields are matched by name, so NRLINHA counts at position 2 and VLBASE at position 4, as in
    // the table's own order.
    code.add(receiptControlFields().diaLine, line);
    // 32 is the start for a null TPDOC; "1010" at position 2 adds 51 + 50 + 51 + 50 = 202, and
    // "2,5" at position 4 adds 4 x (50 + 44 + 53) = 588.
    QCOMPARE(code.sum() - 32, qint64(202 + 588));
}

QTEST_GUILESS_MAIN(TestControlCode)
#include "test_control_code.moc"
