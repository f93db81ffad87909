/*
 * Drives the TF_Ufir dialog as a user would, through its "Grade" DbGrid and its named push
 * buttons. Each test runs against a temporary database that init seeds with one VRTE for 200403,
 * and "today" is fixed at 2005-06-01. Keys are sent to whatever widget has focus, so each test
 * first shows and activates the dialog with mostrar and sets the grid's current cell before
 * typing. Messages go to a FakePrompter whose entries, such as "Error|DIA/DS/CAFÉ|text", are
 * compared exactly. Results are checked on the grid (row count, pending row, edit state) and by
 * opening a new TabelaVrte on the same database.
 */
#include "core/clock.h"
#include "core/referencia.h"
#include "registry/forms/ufir.h"
#include "registry/tabela_vrte.h"
#include "shell/forms/db_grid.h"
#include "store/database.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace diads;
using diads::forms::DbGrid;
using diads::test::FakePrompter;

// The VRTE dialog driven through its grid and buttons: typing a month, the
// before-post and before-delete rules, the buttons' hints.
class TestUfirForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void typingAMonthInANewRow_data();
    void typingAMonthInANewRow();
    void monthWithADocumentKeepsItsRow();
    void buttonsAndHints();
    void newStartsInTheMonthAndEscDropsIt();

private:
    // Returns false when the window never becomes active; callers QVERIFY it, because the typed
    // keys would otherwise land on no widget.
    bool mostrar(TF_Ufir &ufir);
    // Types into the grid as the user does: the first key opens the cell editor.
    static void digitar(const QString &texto);
    // Sends the key to the current focus widget, which is the open cell editor while a cell is
    // being edited.
    static void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // Looks up a button by its object name; findChild yields a null pointer when no child has that
    // name.
    static QPushButton *botao(TF_Ufir &ufir, const char *nome)
    {
        return ufir.findChild<QPushButton *>(QString::fromLatin1(nome));
    }

    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    // Reassigned in init so that no test sees the messages left by the one before.
    FakePrompter m_prompter;
};

void TestUfirForm::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    m_prompter = FakePrompter();
    // Fixed date, so that "1/05" below is expected to read as January 2005.
    diads::clock().setToday(QDate(2005, 6, 1));
    // The grid therefore opens with one row, and Novo appends row 1.
    test::gravarVrte(*m_db, QStringLiteral("200403"), 1.3);
}

void TestUfirForm::cleanup()
{
    m_db.reset();
    m_root.reset();
}

bool TestUfirForm::mostrar(TF_Ufir &ufir)
{
    ufir.show();
    ufir.activateWindow();
    return QTest::qWaitForWindowActive(&ufir);
}

void TestUfirForm::digitar(const QString &texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

void TestUfirForm::typingAMonthInANewRow_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem"); // empty: stored
    QTest::addColumn<QString>("guardado"); // AAMMREF stored
    // Month typed with a slash and a one-digit month.
    QTest::newRow("1/05 is January 2005") << "1/05"
                                          << "1,5"
                                          << ""
                                          << "200501";
    // Month and four-digit year typed as digits only.
    QTest::newRow("full month") << "072004"
                                << "1,7"
                                << ""
                                << "200407";
    QTest::newRow("13/2005") << "132005"
                             << "1,5"
                             << "Referência Invalida! Pressione <ESC> ou digite uma referencia valida."
                             << "";
    QTest::newRow("before 1990") << "051989"
                                 << "1,5"
                                 << "Referência Invalida! Pressione <ESC> ou digite uma referencia valida."
                                 << "";
    // Collides with the 200403 row seeded by init.
    QTest::newRow("month already there") << "032004"
                                         << "1,5"
                                         << "Ja existe uma VRTE com esta referência!"
                                         << "";
    QTest::newRow("no value") << "082004"
                              << ""
                              << "Preencha o valor da VRTE!"
                              << "";
    // The month cell is never touched, so this refusal only comes at OK.
    QTest::newRow("value without a month")
        << ""
        << "1,5"
        << "Referência Invalida! Pressione <ESC> ou digite uma referencia valida."
        << "";
}

void TestUfirForm::typingAMonthInANewRow()
{
    QFETCH(QString, mes);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    QFETCH(QString, guardado);

    TF_Ufir ufir(*m_db, m_prompter);
    QVERIFY(mostrar(ufir));
    auto *grade = ufir.findChild<DbGrid *>(QStringLiteral("Grade"));
    // One seeded row; Novo appends a second row and makes it current.
    QCOMPARE(grade->rowCount(), 1);
    QTest::mouseClick(botao(ufir, "cb_Novo"), Qt::LeftButton);
    QCOMPARE(grade->rowCount(), 2);
    QCOMPARE(grade->currentRow(), 1);

    // Rows with no month skip the month cell entirely and go straight to the value or to OK.
    if (!mes.isEmpty()) {
        grade->setCurrentIndex(grade->gridModel().index(1, 0));
        digitar(mes);
        // Tab leaves the month cell, which is where a badly typed month is refused, before any
        // save.
        tecla(Qt::Key_Tab);
    }
    // "value without a month" also starts with "Referência", but its month is empty, so it takes
    // the save path and is refused at OK instead.
    const bool mesRecusado = mensagem.startsWith(QStringLiteral("Referência")) && !mes.isEmpty();
    if (mesRecusado) {
        // The cell stays in edit with the typed text; nothing is stored.
        QCOMPARE(m_prompter.messages, QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|") + mensagem});
        // The cell is still being edited, so the user can correct the month or press Esc.
        QVERIFY(grade->isEditingCell());
        QCOMPARE(TabelaVrte(*m_db).meses().size(), 1);
        return;
    }
    // The value is typed with a decimal comma in column 1, and Return commits the cell.
    if (!valor.isEmpty()) {
        grade->setCurrentIndex(grade->gridModel().index(1, 1));
        digitar(valor);
        tecla(Qt::Key_Return);
    }
    QTest::mouseClick(botao(ufir, "cb_Salva"), Qt::LeftButton);

    if (mensagem.isEmpty()) {
        QVERIFY(m_prompter.messages.isEmpty());
        QCOMPARE(ufir.result(), int(QDialog::Accepted));
        QVERIFY(!ufir.isVisible());
        // replace changes valor in place, so "1,5" becomes "1.5" and compares as 1.5 against the
        // stored value.
        QCOMPARE(TabelaVrte(*m_db).valor(guardado)->value(), valor.replace(',', '.').toDouble());
        // After saving, the row shows the stored key in MM/AAAA form, e.g. 200501 as toMMAAAA
        // gives it.
        QCOMPARE(grade->gridModel().index(1, 0).data().toString(), toMMAAAA(guardado));
    } else {
        QCOMPARE(m_prompter.messages, QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|") + mensagem});
        QVERIFY(ufir.isVisible());
        // A refused save keeps row 1 pending and stores nothing, so the user can still correct it.
        QCOMPARE(grade->pendingRow(), 1);
        QCOMPARE(TabelaVrte(*m_db).meses().size(), 1);
        // "Cancelar" drops the row and closes.
        QTest::mouseClick(botao(ufir, "cb_Cancela"), Qt::LeftButton);
        QCOMPARE(ufir.result(), int(QDialog::Rejected));
        QCOMPARE(grade->rowCount(), 1);
    }
}

void TestUfirForm::monthWithADocumentKeepsItsRow()
{
    // A DIA in 03/2004 ties the seeded month to a document.
    test::gravarDia(*m_db, QStringLiteral("000.000.01-9"), QStringLiteral("03/2004"));
    TF_Ufir ufir(*m_db, m_prompter);
    QVERIFY(mostrar(ufir));
    auto *grade = ufir.findChild<DbGrid *>(QStringLiteral("Grade"));
    // Focus on the grid makes the typed keys open its cell editor.
    grade->setFocus();

    // The month cannot move: the row stays in edit as it was typed.
    grade->setCurrentIndex(grade->gridModel().index(0, 0));
    digitar(QStringLiteral("042004"));
    // Return tries to post the row; the refusal leaves nothing waiting to post, but the row stays
    // pending.
    tecla(Qt::Key_Return);
    QVERIFY(!grade->postPending());
    QCOMPARE(m_prompter.messages,
             QStringList{
                 QStringLiteral("Error|DIA/DS/CAFÉ|Existe um documento neste mes de referencia e esta VRTE "
                                "não podera ser alterada")});
    QCOMPARE(grade->pendingRow(), 0);
    // The grid still holds the typed 200404 while the table keeps 200403.
    QCOMPARE(grade->record(0).text(u"AAMMREF"), QStringLiteral("200404"));

    // Nor can the row be deleted, even while its month is being changed.
    m_prompter.messages.clear();
    // The delete is refused although the pending row shows 200404, a month with no document, and
    // the stored 200403 row survives.
    QTest::mouseClick(botao(ufir, "cb_Exclui"), Qt::LeftButton);
    QCOMPARE(m_prompter.messages,
             QStringList{
                 QStringLiteral("Error|DIA/DS/CAFÉ|Existe um documento neste mes de referencia e esta VRTE "
                                "não podera ser apagada")});
    QCOMPARE(grade->pendingRow(), 0);
    QVERIFY(TabelaVrte(*m_db).existe(QStringLiteral("200403")));

    // Its value may change.
    m_prompter.messages.clear();
    // Drops the typed month so that only the value is changed next.
    grade->cancelPending();
    grade->setCurrentIndex(grade->gridModel().index(0, 1));
    // "2,25" with a decimal comma is expected to be stored as 2.25.
    digitar(QStringLiteral("2,25"));
    tecla(Qt::Key_Return);
    QTest::mouseClick(botao(ufir, "cb_Salva"), Qt::LeftButton);
    QVERIFY(m_prompter.messages.isEmpty());
    QCOMPARE(TabelaVrte(*m_db).valor(QStringLiteral("200403"))->value(), 2.25);
}

void TestUfirForm::buttonsAndHints()
{
    // A second month, with no document, that can be deleted at once.
    test::gravarVrte(*m_db, QStringLiteral("200405"), 1.5);
    TF_Ufir ufir(*m_db, m_prompter);
    QVERIFY(mostrar(ufir));
    QCOMPARE(ufir.windowTitle(), QStringLiteral("Tabela de VRTE"));
    // Each entry is an object name, the caption and the tooltip.
    const QList<QStringList> botoes{
        {"cb_Novo", "Novo", "Cria um novo valor de UFIR em Branco para ser Preechido"},
        {"cb_Exclui", "Excluir", "Apaga o valor de UFIR atual"},
        {"cb_Salva", "OK", "Salva as edições da UFIR atual"},
        {"cb_Cancela", "Cancelar", "Cancela as edições atuais da UFIR"},
    };
    for (const QStringList &b : botoes) {
        QPushButton *botao = ufir.findChild<QPushButton *>(b.at(0));
        // QVERIFY2 names the missing button instead of dereferencing a null pointer below.
        QVERIFY2(botao, qPrintable(b.at(0)));
        QCOMPARE(botao->text(), b.at(1));
        QCOMPARE(botao->toolTip(), b.at(2));
    }
    // OK is the dialog's default button.
    QVERIFY(botao(ufir, "cb_Salva")->isDefault());

    // A month without documents is deleted at once; the cursor stays near it.
    auto *grade = ufir.findChild<DbGrid *>(QStringLiteral("Grade"));
    // Row 1 is 200405, after 200403 in month order; values are shown with a decimal comma and four
    // decimals, so 1.5 reads "1,5000".
    QCOMPARE(grade->gridModel().index(1, 1).data().toString(), QStringLiteral("1,5000"));
    grade->setCurrentIndex(grade->gridModel().index(1, 0));
    // The delete happens without any prompt: the message list stays empty.
    QTest::mouseClick(botao(ufir, "cb_Exclui"), Qt::LeftButton);
    QVERIFY(m_prompter.messages.isEmpty());
    QVERIFY(!TabelaVrte(*m_db).existe(QStringLiteral("200405")));
    QCOMPARE(grade->rowCount(), 1);
    // With one row left, the cursor moves to row 0.
    QCOMPARE(grade->currentRow(), 0);
}

// "Novo" after the user worked in "Valor": the typed month goes to the month, and
// Esc, in the cell or outside it, drops the new row.
void TestUfirForm::newStartsInTheMonthAndEscDropsIt()
{
    TF_Ufir ufir(*m_db, m_prompter);
    QVERIFY(mostrar(ufir));
    auto *grade = ufir.findChild<DbGrid *>(QStringLiteral("Grade"));
    grade->setFocus();
    // Starting in the Valor column checks that Novo moves the cursor back to the month column.
    grade->setCurrentIndex(grade->gridModel().index(0, 1));

    QTest::mouseClick(botao(ufir, "cb_Novo"), Qt::LeftButton);
    QCOMPARE(grade->currentIndex(), grade->gridModel().index(1, 0));
    // Digits only; the month is expected to be stored as 200111.
    digitar(QStringLiteral("112001"));
    // Tab takes the cursor from the month to the value cell.
    tecla(Qt::Key_Tab);
    digitar(QStringLiteral("1,5"));
    tecla(Qt::Key_Return);
    QTest::mouseClick(botao(ufir, "cb_Salva"), Qt::LeftButton);
    QCOMPARE(m_prompter.messages, QStringList());
    QCOMPARE(TabelaVrte(*m_db).valor(QStringLiteral("200111"))->value(), 1.5);

    // Esc in the cell, after the month was refused ("Pressione <ESC>"), and with nothing typed.
    const QString recusado = QStringLiteral(
        "Error|DIA/DS/CAFÉ|Referência Invalida! Pressione <ESC> ou digite uma referencia valida.");
    // Each case pairs the text typed before Esc with the messages expected by the time OK is
    // pressed; a trailing '\r' stands for pressing Return.
    const QList<std::pair<QString, QStringList>> casos{
        {QStringLiteral("05"), {}}, {QStringLiteral("05\r"), {recusado}}, {QString(), {}}};
    for (const auto &[digitado, mensagens] : casos) {
        m_prompter.messages.clear();
        // A new dialog for each case; the 200111 row saved above plus the seeded row plus the new
        // one give three rows.
        TF_Ufir outra(*m_db, m_prompter);
        QVERIFY(mostrar(outra));
        auto *g = outra.findChild<DbGrid *>(QStringLiteral("Grade"));
        QTest::mouseClick(botao(outra, "cb_Novo"), Qt::LeftButton);
        QCOMPARE(g->rowCount(), 3);
        // left(2) strips the '\r', which is instead turned into a Return key press below.
        digitar(digitado.left(2));
        if (digitado.endsWith(QLatin1Char('\r')))
            tecla(Qt::Key_Return);
        tecla(Qt::Key_Escape);
        // Esc removes the new row and leaves nothing pending; the grid takes the key, so the
        // dialog stays open.
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->pendingRow(), -1);
        QVERIFY(outra.isVisible());
        // After Esc, OK closes the dialog as accepted with no further message.
        QTest::mouseClick(botao(outra, "cb_Salva"), Qt::LeftButton);
        QCOMPARE(m_prompter.messages, mensagens);
        QCOMPARE(outra.result(), int(QDialog::Accepted));
    }
    // Only the seeded month and 200111 were stored, so no case saved anything.
    QCOMPARE(TabelaVrte(*m_db).meses().size(), 2);
}

QTEST_MAIN(TestUfirForm)
#include "test_ufir_form.moc"
