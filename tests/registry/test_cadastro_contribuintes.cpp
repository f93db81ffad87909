/*
 * Exercises the taxpayer register through CadastroContribuintes: which missing field the OK check
 * reports first, the checks run when a registration, CNPJ or CPF field is left, storing, listing
 * and changing a taxpayer, and the guards and confirmation before deleting one. It also checks
 * that the municipality list is ordered by name with each code's UF. Each test gets its own
 * temporary root with a data folder, and a Database opened on it in init. cleanup releases them in
 * reverse order. Errors reach the test as UserError, whose caption and text are compared with the
 * expected message.
 */
#include "core/tipo_documento.h"
#include "core/user_error.h"
#include "registry/cadastro_contribuintes.h"
#include "registry/municipios.h"
#include "store/tables.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;

class TestCadastroContribuintes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void okRuleReportsTheFirstMissingField_data();
    void okRuleReportsTheFirstMissingField();
    void exits_data();
    void exits();
    void newTaxpayerIsStoredOnceAndListedWithItsDoc();
    void changeKeepsTheRegistration();
    void deleteGuards_data();
    void deleteGuards();
    void deleteAsksForConfirmation();
    void municipalitiesInPortugueseOrderWithTheirUf();

private:
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
};

void TestCadastroContribuintes::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
}

void TestCadastroContribuintes::cleanup()
{
    // The database goes first because it was opened on the root's data folder. Reversing the order
    // would tear down the root while the database still uses it.
    m_db.reset();
    m_root.reset();
}

void TestCadastroContribuintes::okRuleReportsTheFirstMissingField_data()
{
    QTest::addColumn<QStringList>("vazios"); // fields left as the new dialog starts them
    QTest::addColumn<QString>("mensagem");
    const QStringList todos{"ie", "cnpj", "razao", "endereco", "municipio", "tipo", "representante", "cpf"};
    QTest::newRow("everything blank") << todos << "Preencha o número de Inscrição Estadual!";
    QTest::newRow("from CNPJ on") << todos.mid(1) << "Preencha o número do C.N.P.J.!";
    QTest::newRow("from razão social on") << todos.mid(2) << "Preencha a razão social!";
    QTest::newRow("from endereço on") << todos.mid(3) << "Preencha o Endereço!";
    QTest::newRow("from município on") << todos.mid(4) << "Preencha o Município!";
    QTest::newRow("from tipo on") << todos.mid(5) << "Preecnha o Tipo de Declaração!";
    QTest::newRow("from representante on") << todos.mid(6) << "Preencha o nome do Representante Legal!";
    QTest::newRow("only the CPF") << todos.mid(7) << "Preencha o número do C.P.F.!";
    // A single blank type, with everything before it filled, still gives the type's message, so
    // the check reports the first blank field rather than a fixed position.
    QTest::newRow("only the type missing") << QStringList{"tipo"} << "Preecnha o Tipo de Declaração!";
    // A CPF made only of the mask's underscores counts as blank, just like the new dialog's value.
    QTest::newRow("CPF typed with underscores blank")
        << QStringList{"cpf_"} << "Preencha o número do C.P.F.!";
    // An empty message means verificarOk must not throw; if it does not throw, the comparison
    // below fails whenever a message was expected.
    QTest::newRow("all filled") << QStringList{} << "";
}

void TestCadastroContribuintes::okRuleReportsTheFirstMissingField()
{
    QFETCH(QStringList, vazios);
    QFETCH(QString, mensagem);
    // Starts from a fully filled fixture. "Blank" means the value Contribuinte::novo() gives, or
    // an empty string for plain text fields.
    Contribuinte c = test::contribuinte(QStringLiteral("123.456.78-9"));
    const Contribuinte novo = Contribuinte::novo();
    if (vazios.contains("ie"))
        c.nrInscEst = novo.nrInscEst;
    if (vazios.contains("cnpj"))
        c.cnpj = novo.cnpj;
    if (vazios.contains("razao"))
        c.dsRazaoSoc.clear();
    if (vazios.contains("endereco"))
        c.dsEndereco.clear();
    if (vazios.contains("municipio"))
        c.cdMunicip.clear();
    if (vazios.contains("tipo"))
        c.tpDoc = novo.tpDoc;
    if (vazios.contains("representante"))
        c.nmRepLegal.clear();
    if (vazios.contains("cpf"))
        c.nrCpf = novo.nrCpf;
    if (vazios.contains("cpf_"))
        c.nrCpf = QStringLiteral("___.___.___-__");
    try {
        CadastroContribuintes::verificarOk(c);
        QCOMPARE(QString(), mensagem);
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("DIA/DS/CAFÉ"));
        QCOMPARE(e.text(), mensagem);
    }
}

void TestCadastroContribuintes::exits_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("IE valid and new") << "ie"
                                      << "000.000.01-9"
                                      << "";
    QTest::newRow("IE bad digit") << "ie"
                                  << "123.456.78-0"
                                  << "Inscrição Estadual Invalida!";
    // Eight digits with a space where the last digit goes are refused like a wrong last digit.
    QTest::newRow("IE eight digits") << "ie"
                                     << "123.456.78- "
                                     << "Inscrição Estadual Invalida!";
    QTest::newRow("IE already registered") << "ie"
                                           << "123.456.78-9"
                                           << "Registro já Existente!";
    QTest::newRow("CNPJ valid") << "cnpj"
                                << "11.222.333/0001-81"
                                << "";
    // A CNPJ mask with no digits passes on leaving the field, while a blank CPF mask is refused as
    // invalid.
    QTest::newRow("CNPJ blank passes") << "cnpj"
                                       << "  .   .   /    -  "
                                       << "";
    QTest::newRow("CNPJ bad") << "cnpj"
                              << "11.222.333/0001-82"
                              << "CNPJ Invalido!";
    QTest::newRow("CPF valid") << "cpf"
                               << "111.111.111-11"
                               << "";
    QTest::newRow("CPF bad") << "cpf"
                             << "123.456.789-00"
                             << "C.P.F. Invalido!";
    QTest::newRow("CPF blank") << "cpf"
                               << "   .   .   -  "
                               << "C.P.F. Invalido!";
}

void TestCadastroContribuintes::exits()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    // Every row first stores 123.456.78-9, so the "already registered" row collides with it.
    // sairInscricao needs the stored data and is called on an instance, while sairCnpj and sairCpf
    // are static.
    test::gravarContribuinte(*m_db, test::contribuinte(QStringLiteral("123.456.78-9")));
    CadastroContribuintes cadastro(*m_db);
    try {
        if (campo == "ie")
            cadastro.sairInscricao(texto);
        else if (campo == "cnpj")
            CadastroContribuintes::sairCnpj(texto);
        else
            CadastroContribuintes::sairCpf(texto);
        QCOMPARE(QString(), mensagem);
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("DIA/DS/CAFÉ"));
        QCOMPARE(e.text(), mensagem);
    }
}

void TestCadastroContribuintes::newTaxpayerIsStoredOnceAndListedWithItsDoc()
{
    CadastroContribuintes cadastro(*m_db);
    QVERIFY(cadastro.vazio());
    Contribuinte b = test::contribuinte(QStringLiteral("123.456.78-9"), kTpDocDsMee, true);
    b.cdQualific = 3;
    cadastro.incluir(b);
    cadastro.incluir(test::contribuinte(QStringLiteral("000.000.01-9")));
    QVERIFY(!cadastro.vazio());

    try {
        // Including a registration already stored fails with caption "Erro!" instead of the
        // program caption used by the field checks.
        cadastro.incluir(test::contribuinte(QStringLiteral("123.456.78-9")));
        QFAIL("a second record of one registration was stored");
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("Erro!"));
        QCOMPARE(e.text(), QStringLiteral("Registro já Existente!"));
    }

    // Both inclusions are listed and the duplicate is not. 000.000.01-9 comes first although it
    // was included second.
    const QList<Contribuinte> lista = cadastro.lista();
    QCOMPARE(lista.size(), 2);
    QCOMPARE(lista.at(0).nrInscEst, QStringLiteral("000.000.01-9"));
    QCOMPARE(lista.at(0).doc(), QStringLiteral("DIA e DS"));
    QCOMPARE(lista.at(1).doc(), QStringLiteral("DS-MEE/CAFÉ"));
    // descricao() is the registration followed by the razão social, which in this fixture is
    // "Comércio " plus the registration.
    QCOMPARE(lista.at(1).descricao(), QStringLiteral("123.456.78-9 Comércio 123.456.78-9"));
    // The qualification, type, CNPJ and CPF set before inclusion come back unchanged from storage.
    QCOMPARE(lista.at(1).cdQualific, 3);
    QCOMPARE(lista.at(1).tpDoc, std::optional<int>(kTpDocDsMee));
    QCOMPARE(lista.at(1).cnpj, b.cnpj);
    QCOMPARE(lista.at(1).nrCpf, b.nrCpf);
}

void TestCadastroContribuintes::changeKeepsTheRegistration()
{
    CadastroContribuintes cadastro(*m_db);
    cadastro.incluir(test::contribuinte(QStringLiteral("123.456.78-9")));
    Contribuinte c = *cadastro.buscar(QStringLiteral("123.456.78-9"));
    c.dsRazaoSoc = QStringLiteral("Nova Razão");
    c.stCafe = QStringLiteral("S");
    // alterar rewrites the record with the same registration: the new razão social is read back,
    // and KADCONTR.DB still holds one record. Setting stCafe to "S" adds "/CAFÉ" to doc().
    cadastro.alterar(c);
    const Contribuinte lido = *cadastro.buscar(QStringLiteral("123.456.78-9"));
    QCOMPARE(lido.dsRazaoSoc, QStringLiteral("Nova Razão"));
    QCOMPARE(lido.doc(), QStringLiteral("DIA e DS/CAFÉ"));
    QCOMPARE(m_db->recordCount(u"KADCONTR.DB"), 1);
}

void TestCadastroContribuintes::deleteGuards_data()
{
    QTest::addColumn<QStringList>("documentos");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("DIA-ICMS") << QStringList{"dia"}
                              << "Existe um DIA cadastrado para este usuário! Impossivel deletar.";
    QTest::newRow("DS-MEE/EPPE") << QStringList{"ds"}
                                 << "Existe uma DS cadastrada para este usuário! Impossivel deletar.";
    QTest::newRow("only coffee") << QStringList{"cafe"}
                                 << "Existe uma Declaração cadastrada para este usuário! Impossivel deletar.";
    // With all three kinds of document present, the DIA message wins, and a DS wins over coffee,
    // so the guards are tried in that order and the first match is reported.
    QTest::newRow("DIA searched first") << QStringList{"cafe", "ds", "dia"}
                                        << "Existe um DIA cadastrado para este usuário! Impossivel deletar.";
    QTest::newRow("DS before coffee")
        << QStringList{"cafe", "ds"} << "Existe uma DS cadastrada para este usuário! Impossivel deletar.";
}

void TestCadastroContribuintes::deleteGuards()
{
    QFETCH(QStringList, documentos);
    QFETCH(QString, mensagem);
    const QString ie = QStringLiteral("123.456.78-9");
    test::gravarContribuinte(*m_db, test::contribuinte(ie));
    // Another taxpayer's documents never count.
    test::gravarDia(*m_db, QStringLiteral("000.000.01-9"), QStringLiteral("01/2004"));
    if (documentos.contains("dia"))
        test::gravarDia(*m_db, ie, QStringLiteral("03/2004"));
    if (documentos.contains("ds"))
        test::gravarDsMee(*m_db, ie, QStringLiteral("200103"));
    if (documentos.contains("cafe"))
        test::gravarCafe(*m_db, ie, QStringLiteral("200405"));
    test::FakePrompter prompter;
    try {
        // Each taxpayer document kind alone blocks deletion with its own message.
        CadastroContribuintes(*m_db).excluir(ie, prompter);
        QFAIL("deleted a taxpayer with documents");
    } catch (const UserError &e) {
        QCOMPARE(e.text(), mensagem);
    }
    QVERIFY(prompter.messages.isEmpty()); // refused before asking
    // The refused deletion leaves the taxpayer in place.
    QVERIFY(CadastroContribuintes(*m_db).existe(ie));
}

void TestCadastroContribuintes::deleteAsksForConfirmation()
{
    const QString ie = QStringLiteral("123.456.78-9");
    test::gravarContribuinte(*m_db, test::contribuinte(ie));
    // A DIA of a different registration is stored so the deletion runs with unrelated documents
    // present.
    test::gravarDia(*m_db, QStringLiteral("000.000.01-9"), QStringLiteral("01/2004"));
    CadastroContribuintes cadastro(*m_db);
    test::FakePrompter prompter;
    // The prompter's answers are used in order: the first "no" makes excluir return false and keep
    // the record, and the second "yes" deletes it. The same question is recorded both times.
    prompter.answers = {false, true};
    QVERIFY(!cadastro.excluir(ie, prompter));
    QVERIFY(cadastro.existe(ie));
    QVERIFY(cadastro.excluir(ie, prompter));
    QVERIFY(!cadastro.existe(ie));
    QCOMPARE(prompter.messages, QStringList(2, QStringLiteral("Question|Confirma?|Confirma Deleção?")));
}

void TestCadastroContribuintes::municipalitiesInPortugueseOrderWithTheirUf()
{
    const QList<Municipio> lista = municipiosPorNome(*m_db);
    QVERIFY(lista.size() > 10);
    QStringList nomes;
    for (const Municipio &m : lista)
        nomes << m.nmMunicip;
    // Accented initials sort with their letter, not after "Z" as code points would.
    QVERIFY(nomes.indexOf(QStringLiteral("Águas Claras do Varunga")) <
            nomes.indexOf(QStringLiteral("Alto Jequiri")));
    QVERIFY(nomes.indexOf(QStringLiteral("Éden do Taquaré")) <
            nomes.indexOf(QStringLiteral("Engenheiro Valadares Pinto")));
    QVERIFY(nomes.indexOf(QStringLiteral("Conceição do Jaciruna")) <
            nomes.indexOf(QStringLiteral("Córrego Fundo do Leste")));
    // Code 56014 resolves to its UF; an empty code and a code not in the list both give an empty
    // string.
    QCOMPARE(ufDoMunicipio(lista, QStringLiteral("56014")), QStringLiteral("VG"));
    QCOMPARE(ufDoMunicipio(lista, QString()), QString());
    QCOMPARE(ufDoMunicipio(lista, QStringLiteral("99999")), QString());
}

QTEST_GUILESS_MAIN(TestCadastroContribuintes)
#include "test_cadastro_contribuintes.moc"
