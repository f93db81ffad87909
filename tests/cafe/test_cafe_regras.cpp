/*
 * Checks the rules an item must pass before it is stored, through verificarItem. A temporary data
 * folder is created and the tables are read from it once, in initTestCase. Each test builds an
 * item with test::itemCafe, changes some fields, and calls verificar. That wrapper also passes the
 * stored items of the month, the certificates keyed by item sequence, and optionally the item's
 * stored version when an edit is being checked. An empty result means the item passes. A refusal
 * carries the rule number, the text, the focus field and a motive, and each of these is compared.
 */
#include "cafe/regras_item.h"
#include "cafe/tabelas_cafe.h"
#include "support/registros_cafe.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;
using namespace diads::cafe;

// The rules an item must pass before it is stored: each refusal with its rule,
// reason, message and focus field.
class TestCafeRegras : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole test case, so the folder and m_tabelas are shared by every test
    // function. Data written by one test, such as the certificate stored in certificados, stays in
    // the database for the tests that run after it.
    void initTestCase();
    // Resetting the pointer destroys the temporary folder after the last test.
    void cleanupTestCase() { m_pasta.reset(); }

    void umItem_data();
    void umItem();
    void mesmaNota_data();
    void mesmaNota();
    void certificados();
    void repetido();

private:
    // With the defaults, the item is checked as a new one: no stored items, no certificates and no
    // original. ref must be a valid AAAAMM string such as "200503", because the parsed month is
    // dereferenced without a check.
    std::optional<RecusaItem> verificar(const ItemCafe &item, const QString &ref,
                                        const QList<ItemCafe> &armazenados = {},
                                        const QHash<int, QList<Certificado>> &certificados = {},
                                        const ItemCafe *original = nullptr);
    // Owns the folder whose database both the tables and verificarItem read; it lives from
    // initTestCase until cleanupTestCase.
    std::unique_ptr<test::TempDataFolder> m_pasta;
    TabelasCafe m_tabelas;
};

namespace {

// Suffix that the tests expect on most refusal texts. mesmaNota expects a differently worded
// suffix, and the certificate refusal in certificados has none at all.
const QString kSufixo = QStringLiteral(" Efetue a correção ou tecle <Esc> para cancelar a linha");

} // namespace

void TestCafeRegras::initTestCase()
{
    m_pasta = std::make_unique<test::TempDataFolder>();
    m_tabelas = TabelasCafe::ler(m_pasta->db());
}

std::optional<RecusaItem> TestCafeRegras::verificar(const ItemCafe &item, const QString &ref,
                                                    const QList<ItemCafe> &armazenados,
                                                    const QHash<int, QList<Certificado>> &certificados,
                                                    const ItemCafe *original)
{
    // The fields go in this order: item, original, stored items, certificates, then the reference
    // month.
    return verificarItem(m_pasta->db(), m_tabelas,
                         {item, original, armazenados, certificados, *MesReferencia::fromAAAAMM(ref)});
}

// Each row overrides some fields of the base item from test::itemCafe, which passes as it is (row
// "passes"). regra 0 means no refusal is expected, and texto and foco are then empty.
void TestCafeRegras::umItem_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QVariantMap>("campos");
    QTest::addColumn<int>("regra"); // 0: passes
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("foco");
    // Reference 03/2005, used by every row except the January one.
    const QString r = QStringLiteral("200503");
    QTest::newRow("passes") << r << QVariantMap{} << 0 << ""
                            << "";
    QTest::newRow("1 zero invoice") << r << QVariantMap{{"NRNOTA", "000"}} << 1
                                    << "Preencha o número da Nota." + kSufixo << "NRNOTA";
    QTest::newRow("2 no date") << r << QVariantMap{{"DTNOTA", QVariant()}} << 2
                               << "Preencha a Data da Nota." + kSufixo << "DTNOTA";
    QTest::newRow("3 code missing from the table")
        << r << QVariantMap{{"CDCONTROLE", "13"}} << 3 << "Código de Controle Inválido." + kSufixo
        << "CDCONTROLE";
    QTest::newRow("4 kind") << r << QVariantMap{{"STMOVIMENT", "X"}} << 4
                            << "Tipo de Movimento Inválido." + kSufixo << "STMOVIMENT";
    QTest::newRow("5 no place") << r << QVariantMap{{"CDLOCAL", QVariant()}} << 5
                                << "Preencha o Local." + kSufixo << "CDLOCAL";
    QTest::newRow("6 blend") << r << QVariantMap{{"SGLIGA", "ZZ"}} << 6 << "Liga do Café Inválida." + kSufixo
                             << "SGLIGA";
    QTest::newRow("7 no bags") << r << QVariantMap{{"QTSACAS", 0.0}} << 7
                               << "Preencha a quantidade de sacas de café." + kSufixo << "QTSACAS";
    QTest::newRow("8 no CFOP") << r << QVariantMap{{"CDCFOP", "0"}} << 8
                               << "Preencha o Codigo Fiscal SINIEF." + kSufixo << "CDCFOP";
    QTest::newRow("9 unknown CFOP") << r << QVariantMap{{"CDCFOP", "9999"}} << 9
                                    << "Codigo Fiscal SINIEF Inválido." + kSufixo << "CDCFOP";
    // The three-digit code passes at reference 200503, while the unknown four-digit code 9999 in
    // the row above is refused with rule 9.
    QTest::newRow("9 a version-1 CFOP passes in 2005") << r << QVariantMap{{"CDCFOP", "111"}} << 0 << ""
                                                       << "";
    // Rule 10 always focuses CDUF. It fires when an unloading IE is set without a state, and also
    // when an unknown state is set without an unloading IE. Setting both an IE and the known state
    // "MG" passes.
    QTest::newRow("10 unloading IE without state")
        << r << QVariantMap{{"NRINSCEST3", "123"}} << 10 << "UF de Destino Inválida." + kSufixo << "CDUF";
    QTest::newRow("10 unknown state without unloading IE")
        << r << QVariantMap{{"CDUF", "XX"}} << 10 << "UF de Destino Inválida." + kSufixo << "CDUF";
    QTest::newRow("10 unloading IE with state")
        << r << QVariantMap{{"NRINSCEST3", "123"}, {"CDUF", "MG"}} << 0 << ""
        << "";
    // Reference 03/2005: entries from 12/2004, other kinds from 02/2005, nothing after 03/2005.
    QTest::newRow("12 entry of 01/12/2004 passes")
        << r << QVariantMap{{"DTNOTA", QDate(2004, 12, 1)}} << 0 << ""
        << "";
    // One day before the entry window of 01/12/2004, which is three months back from 03/2005, so
    // rule 12 fires with the three-month text.
    QTest::newRow("12 entry of 30/11/2004")
        << r << QVariantMap{{"DTNOTA", QDate(2004, 11, 30)}} << 12
        << "A data de emissão não pode ser anterior ao mês de referência menos três meses." + kSufixo
        << "DTNOTA";
    QTest::newRow("12 exit of 01/02/2005 passes")
        << r << QVariantMap{{"DTNOTA", QDate(2005, 2, 1)}, {"STMOVIMENT", "S"}} << 0 << ""
        << "";
    // For an exit the window starts only one month back, at 01/02/2005. 31/01/2005 therefore
    // fails, and the text names one month.
    QTest::newRow("12 exit of 31/01/2005")
        << r << QVariantMap{{"DTNOTA", QDate(2005, 1, 31)}, {"STMOVIMENT", "S"}} << 12
        << "A data de emissão não pode ser anterior ao mês de referência menos um mês." + kSufixo << "DTNOTA";
    // Rule 11 is the upper bound: 01/04/2005 is the first day after the reference month 03/2005.
    QTest::newRow("11 dated 01/04/2005")
        << r << QVariantMap{{"DTNOTA", QDate(2005, 4, 1)}} << 11
        << "A data de emissão não pode ser superior ao mês de referência." + kSufixo << "DTNOTA";
    // The window crosses the year boundary: one month back from 01/2005 is 12/2004, so an exit
    // dated 20/12/2004 passes.
    QTest::newRow("12 January looks back to December")
        << "200501" << QVariantMap{{"DTNOTA", QDate(2004, 12, 20)}, {"STMOVIMENT", "S"}} << 0 << ""
        << "";
    // The rule 13 rows test how the control code agrees with the place and the kind of movement.
    // The focus is CDLOCAL or STMOVIMENT, whichever field the message asks the user to change.
    QTest::newRow("13 code 1 from a state")
        << r << QVariantMap{{"CDLOCAL", "MG"}} << 13
        << "Para esta operação deve ser selecionado um código de Municipio." + kSufixo << "CDLOCAL";
    QTest::newRow("13 code 2 from a municipality")
        << r << QVariantMap{{"CDCONTROLE", "02"}} << 13
        << "Para esta operação deve ser selecionado um código de Estado." + kSufixo << "CDLOCAL";
    QTest::newRow("13 code 6 as exit")
        << r << QVariantMap{{"CDCONTROLE", "06"}, {"STMOVIMENT", "S"}} << 13
        << "Para esta operação deve ser selecionado um movimento de Entrada." + kSufixo << "STMOVIMENT";
    // A foreign place with code 07 is refused even though the destination IE is cleared, so rule
    // 15 cannot be what fires here.
    QTest::newRow("13 code 7 from abroad")
        << r << QVariantMap{{"CDCONTROLE", "07"}, {"CDLOCAL", "ARG"}, {"NRINSCEST2", QVariant()}} << 13
        << "Para esta operação deve ser selecionado um código de Estado ou Municipio." + kSufixo << "CDLOCAL";
    QTest::newRow("13 code 1 as export")
        << r << QVariantMap{{"STMOVIMENT", "EX"}} << 13
        << "Para esta operação deve ser selecionado um movimento de Entrada ou Saída." + kSufixo
        << "STMOVIMENT";
    // With code 09, the place is not looked up in the table, so 99999 passes.
    QTest::newRow("13 code 9 accepts a place missing from the table")
        << r << QVariantMap{{"CDCONTROLE", "09"}, {"CDLOCAL", "99999"}} << 0 << ""
        << "";
    // Base export row that passes. The rows below copy it and change one aspect each.
    const QVariantMap exportacao{{"CDCONTROLE", "10"},
                                 {"STMOVIMENT", "EX"},
                                 {"CDLOCAL", "ARG"},
                                 {"NRINSCEST2", QVariant()},
                                 {"CDCFOP", "7101"}};
    QTest::newRow("13 export passes") << r << exportacao << 0 << ""
                                      << "";
    QVariantMap descarga = exportacao;
    // Inserting a map merges its keys into the copy. This adds a real unloading IE and a state,
    // which an export must not have; the focus is NRINSCEST3.
    descarga.insert({{"NRINSCEST3", "123"}, {"CDUF", "MG"}});
    QTest::newRow("13 export with unloading IE") << r << descarga << 13
                                                 << "Para movimento do tipo exportação não deve preencher o "
                                                    "número da Inscrição Estadual de descarga." +
                                                        kSufixo
                                                 << "NRINSCEST3";
    QVariantMap zero = exportacao;
    // An unloading IE of "0" does not raise the unloading-IE refusal. The state place "MG" is
    // checked instead, and the refusal asks for a country code.
    zero.insert({{"NRINSCEST3", "0"}, {"CDLOCAL", "MG"}});
    QTest::newRow("13 export with unloading IE 0 from a state names the country")
        << r << zero << 13 << "Para esta operação deve ser selecionado um código de País." + kSufixo
        << "CDLOCAL";
    QVariantMap saida = exportacao;
    saida.insert("STMOVIMENT", "S");
    QTest::newRow("13 export as exit")
        << r << saida << 13 << "Para esta operação deve ser selecionado um movimento de Exportação." + kSufixo
        << "STMOVIMENT";
    // The base item keeps its destination IE. Code 09 with the foreign place "ARG" therefore trips
    // rule 15 at NRINSCEST2.
    QTest::newRow("15 abroad with destination IE")
        << r << QVariantMap{{"CDCONTROLE", "09"}, {"CDLOCAL", "ARG"}} << 15
        << "Para exportação ou devolução para o exterior, a Inscrição Estadual de destino não deve ser "
           "preenchida." +
               kSufixo
        << "NRINSCEST2";
    // Rule 16 covers an exit to another state, where an IE of "0" counts as missing. Rule 17 below
    // covers movements inside the state, and its text says Destino for an exit and Origem for an
    // entry.
    QTest::newRow("16 exit to a state without IE")
        << r << QVariantMap{{"CDCONTROLE", "02"}, {"CDLOCAL", "MG"}, {"STMOVIMENT", "S"}, {"NRINSCEST2", "0"}}
        << 16 << "Preencha a Inscrição Estadual de Destino de Café." + kSufixo << "NRINSCEST2";
    QTest::newRow("17 exit in the state without IE")
        << r << QVariantMap{{"STMOVIMENT", "S"}, {"NRINSCEST2", QVariant()}} << 17
        << "Preencha a Inscrição Estadual de Destino do Café." + kSufixo << "NRINSCEST2";
    QTest::newRow("17 entry in the state without IE")
        << r << QVariantMap{{"NRINSCEST2", QVariant()}} << 17
        << "Preencha a Inscrição Estadual de Origem do Café." + kSufixo << "NRINSCEST2";
    // A CSIC is accepted only on an entry from a state (code 02, place MG). The same number on the
    // base item's municipality entry fails rule 18.
    QTest::newRow("18 CSIC on an entry from a state passes")
        << r << QVariantMap{{"CDCONTROLE", "02"}, {"CDLOCAL", "MG"}, {"NRCSIC", "12345"}} << 0 << ""
        << "";
    QTest::newRow("18 CSIC on an entry from a municipality")
        << r << QVariantMap{{"NRCSIC", "12345"}} << 18
        << "O número do CSIC deve ser informado somente para operações de entradas interestaduais." + kSufixo
        << "NRCSIC";
}

// Applies each overridden field by column name through setValor, then checks the item with no
// stored items.
void TestCafeRegras::umItem()
{
    QFETCH(QString, ref);
    QFETCH(QVariantMap, campos);
    QFETCH(int, regra);
    QFETCH(QString, texto);
    QFETCH(QString, foco);
    ItemCafe item = test::itemCafe(ref);
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        item.setValor(it.key(), it.value());
    const std::optional<RecusaItem> r = verificar(item, ref);
    // A missing refusal counts as rule 0, so passing rows compare equal to 0.
    QCOMPARE(r ? r->regra : 0, regra);
    if (r) {
        QCOMPARE(r->texto, texto);
        QCOMPARE(r->foco, foco);
        // textoMotivo of the motive must give the same text, so the motive and the text cannot
        // disagree.
        QCOMPARE(textoMotivo(r->motivo), texto);
    }
}

// Each row changes one field that every item of the same invoice must share. The expected suffix
// here differs in wording from kSufixo.
void TestCafeRegras::mesmaNota_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");
    const QString s = QStringLiteral(" Efetue a correção ou pressione <ESC> para cancelar a linha");
    QTest::newRow("date") << "DTNOTA" << QVariant(QDate(2005, 3, 11))
                          << "Existe um item desta nota com data de emissão diferente." + s;
    QTest::newRow("code") << "CDCONTROLE" << QVariant("03")
                          << "Existe um item desta nota com código de operação diferente." + s;
    QTest::newRow("place") << "CDLOCAL" << QVariant("56049")
                           << "Existe um item desta nota com Código de Localidade diferente." + s;
    QTest::newRow("CFOP") << "CDCFOP" << QVariant("1102")
                          << "Existe um item desta nota com Código de CFOP diferente." + s;
}

// Expects rule 14 when the second item disagrees with a stored item of the same invoice on the
// field of the row.
void TestCafeRegras::mesmaNota()
{
    QFETCH(QString, campo);
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);
    const QString ref = QStringLiteral("200503");
    const ItemCafe primeiro = test::itemCafe(ref, 1);
    ItemCafe segundo = test::itemCafe(ref, 2);
    // Giving the second item a different blend keeps the pair from being a repeated item (rule
    // 20). The check on the next line proves the pair passes before the field is changed.
    segundo.sgLiga = QStringLiteral("BL");
    QVERIFY(!verificar(segundo, ref, {primeiro}));
    segundo.setValor(campo, valor);
    const std::optional<RecusaItem> r = verificar(segundo, ref, {primeiro});
    QVERIFY(r);
    QCOMPARE(r->regra, 14);
    QCOMPARE(r->texto, texto);
    // An item of another invoice may differ.
    segundo.nrNota = QStringLiteral("1002");
    // Once the invoice number differs, the same differing field passes, so the rule applies only
    // within one invoice.
    QVERIFY(!verificar(segundo, ref, {primeiro}));
}

// The certificate cases, which are reported by motive and not only by rule number.
void TestCafeRegras::certificados()
{
    const QString ref = QStringLiteral("200503");
    const ItemCafe primeiro = test::itemCafe(ref, 1);
    ItemCafe segundo = test::itemCafe(ref, 2);
    segundo.sgLiga = QStringLiteral("BL");
    // Builds a certificate for kIeCafe at the test's reference, with the given item sequence,
    // number and kind, and a value of 10.0.
    const auto cert = [&](int seq, const char *numero, const char *mov) {
        return Certificado{test::kIeCafe,           ref, seq, QString::fromLatin1(numero), 10.0,
                           QString::fromLatin1(mov)};
    };
    // Another item of the invoice holds certificates.
    std::optional<RecusaItem> r =
        verificar(segundo, ref, {primeiro}, {{1, {cert(1, "1234560", "E")}}, {2, {cert(2, "7654324", "E")}}});
    // The stored item 1 of the same invoice already holds a certificate. Editing item 2 is refused
    // with rule 19, and this text has no suffix.
    QCOMPARE(r->motivo, MotivoItem::CertificadosOutroItem);
    QCOMPARE(r->texto,
             QStringLiteral("Já existem certicados cadastrados para outro item desta Nota. Qualquer "
                            "modificação deverá ser efetuada no referido item."));
    QCOMPARE(r->regra, 19);
    // An entry with two.
    r = verificar(segundo, ref, {}, {{2, {cert(2, "1234560", "E"), cert(2, "7654324", "E")}}});
    // An entry item may hold only one certificate, so two certificates on item 2 give
    // UmCertificadoOrigem.
    QCOMPARE(r->motivo, MotivoItem::UmCertificadoOrigem);
    // An exit's certificate becoming an origin that another document holds already.
    test::gravarCertificado(m_pasta->db(), QStringLiteral("200412"), 5, QStringLiteral("7654324"), 1.0,
                            QStringLiteral("E"));
    // The stored 12/2004 record holds 7654324 with kind "E". When item 2, an entry, turns its "S"
    // certificate with that number into an origin, the number is found already used. The refusal's
    // origin reports the month as MM/AAAA.
    r = verificar(segundo, ref, {}, {{2, {cert(2, "7654324", "S")}}});
    QCOMPARE(r->motivo, MotivoItem::OrigemUsada);
    QVERIFY(r->origem);
    QCOMPARE(r->origem->referencia, QStringLiteral("12/2004"));
    QVERIFY(r->texto.startsWith(QStringLiteral("Número do certificao de origem já utilizado")));
    // Already an origin: nothing to search.
    QVERIFY(!verificar(segundo, ref, {}, {{2, {cert(2, "7654324", "E")}}}));
    // Exits may share a number; their certificates take the item's kind.
    segundo.stMoviment = QStringLiteral("S");
    segundo.dtNota = QDate(2005, 3, 1);
    // After the item becomes an exit, two certificates on it pass.
    QVERIFY(!verificar(segundo, ref, {}, {{2, {cert(2, "7654324", "E"), cert(2, "1234560", "E")}}}));
    // certificadosAjustados gives each certificate the item's own kind, so both "E" certificates
    // come back as "S".
    const QList<Certificado> ajustados =
        certificadosAjustados(segundo, {cert(2, "7654324", "E"), cert(2, "1234560", "E")});
    QCOMPARE(ajustados.at(0).stMoviment, QStringLiteral("S"));
    QCOMPARE(ajustados.at(1).stMoviment, QStringLiteral("S"));
}

// Rule 20 refuses an item whose fields repeat a stored item. When an original is given, it runs
// only if the edit touched a field that takes part in the comparison.
void TestCafeRegras::repetido()
{
    const QString ref = QStringLiteral("200503");
    ItemCafe guardado = test::itemCafe(ref, 1);
    // Clearing TPCAFE on the stored item shows that two empty values count as a match.
    guardado.tpCafe.clear(); // empty fields compare as equal
    ItemCafe novo = guardado;
    novo.nrSeq = 2;
    // The new item differs only in sequence, so it counts as the same item and is refused.
    std::optional<RecusaItem> r = verificar(novo, ref, {guardado});
    QCOMPARE(r->regra, 20);
    QCOMPARE(r->texto, "Item de Nota Fiscal já Cadastrado." + kSufixo);
    // Editing the quantity only does not run the rule.
    ItemCafe outro = test::itemCafe(ref, 2);
    outro.tpCafe = QStringLiteral("T2");
    ItemCafe editado = outro;
    editado.qtSacas = 20;
    // Only the quantity changed against the original, so rule 20 is skipped even though outro is
    // among the stored items.
    QVERIFY(!verificar(editado, ref, {guardado, outro}, {}, &outro));
    // Changing TPCAFE to that of the other item of the invoice does.
    editado.tpCafe.clear();
    // With TPCAFE cleared, the edited item matches guardado and rule 20 fires.
    r = verificar(editado, ref, {guardado, outro}, {}, &outro);
    QCOMPARE(r->regra, 20);
}

QTEST_GUILESS_MAIN(TestCafeRegras)
#include "test_cafe_regras.moc"
