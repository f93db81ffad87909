/*
 * Tests the pending-items check of a DS-MEE/EPPE declaration against an in-memory expectation of
 * its full report. Each test runs on a fresh temporary database that holds VRTE values and a fixed
 * today's date from init. A declaration is recorded through the fixtures, verified, and then
 * compared line by line or read back. The window contract is driven through a fake window that
 * records how it was called. The month batch mixes DIA-ICMS and DS-MEE declarations of several
 * inscriptions.
 */
#include "core/clock.h"
#include "dia/declaracao_ds.h"
#include "dia/verificacao_ds.h"
#include "dia/verificacao_mes.h"
#include "ds_fixture.h"
#include "support/temp_root.h"
#include "verificacao_fixture.h"

#include <QTest>

using namespace diads;
using namespace diads::dia;
using diads::test::kIe;

// The pending verification of a DS-MEE/EPPE: fixtures of one declaration each
// against the whole report, the correction of line 52, the window's contract and
// the month's batch.
class TestVerificacaoDs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void relatorio_data();
    void relatorio();
    void multaCorrigidaEGravada();
    void multaJaCorretaNaoGrava();
    void janela_data();
    void janela();
    void inexistente();
    void mesComTodosOsTipos();

private:
    // Only valid between init and cleanup, since m_db is created in one and reset in the other.
    store::Database &db() { return *m_db; }
    // Owns the temporary folder whose data folder the database opens, so it must outlive m_db.
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
};

namespace {

// The report of a DS-MEE/EPPE: it closes with "Observações  ===>".
QStringList relatorioDs(const QStringList &erros, int contadorErros, const QStringList &observacoes = {},
                        int contadorObservacoes = 0)
{
    // Counters are right-aligned in a width of five, so a count of 1 ends the line as "===>    1".
    // The error section and the observation section each end with a blank line and their total,
    // and the report always ends with the observation total.
    return QStringList{QStringLiteral("Erros")} + erros +
           QStringList{QString(), QStringLiteral("Total de Erros        ===>%1").arg(contadorErros, 5),
                       QString(), QStringLiteral("Observações")} +
           observacoes +
           QStringList{QString(), QStringLiteral("Observações  ===>%1").arg(contadorObservacoes, 5)};
}

// A declaration with nothing to report at a VRTE of 2,00: quadro D filled,
// 1 000 VRTE of revenue in each month of the year so far, and line 45 paying campo 29.
QVariantMap base(const QString &aaaamm, const QVariantMap &outros = {})
{
    // Dereferenced without a check, so every caller passes a valid AAAAMM.
    const MesReferencia ref = *MesReferencia::fromAAAAMM(aaaamm);
    // Quadro D of the DS-MEE/EPPE has the fields of quadro C of the DIA-ICMS.
    QVariantMap m = test::custos(0.0);
    // At the VRTE of 2,00 from init, 2000 of monthly revenue is 1 000 VRTE.
    m.insert(QStringLiteral("VLRECMEN"), 2000.0);
    // The accumulated revenue grows by 1 000 per month, so for 200112 it is 12 000 and for 200101
    // it equals the month's 1 000 VRTE.
    m.insert(QStringLiteral("VLRECEITA"), 1000.0 * ref.month());
    m.insert(QStringLiteral("CDVENC45"), QStringLiteral("1333"));
    // The tenth day of the month after the reference, for example 10/01/2002 for 200112, which is
    // also the today set in init.
    m.insert(QStringLiteral("DTVENC45"), ref.addMonths(1).firstDay().addDays(9));
    // Later keys override the defaults, and an invalid QVariant stands for a blank field.
    m.insert(outros);
    return m;
}

// The two lines expected when any quadro D field is blank, reported together as one counted error.
const QString kCusto =
    QStringLiteral(". Existem campos no quadro Custos e Despesas em branco, preencha com ");
const QString kCusto2 = QStringLiteral("  zero os campos sem valor a declarar.");
// The four observation lines of a late declaration, counted as a single observation.
const QStringList kAtraso = {
    QStringLiteral(". Nos casos de apresentação de DIA-ICMS ou DS (Orig. ou Retif.) em "),
    QStringLiteral("  atraso, este aplicativo preencherá no Quadro 'Discriminação do ICMS"),
    QStringLiteral("  a recolher' o valor da multa respectiva, que deverá ser recolhida"),
    QStringLiteral("  até o dia em que a declaração for entregue efetivamente.")};
// The observation lines for a nonzero campo 22; the trailing spaces are part of the expected text.
const QStringList kCampo22 = {QStringLiteral(". O Campo 22 somente deverá ser preenchido no caso"),
                              QStringLiteral("  de o estabelecimento ter até três meses de início de      "),
                              QStringLiteral("  Atividade e possuir dedução acumulada neste período       ")};

QString preencha(int linha)
{
    // The error for a due line whose code, date or value is incomplete, for example 46 gives ".
    // Preencha os dados do vencimento 46 corretamente".
    return QStringLiteral(". Preencha os dados do vencimento %1 corretamente").arg(linha);
}

} // namespace

void TestVerificacaoDs::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    // Every reference from 199901 to 200201 gets a VRTE of 2,0, except the one listed 200111.
    test::gravarVrtes(db(), QStringLiteral("199901"), QStringLiteral("200201"), 2.0,
                      {QStringLiteral("200111")});
    // 200111 gets a VRTE of zero, which the report treats as not registered, as the zero-VRTE row
    // expects.
    test::gravarVrte(db(), QStringLiteral("200111"), 0.0);
    // Every test starts on 10/01/2002 unless it sets another date.
    diads::clock().setToday(QDate(2002, 1, 10));
}

void TestVerificacaoDs::cleanup()
{
    // The database is released before the temporary root that holds its data folder.
    m_db.reset();
    m_root.reset();
}

void TestVerificacaoDs::relatorio_data()
{
    QTest::addColumn<QString>("aaaamm");
    QTest::addColumn<QVariantMap>("campos");
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QStringList>("linhas");

    const QDate hoje(2002, 1, 10);
    // With the defaults nothing is reported, but the empty error and observation sections with
    // their zero totals still appear.
    QTest::newRow("12/2001 complete: nothing") << "200112" << base("200112") << hoje << relatorioDs({}, 0);
    QTest::newRow("January with campo 01 equal to campo 02 in VRTE")
        << "200101" << base("200101") << hoje << relatorioDs({}, 0);
    // 1000,5 accumulated against 2000 / 2,00 = 1000 VRTE in the month breaks the January equality.
    QTest::newRow("January with campo 01 above it")
        << "200101" << base("200101", {{"VLRECEITA", 1000.5}}) << hoje
        << relatorioDs(
               {QStringLiteral(". No mês de janeiro o Campo 01 deve ser igual ao Campo 02 convertido"),
                QStringLiteral("  em VRTE")},
               1);
    // 200,0004 / 2,00 = 100,0002 VRTE in the month exceeds the 100,0000 accumulated, so even a
    // fourth-decimal difference counts.
    QTest::newRow("rule 5: 100,0002 VRTE in the month against 100,0000 accumulated")
        << "200102" << base("200102", {{"VLRECMEN", 200.0004}, {"VLRECEITA", 100.0}}) << hoje
        << relatorioDs(
               {QStringLiteral(". A Receita Mensal em VRTE não pode ser superior a Receita Acumulada"),
                QStringLiteral("  no Exercício")},
               1);
    // With equal values the rule passes, so equality is allowed.
    QTest::newRow("rule 5: 100,0002 against 100,0002")
        << "200102" << base("200102", {{"VLRECMEN", 200.0004}, {"VLRECEITA", 100.0002}}) << hoje
        << relatorioDs({}, 0);
    // 841 000,5 accumulated minus the month's 1 000 VRTE leaves 840 000,5 before June, just over
    // the limit.
    QTest::newRow("rule 6: more than 840 000 VRTE before the month")
        << "200106" << base("200106", {{"VLRECEITA", 841000.5}}) << hoje
        << relatorioDs({QStringLiteral(". A Receita acumulada ultrapassa o valor máximo de 840.000 VRTEs")},
                       1);
    QTest::newRow("rule 1: 01/2002")
        << "200201" << base("200201") << hoje
        << relatorioDs({QStringLiteral(". A partir da Referência 01/2002 os contribuintes que entregavam DS"),
                        QStringLiteral("  passarão a entregar DIA-MEE.")},
                       1);
    // Hoje is moved to 15/03/2002, which has no VRTE recorded, so the late form reports that month
    // as an error alongside the late-delivery observation.
    QTest::newRow("rule 2: late form without the VRTE of today's month")
        << "200112" << base("200112", {{"STORIGINAL", QStringLiteral("3")}}) << QDate(2002, 3, 15)
        << relatorioDs({QStringLiteral(". VRTE não registrada para o mês 03/2002")}, 1, kAtraso, 1);
    QTest::newRow("rule 4: quadro D blank") << "200112" << base("200112", {{"VLTRIBMUN", QVariant()}}) << hoje
                                            << relatorioDs({kCusto, kCusto2}, 1);
    QTest::newRow("rule 8: code 1341 from 01/2000, once per line")
        << "200112"
        << base("200112", {{"CDVENC45", QStringLiteral("1341")},
                           {"CDVENC47", QStringLiteral("1341")},
                           {"DTVENC47", QDate(2002, 1, 11)},
                           {"VLVENC47", 5.0}})
        << hoje
        << relatorioDs({QStringLiteral(". O Código de Tributo 1341 foi extinto a partir de Janeiro/2000"),
                        QStringLiteral(". O Código de Tributo 1341 foi extinto a partir de Janeiro/2000")},
                       2);
    // Before 01/2000 the same code raises nothing.
    QTest::newRow("code 1341 in 12/1999")
        << "199912" << base("199912", {{"CDVENC45", QStringLiteral("1341")}}) << hoje << relatorioDs({}, 0);
    // Revenue of 40 000 000 000 and the two deduction entries push each computed amount past
    // 999.999.999,99, giving six errors in this fixed order.
    QTest::newRow("rules 9 to 15: an imported declaration beyond the limits")
        << "200112"
        << base("200112", {{"VLRECMEN", 40000000000.0},
                           {"VLRECEITA", 20000000000.0},
                           {"VLDEDAQ20", 210000000.0},
                           {"VLDEDAQ12", 130000000.0}})
        << hoje
        << relatorioDs({QStringLiteral(
                            ". Entradas com Direito a dedução de 20% excedeu limite máximo 999.999.999,99"),
                        QStringLiteral(
                            ". Entradas com Direito a dedução de 12% excedeu limite máximo 999.999.999,99"),
                        QStringLiteral(". O Recolhimento Bruto excedeu limite máximo 999.999.999,99"),
                        QStringLiteral(". O Valor do ICMS a recolher excedeu limite máximo 999.999.999,99"),
                        QStringLiteral(". O Valor do ICMS Líquido excedeu limite máximo 999.999.999,99"),
                        QStringLiteral(". O Total do ICMS a recolher excedeu limite máximo 999.999.999,99")},
                       6);
    QTest::newRow("rule 16: partly filled lines, an empty value counting as zero")
        << "200112"
        << base("200112", {{"CDVENC46", QStringLiteral("1333")},
                           {"DTVENC46", QDate(2002, 1, 12)},
                           {"VLVENC48", 3.0},
                           {"CDVENC49", QStringLiteral("1333")},
                           {"DTVENC49", QDate(2002, 1, 13)},
                           {"VLVENC49", 0.0},
                           {"CDVENC52", QStringLiteral("8010")}})
        << hoje << relatorioDs({preencha(46), preencha(48), preencha(49), preencha(52)}, 4);
    QTest::newRow("rule 16: line 45 with campo 29 at zero")
        << "200112" << base("200112", {{"VLCOMPICMS", 40.0}}) << hoje << relatorioDs({preencha(45)}, 1);
    QTest::newRow("line 45 empty with campo 29 at zero")
        << "200112"
        << base("200112", {{"VLCOMPICMS", 45.0}, {"CDVENC45", QVariant()}, {"DTVENC45", QVariant()}}) << hoje
        << relatorioDs({}, 0);
    // With the reference 03/2001 and today 10/04/2001, 28/02/2001 falls before the reference and
    // is invalid. 30/09/2001 is only an observation, while 01/10/2001 and 02/10/2001 are invalid,
    // so the valid range ends on 30/09/2001.
    QTest::newRow("rules 17 and 21: due dates of 03/2001")
        << "200103"
        << base("200103", {{"DTVENC45", QDate(2001, 2, 28)},
                           {"CDVENC46", QStringLiteral("1333")},
                           {"DTVENC46", QDate(2001, 10, 1)},
                           {"VLVENC46", 1.0},
                           {"CDVENC47", QStringLiteral("1333")},
                           {"DTVENC47", QDate(2001, 9, 30)},
                           {"VLVENC47", 1.0},
                           {"CDVENC52", QStringLiteral("1333")},
                           {"DTVENC52", QDate(2001, 10, 2)},
                           {"VLVENC52", 1.0}})
        << QDate(2001, 4, 10)
        << relatorioDs({QStringLiteral(". Vencimento 28/02/2001 inválido"),
                        QStringLiteral(". Vencimento 01/10/2001 inválido"),
                        QStringLiteral(". Vencimento 02/10/2001 inválido")},
                       3, {QStringLiteral(". Vencimento 30/09/2001 fora do padrão para esta referência")}, 1);
    QTest::newRow("rule 18: same code and due date, empty dates alike")
        << "200112"
        << base("200112", {{"CDVENC46", QStringLiteral("1333")},
                           {"DTVENC46", QDate(2002, 1, 10)},
                           {"VLVENC46", 1.0},
                           {"CDVENC49", QStringLiteral("9999")},
                           {"CDVENC50", QStringLiteral("9999")}})
        << hoje
        << relatorioDs({preencha(49), preencha(50),
                        QStringLiteral(". Os campos 45 e 46 estão com a data de vencimento e o codigo"),
                        QStringLiteral("  de receita iguais!"),
                        QStringLiteral(". Os campos 49 e 50 estão com a data de vencimento e o codigo"),
                        QStringLiteral("  de receita iguais!")},
                       4);
    QTest::newRow("rule 20: campo 22 at 0,00 says nothing")
        << "200112" << base("200112", {{"VLDEDINI", 0.0}}) << hoje << relatorioDs({}, 0);
    // One cent is enough to add the campo 22 observation, with no error.
    QTest::newRow("rule 20: campo 22 at 0,01")
        << "200112" << base("200112", {{"VLDEDINI", 0.01}}) << hoje << relatorioDs({}, 0, kCampo22, 1);
    // The VRTE error comes first, and the accumulated revenue of 1,0, which the January and
    // monthly checks would flag, raises nothing else.
    QTest::newRow("a month without VRTE: named first, the revenue checks skipped")
        << "200110"
        << base("200110", {{"VLRECEITA", 1.0}, {"CDVENC45", QVariant()}, {"DTVENC45", QVariant()}}) << hoje
        << relatorioDs({QStringLiteral(". VRTE não registrada para o mês 10/2001")}, 1);
    // The zero VRTE is reported like a missing one. A blank water field adds the quadro D error,
    // and the late state adds kAtraso plus an observation on 31/01/2002, the last day of today's
    // month.
    QTest::newRow("a month whose VRTE is zero, late")
        << "200111"
        << base("200111", {{"VLRECEITA", 1.0},
                           {"CDVENC45", QVariant()},
                           {"DTVENC45", QVariant()},
                           {"VLAGUA", QVariant()},
                           {"STORIGINAL", QStringLiteral("2")}})
        << hoje
        << relatorioDs({QStringLiteral(". VRTE não registrada para o mês 11/2001"), kCusto, kCusto2}, 2,
                       kAtraso + QStringList{QStringLiteral(
                                     ". Vencimento 31/01/2002 fora do padrão para esta referência")},
                       2);
}

void TestVerificacaoDs::relatorio()
{
    QFETCH(QString, aaaamm);
    QFETCH(QVariantMap, campos);
    QFETCH(QDate, hoje);
    QFETCH(QStringList, linhas);
    // The row's date replaces the one set in init before the declaration is recorded and checked.
    diads::clock().setToday(hoje);
    // Only the 200110 row removes its VRTE from the ufir table, so that the month has no VRTE at
    // all.
    if (aaaamm == QLatin1String("200110"))
        db().exec(QStringLiteral("delete from ufir where aammref = '200110'"));
    test::gravarDs(db(), aaaamm, campos);
    const std::optional<RelatorioPendencias> r = verificarDeclaracaoDs(db(), kIe, aaaamm);
    // A recorded declaration must always yield a report.
    QVERIFY(r);
    QCOMPARE(r->linhas(), linhas);
}

void TestVerificacaoDs::multaCorrigidaEGravada()
{
    test::gravarDs(db(), QStringLiteral("200112"),
                   base("200112", {{"STORIGINAL", QStringLiteral("2")},
                                   {"CDVENC52", QStringLiteral("1333")},
                                   {"DTVENC52", QDate(2001, 12, 20)},
                                   {"VLVENC52", 1.0}}));
    const std::optional<RelatorioPendencias> r = verificarDeclaracaoDs(db(), kIe, QStringLiteral("200112"));
    // Only the late observation is reported, so the correction itself adds no error.
    QCOMPARE(r->linhas(), relatorioDs({}, 0, kAtraso, 1));
    // 12/2001 on 10/01/2002: 15 VRTE at 2,00, due on the last day of today's month.
    const DeclaracaoDs d = *DeclaracaoDs::ler(db(), kIe, QStringLiteral("200112"));
    QCOMPARE(d.texto(u"CDVENC52"), QStringLiteral("8010"));
    QCOMPARE(d.data(u"DTVENC52"), QDate(2002, 1, 31));
    // 15 VRTE × 2,00 = 30,00.
    QCOMPARE(d.valor(u"VLVENC52").value(), 30.0);
}

void TestVerificacaoDs::multaJaCorretaNaoGrava()
{
    // A fine within a cent of the computed one is left as it is.
    const DeclaracaoDs antes = test::gravarDs(db(), QStringLiteral("200112"),
                                              base("200112", {{"STORIGINAL", QStringLiteral("3")},
                                                              {"CDVENC52", QStringLiteral("8010")},
                                                              {"DTVENC52", QDate(2002, 1, 31)},
                                                              {"VLVENC52", 30.004}}));
    // The result is ignored; only the stored value matters.
    verificarDeclaracaoDs(db(), kIe, QStringLiteral("200112"));
    // 30,004 differs from the computed 30,00 by 0,004, under a cent, so the stored value stays
    // unchanged.
    QCOMPARE(DeclaracaoDs::ler(db(), kIe, QStringLiteral("200112"))->valor(u"VLVENC52").value(), 30.004);
}

void TestVerificacaoDs::janela_data()
{
    QTest::addColumn<bool>("interativo");
    QTest::addColumn<bool>("comObservacao");
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<int>("vezes");
    QTest::addColumn<bool>("comCancelar");
    QTest::addColumn<bool>("aceito");
    // Interactive mode shows a clean report with OK only. Silent mode shows the window only when
    // there is something to report, and then offers Cancelar, whose answer becomes aceito.
    QTest::newRow("interactive, clean: shown without Cancelar")
        << true << false << true << 1 << false << true;
    QTest::newRow("silent, clean: not shown") << false << false << false << 0 << false << true;
    QTest::newRow("silent with an observation, OK") << false << true << true << 1 << true << true;
    QTest::newRow("silent with an observation, Cancelar") << false << true << false << 1 << true << false;
}

void TestVerificacaoDs::janela()
{
    QFETCH(bool, interativo);
    QFETCH(bool, comObservacao);
    QFETCH(bool, resposta);
    QFETCH(int, vezes);
    QFETCH(bool, comCancelar);
    QFETCH(bool, aceito);
    // A campo 22 of 1,0 produces the single observation that makes the silent case show the
    // window.
    test::gravarDs(db(), QStringLiteral("200112"), base("200112", {{"VLDEDINI", comObservacao ? 1.0 : 0.0}}));
    test::JanelaFalsa janela;
    janela.resposta = resposta;
    const ResultadoVerificacao r =
        VerificarPendenciasSimplificada(db(), kIe, QStringLiteral("200112"), interativo, janela);
    QCOMPARE(janela.vezes, vezes);
    // The window's arguments are checked only when it was shown.
    if (vezes) {
        QCOMPARE(janela.comCancelar, comCancelar);
        QCOMPARE(janela.inscricao, kIe);
        QCOMPARE(janela.linhas, r.linhas);
    }
    QCOMPARE(r.aceito, aceito);
    QCOMPARE(r.contadorErros, 0);
    QCOMPARE(r.contadorObservacoes, comObservacao ? 1 : 0);
    // The report returned always ends with the observation total, whatever the window did.
    QCOMPARE(r.linhas.last(), QStringLiteral("Observações  ===>%1").arg(comObservacao ? 1 : 0, 5));
}

void TestVerificacaoDs::inexistente()
{
    test::JanelaFalsa janela;
    const ResultadoVerificacao r =
        VerificarPendenciasSimplificada(db(), kIe, QStringLiteral("200112"), true, janela);
    // With no DS recorded, the result is marked not found but still accepted, without showing a
    // window.
    QVERIFY(!r.encontrada);
    QVERIFY(r.aceito);
    QCOMPARE(janela.vezes, 0);
    QVERIFY(!verificarDeclaracaoDs(db(), kIe, QStringLiteral("200112")));
}

void TestVerificacaoDs::mesComTodosOsTipos()
{
    const QString outra = QStringLiteral("010.000.01-9");
    test::gravarDs(db(), QStringLiteral("200112"), base("200112"));
    // The second inscription's blank water field gives it the quadro D error.
    test::gravarDs(db(), QStringLiteral("200112"), base("200112", {{"VLAGUA", QVariant()}}), outra);
    // The 200111 declaration is outside the month checked and must not appear among the four
    // results.
    test::gravarDs(db(), QStringLiteral("200111"), base("200111"));
    test::gravarDeclaracao(db(), QStringLiteral("12/2001"));
    dia::DeclaracaoDia::nova(QStringLiteral("020.000.02-0"), MesReferencia(2001, 12)).gravar(db());

    // For one taxpayer the DIA-ICMS/DS comes before the DS-MEE/EPPE.
    const QList<VerificacaoDeclaracao> v = verificarMes(db(), MesReferencia(2001, 12));
    // The results are expected in order: the other DS-MEE first, then the DIA-ICMS of
    // 020.000.02-0, then kIe with its DIA-ICMS ahead of its DS-MEE.
    QCOMPARE(v.size(), 4);
    QCOMPARE(v.at(0).inscricao, outra);
    QCOMPARE(v.at(0).especie, EspecieDocumento::DsMee);
    QCOMPARE(v.at(0).relatorio.linhas(), relatorioDs({kCusto, kCusto2}, 1));
    QCOMPARE(v.at(1).inscricao, QStringLiteral("020.000.02-0"));
    QCOMPARE(v.at(1).especie, EspecieDocumento::DiaIcms);
    QCOMPARE(v.at(2).inscricao, kIe);
    QCOMPARE(v.at(2).especie, EspecieDocumento::DiaIcms);
    QCOMPARE(v.at(3).inscricao, kIe);
    QCOMPARE(v.at(3).especie, EspecieDocumento::DsMee);
    // The default declaration of kIe yields an empty report in the batch as well.
    QCOMPARE(v.at(3).relatorio.linhas(), relatorioDs({}, 0));
}

QTEST_GUILESS_MAIN(TestVerificacaoDs)
#include "test_verificacao_ds.moc"
