/*
 * Runs the command-line "dua" command through cli::runCli against a sample data folder. It checks
 * the exit status, the printed boxes, the error text, and whether a PDF was written. Each box is
 * printed on its own line as a number, a caption and a value separated by tabs. Each data row
 * starts from a new temporary root seeded by storeSample, and gets --raiz and --pdf options around
 * its own arguments. The rows cover a DIA-ICMS line, a DS-MEE line chosen with --tipo ds, and a
 * blank form (--avulso) whose boxes all come from options. Status 1 goes with refused values or
 * dates, and 2 with a document, line or municipality that is not found.
 */
#include "app/cli/command.h"
#include "store/tables.h"
#include "support/temp_root.h"

#include <QFileInfo>
#include <QTest>

using namespace diads;

namespace {

int run(const QStringList &args, QString *out, QString *err)
{
    // The streams write into the caller's strings and are flushed when they go out of scope on
    // return, before the caller reads them.
    QTextStream o(out);
    QTextStream e(err);
    return cli::runCli(args, o, e);
}

// A taxpayer of Águas Claras do Varunga (bank code 10152) and its DIA-ICMS of
// 03/2004 with line 40 due (FUNRES code 121-0) and line 41 without a due date.
void storeSample(const QString &folder)
{
    store::Database db(folder);
    store::Table contribuintes(db, u"KADCONTR.DB");
    auto c = contribuintes.newRecord();
    c.setValue(u"NRINSCEST", QStringLiteral("123.456.78-9"));
    c.setValue(u"DSRAZAOSOC", QStringLiteral("Comércio Exemplo Ltda"));
    c.setValue(u"DSENDERECO", QStringLiteral("Rua das Flores, 10"));
    c.setValue(u"CDMUNICIP", QStringLiteral("56014"));
    c.setValue(u"NRTELEFONE", QStringLiteral("2733334444"));
    contribuintes.post(c);
    store::Table dia(db, u"KADDIA.DB");
    auto d = dia.newRecord();
    d.setValue(u"CDINSCEST", QStringLiteral("123.456.78-9"));
    d.setValue(u"DTREF", QStringLiteral("03/2004"));
    d.setValue(u"DIATIPO", 0);
    // The stored code "1210" is printed as "121-0" in box 12.
    d.setValue(u"CDVENC40", QStringLiteral("1210"));
    d.setValue(u"DTVENC40", QDate(2004, 4, 10));
    d.setValue(u"VLVENC40", 1500.5);
    d.setValue(u"CDVENC41", QStringLiteral("1013"));
    d.setValue(u"VLVENC41", 10.0);
    dia.post(d);
    // A DS-MEE/EPPE of 03/2001: 30 000,00 of revenue at a VRTE of 1,5 is 20 000 VRTE,
    // a gross collection of 700 VRTE, so campo 29 (line 45) is 1 050,00.
    store::Table ufir(db, u"UFIR.DB");
    auto v = ufir.newRecord();
    v.setValue(u"AAMMREF", QStringLiteral("200103"));
    v.setValue(u"VLUFIR", 1.5);
    ufir.post(v);
    store::Table ds(db, u"DIASIMPL.DB");
    auto s = ds.newRecord();
    s.setValue(u"NRINSCEST", QStringLiteral("123.456.78-9"));
    s.setValue(u"DTREF", QStringLiteral("200103"));
    s.setValue(u"STORIGINAL", QStringLiteral("0"));
    s.setValue(u"VLRECMEN", 30000.0);
    s.setValue(u"CDVENC45", QStringLiteral("1013"));
    s.setValue(u"DTVENC45", QDate(2001, 4, 10));
    s.setValue(u"CDVENC46", QStringLiteral("1210"));
    s.setValue(u"VLVENC46", 12.0);
    ds.post(s);
}

// Worked total for box 20: 1.000,00 of revenue + 20 of fines + 5 of interest − 100 of credit is
// 925,00. The telephone 27999887766 is printed as "(279)9988-7766".
const QStringList kAvulso = {"dua",        "--avulso",    "--razao",         "Maria da Silva",
                             "--endereco", "Rua A, 1",    "--municipio",     "56049",
                             "--telefone", "27999887766", "--referencia",    "03/2004",
                             "--tipo-id",  "1",           "--identificacao", "11144477735",
                             "--receita",  "101-3",       "--valor",         "1.000,00",
                             "--multas",   "20",          "--juros",         "5",
                             "--credito",  "100"};

} // namespace

class TestCliDua : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printsTheBoxesAndWritesThePdf_data();
    void printsTheBoxesAndWritesThePdf();
};

void TestCliDua::printsTheBoxesAndWritesThePdf_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("outLines");
    QTest::addColumn<QString>("errText");
    const QStringList linha40 = {"dua", "123456789", "03/2004", "--linha", "40"};
    QTest::newRow("due-date line")
        << linha40 + QStringList{"--multas", "10", "--funres", "75,03", "--informacoes", "Parcela\núnica"}
        << 0
        << QStringList{"01\tNOME OU RAZÃO SOCIAL\tComércio Exemplo Ltda",
                       "03\tMUNICÍPIO\tÁguas Claras do Varunga",
                       "05\tTELEFONE\t(27)3333-4444",
                       "06\tINFORMAÇÕES COMPLEMENTARES\tParcela única",
                       "07\tCARIMBO DO CONTRIBUINTE\t",
                       "09\tDATA DE VENCIMENTO\t10/04/2004",
                       "11\tIDENTIFICAÇÃO (N° CPF, CGC, I. EST., RENAVAM)\t123.456.78-9",
                       "12\tCÓDIGO DA RECEITA\t121-0",
                       "13\tCÓDIGO DO MUNICÍPIO\t1015-2",
                       "15\tVALOR DA RECEITA\t1.500,50",
                       "20\tTOTAL A RECOLHER\t1.510,50",
                       "21\tVALOR DO FUNRES - 5%\t75,03"}
        << "Atenção: Dua Impresso corretamente!";
    QTest::newRow("line without due date") << QStringList{"dua", "123456789", "03/2004", "--linha", "41"} << 1
                                           << QStringList() << "DIA/DS/CAFÉ: Preencha a Data de Vencimento";
    QTest::newRow("negative amount") << QStringList{"dua", "123456789", "03/2004", "--linha",
                                                    "40",  "--juros",   "-1"}
                                     << 1 << QStringList() << "Os campos não podem ter valores negativos!";
    QTest::newRow("no such declaration") << QStringList{"dua", "123456789", "04/2004", "--linha", "40"} << 2
                                         << QStringList() << "Documento não encontrado";
    QTest::newRow("not a due-date line")
        << QStringList{"dua", "123456789", "03/2004", "--linha", "39"} << 2 << QStringList() << "--linha";
    const QStringList ds = {"dua", "123456789", "03/2001", "--tipo", "ds", "--linha"};
    QTest::newRow("DS-MEE line 45 hands campo 29")
        << ds + QStringList{"45"} << 0
        << QStringList{"08\tREFERÊNCIA (MÊS/ANO)\t03/2001", "09\tDATA DE VENCIMENTO\t10/04/2001",
                       "12\tCÓDIGO DA RECEITA\t101-3", "15\tVALOR DA RECEITA\t1.050,00",
                       "20\tTOTAL A RECOLHER\t1.050,00"}
        << "Dua Impresso corretamente!";
    QTest::newRow("DS-MEE line without due date")
        << ds + QStringList{"46"} << 1 << QStringList() << "DIA/DS/CAFÉ: Preencha a Data de Vencimento";
    QTest::newRow("DS-MEE has no line 40") << ds + QStringList{"40"} << 2 << QStringList() << "de 45 a 52";
    QTest::newRow("no such DS-MEE") << QStringList{"dua", "123456789", "04/2001", "--tipo",
                                                   "ds",  "--linha",   "45"}
                                    << 2 << QStringList() << "Documento não encontrado";
    QTest::newRow("blank form")
        << kAvulso + QStringList{"--vencimento", "15/04/2004"} << 0
        << QStringList{"05\tTELEFONE\t(279)9988-7766",
                       "10\tTIPO\t1",
                       "11\tIDENTIFICAÇÃO (N° CPF, CGC, I. EST., RENAVAM)\t111.444.777-35",
                       "12\tCÓDIGO DA RECEITA\t101-3",
                       "13\tCÓDIGO DO MUNICÍPIO\t1032-9",
                       "19\tVALOR DO CRÉDITO\t100,00",
                       "20\tTOTAL A RECOLHER\t925,00",
                       "21\tVALOR DO FUNRES - 5%\t"}
        << "Dua Impresso corretamente!";
    // The same blank form with a due date of 01/10/2004 is refused.
    QTest::newRow("due date outside the window")
        << kAvulso + QStringList{"--vencimento", "01/10/2004"} << 1 << QStringList()
        << "DIA/DS/CAFÉ: Data de Vencimento Inválida";
    // A FUNRES value is refused together with revenue code 101-3.
    QTest::newRow("funres with 101-3")
        << kAvulso + QStringList{"--vencimento", "15/04/2004", "--funres", "5"} << 1 << QStringList()
        << "Código de Receita Inválido para preenchimento do FUNRES";
    QTest::newRow("unknown municipality")
        << QStringList(kAvulso).replaceInStrings("56049", "99999") + QStringList{"--vencimento", "15/04/2004"}
        << 2 << QStringList() << "município desconhecido";
}

void TestCliDua::printsTheBoxesAndWritesThePdf()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QStringList, outLines);
    QFETCH(QString, errText);
    test::TempRoot root;
    root.createDataFolder();
    storeSample(root.dataFolder());
    const QString pdf = root.path() + QStringLiteral("/dua.pdf");
    QString out, err;
    // The root and the PDF path wrap every row's arguments, so each row reads its own freshly
    // seeded folder.
    QCOMPARE(run(QStringList{"--raiz", root.path()} + args + QStringList{"--pdf", pdf}, &out, &err), status);
    // A substring check, so a row can give just the telling part of the error.
    QVERIFY2(err.contains(errText), qPrintable(err));
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &l : outLines)
        QVERIFY2(lines.contains(l), qPrintable(l + QStringLiteral(" not in:\n") + out));
    if (status == 0)
        QCOMPARE(lines.size(), 21);
    // A non-empty PDF is expected exactly when the command succeeded, and none when it failed.
    QCOMPARE(QFileInfo(pdf).size() > 0, status == 0);
}

QTEST_MAIN(TestCliDua)
#include "test_cli_dua.moc"
