/*
 * Tests the entry rules of DocumentoDs without a window. The temporary database holds VRTE 1,5 for
 * a fixed set of months, and the clock is set to 10/04/2001. abrir() calls sairReferencia, which
 * checks the reference and then creates or loads the record; until it succeeds, edits have no
 * declaration. digitarValor, digitarTexto, digitarVencimento and alterarForma change the
 * declaration in memory and recompute calculo(). gravar, fechar(true), abrirListaReceitas and
 * mesesAnteriores post it to the database. FakePrompter records messages as kind|caption|text and
 * hands back queued dates, and refusals thrown as UserError are compared through mensagem().
 */
#include "core/clock.h"
#include "core/user_error.h"
#include "dia/documento_ds.h"
#include "ds_fixture.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QSignalSpy>
#include <QTest>

using namespace diads;
using namespace diads::dia;
using diads::test::kIe;

// The entry rules of the DS-MEE/EPPE form, driven without the window.
class TestDsDocumento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void referencia_data();
    void referencia();
    void diaExistenteNaoDeixaRegistro();
    void receitaAcumuladaDoAno_data();
    void receitaAcumuladaDoAno();
    void abreExistenteSemCriar();
    void mudancaDePagina();
    void valores_data();
    void valores();
    void recalculaAoDigitar();
    void falhaDasFaixasUmaVezPorMudanca();
    void formaAtrasada_data();
    void formaAtrasada();
    void formaAtrasadaRecusada_data();
    void formaAtrasadaRecusada();
    void formaNoPrazoLimpaMulta();
    void vencimentos_data();
    void vencimentos();
    void listaDeReceitasGrava();
    void mesesAnteriores();
    void dadosDua();
    void fecharGrava();

private:
    // Opens for kIe only; a refused reference propagates the UserError thrown by sairReferencia.
    std::unique_ptr<DocumentoDs> abrir(const QString &ref);

    std::unique_ptr<test::TempRoot> m_root;
    // Declared after m_root, but cleanup resets it explicitly first so the handle goes before its
    // folder.
    std::unique_ptr<store::Database> m_db;
    // Rebuilt in init so messages and queued dates from one data row never reach the next.
    test::FakePrompter m_prompter;
};

namespace {

QString mensagem(const UserError &e)
{
    // Joins caption and text with '|' in the same shape as the expected strings of the data rows.
    return e.caption() + QLatin1Char('|') + e.text();
}

std::optional<double> valor(const DocumentoDs &doc, QStringView campo)
{
    // Reads the document's in-memory declaration, not the stored row; a blank field gives an empty
    // optional.
    return doc.declaracao().valor(campo).toOptional();
}

} // namespace

void TestDsDocumento::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    // 199912 and 200201 cover the other-year and next-year rows. 07/2001 is left out, so picking
    // it triggers the missing-VRTE refusals.
    for (const char *mes :
         {"199912", "200101", "200102", "200103", "200104", "200105", "200106", "200112", "200201"})
        test::gravarVrte(*m_db, QString::fromLatin1(mes), 1.5);
    m_prompter = test::FakePrompter();
    // The clock is reset per test because formaAtrasada moves it to the confirmed date.
    diads::clock().setToday(QDate(2001, 4, 10));
}

void TestDsDocumento::cleanup()
{
    m_db.reset();
    m_root.reset();
}

std::unique_ptr<DocumentoDs> TestDsDocumento::abrir(const QString &ref)
{
    auto doc = std::make_unique<DocumentoDs>(*m_db, kIe);
    doc->sairReferencia(ref, m_prompter);
    return doc;
}

void TestDsDocumento::referencia_data()
{
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("recusa");
    QTest::addColumn<int>("erroReferencia");
    QTest::newRow("12/2001 accepted") << "12/2001"
                                      << "12/2001"
                                      << "" << 0;
    // Spaces are dropped and a two-digit year is completed, turning "3 /01  " into 03/2001.
    QTest::newRow("3/01 completed") << "3 /01  "
                                    << "03/2001"
                                    << "" << 0;
    QTest::newRow("01/2002 refused")
        << "01/2002"
        << "01/2002"
        << "Erro!|A partir da referência 01/2002 não deve ser utilizado este formato de DS." << 1;
    // This refusal and the impossible-month one leave erroReferencia at 0, unlike the other
    // refusals.
    QTest::newRow("01/2006 goes to PAVEX")
        << "01/2006"
        << "01/2006"
        << "Erro!|Para declarar referências posteriores a 12/2005, utilize o programa da PAVEX." << 0;
    QTest::newRow("13/2001 is no date") << "13/2001"
                                        << "13/2001"
                                        << "Erro!|Referência inválida." << 0;
    QTest::newRow("05/1989 before 1990") << "05/1989"
                                         << "05/1989"
                                         << "Erro!|Referência Invalida" << 1;
    // A blank mask reads back as just the separator.
    QTest::newRow("blank edit") << "  /    "
                                << "/"
                                << "Erro!|Referência Invalida" << 1;
    // This refusal's caption is "Erro" without the exclamation mark used by the others.
    QTest::newRow("a month without VRTE") << "07/2001"
                                          << "07/2001"
                                          << "Erro|VRTE não registrada para o mês solicitado. Acesse a "
                                             "tabela de VRTE no menu e informe o valor."
                                          << 1;
}

// A refused reference shows its message, asks for the focus back and leaves no record behind.
void TestDsDocumento::referencia()
{
    QFETCH(QString, digitada);
    QFETCH(QString, texto);
    QFETCH(QString, recusa);
    QFETCH(int, erroReferencia);
    DocumentoDs doc(*m_db, kIe);
    try {
        doc.sairReferencia(digitada, m_prompter);
        // Reaching this line means the reference was accepted.
        QVERIFY2(recusa.isEmpty(), "the reference should have been refused");
        QVERIFY(doc.aberto());
        const std::optional<DeclaracaoDs> gravada =
            DeclaracaoDs::ler(*m_db, kIe, MesReferencia::fromMMAAAA(texto)->toAAAAMM());
        QVERIFY(gravada);
        // A newly created declaration starts as Original no prazo.
        QCOMPARE(gravada->forma(), FormaApresentacao::OriginalNoPrazo);
        QCOMPARE(doc.textoVrte(), QStringLiteral("VRTE:  1,5000"));
        QCOMPARE(doc.foco(), FocoDs::Nenhum);
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e), recusa);
        QVERIFY(!doc.aberto());
        QCOMPARE(doc.foco(), FocoDs::Referencia);
        // A refusal writes no row in DIASIMPL.DB.
        QCOMPARE(m_db->recordCount(u"DIASIMPL.DB"), 0);
    }
    // Checked on both paths: the typed text is normalised and erroReferencia is set either way.
    QCOMPARE(doc.textoReferencia(), texto);
    QCOMPARE(doc.erroReferencia(), erroReferencia);
    // Refusals come only through the exception; nothing goes through the prompter.
    QVERIFY(m_prompter.messages.isEmpty());
}

void TestDsDocumento::diaExistenteNaoDeixaRegistro()
{
    // A DIA-ICMS already stored for the month blocks creating the DS for the same taxpayer.
    test::gravarDeclaracao(*m_db, QStringLiteral("03/2001"));
    DocumentoDs doc(*m_db, kIe);
    try {
        doc.sairReferencia(QStringLiteral("03/2001"), m_prompter);
        QFAIL("a DIA-ICMS of the month blocks the DS-MEE/EPPE");
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e),
                 QStringLiteral("Erro|Já existe uma DIA - ICMS neste mes para este contribuinte!"));
    }
    QCOMPARE(doc.erroReferencia(), 1);
    QCOMPARE(m_db->recordCount(u"DIASIMPL.DB"), 0);
    // The block applies only to that month; 04/2001 still opens.
    QVERIFY(abrir(QStringLiteral("04/2001"))->aberto());
}

void TestDsDocumento::receitaAcumuladaDoAno_data()
{
    QTest::addColumn<QString>("anterior");
    QTest::addColumn<double>("campo01");
    QTest::addColumn<bool>("criada");
    // The limit is inclusive: exactly 840 000,0000 VRTE still allows creation.
    QTest::newRow("840 000,0000 in 05/2001: created") << "200105" << 840000.0 << true;
    QTest::newRow("840 000,0001 in 05/2001: refused") << "200105" << 840000.0001 << false;
    // This row also stores 04/2001 with 100, so that month is the latest before 06/2001, and the
    // larger 900 000 of 03/2001 is ignored.
    QTest::newRow("the latest month counts, not the largest") << "200103" << 900000.0 << true;
    // Only declarations of the same year count toward the accumulated revenue.
    QTest::newRow("another year does not count") << "199912" << 900000.0 << true;
}

// Creating 06/2001 looks at the year's latest declaration before it.
void TestDsDocumento::receitaAcumuladaDoAno()
{
    QFETCH(QString, anterior);
    QFETCH(double, campo01);
    QFETCH(bool, criada);
    test::gravarDs(*m_db, anterior, {{"VLRECEITA", campo01}});
    if (anterior == QLatin1String("200103"))
        test::gravarDs(*m_db, QStringLiteral("200104"), {{"VLRECEITA", 100.0}});
    DocumentoDs doc(*m_db, kIe);
    try {
        doc.sairReferencia(QStringLiteral("06/2001"), m_prompter);
        QVERIFY(criada);
    } catch (const UserError &e) {
        QVERIFY(!criada);
        QCOMPARE(mensagem(e),
                 QStringLiteral("Erro|A Receita acumulada ultrapassa o valor máximo de 840.000,0000 VRTEs!"));
        QCOMPARE(doc.erroReferencia(), 1);
    }
    // The record for 06/2001 exists only when creation was allowed.
    QCOMPARE(bool(DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200106"))), criada);
}

void TestDsDocumento::abreExistenteSemCriar()
{
    // 05/2001 exceeds the limit, but 06/2001 already exists, so opening it loads the record
    // without the accumulated-revenue check.
    test::gravarDs(*m_db, QStringLiteral("200105"), {{"VLRECEITA", 900000.0}});
    test::gravarDs(*m_db, QStringLiteral("200106"),
                   {{"VLRECMEN", 3000.0}, {"STORIGINAL", QStringLiteral("1")}});
    const auto doc = abrir(QStringLiteral("06/2001"));
    QVERIFY(doc->aberto());
    // STORIGINAL "1" reads as Retificadora no prazo.
    QCOMPARE(doc->declaracao().forma(), FormaApresentacao::RetificadoraNoPrazo);
    // 3 000 / 1,5 = 2 000 VRTE: the first band, 20 VRTE.
    QCOMPARE(doc->calculo().recolhimentoBruto15.value(), 30.0);
    // 3 000,00 / 1,5 = 2 000 VRTE for campo 02.
    QCOMPARE(doc->valorVrte(*campoDs(QStringLiteral("02"))).value(), 2000.0);
    QVERIFY(!doc->codigosReceita().isEmpty());
    // Once open, the exit does nothing.
    doc->sairReferencia(QStringLiteral("01/2002"), m_prompter);
    // The reference stays 06/2001 even though 01/2002 would be refused.
    QCOMPARE(doc->referencia(), MesReferencia(2001, 6));
}

void TestDsDocumento::mudancaDePagina()
{
    DocumentoDs doc(*m_db, kIe);
    // A refused reference throws and sets erroReferencia to 1.
    QVERIFY_THROWS_EXCEPTION(UserError, doc.mudarPagina(QStringLiteral("01/2002"), m_prompter));
    QCOMPARE(doc.erroReferencia(), 1);
    // An accepted reference returns true and clears erroReferencia back to 0.
    QVERIFY(doc.mudarPagina(QStringLiteral("03/2001"), m_prompter));
    QCOMPARE(doc.erroReferencia(), 0);
    // Moving again while already open still returns true.
    QVERIFY(doc.mudarPagina(QStringLiteral("03/2001"), m_prompter));
}

void TestDsDocumento::valores_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("recusa");
    QTest::addColumn<QVariant>("gravado");
    const QString negativo = QStringLiteral("DIA/DS/CAFÉ|Os campos não podem ter valores negativos!");
    const QString duas = QStringLiteral("DIA/DS/CAFÉ|O número pode ter no máximo duas casas decimais!");
    const QString quatro = QStringLiteral("DIA/DS/CAFÉ|O número pode ter no máximo quatro casas decimais!");
    const QString excede = QStringLiteral("DIA/DS/CAFÉ|O valor digitado não pode exceder 999999999,99!");
    // Campo 01 is in VRTE and takes four decimals, while money campos take two.
    QTest::newRow("campo 01 with four decimals") << "VLRECEITA"
                                                 << "12,3456"
                                                 << "" << QVariant(12.3456);
    QTest::newRow("campo 01 with five decimals") << "VLRECEITA"
                                                 << "12,34567" << quatro << QVariant();
    QTest::newRow("campo 02 with three decimals") << "VLRECMEN"
                                                  << "1,234" << duas << QVariant();
    QTest::newRow("negative") << "VLRECMEN"
                              << "-1,00" << negativo << QVariant();
    QTest::newRow("largest") << "VLRECMEN"
                             << "999.999.999,99"
                             << "" << QVariant(999999999.99);
    // 10^9 is just above the largest amount accepted, 999 999 999,99.
    QTest::newRow("10^9") << "VLRECMEN"
                          << "1000000000" << excede << QVariant();
    // Text that is not a number gets the same out-of-range message.
    QTest::newRow("not a number") << "VLAGUA"
                                  << "abc" << excede << QVariant();
    // A blank entry is accepted and leaves the field empty.
    QTest::newRow("blank empties") << "VLAGUA"
                                   << "   "
                                   << "" << QVariant();
    QTest::newRow("employees") << "QTEMPREG"
                               << "3"
                               << "" << QVariant(3.0);
    // Campos 28 and 44 are validated like every other amount.
    QTest::newRow("campo 28 negative") << "VLCOMPICMS"
                                       << "-5,00" << negativo << QVariant();
    QTest::newRow("campo 28 with three decimals") << "VLCOMPICMS"
                                                  << "5,001" << duas << QVariant();
    QTest::newRow("campo 44 at 10^9") << "VLOUTROS44"
                                      << "1000000000,00" << excede << QVariant();
    QTest::newRow("campo 44 with three decimals") << "VLOUTROS44"
                                                  << "0,005" << duas << QVariant();
    QTest::newRow("campo 44 accepted") << "VLOUTROS44"
                                       << "7,50"
                                       << "" << QVariant(7.5);
    // Typing into a calculated campo throws nothing, and its value is not checked.
    QTest::newRow("a calculated campo ignores typing") << "VLRECBRU"
                                                       << "5,00"
                                                       << "" << QVariant();
}

// A refused value is not stored and the field keeps its previous value.
void TestDsDocumento::valores()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, recusa);
    QFETCH(QVariant, gravado);
    const auto doc = abrir(QStringLiteral("03/2001"));
    // Calculated campos are neither seeded nor read back; only the absence of a refusal is checked
    // for them.
    const bool calculado = campoCalculadoDs(campo);
    // Seeds 1,00 so a refusal can be seen keeping the previous value.
    if (!calculado)
        doc->digitarValor(campo, QStringLiteral("1,00"), m_prompter);
    try {
        doc->digitarValor(campo, texto, m_prompter);
        QVERIFY2(recusa.isEmpty(), "the value should have been refused");
        if (!calculado) {
            QCOMPARE(valor(*doc, campo).has_value(), gravado.isValid());
            if (gravado.isValid())
                QCOMPARE(*valor(*doc, campo), gravado.toDouble());
        }
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e), recusa);
        QCOMPARE(valor(*doc, campo), std::optional<double>(1.0));
    }
}

void TestDsDocumento::recalculaAoDigitar()
{
    const auto doc = abrir(QStringLiteral("03/2001"));
    QSignalSpy alterado(doc.get(), &DocumentoDs::alterado);
    doc->digitarValor(u"VLDEDAQ20", QStringLiteral("200,00"), m_prompter);
    // 200,00 / 20% = 1 000,00 of entries on campo 08.
    QCOMPARE(formatValue(QStringLiteral("0.00"), doc->calculo().entradas08), QStringLiteral("1000,00"));
    for (const char16_t *campo : {u"VLDEDAQ12", u"VLDEDEN12", u"VLDEDSE12"})
        doc->digitarValor(campo, QStringLiteral("12,00"), m_prompter);
    QCOMPARE(formatValue(QStringLiteral("0.00"), doc->calculo().entradas09), QStringLiteral("300,00"));
    // 30 000 / 1,5 = 20 000 VRTE: gross 700 VRTE, deductions at most 420, six employees of 6 VRTE.
    doc->digitarValor(u"VLRECMEN", QStringLiteral("30000,00"), m_prompter);
    doc->digitarValor(u"QTEMPREG", QStringLiteral("8"), m_prompter);
    // 700 VRTE × 1,5 = 1 050,00.
    QCOMPARE(doc->calculo().recolhimentoBruto15.value(), 1050.0);
    // Eight employees are typed but only six are counted: 1,5 × 6 × 6 VRTE = 54,00.
    QCOMPARE(doc->calculo().deducaoEmpregados16.value(), 1.5 * 6 * 6);
    // 54 + 200 + 36 = 290 reais = 193,33 VRTE: within the maximum.
    QCOMPARE(doc->calculo().icms27.value(), 1050.0 - 290.0);
    doc->digitarValor(u"VLCOMPICMS", QStringLiteral("60,00"), m_prompter);
    // 760,00 - 60,00 compensated on campo 28 = 700,00.
    QCOMPARE(doc->calculo().icmsLiquido29.value(), 700.0);
    QCOMPARE(doc->valorVrte(*campoDs(QStringLiteral("29"))).value(), 700.0 / 1.5);
    // One alterado signal per edit: 1 + 3 + 1 + 1 + 1 = 7.
    QCOMPARE(alterado.count(), 7);
    QVERIFY(doc->bloqueado(u"VLICMSLIQ"));
    QVERIFY(!doc->bloqueado(u"VLVENC52"));
    // Nothing is posted until the window asks.
    QVERIFY(DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200103"))->vazio(u"VLRECMEN"));
    doc->gravar();
    QCOMPARE(DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200103"))->valor(u"VLRECMEN").value(), 30000.0);
    QVERIFY(m_prompter.messages.isEmpty());
}

void TestDsDocumento::falhaDasFaixasUmaVezPorMudanca()
{
    // With dedvlrrc emptied, the gross monthly computation cannot be made.
    m_db->exec(QStringLiteral("delete from dedvlrrc"));
    const auto doc = abrir(QStringLiteral("03/2001"));
    const QString falha = QStringLiteral("Error|DIA/DS/CAFÉ|Erro ao calcular Recolhimento mensal bruto!");
    // Opening computes once, so exactly one failure is reported.
    QCOMPARE(m_prompter.messages, QStringList{falha});
    QVERIFY(doc->calculo().recolhimentoBruto15.isNull());
    doc->digitarValor(u"VLRECMEN", QStringLiteral("100,00"), m_prompter);
    // Each edit recomputes, and each recomputation reports the failure once more.
    QCOMPARE(m_prompter.messages, (QStringList{falha, falha}));
    // Reading the computation again shows nothing.
    QVERIFY(doc->calculo().icmsLiquido29.isNull());
    QVERIFY(doc->valorCampo(*campoDs(QStringLiteral("29"))).isNull());
    // Reading calculo() and valorCampo does not recompute, so no third message appears.
    QCOMPARE(m_prompter.messages.size(), 2);
}

void TestDsDocumento::formaAtrasada_data()
{
    QTest::addColumn<QVariantMap>("linha52");
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<double>("multa");
    // The date prompt is recorded with the current today even when the confirmed date differs.
    const QString data = QStringLiteral("Date|10/04/2001");
    const QString aviso = QStringLiteral("Warning|DIA/DS/CAFÉ|Os dados contidos no Campo 52 do Quadro E "
                                         "foram removidos, esses dados deverão ser "
                                         "incluídos em outro campo do mesmo quadro.");
    // 03/2001: D = 15/04/2001; 15 VRTE up to 05/05, 30 up to 15/05, then 60; VRTE of 04/2001 = 1,5.
    QTest::newRow("empty line 52") << QVariantMap{} << QDate(2001, 4, 10) << QStringList{data} << 22.5;
    QTest::newRow("another payment on line 52 is replaced, with a warning")
        << QVariantMap{{"CDVENC52", QStringLiteral("1333")}} << QDate(2001, 4, 10) << QStringList{data, aviso}
        << 22.5;
    QTest::newRow("a fine already there: no warning")
        << QVariantMap{{"CDVENC52", QStringLiteral("8010")}, {"VLVENC52", 1.0}} << QDate(2001, 4, 10)
        << QStringList{data} << 22.5;
    // At 01/06/2001 the deadline has passed by more than a month: 60 VRTE × 1,5 = 90,00.
    QTest::newRow("confirmed date moves today: 60 VRTE")
        << QVariantMap{} << QDate(2001, 6, 1) << QStringList{data} << 90.0;
}

void TestDsDocumento::formaAtrasada()
{
    QFETCH(QVariantMap, linha52);
    QFETCH(QDate, hoje);
    QFETCH(QStringList, mensagens);
    QFETCH(double, multa);
    test::gravarDs(*m_db, QStringLiteral("200103"), linha52);
    const auto doc = abrir(QStringLiteral("03/2001"));
    // The date the prompter confirms in place of today.
    m_prompter.dates = {hoje};
    QVERIFY(doc->alterarForma(FormaApresentacao::OriginalForaDoPrazo, m_prompter));
    QCOMPARE(m_prompter.messages, mensagens);
    // Confirming the date moves the shared clock to it.
    QCOMPARE(diads::clock().today(), hoje);
    QCOMPARE(doc->declaracao().forma(), FormaApresentacao::OriginalForaDoPrazo);
    QCOMPARE(doc->declaracao().texto(u"CDVENC52"), QStringLiteral("8010"));
    // The fine's due date is the last day of the confirmed month, e.g. 10/04/2001 gives
    // 30/04/2001.
    QCOMPARE(doc->declaracao().data(u"DTVENC52"), MesReferencia::fromDate(hoje).lastDay());
    QCOMPARE(*valor(*doc, u"VLVENC52"), multa);
    QVERIFY(doc->linha52Bloqueada());
    for (const char16_t *campo : {u"CDVENC52", u"DTVENC52", u"VLVENC52"})
        QVERIFY(doc->bloqueado(campo));
    // Locked: typing and the list do nothing.
    doc->digitarValor(u"VLVENC52", QStringLiteral("1,00"), m_prompter);
    doc->abrirListaReceitas(52);
    QCOMPARE(*valor(*doc, u"VLVENC52"), multa);
    QCOMPARE(doc->declaracao().texto(u"CDVENC52"), QStringLiteral("8010"));
    // Total 53: campo 29 (the first band's 20 VRTE at 1,5) and the fine.
    QCOMPARE(doc->calculo().total53.value(), 30.0 + multa);
}

void TestDsDocumento::formaAtrasadaRecusada_data()
{
    QTest::addColumn<bool>("cancela");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("date not confirmed") << true << "";
    QTest::newRow("no VRTE for the confirmed month")
        << false
        << "Erro|VRTE não registrada para o mês 07/2001.\rAcesse a tabela de VRTE no menu e informe o valor.";
}

void TestDsDocumento::formaAtrasadaRecusada()
{
    QFETCH(bool, cancela);
    QFETCH(QString, recusa);
    test::gravarDs(*m_db, QStringLiteral("200103"), {{"CDVENC52", QStringLiteral("1333")}});
    const auto doc = abrir(QStringLiteral("03/2001"));
    // An empty optional stands for the user cancelling the date prompt.
    m_prompter.dates = {cancela ? std::nullopt : std::optional<QDate>(QDate(2001, 7, 2))};
    try {
        QCOMPARE(doc->alterarForma(FormaApresentacao::RetificadoraForaDoPrazo, m_prompter), false);
        QVERIFY(recusa.isEmpty());
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e), recusa);
    }
    QCOMPARE(doc->declaracao().forma(), FormaApresentacao::OriginalNoPrazo);
    QCOMPARE(doc->declaracao().texto(u"CDVENC52"), QStringLiteral("1333"));
    QVERIFY(!doc->linha52Bloqueada());
}

void TestDsDocumento::formaNoPrazoLimpaMulta()
{
    test::gravarDs(*m_db, QStringLiteral("200103"),
                   {{"STORIGINAL", QStringLiteral("2")},
                    {"CDVENC52", QStringLiteral("8010")},
                    {"DTVENC52", QDate(2001, 4, 30)},
                    {"VLVENC52", 22.5},
                    {"CDVENC51", QStringLiteral("8010")}});
    const auto doc = abrir(QStringLiteral("03/2001"));
    QVERIFY(doc->alterarForma(FormaApresentacao::RetificadoraNoPrazo, m_prompter));
    QVERIFY(doc->declaracao().vazio(u"CDVENC52"));
    QVERIFY(doc->declaracao().vazio(u"DTVENC52"));
    QVERIFY(doc->declaracao().vazio(u"VLVENC52"));
    QCOMPARE(doc->declaracao().texto(u"CDVENC51"), QStringLiteral("8010"));
    QCOMPARE(doc->declaracao().forma(), FormaApresentacao::RetificadoraNoPrazo);
    QVERIFY(!doc->linha52Bloqueada());
    QVERIFY(m_prompter.messages.isEmpty());
}

void TestDsDocumento::vencimentos_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceita");
    QTest::addColumn<QDate>("gravada");
    // The window for 03/2001 runs from 01/03/2001 to 30/09/2001, the last day of the sixth month
    // after.
    QTest::newRow("first day of the reference month") << 45 << "01/03/2001" << true << QDate(2001, 3, 1);
    QTest::newRow("last day of the sixth month after") << 51 << "30/09/2001" << true << QDate(2001, 9, 30);
    QTest::newRow("first day of the seventh month after") << 46 << "01/10/2001" << false << QDate();
    QTest::newRow("before the reference") << 47 << "28/02/2001" << false << QDate();
    QTest::newRow("line 52 has no window") << 52 << "01/01/2003" << true << QDate(2003, 1, 1);
    QTest::newRow("not a date") << 48 << "31/02/2001" << false << QDate();
    // A blank mask is accepted and empties the date.
    QTest::newRow("blank mask empties") << 49 << "  /  /    " << true << QDate();
}

void TestDsDocumento::vencimentos()
{
    QFETCH(int, linha);
    QFETCH(QString, texto);
    QFETCH(bool, aceita);
    QFETCH(QDate, gravada);
    // Pre-stores 10/04/2001 on the line, so a refusal can be seen keeping it.
    test::gravarDs(*m_db, QStringLiteral("200103"),
                   {{QStringLiteral("DTVENC%1").arg(linha), QDate(2001, 4, 10)}});
    const auto doc = abrir(QStringLiteral("03/2001"));
    try {
        doc->digitarVencimento(linha, texto);
        QVERIFY(aceita);
        QCOMPARE(doc->declaracao().data(QStringLiteral("DTVENC%1").arg(linha)), gravada);
    } catch (const UserError &e) {
        QVERIFY(!aceita);
        QCOMPARE(mensagem(e), QStringLiteral("DIA/DS/CAFÉ|Data de Vencimento Inválida"));
        QCOMPARE(doc->declaracao().data(QStringLiteral("DTVENC%1").arg(linha)), QDate(2001, 4, 10));
    }
}

void TestDsDocumento::listaDeReceitasGrava()
{
    test::gravarDs(*m_db, QStringLiteral("200103"), {{"CDVENC46", QStringLiteral("1333")}});
    const auto doc = abrir(QStringLiteral("03/2001"));
    doc->digitarValor(u"VLAGUA", QStringLiteral("5,00"), m_prompter);
    // Opening the list posts the pending VLAGUA edit, and the stored record then has CDVENC46
    // empty.
    doc->abrirListaReceitas(46);
    const std::optional<DeclaracaoDs> gravada = DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200103"));
    QVERIFY(gravada->vazio(u"CDVENC46"));
    QCOMPARE(gravada->valor(u"VLAGUA").value(), 5.0);
    // Text campos take the typed text as it is.
    doc->digitarTexto(u"CDVENC46", QStringLiteral("1341"));
    doc->digitarTexto(u"DSSAIDA", QStringLiteral("Vendas ambulantes"));
    QCOMPARE(doc->declaracao().texto(u"CDVENC46"), QStringLiteral("1341"));
    QCOMPARE(doc->declaracao().texto(u"DSSAIDA"), QStringLiteral("Vendas ambulantes"));
}

void TestDsDocumento::mesesAnteriores()
{
    // 199912 is in another year and 200105 is after the reference, so only JAN to MAR appear.
    test::gravarDs(*m_db, QStringLiteral("199912"), {{"VLRECMEN", 999.0}});
    test::gravarDs(*m_db, QStringLiteral("200101"), {{"VLRECMEN", 3000.0}});
    test::gravarDs(*m_db, QStringLiteral("200102"), {{"VLRECMEN", 30.0}});
    test::gravarDs(*m_db, QStringLiteral("200105"), {{"VLRECMEN", 1.0}});
    // Removes 02/2001's VRTE to show how a month without it is displayed.
    m_db->exec(QStringLiteral("delete from ufir where aammref = '200102'"));
    const auto doc = abrir(QStringLiteral("03/2001"));
    doc->digitarValor(u"VLRECMEN", QStringLiteral("1500,00"), m_prompter);
    const QList<MesAnteriorDs> meses = doc->mesesAnteriores();
    QCOMPARE(meses.size(), 3);
    QCOMPARE(meses.at(0).mes, QStringLiteral("JAN/2001"));
    // 3 000,00 / 1,5 = 2 000 VRTE.
    QCOMPARE(meses.at(0).receitaVrte, 2000.0);
    // A month without VRTE shows zero in the VRTE columns.
    QCOMPARE(meses.at(1).mes, QStringLiteral("FEV/2001"));
    QCOMPARE(meses.at(1).receita.value(), 30.0);
    QCOMPARE(meses.at(1).vrte, 0.0);
    QCOMPARE(meses.at(1).receitaVrte, 0.0);
    QCOMPARE(meses.at(2).mes, QStringLiteral("MAR/2001"));
    // The pending edit was posted before the panel read it.
    QCOMPARE(meses.at(2).receita.value(), 1500.0);
    QCOMPARE(meses.at(2).vrte, 1.5);
    // The total sums the VRTE column: 2 000 + 0 + 1 500,00 / 1,5 = 3 000.
    QCOMPARE(DocumentoDs::totalMesesAnteriores(meses), 3000.0);
}

void TestDsDocumento::dadosDua()
{
    test::gravarDs(*m_db, QStringLiteral("200103"),
                   {{"VLRECMEN", 3000.0},
                    {"CDVENC45", QStringLiteral("1333")},
                    {"DTVENC46", QDate(2001, 4, 10)},
                    {"VLVENC46", 0.0}});
    const auto doc = abrir(QStringLiteral("03/2001"));
    const DadosDua l45 = doc->dadosDua(45);
    QCOMPARE(l45.valor, 30.0);
    QCOMPARE(l45.codigo, QStringLiteral("1333"));
    // With no stored date, the blank mask is returned.
    QCOMPARE(l45.vencimento, QStringLiteral("  /  /    "));
    QCOMPARE(l45.referencia, QStringLiteral("03/2001"));
    // No "DUA Negativo" rule here.
    const DadosDua l46 = doc->dadosDua(46);
    // A stored zero is kept as zero.
    QCOMPARE(l46.valor, 0.0);
    QCOMPARE(l46.vencimento, QStringLiteral("10/04/2001"));
}

void TestDsDocumento::fecharGrava()
{
    {
        const auto doc = abrir(QStringLiteral("03/2001"));
        doc->digitarValor(u"VLAGUA", QStringLiteral("5,00"), m_prompter);
        // Closing without saving discards the edit, so the stored VLAGUA stays empty.
        doc->fechar(false);
        QVERIFY(!doc->aberto());
    }
    QVERIFY(DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200103"))->vazio(u"VLAGUA"));
    const auto doc = abrir(QStringLiteral("03/2001"));
    doc->digitarValor(u"VLAGUA", QStringLiteral("5,00"), m_prompter);
    doc->fechar(true);
    QCOMPARE(DeclaracaoDs::ler(*m_db, kIe, QStringLiteral("200103"))->valor(u"VLAGUA").value(), 5.0);
    // After closing, the reference text goes back to the blank mask.
    QCOMPARE(doc->textoReferencia(), QStringLiteral("  /    "));
}

QTEST_GUILESS_MAIN(TestDsDocumento)
#include "test_ds_documento.moc"
