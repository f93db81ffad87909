/*
 * Tests EscolhaTipoDocumento, the state behind choosing a document kind: a reference typed as
 * MM/AAAA decides which of the DIA, DS-MEE and coffee choices are enabled, how the DIA choice is
 * labelled and which one is preselected. alterarReferencia and sairReferencia take the typed text
 * and update estado(), escolher sets the choice, and confirmar and verificarFechamento refuse the
 * OK by throwing UserError. verificarContribuinteParaAbrir, checked last, refuses taxpayers
 * missing required fields. The one test that pins today's date relies on cleanup to reset the
 * shared clock.
 */
#include "core/clock.h"
#include "core/tipo_documento.h"
#include "core/user_error.h"
#include "documents/abertura_documento.h"
#include "documents/escolha_tipo_documento.h"
#include "registry/contribuinte.h"
#include "registry/tabela_vrte.h"
#include "store/tables.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;

Q_DECLARE_METATYPE(diads::TipoDocumento)

class TestEscolhaTipoDocumento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Resets the process-wide clock after every test so a date pinned by one test never leaks into
    // the next.
    void cleanup() { diads::clock().reset(); }

    void choicesByPeriodAndTaxpayer_data();
    void choicesByPeriodAndTaxpayer();
    void invalidReferenceDisablesTheChoices();
    void untouchedEditDoesNothing();
    void changeRunsTheExitOnceTheMonthIsComplete_data();
    void changeRunsTheExitOnceTheMonthIsComplete();
    void choiceTheNewPeriodNoLongerOffersIsDropped();
    void okButton_data();
    void okButton();
    void closeCheckRequiresTheVrte_data();
    void closeCheckRequiresTheVrte();
    void taxpayerNeedsAddressMunicipalityAndCnpj_data();
    void taxpayerNeedsAddressMunicipalityAndCnpj();
};

void TestEscolhaTipoDocumento::choicesByPeriodAndTaxpayer_data()
{
    QTest::addColumn<int>("tpDoc");
    QTest::addColumn<bool>("cafe");
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("rotuloDia");
    QTest::addColumn<QString>("habilitados"); // "D", "S", "C" for rb_Dia, rb_Ds, rb_Cafe
    QTest::addColumn<TipoDocumento>("escolha");
    using T = TipoDocumento;
    // A tpDoc 0 taxpayer gets only the DIA choice, preselected; the label gains "e DS" from
    // 01/2002.
    QTest::newRow("DIA taxpayer, 12/2001") << 0 << false << "12/2001"
                                           << "DIA-ICMS"
                                           << "D" << T::Dia;
    QTest::newRow("DIA taxpayer, 01/2002") << 0 << false << "01/2002"
                                           << "DIA-ICMS e DS"
                                           << "D" << T::Dia;
    // A tpDoc 1 taxpayer gets only DS-MEE up to 12/2001, but from 01/2002 it falls back to DIA.
    QTest::newRow("DS-MEE taxpayer, 12/2001") << 1 << false << "12/2001"
                                              << "DIA-ICMS"
                                              << "S" << T::DsMee;
    QTest::newRow("DS-MEE taxpayer, 01/2002") << 1 << false << "01/2002"
                                              << "DIA-ICMS e DS"
                                              << "D" << T::Dia;
    // With coffee on, a second choice is enabled beside coffee and nothing is preselected.
    QTest::newRow("coffee DIA taxpayer, 12/2001") << 0 << true << "12/2001"
                                                  << "DIA-ICMS"
                                                  << "DC" << T::Nenhum;
    QTest::newRow("coffee DS-MEE taxpayer, 12/2001") << 1 << true << "12/2001"
                                                     << "DIA-ICMS"
                                                     << "SC" << T::Nenhum;
    QTest::newRow("coffee taxpayer, 05/2004") << 1 << true << "05/2004"
                                              << "DIA-ICMS e DS"
                                              << "DC" << T::Nenhum;
    QTest::newRow("year 1990 enables") << 0 << false << "05/1990"
                                       << "DIA-ICMS"
                                       << "D" << T::Dia;
    // A short entry is still accepted and gets the same label as periods from 01/2002.
    QTest::newRow("typed short") << 0 << false << "3 /05  "
                                 << "DIA-ICMS e DS"
                                 << "D" << T::Dia;
}

void TestEscolhaTipoDocumento::choicesByPeriodAndTaxpayer()
{
    QFETCH(int, tpDoc);
    QFETCH(bool, cafe);
    QFETCH(QString, ref);
    QFETCH(QString, rotuloDia);
    QFETCH(QString, habilitados);
    QFETCH(TipoDocumento, escolha);
    // Pins today so the results do not depend on the real date.
    diads::clock().setToday(QDate(2005, 6, 1));
    EscolhaTipoDocumento dialogo(cafe, tpDoc);
    QVERIFY(!dialogo.estado().grupoHabilitado); // the group starts disabled
    test::FakePrompter prompter;
    const auto r = dialogo.sairReferencia(ref, prompter);
    QVERIFY(r.valida);
    QVERIFY(prompter.messages.isEmpty());
    const auto &e = dialogo.estado();
    QVERIFY(e.grupoHabilitado);
    QCOMPARE(e.rotuloDia, rotuloDia);
    QCOMPARE(e.diaHabilitado, habilitados.contains('D'));
    QCOMPARE(e.dsHabilitado, habilitados.contains('S'));
    QCOMPARE(e.cafeHabilitado, habilitados.contains('C'));
    QCOMPARE(e.escolha, escolha);
    QCOMPARE(dialogo.tipo(), escolha);
    // Only enabled choices can be taken.
    dialogo.escolher(TipoDocumento::Cafe);
    // For a coffee taxpayer Cafe replaces the choice; otherwise the call is ignored and the
    // earlier choice stays.
    QCOMPARE(dialogo.tipo(), cafe ? TipoDocumento::Cafe : escolha);
}

void TestEscolhaTipoDocumento::invalidReferenceDisablesTheChoices()
{
    EscolhaTipoDocumento dialogo(true, 0);
    test::FakePrompter prompter;
    // A valid coffee period first, so Cafe can be chosen and then seen being cleared.
    dialogo.sairReferencia(QStringLiteral("05/2004"), prompter);
    dialogo.escolher(TipoDocumento::Cafe);
    // 05/1989 is refused, while 05/1990 elsewhere in this file is accepted.
    const auto r = dialogo.sairReferencia(QStringLiteral("05/1989"), prompter);
    QVERIFY(!r.valida);
    // The typed text is handed back unchanged along with the error.
    QCOMPARE(r.texto, QStringLiteral("05/1989"));
    QCOMPARE(prompter.messages, QStringList{"Error|Erro!|Referência Invalida"});
    const auto &e = dialogo.estado();
    QVERIFY(!e.grupoHabilitado);
    QVERIFY(!e.diaHabilitado && !e.dsHabilitado && !e.cafeHabilitado);
    // The label returns to DIA-ICMS and the choice is cleared along with every enabled flag.
    QCOMPARE(e.rotuloDia, QStringLiteral("DIA-ICMS"));
    QCOMPARE(dialogo.tipo(), TipoDocumento::Nenhum);
}

void TestEscolhaTipoDocumento::untouchedEditDoesNothing()
{
    EscolhaTipoDocumento dialogo(false, 0);
    test::FakePrompter prompter;
    // The empty mask counts as valid and changes nothing: no message, and the group stays
    // disabled.
    const auto r = dialogo.sairReferencia(QStringLiteral("  /    "), prompter);
    QVERIFY(r.valida);
    QCOMPARE(r.texto, QStringLiteral("  /    "));
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(!dialogo.estado().grupoHabilitado);
    // Before any reference the label is still the initial text with its & shortcut marker.
    QCOMPARE(dialogo.estado().rotuloDia, QStringLiteral("DI&A-ICMS e DS"));
}

void TestEscolhaTipoDocumento::changeRunsTheExitOnceTheMonthIsComplete_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("executa");
    QTest::newRow("complete") << "05/2004" << true;
    QTest::newRow("year still short") << "05/200 " << false;
    QTest::newRow("month 13") << "13/2004" << false;
    // 1990 is accepted on exit, but alterarReferencia leaves it for sairReferencia, whereas 1991
    // is handled at once.
    QTest::newRow("year 1990 waits for the exit") << "05/1990" << false;
    QTest::newRow("year 1991") << "05/1991" << true;
}

void TestEscolhaTipoDocumento::changeRunsTheExitOnceTheMonthIsComplete()
{
    QFETCH(QString, digitado);
    QFETCH(bool, executa);
    EscolhaTipoDocumento dialogo(false, 0);
    test::FakePrompter prompter;
    // A value comes back only when the update ran, and only then is the group enabled; incomplete
    // or invalid text raises no message while typing.
    const auto r = dialogo.alterarReferencia(digitado, prompter);
    QCOMPARE(r.has_value(), executa);
    QCOMPARE(dialogo.estado().grupoHabilitado, executa);
    QVERIFY(prompter.messages.isEmpty());
}

void TestEscolhaTipoDocumento::choiceTheNewPeriodNoLongerOffersIsDropped()
{
    EscolhaTipoDocumento dialogo(true, 1);
    test::FakePrompter prompter;
    dialogo.sairReferencia(QStringLiteral("12/2001"), prompter);
    dialogo.escolher(TipoDocumento::DsMee);
    QCOMPARE(dialogo.tipo(), TipoDocumento::DsMee);
    // 01/2002 turns DS-MEE off, so the chosen DS-MEE drops to Nenhum.
    dialogo.sairReferencia(QStringLiteral("01/2002"), prompter);
    QVERIFY(!dialogo.estado().dsHabilitado);
    QCOMPARE(dialogo.tipo(), TipoDocumento::Nenhum);
    dialogo.escolher(TipoDocumento::Cafe);
    // A choice still enabled in the new period survives the change.
    dialogo.sairReferencia(QStringLiteral("02/2002"), prompter);
    QCOMPARE(dialogo.tipo(), TipoDocumento::Cafe); // still offered: kept
}

void TestEscolhaTipoDocumento::okButton_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem"); // "Caption|Text"; empty: accepted
    QTest::newRow("empty") << "  /    "
                           << "Atenção|Informe a referência do documento.";
    QTest::newRow("12/2005") << "12/2005"
                             << "";
    // 12/2005 is the last accepted reference; anything later is refused with a message pointing to
    // another program.
    QTest::newRow("01/2006")
        << "01/2006"
        << "Erro!|Para declarar referências posteriores a 12/2005, utilize o programa da PAVEX.";
    // Months outside 01 to 12 fail with the same invalid-reference error.
    QTest::newRow("13/2005") << "13/2005"
                             << "Erro!|Referência inválida.";
    QTest::newRow("00/2005") << "00/2005"
                             << "Erro!|Referência inválida.";
}

void TestEscolhaTipoDocumento::okButton()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    try {
        // confirmar runs on a fresh dialog; reaching the next line means no error was thrown, so
        // the expected message must be empty.
        EscolhaTipoDocumento(false, 0).confirmar(digitado);
        QCOMPARE(QString(), mensagem);
    } catch (const UserError &e) {
        QCOMPARE(e.caption() + '|' + e.text(), mensagem);
    }
}

void TestEscolhaTipoDocumento::closeCheckRequiresTheVrte_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<bool>("cafe");
    QTest::addColumn<bool>("fecha");
    QTest::newRow("month with VRTE") << "03/2004" << false << true;
    QTest::newRow("month without VRTE") << "04/2004" << false << false;
    QTest::newRow("coffee needs none") << "04/2004" << true << true;
    QTest::newRow("year 1990 skips the check") << "04/1990" << false << true;
}

void TestEscolhaTipoDocumento::closeCheckRequiresTheVrte()
{
    QFETCH(QString, ref);
    QFETCH(bool, cafe);
    QFETCH(bool, fecha);
    // Each row builds its own database in a temporary folder, since this class has no init.
    test::TempRoot root;
    root.createDataFolder();
    store::Database db(root.dataFolder());
    // Only 03/2004 has a VRTE value, so 04/2004 lacks one.
    test::gravarVrte(db, QStringLiteral("200403"), 1.5);
    EscolhaTipoDocumento dialogo(cafe, 0);
    test::FakePrompter prompter;
    dialogo.sairReferencia(ref, prompter);
    if (cafe)
        dialogo.escolher(TipoDocumento::Cafe);
    try {
        // Throws UserError captioned Erro when the period has no VRTE, unless coffee is chosen or
        // the year is 1990.
        dialogo.verificarFechamento(ref, TabelaVrte(db));
        QVERIFY(fecha);
    } catch (const UserError &e) {
        QVERIFY(!fecha);
        QCOMPARE(e.caption(), QStringLiteral("Erro"));
        QCOMPARE(e.text(),
                 QStringLiteral("VRTE não registrada para o mês solicitado. Acesse a tabela de VRTE no "
                                "menu e informe o valor."));
    }
}

void TestEscolhaTipoDocumento::taxpayerNeedsAddressMunicipalityAndCnpj_data()
{
    QTest::addColumn<QString>("vazio");
    QTest::newRow("complete") << "";
    QTest::newRow("address") << "endereco";
    QTest::newRow("municipality") << "municipio";
    QTest::newRow("CNPJ never filled") << "cnpj";
    QTest::newRow("CNPJ as blank mask") << "cnpj-mascara";
}

void TestEscolhaTipoDocumento::taxpayerNeedsAddressMunicipalityAndCnpj()
{
    QFETCH(QString, vazio);
    Contribuinte c = test::contribuinte(QStringLiteral("123.456.78-9"));
    // Empties exactly one field per row.
    if (vazio == "endereco")
        c.dsEndereco.clear();
    if (vazio == "municipio")
        c.cdMunicip.clear();
    if (vazio == "cnpj")
        c.cnpj.clear();
    // A new record's default CNPJ fails the check just as a cleared one does.
    if (vazio == "cnpj-mascara")
        c.cnpj = Contribuinte::novo().cnpj;
    try {
        verificarContribuinteParaAbrir(c);
        QVERIFY(vazio.isEmpty());
    } catch (const UserError &e) {
        QVERIFY(!vazio.isEmpty());
        // The same message covers all three missing fields.
        QCOMPARE(e.text(), QStringLiteral("O Contribuinte não possui Endereço/Municipio/CNPJ preenchidos!"));
    }
}

QTEST_GUILESS_MAIN(TestEscolhaTipoDocumento)
#include "test_escolha_tipo_documento.moc"
