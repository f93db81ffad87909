/*
 * Checks EditMask, which turns the catalogue's mask strings into QLineEdit input masks and
 * converts between a field's stored text and the text an edit shows. translation compares three
 * things for each mask: the Qt mask, whether literals are saved, and the stored length. It then
 * reads the stored text back from a real QLineEdit, first untouched and then after typing.
 * formatInsertsLiterals checks format on stored text. storedTextRoundTrip puts a stored value's
 * shown text into an edit and reads it back through the mask.
 */
#include "shell/forms/db_edit_mask.h"

#include <QLineEdit>
#include <QTest>

using diads::forms::EditMask;

// The system's edit masks as QLineEdit input masks, and the text they store.
class TestDbEditMask : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each _data slot builds the rows that its matching test runs once each.
    void translation_data();
    void translation();
    void formatInsertsLiterals_data();
    void formatInsertsLiterals();
    void storedTextRoundTrip_data();
    void storedTextRoundTrip();
};

void TestDbEditMask::translation_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<bool>("savesLiterals");
    QTest::addColumn<QString>("typed");  // keys typed into an empty edit
    QTest::addColumn<QString>("stored"); // what the field receives
    QTest::addColumn<QString>("blank");  // what an untouched edit stores

    // Masks of the table catalogue.
    QTest::newRow("date") << "!99/99/9999;1;_"
                          << "00/00/0000;_" << true << "12032004"
                          << "12/03/2004"
                          << "  /  /    ";
    // Here the blank character is a space rather than '_', and it passes into the Qt mask
    // unchanged.
    QTest::newRow("due date") << "!99/99/9999;1; "
                              << "00/00/0000; " << true << "10022004"
                              << "10/02/2004"
                              << "  /  /    ";
    QTest::newRow("month") << "!99/9999;1;_"
                           << "00/0000;_" << true << "032005"
                           << "03/2005"
                           << "  /    ";
    // ';0;' stores the digits without the parentheses and hyphen, so the stored length is 11.
    QTest::newRow("telephone") << "!\\(999\\)9999-9999;0; "
                               << "(000)0000-0000; " << false << "02733334444"
                               << "02733334444"
                               << "           ";
    QTest::newRow("telephone, older screens") << "!\\(999\\)000-0000;0;_"
                                              << "(000)999-9999;_" << false << "0273334444"
                                              << "0273334444"
                                              << "          ";
    // Required '0' digits become Qt's required '9'; the '/' and '-' stay in the Qt mask but are
    // not stored.
    QTest::newRow("revenue code") << "000/-0;0; "
                                  << "999/-9; " << false << "1210"
                                  << "1210"
                                  << "    ";
    QTest::newRow("revenue code, DS-MEE") << "000-0;0; "
                                          << "999-9; " << false << "1210"
                                          << "1210"
                                          << "    ";
    // A mask with no ';' fields saves literals and takes '_' as its blank; typing '123' stores
    // '123' padded with spaces to 7.
    QTest::newRow("invoice number") << "9999999"
                                    << "0000000;_" << true << "123"
                                    << "123    "
                                    << "       ";
    // Unfilled optional places are stored as trailing spaces, so the stored text keeps the full
    // length of 15.
    QTest::newRow("counterpart IE") << "999999999999999;0; "
                                    << "000000000000000; " << false << "12345"
                                    << "12345          "
                                    << "               ";
    QTest::newRow("CSIC") << "99999999999999999;0; "
                          << "00000000000000000; " << false << "12345678901234567"
                          << "12345678901234567"
                          << "                 ";
    // An escaped literal loses its backslash in the Qt mask: '\-' becomes '-'.
    QTest::newRow("revenue table code") << "000\\-0;0;_"
                                        << "999-9;_" << false << "1210"
                                        << "1210"
                                        << "    ";
    QTest::newRow("bank municipality code") << "0000\\-0;0;_"
                                            << "9999-9;_" << false << "12345"
                                            << "12345"
                                            << "     ";
    // Masks of the identification numbers.
    QTest::newRow("IE with separators") << "999\\.999\\.99\\-9;1;_"
                                        << "000.000.00-0;_" << true << "123456789"
                                        << "123.456.78-9"
                                        << "   .   .  - ";
    // With one digit missing, the saved literals stay and the last place stores a space.
    QTest::newRow("IE, 8 digits") << "999\\.999\\.99\\-9;1;_"
                                  << "000.000.00-0;_" << true << "12345678"
                                  << "123.456.78- "
                                  << "   .   .  - ";
    QTest::newRow("CNPJ with separators") << "99\\.999\\.999\\/9999\\-99;1;_"
                                          << "00.000.000/0000-00;_" << true << "11222333000181"
                                          << "11.222.333/0001-81"
                                          << "  .   .   /    -  ";
    QTest::newRow("CPF with separators") << "999\\.999\\.999\\-99;1;_"
                                         << "000.000.000-00;_" << true << "11111111111"
                                         << "111.111.111-11"
                                         << "   .   .   -  ";
    QTest::newRow("CPF, digits only") << "999\\.999\\.999\\-99;0; "
                                      << "000.000.000-00; " << false << "11111111111"
                                      << "11111111111"
                                      << "           ";
    QTest::newRow("RENAVAM") << "999999999;0; "
                             << "000000000; " << false << "123456789"
                             << "123456789"
                             << "         ";
    // No fields: literals are saved, "_" marks blanks.
    QTest::newRow("month without fields") << "99/9999"
                                          << "00/0000;_" << true << "012005"
                                          << "01/2005"
                                          << "  /    ";
    // The '>' for upper case is kept and 'L' becomes Qt's 'A', so typing 'sp' stores 'SP'.
    QTest::newRow("upper case letters") << ">LL;0;_"
                                        << ">AA;_" << false << "sp"
                                        << "SP"
                                        << "  ";
}

void TestDbEditMask::translation()
{
    QFETCH(QString, mask);
    QFETCH(QString, qt);
    QFETCH(bool, savesLiterals);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, blank);

    const EditMask m(mask);
    QCOMPARE(m.qtInputMask(), qt);
    QCOMPARE(m.savesLiterals(), savesLiterals);
    // The stored length counts saved literals: 10 for the date, but 11 for the telephone stored as
    // digits only.
    QCOMPARE(m.storedLength(), stored.size());

    QLineEdit edit;
    edit.setInputMask(m.qtInputMask());
    // An untouched edit's display text converts to spaces in each input place, while saved
    // literals stay.
    QCOMPARE(m.storedText(edit.displayText()), blank);
    QVERIFY(m.isBlank(blank));

    QTest::keyClicks(&edit, typed);
    QCOMPARE(m.storedText(edit.displayText()), stored);
    QVERIFY(!m.isBlank(stored));
}

void TestDbEditMask::formatInsertsLiterals_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("formatted");

    // format puts the literals back into digits-only stored text: '1210' becomes '121-0'.
    QTest::newRow("revenue table code") << "000\\-0;0;_"
                                        << "1210"
                                        << "121-0";
    QTest::newRow("bank municipality code") << "0000\\-0;0;_"
                                            << "12345"
                                            << "1234-5";
    QTest::newRow("telephone") << "!\\(999\\)9999-9999;0; "
                               << "02733334444"
                               << "(027)3333-4444";
    // A short value fills the remaining places with spaces: '12' becomes '12 - '.
    QTest::newRow("short value fills with blanks") << "000\\-0;0;_"
                                                   << "12"
                                                   << "12 - ";
    // Stored text that already holds its literals is not given them a second time.
    QTest::newRow("saved literals are kept") << "999\\.999\\.99\\-9;1;_"
                                             << "123.456.78-9"
                                             << "123.456.78-9";
    // A '_' in the mask body is formatted as a space: '1234' becomes '12 34'.
    QTest::newRow("literal blank") << "99_99;0;_"
                                   << "1234"
                                   << "12 34";
}

void TestDbEditMask::formatInsertsLiterals()
{
    QFETCH(QString, mask);
    QFETCH(QString, stored);
    QFETCH(QString, formatted);
    QCOMPARE(EditMask(mask).format(stored), formatted);
}

void TestDbEditMask::storedTextRoundTrip_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedBack"); // read back from the edit

    QTest::newRow("date") << "!99/99/9999;1;_"
                          << "12/03/2004"
                          << "12/03/2004"
                          << "12/03/2004";
    // Spaces in the stored text show as the mask's '_' and read back as spaces.
    QTest::newRow("partly filled date") << "!99/99/9999;1;_"
                                        << "1 /3 /2004"
                                        << "1_/3_/2004"
                                        << "1 /3 /2004";
    // Empty stored text shows all blanks and reads back as spaces around the saved literals.
    QTest::newRow("null IE") << "999\\.999\\.99\\-9;1;_"
                             << ""
                             << "___.___.__-_"
                             << "   .   .  - ";
    QTest::newRow("telephone") << "!\\(999\\)9999-9999;0; "
                               << "02733334444"
                               << "(027)3333-4444"
                               << "02733334444";
    // Leading spaces keep their places, while the trailing places are filled with spaces up to the
    // 15 stored.
    QTest::newRow("leading blanks kept, trailing filled") << "999999999999999;0; "
                                                          << "  345"
                                                          << "  345          "
                                                          << "  345          ";
}

void TestDbEditMask::storedTextRoundTrip()
{
    QFETCH(QString, mask);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, storedBack);

    const EditMask m(mask);
    QCOMPARE(m.shownText(stored), shown);
    QLineEdit edit;
    edit.setInputMask(m.qtInputMask());
    // The edit is given the shown text, so the comparison below tests the input mask as well as
    // shownText.
    edit.setText(m.shownText(stored));
    QCOMPARE(edit.displayText(), shown);
    QCOMPARE(m.storedText(edit.displayText()), storedBack);
}

// QTEST_MAIN creates the application object that QLineEdit needs before it can be built.
QTEST_MAIN(TestDbEditMask)
#include "test_db_edit_mask.moc"
