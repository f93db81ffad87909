/*
 * Opens the Internet send window on a temporary data folder with sending switched off and a fake
 * prompter. Without a diskette in drive A:, a click on "Enviar" must only report the missing
 * diskette and leave the window usable.
 */
#include "core/paths.h"
#include "internet/forms/envio_inet.h"
#include "shell/configuracao.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace diads;

class TestEnvioInetForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "Enviar" only with a CPF and a password; a refused diskette gives the
    // window back as it was, with the message of the check.
    void enviarSoComCpfESenha()
    {
        test::TempDataFolder dados;
        Configuracao config;
        config.Envio = false;
        test::FakePrompter prompter;
        TF_EnvioiNET janela(dados.db(), config, prompter);
        janela.show();
        auto *enviar = janela.findChild<QPushButton *>(QStringLiteral("CB_Enviar"));
        auto *cpf = janela.findChild<QLineEdit *>(QStringLiteral("ed_Numero"));
        auto *senha = janela.findChild<QLineEdit *>(QStringLiteral("ed_Senha"));
        auto *msg = janela.findChild<QLabel *>(QStringLiteral("LB_Msg"));
        QVERIFY(enviar && cpf && senha && msg && janela.findChild<QComboBox *>(QStringLiteral("dc_Drive")));
        QCOMPARE(janela.findChild<QComboBox *>(QStringLiteral("dc_Drive"))->currentText(),
                 QStringLiteral("A:"));
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        QVERIFY(!enviar->isEnabled());
        QTest::keyClicks(cpf, QStringLiteral("12345678901"));
        QVERIFY(!enviar->isEnabled());
        // Two spaces alone do not count as a password. Adding "x" makes the field "  x", which
        // enables the button.
        QTest::keyClicks(senha, QStringLiteral("  "));
        QVERIFY(!enviar->isEnabled());
        QTest::keyClicks(senha, QStringLiteral("x"));
        QVERIFY(enviar->isEnabled());

        // Drive A: has no diskette, so the check refuses the send. The label must go back to
        // "Pronto", with the CPF field editable again.
        enviar->click();
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|Erro|Insira um disquete no drive %1")
                                                    .arg(paths().describeDrive(QLatin1Char('A')))});
        QCOMPARE(msg->text(), QStringLiteral("Pronto"));
        QVERIFY(enviar->isEnabled() && cpf->isEnabled() && !cpf->isReadOnly());
    }
};

QTEST_MAIN(TestEnvioInetForm)
#include "test_envio_inet_form.moc"
