/*
 * Drives the consult-and-delete dialog TF_Consult against a real database in a temporary folder,
 * with a FakePrompter whose queued answers reply to questions and whose message list records what
 * was asked. init seeds two taxpayers and documents of each listed kind before every test, and
 * cleanup tears both down, so each test starts from the same rows. The helpers find the dialog's
 * widgets by object name and read the grid back as LinhaConsulta values, which lets the grid be
 * compared directly with listarDocumentos. Each test shows the dialog and waits for it to become
 * active before touching its widgets.
 */
#include "documents/consulta_documentos.h"
#include "documents/forms/consult.h"
#include "documents/forms/formularios_documento.h"
#include "shell/forms/main_window.h"
#include "store/database.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace diads;
using diads::test::FakePrompter;

// The consult dialog: the chosen taxpayer's documents in the list's order,
// deleted one at a time with what belongs to them, and opened only in the kinds
// that have a form.
class TestConsultForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void listsTheChosenTaxpayersDocuments();
    void deletesTheSelectedDocument_data();
    void deletesTheSelectedDocument();
    void opensOnlyKindsThatHaveAForm();
    void closeButtonLeavesEverythingAsItWas();

private:
    // Shows the dialog, makes it the active window and waits for activation; the focus check and
    // the simulated clicks depend on that, and a false result means the window never became
    // active.
    bool mostrar(TF_Consult &consulta);
    static QList<LinhaConsulta> linhas(TF_Consult &consulta);
    static QTableWidget *grade(TF_Consult &consulta) { return consulta.findChild<QTableWidget *>("Grade"); }
    static QComboBox *contribuinte(TF_Consult &consulta)
    {
        return consulta.findChild<QComboBox *>("cbx_Contr");
    }
    static QPushButton *botao(TF_Consult &consulta, const char *nome)
    {
        return consulta.findChild<QPushButton *>(QString::fromLatin1(nome));
    }
    // Runs a count query with :ins bound to m_ie, so each count covers only the chosen taxpayer's
    // rows.
    int contar(const QString &sql) { return m_db->scalar(sql, {{QStringLiteral("ins"), m_ie}}).toInt(); }

    // Taxpayer whose documents the tests list, delete and open; the other seeded taxpayer only
    // serves to show that its rows are left alone.
    const QString m_ie = QStringLiteral("123.456.78-9");
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    // Replaced in init so answers and messages from one test never reach the next.
    FakePrompter m_prompter;
};

void TestConsultForm::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    m_prompter = FakePrompter();
    // The combo lists this taxpayer at index 0 and m_ie at index 1, which the tests rely on when
    // choosing by index.
    test::gravarContribuinte(*m_db, test::contribuinte(QStringLiteral("000.000.01-9")));
    test::gravarContribuinte(*m_db, test::contribuinte(m_ie, 0, true));
    // The argument after the reference is the DIA kind code: 0 lists as DIA - ICMS, and 1 at
    // 12/2002 lists as DS, as the expected rows below show.
    test::gravarDia(*m_db, m_ie, QStringLiteral("01/2003"), 0, 3);
    test::gravarDia(*m_db, m_ie, QStringLiteral("12/2002"), 1, 2);
    test::gravarDsMee(*m_db, m_ie, QStringLiteral("200201"));
    test::gravarCafe(*m_db, m_ie, QStringLiteral("200401"), 2, 3);
    // Same month as m_ie's first DIA record, so deleting that record also proves the delete is
    // filtered by taxpayer.
    test::gravarDia(*m_db, QStringLiteral("000.000.01-9"), QStringLiteral("01/2003"));
}

void TestConsultForm::cleanup()
{
    // Releases the database before the temporary root that holds its data folder.
    m_db.reset();
    m_root.reset();
}

bool TestConsultForm::mostrar(TF_Consult &consulta)
{
    consulta.show();
    consulta.activateWindow();
    return QTest::qWaitForWindowActive(&consulta);
}

// Reads columns 0 and 1 of every grid row; a cell with no item reads as an empty string, so a
// blank row equals a default LinhaConsulta, e.g. the single row shown before any taxpayer is
// chosen.
QList<LinhaConsulta> TestConsultForm::linhas(TF_Consult &consulta)
{
    QList<LinhaConsulta> result;
    QTableWidget *g = grade(consulta);
    for (int i = 0; i < g->rowCount(); ++i) {
        const auto texto = [&](int c) { return g->item(i, c) ? g->item(i, c)->text() : QString(); };
        result << LinhaConsulta{texto(0), texto(1)};
    }
    return result;
}

void TestConsultForm::listsTheChosenTaxpayersDocuments()
{
    TF_Princip principal;
    FormulariosDocumento formularios(principal);
    TF_Consult consulta(*m_db, m_prompter, formularios);
    QVERIFY(mostrar(consulta));
    QCOMPARE(consulta.windowTitle(), QStringLiteral("Consultar/Excluir Documentos por Contribuinte"));
    // On show the taxpayer combo has focus and no entry selected.
    QVERIFY(contribuinte(consulta)->hasFocus());
    QCOMPARE(contribuinte(consulta)->currentIndex(), -1);
    QCOMPARE(contribuinte(consulta)->count(), 2);
    QCOMPARE(contribuinte(consulta)->itemText(1), m_ie + QStringLiteral(" Comércio ") + m_ie);
    QCOMPARE(grade(consulta)->horizontalHeaderItem(0)->text(), QStringLiteral("Ref."));
    QCOMPARE(grade(consulta)->horizontalHeaderItem(1)->text(), QStringLiteral("Tipo do Documento"));
    // With no taxpayer chosen the grid still holds one blank row rather than none.
    QCOMPARE(linhas(consulta), QList<LinhaConsulta>(1));

    contribuinte(consulta)->setCurrentIndex(1);
    // KADDIA.DB in key order (MM/AAAA text: 01/2003 before 12/2002) merged with the
    // DS-MEE/EPPE, which goes first unless it is the greater month, then coffee.
    const QList<LinhaConsulta> esperadas{
        {QStringLiteral("01/2002"), QStringLiteral("DS - MEE/EPPE")},
        {QStringLiteral("01/2003"), QStringLiteral("DIA - ICMS")},
        {QStringLiteral("12/2002"), QStringLiteral("DS      ")},
        {QStringLiteral("01/2004"), QStringLiteral("Declaração Movimento de Café")},
    };
    QCOMPARE(linhas(consulta), esperadas);
    // The grid shows exactly what listarDocumentos returns, so the ordering rules themselves are
    // tested in test_consulta_documentos.
    QCOMPARE(linhas(consulta), listarDocumentos(*m_db, m_ie));

    // Switching taxpayer replaces the rows instead of adding to them.
    contribuinte(consulta)->setCurrentIndex(0);
    const QList<LinhaConsulta> doOutro{{QStringLiteral("01/2003"), QStringLiteral("DIA - ICMS")}};
    QCOMPARE(linhas(consulta), doOutro);

    // Shown again, the dialog starts with no taxpayer.
    consulta.hide();
    QVERIFY(mostrar(consulta));
    QCOMPARE(contribuinte(consulta)->currentIndex(), -1);
    QCOMPARE(linhas(consulta), QList<LinhaConsulta>(1));
}

void TestConsultForm::deletesTheSelectedDocument_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QStringList>("restantes"); // "Ref." of the rows left
    QTest::addColumn<QString>("tabela");        // where the deleted document's rows were
    // Row indexes follow the list order above: 0 is the DS-MEE/EPPE, 1 the DIA of 01/2003, 3 the
    // coffee declaration.
    QTest::newRow("coffee with its items and certificates")
        << 3 << true << QStringList{"01/2002", "01/2003", "12/2002"} << "movcafe certific deccafe";
    QTest::newRow("DIA-ICMS with its lines")
        << 1 << true << QStringList{"01/2002", "12/2002", "01/2004"} << "kaddia kaddia2";
    QTest::newRow("DS-MEE/EPPE") << 0 << true << QStringList{"01/2003", "12/2002", "01/2004"} << "diasimpl";
    // Answering no deletes nothing; the empty tabela splits into one empty name that matches no
    // key, so every counted table must still hold rows.
    QTest::newRow("answered no") << 3 << false << QStringList{"01/2002", "01/2003", "12/2002", "01/2004"}
                                 << "";
}

void TestConsultForm::deletesTheSelectedDocument()
{
    QFETCH(int, linha);
    QFETCH(bool, resposta);
    QFETCH(QStringList, restantes);
    QFETCH(QString, tabela);

    TF_Princip principal;
    FormulariosDocumento formularios(principal);
    TF_Consult consulta(*m_db, m_prompter, formularios);
    QVERIFY(mostrar(consulta));
    contribuinte(consulta)->setCurrentIndex(1);
    // Selects the row to delete; only the row matters, the column is 0.
    grade(consulta)->setCurrentCell(linha, 0);
    // Queues the reply to the confirmation question the delete button asks.
    m_prompter.answers = {resposta};
    QTest::mouseClick(botao(consulta, "BitBtn2"), Qt::LeftButton);

    // Exactly one question is asked, whatever the answer.
    QCOMPARE(m_prompter.messages,
             QStringList{QStringLiteral("Question|Questão?|Deseja excluir o documento Selecionado?")});
    QStringList refs;
    for (const LinhaConsulta &l : linhas(consulta))
        refs << l.ref;
    QCOMPARE(refs, restantes);
    // The dialog stays open after a delete.
    QVERIFY(consulta.isVisible());
    const QMap<QString, QString> contagens{
        {"kaddia", "select count(*) from kaddia where CDINSCEST = :ins and DTREF = '01/2003'"},
        {"kaddia2", "select count(*) from kaddia2 where CDINSCEST = :ins and DTREF = '01/2003'"},
        {"diasimpl", "select count(*) from diasimpl where NRINSCEST = :ins"},
        {"deccafe", "select count(*) from deccafe where NRINSCEST = :ins"},
        {"movcafe", "select count(*) from movcafe where NRINSCEST = :ins"},
        {"certific", "select count(*) from certific where NRINSCEST = :ins"},
    };
    // Each table must be empty exactly when it is named in tabela: for the DIA row, kaddia and
    // kaddia2 drop to zero for 01/2003 while diasimpl, deccafe, movcafe and certific keep their
    // rows.
    for (auto it = contagens.cbegin(); it != contagens.cend(); ++it)
        QCOMPARE(contar(it.value()) == 0, tabela.split(' ').contains(it.key()));
    // The other taxpayer's document of the same month stays.
    QCOMPARE(
        m_db->scalar(QStringLiteral("select count(*) from kaddia where CDINSCEST = '000.000.01-9'")).toInt(),
        1);
}

void TestConsultForm::opensOnlyKindsThatHaveAForm()
{
    TF_Princip principal;
    FormulariosDocumento formularios(principal);
    QStringList abertos;
    // Only the DIA kind gets a form here; the callback records the taxpayer and reference it
    // receives.
    formularios.registrar(TipoDocumento::Dia, [&](TF_Princip &p, const Contribuinte &c, const QString &ref) {
        QCOMPARE(&p, &principal);
        abertos << c.nrInscEst + QLatin1Char(' ') + ref;
    });
    TF_Consult consulta(*m_db, m_prompter, formularios);
    QVERIFY(mostrar(consulta));
    // The open button starts disabled while no taxpayer is chosen.
    QVERIFY(!botao(consulta, "BitBtn1")->isEnabled());
    contribuinte(consulta)->setCurrentIndex(1);

    const QList<bool> habilitado{false, true, true, false}; // DS-MEE, DIA, DS, coffee
    // A DS row opens with the DIA form, so row 2 is enabled along with row 1, while DS-MEE and
    // coffee have no registered form.
    for (int i = 0; i < habilitado.size(); ++i) {
        grade(consulta)->setCurrentCell(i, 1);
        QCOMPARE(botao(consulta, "BitBtn1")->isEnabled(), habilitado.at(i));
    }
    // A double click on a kind without a form opens nothing.
    const QTableWidgetItem *cafe = grade(consulta)->item(3, 0);
    // Double-clicks in the viewport at the centre of the coffee row's first cell.
    QTest::mouseDClick(grade(consulta)->viewport(), Qt::LeftButton, {},
                       grade(consulta)->visualItemRect(cafe).center());
    QVERIFY(abertos.isEmpty());
    QVERIFY(consulta.isVisible());

    grade(consulta)->setCurrentCell(2, 0);
    // Opening the DS row of 12/2002 passes that reference and the chosen taxpayer to the form,
    // then accepts and hides the dialog with no message shown.
    QTest::mouseClick(botao(consulta, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(abertos, QStringList{m_ie + QStringLiteral(" 12/2002")});
    QCOMPARE(consulta.result(), int(QDialog::Accepted));
    QVERIFY(!consulta.isVisible());
    QVERIFY(m_prompter.messages.isEmpty());
}

void TestConsultForm::closeButtonLeavesEverythingAsItWas()
{
    TF_Princip principal;
    FormulariosDocumento formularios(principal);
    bool aberto = false;
    formularios.registrar(TipoDocumento::Dia,
                          [&](TF_Princip &, const Contribuinte &, const QString &) { aberto = true; });
    TF_Consult consulta(*m_db, m_prompter, formularios);
    QVERIFY(mostrar(consulta));
    contribuinte(consulta)->setCurrentIndex(1);
    grade(consulta)->setCurrentCell(1, 0);
    // Count of m_ie's DIA rows taken before closing, to prove that Fechar deletes nothing.
    const int antes = contar(QStringLiteral("select count(*) from kaddia where cdinscest = :ins"));

    QPushButton *fechar = botao(consulta, "btn_Fechar");
    QVERIFY(fechar);
    QCOMPARE(fechar->text(), QStringLiteral("Fechar"));
    QTest::mouseClick(fechar, Qt::LeftButton);
    // Fechar rejects and hides the dialog, and the registered form never runs.
    QCOMPARE(consulta.result(), int(QDialog::Rejected));
    QVERIFY(!consulta.isVisible());
    QVERIFY(!aberto);
    QCOMPARE(contar(QStringLiteral("select count(*) from kaddia where cdinscest = :ins")), antes);
    QVERIFY(m_prompter.messages.isEmpty());
}

QTEST_MAIN(TestConsultForm)
#include "test_consult_form.moc"
