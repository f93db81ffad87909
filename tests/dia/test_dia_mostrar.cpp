#include "app/cli/command.h"
#include "support/registros_dia.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;
using diads::test::kIe;

// `dia-ds-cli mostrar IE MM/AAAA`: the stored declaration as the form shows it, read only.
class TestDiaMostrar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    // The Database opened in init is a local there and is already closed, so only the root needs
    // releasing.
    void cleanup() { m_root.reset(); }

    void mostraCamposELinhas_data();
    void mostraCamposELinhas();
    void naoAlteraNada();
    void recusas_data();
    void recusas();

private:
    // Returns the CLI's exit status. out and err receive whatever the command wrote to standard
    // output and standard error.
    int run(const QStringList &args, QString *out, QString *err);
    std::unique_ptr<test::TempRoot> m_root;
};

void TestDiaMostrar::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    // The fields below feed derived output. VLENERG 1234567.891 is shown as "1.234.567,89", and
    // CDVENC40 "1333" is shown as "133-3".
    store::Database db(m_root->dataFolder());
    test::gravarDeclaracao(db, QStringLiteral("03/2004"), 1,
                           {{"STTIPO", 2.0},
                            {"VLOUTROS04", 36.0},
                            {"DSOUTROS04", "ICMS Estim. Microempresa"},
                            {"VLOUTROS10", 6.0},
                            {"DSOUTROS10", "Crédito"},
                            {"VLICMSREC", 30.0},
                            {"VLAGUA", 0.0},
                            {"VLENERG", 1234567.891},
                            {"DSOUTROS23", "Multa DIA/DS fora do prazo"},
                            {"VLOUTROS23", 54.0},
                            {"CDVENC40", "1333"},
                            {"DTVENC40", QDate(2004, 4, 10)},
                            {"VLVENC40", 30.0},
                            {"CDVENC47", "8010"},
                            {"DTVENC47", QDate(2005, 1, 31)},
                            {"VLVENC47", 54.0},
                            {"DSOBSER", "sem movimento"},
                            {"IC_ATVECO", "C"}});
    test::gravarLinha(db, QStringLiteral("03/2004"), QStringLiteral("1100"), {10.0});
    // Empty braces leave a column null, which prints as an empty cell. The explicit 0.0 in the
    // second column prints as "0,00".
    test::gravarLinha(db, QStringLiteral("03/2004"), QStringLiteral("5900"), {2470.0, 0.0, {}, {}, 2470.0});
    // This declaration gets no lines, which naoAlteraNada relies on when it shows 12/2001.
    test::gravarDeclaracao(
        db, QStringLiteral("12/2001"), {},
        {{"VLDEBPER", 0.1}, {"VLDEBOUT", 0.2}, {"DSOUTROS36", "Frete"}, {"VLOUTROS36", 5.0}});
}

int TestDiaMostrar::run(const QStringList &args, QString *out, QString *err)
{
    QTextStream o(out);
    QTextStream e(err);
    return cli::runCli(QStringList{"--raiz", m_root->path(), "mostrar"} + args, o, e);
}

void TestDiaMostrar::mostraCamposELinhas_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QStringList>("linhas"); // in this order among the output lines
    QTest::newRow("DS, late form")
        << "03/2004"
        << QStringList{"Tipo\tDS",
                       "Forma de Apresentação\tOriginal fora do prazo",
                       "01\tDébito do Período - 01\t",
                       "04\tICMS Estim. Microempresa - 04\t36,00",
                       "05\tTotal do Débito - 05\t36,00",
                       "10\tCrédito - 10\t6,00",
                       "11\tSubTotal - 11\t6,00",
                       "13\tTotal de Créditos - 13\t6,00",
                       "14\tICMS a Recolher - 14\t30,00",
                       "23\tMulta DIA/DS fora do prazo - 23\t54,00",
                       "24\tTotal - 24\t54,00",
                       "25\tÁgua - 25\t0,00",
                       "26\tEnergia Elétrica - 26\t1.234.567,89",
                       "36\tValor Estoque Inicial (2003) - 36\t",
                       "40\t133-3\t10/04/2004\t30,00",
                       "41\t\t\t",
                       "47\t801-0\t31/01/2005\t54,00",
                       "48\tTotal do ICMS a Recolher - 48\t84,00",
                       "Observações\tsem movimento",
                       "Atividade Econômica\tComércio",
                       "1100\tCompras para industrialização, comercialização ou prestação de "
                       "serviços\t10,00\t\t\t\t",
                       "5900\tOutras saídas de mercadorias ou prestações de serviços\t2.470,00\t"
                       "0,00\t\t\t2.470,00"};
    QTest::newRow("DIA-ICMS of 2001") << "12/2001"
                                      << QStringList{"Forma de Apresentação\tOriginal no prazo",
                                                     "01\tDébito do Período - 01\t0,10",
                                                     "04\t- 04\t",
                                                     "05\tTotal do Débito - 05\t0,30",
                                                     "36\tFrete - 36\t5,00",
                                                     "48\tTotal do ICMS a Recolher - 48\t0,00",
                                                     "Observações\t"};
}

void TestDiaMostrar::mostraCamposELinhas()
{
    QFETCH(QString, referencia);
    QFETCH(QStringList, linhas);
    QString out, err;
    QCOMPARE(run({QStringLiteral("081234567"), referencia}, &out, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    // Blank output lines are dropped before matching.
    const QStringList saida = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each expected line is searched for only after the previous match, so a line out of order
    // fails even when it is present.
    qsizetype desde = 0;
    for (const QString &esperada : linhas) {
        const qsizetype em = saida.indexOf(esperada, desde);
        QVERIFY2(em >= 0, qPrintable(QStringLiteral("missing or out of order: ") + esperada));
        desde = em + 1;
    }
    // A list lookup matches whole lines, so for 12/2001 the output must not contain a "Tipo" line
    // with an empty value.
    QVERIFY(!saida.contains(QStringLiteral("Tipo\t")) || referencia != QLatin1String("12/2001"));
}

void TestDiaMostrar::naoAlteraNada()
{
    QString out, err;
    QCOMPARE(run({kIe, QStringLiteral("12/2001")}, &out, &err), 0);
    store::Database db(m_root->dataFolder());
    // No lines created, no derived field written.
    QCOMPARE(store::Table(db, u"KADDIA2.DB").range({kIe, QStringLiteral("12/2001")}).size(), 0);
    // The 03/2004 declaration still has exactly the two lines seeded in init.
    QCOMPARE(store::Table(db, u"KADDIA2.DB").range({kIe, QStringLiteral("03/2004")}).size(), 2);
    // Snapshot taken before 03/2004 is shown and compared with a fresh read afterwards.
    const auto ds = dia::DeclaracaoDia::ler(db, kIe, QStringLiteral("03/2004"));
    QCOMPARE(run({kIe, QStringLiteral("03/2004")}, &out, &err), 0);
    QVERIFY(ds->vazio(u"DSOUTROS36"));
    QVERIFY(*dia::DeclaracaoDia::ler(db, kIe, QStringLiteral("03/2004")) == *ds);
}

void TestDiaMostrar::recusas_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    // Every refusal exits with 2. 04/2004 has no seeded declaration, 13 is not a month, and the
    // last row leaves out the month.
    QTest::newRow("no declaration") << QStringList{"081234567", "04/2004"} << 2;
    QTest::newRow("bad month") << QStringList{"081234567", "13/2004"} << 2;
    QTest::newRow("missing month") << QStringList{"081234567"} << 2;
}

void TestDiaMostrar::recusas()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QString out, err;
    QCOMPARE(run(args, &out, &err), status);
    // On refusal nothing goes to stdout and the message goes to stderr.
    QVERIFY(out.isEmpty());
    QVERIFY(!err.isEmpty());
}

QTEST_GUILESS_MAIN(TestDiaMostrar)
#include "test_dia_mostrar.moc"
