/*
 * Drives DocumentoCafe, the open coffee declaration of one taxpayer, over a data folder made fresh
 * for each test. sairReferencia takes a typed "MM/YYYY" month and stores or reads the DECCAFE
 * header. Items then go through inserirItem or editarItem, escolherItem or digitarItem, and
 * gravarItem or cancelarItem. Certificates are stored through the document and follow the fate of
 * their item. MOVCAFE and CERTIFIC rows are counted and read directly to confirm what reached
 * storage, and fechar stores or discards the pending item.
 */
#include "cafe/cabecalho_cafe.h"
#include "cafe/documento_cafe.h"
#include "cafe/mensagens_cafe.h"
#include "core/user_error.h"
#include "store/table.h"
#include "support/fake_prompter.h"
#include "support/registros_cafe.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;
using namespace diads::cafe;
using diads::test::kIeCafe;

// The open coffee declaration: opening with the carried stock, the item
// sequence, storing, cancelling and deleting items with their certificates, the
// summary and the final stock.
class TestCafeDocumento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A new folder per test keeps stored headers, items and certificates from leaking between
    // tests.
    void init() { m_pasta = std::make_unique<test::TempDataFolder>(); }
    // The folder is dropped before the next init builds another.
    void cleanup() { m_pasta.reset(); }

    void abertura_data();
    void abertura();
    void referenciaRecusada_data();
    void referenciaRecusada();
    void sequencia();
    void resumo();
    void estoqueFinalAcompanhaItens();
    void digitacao_data();
    void digitacao();
    void certificadosDeItemDescartado();
    void alteracaoRecusadaNaoGravaCertificados();
    void cancelamento();
    void aberturaDosCertificados();
    void verificarGravaAntes();

private:
    store::Database &db() { return m_pasta->db(); }
    // Inserts the item (its NRSEQ given by the document) and stores it.
    int inserir(DocumentoCafe &d, ItemCafe item);
    // Counts the rows of a table given by its file name.
    int contar(const char *tabela);
    std::unique_ptr<test::TempDataFolder> m_pasta;
};

namespace {

// The stored form of the month typed as "03/2005", which most tests open.
const QString kMarco = QStringLiteral("200503");

} // namespace

// Returns the sequence the document gave the pending item, so callers can later edit or delete
// that item by it.
int TestCafeDocumento::inserir(DocumentoCafe &d, ItemCafe item)
{
    d.inserirItem();
    item.nrSeq = d.itemPendente().nrSeq;
    // Fields come from the table definition, so a new MOVCAFE.DB column is passed along without
    // changing this helper. NRSEQ is skipped so the document's own numbering stands.
    for (const store::FieldDef &f : store::Table(db(), u"MOVCAFE.DB").def().fields) {
        if (f.name != QLatin1String("NRSEQ"))
            d.escolherItem(f.name, item.valor(f.name));
    }
    d.gravarItem();
    return item.nrSeq;
}

int TestCafeDocumento::contar(const char *tabela)
{
    return store::Table(db(), QString::fromLatin1(tabela)).count();
}

// Rows: the previous header's reference (empty for none), its final stock, the typed month, and
// the expected initial stock, where a null QVariant means nothing is carried. Only the directly
// preceding month with a positive final stock is carried. 200502 with 150 gives 150, and January
// 2005 looks at 200412. A final stock of 0 or below, or a header two months back, carries nothing.
void TestCafeDocumento::abertura_data()
{
    QTest::addColumn<QString>("anterior"); // empty: no previous declaration
    QTest::addColumn<QVariant>("finalAnterior");
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QVariant>("inicial");
    QTest::newRow("carried") << "200502" << QVariant(150.0) << "03/2005" << QVariant(150.0);
    // "1 /2005" shows a blank inside the month mask is accepted as month 1.
    QTest::newRow("January looks back to December")
        << "200412" << QVariant(7.0) << "1 /2005" << QVariant(7.0);
    QTest::newRow("previous month missing") << "" << QVariant() << "03/2005" << QVariant();
    QTest::newRow("previous final stock 0") << "200502" << QVariant(0.0) << "03/2005" << QVariant();
    QTest::newRow("previous final stock negative") << "200502" << QVariant(-3.0) << "03/2005" << QVariant();
    QTest::newRow("two months back does not count") << "200501" << QVariant(9.0) << "03/2005" << QVariant();
}

void TestCafeDocumento::abertura()
{
    QFETCH(QString, anterior);
    QFETCH(QVariant, finalAnterior);
    QFETCH(QString, digitada);
    QFETCH(QVariant, inicial);
    // The previous header gets an initial stock of 1.0, so the carried value can only come from
    // its final stock.
    if (!anterior.isEmpty())
        test::gravarCabecalhoCafe(db(), anterior, 1.0, finalAnterior.toDouble());
    // Opening stores a header marked STORIGINAL "0", with the carried stock both in storage and in
    // the document's record.
    DocumentoCafe d(db(), kIeCafe);
    d.sairReferencia(digitada);
    QVERIFY(d.aberto());
    const std::optional<store::Record> gravado = lerCabecalho(db(), kIeCafe, d.aammref());
    QVERIFY(gravado);
    QCOMPARE(gravado->text(u"STORIGINAL"), QStringLiteral("0"));
    QCOMPARE(gravado->value(u"QTGLOBINI"), inicial);
    QCOMPARE(d.record().value(u"QTGLOBINI"), inicial);
    // Opening again reads the stored header (no second carry-over).
    d.fechar();
    // A second document on the same month must read the header as stored. A null inicial matches
    // estoqueInicial returning nullopt.
    DocumentoCafe outra(db(), kIeCafe);
    outra.sairReferencia(digitada);
    QCOMPARE(outra.estoqueInicial(),
             inicial.isNull() ? std::nullopt : std::optional<double>(inicial.toDouble()));
}

// Each refused month throws a UserError with the caption "Erro!" and its own text; a blank mask
// gets a differently worded text than month 13.
void TestCafeDocumento::referenciaRecusada_data()
{
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("texto");
    QTest::newRow("2006") << "01/2006"
                          << "Para declarar referências posteriores a 12/2005, utilize o programa da PAVEX.";
    QTest::newRow("month 13") << "13/2005"
                              << "Referência inválida.";
    QTest::newRow("empty") << "  /    "
                           << "Referência Invalida";
}

void TestCafeDocumento::referenciaRecusada()
{
    QFETCH(QString, digitada);
    QFETCH(QString, texto);
    DocumentoCafe d(db(), kIeCafe);
    try {
        d.sairReferencia(digitada);
        QFAIL("accepted");
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("Erro!"));
        QCOMPARE(e.text(), texto);
    }
    // A refused month opens nothing and writes no header.
    QVERIFY(!d.aberto());
    QCOMPARE(contar("DECCAFE.DB"), 0);
}

void TestCafeDocumento::sequencia()
{
    DocumentoCafe d(db(), kIeCafe);
    d.sairReferencia(QStringLiteral("03/2005"));
    // Sequences run 1, 2. After item 1 is deleted the next is still 3, so a freed number is not
    // reused while a higher item exists.
    QCOMPARE(inserir(d, test::itemCafe(kMarco, 0, QStringLiteral("1"))), 1);
    QCOMPARE(inserir(d, test::itemCafe(kMarco, 0, QStringLiteral("2"))), 2);
    d.excluirItem(1);
    QCOMPARE(inserir(d, test::itemCafe(kMarco, 0, QStringLiteral("3"))), 3);
    d.excluirItem(2);
    d.excluirItem(3);
    // Deleting every item starts again at 1.
    d.inserirItem();
    // With every item deleted, numbering restarts at 1.
    QCOMPARE(d.itemPendente().nrSeq, 1);
    d.cancelarItem();
    // A certificate left by older data without its item is not inherited.
    test::gravarCertificado(db(), kMarco, 4, QStringLiteral("1234560"), 5.0, QStringLiteral("S"));
    // The stray certificate at sequence 4 pushes the next item to 5, so it does not attach to a
    // new item.
    DocumentoCafe outra(db(), kIeCafe);
    outra.sairReferencia(QStringLiteral("03/2005"));
    outra.inserirItem();
    QCOMPARE(outra.itemPendente().nrSeq, 5);
}

void TestCafeDocumento::resumo()
{
    // Initial stock 100 and no final stock, so the one checked after fechar is computed.
    test::gravarCabecalhoCafe(db(), kMarco, 100.0, std::nullopt);
    const auto item = [](int seq, const char *codigo, const char *mov, const QString &local, double sacas,
                         const char *nota) {
        ItemCafe i = test::itemCafe(kMarco, seq, QString::fromLatin1(nota));
        i.cdControle = QString::fromLatin1(codigo);
        i.stMoviment = QString::fromLatin1(mov);
        i.cdLocal = local;
        i.qtSacas = sacas;
        return i;
    };
    // Each summary line holds entries, taxed exits and untaxed exits of one code, and for the
    // lines checked the index is the code minus one. A country destination makes an exit count
    // nowhere, while a state destination makes it taxed. A code 09 exit is taxed when its invoice
    // paid ICMS or it has a certificate. Code 13 has no line.
    QList<ItemCafe> itens = {
        item(1, "01", "E", test::kMunicipio, 40, "1"),
        item(2, "01", "S", test::kMunicipio, 5, "2"),
        item(3, "10", "E", test::kPais, 3, "3"),   // code 10 counts as untaxed exit, an entry too
        item(4, "07", "S", test::kPais, 8, "4"),   // a country: nowhere
        item(5, "07", "S", test::kEstado, 6, "5"), // a state: taxed
        item(6, "08", "S", test::kMunicipio, 2, "6"),
        item(7, "09", "S", test::kMunicipio, 4, "7"), // no ICMS, no certificate, alone: untaxed
        item(8, "09", "S", test::kMunicipio, 1, "8"), // its invoice's other item paid ICMS: taxed
        item(9, "09", "S", test::kMunicipio, 1, "8"),
        item(10, "09", "S", test::kMunicipio, 2, "9"),   // a certificate: taxed
        item(11, "13", "E", test::kMunicipio, 99, "10"), // no such row
    };
    // itens[8] is sequence 9, which shares invoice "8" with sequence 8. Its ICMS of 12.5 makes
    // both exits of that invoice taxed.
    itens[8].tpCafe = QStringLiteral("T9");
    itens[8].vlIcmsRec = 12.5;
    for (const ItemCafe &i : itens)
        test::gravarItemCafe(db(), i);
    // The certificate on sequence 10 turns that code 09 exit taxed.
    test::gravarCertificado(db(), kMarco, 10, QStringLiteral("1234560"), 30.0, QStringLiteral("S"));

    DocumentoCafe d(db(), kIeCafe);
    d.sairReferencia(QStringLiteral("03/2005"));
    const ResumoCafe &r = d.resumo();
    QCOMPARE(r.linhas[0], (LinhaResumo{40, 5, 0}));
    QCOMPARE(r.linhas[6], (LinhaResumo{0, 6, 0}));
    QCOMPARE(r.linhas[7], (LinhaResumo{0, 0, 2}));
    // Code 09: taxed 1 + 1 from invoice 8 plus 2 with the certificate, and untaxed 4 from the lone
    // exit.
    QCOMPARE(r.linhas[8], (LinhaResumo{0, 1 + 1 + 2, 4}));
    QCOMPARE(r.linhas[9], (LinhaResumo{0, 0, 3}));
    QCOMPARE(ResumoCafe::celula(r.linhas[1].entradas), QString());
    QCOMPARE(d.valorCertificados(10), 30.0);
    // 100 + 40 - 5 - 6 - 2 - 8 - 3: the stored final stock follows the items once they change.
    d.fechar();
    // 116 = 100 + 40 entries − 15 taxed − 9 untaxed, the summary's totals. The country exit of 8
    // and the code 13 entry of 99 have no cell and leave the stock alone.
    QCOMPARE(quantidade(*lerCabecalho(db(), kIeCafe, kMarco), u"QTGLOBFIM"), std::optional<double>(116.0));
}

void TestCafeDocumento::estoqueFinalAcompanhaItens()
{
    DocumentoCafe d(db(), kIeCafe);
    d.sairReferencia(QStringLiteral("03/2005"));
    // Typing the initial stock stores the header at once, so the final stock reads 20 before any
    // item exists.
    d.setFieldValue(u"QTGLOBINI", QStringLiteral("20"));
    const auto final = [&] { return quantidade(*lerCabecalho(db(), kIeCafe, kMarco), u"QTGLOBFIM"); };
    QCOMPARE(final(), std::optional<double>(20.0));
    // The default test item is an entry of 10 bags: 20 + 10 = 30.
    const int entrada = inserir(d, test::itemCafe(kMarco, 0, QStringLiteral("1")));
    QCOMPARE(final(), std::optional<double>(30.0));
    ItemCafe saida = test::itemCafe(kMarco, 0, QStringLiteral("2"));
    saida.stMoviment = QStringLiteral("S");
    saida.qtSacas = 45;
    inserir(d, saida);
    QCOMPARE(final(), std::optional<double>(-15.0)); // may come out negative
    // The entry grows to 50: 20 + 50 − 45 = 25, stored on gravarItem without fechar.
    d.editarItem(entrada);
    d.digitarItem(u"QTSACAS", QStringLiteral("50"));
    d.gravarItem();
    QCOMPARE(final(), std::optional<double>(25.0));
    // Without the entry: 20 − 45 = −25, both in storage and in estoqueFinal.
    d.excluirItem(entrada);
    QCOMPARE(final(), std::optional<double>(-25.0));
    QCOMPARE(d.estoqueFinal(), std::optional<double>(-25.0));
}

// Rows: field, typed text, and the refusal text, where empty means accepted. Numbers use the comma
// as decimal separator. Bags must be whole and within 0 to 9999, and ICMS must have at most two
// decimals, no sign and be at most 999999999999,99. The invoice must be digits, and the date a
// real date or the blank mask. The initial stock must be whole and within 0 to 9999999.
void TestCafeDocumento::digitacao_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("recusa"); // empty: accepted
    QTest::newRow("bags 2,5") << "QTSACAS"
                              << "2,5"
                              << "O valor deve ser inteiro";
    QTest::newRow("bags 10000") << "QTSACAS"
                                << "10000"
                                << "O Valor deve estar entre 0 e 9999";
    QTest::newRow("bags -1") << "QTSACAS"
                             << "-1"
                             << "O Valor deve estar entre 0 e 9999";
    QTest::newRow("bags 9999") << "QTSACAS"
                               << "9999"
                               << "";
    QTest::newRow("ICMS three decimals") << "VLICMSREC"
                                         << "1,005"
                                         << "O número pode ter no máximo duas casas decimais!";
    QTest::newRow("ICMS negative") << "VLICMSREC"
                                   << "-1"
                                   << "O campo não pode ter valor negativo!";
    QTest::newRow("ICMS too large") << "VLICMSREC"
                                    << "1000000000000"
                                    << "O valor digitado não pode exceder 999999999999,99!";
    QTest::newRow("invoice not a number") << "NRNOTA"
                                          << "12a" << QString::fromUtf8(kMsgConteudoInvalido);
    QTest::newRow("CSIC digits") << "NRCSIC"
                                 << "123"
                                 << "";
    QTest::newRow("date") << "DTNOTA"
                          << "31/02/2005"
                          << "Data Inválida";
    QTest::newRow("blank date mask") << "DTNOTA"
                                     << "  /  /    "
                                     << "";
    QTest::newRow("initial stock 10000000") << "QTGLOBINI"
                                            << "10000000"
                                            << "O Valor deve estar entre 0 e 9999999";
    QTest::newRow("initial stock 1,5") << "QTGLOBINI"
                                       << "1,5"
                                       << "O valor deve ser inteiro";
}

void TestCafeDocumento::digitacao()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, recusa);
    DocumentoCafe d(db(), kIeCafe);
    d.sairReferencia(QStringLiteral("03/2005"));
    d.inserirItem();
    const ItemCafe antes = d.itemPendente();
    const store::Record cabecalho = d.record();
    try {
        // QTGLOBINI belongs to the header, so it goes through setFieldValue; the other fields
        // belong to the pending item.
        if (campo == QLatin1String("QTGLOBINI"))
            d.setFieldValue(campo, texto);
        else
            d.digitarItem(campo, texto);
        QVERIFY2(recusa.isEmpty(), "accepted");
    } catch (const UserError &e) {
        QCOMPARE(e.text(), recusa);
        // A refused value must leave the pending item and the header record exactly as before,
        // with no partial change.
        QCOMPARE(d.itemPendente(), antes);
        QCOMPARE(d.record(), cabecalho);
    }
}

void TestCafeDocumento::certificadosDeItemDescartado()
{
    DocumentoCafe d(db(), kIeCafe);
    d.sairReferencia(QStringLiteral("03/2005"));
    d.inserirItem();
    d.escolherItem(u"NRNOTA", QStringLiteral("1")); // the rest missing: refused at close
    // The first argument names the certificate being replaced, and nullopt adds a new one. The
    // certificate is stored at once, before its item.
    d.gravarCertificado(std::nullopt, QStringLiteral("1234560"), 10.0);
    QCOMPARE(contar("CERTIFIC.DB"), 1);
    // The item has only its invoice number and fails at close, so it is discarded along with the
    // certificate stored for it.
    d.fechar();
    QCOMPARE(contar("MOVCAFE.DB"), 0);
    QCOMPARE(contar("CERTIFIC.DB"), 0);
    // The next item of the same sequence starts without certificates.
    DocumentoCafe outra(db(), kIeCafe);
    outra.sairReferencia(QStringLiteral("03/2005"));
    outra.inserirItem();
    // The discarded item left nothing behind, so its sequence is given again and starts with no
    // certificates.
    QCOMPARE(outra.itemPendente().nrSeq, 1);
    QVERIFY(outra.certificados(1).isEmpty());

    // A pending item that passes is stored at close with its certificate.
    outra.gravarCertificado(std::nullopt, QStringLiteral("1234560"), 10.0);
    // Every field the item needs comes from a complete test item, so the pending item passes at
    // close.
    const ItemCafe completo = test::itemCafe(kMarco, 1);
    for (const char16_t *campo : {u"NRNOTA", u"DTNOTA", u"NRINSCEST2", u"CDCONTROLE", u"STMOVIMENT",
                                  u"CDLOCAL", u"SGLIGA", u"TPCAFE", u"QTSACAS", u"CDCFOP"})
        outra.escolherItem(QStringView(campo), completo.valor(QStringView(campo)));
    outra.fechar();
    QCOMPARE(contar("MOVCAFE.DB"), 1);
    QCOMPARE(contar("CERTIFIC.DB"), 1);
}

void TestCafeDocumento::alteracaoRecusadaNaoGravaCertificados()
{
    // An entry with its origin certificate, and an exit of the same invoice data.
    ItemCafe entrada = test::itemCafe(kMarco, 1);
    // Item 1 is an entry of invoice 1001 with an origin certificate, and item 2 is the same data
    // as an exit of invoice 2002.
    test::gravarItemCafe(db(), entrada);
    test::gravarCertificado(db(), kMarco, 1, QStringLiteral("1234560"), 10.0, QStringLiteral("E"));
    ItemCafe saida = entrada;
    saida.nrSeq = 2;
    saida.stMoviment = QStringLiteral("S");
    saida.nrNota = QStringLiteral("2002");
    test::gravarItemCafe(db(), saida);
    DocumentoCafe d(db(), kIeCafe);
    d.sairReferencia(QStringLiteral("03/2005"));

    // Turned into an exit, the entry duplicates item 2's key: refused by rule 20,
    // and its certificate keeps its origin mark.
    d.editarItem(1);
    // Turned into an exit of invoice 2002, item 1 would have the same key as item 2.
    d.escolherItem(u"STMOVIMENT", QStringLiteral("S"));
    d.escolherItem(u"NRNOTA", QStringLiteral("2002"));
    QVERIFY_THROWS_EXCEPTION(UserError, d.gravarItem());
    QCOMPARE(d.ultimaRecusa()->regra, 20);
    QCOMPARE(d.ultimaRecusa()->foco, QStringLiteral("NRNOTA"));
    QCOMPARE(store::Table(db(), u"CERTIFIC.DB").all().first().text(u"STMOVIMENT"), QStringLiteral("E"));
    // The stored entry is still found under its old key, invoice 1001 and "E", so the refused
    // store changed nothing.
    QCOMPARE(store::Table(db(), u"MOVCAFE.DB")
                 .find({kIeCafe, kMarco, entrada.dtNota, QStringLiteral("1001"), entrada.nrInscEst2,
                        QStringLiteral("E"), entrada.sgLiga, entrada.tpCafe})
                 .has_value(),
             true);
    // Stored as another exit invoice, the certificate follows the item.
    d.escolherItem(u"NRNOTA", QStringLiteral("3003"));
    // Invoice 3003 no longer collides, and the certificate's movement follows the item to "S".
    d.gravarItem();
    QCOMPARE(store::Table(db(), u"CERTIFIC.DB").all().first().text(u"STMOVIMENT"), QStringLiteral("S"));

    // Deleting removes the item and its certificates by (IE, reference, sequence).
    test::gravarCertificado(db(), QStringLiteral("200502"), 1, QStringLiteral("1234560"), 10.0,
                            QStringLiteral("S"));
    // Deleting item 1 leaves item 2 and removes only certificates of 200503. The 200502
    // certificate with the same sequence stays.
    d.excluirItem(1);
    QCOMPARE(contar("MOVCAFE.DB"), 1);
    QCOMPARE(contar("CERTIFIC.DB"), 1); // the other month's
}

void TestCafeDocumento::cancelamento()
{
    ItemCafe entrada = test::itemCafe(kMarco, 1);
    test::gravarItemCafe(db(), entrada);
    DocumentoCafe d(db(), kIeCafe);
    d.sairReferencia(QStringLiteral("03/2005"));
    // An item without certificates at the start of its edit loses those entered.
    d.editarItem(1);
    // Item 1 had no certificates when its edit began, so cancelling removes this one from storage
    // as well.
    d.gravarCertificado(std::nullopt, QStringLiteral("1234560"), 10.0);
    d.cancelarItem();
    QVERIFY(d.certificados(1).isEmpty());
    QCOMPARE(contar("CERTIFIC.DB"), 0);
    // An item that had its certificate keeps it.
    d.editarItem(1);
    d.gravarCertificado(std::nullopt, QStringLiteral("1234560"), 10.0);
    d.gravarItem();
    d.editarItem(1);
    // Replaces 1234560 with a new value of 12. The cancel restores the item's state at the start
    // of its edit, still one certificate.
    d.gravarCertificado(QStringLiteral("1234560"), QStringLiteral("1234560"), 12.0);
    d.cancelarItem();
    QCOMPARE(d.certificados(1).size(), 1);
    // Certificates of another kind than the item had refuse the cancel.
    d.editarItem(1);
    d.escolherItem(u"STMOVIMENT", QStringLiteral("S"));
    d.escolherItem(u"DTNOTA", QDate(2005, 3, 2));
    // The item was switched to an exit and given a new certificate while it still holds its stored
    // one.
    d.gravarCertificado(std::nullopt, QStringLiteral("7654324"), 3.0);
    try {
        d.cancelarItem();
        QFAIL("cancelled");
    } catch (const UserError &e) {
        QCOMPARE(e.text(), QString::fromUtf8(kMsgCancelarCertificados));
    }
    // The refused cancel leaves the item in edit, to be corrected or stored.
    QVERIFY(d.emEdicao());
}

void TestCafeDocumento::aberturaDosCertificados()
{
    ItemCafe primeiro = test::itemCafe(kMarco, 1);
    ItemCafe segundo = test::itemCafe(kMarco, 2);
    segundo.sgLiga = QStringLiteral("BL");
    test::gravarItemCafe(db(), primeiro);
    test::gravarItemCafe(db(), segundo);
    test::gravarCertificado(db(), kMarco, 1, QStringLiteral("1234560"), 10.0, QStringLiteral("E"));
    DocumentoCafe d(db(), kIeCafe);
    d.sairReferencia(QStringLiteral("03/2005"));
    // Item 2 differs from item 1 only in SGLIGA. After item 1's certificates are opened, opening
    // item 2's is refused with kMsgCertificadosOutroItem.
    d.abrirCertificados(1);
    try {
        d.abrirCertificados(2);
        QFAIL("opened");
    } catch (const UserError &e) {
        QCOMPARE(e.text(), QString::fromUtf8(kMsgCertificadosOutroItem));
    }
}

void TestCafeDocumento::verificarGravaAntes()
{
    // February's final stock of 15 is carried as March's initial stock.
    test::gravarCabecalhoCafe(db(), QStringLiteral("200502"), 0.0, 15.0);
    DocumentoCafe d(db(), kIeCafe);
    d.sairReferencia(QStringLiteral("03/2005"));
    QCOMPARE(d.estoqueInicial(), std::optional<double>(15.0));
    test::FakePrompter janela;
    // Nothing is wrong yet: no errors, no observations, and no report window with a cancel choice.
    ResultadoVerificacao r = d.verificar(janela);
    QCOMPARE(r.contadorErros, 0);
    QCOMPARE(r.contadorObservacoes, 0);
    QVERIFY(!janela.reportWithCancel);
    // The window's view of the final stock is what the report checks.
    ItemCafe saida = test::itemCafe(kMarco, 0);
    saida.stMoviment = QStringLiteral("S");
    saida.qtSacas = 40;
    // An exit of 40 bags brings the final stock to 15 − 40 = −25.
    inserir(d, saida);
    // The negative final stock counts as one error, and its line is recorded by the FakePrompter.
    r = d.verificar(janela);
    QCOMPARE(r.contadorErros, 1);
    QVERIFY(janela.reportLines.contains(QStringLiteral(". Estoque Final não pode ser negativo")));
}

QTEST_GUILESS_MAIN(TestCafeDocumento)
#include "test_cafe_documento.moc"
