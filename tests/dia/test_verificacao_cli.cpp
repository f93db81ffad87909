/*
 * Runs the verificar command of the command-line entry point against a temporary data folder,
 * checking its standard output, error text and exit status. init stores VRTE 2,0 for 2004 and
 * three declarations: a clean DIA-ICMS of kIe for 03/2004, a kIe declaration for 04/2004 with only
 * an observation, and a DS of kOutra for 03/2004 stored with no fields, which has errors. In these
 * cases, status 0 comes with no errors, 1 with errors found, and 2 with a refused request.
 */
#include "app/cli/command.h"
#include "support/temp_root.h"
#include "verificacao_fixture.h"

#include <QTest>

using namespace diads;
using diads::test::custos;
using diads::test::kIe;
using diads::test::relatorio;
using diads::test::unir;

// `dia-ds-cli verificar`: one declaration's report as the window lists it, or
// every declaration of a month with a summary line each.
class TestVerificacaoCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_root.reset(); }

    void umaDeclaracao_data();
    void umaDeclaracao();
    void recusas_data();
    void recusas();
    void mes();

private:
    int run(const QStringList &args, QString *out, QString *err);
    std::unique_ptr<test::TempRoot> m_root;
};

namespace {
// Inscrição of the second taxpayer, whose field-less DS for 03/2004 supplies the errors.
const QString kOutra = QStringLiteral("010.000.01-9");
}

void TestVerificacaoCli::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    store::Database db(m_root->dataFolder());
    test::gravarVrtes(db, QStringLiteral("200401"), QStringLiteral("200412"), 2.0);
    // 03/2004: a clean DIA-ICMS of kIe and a DS of another taxpayer with errors; 04/2004: an observation
    // only.
    test::gravarDeclaracaoVerificada(db, QStringLiteral("03/2004"), unir(custos(), {{"DIATIPO", 0}}));
    test::gravarDeclaracaoVerificada(
        db, QStringLiteral("04/2004"),
        unir(custos(), {{"DIATIPO", 0}, {"VLOUTROS36", 1.0}, {"VLOUTROS37", 1.0}, {"VLMESSEG", 2.0}}));
    dia::DeclaracaoDia ds = dia::DeclaracaoDia::nova(kOutra, MesReferencia(2004, 3));
    ds.setTipo(DiaTipo::Ds);
    ds.gravar(db);
}

int TestVerificacaoCli::run(const QStringList &args, QString *out, QString *err)
{
    QTextStream o(out);
    QTextStream e(err);
    // Every call gets the test's root folder and a fixed today of 10/05/2004 ahead of the
    // verificar arguments.
    return cli::runCli(QStringList{"--raiz", m_root->path(), "--hoje", "10/05/2004", "verificar"} + args, o,
                       e);
}

void TestVerificacaoCli::umaDeclaracao_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("saida");
    QTest::newRow("clean, IE without separators")
        << QStringList{"081234567", "03/2004"} << 0 << relatorio({}, 0);
    QTest::newRow("only an observation: still 0")
        << QStringList{"081.234.56-7", "04/2004"} << 0
        << relatorio({}, 0,
                     {QStringLiteral(". O campo 15 deve corresponder à diferença  "),
                      QStringLiteral("  entre o campo 13 e o campo 5 ")},
                     1);
}

void TestVerificacaoCli::umaDeclaracao()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QStringList, saida);
    QString out, err;
    QCOMPARE(run(args, &out, &err), status);
    // Each report line is followed by a newline, the last one included, and nothing goes to the
    // error stream.
    QCOMPARE(out, saida.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    QCOMPARE(err, QString());
}

void TestVerificacaoCli::recusas_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("mensagem");
    // An empty mensagem is contained in any error text, so this row checks only the status and the
    // error total in the output.
    QTest::newRow("errors give 1") << QStringList{"010000019", "03/2004"} << 1 << QString();
    QTest::newRow("no such declaration") << QStringList{"081234567", "05/2004"} << 2
                                         << "Não existe DIA-ICMS/DS de 081.234.56-7 na referência 05/2004.";
    QTest::newRow("bad IE") << QStringList{"12", "03/2004"} << 2 << "Inscrição Estadual inválida: 12";
    QTest::newRow("bad month") << QStringList{"--mes", "13/2004"} << 2 << "Referência inválida: 13/2004";
    // The substring "nforme" matches the message whichever case its first letter has.
    QTest::newRow("nothing to verify") << QStringList{} << 2 << "nforme a inscrição estadual e a referência";
}

void TestVerificacaoCli::recusas()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, mensagem);
    QString out, err;
    QCOMPARE(run(args, &out, &err), status);
    QVERIFY2(err.contains(mensagem), qPrintable(err));
    if (status == 1)
        QVERIFY(out.contains(QStringLiteral("Total de Erros        ===>")));
}

// A summary line and the report of each declaration of the month, in inscrição
// order, then the counts; 1 because one of them has errors.
void TestVerificacaoCli::mes()
{
    QString out, err;
    QCOMPARE(run({"--mes", "03/2004"}, &out, &err), 1);
    QStringList linhas = out.split(QLatin1Char('\n'));
    // The output ends with a newline, so splitting leaves an empty last item.
    QCOMPARE(linhas.takeLast(), QString());
    // 010.000.01-9 sorts before kIe, so its summary line comes first.
    QVERIFY(linhas.first().startsWith(QStringLiteral("010.000.01-9\tDS\tErros: ")));
    const int segunda = linhas.indexOf(QStringLiteral("081.234.56-7\tDIA-ICMS\tErros: 0\tObservações: 0"));
    QVERIFY(segunda > 0);
    // Between kIe's summary line and the month's count line lies exactly its clean report.
    QCOMPARE(linhas.mid(segunda + 1, linhas.size() - segunda - 2), relatorio({}, 0));
    QCOMPARE(linhas.last(), QStringLiteral("Declarações de 03/2004: 2\tcom erros: 1\tsem erros: 1"));

    // 04/2004 holds only an observation, so the status is 0. 06/2004 has no declaration, so the
    // run still ends with zero counts and status 0.
    QCOMPARE(run({"--mes", "04/2004"}, &out, &err), 0);
    QCOMPARE(run({"--mes", "06/2004"}, &out, &err), 0);
    QVERIFY(out.endsWith(QStringLiteral("Declarações de 06/2004: 0\tcom erros: 0\tsem erros: 0\n")));
}

QTEST_GUILESS_MAIN(TestVerificacaoCli)
#include "test_verificacao_cli.moc"
