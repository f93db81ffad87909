#include "cafe/colunas_cafe.h"
#include "cafe/forms/abrir_cafe.h"
#include "cafe/forms/ajuda_cafe.h"
#include "cafe/forms/cafe.h"
#include "cafe/forms/certific.h"
#include "cafe/selecao_cafe.h"
#include "core/clock.h"
#include "documents/forms/abrir_documento.h"
#include "documents/forms/formularios_documento.h"
#include "registry/contribuinte.h"
#include "shell/ajuda.h"
#include "shell/documento_aberto.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/main_window.h"
#include "shell/grid_typist.h"
#include "shell/modal_watcher.h"
#include "store/database.h"
#include "store/table.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/registros_cafe.h"
#include "support/temp_root.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace diads;
using namespace diads::cafe;
using diads::test::kIeCafe;
using diads::test::whenModal;

// F_Cafe and F_Certific driven as the user drives them, offscreen, over the
// main window: the hand-over from F_TipoDoc, items typed in the grid with a
// certificate, the summary and the stocks, and the F1 topics.
class TestCafeForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void tipoDocAbreOCafe();
    void itensPelaJanela();
    void icmsNegativoNaGrade();
    void topicosDeAjuda();
    void selecaoPelaJanela();
    void selecaoDoCfop_data();
    void selecaoDoCfop();

private:
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    test::FakePrompter m_prompter;
};

namespace {

int coluna(QStringView campo)
{
    for (int c = 0; c < int(kColunasCafe.size()); ++c) {
        if (campo == QStringView(kColunasCafe[c].campo))
            return c;
    }
    return -1;
}

// Values taken into the cells of the current row, as the cell editor hands them over.
void preencher(forms::DbGrid *grade, const QList<QPair<QString, QString>> &valores)
{
    const int linha = grade->currentRow();
    for (const auto &[campo, texto] : valores)
        QVERIFY2(
            grade->gridModel().setData(grade->gridModel().index(linha, coluna(campo)), texto, Qt::EditRole),
            qPrintable(campo));
}

// F_Cafe over the test's data folder, handed the taxpayer as the main window
// hands it, and opened on 03/2005.
struct Janela
{
    explicit Janela(test::FakePrompter &prompter)
        : form(novoFormularioCafe(documento, ajuda, prompter, kIeCafe).release())
    {
        documento.abrir(*form, kIeCafe, QStringLiteral("Armazém Serra Azul Ltda"));
        form->show();
        form->activateWindow();
    }
    ~Janela() { delete form.data(); }
    bool abrir()
    {
        if (!QTest::qWaitForWindowActive(form.data()))
            return false;
        form->abrirReferencia(QStringLiteral("03/2005"));
        return form->isActive();
    }
    double estoqueFinalGravado() const
    {
        return store::Table(form->database(), u"DECCAFE.DB")
            .find({kIeCafe, QStringLiteral("200503")})
            ->value(u"QTGLOBFIM")
            .toDouble();
    }
    DocumentoAberto documento;
    Ajuda ajuda;
    QPointer<TF_Cafe> form;
};

QString celula(const forms::DbGrid *grade, int linha, QStringView campo)
{
    return grade->gridModel()
        .data(grade->gridModel().index(linha, coluna(campo)), Qt::DisplayRole)
        .toString();
}

} // namespace

void TestCafeForm::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    m_prompter = test::FakePrompter();
    diads::clock().setToday(QDate(2005, 4, 5));
    test::gravarContribuinte(*m_db, test::contribuinte(kIeCafe, 0, true));
}

void TestCafeForm::cleanup()
{
    diads::clock().reset();
    m_db.reset();
    m_root.reset();
}

// The coffee choice of F_TipoDoc opens F_Cafe with the month typed there, and
// the main window's document items follow it.
void TestCafeForm::tipoDocAbreOCafe()
{
    TF_Princip principal;
    principal.show();
    FormulariosDocumento formularios(principal);
    registrarFormularioCafe(formularios);
    whenModal([&](QWidget *lista) {
        QVERIFY(QTest::qWaitForWindowActive(lista));
        lista->findChild<forms::DbGrid *>(QStringLiteral("DB_Grade"))->setCurrentRow(0);
        whenModal([&](QWidget *tipo) {
            QVERIFY(QTest::qWaitForWindowActive(tipo));
            auto *ref = tipo->findChild<QLineEdit *>(QStringLiteral("me_Ref"));
            ref->home(false);
            QTest::keyClicks(ref, QStringLiteral("032005"));
            QTest::keyClick(ref, Qt::Key_Tab);
            QTest::mouseClick(tipo->findChild<QRadioButton *>(QStringLiteral("rb_Cafe")), Qt::LeftButton);
            QTest::mouseClick(tipo->findChild<QPushButton *>(QStringLiteral("BtnOk")), Qt::LeftButton);
        });
        QTest::mouseClick(lista->findChild<QPushButton *>(QStringLiteral("CB_Ok")), Qt::LeftButton);
    });
    abrirDocumento(formularios, m_prompter);

    QPointer<TF_Cafe> form = principal.findChild<TF_Cafe *>(QStringLiteral("F_Cafe"));
    QVERIFY(form);
    QVERIFY2(m_prompter.messages.isEmpty(), qPrintable(m_prompter.messages.join(u'\n')));
    auto *janela = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    QVERIFY(janela && janela->isMaximized());
    QVERIFY(form->isActive());
    QCOMPARE(principal.documento().formulario(), static_cast<DocumentForm *>(form.data()));
    QCOMPARE(form->reference(), QStringLiteral("03/2005"));
    QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("me_RefCafe"))->isEnabled());
    QVERIFY(form->grade()->isVisible());
    QCOMPARE(principal.findChild<QLabel *>(QStringLiteral("P_DTRef"))->text(), QStringLiteral("03/2005"));
    for (const char *item : {"Eliminar", "Fechar", "Verifica"})
        QVERIFY2(principal.acao(QString::fromLatin1(item))->isEnabled(), item);
    QCOMPARE(principal.ajuda().arquivo(), QStringLiteral("Help\\DeCafe.HLP"));
    QVERIFY(store::Table(*m_db, u"DECCAFE.DB").find({kIeCafe, QStringLiteral("200503")}));

    principal.documento().fecharDocumento();
    // Nothing of it stays on screen behind a dialog the same menu action opens:
    // a modal loop does not run the pending deletion.
    QVERIFY(form && !form->isVisible());
    QVERIFY(!janela->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);
    QVERIFY(!principal.acao(QStringLiteral("Verifica"))->isEnabled());
}

// Two items typed in the grid, the first with a certificate entered in
// F_Certific; a refused item keeps the row and moves to the field the rule
// names; the summary and the final stock follow the stored items.
void TestCafeForm::itensPelaJanela()
{
    test::gravarCabecalhoCafe(*m_db, QStringLiteral("200502"), 10.0, 100.0);
    Janela j(m_prompter);
    QVERIFY(j.abrir());
    TF_Cafe *form = j.form;
    forms::DbGrid *grade = form->grade();

    // An entry of 40 bags with its certificate of origin.
    QVERIFY(form->novoItem());
    preencher(grade, {{"NRNOTA", "1001"},
                      {"DTNOTA", "10/03/2005"},
                      {"NRINSCEST2", "082000001"},
                      {"CDCONTROLE", "01"},
                      {"STMOVIMENT", "E"},
                      {"CDLOCAL", test::kMunicipio},
                      {"SGLIGA", "AM"},
                      {"TPCAFE", "T1"},
                      {"QTSACAS", "40"},
                      {"CDCFOP", "1101"}});
    bool dialogo = false;
    whenModal([&](QWidget *janela) {
        auto *certificados = qobject_cast<TF_Certific *>(janela);
        QVERIFY(certificados);
        dialogo = true;
        QCOMPARE(certificados->windowTitle(), QStringLiteral("Certificados de Origem/Aproveitamento"));
        forms::DbGrid *linhas = certificados->grade();
        QCOMPARE(linhas->rowCount(), 1); // the new row to type in
        const auto digitar = [&](int coluna, const QString &texto) {
            QVERIFY(linhas->gridModel().setData(linhas->gridModel().index(0, coluna), texto, Qt::EditRole));
        };
        // A wrong check digit keeps the dialog open with the row to correct.
        digitar(0, QStringLiteral("23456-0"));
        digitar(1, QStringLiteral("1500"));
        auto *fechar = certificados->findChild<QPushButton *>(QStringLiteral("OKBtn"));
        QTest::mouseClick(fechar, Qt::LeftButton);
        QVERIFY(certificados->isVisible());
        QVERIFY(m_prompter.messages.last().endsWith(
            QStringLiteral("O digito verificador do Número do certificado é inválido. Efetue a correção ou "
                           "tecle <Esc> para cancelar a linha")));
        digitar(0, QStringLiteral("23456-7"));
        QTest::mouseClick(fechar, Qt::LeftButton);
        QVERIFY(!certificados->isVisible());
    });
    form->abrirCertificados();
    QVERIFY(dialogo);
    QCOMPARE(celula(grade, 0, kCampoValorCertificados), QStringLiteral("1.500,00"));
    QCOMPARE(grade->pendingRow(), 0); // the item must be stored again

    // An exit whose quantity is missing is refused and the focus goes to "Sacas".
    QVERIFY(form->novoItem());
    QCOMPARE(store::Table(*m_db, u"MOVCAFE.DB").count(), 1);
    const int saida = grade->currentRow();
    preencher(grade, {{"NRNOTA", "2001"},
                      {"DTNOTA", "21/03/2005"},
                      {"NRINSCEST2", "082000003"},
                      {"CDCONTROLE", "01"},
                      {"STMOVIMENT", "S"},
                      {"CDLOCAL", test::kMunicipio},
                      {"SGLIGA", "AM"},
                      {"TPCAFE", "T1"},
                      {"CDCFOP", "5101"}});
    QVERIFY(!grade->postPending());
    QCOMPARE(m_prompter.messages.last(),
             (QStringLiteral("Error|DIA/DS/CAFÉ|Preencha a quantidade de sacas de café. Efetue a "
                             "correção ou tecle <Esc> para cancelar a linha")));
    QTRY_COMPARE(grade->currentIndex().column(), coluna(u"QTSACAS"));
    QCOMPARE(grade->pendingRow(), saida);
    preencher(grade, {{"QTSACAS", "15"}});
    QVERIFY(grade->postPending());
    QCOMPARE(store::Table(*m_db, u"MOVCAFE.DB").count(), 2);
    const QList<store::Record> certificados = store::Table(*m_db, u"CERTIFIC.DB").all();
    QCOMPARE(certificados.size(), 1);
    QCOMPARE(certificados.first().text(u"NRCERTIFIC"), QStringLiteral("23456-7"));
    QCOMPARE(certificados.first().text(u"STMOVIMENT"), QStringLiteral("E"));

    // Resumo: code 01 with 40 bags in and 15 taxed out; the stock carried from February.
    QVERIFY(form->mudarPagina(1));
    auto *resumo = form->findChild<QTableWidget *>(QStringLiteral("Grade"));
    QCOMPARE(resumo->rowCount(), 14);
    QCOMPARE(resumo->columnCount(), 4);
    QCOMPARE(resumo->item(0, 2)->text(), QStringLiteral("Saídas"));
    QCOMPARE(resumo->item(1, 3)->text(), QStringLiteral("Não Tribut."));
    QCOMPARE(resumo->item(2, 0)->text(), QStringLiteral("01 - Tributadas internas (dentro do Varunga)"));
    QCOMPARE(resumo->item(2, 1)->text(), QStringLiteral("40"));
    QCOMPARE(resumo->item(2, 2)->text(), QStringLiteral("15"));
    QCOMPARE(resumo->item(2, 3)->text(), QString());
    QCOMPARE(resumo->item(3, 1)->text(), QString());
    auto *inicial = form->findChild<forms::DbEdit *>(QStringLiteral("DBEdit131"));
    auto *final = form->findChild<forms::DbEdit *>(QStringLiteral("DBEdit133"));
    QCOMPARE(inicial->text(), QStringLiteral("100"));
    QCOMPARE(final->text(), QStringLiteral("125"));

    // A new initial stock moves the final stock at once, on screen and stored.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    inicial->setFocus(Qt::TabFocusReason);
    inicial->selectAll();
    QTest::keyClicks(inicial, QStringLiteral("200"));
    QTest::keyClick(inicial, Qt::Key_Tab);
    QCOMPARE(final->text(), QStringLiteral("225"));
    QCOMPARE(j.estoqueFinalGravado(), 225.0);

    // Verifica: the initial stock no longer continues February's final stock.
    form->verifyPending();
    QCOMPARE(m_prompter.messages.last(), QStringLiteral("Report|") + kIeCafe);
    QVERIFY(m_prompter.reportLines.contains(
        QStringLiteral(". Estoque Inicial diferente do Estoque Final do mês anterior")));

    // Deleting the exit takes it out of the summary and of the final stock.
    QVERIFY(form->mudarPagina(0));
    for (int l = 0; l < grade->rowCount(); ++l) {
        if (grade->record(l).text(u"NRNOTA") == QLatin1String("2001"))
            QVERIFY(grade->setCurrentRow(l));
    }
    form->excluirItem();
    QCOMPARE(grade->rowCount(), 1);
    QCOMPARE(j.estoqueFinalGravado(), 240.0);
    QCOMPARE(m_prompter.messages.size(), 3);

    // Eliminar: the declaration goes with its items and certificates, and the form closes.
    m_prompter.answers = {true};
    form->deleteDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!j.form);
    QVERIFY(!store::Table(*m_db, u"DECCAFE.DB").find({kIeCafe, QStringLiteral("200503")}));
    QCOMPARE(store::Table(*m_db, u"MOVCAFE.DB").count(), 0);
    QCOMPARE(store::Table(*m_db, u"CERTIFIC.DB").count(), 0);
}

// F1 on a column asks for its topic, and every topic the coffee windows name
// is in the coffee help file.
// A minus typed in "ICMS Recolhido" is refused with its own message and stays
// in the cell for correction; nothing is stored.
void TestCafeForm::icmsNegativoNaGrade()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir());
    forms::DbGrid *grade = j.form->grade();
    QVERIFY(j.form->novoItem());
    const QModelIndex icms = grade->gridModel().index(grade->currentRow(), coluna(u"VLICMSREC"));
    const QVariant antes = grade->gridModel().data(icms, Qt::EditRole);
    test::typeInGrid(*grade, icms, {QStringLiteral("click"), QStringLiteral("-5"), QStringLiteral("tab")});
    QCOMPARE(m_prompter.messages,
             QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|O campo não pode ter valor negativo!")});
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("-5"));
    QCOMPARE(grade->currentIndex(), icms);
    QCOMPARE(grade->gridModel().data(icms, Qt::EditRole), antes);
    QCOMPARE(store::Table(*m_db, u"MOVCAFE.DB").count(), 0);
}

void TestCafeForm::topicosDeAjuda()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir());
    TF_Cafe *form = j.form;
    QSignalSpy pedidos(form, &TF_Cafe::ajudaPedida);
    forms::DbGrid *grade = form->grade();
    QVERIFY(form->novoItem());
    grade->setCurrentIndex(grade->gridModel().index(0, coluna(u"CDCFOP")));
    QTest::keyClick(grade, Qt::Key_F1);
    QCOMPARE(pedidos.count(), 1);
    QCOMPARE(pedidos.at(0).at(0).toString(), QStringLiteral("Help\\DeCafe.HLP"));
    QCOMPARE(pedidos.at(0).at(1).toString(), topicoAjudaCafe(u"CDCFOP"));

    QFile arquivo(QDir(QStringLiteral(DIADS_HELP_DIR)).filePath(QStringLiteral("DeCafe.HLP")));
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QString ajuda = QString::fromUtf8(arquivo.readAll());
    const QStringList topicos = topicosAjudaCafe();
    QCOMPARE(topicos.size(), int(kColunasCafe.size()) + 2);
    for (const QString &topico : topicos)
        QVERIFY2(ajuda.contains(QStringLiteral("<a name=\"%1\">").arg(topico)), qPrintable(topico));
}

// The selection button of the CFOP column lists the codes of the month's table
// and puts the chosen code in the cell, starting the row's edit.
void TestCafeForm::selecaoPelaJanela()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir());
    forms::DbGrid *grade = j.form->grade();
    QVERIFY(j.form->novoItem());
    grade->setCurrentIndex(grade->gridModel().index(0, coluna(u"CDCFOP")));
    auto *botao = j.form->findChild<QToolButton *>(QStringLiteral("btn_Pesquisa"));
    QVERIFY(botao && botao->isVisible());
    QStringList titulos;
    whenModal([&](QWidget *janela) {
        QCOMPARE(janela->objectName(), QStringLiteral("F_Pesquisa"));
        auto *linhas = janela->findChild<QTableView *>(QStringLiteral("dbg_Selecao"));
        for (int c = 0; c < linhas->model()->columnCount(); ++c)
            titulos << linhas->model()->headerData(c, Qt::Horizontal).toString();
        QTest::keyClicks(janela->findChild<QLineEdit *>(QStringLiteral("ed_Pesq")), QStringLiteral("5101"));
        QTest::mouseClick(janela->findChild<QPushButton *>(QStringLiteral("bt_OK")), Qt::LeftButton);
    });
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")}));
    QCOMPARE(celula(grade, 0, u"CDCFOP"), QStringLiteral("5101"));
    QCOMPARE(j.form->declaracao().itemPendente().cdCfop, QStringLiteral("5101"));
    QCOMPARE(grade->pendingRow(), 0);
    QVERIFY(m_prompter.messages.isEmpty());
}

void TestCafeForm::selecaoDoCfop_data()
{
    QTest::addColumn<QString>("aammref");
    QTest::addColumn<QString>("consulta");
    QTest::newRow("12/2002") << "200212"
                             << "select CDCFOP, DSCFOP from CFOP where VSCFOP=1";
    QTest::newRow("01/2003") << "200301"
                             << "select CDCFOP, DSCFOP from CFOP where VSCFOP=2";
    QTest::newRow("12/2003") << "200312"
                             << "select CDCFOP, DSCFOP from CFOP where VSCFOP=2";
    QTest::newRow("01/2004") << "200401"
                             << "select CDCFOP, DSCFOP from CFOP where VSCFOP=3";
}

// The CFOP selection lists the code table of the declaration's month.
void TestCafeForm::selecaoDoCfop()
{
    QFETCH(QString, aammref);
    QFETCH(QString, consulta);
    const std::optional<SelecaoCafe> s = selecaoDaColuna(u"CDCFOP", aammref);
    QVERIFY(s);
    QCOMPARE(s->consulta, consulta);
    QCOMPARE(s->titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")}));
    // Its rows run on the data folder.
    QVERIFY(!m_db->select(s->consulta).isEmpty());
    QVERIFY(!selecaoDaColuna(u"NRNOTA", aammref));
}

QTEST_MAIN(TestCafeForm)
#include "test_cafe_form.moc"
