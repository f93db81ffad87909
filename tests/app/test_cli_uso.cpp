/*
 * Drives the command-line front end through test::runCli and checks, table by table of argument
 * lines, the exit status and what reaches stdout and stderr. Before each row, init gives the test
 * a fresh temporary root with a data folder. Meanwhile DIADS_ROOT points at a second folder
 * without one, so a command that ignored --raiz would fail or leave files there. Rows that name
 * the root use the placeholder "R", which is rewritten to the real path before the run. The last
 * test skips the helper and calls cli::runCli with a command list of its own, to see how an
 * unexpected exception is reported.
 */
#include "app/cli/command.h"
#include "cli_run.h"
#include "core/paths.h"
#include "store/tables.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace diads;

namespace {

test::CliRun run(const QStringList &args)
{
    return test::runCli(args);
}

} // namespace

// How every command reads its line and what it exits with: global options
// anywhere, nothing a command does not take, nothing created under a root but by
// "iniciar", and the exit statuses (0 success, 1 negative result, 2 bad usage or
// failure; a missing document or a damaged table is always 2).
class TestCliUso : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void globalOptionsAnywhere_data();
    void globalOptionsAnywhere();
    void argumentsACommandDoesNotTakeAreRefused_data();
    void argumentsACommandDoesNotTakeAreRefused();
    void missingDocumentAndDamagedTable_data();
    void missingDocumentAndDamagedTable();
    void nothingCreatedUnderARoot_data();
    void nothingCreatedUnderARoot();
    void monthsAreMmAaaa_data();
    void monthsAreMmAaaa();
    void longArgumentIsCutInMessages();
    void otherExceptionsFail();

private:
    std::unique_ptr<test::TempRoot> m_root; // with a data folder
    QTemporaryDir m_other;                  // DIADS_ROOT: a root without one
};

// Runs before every row of every test function, so a table emptied by one row never reaches the
// next.
void TestCliUso::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    // m_other lives as long as the test object, so anything a run writes there stays visible to
    // later tests.
    qputenv("DIADS_ROOT", m_other.path().toUtf8());
}

void TestCliUso::cleanup()
{
    // Cleared after each row, so only code run between init and cleanup sees the variable.
    qunsetenv("DIADS_ROOT");
    m_root.reset();
}

void TestCliUso::globalOptionsAnywhere_data()
{
    QTest::addColumn<QStringList>("args"); // "R" stands for the root with a data folder
    QTest::addColumn<int>("status");
    QTest::newRow("tabelas --raiz") << QStringList{"tabelas", "--raiz", "R"} << 0;
    QTest::newRow("reorganizar --raiz") << QStringList{"reorganizar", "--raiz", "R"} << 0;
    QTest::newRow("contribuintes --hoje --raiz")
        << QStringList{"contribuintes", "--hoje", "01/02/2004", "--raiz", "R"} << 0;
    // --raiz sits before the command and --sim after it, so global options are taken on either
    // side of the command name.
    QTest::newRow("--sim between") << QStringList{"--raiz", "R", "vrte", "--sim"} << 0;
    // A repeated --raiz is bad usage even when both values are the same path.
    QTest::newRow("--raiz twice") << QStringList{"--raiz", "R", "tabelas", "--raiz", "R"} << 2;
    QTest::newRow("--raiz without value") << QStringList{"tabelas", "--raiz"} << 2;
    // A following option is not taken as the root's path, so the line exits 2.
    QTest::newRow("--raiz taking an option") << QStringList{"tabelas", "--raiz", "--sim"} << 2;
}

// DIADS_ROOT names a root without a data folder: a command that used it instead
// of --raiz would fail.
void TestCliUso::globalOptionsAnywhere()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    // The anchors make only an element that is exactly "R" change; every other element keeps its
    // text.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^R$")), m_root->path());
    const test::CliRun r = run(args);
    QVERIFY2(r.status == status, qPrintable(r.err));
    // Whatever the status, no program folder may appear under the DIADS_ROOT folder.
    QVERIFY(!QFile::exists(Paths(m_other.path()).programFolder()));
}

void TestCliUso::argumentsACommandDoesNotTakeAreRefused_data()
{
    QTest::addColumn<QStringList>("args");
    const QString ie = QStringLiteral("081.234.56-7");
    // Every row carries one argument or option too many for its command; --raiz is prepended by
    // the test, so it never counts as the surplus.
    QTest::newRow("versao") << QStringList{"versao", "--x"};
    QTest::newRow("iniciar") << QStringList{"iniciar", "a"};
    QTest::newRow("tabelas") << QStringList{"tabelas", "--todas"};
    QTest::newRow("reorganizar") << QStringList{"reorganizar", "KADDIA.DB"};
    QTest::newRow("contribuintes") << QStringList{"contribuintes", "--ie", ie};
    QTest::newRow("vrte") << QStringList{"vrte", "--x"};
    QTest::newRow("vrte definir") << QStringList{"vrte", "definir", "01/2004", "1,5", "2"};
    QTest::newRow("documentos") << QStringList{"documentos", ie, "--tipo", "dia"};
    QTest::newRow("excluir") << QStringList{"excluir", ie, "01/2004", "02/2004"};
    QTest::newRow("mostrar") << QStringList{"mostrar", ie, "01/2004", "--pdf", "x.pdf"};
    QTest::newRow("verificar") << QStringList{"verificar", ie, "01/2004", "--pdf", "x.pdf"};
    // With --mes, verificar takes only the month, so an inscription after it is refused.
    QTest::newRow("verificar --mes") << QStringList{"verificar", "--mes", "01/2004", ie};
    QTest::newRow("controle --pdf") << QStringList{"controle", ie, "01/2004", "--pdf", "x.pdf"};
    // controle takes an inscription and a month; a third positional word is refused.
    QTest::newRow("controle, a third") << QStringList{"controle", ie, "01/2004", "x"};
}

void TestCliUso::argumentsACommandDoesNotTakeAreRefused()
{
    QFETCH(QStringList, args);
    // The root comes first, so a refusal can only come from the command's own arguments.
    const test::CliRun r = run(QStringList{"--raiz", m_root->path()} + args);
    QCOMPARE(r.status, 2);
    // The usage line names the command, args.first(): both vrte rows must show "Uso: dia-ds-cli
    // vrte".
    QVERIFY2(r.err.contains(QStringLiteral("Uso: dia-ds-cli ") + args.first()), qPrintable(r.err));
    // A refused line writes nothing on stdout.
    QCOMPARE(r.out, QString());
}

void TestCliUso::missingDocumentAndDamagedTable_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("table"); // the table emptied for the damaged case
    const QString ie = QStringLiteral("081.234.56-7");
    // Each row pairs a line with the table whose emptying must make that line fail.
    QTest::newRow("mostrar") << QStringList{"mostrar", ie, "01/2004"} << "KADDIA.DB";
    QTest::newRow("verificar") << QStringList{"verificar", ie, "01/2004"} << "KADDIA.DB";
    QTest::newRow("excluir") << QStringList{"excluir", ie, "01/2004", "--sim"} << "KADDIA.DB";
    QTest::newRow("excluir ds") << QStringList{"excluir", ie, "01/2004", "--tipo", "ds"} << "DIASIMPL.DB";
    QTest::newRow("controle") << QStringList{"controle", ie, "01/2004"} << "KADDIA.DB";
    QTest::newRow("controle cafe") << QStringList{"controle", ie, "01/2004", "--tipo", "cafe"}
                                   << "DECCAFE.DB";
    QTest::newRow("documentos") << QStringList{"documentos", ie} << "KADCONTR.DB";
    QTest::newRow("verificar --mes") << QStringList{"verificar", "--mes", "01/2004"} << "KADDIA.DB";
    QTest::newRow("contribuintes") << QStringList{"contribuintes"} << "KADCONTR.DB";
    QTest::newRow("vrte") << QStringList{"vrte"} << "UFIR.DB";
    QTest::newRow("tabelas") << QStringList{"tabelas"} << "UFIR.DB";
    QTest::newRow("reorganizar") << QStringList{"reorganizar"} << "UFIR.DB";
}

void TestCliUso::missingDocumentAndDamagedTable()
{
    QFETCH(QStringList, args);
    QFETCH(QString, table);
    const QStringList line = QStringList{"--raiz", m_root->path()} + args;
    const test::CliRun missing = run(line);
    // A line names a document when it has more than the command name and is not the --mes form:
    // "excluir ie 01/2004 --sim" does, "verificar --mes 01/2004" and "contribuintes" do not.
    const bool namesADocument = args.size() > 1 && !args.contains(QStringLiteral("--mes"));
    // Before any table is damaged, a named document that does not exist gives 2, and every other
    // line succeeds with 0.
    QVERIFY2(missing.status == (namesADocument ? 2 : 0), qPrintable(missing.err));

    QFile file(m_root->dataFolder() + QLatin1Char('/') + table);
    // Opening with Truncate and closing at once leaves the table in place as a zero-length file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    const test::CliRun damaged = run(line);
    // Damage gives 2 whether or not the line named a document.
    QVERIFY2(damaged.status == 2, qPrintable(damaged.err));
    // The table's file name must appear in the message, on either stream.
    QVERIFY2(QString(damaged.err + damaged.out).contains(table), qPrintable(damaged.err));
    // never a partial line: every line of the output is whole
    for (const QString &l : damaged.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(!l.startsWith(table), qPrintable(l));
}

void TestCliUso::nothingCreatedUnderARoot_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::newRow("versao") << QStringList{"versao"} << 0;
    QTest::newRow("tabelas") << QStringList{"tabelas"} << 2;
    QTest::newRow("contribuintes") << QStringList{"contribuintes"} << 2;
    QTest::newRow("reorganizar") << QStringList{"reorganizar"} << 2;
}

void TestCliUso::nothingCreatedUnderARoot()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QTemporaryDir parent;
    const QString typo = parent.filePath(QStringLiteral("typo"));
    // A root path that does not exist is not created: "versao" still succeeds, and the commands
    // that read tables exit 2.
    QCOMPARE(run(QStringList{"--raiz", typo} + args).status, status);
    QVERIFY(!QFile::exists(typo));
    // An empty --raiz exits 2, even for "versao".
    QCOMPARE(run(QStringList{"--raiz", ""} + args).status, 2);
    // The DIADS_ROOT folder must still be empty. Since that folder is kept between tests, this
    // also covers every earlier run in this object.
    QVERIFY(QDir(m_other.path()).isEmpty());
}

void TestCliUso::monthsAreMmAaaa_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("status");
    QTest::newRow("MM/AAAA") << "01/2004" << 2; // read; the document does not exist
    // "1/04" is still read as a month (see the check below); the four forms after it are refused
    // as invalid.
    QTest::newRow("M/AA") << "1/04" << 2;
    QTest::newRow("trailing letter") << "01/2004x" << 2;
    QTest::newRow("dash") << "01-2004" << 2;
    QTest::newRow("second year") << "01/2004/2005" << 2;
    QTest::newRow("three-digit year") << "01/200" << 2;
}

void TestCliUso::monthsAreMmAaaa()
{
    QFETCH(QString, month);
    QFETCH(int, status);
    const test::CliRun r = run({"--raiz", m_root->path(), "mostrar", "081.234.56-7", month});
    QCOMPARE(r.status, status);
    // Only these two forms are read as a month, and they still exit 2 because the document is
    // missing. The != requires "Referência inválida" in the message exactly when the month was not
    // read.
    const bool read = month == QLatin1String("01/2004") || month == QLatin1String("1/04");
    QVERIFY2(r.err.contains(QStringLiteral("Referência inválida")) != read, qPrintable(r.err));
}

void TestCliUso::longArgumentIsCutInMessages()
{
    // 100000 digits, far past the 2000-character bound below, so a message that quoted the value
    // whole would fail.
    const QString huge(100000, QLatin1Char('9'));
    // The long value is tried as an inscription, as a month, as the command name and as the value
    // given to vrte definir.
    for (const QStringList &args :
         {QStringList{"mostrar", huge, "01/2004"}, QStringList{"mostrar", "1", huge}, QStringList{huge},
          QStringList{"vrte", "definir", "01/2004", huge}}) {
        const test::CliRun r = run(QStringList{"--raiz", m_root->path()} + args);
        // Any non-zero status passes; only the message is checked.
        QVERIFY(r.status != 0);
        QVERIFY2(r.err.size() < 2000, qPrintable(r.err.left(200)));
        // Instead of quoting the text, the message gives its length, here "(100000 caracteres)".
        QVERIFY2(r.err.contains(QStringLiteral("(100000 caracteres)")), qPrintable(r.err.left(400)));
    }
}

void TestCliUso::otherExceptionsFail()
{
    // A single command with both lists empty and cli::Needs::Nothing, whose handler throws a
    // std::runtime_error instead of returning a status.
    const QList<cli::Command> commands{
        {QStringLiteral("falha"), {}, {}, cli::Needs::Nothing, [](cli::CliContext &) -> int {
             throw std::runtime_error("sem memória");
         }}};
    QString out;
    QString err;
    // The two streams write into the QStrings out and err.
    QTextStream o(&out);
    QTextStream e(&err);
    // An exception the command does not handle itself ends as status 2.
    QCOMPARE(cli::runCli(commands, {"falha"}, o, e), 2);
    // QTextStream buffers its writes; flush pushes the pending text into err before it is
    // compared.
    e.flush();
    // The message is the fixed prefix, then the exception's what(), then one newline.
    QCOMPARE(err, QStringLiteral("Erro: falha inesperada: sem memória\n"));
}

QTEST_GUILESS_MAIN(TestCliUso)
#include "test_cli_uso.moc"
