// F_AtualizaDados binds: the check boxes enable and empty their edits,
// "Atualiza" waits for a CPF and a password, and a refusal gives the focus to
// the rule's edit.

#include "internet/forms/atualiza_dados.h"
#include "shell/configuracao.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace diads;

class TestAtualizaDadosForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds the form in a temporary root with config.Atualiza false and looks up its controls by
    // object name, so a renamed control fails the QVERIFY below.
    void controles()
    {
        test::TempRoot raiz;
        Configuracao config;
        config.Atualiza = false;
        test::FakePrompter prompter;
        TF_AtualizaDados janela(config, prompter);
        janela.show();
        auto *atualizar = janela.findChild<QPushButton *>(QStringLiteral("CB_Atualizar"));
        auto *cpf = janela.findChild<QLineEdit *>(QStringLiteral("Ed_Numero"));
        auto *senha = janela.findChild<QLineEdit *>(QStringLiteral("Ed_Senha"));
        auto *altSenha = janela.findChild<QCheckBox *>(QStringLiteral("ChB_AltSenha"));
        auto *nova = janela.findChild<QLineEdit *>(QStringLiteral("Ed_Nova"));
        auto *confirma = janela.findChild<QLineEdit *>(QStringLiteral("Ed_Confirma"));
        auto *altEmail = janela.findChild<QCheckBox *>(QStringLiteral("ChB_AltEMail"));
        auto *email = janela.findChild<QLineEdit *>(QStringLiteral("Ed_EMail"));
        QVERIFY(atualizar && cpf && senha && altSenha && nova && confirma && altEmail && email);
        // The edits behind each check box start disabled; the new password takes at most 12
        // characters and the e-mail 50.
        QVERIFY(!nova->isEnabled() && !confirma->isEnabled() && !email->isEnabled());
        QCOMPARE(nova->maxLength(), 12);
        QCOMPARE(email->maxLength(), 50);

        // Atualizar is enabled only when the CPF and the password both hold more than blanks: a
        // password of one blank keeps it disabled.
        QVERIFY(!atualizar->isEnabled());
        QTest::keyClicks(cpf, QStringLiteral("12345678909"));
        QVERIFY(!atualizar->isEnabled());
        QTest::keyClicks(senha, QStringLiteral(" "));
        QVERIFY(!atualizar->isEnabled());
        QTest::keyClicks(senha, QStringLiteral("segredo"));
        QVERIFY(atualizar->isEnabled());

        // Nothing ticked: rule 9, no focus change.
        atualizar->click();
        // The prompter records each message as kind|title|text.
        QCOMPARE(prompter.messages,
                 QStringList{QStringLiteral("Error|Erro|Não foi selecionada nenhuma alteração.")});

        altSenha->click();
        QVERIFY(nova->isEnabled() && confirma->isEnabled());
        QTest::keyClicks(nova, QStringLiteral("nova12"));
        QTest::keyClicks(confirma, QStringLiteral("nova13"));
        prompter.messages.clear();
        // A new password that differs from its confirmation shows its error and moves the focus to
        // the confirmation edit.
        atualizar->click();
        QCOMPARE(prompter.messages,
                 QStringList{QStringLiteral("Error|Erro|A nova senha não é idêntica à sua confirmação.")});
        QCOMPARE(janela.focusWidget(), confirma);

        // Unticking empties the edits.
        altSenha->click();
        QVERIFY(nova->text().isEmpty() && confirma->text().isEmpty() && !nova->isEnabled());
        // The e-mail check box does the same for its single edit.
        altEmail->click();
        QVERIFY(email->isEnabled());
        QTest::keyClicks(email, QStringLiteral("a@b.com"));
        altEmail->click();
        QVERIFY(email->text().isEmpty() && !email->isEnabled());
    }
};

QTEST_MAIN(TestAtualizaDadosForm)
#include "test_atualiza_dados_form.moc"
