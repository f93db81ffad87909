/*
 * Tests abrirDocumento end to end on offscreen widgets, using a FormulariosDocumento that holds
 * one recording opener per kind. init builds a fresh data folder with two taxpayers and two VRTE
 * months and fixes today's date. Each row picks a taxpayer in the list window F_NovoDoc, types a
 * month in the kind dialog F_TipoDoc, may click a kind, and confirms or cancels. The test then
 * checks that both windows appeared in order, that no message was shown, and which opener ran with
 * what arguments.
 */
#include "core/clock.h"
#include "documents/forms/abrir_documento.h"
#include "documents/forms/formularios_documento.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/main_window.h"
#include "shell/modal_watcher.h"
#include "store/database.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace diads;
using diads::test::FakePrompter;
using diads::test::whenModal;

// Opening a document: the list window as "Abrir Documento", the taxpayer, the
// kind dialog, and the hand-over to the form registered for the kind.
class TestAbrirDocumentoForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void handsTheChoiceToTheFormOfItsKind_data();
    void handsTheChoiceToTheFormOfItsKind();

private:
    // Held by unique_ptr so each test function gets a root and database made in init and dropped
    // in cleanup.
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    FakePrompter m_prompter;
};

void TestAbrirDocumentoForm::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    // Reset per test so messages recorded in an earlier row are not counted.
    m_prompter = FakePrompter();
    diads::clock().setToday(QDate(2005, 6, 1));
    // In the grid, row 0 is 000.000.01-9 and row 1 is 123.456.78-9, as the expected outputs of the
    // data rows show.
    test::gravarContribuinte(*m_db, test::contribuinte(QStringLiteral("000.000.01-9"), 1));
    test::gravarContribuinte(*m_db, test::contribuinte(QStringLiteral("123.456.78-9"), 0, true));
    // VRTE exists only for 03/2004 and 06/2001, so the 05/2004 coffee row shows that kind opening
    // without one.
    test::gravarVrte(*m_db, QStringLiteral("200403"), 1.4);
    test::gravarVrte(*m_db, QStringLiteral("200106"), 1.0);
}

void TestAbrirDocumentoForm::cleanup()
{
    // The database is released before the temporary folder it lives in is removed.
    m_db.reset();
    m_root.reset();
}

void TestAbrirDocumentoForm::handsTheChoiceToTheFormOfItsKind_data()
{
    QTest::addColumn<int>("linha");        // taxpayer in the list
    QTest::addColumn<QString>("digitado"); // the month typed in the kind dialog
    QTest::addColumn<QString>("escolha");  // radio button clicked; empty: none
    QTest::addColumn<bool>("confirma");    // OK (else Cancelar) in the kind dialog
    QTest::addColumn<QString>("aberto");   // what the form received; empty: nothing opened

    QTest::newRow("DIA-ICMS of 03/2004") << 1 << "032004"
                                         << "rb_Dia" << true << "Dia 123.456.78-9 03/2004";
    QTest::newRow("coffee without VRTE") << 1 << "052004"
                                         << "rb_Cafe" << true << "Cafe 123.456.78-9 05/2004";
    QTest::newRow("DS-MEE taxpayer in 2001, pre-selected") << 0 << "0601"
                                                           << "" << true << "DsMee 000.000.01-9 06/2001";
    // Confirming with no radio button clicked for the coffee taxpayer opens nothing, as does
    // cancelling the kind dialog.
    QTest::newRow("coffee taxpayer choosing nothing") << 1 << "032004"
                                                      << "" << true << "";
    QTest::newRow("kind dialog cancelled") << 1 << "032004"
                                           << "rb_Dia" << false << "";
}

void TestAbrirDocumentoForm::handsTheChoiceToTheFormOfItsKind()
{
    QFETCH(int, linha);
    QFETCH(QString, digitado);
    QFETCH(QString, escolha);
    QFETCH(bool, confirma);
    QFETCH(QString, aberto);

    TF_Princip principal;
    FormulariosDocumento formularios(principal);
    QStringList abertos;
    // Each opener records "kind ie ref" in abertos instead of opening a form; `tipo` is a string
    // literal, so copying the pointer is enough.
    const auto abridor = [&](const char *tipo) {
        return [&abertos, tipo](TF_Princip &, const Contribuinte &c, const QString &ref) {
            abertos << QString::fromLatin1(tipo) + QLatin1Char(' ') + c.nrInscEst + QLatin1Char(' ') + ref;
        };
    };
    formularios.registrar(TipoDocumento::Dia, abridor("Dia"));
    formularios.registrar(TipoDocumento::DsMee, abridor("DsMee"));
    formularios.registrar(TipoDocumento::Cafe, abridor("Cafe"));

    QStringList janelas;
    // Queued before abrirDocumento starts the list window's modal loop. The inner whenModal is
    // registered while that window is up, ready for the kind dialog that CB_Ok opens.
    whenModal([&](QWidget *lista) {
        janelas << lista->objectName() + QLatin1Char(' ') + lista->windowTitle();
        QVERIFY(QTest::qWaitForWindowActive(lista));
        lista->findChild<forms::DbGrid *>(QStringLiteral("DB_Grade"))->setCurrentRow(linha);
        whenModal([&](QWidget *tipo) {
            janelas << tipo->objectName() + QLatin1Char(' ') + tipo->windowTitle();
            QVERIFY(QTest::qWaitForWindowActive(tipo));
            auto *ref = tipo->findChild<QLineEdit *>(QStringLiteral("me_Ref"));
            // Moves the cursor to the start so the typed digits fill the field from its first
            // position.
            ref->home(false);
            QTest::keyClicks(ref, digitado);
            // Moves focus out of the month field, as a user would, before a kind or button is
            // clicked.
            QTest::keyClick(ref, Qt::Key_Tab);
            if (!escolha.isEmpty())
                QTest::mouseClick(tipo->findChild<QRadioButton *>(escolha), Qt::LeftButton);
            QTest::mouseClick(tipo->findChild<QPushButton *>(confirma ? QStringLiteral("BtnOk")
                                                                      : QStringLiteral("BtnCancelar")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(lista->findChild<QPushButton *>(QStringLiteral("CB_Ok")), Qt::LeftButton);
    });
    abrirDocumento(formularios, m_prompter);

    // Both windows appear in every row, including those that end with nothing opened.
    QCOMPARE(janelas, (QStringList{"F_NovoDoc Abrir Documento", "F_TipoDoc Abrir Documento"}));
    QVERIFY(m_prompter.messages.isEmpty());
    QCOMPARE(abertos, aberto.isEmpty() ? QStringList() : QStringList{aberto});
}

QTEST_MAIN(TestAbrirDocumentoForm)
#include "test_abrir_documento_form.moc"
