/*
 * Tests the verification of DIA-ICMS and DS declarations. VerificarPendenciasDIA builds the
 * report, shows it through a window and posts corrections. verificarDeclaracaoDia returns the
 * report without a window, and verificarMesDia runs every declaration of one month. Each test
 * starts from a fresh TempDataFolder whose database holds the reference tables. The data-driven
 * relatorioCompleto stores a declaration with its quadro F lines, outputs, start of activity, VRTE
 * rows and today's date, then compares the whole report and the fields stored afterwards. Other
 * tests cover report totals, window behaviour by mode, counting of Vendas lines, layout ranges,
 * all-or-nothing posting and repeated runs.
 */
#include "core/clock.h"
#include "dia/declaracao_dia.h"
#include "dia/linha_dia.h"
#include "dia/verificacao_dia.h"
#include "dia/verificacao_mes.h"
#include "store/store_error.h"
#include "support/temp_root.h"
#include "verificacao_fixture.h"

#include <QTest>

using namespace diads;
using namespace diads::dia;
using diads::test::custos;
using diads::test::kIe;
using diads::test::relatorio;
using diads::test::unir;

// The pending verification of a DIA-ICMS/DS: fixtures of one declaration each
// against the whole report and the corrections it posts, against the reference
// tables delivered with the data folder (VRTE 2,0000 in every month unless a row
// says otherwise).
class TestVerificacaoDia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void relatorioCompleto_data();
    void relatorioCompleto();
    void totaisAlinhadosEmCincoCaracteres();
    void janelaConformeModo_data();
    void janelaConformeModo();
    void declaracaoInexistente();
    void queVerSaidasContaVendasCompletas();
    void ladosPelasFaixasDoLayout();
    void layoutSemLinhas();
    void falhaNaoDeixaCorrecaoPelaMetade_data();
    void falhaNaoDeixaCorrecaoPelaMetade();
    void segundaVerificacaoNaoMudaNada();
    void estimativaAbaixoDoCampo10NaoGravaIcmsNegativo();
    void verificaTodasDoMes();

private:
    // All database access goes through the folder created in init, so each test sees a new
    // database.
    store::Database &db() { return m_pasta->db(); }
    std::unique_ptr<test::TempDataFolder> m_pasta;
};

void TestVerificacaoDia::init()
{
    m_pasta = std::make_unique<test::TempDataFolder>();
}

void TestVerificacaoDia::cleanup()
{
    m_pasta.reset();
}

namespace {

// An invalid QDate: when a row passes it, relatorioCompleto records no start of activity.
const QDate kSemInicio;

// Converts UTF-8 literals so expected texts with accents compare equal to the report's QStrings.
QStringList linhas(std::initializer_list<const char *> textos)
{
    QStringList l;
    for (const char *t : textos)
        l << QString::fromUtf8(t);
    return l;
}

// Report fragments shared by several rows. An item's first line starts with ". " and its
// continuation lines with two spaces.
const QStringList kTipo = linhas({". Informe o Tipo do Documento."});
const QStringList kCustos = linhas({". Existem campos no quadro Custos e Despesas em branco, preencha com ",
                                    "  zero os campos sem valor a declarar."});
const QStringList kVendas = linhas({". Preencha os campos Vendas Valor Contábil e Base de Cálculo do",
                                    "  quadro Saídas. Preencha com zero se não houve movimento.",
                                    "  Atenção: Na Base de Cálculo, preencha com o valor da receita para",
                                    "  efeito de Cálculo do ICMS Estimativa MEE."});
// Continuation lines only; each row that uses them supplies the first line naming its layout's
// codes.
const QStringList kOutrosResto =
    linhas({"  foram informados. Preencha com o valor da receita bruta para efeito",
            "  de enquadramento como microempresa, ou com zeros se não houver", "  receita a informar."});
const QStringList kAtraso = linhas({". Nos casos de apresentação de DIA-ICMS ou DS (Orig. ou Retif.) em ",
                                    "  atraso, este aplicativo preencherá no Quadro 'Discriminação do ICMS",
                                    "  a recolher' o valor da multa respectiva, que deverá ser recolhida",
                                    "  até o dia em que a declaração for entregue efetivamente."});

// The lines a DS needs to pass B1 and B2: the three "Vendas" lines with
// accounting value and base, the three "Outros" lines with "Outros" (2004 layout).
QVariantMap linhasDs2004(double base = 0.0)
{
    return {{"5100", QVariantList{base, base}},
            {"6100", QVariantList{0.0, 0.0}},
            {"7100", QVariantList{0.0, 0.0}},
            {"5900", QVariantList{{}, {}, {}, {}, 0.0}},
            {"6900", QVariantList{{}, {}, {}, {}, 0.0}},
            {"7900", QVariantList{{}, {}, {}, {}, 0.0}}};
}

// An [AAAAMM, total] pair in the shape that relatorioCompleto's saidas column reads.
QVariantList mes(const char *aaaamm, double total)
{
    return {QString::fromLatin1(aaaamm), total};
}

} // namespace

void TestVerificacaoDia::relatorioCompleto_data()
{
    QTest::addColumn<QString>("dtref");
    QTest::addColumn<QVariantMap>("campos");
    QTest::addColumn<QVariantMap>("linhasQuadroF");
    QTest::addColumn<QVariantList>("saidas"); // [AAAAMM, VLTTSAI] of SAIDAS.DB
    QTest::addColumn<QDate>("inicio");        // start date of activity
    QTest::addColumn<QStringList>("semVrte"); // months without a VRTE
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QStringList>("esperado");   // the whole report
    QTest::addColumn<QVariantMap>("corrigidos"); // fields after the verification (invalid: empty)

    // c0 sets the quadro C fields to zero so that rows using it do not raise the blank-custos
    // error.
    const QVariantMap c0 = custos(0.0);
    const QDate abr2004(2004, 4, 10);

    // An empty record gets the kind and quadro C errors (two), and the verification fills the
    // stock descriptions of campos 36 to 39.
    QTest::newRow("all-empty DIA-ICMS of 03/2004: kind and quadro C; stock descriptions set")
        << "03/2004" << QVariantMap{} << QVariantMap{} << QVariantList{} << kSemInicio << QStringList{}
        << QDate(2004, 4, 10) << relatorio(kTipo + kCustos, 2)
        << QVariantMap{{"DSOUTROS36", "Valor Estoque Inicial (2003)"},
                       {"DSOUTROS37", "Valor Estoque Final (2003)"},
                       {"DSOUTROS38", "Valor Estoque Inicial (2004)"},
                       {"DSOUTROS39", "Valor Estoque Final (2004)"}};
    // An explicitly null STTIPO gives the same two errors as the empty row and posts no
    // corrections.
    QTest::newRow("null everywhere, presentation form too")
        << "03/2004" << QVariantMap{{"STTIPO", QVariant()}} << QVariantMap{} << QVariantList{} << kSemInicio
        << QStringList{} << QDate(2005, 6, 1) << relatorio(kTipo + kCustos, 2) << QVariantMap{};
    // For 12/2001 no kind error is raised even without DIATIPO, and a description typed into campo
    // 36 is not replaced.
    QTest::newRow("12/2001: no kind asked, campo 36 keeps its typed description")
        << "12/2001" << unir(c0, {{"DSOUTROS36", "Frete"}, {"VLOUTROS36", 3.0}}) << QVariantMap{}
        << QVariantList{} << kSemInicio << QStringList{} << QDate(2002, 1, 10) << relatorio({}, 0)
        << QVariantMap{{"DSOUTROS36", "Frete"}};
    // One error only, and nothing is corrected.
    QTest::newRow("A1: 01/2006 belongs to the successor program")
        << "01/2006" << unir(c0, {{"DIATIPO", 0}}) << QVariantMap{} << QVariantList{} << kSemInicio
        << QStringList{} << QDate(2006, 2, 10)
        << relatorio(
               linhas({". Para declarar referências posteriores a 12/2005, utilize o programa da PAVEX."}), 1)
        << QVariantMap{};

    // B: DS rules and their fixes.
    QTest::newRow("B6-B9: estimate, code, campo 14 and line 40 corrected; outputs within the limit")
        << "03/2004"
        << unir(c0, {{"DIATIPO", 1},
                     {"VLOUTROS04", 10.0},
                     {"VLOUTROS10", 6.0},
                     {"VLICMSREC", 1.0},
                     {"CDVENC40", "1546"},
                     {"DTVENC40", abr2004},
                     {"VLVENC40", 2.0}})
        << linhasDs2004(2000.0) << QVariantList{} << QDate(2004, 3, 1) << QStringList{} << QDate(2004, 4, 10)
        << relatorio({}, 0)
        << QVariantMap{{"VLOUTROS04", 36.0}, {"CDVENC40", "1333"}, {"VLICMSREC", 30.0}, {"VLVENC40", 30.0}};
    QTest::newRow("line 40 of a DS with value zero and no date: accepted")
        << "03/2004" << unir(c0, {{"DIATIPO", 1}, {"VLOUTROS10", 36.0}}) << linhasDs2004() << QVariantList{}
        << QDate(2004, 3, 1) << QStringList{} << QDate(2004, 4, 10) << relatorio({}, 0)
        << QVariantMap{{"VLOUTROS04", 36.0},
                       {"CDVENC40", "1333"},
                       {"VLICMSREC", 0.0},
                       {"VLVENC40", 0.0},
                       {"DTVENC40", QVariant()}};
    QTest::newRow("line 40 of a DIA-ICMS with code, value zero and no date: incomplete")
        << "03/2004" << unir(c0, {{"DIATIPO", 0}, {"CDVENC40", "1013"}, {"VLVENC40", 0.0}}) << QVariantMap{}
        << QVariantList{} << kSemInicio << QStringList{} << QDate(2004, 4, 10)
        << relatorio(linhas({". Preencha os dados do vencimento 40 corretamente"}), 1) << QVariantMap{};
    QTest::newRow("B1, B2: DS of 2004 without its exit lines")
        << "03/2004" << unir(c0, {{"DIATIPO", 1}, {"DTVENC40", abr2004}}) << QVariantMap{} << QVariantList{}
        << QDate(2004, 3, 1) << QStringList{} << QDate(2004, 4, 10)
        << relatorio(linhas({". Os códigos 5.900, 6.900 e 7.900 (coluna Outros) no Quadro Saídas não"}) +
                         kOutrosResto + kVendas,
                     2)
        << QVariantMap{{"VLOUTROS04", 36.0}, {"VLICMSREC", 36.0}, {"VLVENC40", 36.0}};
    // The 06/2002 layout names codes 5.90, 6.90 and 7.90 in B1. With no start date and no outputs,
    // B5 adds a third error, and campo 04 is corrected to 30,00 rather than the 36,00 seen for
    // 2004.
    QTest::newRow("B1 (codes of the first layout), B2, B5: DS of 06/2002 without outputs")
        << "06/2002" << unir(c0, {{"DIATIPO", 1}, {"DTVENC40", QDate(2002, 7, 10)}}) << QVariantMap{}
        << QVariantList{} << kSemInicio << QStringList{} << QDate(2002, 7, 10)
        << relatorio(linhas({". Os códigos 5.90, 6.90 e 7.90 (coluna Outros) no Quadro Saídas não"}) +
                         kOutrosResto + kVendas +
                         linhas({". Informe os totais de saídas no ano de 2002, os dados devem ser ",
                                 "  informados utilizando a opção \"Saídas Acumuladas no Ano\" no menu ",
                                 "  \"Utilitários\"                                                    "}),
                     3)
        << QVariantMap{{"VLOUTROS04", 30.0}, {"CDVENC40", "1333"}, {"VLICMSREC", 30.0}, {"VLVENC40", 30.0}};
    // Twelve months of 30 000 add up to 360 000 of outputs for 2004, which raises B3 when 01/2005
    // is verified.
    QVariantList ano2004;
    for (int m = 1; m <= 12; ++m)
        ano2004 << QVariant(QVariantList{QStringLiteral("2004%1").arg(m, 2, 10, QLatin1Char('0')), 30000.0});
    QTest::newRow("B3: the outputs of 2004 exceeded its limit")
        << "01/2005" << unir(c0, {{"DIATIPO", 1}, {"DTVENC40", QDate(2005, 2, 10)}}) << linhasDs2004()
        << ano2004 << kSemInicio << QStringList{} << QDate(2005, 2, 10)
        << relatorio(linhas({". O valor total de saídas acumuladas no ano anterior excedeu o limite ",
                             "  para enquadramento de microempresas, o contribuinte será novamente  ",
                             "  enquadrado como microempresa somente no ano seguinte, caso não      ",
                             "  exceda o limite no ano corrente, preencher a DIA-ICMS               "}),
                     1)
        << QVariantMap{};
    // January and February alone add 200 000 + 150 000 = 350 000 within 2004, raising B4 for
    // 03/2004.
    QTest::newRow("B4: January and February exceeded the 2004 limit")
        << "03/2004" << unir(c0, {{"DIATIPO", 1}, {"DTVENC40", abr2004}}) << linhasDs2004()
        << QVariantList{QVariant(mes("200401", 200000.0)), QVariant(mes("200402", 150000.0))}
        << QDate(2004, 1, 10) << QStringList{} << QDate(2004, 4, 10)
        << relatorio(linhas({". O valor total de saídas acumuladas no ano corrente excedeu o limite ",
                             "  para enquadramento de microempresas, preencher a DIA-ICMS           "}),
                     1)
        << QVariantMap{};
    // Without a start date and without outputs for the year, B5 asks for the year's totals.
    QTest::newRow("B5: taxpayer without start date or outputs")
        << "03/2004" << unir(c0, {{"DIATIPO", 1}, {"DTVENC40", abr2004}}) << linhasDs2004() << QVariantList{}
        << kSemInicio << QStringList{} << QDate(2004, 4, 10)
        << relatorio(linhas({". Informe os totais de saídas no ano de 2004, os dados devem ser ",
                             "  informados utilizando a opção \"Saídas Acumuladas no Ano\" no menu ",
                             "  \"Utilitários\"                                                    "}),
                     1)
        << QVariantMap{};
    QTest::newRow("DS without a VRTE for its month: campo 04 kept, the month named")
        << "03/2004" << unir(c0, {{"DIATIPO", 1}, {"VLOUTROS04", 20.0}, {"DTVENC40", abr2004}})
        << linhasDs2004() << QVariantList{} << QDate(2004, 3, 1) << QStringList{"200403"}
        << QDate(2004, 4, 10) << relatorio(linhas({". VRTE não registrada para o mês 03/2004"}), 1)
        << QVariantMap{{"VLOUTROS04", 20.0}, {"VLICMSREC", 20.0}, {"VLVENC40", 20.0}};
    QTest::newRow("F6: DS Indústria of 2004, code 1546")
        << "03/2004" << unir(c0, {{"DIATIPO", 2}, {"DTVENC40", abr2004}}) << linhasDs2004() << QVariantList{}
        << QDate(2004, 3, 1) << QStringList{} << QDate(2004, 4, 10)
        << relatorio({}, 0,
                     linhas({". Para fins de enquadramento, o valor global das saídas a ser",
                             "  informado deverá ser o faturamento do conjunto dos estabelecimentos",
                             "  conforme §4º do art. 159 da Lei 7684.",
                             ". No caso específico do §4º do art. 159 da Lei 7684, o valor das",
                             "  transferências do estabelecimento industrial para filial ou",
                             "  depósito fechado não será computado para efeito de apuração da",
                             "  receita bruta do estabelecimento industrial."}),
                     2)
        << QVariantMap{{"CDVENC40", "1546"}, {"VLVENC40", 36.0}};
    QTest::newRow("F4, F5: Bônus MEE above 12 % of the estimate")
        << "12/2004"
        << unir(c0, {{"DIATIPO", 1},
                     {"BONUS", "B"},
                     {"DSOUTROS10", "Outros"},
                     {"VLOUTROS10", 5.0},
                     {"DTVENC40", QDate(2005, 1, 10)}})
        << linhasDs2004() << QVariantList{} << QDate(2004, 12, 1) << QStringList{} << QDate(2005, 1, 10)
        << relatorio(
               linhas({". O Bônus MEE informado no Campo 10 não deve exceder 12%", "  da Estimativa MEE."}),
               1)
        << QVariantMap{{"DSOUTROS10", "Bônus MEE (Art.150/RICMS)"}, {"VLICMSREC", 31.0}, {"VLVENC40", 31.0}};

    // C: late presentation.
    QTest::newRow("C2: campo-23 description differing in case kept, fine recomputed; F1, F7, F12")
        << "11/2004"
        << unir(c0, {{"DIATIPO", 0},
                     {"STTIPO", 2},
                     {"IC_ATVECO", "C"},
                     {"DSOUTROS23", "MULTA DIA/DS FORA DO PRAZO"},
                     {"VLOUTROS23", 10.0},
                     {"CDVENC47", "8010"},
                     {"DTVENC47", QDate(2004, 12, 31)},
                     {"VLVENC47", 10.0}})
        << QVariantMap{} << QVariantList{} << kSemInicio << QStringList{} << QDate(2005, 1, 4)
        << relatorio({}, 0, kAtraso + linhas({". Vencimento 31/01/2005 fora do padrão para esta referência"}),
                     2)
        << QVariantMap{{"DSOUTROS23", "MULTA DIA/DS FORA DO PRAZO"},
                       {"VLOUTROS23", 30.0},
                       {"DTVENC47", QDate(2005, 1, 31)},
                       {"VLVENC47", 30.0},
                       {"IC_ATVECO", QVariant()}};
    QTest::newRow("C2: fine written into an empty campo 23 and line 47 (30 VRTE)")
        << "11/2004" << unir(c0, {{"DIATIPO", 0}, {"STTIPO", 3}}) << QVariantMap{} << QVariantList{}
        << kSemInicio << QStringList{} << QDate(2005, 1, 10)
        << relatorio({}, 0, kAtraso + linhas({". Vencimento 31/01/2005 fora do padrão para esta referência"}),
                     2)
        << QVariantMap{{"DSOUTROS23", "Multa DIA/DS fora do prazo"},
                       {"VLOUTROS23", 60.0},
                       {"CDVENC47", "8010"},
                       {"DTVENC47", QDate(2005, 1, 31)},
                       {"VLVENC47", 60.0}};
    QTest::newRow("C1: no VRTE for today's month")
        << "11/2004" << unir(c0, {{"DIATIPO", 0}, {"STTIPO", 2}}) << QVariantMap{} << QVariantList{}
        << kSemInicio << QStringList{"200501"} << QDate(2005, 1, 4)
        << relatorio(linhas({". VRTE não registrada para o mês 01/2005"}), 1, kAtraso, 1)
        << QVariantMap{{"DSOUTROS23", QVariant()}, {"VLOUTROS23", QVariant()}, {"CDVENC47", QVariant()}};

    // D: the record.
    QTest::newRow("D13: lines 41 and 43 with the same code and due date")
        << "03/2004"
        << unir(c0, {{"DIATIPO", 0},
                     {"VLDEBPER", 30.0},
                     {"VLICMSREC", 30.0},
                     {"CDVENC41", "1112"},
                     {"DTVENC41", abr2004},
                     {"VLVENC41", 10.0},
                     {"CDVENC43", "1112"},
                     {"DTVENC43", abr2004},
                     {"VLVENC43", 20.0}})
        << QVariantMap{{"5100", QVariantList{{}, {}, 30.0}}} << QVariantList{} << kSemInicio << QStringList{}
        << QDate(2004, 4, 10)
        << relatorio(linhas({". Os campos 41 e 43 estão com a data de vencimento e o codigo",
                             "  de receita iguais!"}),
                     1)
        << QVariantMap{};
    QTest::newRow("D11: a line with only a code, a line with only a value")
        << "03/2004"
        << unir(c0, {{"DIATIPO", 0},
                     {"VLDEBPER", 5.0},
                     {"VLICMSREC", 5.0},
                     {"CDVENC42", "1013"},
                     {"VLVENC44", 5.0}})
        << QVariantMap{{"5100", QVariantList{{}, {}, 5.0}}} << QVariantList{} << kSemInicio << QStringList{}
        << QDate(2004, 4, 10)
        << relatorio(linhas({". Preencha os dados do vencimento 42 corretamente",
                             ". Preencha os dados do vencimento 44 corretamente"}),
                     2)
        << QVariantMap{};
    QTest::newRow("D12, F12: due-date windows of 11/2004")
        << "11/2004"
        << unir(c0, {{"DIATIPO", 0},
                     {"IC_ATVECO", "C"},
                     {"IC_CAMPO49", "S"},
                     {"VLDEBPER", 7.0},
                     {"VLICMSREC", 7.0},
                     {"CDVENC40", "1013"},
                     {"DTVENC40", QDate(2004, 10, 31)},
                     {"VLVENC40", 1.0},
                     {"CDVENC41", "1023"},
                     {"DTVENC41", QDate(2004, 11, 1)},
                     {"VLVENC41", 1.0},
                     {"CDVENC42", "1112"},
                     {"DTVENC42", QDate(2004, 12, 31)},
                     {"VLVENC42", 1.0},
                     {"CDVENC43", "1139"},
                     {"DTVENC43", QDate(2005, 1, 1)},
                     {"VLVENC43", 1.0},
                     {"CDVENC44", "1201"},
                     {"DTVENC44", QDate(2005, 5, 31)},
                     {"VLVENC44", 1.0},
                     {"CDVENC45", "1210"},
                     {"DTVENC45", QDate(2005, 6, 1)},
                     {"VLVENC45", 1.0},
                     {"CDVENC47", "1228"},
                     {"DTVENC47", QDate(2005, 6, 1)},
                     {"VLVENC47", 1.0}})
        << QVariantMap{{"5100", QVariantList{{}, {}, 7.0}}} << QVariantList{} << kSemInicio << QStringList{}
        << QDate(2004, 12, 15)
        << relatorio(linhas({". Vencimento 31/10/2004 inválido", ". Vencimento 01/06/2005 inválido",
                             ". Vencimento 01/06/2005 inválido"}),
                     3,
                     linhas({". Vencimento 01/01/2005 fora do padrão para esta referência",
                             ". Vencimento 31/05/2005 fora do padrão para esta referência"}),
                     2)
        << QVariantMap{};
    QTest::newRow("D12: line 47 not checked while the presentation form is empty")
        << "11/2004"
        << unir(c0, {{"DIATIPO", 0},
                     {"STTIPO", QVariant()},
                     {"IC_ATVECO", "I"},
                     {"IC_CAMPO49", "N"},
                     {"VLDEBPER", 5.0},
                     {"VLICMSREC", 5.0},
                     {"CDVENC47", "1013"},
                     {"DTVENC47", QDate(2005, 6, 1)},
                     {"VLVENC47", 5.0}})
        << QVariantMap{{"5100", QVariantList{{}, {}, 5.0}}} << QVariantList{} << kSemInicio << QStringList{}
        << QDate(2004, 12, 15) << relatorio({}, 0) << QVariantMap{};
    // With campo 19 filled, VLVENC40 of 15,00 against VLICMSREC of 5,00 raises the D4 error.
    QTest::newRow("D4: with campo 19 filled, campo 48 must equal campo 24")
        << "03/2004"
        << unir(c0, {{"DIATIPO", 0},
                     {"VLDEBPER", 5.0},
                     {"VLICMSREC", 5.0},
                     {"VLOUTROS19", 10.0},
                     {"CDVENC40", "1013"},
                     {"DTVENC40", abr2004},
                     {"VLVENC40", 15.0}})
        << QVariantMap{{"5100", QVariantList{{}, {}, 5.0}}} << QVariantList{} << kSemInicio << QStringList{}
        << QDate(2004, 4, 10) << relatorio(linhas({". O Campo 48 deve ser igual ao campo 24           "}), 1)
        << QVariantMap{};
    QTest::newRow("code 1341 accepted before 01/2000")
        << "12/1999"
        << unir(c0, {{"VLDEBPER", 5.0},
                     {"VLICMSREC", 5.0},
                     {"CDVENC40", "1341"},
                     {"DTVENC40", QDate(2000, 1, 10)},
                     {"VLVENC40", 5.0}})
        << QVariantMap{{"41", QVariantList{{}, {}, 5.0}}} << QVariantList{} << kSemInicio << QStringList{}
        << QDate(2000, 1, 10) << relatorio({}, 0) << QVariantMap{};
    // Missing DIATIPO, blank quadro C and an April reference without stocks give three errors.
    // Each pair of large amounts adds 999 000 000 and 1 000 000 to 1 000 000 000, above 999 999
    // 999,99, giving seven limit errors. Code 1341 on two lines gives two more: twelve in all.
    QTest::newRow("error total of 12: kind, quadro C, April stocks, limits, code 1341, line totals")
        << "04/2004" << QVariantMap{{"VLDEBPER", 999000000.0},
                                    {"VLDEBOUT", 1000000.0},
                                    {"VLCREDPER", 999000000.0},
                                    {"VLCREDOUT", 1000000.0},
                                    {"VLICMSDIF", 999000000.0},
                                    {"VLICMSSUB", 1000000.0},
                                    {"CDVENC41", "1341"},
                                    {"DTVENC41", QDate(2004, 5, 10)},
                                    {"VLVENC41", 999000000.0},
                                    {"CDVENC42", "1341"},
                                    {"DTVENC42", QDate(2004, 5, 11)},
                                    {"VLVENC42", 1000000.0}}
        << QVariantMap{{"1100", QVariantList{999000000.0}},
                       {"1200", QVariantList{1000000.0}},
                       {"5100", QVariantList{999000000.0}},
                       {"5200", QVariantList{1000000.0}}}
        << QVariantList{} << kSemInicio << QStringList{} << QDate(2005, 6, 15)
        << relatorio(kTipo + kCustos +
                         linhas({". No mês de referência abril, deverão ser informados os valores dos ",
                                 "  estoques inicial e final nos campos 36 e 37 respectivamente, ",
                                 "  preencha com zero os campos sem valor a declarar.",
                                 ". O Campo 05 excedeu limite máximo 999.999.999,99                  ",
                                 ". O Campo 11 excedeu limite máximo 999.999.999,99                  ",
                                 ". O Campo 13 excedeu limite máximo 999.999.999,99                  ",
                                 ". O Campo 24 excedeu limite máximo 999.999.999,99                  ",
                                 ". O Código de Tributo 1341 foi extinto a partir de Janeiro/2000",
                                 ". O Código de Tributo 1341 foi extinto a partir de Janeiro/2000",
                                 ". O Campo 48 excedeu limite máximo 999.999.999,99                  ",
                                 ". O Total de Entradas Valor Contábil excedeu limite máximo 999.999.999,99",
                                 ". O Total de Saídas Valor Contábil excedeu limite máximo 999.999.999,99"}),
                     12,
                     linhas({". O campo Total de Saidas (imposto) deve ",
                             "  corresponder ao informado no Campo 01. A diferença ",
                             "  deverá estar demonstrada no quadro \"B\"",
                             ". O campo Total de Entradas (imposto) deve",
                             "  corresponder ao informado no campo 06."}),
                     2)
        << QVariantMap{};
    // 999 999 999,99 equals the limit and is not reported; only a greater value raises a limit
    // error.
    QTest::newRow("9.99e8 everywhere, just under the limits: nothing")
        << "03/2004"
        << unir(c0, {{"DIATIPO", 0},
                     {"VLDEBPER", 999999999.99},
                     {"VLICMSREC", 999999999.99},
                     {"CDVENC40", "1013"},
                     {"DTVENC40", abr2004},
                     {"VLVENC40", 999999999.99}})
        << QVariantMap{{"5100",
                        QVariantList{999999999.99, 999999999.99, 999999999.99, 999999999.99, 999999999.99}},
                       {"1100", QVariantList{999999999.99, 999999999.99, {}, 999999999.99, 999999999.99}}}
        << QVariantList{} << kSemInicio << QStringList{} << QDate(2004, 4, 10) << relatorio({}, 0)
        << QVariantMap{};
    // Negative amounts raise no sign or limit error; only the campo 48 sum check is an error, and
    // the campo 15 and quadro F tax checks are observations.
    QTest::newRow("negative values")
        << "03/2004"
        << unir(custos(-1.0), {{"DIATIPO", 0},
                               {"VLDEBPER", -100.0},
                               {"CDVENC41", "1013"},
                               {"DTVENC41", abr2004},
                               {"VLVENC41", -5.0}})
        << QVariantMap{{"1100", QVariantList{-3.0, -3.0, -3.0, -3.0, -3.0}}} << QVariantList{} << kSemInicio
        << QStringList{} << QDate(2004, 4, 10)
        << relatorio(linhas({". O Campo 48 deve corresponder à soma dos campos 14 e 24           "}), 1,
                     linhas({". O campo 15 deve corresponder à diferença  ",
                             "  entre o campo 13 e o campo 5 ", ". O campo Total de Saidas (imposto) deve ",
                             "  corresponder ao informado no Campo 01. A diferença ",
                             "  deverá estar demonstrada no quadro \"B\"",
                             ". O campo Total de Entradas (imposto) deve",
                             "  corresponder ao informado no campo 06."}),
                     3)
        << QVariantMap{};

    // F: quadro G and the observations.
    QTest::newRow("F2: November 2004 within the year, no economic activity")
        << "11/2004" << unir(c0, {{"DIATIPO", 0}}) << QVariantMap{} << QVariantList{} << kSemInicio
        << QStringList{} << QDate(2004, 12, 15) << relatorio(linhas({". Informe a Atividade Econômica."}), 1)
        << QVariantMap{};
    // An activity without IC_CAMPO49 asks for the regime option through campo 49.
    QTest::newRow("F3: activity without campo 49")
        << "11/2004" << unir(c0, {{"DIATIPO", 0}, {"IC_ATVECO", "I"}}) << QVariantMap{} << QVariantList{}
        << kSemInicio << QStringList{} << QDate(2004, 12, 31)
        << relatorio(linhas({". Informe a Opção de Regime através do Campo49."}), 1) << QVariantMap{};
    // Today, 01/01/2005, is after the reference year, so quadro G raises nothing and is emptied.
    QTest::newRow("F1: quadro G emptied after the reference year")
        << "11/2004" << unir(c0, {{"DIATIPO", 0}, {"IC_ATVECO", "C"}, {"IC_CAMPO49", "N"}}) << QVariantMap{}
        << QVariantList{} << kSemInicio << QStringList{} << QDate(2005, 1, 1) << relatorio({}, 0)
        << QVariantMap{{"IC_ATVECO", QVariant()}, {"IC_CAMPO49", QVariant()}};
    // Campo 36 filled outside April and campo 39 filled without cancellation are observations. So
    // are the campo 14 and 15 differences and the quadro F tax totals against campos 01 and 06:
    // six observations, no errors.
    QTest::newRow("F8-F11, F13, F14")
        << "03/2004"
        << unir(c0, {{"DIATIPO", 0},
                     {"VLDEBPER", 100.0},
                     {"VLCREDPER", 40.0},
                     {"VLICMSREC", 50.0},
                     {"VLMESSEG", 5.0},
                     {"VLOUTROS36", 1.0},
                     {"VLOUTROS39", 0.0},
                     {"CDVENC40", "1013"},
                     {"DTVENC40", abr2004},
                     {"VLVENC40", 50.0}})
        << QVariantMap{{"1100", QVariantList{{}, {}, 30.0}}, {"5100", QVariantList{{}, {}, 90.0}}}
        << QVariantList{} << kSemInicio << QStringList{} << QDate(2004, 4, 10)
        << relatorio(
               {}, 0,
               linhas({". Os campos 36 e 37 devem ser preenchidos apenas quando da ",
                       "  apresentação da declaração do mês de referência abril, exceto em ",
                       "  caso de cancelamento ou baixa de inscrição.",
                       ". Os campos 38 e 39 devem ser preenchidos somente em caso de ",
                       "  cancelamento ou baixa de inscrição.",
                       ". O campo 14 deve corresponder à diferença  ", "  entre o campo 5 e o campo 13 ",
                       ". O campo 15 deve corresponder à diferença  ", "  entre o campo 13 e o campo 5 ",
                       ". O campo Total de Saidas (imposto) deve ",
                       "  corresponder ao informado no Campo 01. A diferença ",
                       "  deverá estar demonstrada no quadro \"B\"",
                       ". O campo Total de Entradas (imposto) deve",
                       "  corresponder ao informado no campo 06."}),
               6)
        << QVariantMap{};
}

void TestVerificacaoDia::relatorioCompleto()
{
    QFETCH(QString, dtref);
    QFETCH(QVariantMap, campos);
    QFETCH(QVariantMap, linhasQuadroF);
    QFETCH(QVariantList, saidas);
    QFETCH(QDate, inicio);
    QFETCH(QStringList, semVrte);
    QFETCH(QDate, hoje);
    QFETCH(QStringList, esperado);
    QFETCH(QVariantMap, corrigidos);

    // Every month from 01/1999 to 12/2006 gets a VRTE of 2,0000, except the months the row lists.
    test::gravarVrtes(db(), QStringLiteral("199901"), QStringLiteral("200612"), 2.0, semVrte);
    test::gravarDeclaracaoVerificada(db(), dtref, campos, linhasQuadroF);
    // Each saidas entry becomes an outputs record for its month.
    for (const QVariant &s : saidas)
        test::gravarSaida(db(), s.toList().at(0).toString(), s.toList().at(1).toDouble());
    // Start of activity is written only when the row gives a valid date.
    if (inicio.isValid())
        gravarDataInicioAtividades(db(), kIe, inicio);
    // Today's date decides lateness, the fine's VRTE month and the due-date windows.
    diads::clock().setToday(hoje);

    test::JanelaFalsa janela;
    // Interactive mode: the window must receive exactly the report's lines and the taxpayer's
    // inscrição, and the result must come back accepted.
    const ResultadoVerificacao r = VerificarPendenciasDIA(db(), kIe, dtref, true, janela);
    QCOMPARE(r.linhas, esperado);
    QCOMPARE(janela.linhas, esperado);
    QCOMPARE(janela.inscricao, kIe);
    QVERIFY(r.aceito);

    // Corrections are read back from the stored record. An invalid expected value requires null;
    // otherwise the comparison follows the expected value's type, so doubles, dates and strings
    // compare by value.
    const DeclaracaoDia gravada = *DeclaracaoDia::ler(db(), kIe, dtref);
    for (auto it = corrigidos.cbegin(); it != corrigidos.cend(); ++it) {
        const QVariant v = gravada.registro().value(it.key());
        if (!it.value().isValid())
            QVERIFY2(v.isNull(), qPrintable(it.key()));
        else if (it.value().typeId() == QMetaType::Double)
            QCOMPARE(v.toDouble(), it.value().toDouble());
        else if (it.value().typeId() == QMetaType::QDate)
            QCOMPARE(v.toDate(), it.value().toDate());
        else
            QCOMPARE(v.toString(), it.value().toString());
    }
}

// The counters are what the report's totals say; the totals are right-aligned in five characters.
void TestVerificacaoDia::totaisAlinhadosEmCincoCaracteres()
{
    // Twelve two-line errors and one observation give 32 lines: a first line, the 24 error lines,
    // and then the totals and observation blocks, with the error total at index 26.
    RelatorioPendencias r;
    for (int i = 0; i < 12; ++i)
        r.erro({QStringLiteral(". erro"), QStringLiteral("  continuação")});
    r.observacao({QStringLiteral(". observação")});
    QCOMPARE(r.contadorErros(), 12);
    QCOMPARE(r.contadorObservacoes(), 1);
    const QStringList l = r.linhas();
    QCOMPARE(l.size(), 1 + 24 + 2 + 2 + 1 + 2);
    // The count fills five characters: "   12" and "    1".
    QCOMPARE(l.at(26), QStringLiteral("Total de Erros        ===>   12"));
    QCOMPARE(l.last(), QStringLiteral("Total de Observações  ===>    1"));
    QCOMPARE(linhaTotal(kTotalErros, 3), QStringLiteral("Total de Erros        ===>    3"));
    // The simplified observations label still right-aligns zero in five characters.
    QCOMPARE(RelatorioPendencias(kTotalObservacoesSimplificada).linhas().last(),
             QStringLiteral("Observações  ===>    0"));
}

void TestVerificacaoDia::janelaConformeModo_data()
{
    QTest::addColumn<bool>("interativo");
    QTest::addColumn<bool>("comPendencias");
    QTest::addColumn<bool>("resposta"); // closed with OK
    QTest::addColumn<int>("mostrada");
    QTest::addColumn<bool>("comCancelar");
    QTest::addColumn<bool>("aceito");
    // Interactive mode shows the window every time and never offers Cancelar. Generation mode
    // shows it only when something is pending, and then with Cancelar. Whenever it is shown, the
    // answer decides acceptance; an unshown window leaves the result accepted.
    QTest::newRow("interactive, clean: shown without Cancelar")
        << true << false << true << 1 << false << true;
    QTest::newRow("interactive, closed without OK") << true << true << false << 1 << false << false;
    QTest::newRow("generation, clean: not shown") << false << false << false << 0 << false << true;
    QTest::newRow("generation, only observations, OK") << false << true << true << 1 << true << true;
    QTest::newRow("generation, Cancelar stops it") << false << true << false << 1 << true << false;
}

void TestVerificacaoDia::janelaConformeModo()
{
    QFETCH(bool, interativo);
    QFETCH(bool, comPendencias);
    QFETCH(bool, resposta);
    QFETCH(int, mostrada);
    QFETCH(bool, comCancelar);
    QFETCH(bool, aceito);
    // A clean DIA-ICMS, or one whose only pending item is an observation (campo 15).
    test::gravarDeclaracaoVerificada(
        db(), QStringLiteral("03/2004"),
        unir(custos(), {{"DIATIPO", 0}, {"VLMESSEG", comPendencias ? 1.0 : 0.0}}));
    // Today 10/04/2004, as in the on-time 03/2004 rows of relatorioCompleto.
    diads::clock().setToday(QDate(2004, 4, 10));
    test::JanelaFalsa janela;
    janela.resposta = resposta;
    const ResultadoVerificacao r =
        VerificarPendenciasDIA(db(), kIe, QStringLiteral("03/2004"), interativo, janela);
    QCOMPARE(janela.vezes, mostrada);
    QCOMPARE(janela.comCancelar, comCancelar);
    QCOMPARE(r.aceito, aceito);
    QCOMPARE(r.contadorErros, 0);
    QCOMPARE(r.contadorObservacoes, comPendencias ? 1 : 0);
}

void TestVerificacaoDia::declaracaoInexistente()
{
    test::JanelaFalsa janela;
    const ResultadoVerificacao r = VerificarPendenciasDIA(db(), kIe, QStringLiteral("03/2004"), true, janela);
    // A missing declaration comes back as not found but accepted, with no window shown and no
    // quadro F lines created in KADDIA2.DB.
    QVERIFY(!r.encontrada);
    QVERIFY(r.aceito);
    QCOMPARE(janela.vezes, 0);
    QCOMPARE(db().recordCount(u"KADDIA2.DB"), 0);
}

void TestVerificacaoDia::queVerSaidasContaVendasCompletas()
{
    const QString ref = QStringLiteral("03/2003");
    // Layout 2: "Vendas" lines 49, 61 and 73.
    test::gravarLinha(db(), ref, QStringLiteral("49"), {1.0, 1.0});
    test::gravarLinha(db(), ref, QStringLiteral("61"), {1.0}); // no base
    test::gravarLinha(db(), ref, QStringLiteral("73"), {0.0, 0.0});
    test::gravarLinha(db(), ref, QStringLiteral("50"), {1.0, 1.0}); // not a "Vendas" line
    QCOMPARE(contarVendasPreenchidas(db(), kIe, ref, Layout::Ano2003), 2);
    // Another inscrição sees none of these lines.
    QCOMPARE(contarVendasPreenchidas(db(), QStringLiteral("081.234.56-8"), ref, Layout::Ano2003), 0);
}

// A layout with 32 entry lines: the sides follow the ranges of line numbers, so
// the last entry line (3900) is still an entry and its tax agrees with campo 06.
void TestVerificacaoDia::ladosPelasFaixasDoLayout()
{
    store::Table defs(db(), u"DEFSCFOP.DB");
    store::Record extra = defs.newRecord();
    extra.setValue(u"dtinicial", QDate(2004, 1, 1));
    extra.setValue(u"cdcfop_i", 3800);
    extra.setValue(u"cdcfop_a", QStringLiteral("3.800"));
    extra.setValue(u"dscfop", QStringLiteral("Outra entrada do exterior"));
    extra.setValue(u"tpcfop", QStringLiteral("1"));
    extra.setValue(u"idkaddia2", 3800);
    defs.post(extra);
    test::gravarDeclaracaoVerificada(db(), QStringLiteral("03/2004"),
                                     unir(custos(), {{"DIATIPO", 0}, {"VLCREDPER", 7.0}, {"VLMESSEG", 7.0}}),
                                     {{"3900", QVariantList{{}, {}, 7.0}}});
    const auto r = verificarDeclaracaoDia(db(), kIe, QStringLiteral("03/2004"));
    QVERIFY(r);
    QCOMPARE(r->linhas(), relatorio({}, 0));
    QCOMPARE(lerLinhas(db(), kIe, QStringLiteral("03/2004")).size(), 63);
}

// A month whose layout has no rows: its lines go (as the layout says) and what
// follows is reported, without failing.
void TestVerificacaoDia::layoutSemLinhas()
{
    // Removing every layout row that starts on 01/2004 leaves March 2004 with no lines to create.
    db().exec(QStringLiteral("delete from defscfop where dtinicial = :d"), {{"d", QDate(2004, 1, 1)}});
    test::gravarDeclaracaoVerificada(db(), QStringLiteral("03/2004"),
                                     unir(custos(), {{"DIATIPO", 1}, {"DTVENC40", QDate(2004, 4, 10)}}),
                                     linhasDs2004());
    gravarDataInicioAtividades(db(), kIe, QDate(2004, 3, 1));
    test::gravarVrtes(db(), QStringLiteral("200401"), QStringLiteral("200412"), 2.0);
    diads::clock().setToday(QDate(2004, 4, 10));
    const auto r = verificarDeclaracaoDia(db(), kIe, QStringLiteral("03/2004"));
    QVERIFY(r);
    QCOMPARE(r->linhas(), relatorio({}, 0));
    QCOMPARE(lerLinhas(db(), kIe, QStringLiteral("03/2004")).size(), 0);
}

void TestVerificacaoDia::falhaNaoDeixaCorrecaoPelaMetade_data()
{
    QTest::addColumn<QString>("gatilho"); // a trigger that makes one write fail, or none
    QTest::newRow("no failure") << QString();
    // Each trigger aborts one kind of write: updating the declaration record, or inserting its
    // missing lines.
    QTest::newRow("posting the record fails")
        << "create trigger kaddia.falha before update on kaddia begin select raise(abort, 'falha'); end";
    QTest::newRow("creating the missing lines fails")
        << "create trigger kaddia2.falha before insert on kaddia2 begin select raise(abort, 'falha'); end";
}

// A DS whose verification stores its month's outputs, creates its missing lines
// and corrects campo 04: all of it, or none of it.
void TestVerificacaoDia::falhaNaoDeixaCorrecaoPelaMetade()
{
    QFETCH(QString, gatilho);
    const QString ref = QStringLiteral("03/2004");
    test::gravarVrtes(db(), QStringLiteral("200401"), QStringLiteral("200412"), 2.0);
    QVariantMap linhas = linhasDs2004();
    // 5900 and 6900 get Outros of 100,5 and 200,0 instead of zero, so the verification has a
    // 200403 output total to store.
    linhas.insert(QStringLiteral("5900"), QVariantList{{}, {}, {}, {}, 100.5});
    linhas.insert(QStringLiteral("6900"), QVariantList{{}, {}, {}, {}, 200.0});
    test::gravarDeclaracaoVerificada(
        db(), ref, unir(custos(), {{"DIATIPO", 1}, {"VLOUTROS04", 1.0}, {"DTVENC40", QDate(2004, 4, 10)}}),
        linhas);
    test::gravarSaida(db(), QStringLiteral("200401"), 10.0, QDate(2004, 1, 5));
    test::gravarSaida(db(), QStringLiteral("200402"), 10.0);
    diads::clock().setToday(QDate(2004, 4, 10));
    // Snapshots taken before verification and compared after a failed run.
    const DeclaracaoDia antes = *DeclaracaoDia::ler(db(), kIe, ref);
    const QList<LinhaDia> linhasAntes = lerLinhas(db(), kIe, ref);

    if (gatilho.isEmpty()) {
        // Without a trigger all three changes land: campo 04 becomes 36,00, the layout's 62 lines
        // exist, and the month's outputs are stored.
        QVERIFY(verificarDeclaracaoDia(db(), kIe, ref));
        QCOMPARE(DeclaracaoDia::ler(db(), kIe, ref)->valor(u"VLOUTROS04").value(), 36.0);
        QCOMPARE(lerLinhas(db(), kIe, ref).size(), 62);
        QCOMPARE(totalSaidas(db(), kIe, QStringLiteral("200403"))->value(), 300.0);
        return;
    }
    db().exec(gatilho);
    // A failed write throws StoreError and leaves the record, lines and outputs as they were, with
    // no transaction left open.
    QVERIFY_THROWS_EXCEPTION(store::StoreError, verificarDeclaracaoDia(db(), kIe, ref));
    QCOMPARE(*DeclaracaoDia::ler(db(), kIe, ref), antes);
    QCOMPARE(lerLinhas(db(), kIe, ref), linhasAntes);
    QVERIFY(!totalSaidas(db(), kIe, QStringLiteral("200403")));
    QVERIFY(!db().inTransaction());
}

// Once corrected, a declaration is left as it is: the verification finds nothing more to post.
void TestVerificacaoDia::segundaVerificacaoNaoMudaNada()
{
    const QString ref = QStringLiteral("11/2004");
    // VRTE rows run to 12/2005, so today's month, 01/2005, has one for the late-presentation fine.
    test::gravarVrtes(db(), QStringLiteral("200401"), QStringLiteral("200512"), 2.0);
    test::gravarDeclaracaoVerificada(db(), ref,
                                     unir(custos(), {{"DIATIPO", 1}, {"STTIPO", 2}, {"VLOUTROS10", 3.0}}),
                                     linhasDs2004(5000.0));
    // Today, 04/01/2005, as in the C2 rows, so the first run has a fine and corrections to post.
    diads::clock().setToday(QDate(2005, 1, 4));
    const auto primeira = verificarDeclaracaoDia(db(), kIe, ref);
    const DeclaracaoDia depois = *DeclaracaoDia::ler(db(), kIe, ref);
    const QList<LinhaDia> linhasDepois = lerLinhas(db(), kIe, ref);
    // The second run must produce the same report and leave the record and lines untouched.
    const auto segunda = verificarDeclaracaoDia(db(), kIe, ref);
    QCOMPARE(segunda->linhas(), primeira->linhas());
    QCOMPARE(*DeclaracaoDia::ler(db(), kIe, ref), depois);
    QCOMPARE(lerLinhas(db(), kIe, ref), linhasDepois);
}

// A DS whose campo 10 was within campo 04 when typed; the month's VRTE is then
// corrected and the new estimate falls below campo 10. The verification reports
// the credit as the form does and stores no negative campo 14 or line 40.
void TestVerificacaoDia::estimativaAbaixoDoCampo10NaoGravaIcmsNegativo()
{
    const QString ref = QStringLiteral("03/2004");
    test::gravarVrtes(db(), QStringLiteral("200401"), QStringLiteral("200412"), 2.0);
    diads::clock().setToday(QDate(2004, 4, 10));
    // A start of activity in 03/2004 keeps B5 from asking for the year's outputs.
    gravarDataInicioAtividades(db(), kIe, QDate(2004, 3, 1));
    // As the form leaves it with the estimate of 36,00: campo 14 = 36 - 30.
    test::gravarDeclaracaoVerificada(db(), ref,
                                     unir(custos(), {{"DIATIPO", 1},
                                                     {"VLOUTROS04", 36.0},
                                                     {"VLOUTROS10", 30.0},
                                                     {"VLICMSREC", 6.0},
                                                     {"CDVENC40", "1333"},
                                                     {"DTVENC40", QDate(2004, 4, 10)},
                                                     {"VLVENC40", 6.0}}),
                                     linhasDs2004());
    // With VRTE 2,0000 the estimate is 36,00 and the report is clean.
    QCOMPARE(verificarDeclaracaoDia(db(), kIe, ref)->linhas(), relatorio({}, 0));

    store::Table ufir(db(), u"UFIR.DB");
    store::Record vrte = *ufir.find({QStringLiteral("200403")});
    // VRTE 1,5 turns the estimate into 36 / 2 × 1,5 = 27,00, below campo 10's 30,00.
    vrte.setValue(u"VLUFIR", 1.5);
    ufir.post(vrte);

    const RelatorioPendencias r = *verificarDeclaracaoDia(db(), kIe, ref);
    QCOMPARE(r.contadorErros(), 1);
    QVERIFY(r.linhas().contains(
        QStringLiteral(". O valor do crédito informado no campo 10 não deve exceder o Total do Débito.")));
    const DeclaracaoDia gravada = *DeclaracaoDia::ler(db(), kIe, ref);
    QCOMPARE(gravada.valor(u"VLOUTROS04").value(), 27.0);
    QCOMPARE(gravada.valor(u"VLOUTROS10").value(), 30.0);
    QCOMPARE(gravada.valor(u"VLICMSREC").value(), 6.0);
    QCOMPARE(gravada.valor(u"VLVENC40").value(), 6.0);
}

void TestVerificacaoDia::verificaTodasDoMes()
{
    test::gravarVrtes(db(), QStringLiteral("200401"), QStringLiteral("200412"), 2.0);
    diads::clock().setToday(QDate(2004, 4, 10));
    test::gravarDeclaracaoVerificada(db(), QStringLiteral("03/2004"), unir(custos(), {{"DIATIPO", 0}}));
    // A 04/2004 declaration with no fields, which verificarMesDia for 03/2004 must leave alone.
    test::gravarDeclaracaoVerificada(db(), QStringLiteral("04/2004"), {});
    dia::DeclaracaoDia outra =
        dia::DeclaracaoDia::nova(QStringLiteral("010.000.01-9"), MesReferencia(2004, 3));
    outra.setTipo(DiaTipo::DsIndustria);
    outra.gravar(db());

    // Results come in inscrição order: the other taxpayer's DS Indústria first, with errors, then
    // kIe's clean DIA-ICMS.
    const QList<VerificacaoDeclaracao> v = verificarMesDia(db(), MesReferencia(2004, 3));
    QCOMPARE(v.size(), 2);
    QCOMPARE(v.at(0).inscricao, QStringLiteral("010.000.01-9"));
    QCOMPARE(v.at(0).especie, EspecieDocumento::DsIndustria);
    QVERIFY(v.at(0).relatorio.contadorErros() > 0);
    QCOMPARE(v.at(1).inscricao, kIe);
    QCOMPARE(v.at(1).especie, EspecieDocumento::DiaIcms);
    QCOMPARE(v.at(1).relatorio.linhas(), relatorio({}, 0));
    // The other month was not touched.
    QCOMPARE(lerLinhas(db(), kIe, QStringLiteral("04/2004")).size(), 0);
}

QTEST_GUILESS_MAIN(TestVerificacaoDia)
#include "test_verificacao_dia.moc"
