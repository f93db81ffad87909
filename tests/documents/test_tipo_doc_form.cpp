/*
 * Exercises the document-kind dialog TF_TipoDoc. It is built from a coffee flag, a taxpayer kind
 * number (0 for DIA, 1 for DS-MEE in the rows), a VRTE table over the test database and a
 * FakePrompter. init sets today to 1 June 2005 through the shared clock before any dialog is
 * built, and gives each test a new database and prompter. choicesFollowThePeriod types a reference
 * into me_Ref and checks the kind group and its radio buttons, first while typing and then after
 * leaving the edit. ok types a reference, may click a radio button, presses BtnOk, and checks
 * either acceptance or the message with the focus back in the reference edit.
 */
#include "core/clock.h"
#include "documents/forms/tipo_doc.h"
#include "registry/tabela_vrte.h"
#include "store/database.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace diads;
using diads::test::FakePrompter;

// The kind dialog driven as the user does: the choices follow the month as it is
// typed, and OK keeps the dialog open for a missing or refused month or VRTE.
class TestTipoDocForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void choicesFollowThePeriod_data();
    void choicesFollowThePeriod();
    void ok_data();
    void ok();

private:
    bool mostrar(TF_TipoDoc &tipo);
    // Finds a child widget of the dialog by object name; findChild gives nullptr when no widget of
    // that type and name exists.
    template <typename T> static T *controle(TF_TipoDoc &tipo, const char *nome)
    {
        return tipo.findChild<T *>(QString::fromLatin1(nome));
    }

    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    FakePrompter m_prompter;
};

void TestTipoDocForm::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    m_prompter = FakePrompter();
    // Set before each dialog is built, so every row sees the same today whatever day the tests
    // run.
    diads::clock().setToday(QDate(2005, 6, 1));
}

void TestTipoDocForm::cleanup()
{
    m_db.reset();
    m_root.reset();
}

bool TestTipoDocForm::mostrar(TF_TipoDoc &tipo)
{
    tipo.show();
    tipo.activateWindow();
    return QTest::qWaitForWindowActive(&tipo);
}

void TestTipoDocForm::choicesFollowThePeriod_data()
{
    QTest::addColumn<bool>("cafe");
    QTest::addColumn<int>("tpDoc");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("aoDigitar");      // the choices follow before the edit is left
    QTest::addColumn<QString>("habilitados"); // of "dia", "ds", "cafe"
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<QString>("rotuloDia");
    QTest::addColumn<QString>("mensagem");

    // In these rows the DIA button reads "DIA-ICMS e DS" for months from 01/2002 on and "DIA-ICMS"
    // for earlier ones. A DS-MEE taxpayer gets the DS choice in 12/2001 and the DIA choice in
    // 01/2002.
    QTest::newRow("DS-MEE taxpayer, 12/2001") << false << 1 << "122001" << true << "ds"
                                              << "ds"
                                              << "DIA-ICMS"
                                              << "";
    QTest::newRow("DS-MEE taxpayer, 01/2002") << false << 1 << "012002" << true << "dia"
                                              << "dia"
                                              << "DIA-ICMS e DS"
                                              << "";
    QTest::newRow("DIA taxpayer, 12/2001") << false << 0 << "122001" << true << "dia"
                                           << "dia"
                                           << "DIA-ICMS"
                                           << "";
    // A coffee taxpayer gets the coffee choice next to the period's other choice, and nothing is
    // pre-checked.
    QTest::newRow("coffee taxpayer: no choice made") << true << 0 << "032004" << true << "dia cafe"
                                                     << ""
                                                     << "DIA-ICMS e DS"
                                                     << "";
    QTest::newRow("coffee DS-MEE taxpayer, 2001") << true << 1 << "062001" << true << "ds cafe"
                                                  << ""
                                                  << "DIA-ICMS"
                                                  << "";
    // "1/05" and 1990 only enable choices once the edit is left; in 1/05 the two-digit year 05 is
    // read as 2005.
    QTest::newRow("1/05 is January 2005") << false << 0 << "1/05" << false << "dia"
                                          << "dia"
                                          << "DIA-ICMS e DS"
                                          << "";
    QTest::newRow("year 1990 only when left") << false << 0 << "051990" << false << "dia"
                                              << "dia"
                                              << "DIA-ICMS"
                                              << "";
    // A refused reference shows the message, keeps focus in the edit and leaves every choice
    // disabled.
    QTest::newRow("year 1989") << false << 0 << "051989" << false << ""
                               << ""
                               << "DIA-ICMS"
                               << "Error|Erro!|Referência Invalida";
    QTest::newRow("month 13") << true << 0 << "132004" << false << ""
                              << ""
                              << "DIA-ICMS"
                              << "Error|Erro!|Referência Invalida";
}

void TestTipoDocForm::choicesFollowThePeriod()
{
    QFETCH(bool, cafe);
    QFETCH(int, tpDoc);
    QFETCH(QString, digitado);
    QFETCH(bool, aoDigitar);
    QFETCH(QString, habilitados);
    QFETCH(QString, escolhido);
    QFETCH(QString, rotuloDia);
    QFETCH(QString, mensagem);

    TabelaVrte vrte(*m_db);
    TF_TipoDoc tipo(cafe, tpDoc, vrte, m_prompter);
    QVERIFY(mostrar(tipo));
    auto *ref = controle<QLineEdit>(tipo, "me_Ref");
    auto *grupo = controle<QGroupBox>(tipo, "gb_Tipo");
    const QList<std::pair<QString, QRadioButton *>> botoes{{"dia", controle<QRadioButton>(tipo, "rb_Dia")},
                                                           {"ds", controle<QRadioButton>(tipo, "rb_Ds")},
                                                           {"cafe", controle<QRadioButton>(tipo, "rb_Cafe")}};
    // Everything starts disabled.
    QVERIFY(ref->hasFocus());
    QVERIFY(!grupo->isEnabled());
    for (const auto &[nome, botao] : botoes)
        QVERIFY2(!botao->isEnabled(), qPrintable(nome));

    // Types from the edit's first position, as the user would in an empty reference.
    ref->home(false);
    QTest::keyClicks(ref, digitado);
    // The group's state right after typing tells whether the choices follow the text before the
    // edit is left.
    QCOMPARE(grupo->isEnabled(), aoDigitar);
    QTest::keyClick(ref, Qt::Key_Tab);

    QCOMPARE(m_prompter.messages, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // Focus stays in the reference edit only when a message was shown.
    QCOMPARE(ref->hasFocus(), !mensagem.isEmpty());
    QCOMPARE(grupo->isEnabled(), !habilitados.isEmpty());
    for (const auto &[nome, botao] : botoes) {
        QCOMPARE(botao->isEnabled(), habilitados.split(' ').contains(nome));
        QCOMPARE(botao->isChecked(), nome == escolhido);
    }
    QCOMPARE(botoes.at(0).second->text(), rotuloDia);
    // With no button checked, as for the coffee rows, the dialog reports no kind.
    QCOMPARE(tipo.tipo(), escolhido == QLatin1String("dia")  ? TipoDocumento::Dia
                          : escolhido == QLatin1String("ds") ? TipoDocumento::DsMee
                                                             : TipoDocumento::Nenhum);
}

void TestTipoDocForm::ok_data()
{
    QTest::addColumn<bool>("cafe");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("escolha");  // radio button clicked before OK
    QTest::addColumn<bool>("vrte");        // the month has its VRTE
    QTest::addColumn<QString>("mensagem"); // empty: closed with OK

    QTest::newRow("DIA with its VRTE") << false << "032004"
                                       << "" << true << "";
    QTest::newRow("DIA without VRTE") << false << "032004"
                                      << "" << false
                                      << "Error|Erro|VRTE não registrada para o mês solicitado. Acesse a "
                                         "tabela de VRTE no menu e informe o valor.";
    // A coffee declaration passes without a VRTE, but the same taxpayer choosing the DIA is asked
    // for it.
    QTest::newRow("coffee without VRTE") << true << "032004"
                                         << "rb_Cafe" << false << "";
    QTest::newRow("coffee taxpayer choosing the DIA")
        << true << "032004"
        << "rb_Dia" << false
        << "Error|Erro|VRTE não registrada para o mês solicitado. Acesse a tabela de VRTE no menu e informe "
           "o valor.";
    QTest::newRow("no reference") << false << ""
                                  << "" << true << "Error|Atenção|Informe a referência do documento.";
    // 01/2006 has its VRTE recorded (200601), so this refusal comes from the month being after
    // 12/2005, not from a missing VRTE.
    QTest::newRow("after 12/2005")
        << false << "012006"
        << "" << true
        << "Error|Erro!|Para declarar referências posteriores a 12/2005, utilize o programa da PAVEX.";
}

void TestTipoDocForm::ok()
{
    QFETCH(bool, cafe);
    QFETCH(QString, digitado);
    QFETCH(QString, escolha);
    QFETCH(bool, vrte);
    QFETCH(QString, mensagem);

    if (vrte) {
        test::gravarVrte(*m_db, QStringLiteral("200403"), 1.4);
        test::gravarVrte(*m_db, QStringLiteral("200601"), 1.6);
    }
    TabelaVrte tabela(*m_db);
    // Taxpayer kind 0, so a non-coffee dialog accepts with the DIA kind without any radio button
    // being clicked.
    TF_TipoDoc tipo(cafe, 0, tabela, m_prompter);
    QVERIFY(mostrar(tipo));
    auto *ref = controle<QLineEdit>(tipo, "me_Ref");
    ref->home(false);
    QTest::keyClicks(ref, digitado);
    if (!escolha.isEmpty())
        QTest::mouseClick(controle<QRadioButton>(tipo, qPrintable(escolha)), Qt::LeftButton);
    QTest::mouseClick(controle<QPushButton>(tipo, "BtnOk"), Qt::LeftButton);

    if (mensagem.isEmpty()) {
        QVERIFY(m_prompter.messages.isEmpty());
        QCOMPARE(tipo.result(), int(QDialog::Accepted));
        // The typed "032004" comes back formatted as "03/2004".
        QCOMPARE(tipo.referencia(), QStringLiteral("03/2004"));
        QCOMPARE(tipo.tipo(), cafe ? TipoDocumento::Cafe : TipoDocumento::Dia);
    } else {
        QCOMPARE(m_prompter.messages, QStringList{mensagem});
        QVERIFY(tipo.isVisible());
        // A refusal keeps the dialog open with focus back in the reference edit.
        QVERIFY(ref->hasFocus());
    }
}

QTEST_MAIN(TestTipoDocForm)
#include "test_tipo_doc_form.moc"
