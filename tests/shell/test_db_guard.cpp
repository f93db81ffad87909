/*
 * Checks forms::runGuarded, which runs a callback at a window's event boundary and reports any
 * failure through a prompter instead of letting the exception escape. A UserError reaches the user
 * with its own caption and text. Any other exception, whether a std::exception or not, is logged
 * as critical and replaced by the generic internal-error message under the application title.
 * runGuarded returns false on failure, and true when the callback finishes, in which case the
 * prompter stays silent.
 */
#include "core/titulo.h"
#include "shell/forms/db_guard.h"
#include "support/fake_prompter.h"

#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using namespace diads;

// Registering std::function<void()> as a metatype lets the data-driven test carry each throwing
// callback in a QTest column.
Q_DECLARE_METATYPE(std::function<void()>)

class TestDbGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusalShownAsItIs();
    void otherFailuresLoggedAndShownAsInternalError_data();
    void otherFailuresLoggedAndShownAsInternalError();
    void hookThatRunsThrough();
};

void TestDbGuard::refusalShownAsItIs()
{
    test::FakePrompter prompter;
    QVERIFY(!forms::runGuarded(
        prompter, [] { throw UserError(QStringLiteral("Erro!"), QStringLiteral("Recusado.")); }));
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|Erro!|Recusado.")});
}

void TestDbGuard::otherFailuresLoggedAndShownAsInternalError_data()
{
    QTest::addColumn<std::function<void()>>("hook");
    QTest::addColumn<QString>("logged");

    QTest::newRow("out_of_range") << std::function<void()>([] { throw std::out_of_range("no field VLXX"); })
                                  << "at a window's event boundary: no field VLXX";
    QTest::newRow("logic_error") << std::function<void()>([] { throw std::logic_error("inactive source"); })
                                 << "at a window's event boundary: inactive source";
    // A thrown int has no what() text, so only the "unknown type" part of the log line is matched.
    QTest::newRow("not a std::exception") << std::function<void()>([] { throw 42; }) << "unknown type";
}

void TestDbGuard::otherFailuresLoggedAndShownAsInternalError()
{
    QFETCH(std::function<void()>, hook);
    QFETCH(QString, logged);

    // The expected log text is escaped so that it matches literally as a regular expression.
    // ignoreMessage also fails the test if that critical message never arrives.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QRegularExpression::escape(logged)));
    test::FakePrompter prompter;
    QVERIFY(!forms::runGuarded(prompter, hook));
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|") + QString::fromUtf8(kTituloAplicacao) +
                                            QLatin1Char('|') + QString::fromUtf8(forms::kMsgErroInterno)});
    // The exception's detail goes only to the log, so internal text such as the field name never
    // reaches the user.
    QVERIFY(!prompter.messages.first().contains(QStringLiteral("VLXX")));
}

void TestDbGuard::hookThatRunsThrough()
{
    test::FakePrompter prompter;
    bool ran = false;
    QVERIFY(forms::runGuarded(prompter, [&] { ran = true; }));
    QVERIFY(ran);
    QVERIFY(prompter.messages.isEmpty());
    // When the callback throws nothing, catchRefusal reports no refusal.
    QVERIFY(!forms::catchRefusal([] {}));
}

QTEST_GUILESS_MAIN(TestDbGuard)
#include "test_db_guard.moc"
