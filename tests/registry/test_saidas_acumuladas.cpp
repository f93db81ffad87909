/*
 * Tests the accumulated-outputs register on a fresh database per test. Each row belongs to one
 * taxpayer and one month in yyyymm form and holds that month's output total; the start-of-activity
 * date lives on the row of its own month, and moving the date takes it off the old row.
 * SaidasAcumuladas::gravar refuses duplicate or missing months with a UserError. sairDataInicio is
 * the exit check of the typed start date: it reports through a prompter and stores accepted dates.
 * Two taxpayers are used so that writes for one can be seen to leave the other's rows alone.
 */
#include "core/user_error.h"
#include "registry/saidas_acumuladas.h"
#include "store/tables.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;

class TestSaidasAcumuladas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startDateLivesInTheRowOfItsMonth();
    void startDateStoreIsOneTransaction();
    void startDateExit_data();
    void startDateExit();
    void beforePost_data();
    void beforePost();
    void newAndDeleteNeedATaxpayer();
    void deletingTheStartRowRemovesTheStartDate();
    void monthlyTotalsKeepTheStartDate();

private:
    // The assertions below rely on these rows coming back in month order.
    QList<SaidaMes> rows(const QString &ie) { return SaidasAcumuladas(*m_db).saidas(ie); }

    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    const QString m_ie = QStringLiteral("123.456.78-9");
    const QString m_outro = QStringLiteral("000.000.01-9");
};

void TestSaidasAcumuladas::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
}

void TestSaidasAcumuladas::cleanup()
{
    m_db.reset();
    m_root.reset();
}

void TestSaidasAcumuladas::startDateLivesInTheRowOfItsMonth()
{
    // The other taxpayer's date is set first so the end of the test can show that later writes for
    // m_ie did not touch it.
    gravarDataInicioAtividades(*m_db, m_outro, QDate(2003, 3, 1));
    gravarDataInicioAtividades(*m_db, m_ie, QDate(2004, 3, 15));
    QList<SaidaMes> r = rows(m_ie);
    QCOMPARE(r.size(), 1);
    // The date's month had no row, so one is created with a zero total and the date: 15/03/2004
    // goes to "200403".
    QCOMPARE(r.at(0).aammRef, QStringLiteral("200403"));
    QCOMPARE(r.at(0).vlTtSai.toOptional(), std::optional<double>(0.0));
    QCOMPARE(r.at(0).dtIni, std::optional<QDate>(QDate(2004, 3, 15)));

    // May already has a total: it keeps it and takes the date; March keeps its row.
    SaidasAcumuladas(*m_db).gravar(m_ie, {QStringLiteral("200405"), Money(700.0), std::nullopt},
                                   std::nullopt);
    // May already holds 700: it keeps that total and takes the date, while March keeps its row and
    // zero total but loses the date.
    gravarDataInicioAtividades(*m_db, m_ie, QDate(2004, 5, 20));
    r = rows(m_ie);
    QCOMPARE(r.size(), 2);
    QCOMPARE(r.at(0).dtIni, std::nullopt);
    QCOMPARE(r.at(0).vlTtSai.value(), 0.0);
    QCOMPARE(r.at(1).dtIni, std::optional<QDate>(QDate(2004, 5, 20)));
    QCOMPARE(r.at(1).vlTtSai.value(), 700.0);
    QCOMPARE(dataInicioAtividades(*m_db, m_ie), std::optional<QDate>(QDate(2004, 5, 20)));

    // Clearing the date removes only the date; both rows stay.
    gravarDataInicioAtividades(*m_db, m_ie, std::nullopt);
    QCOMPARE(dataInicioAtividades(*m_db, m_ie), std::nullopt);
    QCOMPARE(rows(m_ie).size(), 2);
    QCOMPARE(dataInicioAtividades(*m_db, m_outro), std::optional<QDate>(QDate(2003, 3, 1)));
}

void TestSaidasAcumuladas::startDateStoreIsOneTransaction()
{
    gravarDataInicioAtividades(*m_db, m_ie, QDate(2004, 3, 15));
    // The new month's row cannot be written: the clearing of the old date that
    // came before it must not survive.
    m_db->exec(QStringLiteral("create trigger saidas.recusa before insert on saidas "
                              "begin select raise(abort, 'recusado'); end"));
    // The trigger's abort reaches the caller as a StoreError.
    QVERIFY_THROWS_EXCEPTION(store::StoreError, gravarDataInicioAtividades(*m_db, m_ie, QDate(2004, 5, 20)));
    // March still has its date and May has no row, so the clearing done before the failed insert
    // was rolled back.
    QCOMPARE(dataInicioAtividades(*m_db, m_ie), std::optional<QDate>(QDate(2004, 3, 15)));
    QCOMPARE(rows(m_ie).size(), 1);
}

void TestSaidasAcumuladas::startDateExit_data()
{
    QTest::addColumn<QString>("contribuinte");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<bool>("aceita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QDate>("gravada");
    const QString ie = QStringLiteral("123.456.78-9");
    const QDate antiga(2004, 3, 15);
    // An accepted date is stored and shown as typed.
    QTest::newRow("new date") << ie << "20/05/2004"
                              << "20/05/2004" << true << "" << QDate(2004, 5, 20);
    // Blank-padded day and month are accepted and shown zero-padded.
    QTest::newRow("blanks around numbers") << ie << " 1/ 2/2004"
                                           << "01/02/2004" << true << "" << QDate(2004, 2, 1);
    // 01/01/2002 is accepted and 31/12/2001 is refused with a warning, so the earliest date
    // allowed is the first day of 2002.
    QTest::newRow("01/01/2002 accepted") << ie << "01/01/2002"
                                         << "01/01/2002" << true << "" << QDate(2002, 1, 1);
    // A refused date puts the stored date back into the text and leaves the stored date unchanged.
    QTest::newRow("31/12/2001 warned") << ie << "31/12/2001"
                                       << "15/03/2004" << false
                                       << "Warning|Aviso!|A Data de Início das Atividades deverá ser "
                                          "informada somente se posterior ao Mês de "
                                          "Referência 12/2001."
                                       << antiga;
    QTest::newRow("no such day") << ie << "31/02/2004"
                                 << "15/03/2004" << false << "Error|Erro!|Data de Início Inválida." << antiga;
    QTest::newRow("half typed") << ie << "15/03/    "
                                << "15/03/2004" << false << "Error|Erro!|Data de Início Inválida." << antiga;
    // An all-blank edit is accepted and removes the stored date.
    QTest::newRow("blank removes it") << ie << "  /  /    "
                                      << "" << true << "" << QDate();
    // With no taxpayer chosen the text is accepted, but nothing is stored, so m_ie keeps its old
    // date.
    QTest::newRow("no taxpayer chosen") << ""
                                        << "20/05/2004"
                                        << "20/05/2004" << true << "" << antiga;
}

void TestSaidasAcumuladas::startDateExit()
{
    QFETCH(QString, contribuinte);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(bool, aceita);
    QFETCH(QString, mensagem);
    QFETCH(QDate, gravada);
    // Every row starts from the same stored date, which the refused cases must leave in place.
    gravarDataInicioAtividades(*m_db, m_ie, QDate(2004, 3, 15));
    test::FakePrompter prompter;
    const auto r = SaidasAcumuladas(*m_db).sairDataInicio(contribuinte, digitado, prompter);
    QCOMPARE(r.texto, mostrado);
    QCOMPARE(r.aceita, aceita);
    QCOMPARE(prompter.messages, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // An invalid QDate in the table stands for "no date stored".
    QCOMPARE(dataInicioAtividades(*m_db, m_ie),
             gravada.isValid() ? std::optional<QDate>(gravada) : std::optional<QDate>());
    // No case, including the one with no taxpayer, leaves a row without a taxpayer.
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from saidas where CDINSCEST is null")).toInt(), 0);
}

void TestSaidasAcumuladas::beforePost_data()
{
    QTest::addColumn<QString>("contribuinte");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("mensagem"); // empty: stored
    const QString repetida = QStringLiteral("Ja existe um Total de Saídas para esta referência!");
    // Cases: a new row in a used month is refused, the same month for another taxpayer is allowed,
    // editing a row in place is allowed, moving it onto another used month is refused, moving it
    // to a free month is allowed, and a new row with no month is refused.
    QTest::newRow("second row of a month") << "ie"
                                           << ""
                                           << "200403" << repetida;
    QTest::newRow("same month, other taxpayer") << "outro"
                                                << ""
                                                << "200403"
                                                << "";
    QTest::newRow("value of an existing row") << "ie"
                                              << "200403"
                                              << "200403"
                                              << "";
    QTest::newRow("row moved onto another") << "ie"
                                            << "200403"
                                            << "200404" << repetida;
    QTest::newRow("row moved to a free month") << "ie"
                                               << "200403"
                                               << "200406"
                                               << "";
    QTest::newRow("new row without a month")
        << "ie"
        << ""
        << ""
        << "Referência Invalida! Pressione <ESC> ou digite uma referencia valida.";
}

void TestSaidasAcumuladas::beforePost()
{
    QFETCH(QString, contribuinte);
    QFETCH(QString, inicio);
    QFETCH(QString, mes);
    QFETCH(QString, mensagem);
    SaidasAcumuladas saidas(*m_db);
    // Two rows for m_ie: 200403 holding 10 and 200404 holding 20.
    saidas.gravar(m_ie, {QStringLiteral("200403"), Money(10.0), std::nullopt}, std::nullopt);
    saidas.gravar(m_ie, {QStringLiteral("200404"), Money(20.0), std::nullopt}, std::nullopt);
    const QString ie = contribuinte == "ie" ? m_ie : m_outro;
    // The edited month names the row being changed; an empty table value means a new row.
    const std::optional<QString> edicao = inicio.isEmpty() ? std::nullopt : std::optional<QString>(inicio);
    try {
        saidas.gravar(ie, {mes, Money(99.0), std::nullopt}, edicao);
        // Reaching this line means the row was stored, so the table must expect no message.
        QCOMPARE(QString(), mensagem);
        QCOMPARE(totalSaidas(*m_db, ie, mes)->value(), 99.0);
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("DIA/DS/CAFÉ"));
        QCOMPARE(e.text(), mensagem);
        QCOMPARE(totalSaidas(*m_db, m_ie, QStringLiteral("200403"))->value(), 10.0);
        QCOMPARE(totalSaidas(*m_db, m_ie, QStringLiteral("200404"))->value(), 20.0);
        QCOMPARE(saidas.saidas(ie).size(), ie == m_ie ? 2 : 0);
    }
}

void TestSaidasAcumuladas::newAndDeleteNeedATaxpayer()
{
    try {
        // An empty taxpayer throws, and a chosen one returns without throwing.
        SaidasAcumuladas::exigirContribuinte(QString());
        QFAIL("no taxpayer was accepted");
    } catch (const UserError &e) {
        QCOMPARE(e.text(), QStringLiteral("O contribuinte não foi selecionado!"));
    }
    SaidasAcumuladas::exigirContribuinte(m_ie);
}

void TestSaidasAcumuladas::deletingTheStartRowRemovesTheStartDate()
{
    gravarDataInicioAtividades(*m_db, m_ie, QDate(2004, 3, 15));
    // Deleting the row that carries the date removes the date as well as the row.
    SaidasAcumuladas(*m_db).excluir(m_ie, QStringLiteral("200403"));
    QCOMPARE(dataInicioAtividades(*m_db, m_ie), std::nullopt);
    QVERIFY(rows(m_ie).isEmpty());
}

void TestSaidasAcumuladas::monthlyTotalsKeepTheStartDate()
{
    gravarDataInicioAtividades(*m_db, m_ie, QDate(2004, 3, 15));
    // A month with no row has no total at all, rather than a zero one.
    QCOMPARE(totalSaidas(*m_db, m_ie, QStringLiteral("200404")), std::nullopt);
    // Writing the total of the month that carries the date keeps the date.
    gravarTotalSaidas(*m_db, m_ie, QStringLiteral("200403"), 1234.5);
    gravarTotalSaidas(*m_db, m_ie, QStringLiteral("200404"), 10.0);
    QCOMPARE(totalSaidas(*m_db, m_ie, QStringLiteral("200403"))->value(), 1234.5);
    QCOMPARE(totalSaidas(*m_db, m_ie, QStringLiteral("200404"))->value(), 10.0);
    QCOMPARE(dataInicioAtividades(*m_db, m_ie), std::optional<QDate>(QDate(2004, 3, 15)));
}

QTEST_GUILESS_MAIN(TestSaidasAcumuladas)
#include "test_saidas_acumuladas.moc"
