/*
 * Tests the command-line document commands through cli::runCli, and reference parsing through
 * DocumentoRef::ler. Each test runs against a temporary data folder that init seeds with one
 * taxpayer and four documents: DIA 01/2003 with 62 lines, DIA-table 12/2002 (listed as DS), DS-MEE
 * 01/2002, and coffee 05/2004 with 2 items and 3 certificates. run points the CLI at that root
 * with "--raiz", captures stdout and stderr into m_out and m_err, and returns the exit status.
 * count reads table sizes before and after each command. The expected statuses are 0 for success,
 * 1 for a deletion withheld for lack of --sim, and 2 for bad arguments or unknown documents.
 */
#include "app/cli/command.h"
#include "documents/documento_ref.h"
#include "store/tables.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;

// Lets TipoDocumento be used as a QTest data column.
Q_DECLARE_METATYPE(diads::TipoDocumento)

class TestCliDocumentos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void documentNames_data();
    void documentNames();
    void documentosListsTheConsultRows();
    void excluirNeedsSim_data();
    void excluirNeedsSim();
    void excluirRefusals_data();
    void excluirRefusals();

private:
    int run(const QStringList &args);
    // Opens a new Database per query, so counts see whatever runCli committed.
    int count(const QString &sql) { return store::Database(m_root->dataFolder()).scalar(sql).toInt(); }

    std::unique_ptr<test::TempRoot> m_root;
    QString m_out;
    QString m_err;
};

void TestCliDocumentos::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    store::Database db(m_root->dataFolder());
    const QString ie = QStringLiteral("123.456.78-9");
    test::gravarContribuinte(db, test::contribuinte(ie, 0, true));
    test::gravarDia(db, ie, QStringLiteral("01/2003"), 0, 62, 1100);
    test::gravarDia(db, ie, QStringLiteral("12/2002"), 1, 3);
    test::gravarDsMee(db, ie, QStringLiteral("200201"));
    test::gravarCafe(db, ie, QStringLiteral("200405"), 2, 3);
    m_out.clear();
    m_err.clear();
}

void TestCliDocumentos::cleanup()
{
    m_root.reset();
}

int TestCliDocumentos::run(const QStringList &args)
{
    m_out.clear();
    m_err.clear();
    QTextStream o(&m_out);
    QTextStream e(&m_err);
    // Output and error streams write into the member strings that the tests then compare.
    return cli::runCli(QStringList{"--raiz", m_root->path()} + args, o, e);
}

void TestCliDocumentos::documentNames_data()
{
    QTest::addColumn<QString>("ie");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("inscricao"); // empty: refused
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<TipoDocumento>("kind");
    // An empty kind means DIA. In other rows the inscription without separators comes back
    // formatted as 123.456.78-9, and the kind is case-insensitive.
    QTest::newRow("separators, default kind") << "123.456.78-9"
                                              << "01/2003"
                                              << ""
                                              << "123.456.78-9"
                                              << "01/2003" << TipoDocumento::Dia;
    QTest::newRow("digits, ds") << "123456789"
                                << "01/2002"
                                << "ds"
                                << "123.456.78-9"
                                << "01/2002" << TipoDocumento::DsMee;
    QTest::newRow("cafe in capitals") << "123456789"
                                      << "05/2004"
                                      << "CAFE"
                                      << "123.456.78-9"
                                      << "05/2004" << TipoDocumento::Cafe;
    // Eight digits, month 13 and the unknown kind "dua" are refused; each refusal must also fill
    // erro.
    QTest::newRow("eight digits") << "12345678"
                                  << "01/2003"
                                  << ""
                                  << ""
                                  << "" << TipoDocumento::Nenhum;
    QTest::newRow("bad month") << "123456789"
                               << "13/2003"
                               << ""
                               << ""
                               << "" << TipoDocumento::Nenhum;
    QTest::newRow("bad kind") << "123456789"
                              << "01/2003"
                              << "dua"
                              << ""
                              << "" << TipoDocumento::Nenhum;
}

void TestCliDocumentos::documentNames()
{
    QFETCH(QString, ie);
    QFETCH(QString, mes);
    QFETCH(QString, tipo);
    QFETCH(QString, inscricao);
    QFETCH(QString, referencia);
    QFETCH(TipoDocumento, kind);
    QString erro;
    const auto ref = DocumentoRef::ler(ie, mes, tipo, &erro);
    QCOMPARE(ref.has_value(), !inscricao.isEmpty());
    if (!ref) {
        QVERIFY(!erro.isEmpty());
        return;
    }
    QCOMPARE(ref->nrInscEst, inscricao);
    QCOMPARE(ref->mes.toMMAAAA(), referencia);
    QCOMPARE(ref->tipo, kind);
}

void TestCliDocumentos::documentosListsTheConsultRows()
{
    // The exact output pins the listing's order, the tab separator and the padded "DS      "
    // label.
    QCOMPARE(run({"documentos", "123456789"}), 0);
    QCOMPARE(m_out, QStringLiteral("01/2002\tDS - MEE/EPPE\n"
                                   "01/2003\tDIA - ICMS\n"
                                   "12/2002\tDS      \n"
                                   "05/2004\tDeclaração Movimento de Café\n"));
    // Status 2 for a taxpayer not in the register and for a missing inscription.
    QCOMPARE(run({"documentos", "000.000.01-9"}), 2); // not in the register
    QCOMPARE(run({"documentos"}), 2);
}

void TestCliDocumentos::excluirNeedsSim_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("filhos"); // table of its lines or items
    // Columns: arguments after "excluir", the document's printed description, its table, and the
    // table of its lines or items (empty for DS-MEE).
    QTest::newRow("dia") << QStringList{"123.456.78-9", "01/2003"}
                         << "DIA - ICMS 01/2003 de 123.456.78-9 com 62 linhas"
                         << "kaddia"
                         << "kaddia2";
    QTest::newRow("ds-mee") << QStringList{"123456789", "01/2002", "--tipo", "ds"}
                            << "DS - MEE/EPPE 01/2002 de 123.456.78-9"
                            << "diasimpl"
                            << "";
    QTest::newRow("cafe")
        << QStringList{"123456789", "05/2004", "--tipo", "cafe"}
        << "Declaração Movimento de Café 05/2004 de 123.456.78-9 com 2 itens e 3 certificados"
        << "deccafe"
        << "certific";
}

void TestCliDocumentos::excluirNeedsSim()
{
    QFETCH(QStringList, args);
    QFETCH(QString, descricao);
    QFETCH(QString, tabela);
    QFETCH(QString, filhos);
    // Counted first, so the test can check that exactly one document row goes and that child rows
    // shrink.
    const int registros = count("select count(*) from " + tabela);
    const int linhas = filhos.isEmpty() ? 0 : count("select count(*) from " + filhos);

    // Without --sim the command asks, takes the default [não], describes what would be deleted on
    // stderr, returns 1 and leaves the table as it was.
    QCOMPARE(run(QStringList{"excluir"} + args), 1);
    QVERIFY2(m_err.contains("Questão?: Deseja excluir o documento Selecionado? [não]"), qPrintable(m_err));
    QVERIFY2(m_err.contains("Seria excluído: " + descricao), qPrintable(m_err));
    QCOMPARE(count("select count(*) from " + tabela), registros);

    QCOMPARE(run(QStringList{"excluir"} + args + QStringList{"--sim"}), 0);
    QCOMPARE(m_out, "Excluído: " + descricao + "\n");
    QCOMPARE(count("select count(*) from " + tabela), registros - 1);
    if (!filhos.isEmpty())
        QVERIFY(count("select count(*) from " + filhos) < linhas);
    QCOMPARE(run({"documentos", "123456789"}), 0);
    // Deleting one of the four seeded documents leaves three listing lines.
    QCOMPARE(m_out.count('\n'), 3);
}

void TestCliDocumentos::excluirRefusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("erro");
    // --sim is accepted before the subcommand. "wrong kind" asks for coffee where 01/2003 exists
    // only as DIA, so both rows report the document as not found.
    QTest::newRow("no such document") << QStringList{"--sim", "excluir", "123456789", "02/2003"} << 2
                                      << "DIA/DS/CAFÉ: Documento não encontrado";
    QTest::newRow("wrong kind") << QStringList{"--sim", "excluir", "123456789", "01/2003", "--tipo", "cafe"}
                                << 2 << "DIA/DS/CAFÉ: Documento não encontrado";
    QTest::newRow("bad kind") << QStringList{"excluir", "123456789", "01/2003", "--tipo", "x"} << 2 << "";
    QTest::newRow("missing month") << QStringList{"excluir", "123456789"} << 2 << "";
}

void TestCliDocumentos::excluirRefusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, erro);
    QCOMPARE(run(args), status);
    if (!erro.isEmpty())
        QVERIFY2(m_err.contains(erro), qPrintable(m_err));
    // The three document tables still hold the four seeded documents, so no refused command
    // deleted anything.
    QCOMPARE(count("select count(*) from kaddia") + count("select count(*) from diasimpl") +
                 count("select count(*) from deccafe"),
             4);
}

QTEST_GUILESS_MAIN(TestCliDocumentos)
#include "test_cli_documentos.moc"
