/*
 * Tests TabelaVrte and the month-typing helpers, each against a fresh temporary database. For each
 * typed month text and a given "today", the test checks the AAMM key that digitarMesTabela returns
 * or its refusal. The gravar rows start from two stored VRTEs and an optional DIA or DS-MEE
 * document, then check which new rows and edits are accepted or refused. The excluir rows check
 * which stored documents block a delete, and the last test covers meses, valor and exigir. Every
 * refusal must be a UserError with an exact caption and text, and a refused write must leave the
 * table exactly as it was.
 */
#include "core/clock.h"
#include "core/referencia.h"
#include "core/user_error.h"
#include "registry/mes_tabela.h"
#include "registry/tabela_vrte.h"
#include "store/tables.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;

class TestTabelaVrte : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void typingAMonth_data();
    void typingAMonth();
    void beforePost_data();
    void beforePost();
    void deleteRefusedWhileDocumentsUseTheMonth_data();
    void deleteRefusedWhileDocumentsUseTheMonth();
    void valueQueriesAndTheDocumentsRequirement();

private:
    // init rebuilds both members before every test function and every data row, so each beforePost
    // row starts with only the VRTEs it stores itself.
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
};

// The data folder must exist before store::Database is opened on it.
void TestTabelaVrte::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
}

// The database is reset before the temporary root whose folder it was opened on, the reverse of
// the order init built them in.
void TestTabelaVrte::cleanup()
{
    m_db.reset();
    m_root.reset();
}

void TestTabelaVrte::typingAMonth_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("armazenado"); // empty: refused
    // Used as "today" by most rows; the two-digit year "05" is expected to read as 2005 against
    // it.
    const QDate y2k(2004, 6, 1);
    QTest::newRow("full month") << y2k << "03/2004"
                                << "200403";
    // Blanks pad the month and year as in a masked field; month "1" with year "05" gives key
    // 200501.
    QTest::newRow("1/05 is January 2005") << y2k << "1 /05  "
                                          << "200501";
    // Underscores are treated like the blanks of the row above and give the same key.
    QTest::newRow("underscores as blanks") << y2k << "1_/05__"
                                           << "200501";
    // With today set to the last day of 1999, the two-digit year 95 is expected to read as 1995.
    QTest::newRow("19 up to 1999") << QDate(1999, 12, 31) << "1 /95  "
                                   << "199501";
    // Months outside 01 to 12 are refused, both 13 and 00.
    QTest::newRow("13/2005") << y2k << "13/2005"
                             << "";
    QTest::newRow("00/2005") << y2k << "00/2005"
                             << "";
    // 1989 is refused while the next row accepts 1990, so 1990 is the lowest year taken.
    QTest::newRow("05/1989") << y2k << "05/1989"
                             << "";
    QTest::newRow("05/1990") << y2k << "05/1990"
                             << "199005";
    QTest::newRow("three-digit year") << y2k << "05/200 "
                                      << "";
    // A mask with no digits at all is refused, not read as an empty month.
    QTest::newRow("blank") << y2k << "  /    "
                           << "";
}

void TestTabelaVrte::typingAMonth()
{
    QFETCH(QDate, hoje);
    QFETCH(QString, digitado);
    QFETCH(QString, armazenado);
    // Set for every row, since the "19 up to 1999" row only passes with its own date.
    diads::clock().setToday(hoje);
    try {
        // On success the AAMM key comes back, and exibirMesTabela must render it as toMMAAAA does,
        // e.g. 200403 and its MM/AAAA form.
        const QString aamm = digitarMesTabela(digitado);
        QCOMPARE(aamm, armazenado);
        QCOMPARE(exibirMesTabela(aamm), toMMAAAA(armazenado));
    } catch (const UserError &e) {
        // A throw is only allowed for rows expecting no key; a row expecting a key that gets one
        // wrong fails at the comparison above instead.
        QVERIFY(armazenado.isEmpty());
        QCOMPARE(e.caption(), QStringLiteral("DIA/DS/CAFÉ"));
        QCOMPARE(e.text(),
                 QStringLiteral("Referência Invalida! Pressione <ESC> ou digite uma referencia valida."));
    }
}

void TestTabelaVrte::beforePost_data()
{
    QTest::addColumn<QString>("documento"); // "dia" (MM/AAAA) or "ds" stored for 03/2004
    QTest::addColumn<QString>("inicio");    // edit-start month; empty: new row
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("mensagem");
    // Default value for rows where the value plays no part in the outcome.
    const QVariant v(1.5);
    const QString alterada =
        "Existe um documento neste mes de referencia e esta VRTE não podera ser alterada";
    // Same month, new value: a DIA in the month does not block changing the value.
    QTest::newRow("value of a month with a DIA changes") << "dia"
                                                         << "200403"
                                                         << "200403" << QVariant(2.1) << "";
    QTest::newRow("month with a DIA cannot move") << "dia"
                                                  << "200403"
                                                  << "200404" << v << alterada;
    QTest::newRow("month with a DS-MEE cannot move") << "ds"
                                                     << "200403"
                                                     << "200406" << v << alterada;
    QTest::newRow("month without documents moves") << ""
                                                   << "200403"
                                                   << "200406" << v << "";
    // Moving 200403 onto the existing 200401 while a DIA uses 200403 reports the document message,
    // so the document check is made before the duplicate check.
    QTest::newRow("documents win over duplicate") << "dia"
                                                  << "200403"
                                                  << "200401" << v << alterada;
    QTest::newRow("moved onto another month") << ""
                                              << "200403"
                                              << "200401" << v << "Ja existe uma VRTE com esta referência!";
    QTest::newRow("second row for a month") << ""
                                            << ""
                                            << "200401" << v << "Ja existe uma VRTE com esta referência!";
    QTest::newRow("new row without value") << ""
                                           << ""
                                           << "200407" << QVariant() << "Preencha o valor da VRTE!";
    // With both a duplicate month and no value, the duplicate is the one reported.
    QTest::newRow("duplicate before empty value")
        << ""
        << ""
        << "200401" << QVariant() << "Ja existe uma VRTE com esta referência!";
    // A row with a value but no month is refused with the same text as a badly typed month.
    QTest::newRow("value without a month")
        << ""
        << ""
        << "" << v << "Referência Invalida! Pressione <ESC> ou digite uma referencia valida.";
    QTest::newRow("new month") << ""
                               << ""
                               << "200407" << v << "";
}

void TestTabelaVrte::beforePost()
{
    QFETCH(QString, documento);
    QFETCH(QString, inicio);
    QFETCH(QString, mes);
    QFETCH(QVariant, valor);
    QFETCH(QString, mensagem);
    // Every row starts from 200401 = 1.1 and 200403 = 1.3; the rows above move onto or next to
    // these two months.
    test::gravarVrte(*m_db, QStringLiteral("200401"), 1.1);
    test::gravarVrte(*m_db, QStringLiteral("200403"), 1.3);
    // The DIA is keyed by the month as MM/AAAA, while the DS-MEE below uses AAMM, as the column
    // comment says.
    if (documento == "dia")
        test::gravarDia(*m_db, QStringLiteral("000.000.01-9"), QStringLiteral("03/2004"));
    if (documento == "ds")
        test::gravarDsMee(*m_db, QStringLiteral("000.000.01-9"), QStringLiteral("200403"));
    TabelaVrte tabela(*m_db);
    const QList<Vrte> antes = tabela.meses();
    const Vrte linha{mes, Money::fromVariant(valor)};
    // An empty inicio means a new row; otherwise it is the key the edited row had before the edit.
    const std::optional<QString> edicao = inicio.isEmpty() ? std::nullopt : std::optional<QString>(inicio);
    try {
        // On success, a new row adds one month and an edit keeps the count; a moved month must
        // leave no row under its old key.
        tabela.gravar(linha, edicao);
        QCOMPARE(QString(), mensagem);
        QCOMPARE(tabela.valor(mes)->value(), valor.toDouble());
        QCOMPARE(tabela.meses().size(), edicao ? antes.size() : antes.size() + 1);
        if (edicao && *edicao != mes)
            QVERIFY(!tabela.existe(*edicao));
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("DIA/DS/CAFÉ"));
        QCOMPARE(e.text(), mensagem);
        // A refusal must leave every key and value as in the snapshot taken before gravar, so
        // nothing is written on any refused path.
        const QList<Vrte> depois = tabela.meses();
        QCOMPARE(depois.size(), antes.size());
        for (int i = 0; i < antes.size(); ++i) {
            QCOMPARE(depois.at(i).aammRef, antes.at(i).aammRef);
            QCOMPARE(depois.at(i).vlUfir.value(), antes.at(i).vlUfir.value());
        }
    }
}

void TestTabelaVrte::deleteRefusedWhileDocumentsUseTheMonth_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<bool>("apagada");
    QTest::newRow("DIA-ICMS of another taxpayer") << "dia" << false;
    QTest::newRow("DS-MEE/EPPE") << "ds" << false;
    // A coffee declaration for the month does not block the delete.
    QTest::newRow("coffee needs no VRTE") << "cafe" << true;
    // A DIA of 04/2003 does not block deleting 200403.
    QTest::newRow("DIA of another month") << "dia-outro" << true;
}

void TestTabelaVrte::deleteRefusedWhileDocumentsUseTheMonth()
{
    QFETCH(QString, documento);
    QFETCH(bool, apagada);
    const QString ie = QStringLiteral("000.000.01-9");
    test::gravarVrte(*m_db, QStringLiteral("200403"), 1.3);
    if (documento == "dia")
        test::gravarDia(*m_db, ie, QStringLiteral("03/2004"));
    if (documento == "dia-outro")
        test::gravarDia(*m_db, ie, QStringLiteral("04/2003"));
    if (documento == "ds")
        test::gravarDsMee(*m_db, ie, QStringLiteral("200403"));
    if (documento == "cafe")
        test::gravarCafe(*m_db, ie, QStringLiteral("200403"));
    TabelaVrte tabela(*m_db);
    try {
        tabela.excluir(QStringLiteral("200403"));
        QVERIFY(apagada);
    } catch (const UserError &e) {
        QVERIFY(!apagada);
        QCOMPARE(
            e.text(),
            QStringLiteral("Existe um documento neste mes de referencia e esta VRTE não podera ser apagada"));
    }
    // Checked on both paths: the month is gone only when the row expects the delete to succeed.
    QCOMPARE(tabela.existe(QStringLiteral("200403")), !apagada);
}

void TestTabelaVrte::valueQueriesAndTheDocumentsRequirement()
{
    // Stored out of month order, so that the ordering of meses is actually tested.
    test::gravarVrte(*m_db, QStringLiteral("200403"), 1.2345);
    test::gravarVrte(*m_db, QStringLiteral("200312"), 1.1);
    TabelaVrte tabela(*m_db);
    const QList<Vrte> meses = tabela.meses();
    QCOMPARE(meses.size(), 2);
    // meses comes back in ascending month order: 200312 comes first although it was stored second.
    QCOMPARE(meses.first().aammRef, QStringLiteral("200312"));
    QCOMPARE(tabela.valor(QStringLiteral("200403"))->value(), 1.2345);
    // valor returns an empty result for a month with no VRTE, and test code reaches its value
    // through ->value() only when the month is known to exist.
    QVERIFY(!tabela.valor(QStringLiteral("200404")));
    // exigir returns silently for a month that has a VRTE and throws for one that does not; this
    // refusal uses the caption "Erro", unlike the others.
    tabela.exigir(MesReferencia(2004, 3));
    try {
        tabela.exigir(MesReferencia(2004, 4));
        QFAIL("a month without VRTE was accepted");
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("Erro"));
        QCOMPARE(e.text(), QString::fromUtf8(kMsgVrteNaoRegistrada));
    }
}

QTEST_GUILESS_MAIN(TestTabelaVrte)
#include "test_tabela_vrte.moc"
