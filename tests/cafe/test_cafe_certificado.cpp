/*
 * Tests the coffee certificate helpers: the check digit and seven-digit form of a typed number,
 * the lookup of an origin certificate (an entry, movement "E") however either side was typed, the
 * refusal rules applied before a certificate is stored, and the text naming where an origin was
 * already used. Each data-driven slot reads its rows from the matching *_data table. The slots
 * that touch storage each build their own TempDataFolder, so certificates stored by one row never
 * reach the next.
 */
#include "cafe/certificado.h"
#include "cafe/mensagens_cafe.h"
#include "support/registros_cafe.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;
using namespace diads::cafe;
using diads::test::kIeCafe;

// The certificate number (check digit, seven digits), the rules for storing one
// and the search for a certificate of origin among all documents.
class TestCafeCertificado : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void digito_data();
    void digito();
    void formas_data();
    void formas();
    void regras_data();
    void regras();
    void origemNormalizada();
    void mensagemOrigem();
};

// Each row gives a typed number, whether its check digit passes, and its normalised form, or empty
// where normalisation gives nothing. Points and dashes are dropped and a six-digit number gains a
// leading zero, so "23456-7" becomes "0234567". A wrong digit still normalises ("23456-0" to
// "0234560"), so normalising does not depend on the digit check.
void TestCafeCertificado::digito_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("normalizado");
    QTest::newRow("plain") << "1234560" << true << "1234560";
    QTest::newRow("with a dash") << "123456-0" << true << "1234560";
    QTest::newRow("with a point and a dash") << "12.3456-0" << true << "1234560";
    QTest::newRow("wrong digit") << "1234561" << false << "1234561";
    QTest::newRow("leading zero added") << "23456-7" << true << "0234567";
    QTest::newRow("leading zero, wrong digit") << "23456-0" << false << "0234560";
    QTest::newRow("remainder 1 gives 0") << "0000060" << true << "0000060";
    QTest::newRow("remainder 0 gives 0") << "0000310" << true << "0000310";
    // Eight digits or a letter leave numeroNormalizado without a value, which value_or in digito
    // turns into the empty string expected here.
    QTest::newRow("eight digits") << "12345678" << false << "";
    QTest::newRow("a letter") << "12345A0" << false << "";
}

void TestCafeCertificado::digito()
{
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    QFETCH(QString, normalizado);
    // The digit check and the normalisation run on the same input, so each row checks the two
    // independently.
    QCOMPARE(digitoVerificadorValido(numero), valido);
    QCOMPARE(numeroNormalizado(numero).value_or(QString()), normalizado);
}

// Rows pair a number as stored with one as sought, and say whether buscarOrigem should find it.
// Separators may stand in for left-out leading zeros only within seven characters. "4-3" fills
// five zeros, but "2-3456-7" has two separators for one missing zero and "023456-7" is eight
// characters, so neither matches. A text that is no number matches as typed, here whatever its
// letter case.
void TestCafeCertificado::formas_data()
{
    QTest::addColumn<QString>("armazenado");
    QTest::addColumn<QString>("procurado");
    QTest::addColumn<bool>("achado");
    QTest::newRow("as typed") << "1234560"
                              << "1234560" << true;
    QTest::newRow("without its leading zero") << "234567"
                                              << "0234567" << true;
    QTest::newRow("with a dash") << "23456-7"
                                 << "0234567" << true;
    QTest::newRow("a dot and a dash") << "2.34567"
                                      << "23456-7" << true;
    QTest::newRow("five zeros left out, separators between") << "4-3"
                                                             << "0000043" << true;
    QTest::newRow("leading blanks") << "     43"
                                    << "43" << true;
    QTest::newRow("trailing separators") << "43--"
                                         << "0000043" << true;
    QTest::newRow("zeros and separators mixed") << "0-0.043"
                                                << "0000043" << true;
    QTest::newRow("more separators than zeros left out") << "2-3456-7"
                                                         << "0234567" << false;
    QTest::newRow("eight characters do not fit the field") << "023456-7"
                                                           << "0234567" << false;
    QTest::newRow("another number ending alike") << "143"
                                                 << "0000043" << false;
    QTest::newRow("another number beginning alike") << "430"
                                                    << "0000043" << false;
    QTest::newRow("a text that is no number, as typed") << "12A4560"
                                                        << "12a4560" << true;
}

// The origin is found whichever way the stored and the sought number were typed,
// among neighbours of the index that share their beginning and exits of the same number.
void TestCafeCertificado::formas()
{
    QFETCH(QString, armazenado);
    QFETCH(QString, procurado);
    QFETCH(bool, achado);
    test::TempDataFolder pasta;
    int seq = 0;
    // Ten lookalikes are stored as entries of 200412 with sequences 1 to 10: partial zeros,
    // prefixes, letters, a longer number and a wrong digit. None of them may be returned for the
    // sought number.
    for (const char *vizinho :
         {"0000042", "0000044", "00000", "0-0", "4", "4-", "43A", "4A3", "0000430", "1234561"})
        test::gravarCertificado(pasta.db(), QStringLiteral("200412"), ++seq, QString::fromLatin1(vizinho),
                                1.0, QStringLiteral("E"));
    // The number is stored first as an exit, and the lookup must still find nothing, since exits
    // are never an origin.
    test::gravarCertificado(pasta.db(), QStringLiteral("200411"), 1, armazenado, 1.0, QStringLiteral("S"));
    QVERIFY(!buscarOrigem(pasta.db(), procurado));
    // Now stored as an entry of 200501 with sequence 7. A match must name this reference and
    // sequence and not one of the 200412 neighbours.
    test::gravarCertificado(pasta.db(), QStringLiteral("200501"), 7, armazenado, 1.0, QStringLiteral("E"));
    const std::optional<OrigemCertificado> o = buscarOrigem(pasta.db(), procurado);
    // A wrong neighbour would carry 200412, so the comparison is false both when nothing is found
    // and when the wrong row is.
    QCOMPARE(o && o->aammRef == QStringLiteral("200501"), achado);
    if (achado)
        QCOMPARE(o->nrSeq, 7);
}

// Columns: the certificate's number, value and movement, the number the edited row held before (an
// invalid QVariant for a new row), and the expected rule, 0 meaning accepted. Rule 1 covers a
// missing or all-zero number, 2 a missing or zero value, 3 the check digit, 4 a number already on
// the item, 5 an origin stored elsewhere, and 6 a second origin on an entry. On edit, keeping the
// held number (however typed) is no change. A new number ("23456-7", the other taxpayer's origin)
// gives 5.
void TestCafeCertificado::regras_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<QVariant>("anterior"); // invalid: a new row
    QTest::addColumn<int>("regra");         // 0: stored
    const QVariant novo;
    QTest::newRow("empty number") << "" << QVariant(5.0) << "S" << novo << 1;
    QTest::newRow("zeros are refused by rule 1") << "0000000" << QVariant(5.0) << "S" << novo << 1;
    QTest::newRow("no value") << "1234560" << QVariant() << "S" << novo << 2;
    QTest::newRow("zero value") << "1234560" << QVariant(0.0) << "S" << novo << 2;
    QTest::newRow("check digit") << "1234561" << QVariant(5.0) << "S" << novo << 3;
    QTest::newRow("text is filled, fails the digit") << "12A4560" << QVariant(5.0) << "S" << novo << 3;
    QTest::newRow("already on the item") << "1234560" << QVariant(5.0) << "S" << novo << 4;
    QTest::newRow("already on the item, typed otherwise") << "123456-0" << QVariant(5.0) << "S" << novo << 4;
    QTest::newRow("an exit may reuse an origin's number") << "0234567" << QVariant(5.0) << "S" << novo << 0;
    QTest::newRow("origin used elsewhere") << "23456-7" << QVariant(5.0) << "E" << novo << 5;
    QTest::newRow("entry holds one already") << "7654324" << QVariant(5.0) << "E" << novo << 6;
    QTest::newRow("the value of the one an entry holds")
        << "1234560" << QVariant(9.0) << "E" << QVariant(QStringLiteral("1234560")) << 0;
    QTest::newRow("same number typed otherwise is not a change")
        << "123456-0" << QVariant(9.0) << "E" << QVariant(QStringLiteral("1234560")) << 0;
    QTest::newRow("new number on edit")
        << "23456-7" << QVariant(9.0) << "E" << QVariant(QStringLiteral("1234560")) << 5;
}

void TestCafeCertificado::regras()
{
    QFETCH(QString, numero);
    QFETCH(QVariant, valor);
    QFETCH(QString, movimento);
    QFETCH(QVariant, anterior);
    QFETCH(int, regra);
    // The only stored certificate belongs to another inscription, so rule 5 can fire only through
    // it.
    test::TempDataFolder pasta;
    // Another taxpayer's origin 0234567, stored as typed.
    test::gravarCertificado(pasta.db(), QStringLiteral("200501"), 3, QStringLiteral("0234567"), 1.0,
                            QStringLiteral("E"), QStringLiteral("082.000.00-1"));
    // The item's current certificates hold 1234560 with the row's own movement, which is what
    // rules 4 and 6 test against.
    const QList<Certificado> doItem{
        {kIeCafe, QStringLiteral("200503"), 1, QStringLiteral("1234560"), 5.0, movimento}};
    // The certificate under test sits on the same item (kIeCafe, 200503, sequence 1). An invalid
    // valor becomes nullopt, which is the "no value" row.
    const Certificado c{kIeCafe,
                        QStringLiteral("200503"),
                        1,
                        numero,
                        valor.isValid() ? std::optional<double>(valor.toDouble()) : std::nullopt,
                        movimento};
    const std::optional<QString> numeroAnterior =
        anterior.isValid() ? std::optional<QString>(anterior.toString()) : std::nullopt;
    const std::optional<RecusaCertificado> r = verificarCertificado(pasta.db(), c, numeroAnterior, doItem);
    // No refusal counts as rule 0, so the accepted rows compare equal.
    QCOMPARE(r ? int(r->regra) : 0, regra);
    // The texts are indexed by rule number. Indices 0 and 5 are left empty, and rule 5's text is
    // never compared here.
    const QStringList mensagens{{},
                                QString::fromUtf8(kMsgCertificadoNumero),
                                QString::fromUtf8(kMsgCertificadoValor),
                                QString::fromUtf8(kMsgCertificadoDigito),
                                QString::fromUtf8(kMsgCertificadoRepetido),
                                {},
                                QString::fromUtf8(kMsgUmCertificadoOrigem)};
    if (r && regra != 5)
        QCOMPARE(r->texto, mensagens.at(regra));
}

// Holds an entry "23456-7" at 200412 sequence 2 and an exit "1234560" at sequence 3.
void TestCafeCertificado::origemNormalizada()
{
    test::TempDataFolder pasta;
    test::gravarCertificado(pasta.db(), QStringLiteral("200412"), 2, QStringLiteral("23456-7"), 1.0,
                            QStringLiteral("E"));
    test::gravarCertificado(pasta.db(), QStringLiteral("200412"), 3, QStringLiteral("1234560"), 1.0,
                            QStringLiteral("S"));
    // Found whichever way either side was typed; exits are no origin.
    for (const char *typed : {"0234567", "234567", "23456-7", "2.3456-7"}) {
        // Each of the four spellings normalises to 0234567, as does the stored "23456-7", so all
        // of them find sequence 2.
        const std::optional<OrigemCertificado> o = buscarOrigem(pasta.db(), QString::fromLatin1(typed));
        QVERIFY2(o, typed);
        QCOMPARE(o->aammRef, QStringLiteral("200412"));
        QCOMPARE(o->nrSeq, 2);
    }
    QVERIFY(!buscarOrigem(pasta.db(), QStringLiteral("1234560")));
}

// origemUsada builds the message from the origin's inscription and reference, so 200412 shows as
// "12/2004". The invoice part appears only once an item exists at that reference and sequence.
void TestCafeCertificado::mensagemOrigem()
{
    test::TempDataFolder pasta;
    const OrigemCertificado origem{kIeCafe, QStringLiteral("200412"), 2};
    const QString inicio =
        QStringLiteral("Número do certificao de origem já utilizado para a Inscrição Estadual "
                       "081.234.56-7, Referência 12/2004");
    const QString fim = QStringLiteral(".   Efetue a correção ou tecle <Esc> para cancelar a linha");
    // Without its item, the invoice part is left out.
    QCOMPARE(origemUsada(pasta.db(), origem).mensagem(), inicio + fim);
    // The item at 200412 sequence 2 with invoice 77 adds ", Nota Fiscal 77 de 10/12/2004", with
    // the date taken from what test::itemCafe gives the item.
    cafe::ItemCafe item = test::itemCafe(QStringLiteral("200412"), 2, QStringLiteral("77"));
    test::gravarItemCafe(pasta.db(), item);
    QCOMPARE(origemUsada(pasta.db(), origem).mensagem(),
             inicio + QStringLiteral(", Nota Fiscal 77 de 10/12/2004") + fim);
}

QTEST_GUILESS_MAIN(TestCafeCertificado)
#include "test_cafe_certificado.moc"
