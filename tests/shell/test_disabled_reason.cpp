/*
 * Checks setEnabledOrWhy, which disables a widget and puts the given reason in its tooltip, or
 * enables it when the reason is empty.
 */
#include "shell/forms/disabled_reason.h"

#include <QPushButton>
#include <QTest>

using namespace diads::forms;

// A disabled button says why in its tooltip and gets its own hint back when enabled.
class TestDisabledReason : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tooltipSaysWhy();
};

void TestDisabledReason::tooltipSaysWhy()
{
    QPushButton enviar(QStringLiteral("Enviar"));
    enviar.setToolTip(QStringLiteral("Envia as declarações"));

    setEnabledOrWhy(&enviar, QStringLiteral("Informe o CPF e a Senha para enviar."));
    QVERIFY(!enviar.isEnabled());
    QCOMPARE(enviar.toolTip(), QStringLiteral("Informe o CPF e a Senha para enviar."));

    setEnabledOrWhy(&enviar, QString());
    QVERIFY(enviar.isEnabled());
    QCOMPARE(enviar.toolTip(), QStringLiteral("Envia as declarações"));

    // Two reasons in a row must not make the first reason stick as the button's own hint. An empty
    // reason still brings back the original tooltip.
    setEnabledOrWhy(&enviar, QStringLiteral("Aguarde o fim do envio em andamento."));
    setEnabledOrWhy(&enviar, QStringLiteral("Informe o CPF e a Senha para enviar."));
    setEnabledOrWhy(&enviar, QString());
    QCOMPARE(enviar.toolTip(), QStringLiteral("Envia as declarações"));
}

QTEST_MAIN(TestDisabledReason)
#include "test_disabled_reason.moc"
