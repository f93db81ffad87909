/*
 * Tests the pending-issue verification of a coffee declaration, both as a report of lines and
 * through the window driven by a FakePrompter. It also tests the command line's mostrar, verificar
 * and month batch, run through cli::runCli on a temporary root. init gives every test, and every
 * data row, a fresh root and database. run closes the test's database before calling the command
 * line and opens a new one afterwards, so the test then reads what the command wrote.
 */
#include "app/cli/command.h"
#include "cafe/verificacao_cafe.h"
#include "support/fake_prompter.h"
#include "support/linhas_saida.h"
#include "support/registros_cafe.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;
using diads::test::linhasDe;
using namespace diads::cafe;
using diads::test::kIeCafe;

// The pending verification of the coffee declaration, and the command line's
// mostrar, verificar and month batch over coffee declarations.
class TestCafeVerificacao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row, so no stored header leaks between rows.
    void init();
    void cleanup() { m_root.reset(); }

    void relatorio_data();
    void relatorio();
    void janela();
    void mostrar();
    void verificarCli_data();
    void verificarCli();
    void mes();

private:
    // The reference is valid only until the next call to run, which replaces the database object.
    store::Database &db() { return *m_db; }
    int run(const QStringList &args, QString *out, QString *err);
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
};

namespace {

// A second declarant's IE in formatted form. verificarCli and mes store it for the same month with
// no initial stock.
const QString kOutra = QStringLiteral("010.000.01-9");
// Complete output of a verification that finds nothing: zero errors and zero observations.
const QString kVazio = QStringLiteral("Erros\n\nTotal de Erros        ===>    0\n\nObservações\n\nTotal de "
                                      "Observações  ===>    0\n");

// An invalid QVariant becomes an empty optional, so data rows can say that a stock field is not
// filled in.
std::optional<double> numero(const QVariant &v)
{
    return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
}
} // namespace

void TestCafeVerificacao::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
}

// The test's handle is closed while the command runs on the same data folder. The output buffers
// are cleared so each call's text stands alone.
int TestCafeVerificacao::run(const QStringList &args, QString *out, QString *err)
{
    m_db.reset();
    out->clear();
    err->clear();
    QTextStream o(out);
    QTextStream e(err);
    const int status = cli::runCli(QStringList{"--raiz", m_root->path()} + args, o, e);
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    return status;
}

// Each row stores the month's initial and final stock and, unless anterior is empty, a header for
// the previous month with initial stock 1.0. The expected lines are the report: errors, error
// total, observations, observation total.
void TestCafeVerificacao::relatorio_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QVariant>("inicial");
    QTest::addColumn<QVariant>("final");
    QTest::addColumn<QString>("anterior"); // empty: none
    QTest::addColumn<QVariant>("finalAnterior");
    QTest::addColumn<QStringList>("linhas");
    const QString total0 = QStringLiteral("Total de Erros        ===>    0");
    const QString total1 = QStringLiteral("Total de Erros        ===>    1");
    const QString obs0 = QStringLiteral("Total de Observações  ===>    0");
    const QString obs1 = QStringLiteral("Total de Observações  ===>    1");
    const QString continuidade =
        QStringLiteral(". Estoque Inicial diferente do Estoque Final do mês anterior");
    QTest::newRow("all zero") << "200503" << QVariant(0.0) << QVariant(0.0) << "200502" << QVariant(0.0)
                              << QStringList{"Erros", "", total0, "", "Observações", "", obs0};
    QTest::newRow("no initial stock, positive final")
        << "200503" << QVariant() << QVariant(5.0) << "" << QVariant()
        << QStringList{"Erros", ". Estoque Inicial deve ser preechido", "", total1, "", "Observações", "",
                       obs0};
    QTest::newRow("negative final") << "200503" << QVariant(1.0) << QVariant(-1.0) << "" << QVariant()
                                    << QStringList{"Erros", ". Estoque Final não pode ser negativo",
                                                   "",      total1,
                                                   "",      "Observações",
                                                   "",      obs0};
    // 01/2005 is compared with 12/2004. The initial stock of 3 differs from the previous final of
    // 4, so one observation is reported and no error.
    QTest::newRow("January against December")
        << "200501" << QVariant(3.0) << QVariant(3.0) << "200412" << QVariant(4.0)
        << QStringList{"Erros", "", total0, "", "Observações", continuidade, "", obs1};
    // An empty previous final counts as 0 and so matches an initial stock of 0.
    QTest::newRow("previous final empty counts 0")
        << "200503" << QVariant(0.0) << QVariant(0.0) << "200502" << QVariant()
        << QStringList{"Erros", "", total0, "", "Observações", "", obs0};
    QTest::newRow("no previous month") << "200503" << QVariant(3.0) << QVariant(3.0) << "" << QVariant()
                                       << QStringList{"Erros", "", total0, "", "Observações", "", obs0};
}

void TestCafeVerificacao::relatorio()
{
    QFETCH(QString, ref);
    QFETCH(QVariant, inicial);
    QFETCH(QVariant, final);
    QFETCH(QString, anterior);
    QFETCH(QVariant, finalAnterior);
    QFETCH(QStringList, linhas);
    test::gravarCabecalhoCafe(db(), ref, numero(inicial), numero(final));
    if (!anterior.isEmpty())
        test::gravarCabecalhoCafe(db(), anterior, 1.0, numero(finalAnterior));
    const std::optional<RelatorioPendencias> r = verificarDeclaracaoCafe(db(), kIeCafe, ref);
    QVERIFY(r);
    QCOMPARE(r->linhas(), linhas);
    // A month with no stored header gives no report at all.
    QVERIFY(!verificarDeclaracaoCafe(db(), kIeCafe, QStringLiteral("200504")));
}

// The window: always from the menu (no Cancelar); in a silent run only when
// something was found, with Cancelar, whose answer is the result.
void TestCafeVerificacao::janela()
{
    test::gravarCabecalhoCafe(db(), QStringLiteral("200503"), 0.0, 0.0);
    test::FakePrompter p;
    ResultadoVerificacao r = VerificarPendenciasCafe(db(), kIeCafe, QStringLiteral("200503"), true, p);
    QVERIFY(r.aceito);
    // From the menu (true), the report is shown even with no findings. The prompter records it as
    // "Report" plus the formatted IE.
    QCOMPARE(p.messages, QStringList{QStringLiteral("Report|081.234.56-7")});
    QVERIFY(!p.reportWithCancel);
    p.messages.clear();
    r = VerificarPendenciasCafe(db(), kIeCafe, QStringLiteral("200503"), false, p);
    QVERIFY(r.aceito);
    QVERIFY(p.messages.isEmpty());
    // Only the continuity observation: shown with Cancelar during delivery.
    test::gravarCabecalhoCafe(db(), QStringLiteral("200502"), 0.0, 2.0);
    // The previous final of 2 against the initial 0 gives one observation. The silent run then
    // shows the window with Cancelar, and the queued false answer makes the result not accepted.
    p.reportAnswers = {false};
    r = VerificarPendenciasCafe(db(), kIeCafe, QStringLiteral("200503"), false, p);
    QVERIFY(!r.aceito);
    QVERIFY(p.reportWithCancel);
    QCOMPARE(r.contadorObservacoes, 1);
    QCOMPARE(r.contadorErros, 0);
    // A missing declaration is accepted silently.
    r = VerificarPendenciasCafe(db(), kIeCafe, QStringLiteral("200504"), true, p);
    QVERIFY(r.aceito);
    QVERIFY(!r.encontrada);
}

// Stores a header, an entry item with collected ICMS, and an exit item numbered "2" with 17 bags
// and a certificate of 1500 on sequence 2. The command must print them as tab-separated lines.
void TestCafeVerificacao::mostrar()
{
    test::gravarCabecalhoCafe(db(), QStringLiteral("200503"), 100.0, 93.0);
    cafe::ItemCafe entrada = test::itemCafe(QStringLiteral("200503"), 1);
    entrada.vlIcmsRec = 1234.5;
    test::gravarItemCafe(db(), entrada);
    cafe::ItemCafe saida = test::itemCafe(QStringLiteral("200503"), 2, QStringLiteral("2"));
    saida.stMoviment = QStringLiteral("S");
    saida.qtSacas = 17;
    test::gravarItemCafe(db(), saida);
    test::gravarCertificado(db(), QStringLiteral("200503"), 2, QStringLiteral("1234560"), 1500.0,
                            QStringLiteral("S"));
    QString out, err;
    QCOMPARE(run({"mostrar", "081234567", "03/2005", "--tipo", "cafe"}, &out, &err), 0);
    QCOMPARE(err, QString());
    const QStringList l = linhasDe(out);
    // 3 header lines, the item column header, 2 item lines, the summary header and 12 summary
    // rows: 19 lines.
    QCOMPARE(l.size(), 3 + 1 + 2 + 1 + 12);
    QCOMPARE(l.at(0), QStringLiteral("Forma de Apresentação\tOriginal no prazo"));
    QCOMPARE(l.at(1), QStringLiteral("Estoque Inicial\t100"));
    QCOMPARE(l.at(2), QStringLiteral("Estoque Final\t93"));
    QCOMPARE(l.at(3), QStringLiteral("Seq.\tNúmero Nota Fiscal\tData Emissão\tInsc. Estadual Origem/Destino\t"
                                     "Situação Tributária\tTipo Mov.\tMunicípio UF ou País\tLiga\tEspécie\t"
                                     "Quant. Sacas\tCFOP\tNúmero CSIC\tValor Certificado\tICMS Recolhido\t"
                                     "Insc. Estadual Descarga\tUF"));
    // Money is printed with a dot for thousands and a comma for decimals (1234.5 becomes
    // 1.234,50). Empty fields stay as empty tab-separated columns.
    QCOMPARE(l.at(4), QStringLiteral("1\t1001\t10/03/2005\t082000001\t01\tE\t56014\tAM\tT1\t10\t1101\t\t\t"
                                     "1.234,50\t\t"));
    QCOMPARE(l.at(5),
             QStringLiteral("2\t2\t10/03/2005\t082000001\t01\tS\t56014\tAM\tT1\t17\t1101\t\t1.500,00\t\t\t"));
    QCOMPARE(l.at(6), QStringLiteral("Resumo de Operações\tEntradas\tTributadas\tNão Tribut."));
    QCOMPARE(l.at(7), QStringLiteral("01 - Tributadas internas (dentro do Varunga)\t10\t17\t"));
    QCOMPARE(l.at(8), QStringLiteral("02 - Tributadas interestaduais (de outros Estados)\t\t\t"));
    QCOMPARE(l.last(), QStringLiteral("12 - Armazém\t\t\t"));
    // A month with no declaration exits with status 2, and the message goes to err.
    QCOMPARE(run({"mostrar", "081234567", "04/2005", "--tipo", "cafe"}, &out, &err), 2);
    QCOMPARE(err, QStringLiteral("DIA/DS/CAFÉ: Documento não encontrado\n"));
}

// The exit status is 0 for a clean declaration, 1 when errors are found and 2 when the declaration
// is missing. The IE is accepted both as plain digits and in formatted form.
void TestCafeVerificacao::verificarCli_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("erro");
    QTest::newRow("clean") << QStringList{"081234567", "03/2005", "--tipo", "cafe"} << 0 << kVazio << "";
    QTest::newRow("errors")
        << QStringList{kOutra, "03/2005", "--tipo", "cafe"} << 1
        << "Erros\n. Estoque Inicial deve ser preechido\n\nTotal de Erros        ===>    1\n\n"
           "Observações\n\nTotal de Observações  ===>    0\n"
        << "";
    QTest::newRow("missing")
        << QStringList{"081234567", "04/2005", "--tipo", "cafe"} << 2 << ""
        << "Erro: Não existe declaração do café de 081.234.56-7 na referência 04/2005.\n";
}

void TestCafeVerificacao::verificarCli()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, saida);
    QFETCH(QString, erro);
    test::gravarCabecalhoCafe(db(), QStringLiteral("200503"), 0.0, 0.0);
    // The second declarant's header has no initial stock, so its verification reports exactly one
    // error.
    test::gravarCabecalhoCafe(db(), QStringLiteral("200503"), std::nullopt, 0.0, kOutra);
    QString out, err;
    QCOMPARE(run(QStringList{"verificar"} + args, &out, &err), status);
    QCOMPARE(out, saida);
    QCOMPARE(err, erro);
}

// Runs the batch over every declaration of 03/2005. The 04/2005 header is not counted. The status
// is 1 because one declaration has errors, and the last line gives the totals.
void TestCafeVerificacao::mes()
{
    test::gravarCabecalhoCafe(db(), QStringLiteral("200503"), 0.0, 0.0);
    test::gravarCabecalhoCafe(db(), QStringLiteral("200503"), std::nullopt, 0.0, kOutra);
    test::gravarCabecalhoCafe(db(), QStringLiteral("200504"), 0.0, 0.0);
    QString out, err;
    QCOMPARE(run({"verificar", "--mes", "03/2005"}, &out, &err), 1);
    const QStringList l = linhasDe(out);
    QCOMPARE(l.first(), QStringLiteral("010.000.01-9\tCAFÉ\tErros: 1\tObservações: 0"));
    QVERIFY(l.contains(QStringLiteral("081.234.56-7\tCAFÉ\tErros: 0\tObservações: 0")));
    QCOMPARE(l.last(), QStringLiteral("Declarações de 03/2005: 2\tcom erros: 1\tsem erros: 1"));
}

QTEST_GUILESS_MAIN(TestCafeVerificacao)
#include "test_cafe_verificacao.moc"
