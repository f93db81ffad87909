/*
 * Runs the load-file importer end to end against a fresh temporary database for each case.
 * `cadastrar` seeds the same taxpayers, VRTE months, one DS-MEE/EPPE document and one coffee
 * declaration before every run. `::importar` feeds the file bytes through a read-only QBuffer into
 * ImportacaoCarga and collects the log lines, the result and the prompter messages. The
 * data-driven `importar` test compares these and then runs SQL checks, each row rendered as text
 * with its values joined by "|". Two further tests cover a declaration whose storing is refused by
 * the database and a stop that keeps earlier declarations.
 */
#include "carga_teste.h"

#include "core/progress.h"
#include "import/importacao_carga.h"
#include "import/log_carga.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QBuffer>
#include <QtTest>

using namespace diads;
using namespace diads::test;

namespace {

// Taxpayers of every row: a DIA-ICMS filer who also declares coffee, a DS-MEE/EPPE
// filer, and a DIA-ICMS filer without coffee.
const QByteArray kDia = "081234567";
const QByteArray kMee = "222222222";
const QByteArray kSemCafe = "333333333";

// Seeds the state every case starts from; each test creates a fresh TempDataFolder and calls this
// first, so rows stored by one case never reach another.
void cadastrar(store::Database &db)
{
    gravarContribuinte(db, contribuinte(QStringLiteral("081.234.56-7"), 0, true));
    gravarContribuinte(db, contribuinte(QStringLiteral("222.222.22-2"), 1));
    gravarContribuinte(db, contribuinte(QStringLiteral("333.333.33-3"), 0, false));
    // Only 200401 and 200105 have a VRTE, so the DS of 02/2004 case is refused for lack of one.
    gravarVrte(db, QStringLiteral("200401"), 1.5);
    gravarVrte(db, QStringLiteral("200105"), 1.0);
    // This 12/2003 document makes the 12/2003 DIA-ICMS of the same taxpayer an existing document,
    // and it is the extra diasimpl row counted by several checks, e.g. the 200312 row next to
    // 200105.
    gravarDsMee(db, QStringLiteral("222.222.22-2"), QStringLiteral("200312"));
    // A certificate of origin of 12/2003, which an imported entry may not use again.
    db.exec(QStringLiteral(
        "insert into deccafe (NRINSCEST, AAMMREF, STORIGINAL) values ('081.234.56-7', '200312', "
        "'0')"));
    // Entry of invoice 0000777 with sequence 4 and certificate 0234567; the certificate-rule case
    // expects its reference, invoice number and date to appear in its log message.
    db.exec(
        QStringLiteral("insert into movcafe (NRINSCEST, AAMMREF, DTNOTA, NRNOTA, STMOVIMENT, NRSEQ) values "
                       "('081.234.56-7', '200312', '2003-12-10', '0000777', 'E', 4)"));
    db.exec(
        QStringLiteral("insert into certific (NRINSCEST, AAMMREF, NRSEQ, NRCERTIFIC, VLCERTIFIC, STMOVIMENT) "
                       "values ('081.234.56-7', '200312', 4, '0234567', 10, 'E')"));
}

// Each row of a query as its values joined by "|".
QStringList consultar(store::Database &db, const QString &sql)
{
    // Null values become the literal text NULL, so an expectation can tell a null column from an
    // empty string or a zero.
    QStringList linhas;
    for (const store::Row &row : db.select(sql)) {
        QStringList valores;
        for (int i = 0; i < row.size(); ++i)
            valores << (row.value(i).isNull() ? QStringLiteral("NULL") : row.value(i).toString());
        linhas << valores.join(QLatin1Char('|'));
    }
    return linhas;
}

// Everything one run produced, compared by the tests after the import returns.
struct Execucao
{
    // Lines in the order the LogCarga callback delivered them.
    QStringList log;
    carga::ImportacaoCarga::Resultado resultado;
    // The prompter's recorded messages, e.g. the single warning about references after 12/2005.
    QStringList mensagens;
};

// The content is copied into a local because QBuffer takes a non-const pointer; `dados` must
// outlive `arquivo`, which holds for two locals in this order.
Execucao importar(store::Database &db, const QByteArray &conteudo)
{
    QByteArray dados = conteudo;
    QBuffer arquivo(&dados);
    arquivo.open(QIODevice::ReadOnly);
    Execucao e;
    // The callback captures `e` by reference; this is sound because `log` and `importacao` are
    // destroyed before `e` is returned.
    carga::LogCarga log([&](const QString &linha) { e.log << linha; });
    FakePrompter prompter;
    NoProgress progresso;
    carga::ImportacaoCarga importacao(db, prompter, progresso);
    e.resultado = importacao.importar(arquivo, log);
    e.mensagens = prompter.messages;
    return e;
}

// "sql => row; row" checks.
using Verificacoes = QList<std::pair<QString, QStringList>>;

} // namespace

class TestImportacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importar_data();
    void importar();
    void declaracaoRecusadaNaoDeixaNada();
    void paradaMantemAnteriores();
};

// Each row gives the file bytes, the exact expected log and the SQL checks; lines in messages are
// numbered from 1 at the header.
void TestImportacao::importar_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<Verificacoes>("verificacoes");

    const QByteArray valor = "00000012345"; // 123,45
    const QStringList ignoradas3a5 = {QStringLiteral("3 Linha Ignorada"), QStringLiteral("4 Linha Ignorada"),
                                      QStringLiteral("5 Linha Ignorada")};
    const QString contaDia = QStringLiteral("select count(*) from kaddia");
    const QString contaLinhas = QStringLiteral("select count(*) from kaddia2");

    // Trace of the expectations: trailing blanks of the text at 136 are dropped, the all-blank
    // field at 265 becomes NULL, 99999999999 becomes 999999999.99, and 00000150000 becomes a base
    // of 1500. A 2004 declaration yields 62 kaddia2 rows, including zero-valued lines such as
    // 1100.
    QTest::newRow("DIA-ICMS 2004 with lines, due date and the summary")
        << arquivo({kCabecalho,
                    r2(kDia, "01", "2004", '1',
                       {{17, "3"},
                        {18, valor},
                        {136, "Outros cr\xe9"
                              "ditos   "},
                        {265, "                              "},
                        {377, "99999999999"}}),
                    r3({{2, "00000000100"}, {183, "Estoque final"}}),
                    r4({{2, "1234"}, {6, "15042005"}, {14, valor}, {25, "0000"}, {29, "00000000"}}),
                    r5("5100", "00000150000"), r5("1100"), rD()})
        << sumario()
        << Verificacoes{
               {QStringLiteral(
                    "select CDINSCEST, DTREF, STTIPO, VLDEBPER, DSOUTROS10, DSOUTROS21, VLOUTROS23, "
                    "DIATIPO, VLAGUA, DSOUTROS36 from kaddia"),
                {QStringLiteral(
                    "081.234.56-7|01/2004|2|123.45|Outros cr\u00e9ditos|NULL|999999999.99|0|1|NULL")}},
               {QStringLiteral("select CDVENC40, DTVENC40, VLVENC40, CDVENC41, DTVENC41 from kaddia"),
                {QStringLiteral("1234|2005-04-15|123.45|NULL|NULL")}},
               {contaLinhas, {QStringLiteral("62")}},
               {QStringLiteral("select NRLINHA, VLCONTABIL, VLBASE from kaddia2 where VLBASE is not null "
                               "order by NRLINHA"),
                {QStringLiteral("1100|0|0"), QStringLiteral("5100|0|1500")}}};

    // The counts match the LF-only files, so the CR of each line end must be discarded.
    QTest::newRow("CR LF line ends")
        << arquivo({kCabecalho, r2(kDia, "01", "2004"), r3(), r4(), r5("5100"), rD()}, "\r\n") << sumario()
        << Verificacoes{{contaDia, {QStringLiteral("1")}}, {contaLinhas, {QStringLiteral("62")}}};

    // A 05/2001 declaration yields 44 kaddia2 rows against 62 for 2004, and its summary line is
    // stored as NRLINHA 11.
    QTest::newRow("summary lines of 2002: three-character code")
        << arquivo({kCabecalho, r2(kDia, "05", "2001"), r3(), r4(),
                    "5110" + QByteArray("00000012345") + QByteArray(44, '0'), rD()})
        << sumario()
        << Verificacoes{{QStringLiteral("select NRLINHA, VLCONTABIL from kaddia2 where VLCONTABIL <> 0"),
                         {QStringLiteral("11|123.45")}},
                        {contaLinhas, {QStringLiteral("44")}}};

    // Messages 6, 7 and 8 follow the file line numbers of the second 5100, 9999 and 51X0. The
    // first 5100 keeps its base of 123.45, and the declaration is still stored.
    QTest::newRow("repeated and invalid summary-line codes")
        << arquivo({kCabecalho, r2(kDia, "01", "2004"), r3(), r4(), r5("5100", valor), r5("5100"), r5("9999"),
                    r5("51X0"), rD()})
        << (QStringList{QStringLiteral("6: Código de Resumo de Operações Repetidos"),
                        QStringLiteral("7: Código de Resumo de Operações Inválido"),
                        QStringLiteral("8 '51X0' não é um valor inteiro válido")}
            << sumario())
        << Verificacoes{{QStringLiteral("select VLBASE from kaddia2 where NRLINHA = '5100'"),
                         {QStringLiteral("123.45")}}};

    // No summary lines are expected here because the file has no rD() entry, as in the other rows
    // without one.
    QTest::newRow("unregistered taxpayer and its ignored lines")
        << arquivo({kCabecalho, r2("999999999", "01", "2004"), r3(), r4(), r5("5100")})
        << (QStringList{QStringLiteral("O contribuinte 999.999.99-9 ainda não esta cadastrado no sistema")}
            << ignoradas3a5)
        << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    // The row is recognised as after 12/2005 because its bytes contain "2006"; `importar` then
    // expects the warning through the prompter, not the log.
    QTest::newRow("after 12/2005: skipped without a line, the notice at the end")
        << arquivo({kCabecalho, r2(kDia, "01", "2006"), r3(), r4(), r5("5100")}) << ignoradas3a5
        << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    QTest::newRow("empty line in place of record 3 cancels, the import goes on")
        << arquivo({kCabecalho, r2(kDia, "01", "2004"), "", r3(), "", rD()})
        << (QStringList{QStringLiteral("3: Linha Vazia. DIA-ICMS Cancelada."),
                        QStringLiteral("4 Linha Ignorada"), QStringLiteral("5 Linha Vazia")}
            << sumario())
        << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    // Unlike the empty-line row, a record of the wrong kind stops everything: no summary is logged
    // although rD() is present.
    QTest::newRow("incomplete DIA-ICMS followed by another record stops the import")
        << arquivo({kCabecalho, r2(kDia, "01", "2004"), r4(), rD()})
        << QStringList{QStringLiteral("3: Registro Incompleto. DIA-ICMS Cancelada.")}
        << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    QTest::newRow("a line longer than any record stops the import, what came before is kept")
        << arquivo({kCabecalho, r6(kMee, "05", "2001"), r7(), r8(), r9(), QByteArray(5000, '2'),
                    r2(kDia, "01", "2004"), r3(), r4(), rD()})
        << QStringList{QStringLiteral("6: Linha com mais de 4096 caracteres. Importação Interrompida.")}
        << Verificacoes{{QStringLiteral("select DTREF from diasimpl order by DTREF"),
                         {QStringLiteral("200105"), QStringLiteral("200312")}},
                        {contaDia, {QStringLiteral("0")}}};

    QTest::newRow("file ends inside a DIA-ICMS")
        << arquivo({kCabecalho, r2(kDia, "01", "2004"), r3()})
        << QStringList{QStringLiteral("3: Registro Incompleto. DIA-ICMS Cancelada.")}
        << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    QTest::newRow("conversion error drops the declaration")
        << arquivo({kCabecalho, r2(kDia, "01", "2004", '1', {{18, "0000001234X"}}), r3(), r4(), r5("5100")})
        << (QStringList{QStringLiteral("2 '0000001234X' não é um valor inteiro válido")} << ignoradas3a5)
        << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    QTest::newRow("invalid due date in record 4")
        << arquivo({kCabecalho, r2(kDia, "01", "2004"), r3(), r4({{6, "31022005"}}), r5("5100")})
        << QStringList{QStringLiteral("4 '31/02/2005' não é uma data válida"),
                       QStringLiteral("5 Linha Ignorada")}
        << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    QTest::newRow("DS of 2004: estimate, line 40, DIA-ICMS fields left unread")
        << arquivo({kCabecalho, r2(kDia, "01", "2004", '3', {{18, valor}, {136, "Texto"}, {166, valor}}),
                    r3(), r4(), r5("5100", "00000150000"), rD()})
        << sumario()
        << Verificacoes{
               {QStringLiteral("select DIATIPO, VLDEBPER, DSOUTROS04, VLOUTROS04, DSOUTROS10, VLOUTROS10, "
                               "VLICMSREC, CDVENC40, DTVENC40, VLVENC40 from kaddia"),
                {QStringLiteral("2|NULL|ICMS Estim. Microempresa|27|NULL|NULL|27|1333|NULL|27")}}};

    // kaddia2 is counted too, to show that no summary line is written before the refusal.
    QTest::newRow("DS in a month without VRTE is refused before anything is stored")
        << arquivo({kCabecalho, r2(kDia, "02", "2004", '2'), r3(), r4(), r5("5100")})
        << (QStringList{QStringLiteral("VRTE não Cadastrada - 200402")} << ignoradas3a5)
        << Verificacoes{{contaDia, {QStringLiteral("0")}}, {contaLinhas, {QStringLiteral("0")}}};

    // Contrast with the first row: there the text at 183 in 2004 left DSOUTROS36 NULL, while here
    // in 05/2001 it is stored and DIATIPO stays NULL.
    QTest::newRow("before 01/2002 the type at 388 neither skips fields nor is stored")
        << arquivo(
               {kCabecalho, r2(kDia, "05", "2001", '2', {{18, valor}}), r3({{183, "Estoque"}}), r4(), rD()})
        << sumario()
        << Verificacoes{{QStringLiteral("select VLDEBPER, DIATIPO, DSOUTROS36 from kaddia"),
                         {QStringLiteral("123.45|NULL|Estoque")}}};

    // Blocked by the 12/2003 diasimpl row that `cadastrar` stores for this taxpayer.
    QTest::newRow("a DS-MEE/EPPE of the same month is an existing document")
        << arquivo({kCabecalho, r2(kMee, "12", "2003"), r3(), r4()})
        << QStringList{QStringLiteral(
                           "O contribuinte 222.222.22-2 já possui documento na referencia 12/2003"),
                       QStringLiteral("3 Linha Ignorada"), QStringLiteral("4 Linha Ignorada")}
        << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    QTest::newRow("before 01/2002 a DIA-ICMS needs a DIA-ICMS filer")
        << arquivo({kCabecalho, r6(kMee, "05", "2001"), r7(), r8(), r9(), r2(kMee, "05", "2001"), r3(), r4()})
        << QStringList{QStringLiteral("O contribuinte 222.222.22-2 não declara DIA-ICMS"),
                       QStringLiteral("7 Linha Ignorada"), QStringLiteral("8 Linha Ignorada")}
        << Verificacoes{{QStringLiteral("select count(*) from diasimpl"), {QStringLiteral("2")}}};

    // Worked values: 0000001234567 becomes 123.4567 with four decimals, "03" becomes 3 employees,
    // and 10062001 becomes 2001-06-10. The all-zero date 00000000 is stored as NULL while the
    // value beside it is kept.
    QTest::newRow("DS-MEE/EPPE of 2001")
        << arquivo({kCabecalho,
                    r6(kMee, "05", "2001",
                       {{17, "2"},
                        {18, "0000001234567"},
                        {64, "Sa\xed"
                             "das  "}}),
                    r7({{2, "03"}, {4, valor}}), r8({{306, "Outros 44"}, {336, valor}}),
                    r9({{2, "1111"}, {6, "10062001"}, {14, "2222"}, {18, "00000000"}, {26, valor}}), rD()})
        << sumario()
        << Verificacoes{
               {QStringLiteral("select NRINSCEST, DTREF, STORIGINAL, VLRECEITA, DSSAIDA, QTEMPREG, "
                               "VLDEDAQ20, DSOUTROS44, VLOUTROS44 from diasimpl where DTREF = '200105'"),
                {QStringLiteral("222.222.22-2|200105|1|123.4567|Sa\u00eddas|3|123.45|Outros 44|123.45")}},
               {QStringLiteral("select CDVENC45, DTVENC45, CDVENC46, DTVENC46, VLVENC46 from diasimpl where "
                               "DTREF = '200105'"),
                {QStringLiteral("1111|2001-06-10|2222|NULL|123.45")}}};

    QTest::newRow("DS-MEE/EPPE after 01/2002 and a taxpayer who does not file it")
        << arquivo({kCabecalho, r6(kMee, "01", "2004"), r7(), r8(), r9(), r6(kDia, "05", "2001"), rD()})
        << (QStringList{QStringLiteral("A partir da Referência 01/2002 os contribuintes que"),
                        QStringLiteral("entregavam DS MEE EPPE passarão a entregar DS."),
                        QStringLiteral("3 Linha Ignorada"), QStringLiteral("4 Linha Ignorada"),
                        QStringLiteral("5 Linha Ignorada"),
                        QStringLiteral("O contribuinte 081.234.56-7 não declara DS")}
            << sumario())
        << Verificacoes{{QStringLiteral("select count(*) from diasimpl"), {QStringLiteral("1")}}};

    // The seeded row alone remains, so the cancelled DS left nothing behind.
    QTest::newRow("DS-MEE/EPPE with an empty line in place of its third record")
        << arquivo({kCabecalho, r6(kMee, "05", "2001"), r7(), "", r9(), rD()})
        << (QStringList{QStringLiteral("4: Linha Vazia. DS Cancelada."), QStringLiteral("5 Linha Ignorada")}
            << sumario())
        << Verificacoes{{QStringLiteral("select count(*) from diasimpl"), {QStringLiteral("1")}}};

    // The first two messages show mm/yyyy, while the one with a non-digit month shows the raw year
    // and month as read.
    QTest::newRow("invalid references")
        << arquivo({kCabecalho, r2(kDia, "13", "2004"), r2(kDia, "01", "1989"), r6(kMee, "0X", "2001"), rD()})
        << (QStringList{QStringLiteral("Referencia Invalida - 13/2004"),
                        QStringLiteral("Referencia Invalida - 01/1989"),
                        QStringLiteral("Referencia Invalida - 20010X")}
            << sumario())
        << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    // The second copy is checked against what the first one just stored, so exactly one kaddia row
    // remains.
    QTest::newRow("the same declaration twice in one file")
        << arquivo({kCabecalho, r2(kDia, "01", "2004"), r3(), r4(), r2(kDia, "01", "2004"), r3(), r4(), rD()})
        << (QStringList{
                QStringLiteral("O contribuinte 081.234.56-7 já possui documento na referencia 01/2004"),
                QStringLiteral("6 Linha Ignorada"), QStringLiteral("7 Linha Ignorada")}
            << sumario())
        << Verificacoes{{contaDia, {QStringLiteral("1")}}};

    // These three queries are limited to 200401 so the coffee rows seeded for 200312 never appear
    // in the checks.
    const QString cafe =
        QStringLiteral("select NRINSCEST, AAMMREF, STORIGINAL, QTGLOBINI, QTGLOBFIM from deccafe "
                       "where AAMMREF = '200401'");
    const QString itens =
        QStringLiteral("select NRSEQ, NRNOTA, DTNOTA, STMOVIMENT, QTSACAS from movcafe where "
                       "AAMMREF = '200401' order by NRSEQ");
    const QString certificados = QStringLiteral("select NRSEQ, NRCERTIFIC, VLCERTIFIC, STMOVIMENT from "
                                                "certific where AAMMREF = '200401' order by NRSEQ");

    // Each item defaults to 10 sacks, so the stock goes from 100 to 100 + 10 − 3 = 107. Both
    // certificates after the S item get its sequence 2.
    QTest::newRow("coffee: items, certificates (check digit not applied) and the final stock")
        << arquivo({kCabecalho, rA(kDia, "2004", "01"), rB("0000001", "20040115", "E"), rC("1234561"),
                    rB("0000002", "20040120", "S", {{37, "0003"}}), rC("0234567"), rC("1234560"), rD()})
        << sumario()
        << Verificacoes{
               {cafe, {QStringLiteral("081.234.56-7|200401|0|100|107")}},
               {itens,
                {QStringLiteral("1|0000001|2004-01-15|E|10"), QStringLiteral("2|0000002|2004-01-20|S|3")}},
               {certificados,
                {QStringLiteral("1|1234561|100|E"), QStringLiteral("2|0234567|100|S"),
                 QStringLiteral("2|1234560|100|S")}}};

    QTest::newRow("coffee: certificates without their movement record, a conversion error, the stock alone")
        << arquivo({kCabecalho, rA(kDia, "2004", "01"), rC("1234560"), rB("0000001", "20041301"),
                    rC("1234560"), rA(kDia, "2004", "02", "00001X0"), rB("0000001", "20040215"), rD()})
        << (QStringList{QStringLiteral("3: Falta Registro de Movimento de Café"),
                        QStringLiteral("4: '01/13/2004' não é uma data válida"),
                        QStringLiteral("5: Falta Registro de Movimento de Café"),
                        QStringLiteral("6 '00001X0' não é um valor inteiro válido"),
                        QStringLiteral("7 Linha Ignorada")}
            << sumario())
        << Verificacoes{{cafe, {QStringLiteral("081.234.56-7|200401|0|100|100")}},
                        {QStringLiteral("select count(*) from deccafe where AAMMREF = '200402'"),
                         {QStringLiteral("0")}},
                        {itens, {}},
                        {certificados, {}}};

    // The stored items 1, 3 and 5 keep their own sequences; the refused note and the item cut off
    // by the empty line take 2 and 4 with them. The stock becomes 100 + 3 × 10 = 130.
    QTest::newRow("coffee: a refused item goes with its certificates, its number is not reused")
        << arquivo({kCabecalho, rA(kDia, "2004", "01"), rB("0000001", "20040115"), rB("0000000", "20040115"),
                    rC("1234560"), rB("0000003", "20040115"), rB("0000004", "20040115"), "",
                    rB("0000005", "20040115"), rD()})
        << (QStringList{QStringLiteral("6: Preencha o numero da Nota."), QStringLiteral("8: Linha Vazia")}
            << sumario())
        << Verificacoes{
               {itens,
                {QStringLiteral("1|0000001|2004-01-15|E|10"), QStringLiteral("3|0000003|2004-01-15|E|10"),
                 QStringLiteral("5|0000005|2004-01-15|E|10")}},
               {certificados, {}},
               {cafe, {QStringLiteral("081.234.56-7|200401|0|100|130")}}};

    // Each refusal carries the number of the line after the offending item. Only the first item
    // survives.
    QTest::newRow("coffee: item rules in the log's own words")
        << arquivo({kCabecalho, rA(kDia, "2004", "01"), rB("0000001", "20040115"),
                    rB("0000001", "20040115", "E", {{43, "CON"}, {46, "1102"}}),
                    rB("0000002", "20040115", "E", {{46, "9999"}}), rB("0000001", "20040115"),
                    rB("0000003", "20040115", "E", {{52, "10"}}), rB("0000004", "20031130", "S"), rD()})
        << (QStringList{
                QStringLiteral("5: Existe um item desta nota com Codigo Fiscal SINIEF diferente."),
                QStringLiteral("6: Codigo Fiscal SINIEF inexistente."),
                QStringLiteral("7: Item de Nota Fiscal já Cadastrado."),
                QStringLiteral("8: Para esta operação deve ser selecionado um código de País."),
                QStringLiteral("9: A data de emissão não pode ser anterior ao mês de referência menos um "
                               "mês. Efetue a correção ou tecle <Esc> para cancelar a linha")}
            << sumario())
        << Verificacoes{{itens, {QStringLiteral("1|0000001|2004-01-15|E|10")}}};

    // Only the S item of sequence 4 and its single certificate are stored, so the stock falls to
    // 100 − 10 = 90.
    QTest::newRow("coffee: certificate rules of the invoice and of the origin")
        << arquivo({kCabecalho, rA(kDia, "2004", "01"), rB("0000001", "20040115"), rC("23456-7"),
                    rB("0000002", "20040115"), rC("1234560"), rC("0000019"), rB("0000003", "20040115"),
                    rC("1234560"), rC("1234560"), rB("0000004", "20040115", "S"), rC("1234560"),
                    rB("0000004", "20040115", "S", {{43, "CON"}}), rC("0000019"), rD()})
        << (QStringList{
                QStringLiteral(
                    "5: Número do certificao de já utilizado para a Inscrição Estadual 081.234.56-7, "
                    "Referência 12/2003, Nota Fiscal 0000777 de 10/12/2003."),
                QStringLiteral("8: As operações de Entrada devem ter apenas um Certificado de Origem."),
                QStringLiteral("10: Registro já existe na tabela CERTIFIC.DB."),
                QStringLiteral("15: Já existem certicados cadastrados para outro item desta Nota.")}
            << sumario())
        << Verificacoes{{itens, {QStringLiteral("4|0000004|2004-01-15|S|10")}},
                        {certificados, {QStringLiteral("4|1234560|100|S")}},
                        {cafe, {QStringLiteral("081.234.56-7|200401|0|100|90")}}};

    // With no further record, the open item and its certificate are still written. The initial
    // 0000005 plus 10 gives a final stock of 15. The empty log also makes this a run without
    // problems.
    QTest::newRow("coffee: the last item is kept when the file ends right after it")
        << arquivo({kCabecalho, rA(kDia, "2004", "01", "0000005"), rB("0000001", "20040115"), rC("1234560")})
        << QStringList{}
        << Verificacoes{{itens, {QStringLiteral("1|0000001|2004-01-15|E|10")}},
                        {certificados, {QStringLiteral("1|1234560|100|E")}},
                        {cafe, {QStringLiteral("081.234.56-7|200401|0|5|15")}}};

    QTest::newRow("coffee: a taxpayer who does not declare it, a month after 12/2005")
        << arquivo({kCabecalho, rA(kSemCafe, "2004", "01"), rB("0000001", "20040115"), rA(kDia, "2006", "01"),
                    rC("1234560"), rD()})
        << (QStringList{QStringLiteral("O contribuinte 333.333.33-3 não declara CAFÉ"),
                        QStringLiteral("3 Linha Ignorada"), QStringLiteral("5 Linha Ignorada")}
            << sumario())
        << Verificacoes{{QStringLiteral("select count(*) from deccafe"), {QStringLiteral("1")}}};

    QTest::newRow("header that is not a load file")
        << arquivo({"1Arquivo de carga DIA-ICMS/DS/CAF", r2(kDia, "01", "2004"), r3(), r4()})
        << QStringList{QStringLiteral("Formato do arquivo inválido! Descrição do registro inicial inválida.")}
        << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    // The header must match exactly: two trailing blanks make it invalid.
    QTest::newRow("header followed by blanks")
        << arquivo({kCabecalho + "  ", rD()})
        << QStringList{QStringLiteral("Formato do arquivo inválido! Descrição do registro inicial inválida.")}
        << Verificacoes{};

    QTest::newRow("first line not a header") << arquivo({r2(kDia, "01", "2004"), r3(), r4()})
                                             << QStringList{QStringLiteral("Formato de arquivo inválido!")}
                                             << Verificacoes{{contaDia, {QStringLiteral("0")}}};

    QTest::newRow("empty file") << QByteArray() << QStringList{QStringLiteral("Formato de arquivo inválido!")}
                                << Verificacoes{};

    // The counts after "D" are copied as text without being checked, and counts missing from the
    // short line come out empty.
    QTest::newRow("trailer counts shown as they stand")
        << arquivo({kCabecalho, "D  12x"})
        << QStringList{QStringLiteral("Sumário Final!"),
                       QStringLiteral("Quantidade de Registros:   12x"),
                       QStringLiteral("Quantidade de DIA-ICMS e DS: "),
                       QStringLiteral("Quantidade de DS MEE EPPE: "),
                       QStringLiteral("Quantidade de Declarações do Café Cru: "),
                       QStringLiteral("Quantidade de DS: "),
                       QStringLiteral("Quantidade de DS Indústria: ")}
        << Verificacoes{};
}

void TestImportacao::importar()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QStringList, log);
    QFETCH(Verificacoes, verificacoes);

    // A new folder per data row, so expected counts never include another row's imports.
    TempDataFolder pasta;
    cadastrar(pasta.db());
    const Execucao e = ::importar(pasta.db(), conteudo);
    QCOMPARE(e.log, log);
    // The "after 12/2005" expectation is derived from the bytes: any row whose file contains
    // "2006" must set posterior2005 and produce exactly one warning.
    const bool posterior = conteudo.contains("2006");
    QCOMPARE(e.resultado.posterior2005, posterior);
    QCOMPARE(e.mensagens,
             posterior ? QStringList{QStringLiteral(
                             "Warning|Atenção|Os documentos com referência posterior a 12/2005 não "
                             "foram importados. Utilize o programa da PAVEX para realizar a importação "
                             "destes documentos.")}
                       : QStringList{});
    // semProblemas() must be true only when nothing was after 12/2005 and every expected log line
    // is summary text. Comparing the sizes keeps this tied to the log actually produced.
    QCOMPARE(e.resultado.semProblemas(), !posterior && log.size() == e.log.size() &&
                                             std::all_of(log.cbegin(), log.cend(), [](const QString &l) {
                                                 return l.startsWith(QStringLiteral("Sumário")) ||
                                                        l.startsWith(QStringLiteral("Quantidade"));
                                             }));
    // Whole result lists are compared, so row order and row count both matter.
    for (const auto &[sql, esperado] : verificacoes)
        QCOMPARE(consultar(pasta.db(), sql), esperado);
}

// A declaration whose storing is refused (here: a line the table already holds)
// leaves neither its header nor any of its lines; the next one is imported.
void TestImportacao::declaracaoRecusadaNaoDeixaNada()
{
    TempDataFolder pasta;
    cadastrar(pasta.db());
    // A stray line of the month without its header: the declaration's own lines collide with it.
    pasta.db().exec(QStringLiteral("insert into kaddia2 (CDINSCEST, DTREF, NRLINHA) values ('081.234.56-7', "
                                   "'01/2004', '5100')"));
    // The stray kaddia2 row makes storing the 01/2004 declaration fail; the 05/2001 one after it
    // must still be imported.
    const Execucao e =
        ::importar(pasta.db(), arquivo({kCabecalho, r2(kDia, "01", "2004"), r3(), r4(), r5("5100"),
                                        r2(kDia, "05", "2001"), r3(), r4(), rD()}));
    QCOMPARE(e.log.size(), 1 + sumario().size());
    QVERIFY2(e.log.first().startsWith(QStringLiteral("6: ")), qPrintable(e.log.first()));
    QCOMPARE(consultar(pasta.db(), QStringLiteral("select DTREF from kaddia")),
             QStringList{QStringLiteral("05/2001")});
    // 45 = the 44 summary lines of the 05/2001 declaration + the stray row; none of the 62 lines
    // of 2004 remain.
    QCOMPARE(consultar(pasta.db(), QStringLiteral("select count(*) from kaddia2")),
             QStringList{QStringLiteral("45")});
}

// A stop keeps the declarations read before it.
void TestImportacao::paradaMantemAnteriores()
{
    TempDataFolder pasta;
    cadastrar(pasta.db());
    const Execucao e =
        ::importar(pasta.db(), arquivo({kCabecalho, r2(kDia, "01", "2004"), r3(), r4(), r5("5100"),
                                        r6(kMee, "05", "2001"), r7(), r9(), rD()}));
    // The summary is absent although rD() follows, showing that the import stopped rather than
    // continued.
    QCOMPARE(e.log, QStringList{QStringLiteral("8: Registro Incompleto. DS Cancelada.")});
    QCOMPARE(consultar(pasta.db(), QStringLiteral("select count(*) from kaddia")),
             QStringList{QStringLiteral("1")});
    QCOMPARE(consultar(pasta.db(), QStringLiteral("select count(*) from kaddia2")),
             QStringList{QStringLiteral("62")});
    // This single row is the seeded 12/2003 document; the cancelled DS added nothing.
    QCOMPARE(consultar(pasta.db(), QStringLiteral("select count(*) from diasimpl")),
             QStringList{QStringLiteral("1")});
}

// The tests need no GUI, only the event loop QtTest provides.
QTEST_GUILESS_MAIN(TestImportacao)
#include "test_importacao.moc"
