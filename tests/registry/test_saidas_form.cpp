/*
 * Drives the accumulated-outputs dialog TF_Saidas over a fresh database holding two taxpayers,
 * with the clock fixed to 01/06/2005. The dialog is opened either for one taxpayer or with none
 * chosen. The start date is tested by typing and then leaving its edit, the grid by editing rows
 * through the keyboard and saving. linhas reads the grid as "month total" strings so that whole
 * contents can be compared at once.
 */
#include "core/clock.h"
#include "registry/forms/saidas.h"
#include "registry/saidas_acumuladas.h"
#include "shell/forms/db_grid.h"
#include "store/database.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace diads;
using diads::forms::DbGrid;
using diads::test::FakePrompter;

// The accumulated-outputs dialog: the start date typed for the chosen taxpayer,
// the buttons that need one, and the grid's rows of that taxpayer only.
class TestSaidasForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startDate_data();
    void startDate();
    void buttonsNeedATaxpayer();
    void rowsOfTheChosenTaxpayer();

private:
    bool mostrar(TF_Saidas &saidas);
    // Each character goes out as a key event carrying only its text, sent to whatever widget holds
    // the focus at that moment, so it also reaches the grid's cell editor, which has no object
    // name to look it up by.
    static void digitar(const QString &texto)
    {
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    template <typename T> static T *controle(TF_Saidas &saidas, const char *nome)
    {
        return saidas.findChild<T *>(QString::fromLatin1(nome));
    }
    QStringList linhas(TF_Saidas &saidas) const;

    const QString m_ie = QStringLiteral("123.456.78-9");
    const QString m_outro = QStringLiteral("000.000.01-9");
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    FakePrompter m_prompter;
};

void TestSaidasForm::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    m_prompter = FakePrompter();
    // Fixes today's date so that anything the dialog derives from the current date is the same on
    // every run.
    diads::clock().setToday(QDate(2005, 6, 1));
    // m_outro is stored before m_ie, which makes m_ie the entry at combo index 1 in
    // rowsOfTheChosenTaxpayer.
    test::gravarContribuinte(*m_db, test::contribuinte(m_outro));
    test::gravarContribuinte(*m_db, test::contribuinte(m_ie));
}

void TestSaidasForm::cleanup()
{
    m_db.reset();
    m_root.reset();
}

bool TestSaidasForm::mostrar(TF_Saidas &saidas)
{
    saidas.show();
    saidas.activateWindow();
    return QTest::qWaitForWindowActive(&saidas);
}

QStringList TestSaidasForm::linhas(TF_Saidas &saidas) const
{
    QStringList result;
    const auto &modelo = controle<DbGrid>(saidas, "grade")->gridModel();
    for (int i = 0; i < modelo.rowCount(); ++i)
        result << modelo.index(i, 0).data().toString() + QLatin1Char(' ') +
                      modelo.index(i, 1).data().toString();
    return result;
}

void TestSaidasForm::startDate_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("mostrado");   // the edit after leaving it
    QTest::addColumn<QStringList>("linhas"); // the grid
    // The row of the stored March date, with a zero total.
    const QStringList marco{"03/2004 0,00"};
    // Typing eight digits into the date mask gives 20/05/2004, which adds a May row at 0,00 next
    // to March.
    QTest::newRow("a date creates the row of its month")
        << "20052004"
        << ""
        << "20/05/2004" << QStringList{"03/2004 0,00", "05/2004 0,00"};
    QTest::newRow("before 2002 is warned") << "31122001"
                                           << "Warning|Aviso!|A Data de Início das Atividades deverá ser "
                                              "informada somente se posterior ao Mês de "
                                              "Referência 12/2001."
                                           << "15/03/2004" << marco;
    QTest::newRow("not a date") << "31022004"
                                << "Error|Erro!|Data de Início Inválida."
                                << "15/03/2004" << marco;
}

void TestSaidasForm::startDate()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    QFETCH(QString, mostrado);
    QFETCH(QStringList, linhas);

    gravarDataInicioAtividades(*m_db, m_ie, QDate(2004, 3, 15));
    TF_Saidas saidas(*m_db, m_prompter, m_ie);
    QVERIFY(mostrar(saidas));
    // Opening the dialog for m_ie selects that taxpayer in the combo and shows its stored date.
    QCOMPARE(controle<QComboBox>(saidas, "cbx_contr")->currentText(), QStringLiteral("Comércio ") + m_ie);
    auto *dtIni = controle<QLineEdit>(saidas, "ed_DtIni");
    QCOMPARE(dtIni->text(), QStringLiteral("15/03/2004"));

    dtIni->setFocus(Qt::TabFocusReason);
    dtIni->home(false);
    QTest::keyClicks(dtIni, digitado);
    // Moving the focus to the grid runs the date's exit check.
    controle<QWidget>(saidas, "grade")->setFocus(Qt::TabFocusReason);

    QCOMPARE(m_prompter.messages, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(dtIni->text(), mostrado);
    QCOMPARE(dtIni->hasFocus(), !mensagem.isEmpty());
    // Every case leaves a stored date, so the optional is dereferenced directly.
    QCOMPARE(dataInicioAtividades(*m_db, m_ie)->toString(QStringLiteral("dd/MM/yyyy")), mostrado);
    QCOMPARE(this->linhas(saidas), linhas);
}

void TestSaidasForm::buttonsNeedATaxpayer()
{
    TF_Saidas saidas(*m_db, m_prompter);
    QVERIFY(mostrar(saidas));
    // With no taxpayer chosen the combo has no selection, Salva is the default button, and the
    // date edit shows only its mask.
    QCOMPARE(controle<QComboBox>(saidas, "cbx_contr")->currentIndex(), -1);
    QVERIFY(controle<QPushButton>(saidas, "cb_Salva")->isDefault());
    QCOMPARE(controle<QLineEdit>(saidas, "ed_DtIni")->displayText(), QStringLiteral("__/__/____"));
    // Novo and Exclui each give the same error when no taxpayer is chosen; the list is cleared
    // before each click so the two are checked separately.
    for (const char *nome : {"cb_Novo", "cb_Exclui"}) {
        m_prompter.messages.clear();
        QTest::mouseClick(controle<QPushButton>(saidas, nome), Qt::LeftButton);
        QCOMPARE(m_prompter.messages,
                 QStringList{QStringLiteral("Error|Erro|O contribuinte não foi selecionado!")});
    }
    QCOMPARE(controle<QPushButton>(saidas, "cb_Novo")->toolTip(),
             QStringLiteral("Cria um novo valor de UFIR em Branco para ser Preechido"));
}

void TestSaidasForm::rowsOfTheChosenTaxpayer()
{
    // The other taxpayer has a March row, and m_ie has only January.
    SaidasAcumuladas(*m_db).gravar(m_outro, {QStringLiteral("200403"), Money(5.0), {}}, {});
    SaidasAcumuladas(*m_db).gravar(m_ie, {QStringLiteral("200401"), Money(1234.5), {}}, {});
    TF_Saidas saidas(*m_db, m_prompter);
    QVERIFY(mostrar(saidas));
    controle<QComboBox>(saidas, "cbx_contr")->setCurrentIndex(1);
    QCOMPARE(linhas(saidas), QStringList{"01/2004 1.234,50"});

    // A month this taxpayer already has is refused; another taxpayer's month is not.
    auto *grade = controle<DbGrid>(saidas, "grade");
    // Novo adds a blank row, and selecting its first cell puts the typed month into the row's
    // month column.
    QTest::mouseClick(controle<QPushButton>(saidas, "cb_Novo"), Qt::LeftButton);
    grade->setCurrentIndex(grade->gridModel().index(1, 0));
    // January is already used by m_ie, so saving after entering the total 10 is refused and the
    // dialog stays open.
    digitar(QStringLiteral("012004"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    digitar(QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(controle<QPushButton>(saidas, "cb_Salva"), Qt::LeftButton);
    QCOMPARE(
        m_prompter.messages,
        QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|Ja existe um Total de Saídas para esta referência!")});
    QVERIFY(saidas.isVisible());

    m_prompter.messages.clear();
    // The same new row gets March instead, which only the other taxpayer uses, so the save goes
    // through and closes the dialog as accepted.
    grade->setCurrentIndex(grade->gridModel().index(1, 0));
    digitar(QStringLiteral("032004"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(controle<QPushButton>(saidas, "cb_Salva"), Qt::LeftButton);
    QVERIFY(m_prompter.messages.isEmpty());
    QCOMPARE(saidas.result(), int(QDialog::Accepted));
    // The new March row holds 10 for m_ie, and the other taxpayer's March total of 5 is untouched.
    QCOMPARE(totalSaidas(*m_db, m_ie, QStringLiteral("200403"))->value(), 10.0);
    QCOMPARE(totalSaidas(*m_db, m_outro, QStringLiteral("200403"))->value(), 5.0);
}

QTEST_MAIN(TestSaidasForm)
#include "test_saidas_form.moc"
