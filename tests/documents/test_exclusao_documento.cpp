/*
 * Checks that a taxpayer's documents (coffee declarations, DIA-ICMS and DS-MEE) are deleted
 * through excluirDocumento, eliminarDocumentoAberto and excluirDaConsulta, and counts the rows
 * left in the tables with plain SQL. Each test gets a new temporary data folder and database from
 * init. The database is seeded through test helpers, and a second registration shows that deleting
 * one taxpayer's document leaves the other's rows. The confirming variants take a FakePrompter
 * whose queued answers settle each question and whose recorded messages are compared afterwards.
 */
#include "core/user_error.h"
#include "documents/consulta_documentos.h"
#include "documents/exclusao_documento.h"
#include "store/tables.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;

// Lets TipoDocumento be a QTest data column, used by addColumn and QFETCH in the data-driven tests
// below.
Q_DECLARE_METATYPE(diads::TipoDocumento)

class TestExclusaoDocumento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void deletedCoffeeDeclarationTakesItsItemsAndCertificates();
    void deletedDiaTakesEveryLineOfTheDeclaration();
    void consultDeleteAsksAndListsAfterwards();
    void missingDocument_data();
    void missingDocument();
    void failureMidwayLeavesTheDocumentWhole();
    void eliminarAsksByKind_data();
    void eliminarAsksByKind();

private:
    // Runs a single-value query and reads it as an int; every check of what a deletion left behind
    // goes through it.
    int count(const QString &sql) { return m_db->scalar(sql).toInt(); }

    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    const QString m_ie = QStringLiteral("123.456.78-9");
    // A second taxpayer whose rows for the same reference must survive the deletion of m_ie's
    // document.
    const QString m_outro = QStringLiteral("000.000.01-9");
};

void TestExclusaoDocumento::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
}

void TestExclusaoDocumento::cleanup()
{
    // Drops the database before the temporary root whose data folder it was opened on, so the next
    // init starts from nothing.
    m_db.reset();
    m_root.reset();
}

void TestExclusaoDocumento::deletedCoffeeDeclarationTakesItsItemsAndCertificates()
{
    // The last two numbers come back as the item and certificate counts checked below. Here m_ie's
    // 05/2004 has 3 and 4, its 06/2004 has 2 and 2, and m_outro's 05/2004 has 1 and 1.
    test::gravarCafe(*m_db, m_ie, QStringLiteral("200405"), 3, 4);
    test::gravarCafe(*m_db, m_ie, QStringLiteral("200406"), 2, 2);
    test::gravarCafe(*m_db, m_outro, QStringLiteral("200405"), 1, 1);
    // The reference is given as "05/2004" although the rows are stored under AAMMREF "200405", so
    // the lookup converts between the two forms.
    const auto conteudo = conteudoDocumento(*m_db, m_ie, TipoDocumento::Cafe, QStringLiteral("05/2004"));
    QVERIFY(conteudo);
    QCOMPARE(conteudo->itens, 3);
    QCOMPARE(conteudo->certificados, 4);

    excluirDocumento(*m_db, m_ie, TipoDocumento::Cafe, QStringLiteral("05/2004"));
    // Three declarations minus the deleted one leaves 2.
    QCOMPARE(count("select count(*) from deccafe"), 2);
    // Of 3 + 1 items for 200405, only m_outro's 1 remains; the certificates go the same way (4 + 1
    // becomes 1).
    QCOMPARE(count("select count(*) from movcafe where AAMMREF = '200405'"), 1);
    QCOMPARE(count("select count(*) from certific where AAMMREF = '200405'"), 1);
    // Only the 2 items and 2 certificates of m_ie's 06/2004 remain, so nothing outside the deleted
    // reference was touched.
    QCOMPARE(count("select count(*) from movcafe where NRINSCEST = '123.456.78-9'"), 2);
    QCOMPARE(count("select count(*) from certific where NRINSCEST = '123.456.78-9'"), 2);
}

void TestExclusaoDocumento::deletedDiaTakesEveryLineOfTheDeclaration()
{
    // Lines beyond what either grid shows (an old layout's numbers, stray lines)
    // belong to the declaration all the same.
    test::gravarDia(*m_db, m_ie, QStringLiteral("03/2004"), 0, 62, 1100);
    test::gravarDia(*m_db, m_ie, QStringLiteral("04/2004"), 0, 5, 1100);
    store::Table linhas(*m_db, u"KADDIA2.DB");
    store::Record extra = linhas.newRecord();
    extra.setValue(u"CDINSCEST", m_ie);
    extra.setValue(u"DTREF", QStringLiteral("03/2004"));
    extra.setValue(u"NRLINHA", QStringLiteral("99"));
    linhas.post(extra);
    QCOMPARE(conteudoDocumento(*m_db, m_ie, TipoDocumento::Dia, QStringLiteral("03/2004"))->linhas, 63);

    test::FakePrompter prompter;
    // No answers are queued on this prompter, yet the call still returns true and the deletion
    // goes through.
    QVERIFY(eliminarDocumentoAberto(*m_db, m_ie, TipoDocumento::Dia, QStringLiteral("03/2004"), prompter));
    QCOMPARE(count("select count(*) from kaddia2 where DTREF = '03/2004'"), 0);
    QCOMPARE(count("select count(*) from kaddia where DTREF = '03/2004'"), 0);
    // Only the 5 lines and the one header of 04/2004 remain.
    QCOMPARE(count("select count(*) from kaddia2"), 5);
    QCOMPARE(count("select count(*) from kaddia"), 1);
}

void TestExclusaoDocumento::consultDeleteAsksAndListsAfterwards()
{
    test::gravarDia(*m_db, m_ie, QStringLiteral("03/2004"), 1, 3);
    test::gravarDsMee(*m_db, m_ie, QStringLiteral("200103"));
    test::FakePrompter prompter;
    // The answers are consumed one per question in order: the first call is refused and the next
    // two are accepted.
    prompter.answers = {false, true, true};
    const QList<LinhaConsulta> antes = listarDocumentos(*m_db, m_ie);
    QCOMPARE(antes.size(), 2);

    QVERIFY(!excluirDaConsulta(*m_db, m_ie, antes.at(1), prompter)); // answered no
    // A refused question leaves the listing exactly as it was.
    QCOMPARE(listarDocumentos(*m_db, m_ie), antes);
    QVERIFY(excluirDaConsulta(*m_db, m_ie, antes.at(1), prompter)); // the DS row of 03/2004
    QCOMPARE(count("select count(*) from kaddia2"), 0);
    QVERIFY(excluirDaConsulta(*m_db, m_ie, antes.at(0), prompter));
    QVERIFY(listarDocumentos(*m_db, m_ie).isEmpty());
    // Three questions were recorded for four calls, which shows that the default-constructed row
    // returns false without asking.
    QVERIFY(!excluirDaConsulta(*m_db, m_ie, LinhaConsulta{}, prompter)); // the empty row asks nothing
    QCOMPARE(prompter.messages,
             QStringList(3, QStringLiteral("Question|Questão?|Deseja excluir o documento Selecionado?")));
}

void TestExclusaoDocumento::missingDocument_data()
{
    QTest::addColumn<TipoDocumento>("tipo");
    QTest::newRow("dia") << TipoDocumento::Dia;
    QTest::newRow("ds") << TipoDocumento::DsMee;
    QTest::newRow("cafe") << TipoDocumento::Cafe;
}

void TestExclusaoDocumento::missingDocument()
{
    // Both kinds of orphans are made by seeding a DIA and a coffee declaration and then deleting
    // only their header rows.
    QFETCH(TipoDocumento, tipo);
    // Stray lines of a record that is gone are not deleted by a refused deletion.
    test::gravarDia(*m_db, m_ie, QStringLiteral("03/2004"), 0, 2);
    m_db->exec(QStringLiteral("delete from kaddia"));
    test::gravarCafe(*m_db, m_ie, QStringLiteral("200403"), 1, 1);
    m_db->exec(QStringLiteral("delete from deccafe"));
    try {
        excluirDocumento(*m_db, m_ie, tipo, QStringLiteral("03/2004"));
        // Reached only if no UserError was thrown for the missing document.
        QFAIL("a missing document was deleted");
    } catch (const UserError &e) {
        QCOMPARE(e.text(), QStringLiteral("Documento não encontrado"));
    }
    // The 2 orphan DIA lines, the orphan item and the orphan certificate are all still there after
    // the refusal.
    QCOMPARE(count("select count(*) from kaddia2"), 2);
    QCOMPARE(count("select count(*) from movcafe"), 1);
    QCOMPARE(count("select count(*) from certific"), 1);
    QVERIFY(!conteudoDocumento(*m_db, m_ie, tipo, QStringLiteral("03/2004")));
}

void TestExclusaoDocumento::failureMidwayLeavesTheDocumentWhole()
{
    test::gravarCafe(*m_db, m_ie, QStringLiteral("200405"), 3, 3);
    // The last step (the declaration's own record) fails after its items and
    // certificates were deleted.
    m_db->exec(QStringLiteral("create trigger deccafe.recusa before delete on deccafe "
                              "begin select raise(abort, 'recusado'); end"));
    QVERIFY_THROWS_EXCEPTION(store::StoreError,
                             excluirDocumento(*m_db, m_ie, TipoDocumento::Cafe, QStringLiteral("05/2004")));
    // All three counts match the seeded 1, 3 and 3. The items and certificates deleted before the
    // failure were undone with it, so the steps act as one unit.
    QCOMPARE(count("select count(*) from deccafe"), 1);
    QCOMPARE(count("select count(*) from movcafe"), 3);
    QCOMPARE(count("select count(*) from certific"), 3);
}

void TestExclusaoDocumento::eliminarAsksByKind_data()
{
    QTest::addColumn<TipoDocumento>("tipo");
    QTest::addColumn<QString>("pergunta");
    QTest::newRow("dia") << TipoDocumento::Dia << "Question|Confirma?|Deseja Eliminar o DIA Ativo?";
    QTest::newRow("ds") << TipoDocumento::DsMee << "Question|Confirma?|Deseja Eliminar o DS Ativo?";
    QTest::newRow("cafe") << TipoDocumento::Cafe << "Question|Confirma?|Deseja Eliminar a Declaração Ativa?";
}

void TestExclusaoDocumento::eliminarAsksByKind()
{
    QFETCH(TipoDocumento, tipo);
    QFETCH(QString, pergunta);
    // One document of each kind for the same month (the DIA as "05/2001", the others as "200105"),
    // so the listing starts at 3.
    test::gravarDia(*m_db, m_ie, QStringLiteral("05/2001"), 0, 2);
    test::gravarDsMee(*m_db, m_ie, QStringLiteral("200105"));
    test::gravarCafe(*m_db, m_ie, QStringLiteral("200105"), 1, 1);
    test::FakePrompter prompter;
    // The first call is refused, which leaves 3 documents; the second deletes, and both ask the
    // same question.
    prompter.answers = {false, true};
    QVERIFY(!eliminarDocumentoAberto(*m_db, m_ie, tipo, QStringLiteral("05/2001"), prompter));
    QCOMPARE(listarDocumentos(*m_db, m_ie).size(), 3);
    QVERIFY(eliminarDocumentoAberto(*m_db, m_ie, tipo, QStringLiteral("05/2001"), prompter));
    QCOMPARE(prompter.messages, QStringList(2, pergunta));
    const QList<LinhaConsulta> restantes = listarDocumentos(*m_db, m_ie);
    QCOMPARE(restantes.size(), 2);
    // tipoDaLinha maps a listing row back to its kind, so the two rows left are the other two
    // kinds.
    for (const LinhaConsulta &l : restantes)
        QVERIFY(tipoDaLinha(l.tipo) != tipo);
}

QTEST_GUILESS_MAIN(TestExclusaoDocumento)
#include "test_exclusao_documento.moc"
