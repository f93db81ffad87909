/*
 * Drives DocumentoDia, the entry model behind the DIA-ICMS/DS form, through its rules with no
 * window: each test opens a reference, types into campos and lines, changes kind, form or page,
 * and checks what the model holds, what it locks or shows, and what the store holds. init builds a
 * fresh temporary data folder and database for every test and records a VRTE of 2,0 for a fixed
 * set of months, so any other month lacks one. Tests usually seed a declaration with
 * test::gravarDeclaracao, open it through abrir, and act with FakePrompter supplying answers and
 * dates and collecting every message as "kind|caption|text". Results are read back both from
 * declaracao() and through DeclaracaoDia::ler and the KADDIA2.DB line table, so a change that
 * reaches memory but not the store fails.
 */
#include "core/clock.h"
#include "core/user_error.h"
#include "dia/campos_dia.h"
#include "dia/documento_dia.h"
#include "dia/mensagens_dia.h"
#include "support/fake_prompter.h"
#include "support/registros_dia.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTest>

using namespace diads;
using namespace diads::dia;
using diads::test::kIe;

// The entry rules of the DIA-ICMS/DS form, driven without the window.
class TestDiaDocumento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // Each *_data slot declares columns and rows that QTest feeds one row at a time to the slot of
    // the same name, where QFETCH reads them.
    void referencia_data();
    void referencia();
    void dsMeeExistenteNaoDeixaRegistro();
    void falhaAoCriarNaoDeixaRegistro();
    void abreComLinhasDoLayout();
    void estoqueForaDeAbril_data();
    void estoqueForaDeAbril();
    void tipoRecusadoNaoMudaNada_data();
    void tipoRecusadoNaoMudaNada();
    void tipoParaDs_data();
    void tipoParaDs();
    void tipoComVrteZero();
    void formaAtrasada_data();
    void formaAtrasada();
    void formaAtrasadaRecusada_data();
    void formaAtrasadaRecusada();
    void campo10_data();
    void campo10();
    void camposDeEstoque_data();
    void camposDeEstoque();
    void vencimentos_data();
    void vencimentos();
    void regraDaLinhaDeSaida_data();
    void regraDaLinhaDeSaida();
    void gradesDaDs_data();
    void gradesDaDs();
    void mudancaDePagina();
    void visibilidade_data();
    void visibilidade();
    void atividadeEconomica();
    void bonusMee();
    void duaNegativo();
    void observacoesEListas();
    void fecharGravaLinhasAntesDoRegistro();

private:
    // Opening goes through leaving the reference field, the same path the form takes, so a refused
    // reference throws from here.
    std::unique_ptr<DocumentoDia> abrir(const QString &ref);
    QList<store::Record> linhasGravadas(const QString &ref);

    // Owns the temporary root whose data folder m_db is opened on; it must outlive m_db.
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    // Scripted answers and dates are consumed in order, and every prompt shown is appended to its
    // messages.
    test::FakePrompter m_prompter;
};

void TestDiaDocumento::init()
{
    m_root = std::make_unique<test::TempRoot>();
    // The database needs the data folder and its layout tables in place before it is opened on it.
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    // Only these months get a VRTE of 2,0; months left out, such as 05/2004 and 02/2005, are what
    // the refusal cases rely on, and single tests overwrite one month's value with their own.
    for (const char *mes : {"200112", "200202", "200212", "200310", "200402", "200403", "200404", "200406",
                            "200410", "200411", "200412", "200501", "200512"})
        test::gravarVrte(*m_db, QString::fromLatin1(mes), 2.0);
    // Clears answers, dates and messages left by the previous test so counts of shown messages
    // start at zero.
    m_prompter = test::FakePrompter();
}

void TestDiaDocumento::cleanup()
{
    // The database is released before m_root, whose data folder it was opened on.
    m_db.reset();
    m_root.reset();
}

std::unique_ptr<DocumentoDia> TestDiaDocumento::abrir(const QString &ref)
{
    auto doc = std::make_unique<DocumentoDia>(*m_db, kIe);
    // Leaving the reference field is what reads or creates the record and loads the line layout.
    doc->sairReferencia(ref);
    return doc;
}

QList<store::Record> TestDiaDocumento::linhasGravadas(const QString &ref)
{
    // Ranges KADDIA2.DB on its key prefix of inscription and reference, giving only this
    // declaration's lines.
    return store::Table(*m_db, u"KADDIA2.DB").range({kIe, ref});
}

namespace {

QString mensagem(const UserError &e)
{
    // Joins caption and text with '|', so expected messages in the data rows read as
    // "caption|text", e.g. "Erro!|Referência Invalida".
    return e.caption() + QLatin1Char('|') + e.text();
}

std::optional<double> valor(const DocumentoDia &doc, const char16_t *campo)
{
    // An empty campo comes back as an empty optional rather than zero, which is how the tests tell
    // an emptied campo from one holding 0.
    return doc.declaracao().valor(QStringView(campo)).toOptional();
}

// Finds a line by its number because line positions differ between layouts, e.g. the Outros exit
// line is "5900" in 2004 but "48" in 12/2002.
int indiceDaLinha(const DocumentoDia &doc, Lado lado, const QString &numero)
{
    const QList<LinhaDia> &linhas = doc.linhas(lado);
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas.at(i).numero() == numero)
            return i;
    }
    // -1 when the layout has no such line; callers pass only numbers the layout holds.
    return -1;
}

} // namespace

// Columns: what is typed, the text the field shows afterwards, the expected "caption|text" of a
// refusal (empty when accepted), and the erroReferencia flag left behind.
void TestDiaDocumento::referencia_data()
{
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("recusa");
    QTest::addColumn<int>("erroReferencia");
    // "3 /04  " is padded and its two-digit year widened to 03/2004 before validation, so the
    // accepted reference shows the full form.
    QTest::newRow("3/04 completed before any check") << "3 /04  "
                                                     << "03/2004"
                                                     << "" << 0;
    QTest::newRow("12/2005, the last month accepted") << "12/2005"
                                                      << "12/2005"
                                                      << "" << 0;
    // Refusals differ in the flag they leave: an impossible month or year, a blank field or a
    // missing VRTE set erroReferencia to 1, while a month 13 or a reference past 12/2005 leave it
    // at 0.
    QTest::newRow("00/0000 fails the month test") << "00/0000"
                                                  << "00/0000"
                                                  << "Erro!|Referência Invalida" << 1;
    QTest::newRow("blank edit") << "  /    "
                                << "/"
                                << "Erro!|Referência Invalida" << 1;
    QTest::newRow("01/2006 goes to PAVEX")
        << "01/2006"
        << "01/2006"
        << "Erro!|Para declarar referências posteriores a 12/2005, utilize o programa da PAVEX." << 0;
    QTest::newRow("13/2005 is no date") << "13/2005"
                                        << "13/2005"
                                        << "Erro!|Referência inválida." << 0;
    QTest::newRow("05/1989 before 1990") << "05/1989"
                                         << "05/1989"
                                         << "Erro!|Referência Invalida" << 1;
    // 05/2004 is missing from the months init gives a VRTE, so the reference is refused with the
    // VRTE message.
    QTest::newRow("a month without VRTE") << "05/2004"
                                          << "05/2004"
                                          << "Erro|VRTE não registrada para o mês solicitado. Acesse a "
                                             "tabela de VRTE no menu e informe o valor."
                                          << 1;
}

// A refused reference shows its message, asks for the focus back and leaves no record behind.
void TestDiaDocumento::referencia()
{
    QFETCH(QString, digitada);
    QFETCH(QString, texto);
    QFETCH(QString, recusa);
    QFETCH(int, erroReferencia);
    // Built directly, not through abrir, so the document survives a throw and its state can be
    // checked afterwards.
    DocumentoDia doc(*m_db, kIe);
    try {
        doc.sairReferencia(digitada);
        // Reaching this line means the reference was accepted, which the row must allow.
        QVERIFY2(recusa.isEmpty(), "the reference should have been refused");
        QVERIFY(doc.aberto());
        QVERIFY(DeclaracaoDia::ler(*m_db, kIe, texto));
        QCOMPARE(doc.declaracao().forma(), FormaApresentacao::OriginalNoPrazo);
        // The VRTE text shows the 2,0 seeded in init with four decimals.
        QCOMPARE(doc.textoVrte(), QStringLiteral("VRTE:  2,0000"));
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e), recusa);
        QVERIFY(!doc.aberto());
        QCOMPARE(doc.foco(), FocoDia::Referencia);
        // A refused reference must leave neither the declaration record nor any line record.
        QCOMPARE(m_db->recordCount(u"KADDIA.DB"), 0);
        QCOMPARE(m_db->recordCount(u"KADDIA2.DB"), 0);
    }
    // Checked on both paths: the shown text and the flag are set whether the reference is accepted
    // or refused.
    QCOMPARE(doc.textoReferencia(), texto);
    QCOMPARE(doc.erroReferencia(), erroReferencia);
}

void TestDiaDocumento::dsMeeExistenteNaoDeixaRegistro()
{
    // A DS-MEE/EPPE record for the same inscription and month in DIASIMPL.DB is enough to block
    // the DIA-ICMS of 03/2004.
    store::Table ds(*m_db, u"DIASIMPL.DB");
    store::Record r = ds.newRecord();
    r.setValue(u"NRINSCEST", kIe);
    r.setValue(u"DTREF", QStringLiteral("200403"));
    ds.post(r);
    DocumentoDia doc(*m_db, kIe);
    try {
        doc.sairReferencia(QStringLiteral("03/2004"));
        QFAIL("a DS-MEE/EPPE of the month blocks the DIA-ICMS");
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e), QStringLiteral("Erro|Já existe uma DS para este contribuinte neste mes!"));
    }
    QCOMPARE(m_db->recordCount(u"KADDIA.DB"), 0);
    QCOMPARE(m_db->recordCount(u"KADDIA2.DB"), 0);
    // Another month opens.
    QVERIFY(abrir(QStringLiteral("02/2004"))->aberto());
}

// The record is appended before the layout is read: a layout table that cannot
// be used takes the new record back with it.
void TestDiaDocumento::falhaAoCriarNaoDeixaRegistro()
{
    // Removing the layout table makes opening fail with a StoreError after the declaration record
    // was already appended.
    QVERIFY(QFile::remove(m_root->dataFolder() + QStringLiteral("/DEFSCFOP.DB")));
    DocumentoDia doc(*m_db, kIe);
    QVERIFY_THROWS_EXCEPTION(store::StoreError, doc.sairReferencia(QStringLiteral("03/2004")));
    QVERIFY(!doc.aberto());
    // Zero records prove the appended record was taken back when the layout could not be read.
    QCOMPARE(m_db->recordCount(u"KADDIA.DB"), 0);
    QCOMPARE(m_db->recordCount(u"KADDIA2.DB"), 0);
}

void TestDiaDocumento::abreComLinhasDoLayout()
{
    auto doc = abrir(QStringLiteral("03/2004"));
    // The 2004 layout gives 31 lines on each side, and all 62 are stored when the record is
    // created.
    QCOMPARE(doc->linhas(Lado::Entradas).size(), 31);
    QCOMPARE(doc->linhas(Lado::Saidas).size(), 31);
    QCOMPARE(doc->legendas(Lado::Saidas).size(), 31);
    QCOMPARE(doc->linhas(Lado::Saidas).first().numero(), QStringLiteral("5100"));
    QCOMPARE(linhasGravadas(QStringLiteral("03/2004")).size(), 62);
    QVERIFY(doc->seletorTipoVisivel());
    // Focus goes to the kind selector because a new record of 2004 has no kind yet.
    QCOMPARE(doc->foco(), FocoDia::Tipo); // no kind yet
    // From 2004 three kinds are offered; 12/2002 below offers only DIA-ICMS and DS.
    QCOMPARE(doc->itensTipo(), (QList<DiaTipo>{DiaTipo::DiaIcms, DiaTipo::Ds, DiaTipo::DsIndustria}));
    QCOMPARE(doc->tituloQuadroC(), QStringLiteral("C) Custos, Despesas e Estoque "));
    // For 03/2004 the stock campos carry years: 36 and 37 name the year before the reference, 39
    // the reference year.
    QCOMPARE(doc->declaracao().texto(u"DSOUTROS36"), QStringLiteral("Valor Estoque Inicial (2003)"));
    QCOMPARE(doc->declaracao().texto(u"DSOUTROS39"), QStringLiteral("Valor Estoque Final (2004)"));
    QCOMPARE(rotuloCampo(*campoDia(QStringLiteral("37")), doc->declaracao()),
             QStringLiteral("Valor Estoque Final (2003) - 37"));
    // A new record shows zero in the calculated campos.
    QCOMPARE(doc->totais().vlTotDeb, 0.0);

    // Before 2002: no kind, ordinary campos 36 to 39, only two kinds offered later.
    test::gravarDeclaracao(*m_db, QStringLiteral("12/2001"), {},
                           {{"VLDEBPER", 10.0}, {"DSOUTROS36", "Outros"}});
    auto antigo = abrir(QStringLiteral("12/2001"));
    QVERIFY(!antigo->seletorTipoVisivel());
    QCOMPARE(antigo->foco(), FocoDia::Nenhum);
    QCOMPARE(valor(*antigo, u"VLDEBPER"), std::optional<double>(10.0));
    QCOMPARE(antigo->declaracao().texto(u"DSOUTROS36"), QStringLiteral("Outros"));
    // The layout before 2002 is shorter: 22 entry lines instead of 31.
    QCOMPARE(antigo->linhas(Lado::Entradas).size(), 22);
    QCOMPARE(abrir(QStringLiteral("12/2002"))->itensTipo(), (QList<DiaTipo>{DiaTipo::DiaIcms, DiaTipo::Ds}));
}

// Stock campos 36 and 37 survive opening in February and April but are emptied and locked in June;
// campo 38 is never touched, and before 2002 all are ordinary campos.
void TestDiaDocumento::estoqueForaDeAbril_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<bool>("mantido");
    QTest::newRow("April") << "04/2004" << true;
    QTest::newRow("February") << "02/2004" << true;
    QTest::newRow("June: emptied and locked") << "06/2004" << false;
    QTest::newRow("before 2002: ordinary campos") << "12/2001" << true;
}

void TestDiaDocumento::estoqueForaDeAbril()
{
    QFETCH(QString, referencia);
    QFETCH(bool, mantido);
    // All three stock values are seeded so that the later checks show which of them opening
    // clears.
    test::gravarDeclaracao(*m_db, referencia, 0,
                           {{"VLOUTROS36", 5.0}, {"VLOUTROS37", 6.0}, {"VLOUTROS38", 7.0}});
    auto doc = abrir(referencia);
    QCOMPARE(valor(*doc, u"VLOUTROS36").has_value(), mantido);
    QCOMPARE(valor(*doc, u"VLOUTROS37").has_value(), mantido);
    QCOMPARE(doc->bloqueado(u"VLOUTROS36"), !mantido);
    QCOMPARE(valor(*doc, u"VLOUTROS38"), std::optional<double>(7.0));
    QVERIFY(!doc->bloqueado(u"VLOUTROS38"));
}

void TestDiaDocumento::tipoRecusadoNaoMudaNada_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("para");
    QTest::addColumn<QString>("codigos");
    // The codes listed in the question follow the layout: four digits in 2004, three digits in
    // 12/2002.
    QTest::newRow("DS to DS Indústria, 2004") << "03/2004" << 1 << 2 << "5.900, 6.900 e 7.900";
    QTest::newRow("DIA-ICMS to DS, 12/2002") << "12/2002" << 0 << 1 << "5.90, 6.90 e 7.90";
}

void TestDiaDocumento::tipoRecusadoNaoMudaNada()
{
    QFETCH(QString, referencia);
    QFETCH(int, de);
    QFETCH(int, para);
    QFETCH(QString, codigos);
    test::gravarDeclaracao(
        *m_db, referencia, de,
        {{"VLOUTROS04", 12.0}, {"VLOUTROS10", 2.0}, {"VLICMSREC", 10.0}, {"CDVENC40", "1333"}});
    auto doc = abrir(referencia);
    // Storing first and then filling every line column with raw SQL before reler gives the kind
    // change real data it would have to wipe.
    doc->gravar(m_prompter);
    m_db->exec(QStringLiteral(
        "update kaddia2 set vlcontabil = 1, vlbase = 2, vlimposto = 3, vlisentos = 4, vloutros = 5"));
    doc->reler();
    const DeclaracaoDia antes = doc->declaracao();
    const QList<store::Record> linhasAntes = linhasGravadas(referencia);

    // Answering No to the confirmation must return false and leave memory, the stored kind and the
    // stored lines exactly as before.
    m_prompter.answers = {false};
    QVERIFY(!doc->alterarTipo(static_cast<DiaTipo>(para), m_prompter));
    QCOMPARE(
        m_prompter.messages,
        QStringList{QStringLiteral(
                        "Question|Confirma?|Confirma alteração no Tipo da DIA-ICMS ? \r\rEssa operação "
                        "fará com que os dados contidos nos campos Quadro A (todos (exceto o campo 10)), "
                        "Quadro B (18, 19 e 20), Quadro D (40), Entradas (Base Cálculo, Imposto, Isentas e "
                        "Outros) e Saídas (Imposto, Isentas e Outros(exceto os itens ") +
                    codigos + QStringLiteral(")) sejam apagados e tenham seu preenchimento impedido.")});
    QVERIFY(doc->declaracao() == antes);
    QCOMPARE(DeclaracaoDia::ler(*m_db, kIe, referencia)->tipo(), static_cast<DiaTipo>(de));
    QCOMPARE(linhasGravadas(referencia), linhasAntes);
}

void TestDiaDocumento::tipoParaDs_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<double>("estimativa");
    QTest::addColumn<QString>("outros");
    // VRTE 2,00: 4 000 R$ = 2 000 VRTE.
    QTest::newRow("DS of 2004: first band, 18 VRTE") << "03/2004" << 1 << "1333" << 36.0 << "5900";
    // Industry band: 12 VRTE x 2,00 = 24,00; the DS Indústria kind also takes receita code 1546
    // instead of 1333.
    QTest::newRow("DS Indústria of 10/2003: industry band, 12 VRTE")
        << "10/2003" << 2 << "1546" << 24.0 << "60";
    // In 12/2002 the 2 000 VRTE fall in the 1 500-3 000 band, so the estimate is 1,5 % of 4 000 R$
    // = 60,00.
    QTest::newRow("DS of 12/2002: 2002 band 1 500-3 000 at 1,5 %")
        << "12/2002" << 1 << "1333" << 60.0 << "48";
}

// Quadro A, campos 18-20 and line 40 are emptied or derived, the line columns
// a DS does not fill are cleared, and back to DIA-ICMS the derived campos empty.
void TestDiaDocumento::tipoParaDs()
{
    QFETCH(QString, referencia);
    QFETCH(int, tipo);
    QFETCH(QString, codigo);
    QFETCH(double, estimativa);
    QFETCH(QString, outros);
    test::gravarDeclaracao(*m_db, referencia, 0,
                           {{"VLDEBPER", 10.0},
                            {"VLOUTROS10", 5.0},
                            {"DSOUTROS10", "Crédito"},
                            {"VLICMSFUND", 3.0},
                            {"VLAGUA", 7.0},
                            {"DTVENC40", QDate(2004, 1, 10)}});
    auto doc = abrir(referencia);
    const int primeiraSaida = 0;
    const int linhaOutros = indiceDaLinha(*doc, Lado::Saidas, outros);
    // Every column of the first entry line and of the Outros exit line is set to 1, so the checks
    // below show which columns the kind change clears.
    for (ColunaLinha c : kColunasLinha) {
        doc->digitarValorLinha(Lado::Entradas, 0, c, QStringLiteral("1"));
        doc->digitarValorLinha(Lado::Saidas, linhaOutros, c, QStringLiteral("1"));
    }
    // Together with the 1 already in the Outros line's base this makes the 4 000 R$ the estimate
    // is computed from.
    doc->digitarValorLinha(Lado::Saidas, primeiraSaida, ColunaLinha::Base, QStringLiteral("3999"));

    m_prompter.answers = {true};
    QVERIFY(doc->alterarTipo(static_cast<DiaTipo>(tipo), m_prompter));
    const auto gravada = DeclaracaoDia::ler(*m_db, kIe, referencia);
    // Checked both in memory and in the record read back, since the change is stored at once.
    for (const DeclaracaoDia *d : {&doc->declaracao(), &*gravada}) {
        QVERIFY(d->vazio(u"VLDEBPER"));
        QVERIFY(d->vazio(u"VLOUTROS10"));
        QVERIFY(d->vazio(u"DSOUTROS10"));
        QVERIFY(d->vazio(u"VLICMSFUND"));
        QVERIFY(d->vazio(u"DTVENC40"));
        // The water campo is outside the cleared quadros and keeps its value.
        QCOMPARE(d->valor(u"VLAGUA").toOptional(), std::optional<double>(7.0));
        QCOMPARE(d->texto(u"DSOUTROS04"), QStringLiteral("ICMS Estim. Microempresa"));
        QCOMPARE(d->valor(u"VLOUTROS04").toOptional(), std::optional<double>(estimativa));
        QCOMPARE(d->valor(u"VLICMSREC").toOptional(), std::optional<double>(estimativa));
        QCOMPARE(d->valor(u"VLVENC40").toOptional(), std::optional<double>(estimativa));
        QCOMPARE(d->texto(u"CDVENC40"), codigo);
        QCOMPARE(d->tipo(), static_cast<DiaTipo>(tipo));
    }
    QVERIFY(doc->bloqueado(u"VLDEBPER"));
    QVERIFY(doc->bloqueado(u"CDVENC40"));
    QVERIFY(!doc->bloqueado(u"DTVENC40"));
    QCOMPARE(rotuloCampo(*campoDia(QStringLiteral("04")), doc->declaracao()),
             QStringLiteral("ICMS Estim. Microempresa - 04"));
    QVERIFY(!descricaoVisivel(*campoDia(QStringLiteral("04")), doc->declaracao()));
    const LinhaDia &entrada = doc->linhas(Lado::Entradas).first();
    // A DS entry keeps only Vlr. Contábil; Base and Outros become null.
    QCOMPARE(entrada.valor(ColunaLinha::Contabil).toOptional(), std::optional<double>(1.0));
    QVERIFY(entrada.valor(ColunaLinha::Base).isNull());
    QVERIFY(entrada.valor(ColunaLinha::Outros).isNull());
    const LinhaDia &saida = doc->linhas(Lado::Saidas).at(linhaOutros);
    // The Outros exit line keeps Base and Outros but loses Imposto.
    QCOMPARE(saida.valor(ColunaLinha::Base).toOptional(), std::optional<double>(1.0));
    QVERIFY(saida.valor(ColunaLinha::Imposto).isNull());
    QCOMPARE(saida.valor(ColunaLinha::Outros).toOptional(), std::optional<double>(1.0));

    QVERIFY(doc->alterarTipo(DiaTipo::DiaIcms, m_prompter));
    for (const char16_t *campo :
         {u"VLOUTROS04", u"DSOUTROS04", u"VLOUTROS10", u"DSOUTROS10", u"VLICMSREC", u"CDVENC40", u"DTVENC40",
          u"VLVENC40", u"VLDEBPER", u"VLMESSEG", u"VLOUTROS20"})
        QVERIFY2(doc->declaracao().vazio(QStringView(campo)), qPrintable(QString::fromUtf16(campo)));
    QVERIFY(!doc->bloqueado(u"VLOUTROS04"));
    QVERIFY(descricaoVisivel(*campoDia(QStringLiteral("04")), doc->declaracao()));
}

// A VRTE of zero lets the month open but gives no estimate: the change to DS is
// refused with the VRTE message and nothing changes; an exit line posted in a DS
// of that month keeps campo 04 and says why.
void TestDiaDocumento::tipoComVrteZero()
{
    // A VRTE of zero still opens the month but gives no estimate for a DS.
    m_db->exec(QStringLiteral("update ufir set vlufir = 0 where aammref = '200403'"));
    test::gravarDeclaracao(*m_db, QStringLiteral("03/2004"), 0, {{"VLDEBPER", 10.0}});
    auto doc = abrir(QStringLiteral("03/2004"));
    const DeclaracaoDia antes = doc->declaracao();
    m_prompter.answers = {true};
    try {
        // The refusal comes after the confirmation is answered Yes, yet before anything changes.
        doc->alterarTipo(DiaTipo::Ds, m_prompter);
        QFAIL("no estimate without a VRTE");
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e),
                 QStringLiteral("Erro|VRTE não registrada para o mês solicitado. Acesse a tabela de VRTE "
                                "no menu e informe o valor."));
    }
    QVERIFY(doc->declaracao() == antes);
    QCOMPARE(DeclaracaoDia::ler(*m_db, kIe, QStringLiteral("03/2004"))->tipo(), DiaTipo::DiaIcms);

    // This DS of February already holds campo 04 = 5 before its VRTE is set to zero.
    test::gravarDeclaracao(*m_db, QStringLiteral("02/2004"), 1, {{"VLOUTROS04", 5.0}});
    m_db->exec(QStringLiteral("update ufir set vlufir = 0 where aammref = '200402'"));
    auto ds = abrir(QStringLiteral("02/2004"));
    m_prompter.messages.clear();
    ds->digitarValorLinha(Lado::Saidas, 0, ColunaLinha::Base, QStringLiteral("100"));
    // With no VRTE, posting the exit line reports the VRTE error through the prompter instead of
    // throwing, and campo 04 keeps its 5.
    ds->gravarLinha(Lado::Saidas, 0, m_prompter);
    QCOMPARE(valor(*ds, u"VLOUTROS04"), std::optional<double>(5.0));
    QCOMPARE(m_prompter.messages.size(), 1);
    QVERIFY(m_prompter.messages.first().startsWith(QStringLiteral("Error|Erro|VRTE não registrada")));
}

void TestDiaDocumento::formaAtrasada_data()
{
    QTest::addColumn<QVariantMap>("anteriores");
    QTest::addColumn<bool>("aviso");
    QTest::newRow("empty line 47 and campo 23") << QVariantMap{} << false;
    QTest::newRow("another code on line 47") << QVariantMap{{"CDVENC47", "1013"}, {"VLVENC47", 3.0}} << true;
    QTest::newRow("a description in campo 23 only") << QVariantMap{{"DSOUTROS23", "Outro"}} << true;
    QTest::newRow("the fine already there") << QVariantMap{{"CDVENC47", "8010"}, {"VLVENC47", 1.0}} << false;
}

// "Original fora do prazo" for 11/2004 confirmed on 10/01/2005: 30 VRTE of January
// 2005 (30 x 1,80) on line 47 and in campo 23, due on 31/01/2005.
void TestDiaDocumento::formaAtrasada()
{
    QFETCH(QVariantMap, anteriores);
    QFETCH(bool, aviso);
    // January 2005 gets a VRTE of 1,80 so the fine for a date confirmed in that month is 30 x 1,80
    // = 54,00.
    m_db->exec(QStringLiteral("update ufir set vlufir = 1.8 where aammref = '200501'"));
    test::gravarDeclaracao(*m_db, QStringLiteral("11/2004"), 0, anteriores);
    auto doc = abrir(QStringLiteral("11/2004"));
    // The prompter supplies the date confirmed for the late presentation.
    m_prompter.dates = {QDate(2005, 1, 10)};
    QVERIFY(doc->alterarForma(FormaApresentacao::OriginalForaDoPrazo, m_prompter));

    // Confirming the date also sets the shared clock's today to it.
    QCOMPARE(diads::clock().today(), QDate(2005, 1, 10));
    const QString avisoTexto = QStringLiteral("Warning|DIA/DS/CAFÉ|Os dados contidos nos Campos 47 do Quadro "
                                              "D e 23 do Quadro B foram removidos, esses dados "
                                              "deverão ser incluídos em outro campo do mesmo quadro.");
    QCOMPARE(m_prompter.messages.contains(avisoTexto), aviso);
    const DeclaracaoDia &d = doc->declaracao();
    QCOMPARE(d.texto(u"CDVENC47"), QStringLiteral("8010"));
    // The fine falls due on the last day of the confirmed month, 31/01/2005.
    QCOMPARE(d.data(u"DTVENC47"), QDate(2005, 1, 31));
    QCOMPARE(d.valor(u"VLVENC47").toOptional(), std::optional<double>(54.0));
    QCOMPARE(d.texto(u"DSOUTROS23"), QStringLiteral("Multa DIA/DS fora do prazo"));
    QCOMPARE(d.valor(u"VLOUTROS23").toOptional(), std::optional<double>(54.0));
    QCOMPARE(d.forma(), FormaApresentacao::OriginalForaDoPrazo);
    // Every campo of the fine is locked while the form is late.
    for (const char16_t *campo : {u"CDVENC47", u"DTVENC47", u"VLVENC47", u"DSOUTROS23", u"VLOUTROS23"})
        QVERIFY(doc->bloqueado(QStringView(campo)));

    // Back to a form in time: the fine goes, the campos open again.
    QVERIFY(doc->alterarForma(FormaApresentacao::RetificadoraNoPrazo, m_prompter));
    for (const char16_t *campo : {u"CDVENC47", u"DTVENC47", u"VLVENC47", u"DSOUTROS23", u"VLOUTROS23"}) {
        QVERIFY(doc->declaracao().vazio(QStringView(campo)));
        QVERIFY(!doc->bloqueado(QStringView(campo)));
    }
}

// Columns: the confirmed date, an invalid QVariant standing for a cancelled confirmation, and the
// expected refusal, empty when the change just returns false.
void TestDiaDocumento::formaAtrasadaRecusada_data()
{
    QTest::addColumn<QVariant>("data"); // the confirmed date; invalid: cancelled
    QTest::addColumn<QString>("recusa");
    QTest::newRow("date confirmation cancelled") << QVariant() << "";
    // 02/2005 has no VRTE in init, so the fine cannot be computed and the change is refused with
    // that month named.
    QTest::newRow("no VRTE for the confirmed month")
        << QVariant(QDate(2005, 2, 3))
        << "Erro|VRTE não registrada para o mês 02/2005.\rAcesse a Tabela de VRTE no menu e informe o valor.";
}

void TestDiaDocumento::formaAtrasadaRecusada()
{
    QFETCH(QVariant, data);
    QFETCH(QString, recusa);
    test::gravarDeclaracao(*m_db, QStringLiteral("11/2004"), 0, {{"CDVENC47", "1013"}, {"VLVENC47", 3.0}});
    auto doc = abrir(QStringLiteral("11/2004"));
    const DeclaracaoDia antes = doc->declaracao();
    // An invalid QVariant becomes an empty optional, which the prompter returns as a cancelled
    // date dialog.
    m_prompter.dates = {data.isValid() ? std::optional<QDate>(data.toDate()) : std::nullopt};
    try {
        // A cancelled date returns false without a throw; the missing VRTE throws instead, and
        // either way nothing changes.
        QVERIFY(!doc->alterarForma(FormaApresentacao::RetificadoraForaDoPrazo, m_prompter));
        QVERIFY(recusa.isEmpty());
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e), recusa);
    }
    QVERIFY(doc->declaracao() == antes);
    QVERIFY(!doc->bloqueado(u"VLVENC47"));
}

void TestDiaDocumento::campo10_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("recusa");
    QTest::addColumn<QVariant>("campo10");
    QTest::addColumn<QVariant>("campo14");
    QTest::addColumn<QVariant>("linha40");
    // Campo 04 = 100,00; stored campo 10 = 10, campo 14 and line 40 = 90.
    QTest::newRow("one cent above campo 04")
        << 1 << "100,01"
        << "Erro!|O valor do crédito informado no campo 10 não deve exceder o Total do Débito."
        << QVariant(10.0) << QVariant(90.0) << QVariant(90.0);
    QTest::newRow("40 leaves 60") << 1 << "40"
                                  << "" << QVariant(40.0) << QVariant(60.0) << QVariant(60.0);
    // All of campo 04 is allowed in a DS Indústria and leaves 100 - 100 = 0.
    QTest::newRow("all of campo 04") << 2 << "100"
                                     << "" << QVariant(100.0) << QVariant(0.0) << QVariant(0.0);
    QTest::newRow("blank counts as zero, stays empty")
        << 1 << ""
        << "" << QVariant() << QVariant(100.0) << QVariant(100.0);
    // A negative value is refused before any derived campo changes, so the stored 10 and 90
    // remain.
    QTest::newRow("a negative value drives nothing")
        << 1 << "-5"
        << "DIA/DS/CAFÉ|Os campos não podem ter valores negativos!" << QVariant(10.0) << QVariant(90.0)
        << QVariant(90.0);
    QTest::newRow("DIA-ICMS: no limit") << 0 << "500"
                                        << "" << QVariant(500.0) << QVariant(90.0) << QVariant(90.0);
}

void TestDiaDocumento::campo10()
{
    QFETCH(int, tipo);
    QFETCH(QString, digitado);
    QFETCH(QString, recusa);
    QFETCH(QVariant, campo10);
    QFETCH(QVariant, campo14);
    QFETCH(QVariant, linha40);
    test::gravarDeclaracao(
        *m_db, QStringLiteral("03/2004"), tipo,
        {{"VLOUTROS04", 100.0}, {"VLOUTROS10", 10.0}, {"VLICMSREC", 90.0}, {"VLVENC40", 90.0}});
    auto doc = abrir(QStringLiteral("03/2004"));
    try {
        doc->digitarValor(u"VLOUTROS10", digitado, m_prompter);
        QVERIFY(recusa.isEmpty());
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e), recusa);
    }
    // Maps an invalid QVariant in the data to an empty optional, i.e. an empty campo.
    const auto opcional = [](const QVariant &v) {
        return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
    };
    QCOMPARE(valor(*doc, u"VLOUTROS10"), opcional(campo10));
    QCOMPARE(valor(*doc, u"VLICMSREC"), opcional(campo14));
    QCOMPARE(valor(*doc, u"VLVENC40"), opcional(linha40));
}

// Columns: month, campo, typed text, the answer to the question, the exact question expected
// (empty when none) and the resulting value, invalid meaning empty.
void TestDiaDocumento::camposDeEstoque_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QString>("pergunta");
    QTest::addColumn<QVariant>("esperado");
    const QString p36 = QStringLiteral("Question|Confirma?|Os campos 36 e 37 devem ser preenchidos apenas "
                                       "quando da apresentação da declaração do mês "
                                       "de referência abril, exceto em caso de cancelamento ou baixa de "
                                       "inscrição. Confirma preenchimento como sendo "
                                       "adequado ?");
    const QString p38 = QStringLiteral("Question|Confirma?|Os campos 38 e 39 devem ser preenchidos somente "
                                       "em caso de cancelamento ou baixa de "
                                       "inscrição. Confirma preenchimento como sendo adequado ?");
    // Outside April campos 36 and 37 ask for confirmation; answering No empties the campo instead
    // of keeping the stored 3.
    QTest::newRow("36 in February, No") << "02/2004"
                                        << "VLOUTROS36"
                                        << "20" << false << p36 << QVariant();
    QTest::newRow("37 in February, Yes") << "02/2004"
                                         << "VLOUTROS37"
                                         << "20" << true << p36 << QVariant(20.0);
    QTest::newRow("36 in April: no question") << "04/2004"
                                              << "VLOUTROS36"
                                              << "20" << false << "" << QVariant(20.0);
    // Campos 38 and 39 ask in every month, April included.
    QTest::newRow("38 in April, No") << "04/2004"
                                     << "VLOUTROS38"
                                     << "20" << false << p38 << QVariant();
    QTest::newRow("39, Yes") << "04/2004"
                             << "VLOUTROS39"
                             << "0" << true << p38 << QVariant(0.0);
    // A blank entry empties the campo without asking, even with Yes queued.
    QTest::newRow("blank empties without a question") << "02/2004"
                                                      << "VLOUTROS36"
                                                      << " " << true << "" << QVariant();
    // Before 2002 campo 39 is an ordinary campo and asks nothing.
    QTest::newRow("12/2001: ordinary campo") << "12/2001"
                                             << "VLOUTROS39"
                                             << "20" << false << "" << QVariant(20.0);
}

void TestDiaDocumento::camposDeEstoque()
{
    QFETCH(QString, referencia);
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(bool, resposta);
    QFETCH(QString, pergunta);
    QFETCH(QVariant, esperado);
    // The stored 3 lets the checks tell a kept value, a replaced value and an emptied campo apart.
    test::gravarDeclaracao(*m_db, referencia, 0, {{campo, 3.0}});
    auto doc = abrir(referencia);
    m_prompter.answers = {resposta};
    doc->digitarValor(campo, digitado, m_prompter);
    // The question is shown exactly once, or not at all.
    QCOMPARE(m_prompter.messages, pergunta.isEmpty() ? QStringList{} : QStringList{pergunta});
    QCOMPARE(doc->declaracao().valor(campo).toOptional(),
             esperado.isValid() ? std::optional<double>(esperado.toDouble()) : std::nullopt);
}

void TestDiaDocumento::vencimentos_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("esperado"); // invalid: refused (when `recusado`) or emptied
    QTest::addColumn<bool>("recusado");
    QTest::newRow("first day of 03/2004") << 40 << "01/03/2004" << QDate(2004, 3, 1) << false;
    QTest::newRow("30/09/2004, the last accepted") << 41 << "30/09/2004" << QDate(2004, 9, 30) << false;
    QTest::newRow("29/02/2004, before the month") << 42 << "29/02/2004" << QDate() << true;
    QTest::newRow("01/10/2004, the seventh month") << 46 << "01/10/2004" << QDate() << true;
    // An impossible date gets the same refusal as one outside the window.
    QTest::newRow("31/02/2004 is no date") << 43 << "31/02/2004" << QDate() << true;
    QTest::newRow("line 47 has no window") << 47 << "01/01/2010" << QDate(2010, 1, 1) << false;
    QTest::newRow("the blank mask empties") << 44 << "  /  /    " << QDate() << false;
}

void TestDiaDocumento::vencimentos()
{
    QFETCH(int, linha);
    QFETCH(QString, digitado);
    QFETCH(QDate, esperado);
    QFETCH(bool, recusado);
    // Maps a DUA line number to the name of its due-date campo.
    const QString campo = DeclaracaoDia::campoVencimento(linha);
    // The stored 15/04/2004 shows that a refusal leaves the earlier date in place.
    test::gravarDeclaracao(*m_db, QStringLiteral("03/2004"), 0, {{campo, QDate(2004, 4, 15)}});
    auto doc = abrir(QStringLiteral("03/2004"));
    try {
        doc->digitarVencimento(linha, digitado);
        QVERIFY(!recusado);
        QCOMPARE(doc->declaracao().data(campo), esperado);
    } catch (const UserError &e) {
        QVERIFY(recusado);
        QCOMPARE(mensagem(e), QStringLiteral("DIA/DS/CAFÉ|Data de Vencimento Inválida"));
        QCOMPARE(doc->declaracao().data(campo), QDate(2004, 4, 15));
    }
}

// With VRTE 1,00 and 100 R$ of base the exit lines give 100 VRTE, the first band of 18 VRTE, so
// campo 04 becomes 18,00.
void TestDiaDocumento::regraDaLinhaDeSaida_data()
{
    QTest::addColumn<double>("campo10");
    QTest::addColumn<double>("esperado10");
    QTest::addColumn<double>("esperado14");
    QTest::addColumn<bool>("aviso");
    // VRTE 1,00 and 100 R$ of base: the first band, campo 04 = 18,00.
    QTest::newRow("campo 04 still covers campo 10") << 10.0 << 10.0 << 8.0 << false;
    // 30 exceeds the new 18, so campo 10 is cut to 18, campo 14 drops to 0, and a warning is
    // shown.
    QTest::newRow("campo 04 fell below campo 10") << 30.0 << 18.0 << 0.0 << true;
}

// Posting an exit line of a DS recomputes campo 04 and what follows from it.
void TestDiaDocumento::regraDaLinhaDeSaida()
{
    QFETCH(double, campo10);
    QFETCH(double, esperado10);
    QFETCH(double, esperado14);
    QFETCH(bool, aviso);
    // Sets VRTE 1 for March so the band and the value come out at the numbers in the data rows.
    m_db->exec(QStringLiteral("update ufir set vlufir = 1 where aammref = '200403'"));
    test::gravarDeclaracao(*m_db, QStringLiteral("03/2004"), 1,
                           {{"VLOUTROS04", 100.0}, {"VLOUTROS10", campo10}, {"VLICMSREC", 100.0 - campo10}});
    auto doc = abrir(QStringLiteral("03/2004"));
    doc->digitarValorLinha(Lado::Saidas, 0, ColunaLinha::Base, QStringLiteral("100"));
    QCOMPARE(valor(*doc, u"VLOUTROS04"), std::optional<double>(100.0)); // not before the line is posted
    doc->gravarLinha(Lado::Saidas, 0, m_prompter);
    QCOMPARE(valor(*doc, u"VLOUTROS04"), std::optional<double>(18.0));
    QCOMPARE(valor(*doc, u"VLOUTROS10"), std::optional<double>(esperado10));
    QCOMPARE(valor(*doc, u"VLICMSREC"), std::optional<double>(esperado14));
    QCOMPARE(valor(*doc, u"VLVENC40"), std::optional<double>(esperado14));
    const QStringList avisos =
        aviso ? QStringList{QStringLiteral(
                    "Warning|Aviso!|A alteração no valor das saídas reduziu o limite para os "
                    "créditos informados no campo 10, o valor anteriormente contido neste "
                    "campo foi alterado para adequar-se ao novo limite.")}
              : QStringList{};
    QCOMPARE(m_prompter.messages, avisos);
    QCOMPARE(linhasGravadas(QStringLiteral("03/2004")).at(31).value(u"VLBASE"), QVariant(100.0));
}

// In a DS, entry lines take only Vlr. Contábil; exit lines take Base Cálculo, and Outros only on
// the 6900-style lines; a DIA-ICMS leaves every column open.
void TestDiaDocumento::gradesDaDs_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("entrada");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<bool>("editavel");
    QTest::newRow("DS entry, Vlr. Contábil") << 1 << true << "1100" << int(ColunaLinha::Contabil) << true;
    QTest::newRow("DS entry, Base Cálculo") << 1 << true << "1100" << int(ColunaLinha::Base) << false;
    QTest::newRow("DS entry, Outros of 1900") << 1 << true << "1900" << int(ColunaLinha::Outros) << false;
    QTest::newRow("DS exit, Base Cálculo") << 1 << false << "5100" << int(ColunaLinha::Base) << true;
    QTest::newRow("DS exit, Imposto") << 1 << false << "5100" << int(ColunaLinha::Imposto) << false;
    QTest::newRow("DS exit, Outros of 5100") << 2 << false << "5100" << int(ColunaLinha::Outros) << false;
    QTest::newRow("DS exit, Outros of 6900") << 2 << false << "6900" << int(ColunaLinha::Outros) << true;
    QTest::newRow("DIA-ICMS exit, Imposto") << 0 << false << "5100" << int(ColunaLinha::Imposto) << true;
}

// Typing into a grey column changes nothing.
void TestDiaDocumento::gradesDaDs()
{
    QFETCH(int, tipo);
    QFETCH(bool, entrada);
    QFETCH(QString, linha);
    QFETCH(int, coluna);
    QFETCH(bool, editavel);
    test::gravarDeclaracao(*m_db, QStringLiteral("03/2004"), tipo);
    auto doc = abrir(QStringLiteral("03/2004"));
    const Lado lado = entrada ? Lado::Entradas : Lado::Saidas;
    const int i = indiceDaLinha(*doc, lado, linha);
    const auto c = static_cast<ColunaLinha>(coluna);
    QCOMPARE(doc->colunaEditavel(lado, i, c), editavel);
    // Typing into a column that is not editable must leave the line value null.
    doc->digitarValorLinha(lado, i, c, QStringLiteral("5"));
    QCOMPARE(doc->linhas(lado).at(i).valor(c).toOptional(),
             editavel ? std::optional<double>(5.0) : std::nullopt);
}

void TestDiaDocumento::mudancaDePagina()
{
    // A blank reference refuses the change with the reference's message.
    DocumentoDia vazio(*m_db, kIe);
    // With no reference open, a blank reference refuses the page change and leaves the document
    // closed.
    QVERIFY_THROWS_EXCEPTION(UserError, vazio.mudarPagina(PaginaDia::QuadrosAB, PaginaDia::QuadrosCDE,
                                                          QStringLiteral("  /    "), m_prompter));
    QVERIFY(!vazio.aberto());

    // From 2002 a kind is required.
    auto doc = abrir(QStringLiteral("03/2004"));
    try {
        // A 2004 reference without a kind cannot leave the first page; the refusal moves focus to
        // the selector and raises erroReferencia.
        doc->mudarPagina(PaginaDia::QuadrosAB, PaginaDia::Entradas, doc->textoReferencia(), m_prompter);
        QFAIL("the kind is required");
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e), QStringLiteral("Erro!|Selecione o tipo para a DIA-ICMS."));
    }
    QCOMPARE(doc->foco(), FocoDia::Tipo);
    QCOMPARE(doc->erroReferencia(), 1);

    QVERIFY(doc->alterarTipo(DiaTipo::DiaIcms, m_prompter));
    QVERIFY(doc->mudarPagina(PaginaDia::QuadrosAB, PaginaDia::Saidas, doc->textoReferencia(), m_prompter));
    // Once a kind is chosen the page change succeeds and the flag drops back to 0.
    QCOMPARE(doc->erroReferencia(), 0);
    // Leaving "Saídas" posts the exit lines; entry edits wait for "Totais".
    doc->digitarValorLinha(Lado::Saidas, 1, ColunaLinha::Imposto, QStringLiteral("7,5"));
    doc->digitarValorLinha(Lado::Entradas, 1, ColunaLinha::Imposto, QStringLiteral("2,5"));
    QVERIFY(doc->mudarPagina(PaginaDia::Saidas, PaginaDia::Entradas, doc->textoReferencia(), m_prompter));
    QList<store::Record> gravadas = linhasGravadas(QStringLiteral("03/2004"));
    QCOMPARE(gravadas.at(32).value(u"VLIMPOSTO"), QVariant(7.5));
    // The entry edit is not posted yet on that change, so its record is still null.
    QVERIFY(gravadas.at(1).isNull(u"VLIMPOSTO"));
    QVERIFY(doc->mudarPagina(PaginaDia::Entradas, PaginaDia::Totais, doc->textoReferencia(), m_prompter));
    QCOMPARE(linhasGravadas(QStringLiteral("03/2004")).at(1).value(u"VLIMPOSTO"), QVariant(2.5));
    // The exit totals carry the 7,5 typed into the Imposto column.
    QCOMPARE(doc->totaisLado(Lado::Saidas).estado[2], 7.5);

    // Before 2002 no kind is asked.
    auto antigo = abrir(QStringLiteral("12/2001"));
    // Before 2002 the first page leaves straight for Totais with no kind chosen.
    QVERIFY(
        antigo->mudarPagina(PaginaDia::QuadrosAB, PaginaDia::Totais, antigo->textoReferencia(), m_prompter));
}

// Columns: reference, kind (invalid meaning none), the clock's today, and the expected visibility
// of the abono selector and of Quadro G.
void TestDiaDocumento::visibilidade_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QVariant>("tipo");
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<bool>("abono");
    QTest::addColumn<bool>("quadroG");
    // For 12/2004 the abono selector shows with no kind or a DS and hides for a DIA-ICMS; 11/2004
    // never shows it.
    QTest::newRow("12/2004 without kind") << "12/2004" << QVariant() << QDate(2005, 1, 5) << true << false;
    QTest::newRow("12/2004 DIA-ICMS") << "12/2004" << QVariant(0) << QDate(2005, 1, 5) << false << false;
    QTest::newRow("12/2004 DS") << "12/2004" << QVariant(1) << QDate(2005, 1, 5) << true << false;
    QTest::newRow("11/2004 DS: no selector")
        << "11/2004" << QVariant(2) << QDate(2004, 12, 31) << false << true;
    // Quadro G shows for 10/2004 and 11/2004 with no kind, DIA-ICMS or DS Indústria while today is
    // still in 2004, and hides for 12/2004, for a DS, for a date in 2005 and for 2003.
    QTest::newRow("10/2004 DIA-ICMS in the year")
        << "10/2004" << QVariant(0) << QDate(2004, 11, 15) << false << true;
    QTest::newRow("10/2004 without kind") << "10/2004" << QVariant() << QDate(2004, 11, 15) << false << true;
    QTest::newRow("11/2004 after the year")
        << "11/2004" << QVariant(0) << QDate(2005, 1, 1) << false << false;
    QTest::newRow("11/2004 DS") << "11/2004" << QVariant(1) << QDate(2004, 12, 1) << false << false;
    QTest::newRow("10/2003 before 2004") << "10/2003" << QVariant(0) << QDate(2003, 11, 1) << false << false;
}

void TestDiaDocumento::visibilidade()
{
    QFETCH(QString, referencia);
    QFETCH(QVariant, tipo);
    QFETCH(QDate, hoje);
    QFETCH(bool, abono);
    QFETCH(bool, quadroG);
    // Sets the shared clock's today so the visibility rules that depend on the current date see
    // the row's date.
    diads::clock().setToday(hoje);
    test::gravarDeclaracao(*m_db, referencia,
                           tipo.isValid() ? std::optional<int>(tipo.toInt()) : std::nullopt);
    auto doc = abrir(referencia);
    QCOMPARE(doc->abonoVisivel(), abono);
    QCOMPARE(doc->quadroGVisivel(), quadroG);
}

void TestDiaDocumento::atividadeEconomica()
{
    test::gravarDeclaracao(*m_db, QStringLiteral("11/2004"), 0);
    auto doc = abrir(QStringLiteral("11/2004"));
    // Campo 49 starts visible for an 11/2004 DIA-ICMS.
    QVERIFY(doc->campo49Visivel());
    // Activity 'C' writes "N" into campo 49 and hides it; switching to 'I' empties it and shows it
    // again.
    doc->escolherAtividade(QLatin1Char('C'));
    QCOMPARE(doc->declaracao().texto(u"IC_CAMPO49"), QStringLiteral("N"));
    QVERIFY(!doc->campo49Visivel());
    doc->escolherAtividade(QLatin1Char('I'));
    QVERIFY(doc->declaracao().vazio(u"IC_CAMPO49"));
    QVERIFY(doc->campo49Visivel());
    doc->digitarTexto(u"IC_CAMPO49", QStringLiteral("S"));
    doc->escolherAtividade(QLatin1Char('I')); // the same choice again keeps campo 49
    QCOMPARE(doc->declaracao().texto(u"IC_CAMPO49"), QStringLiteral("S"));
    QCOMPARE(doc->declaracao().texto(u"IC_ATVECO"), QStringLiteral("I"));
}

void TestDiaDocumento::bonusMee()
{
    // A DS of 12/2004 with BONUS "B" opens with the bonus option selected and the wide abono
    // layout.
    test::gravarDeclaracao(*m_db, QStringLiteral("12/2004"), 1,
                           {{"DSOUTROS10", "Crédito presumido"}, {"BONUS", "B"}});
    auto doc = abrir(QStringLiteral("12/2004"));
    QCOMPARE(doc->selecaoAbono(), AbonoDia::Bonus);
    QVERIFY(doc->abonoLargo());

    // Switching to Outros keeps a description that is not the bonus text and sends focus to the
    // campo 10 description, while the stored BONUS stays "B".
    doc->selecionarAbono(AbonoDia::Outros);
    QCOMPARE(doc->declaracao().texto(u"DSOUTROS10"), QStringLiteral("Crédito presumido"));
    QCOMPARE(doc->foco(), FocoDia::DescricaoCampo10); // the stored BONUS is still "B"
    QVERIFY(!doc->abonoLargo());
    // Entering the abono selector widens it again.
    doc->entrarAbono();
    QVERIFY(doc->abonoLargo());

    // Selecting Bonus writes the fixed bonus text; switching back to Outros clears that text.
    doc->selecionarAbono(AbonoDia::Bonus);
    QCOMPARE(doc->declaracao().texto(u"DSOUTROS10"), QStringLiteral("Bônus MEE (Art.150/RICMS)"));
    doc->selecionarAbono(AbonoDia::Outros);
    QVERIFY(doc->declaracao().vazio(u"DSOUTROS10"));
    // Leaving the selector stores the choice, so BONUS reads "O" from the store.
    doc->sairAbono();
    QCOMPARE(DeclaracaoDia::ler(*m_db, kIe, QStringLiteral("12/2004"))->texto(u"BONUS"), QStringLiteral("O"));

    doc->digitarTexto(u"DSOUTROS10", QStringLiteral("Bonificação"));
    // A description starting with "B" counts as a bonus text and is kept, and focus stays where it
    // was.
    doc->selecionarAbono(AbonoDia::Bonus); // begins with "B": kept
    QCOMPARE(doc->declaracao().texto(u"DSOUTROS10"), QStringLiteral("Bonificação"));
    QCOMPARE(doc->foco(), FocoDia::Nenhum);
}

void TestDiaDocumento::duaNegativo()
{
    test::gravarDeclaracao(*m_db, QStringLiteral("03/2004"), 1, {{"CDVENC40", "1333"}, {"VLVENC40", 0.0}});
    auto ds = abrir(QStringLiteral("03/2004"));
    try {
        ds->dadosDua(40);
        QFAIL("no DUA for a zero line 40 of a DS");
    } catch (const UserError &e) {
        QCOMPARE(mensagem(e), QStringLiteral("Aviso!|Não é necessário imprimir DUA Negativo."));
    }
    // A line without a due date yields the blank date mask rather than a refusal.
    const DadosDua outra = ds->dadosDua(41);
    QCOMPARE(outra.vencimento, QStringLiteral("  /  /    "));

    test::gravarDeclaracao(*m_db, QStringLiteral("02/2004"), 0,
                           {{"CDVENC40", "1013"}, {"VLVENC40", 0.0}, {"DTVENC40", QDate(2004, 3, 10)}});
    const DadosDua dia = abrir(QStringLiteral("02/2004"))->dadosDua(40);
    QCOMPARE(dia.codigo, QStringLiteral("1013"));
    QCOMPARE(dia.vencimento, QStringLiteral("10/03/2004"));
    QCOMPARE(dia.referencia, QStringLiteral("02/2004"));
}

void TestDiaDocumento::observacoesEListas()
{
    test::gravarDeclaracao(*m_db, QStringLiteral("03/2004"), 1, {{"CDVENC41", "1013"}, {"CDVENC40", "1333"}});
    auto doc = abrir(QStringLiteral("03/2004"));
    // Mixed "\r\n" and "\n" breaks become single spaces, and the 400 extra characters push the
    // text past the 360 it is cut to.
    doc->digitarObservacoes(QStringLiteral("uma\r\nduas\ntrês") + QString(400, QLatin1Char('x')));
    const QString obs = doc->declaracao().texto(QString::fromLatin1(kCampoObservacoes));
    QVERIFY(obs.startsWith(QStringLiteral("uma duas três")));
    QCOMPARE(obs.size(), 360);

    doc->abrirListaReceitas(41);
    QVERIFY(DeclaracaoDia::ler(*m_db, kIe, QStringLiteral("03/2004"))->vazio(u"CDVENC41"));
    doc->abrirListaReceitas(40); // locked for a DS
    QCOMPARE(doc->declaracao().texto(u"CDVENC40"), QStringLiteral("1333"));
    // The list of receita codes is available to the form.
    QVERIFY(!doc->codigosReceita().isEmpty());
}

// Closing posts a pending exit line before the record, so the campos the exit-line
// rule changes are stored too; closing without posting stores nothing.
void TestDiaDocumento::fecharGravaLinhasAntesDoRegistro()
{
    // VRTE 1 for March again gives a posted base of 100 R$ the first band value of 18,00.
    m_db->exec(QStringLiteral("update ufir set vlufir = 1 where aammref = '200403'"));
    test::gravarDeclaracao(*m_db, QStringLiteral("03/2004"), 1, {{"VLOUTROS04", 100.0}});
    auto doc = abrir(QStringLiteral("03/2004"));
    doc->digitarValor(u"VLAGUA", QStringLiteral("12,34"), m_prompter);
    doc->digitarValorLinha(Lado::Saidas, 0, ColunaLinha::Base, QStringLiteral("100"));
    // Closing without storing discards both the typed campo and the pending line, so the water
    // campo stays empty in the store.
    doc->fechar(false, m_prompter);
    QVERIFY(!doc->aberto());
    QVERIFY(DeclaracaoDia::ler(*m_db, kIe, QStringLiteral("03/2004"))->vazio(u"VLAGUA"));

    doc = abrir(QStringLiteral("03/2004"));
    doc->digitarValor(u"VLAGUA", QStringLiteral("12,34"), m_prompter);
    doc->digitarValorLinha(Lado::Saidas, 0, ColunaLinha::Base, QStringLiteral("100"));
    doc->fechar(true, m_prompter);
    const auto gravada = DeclaracaoDia::ler(*m_db, kIe, QStringLiteral("03/2004"));
    QCOMPARE(gravada->valor(u"VLAGUA").toOptional(), std::optional<double>(12.34));
    QCOMPARE(gravada->valor(u"VLOUTROS04").toOptional(), std::optional<double>(18.0));
    QCOMPARE(gravada->valor(u"VLVENC40").toOptional(), std::optional<double>(18.0));
    // The stock label for 03/2004 is written into the stored record.
    QCOMPARE(gravada->texto(u"DSOUTROS36"), QStringLiteral("Valor Estoque Inicial (2003)"));
}

// Runs the test object under a console application, without the GUI.
QTEST_GUILESS_MAIN(TestDiaDocumento)
#include "test_dia_documento.moc"
