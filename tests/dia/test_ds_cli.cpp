/*
 * Runs the command-line entry point in-process against a temporary data root. Each test starts
 * from VRTE values and two DS declarations for 03/2001: a complete one for kIe and a late, mostly
 * blank one for kOutra. run() prefixes every call with the root and a fixed today of 10/04/2001,
 * then captures stdout and stderr into strings, so each test compares the exit status and text
 * lines. init builds a fresh root per test and cleanup drops it, so what verificar stores in one
 * test cannot reach the next.
 */
#include "app/cli/command.h"
#include "dia/declaracao_ds.h"
#include "ds_fixture.h"
#include "support/linhas_saida.h"
#include "support/temp_root.h"
#include "verificacao_fixture.h"

#include <QTest>

using namespace diads;
using diads::test::kIe;
using diads::test::linhasDe;

// `dia-ds-cli mostrar --tipo ds` and `verificar --tipo ds`, and the month's
// batch over every kind.
class TestDsCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    // Releasing the root here pairs with init, so every test function sees only the records init
    // wrote.
    void cleanup() { m_root.reset(); }

    void mostrar();
    void verificar_data();
    void verificar();
    void verificarCorrige();
    void mesComOsDoisTipos();

private:
    // Clears both buffers first, so each call's output is compared alone even when a test calls
    // run several times.
    int run(const QStringList &args, QString *out, QString *err);
    std::unique_ptr<test::TempRoot> m_root;
};

namespace {

// The second taxpayer is passed to the command already punctuated, while kIe is typed as bare
// digits in the arguments; the batch report prints both punctuated.
const QString kOutra = QStringLiteral("010.000.01-9");
} // namespace

void TestDsCli::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    store::Database db(m_root->dataFolder());
    // VRTE 1,5 from 01/2001 to 12/2001 turns the amounts below into the VRTE columns, e.g. 3
    // 000,00 / 1,5 = 2 000,0000 on campo 02; 04/2001 also prices the late fine.
    test::gravarVrtes(db, QStringLiteral("200101"), QStringLiteral("200112"), 1.5);
    // kIe's record starts from test::custos(0.0), so its verification passes; kOutra's record
    // lacks these fields and gets the blank Custos e Despesas message.
    QVariantMap campos = test::custos(0.0);
    campos.insert({{"VLRECEITA", 3000.5},
                   {"VLRECMEN", 3000.0},
                   {"DSSAIDA", QStringLiteral("Ambulantes")},
                   {"VLSAIOUT", 10.0},
                   {"QTEMPREG", 2.0},
                   {"VLDEDAQ20", 200.0},
                   {"CDVENC45", QStringLiteral("1333")},
                   {"DTVENC45", QDate(2001, 4, 10)},
                   {"CDVENC46", QStringLiteral("1333")},
                   {"DTVENC46", QDate(2001, 4, 11)},
                   {"VLVENC46", 5.0}});
    test::gravarDs(db, QStringLiteral("200103"), campos);
    // Another taxpayer's, with quadro D blank and a late form to correct.
    test::gravarDs(db, QStringLiteral("200103"), {{"STORIGINAL", QStringLiteral("2")}}, kOutra);
}

int TestDsCli::run(const QStringList &args, QString *out, QString *err)
{
    out->clear();
    err->clear();
    QTextStream o(out);
    QTextStream e(err);
    // --hoje fixes the date the command works with, which decides the late fine stored by
    // verificar (22,5 at 10/04/2001).
    return cli::runCli(QStringList{"--raiz", m_root->path(), "--hoje", "10/04/2001"} + args, o, e);
}

void TestDsCli::mostrar()
{
    QString out, err;
    QCOMPARE(run({"mostrar", "081234567", "03/2001", "--tipo", "ds"}, &out, &err), 0);
    QCOMPARE(err, QString());
    const QStringList l = linhasDe(out);
    // The form, the VRTE, campos 01 to 44, lines 45 to 52 and total 53.
    QCOMPARE(l.size(), 2 + 44 + 8 + 1);
    QCOMPARE(l.at(0), QStringLiteral("Forma de Apresentação\tOriginal no prazo"));
    QCOMPARE(l.at(1), QStringLiteral("VRTE\t1,5000"));
    // Campo 01 is already in VRTE, so it has a single column with four decimals.
    QCOMPARE(l.at(2), QStringLiteral("01\tReceita Bruta Acumulada no Exercício em VRTE - 01\t3.000,5000"));
    // Money campos print reais then VRTE: 3 000,00 / 1,5 = 2 000,0000.
    QCOMPARE(l.at(3), QStringLiteral("02\tReceita Bruta Mensal - 02\t3.000,00\t2.000,0000"));
    QCOMPARE(l.at(4), QStringLiteral("03\tSaídas com recolhimento de ICMS no ato - 03\t\t"));
    // The free-text description typed for campo 05 replaces its label; 10,00 / 1,5 = 6,6667.
    QCOMPARE(l.at(6), QStringLiteral("05\tAmbulantes - 05\t10,00\t6,6667"));
    // 3 000,00 + 10,00 = 3 010,00, and 3 010,00 / 1,5 = 2 006,6667.
    QCOMPARE(l.at(8), QStringLiteral("07\tTotal das saídas (02+03+04+05+06) - 07\t3.010,00\t2.006,6667"));
    // Campo 08 is derived back from the 20% deduction: 200,00 / 20% = 1 000,00, or 666,6667 VRTE.
    QCOMPARE(
        l.at(9),
        QStringLiteral("08\tEntradas com direito à dedução de 20%, excluído o IPI - 08\t1.000,00\t666,6667"));
    // 2 000 VRTE: gross 20 VRTE; two employees of 4 VRTE; deductions lowered to 12 VRTE.
    QCOMPARE(l.at(16),
             QStringLiteral("15\tValor do recolhimento bruto mensal estimado - 15\t30,00\t20,0000"));
    QCOMPARE(l.at(17),
             QStringLiteral("16\tQuantidade e dedução relativa a empregados - 16\t12,00\t8,0000\t2"));
    // 12,00 for employees plus the 200,00 deduction gives 212,00, which is 141,3333 VRTE before
    // the limit is applied.
    QCOMPARE(l.at(25),
             QStringLiteral("24\tSubtotal das deduções (16+17+18+19+20+21+22+23) - 24\t212,00\t141,3333"));
    // Gross 20 VRTE minus deductions limited to 12 VRTE gives 8 VRTE, which is 12,00 at 1,5.
    QCOMPARE(l.at(28), QStringLiteral("27\tValor do ICMS a recolher - 27\t12,00\t8,0000"));
    // Nothing is compensated on campo 28, so campo 29 repeats campo 27.
    QCOMPARE(l.at(30), QStringLiteral("29\tICMS a recolher líquido - 29\t12,00\t8,0000"));
    // From campo 30 on there is no VRTE column; custos(0.0) prints as 0,00.
    QCOMPARE(l.at(31), QStringLiteral("30\tÁgua - 30\t0,00"));
    QCOMPARE(l.at(45), QStringLiteral("44\t- 44\t"));
    QCOMPARE(l.at(46), QStringLiteral("45\t133-3\t10/04/2001\t12,00"));
    QCOMPARE(l.at(47), QStringLiteral("46\t133-3\t11/04/2001\t5,00"));
    // An unused payment line still prints its three empty columns.
    QCOMPARE(l.at(48), QStringLiteral("47\t\t\t"));
    QCOMPARE(l.last(), QStringLiteral("53\tTotal do ICMS a Recolher - 53\t17,00"));

    // It changes nothing, and a missing declaration is refused.
    QCOMPARE(run({"mostrar", kOutra, "03/2001", "--tipo", "ds"}, &out, &err), 0);
    // STORIGINAL "2" is shown as Original fora do prazo.
    QCOMPARE(linhasDe(out).at(0), QStringLiteral("Forma de Apresentação\tOriginal fora do prazo"));
    store::Database db(m_root->dataFolder());
    QVERIFY(dia::DeclaracaoDs::ler(db, kOutra, QStringLiteral("200103"))->vazio(u"CDVENC52"));
    // A missing declaration exits with 2 and writes its message only to stderr.
    QCOMPARE(run({"mostrar", "081234567", "04/2001", "--tipo", "ds"}, &out, &err), 2);
    QCOMPARE(err, QStringLiteral("DIA/DS/CAFÉ: Documento não encontrado\n"));
}

void TestDsCli::verificar_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("erro");
    // A clean declaration exits with 0 and prints the report with zero errors and zero
    // observations.
    QTest::newRow("clean")
        << QStringList{"081234567", "03/2001", "--tipo", "ds"} << 0
        << "Erros\n\nTotal de Erros        ===>    0\n\nObservações\n\nObservações  ===>    0\n"
        << "";
    QTest::newRow("no such declaration")
        << QStringList{"081234567", "04/2001", "--tipo", "ds"} << 2 << ""
        << "Erro: Não existe DS-MEE/EPPE de 081.234.56-7 na referência 04/2001.\n";
    // Without --tipo the command looks for a DIA-ICMS, and init stored only DS records, so the
    // month has none for kIe.
    QTest::newRow("the DIA-ICMS of the same month does not exist")
        << QStringList{"081234567", "03/2001"} << 2 << ""
        << "Erro: Não existe DIA-ICMS/DS de 081.234.56-7 na referência 03/2001.\n";
}

void TestDsCli::verificar()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, saida);
    QFETCH(QString, erro);
    QString out, err;
    QCOMPARE(run(QStringList{"verificar"} + args, &out, &err), status);
    QCOMPARE(out, saida);
    QCOMPARE(err, erro);
}

// Errors give 1, and the fine of line 52 is stored.
void TestDsCli::verificarCorrige()
{
    QString out, err;
    // Exit status 1 marks a declaration with errors; the report still goes to stdout.
    QCOMPARE(run({"verificar", kOutra, "03/2001", "--tipo", "ds"}, &out, &err), 1);
    const QStringList l = linhasDe(out);
    QCOMPARE(l.at(1),
             QStringLiteral(". Existem campos no quadro Custos e Despesas em branco, preencha com "));
    QCOMPARE(l.last(), QStringLiteral("Observações  ===>    1"));
    store::Database db(m_root->dataFolder());
    const dia::DeclaracaoDs d = *dia::DeclaracaoDs::ler(db, kOutra, QStringLiteral("200103"));
    // At 10/04/2001 the fine is 15 VRTE at 04/2001's 1,5, so 22,5 is stored under code 8010.
    QCOMPARE(d.texto(u"CDVENC52"), QStringLiteral("8010"));
    QCOMPARE(d.valor(u"VLVENC52").value(), 22.5);
}

void TestDsCli::mesComOsDoisTipos()
{
    {
        store::Database db(m_root->dataFolder());
        // The inner scope destroys this handle before runCli works on the same folder.
        test::gravarDeclaracaoVerificada(db, QStringLiteral("03/2001"), test::custos());
    }
    QString out, err;
    // One of the month's declarations has errors, so the whole batch exits with 1.
    QCOMPARE(run({"verificar", "--mes", "03/2001"}, &out, &err), 1);
    const QStringList l = linhasDe(out);
    // kOutra's late DS, with its errors, comes first in the listing.
    QCOMPARE(l.first(), QStringLiteral("010.000.01-9\tDS-MEE\tErros: 2\tObservações: 1"));
    QVERIFY(l.contains(QStringLiteral("081.234.56-7\tDIA-ICMS\tErros: 0\tObservações: 0")));
    QVERIFY(l.contains(QStringLiteral("081.234.56-7\tDS-MEE\tErros: 0\tObservações: 0")));
    // For one taxpayer, the DIA-ICMS line comes before the DS-MEE line.
    QVERIFY(l.indexOf(QStringLiteral("081.234.56-7\tDIA-ICMS\tErros: 0\tObservações: 0")) <
            l.indexOf(QStringLiteral("081.234.56-7\tDS-MEE\tErros: 0\tObservações: 0")));
    // The summary counts all three declarations, DIA-ICMS and DS-MEE alike.
    QCOMPARE(l.last(), QStringLiteral("Declarações de 03/2001: 3\tcom erros: 1\tsem erros: 2"));
}

QTEST_GUILESS_MAIN(TestDsCli)
#include "test_ds_cli.moc"
