/*
 * Runs the command-line entry point on a temporary root and checks what it prints for the taxpayer
 * and VRTE listings and for "vrte definir". Each test seeds the database directly inside a scope,
 * so it is closed before the command opens the same folder. run passes a fixed root and "--hoje"
 * value and collects standard output and error into strings. Exit status 0 means success, 1 a
 * rejected value with a message on standard error, and 2 the arguments themselves not being
 * accepted.
 */
#include "app/cli/command.h"
#include "registry/tabela_vrte.h"
#include "store/tables.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;

class TestCliRegistro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void contribuintesListsTheRegister();
    void vrteListsTheMonths();
    void vrteDefinir_data();
    void vrteDefinir();

private:
    int run(const QStringList &args);

    std::unique_ptr<test::TempRoot> m_root;
    QString m_out;
    QString m_err;
};

void TestCliRegistro::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_out.clear();
    m_err.clear();
}

void TestCliRegistro::cleanup()
{
    m_root.reset();
}

int TestCliRegistro::run(const QStringList &args)
{
    QTextStream o(&m_out);
    QTextStream e(&m_err);
    // Both streams append to the members and run never clears them, so a second call in one test
    // sees the first call's text unless the test clears it.
    return cli::runCli(QStringList{"--raiz", m_root->path(), "--hoje", "01/06/2004"} + args, o, e);
}

void TestCliRegistro::contribuintesListsTheRegister()
{
    {
        store::Database db(m_root->dataFolder());
        test::gravarContribuinte(db, test::contribuinte(QStringLiteral("123.456.78-9"), kTpDocDsMee, true));
        test::gravarContribuinte(db, test::contribuinte(QStringLiteral("000.000.01-9")));
    }
    QCOMPARE(run({"contribuintes"}), 0);
    // One line per taxpayer: registration, razão social and document description separated by
    // tabs, in registration order.
    QCOMPARE(m_out, QStringLiteral("000.000.01-9\tComércio 000.000.01-9\tDIA e DS\n"
                                   "123.456.78-9\tComércio 123.456.78-9\tDS-MEE/CAFÉ\n"));
}

void TestCliRegistro::vrteListsTheMonths()
{
    {
        store::Database db(m_root->dataFolder());
        // Months are stored as YYYYMM and printed as MM/YYYY in chronological order, with four
        // decimals and a decimal comma. For example, 1234.5 prints as "1234,5000".
        test::gravarVrte(db, QStringLiteral("200403"), 1.2345);
        test::gravarVrte(db, QStringLiteral("200312"), 1234.5);
    }
    QCOMPARE(run({"vrte"}), 0);
    QCOMPARE(m_out, QStringLiteral("12/2003\t1234,5000\n03/2004\t1,2345\n"));
}

void TestCliRegistro::vrteDefinir_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("tabela"); // the VRTE table afterwards, as "vrte" prints it
    const QString inicial = "01/2004\t1,0000\n03/2004\t1,3000\n";
    QTest::newRow("new month") << QStringList{"05/2004", "1,5"} << 0 << "" << inicial + "05/2004\t1,5000\n";
    // A short month and year such as "5/04" is stored as 05/2004.
    QTest::newRow("typed short") << QStringList{"5/04", "2,25"} << 0 << "" << inicial + "05/2004\t2,2500\n";
    QTest::newRow("existing month changes") << QStringList{"01/2004", "1,75"} << 0 << ""
                                            << "01/2004\t1,7500\n03/2004\t1,3000\n";
    // March 2004 has a DIA stored below, yet its value can still change.
    QTest::newRow("value of a month with a document") << QStringList{"03/2004", "1,31"} << 0 << ""
                                                      << "01/2004\t1,0000\n03/2004\t1,3100\n";
    QTest::newRow("13/2005")
        << QStringList{"13/2005", "1,5"} << 1
        << "DIA/DS/CAFÉ: Referência Invalida! Pressione <ESC> ou digite uma referencia valida.\n"
        << inicial;
    QTest::newRow("empty value") << QStringList{"05/2004", ""} << 1
                                 << "DIA/DS/CAFÉ: Preencha o valor da VRTE!\n"
                                 << inicial;
    QTest::newRow("not a number") << QStringList{"05/2004", "abc"} << 1
                                  << "DIA/DS/CAFÉ: 'abc' não é um valor de ponto flutuante válido.\n"
                                  << inicial;
    // A status-2 row leaves erro empty, so only the status and the unchanged table are checked.
    QTest::newRow("missing value") << QStringList{"05/2004"} << 2 << "" << inicial;
    // A dot is taken as a thousands separator when a comma follows, so "1.500,25" becomes 1500,25.
    // A lone decimal point, as in "1.5", is rejected.
    QTest::newRow("thousands grouped")
        << QStringList{"05/2004", "1.500,25"} << 0 << "" << inicial + "05/2004\t1500,2500\n";
    QTest::newRow("decimal point") << QStringList{"05/2004", "1.5"} << 1
                                   << "DIA/DS/CAFÉ: '1.5' não é um valor de ponto flutuante válido.\n"
                                   << inicial;
    QTest::newRow("decimal point, four decimals")
        << QStringList{"05/2004", "1.2345"} << 1
        << "DIA/DS/CAFÉ: '1.2345' não é um valor de ponto flutuante válido.\n"
        << inicial;
    // A value above 999999999,99 is refused with that limit in the message, and the table keeps
    // only the two seeded months.
    QTest::newRow("beyond every amount") << QStringList{"05/2004", "1e300"} << 1
                                         << "DIA/DS/CAFÉ: O valor digitado não pode exceder 999999999,99!\n"
                                         << inicial;
    // A malformed month or an option the subcommand does not take ends with status 2 and writes
    // nothing.
    QTest::newRow("month with a second year") << QStringList{"01/2005/2006", "1,5"} << 2 << "" << inicial;
    QTest::newRow("month with a dash") << QStringList{"05-2004", "1,5"} << 2 << "" << inicial;
    QTest::newRow("month with a trailing letter") << QStringList{"05/2004x", "1,5"} << 2 << "" << inicial;
    QTest::newRow("an option it does not take")
        << QStringList{"05/2004", "1,5", "--pdf", "x.pdf"} << 2 << "" << inicial;
}

void TestCliRegistro::vrteDefinir()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, erro);
    QFETCH(QString, tabela);
    {
        store::Database db(m_root->dataFolder());
        test::gravarVrte(db, QStringLiteral("200401"), 1.0);
        test::gravarVrte(db, QStringLiteral("200403"), 1.3);
        // A DIA referencing 03/2004, used by the row that changes that month.
        test::gravarDia(db, QStringLiteral("000.000.01-9"), QStringLiteral("03/2004"));
    }
    QCOMPARE(run(QStringList{"vrte", "definir"} + args), status);
    if (!erro.isEmpty())
        QCOMPARE(m_err, erro);
    // Clears the first command's output so the listing is compared alone.
    m_out.clear();
    QCOMPARE(run({"vrte"}), 0);
    QCOMPARE(m_out, tabela);
}

QTEST_GUILESS_MAIN(TestCliRegistro)
#include "test_cli_registro.moc"
