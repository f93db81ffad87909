/*
 * Drives the DIA declaration form offscreen with real key and mouse events, and checks what the
 * document's rules keep on screen, in memory and in the database. Janela builds a form over its
 * own DocumentoAberto and Ajuda and wraps the typing, lookup and grid helpers the tests share.
 * init gives each test a fresh temporary data folder, a database and VRTE values for six months at
 * 2,00. cleanup destroys windows pending deletion before dropping the database and then its
 * folder. Results are read three ways: from the widgets, from form->declaracao() in memory, and
 * from DeclaracaoDia::ler and lerLinhas on the database. FakePrompter records every prompt as
 * "Kind|Title|Text" and supplies the scripted answers and dates.
 */
#include "../shell/grid_typist.h"

#include "core/clock.h"
#include "core/user_error.h"
#include "dia/forms/abrir_dia.h"
#include "dia/forms/dia.h"
#include "dia/mensagens_dia.h"
#include "documents/forms/formularios_documento.h"
#include "registry/contribuinte.h"
#include "shell/ajuda.h"
#include "shell/documento_aberto.h"
#include "shell/forms/data_source.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/db_lookup_combo.h"
#include "shell/forms/form_bindings.h"
#include "shell/forms/main_window.h"
#include "store/database.h"
#include "support/fake_prompter.h"
#include "support/registros_dia.h"
#include "support/temp_root.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace diads;
using namespace diads::dia;
using diads::test::kIe;

namespace {

// Expected prompts whose title is the application's are built from this, so they follow the title
// constant rather than a copy of its text.
const QString kTitulo = QString::fromUtf8(kTituloAplicacao);

// F_Dia over the test's data folder, handed the taxpayer as the main window hands it.
struct Janela
{
    // The form is released into a QPointer so that a deferred delete made by the form or the
    // document nulls it, which lets the tests check !j.form. The document is opened before show so
    // the form is bound to the taxpayer before it first appears.
    explicit Janela(test::FakePrompter &prompter)
        : form(novoFormularioDia(documento, ajuda, prompter, kIe).release())
    {
        documento.abrir(*form, kIe, QStringLiteral("Padaria Pão Quente ME"));
        form->show();
        form->activateWindow();
    }
    // If the form was already destroyed, the QPointer is null and deleting it does nothing, so
    // tests that close the form do not double-delete.
    ~Janela() { delete form.data(); }

    // Returns false if the window never becomes active, because keyboard-driven helpers need
    // focus. Otherwise it returns whether the reference was accepted: a refused reference leaves
    // the form inactive.
    bool abrir(const QString &ref)
    {
        if (!QTest::qWaitForWindowActive(form.data()))
            return false;
        form->abrirReferencia(ref);
        return form->isActive();
    }

    // Looks a child up by object name and type. It returns null when the name or the type does not
    // match, and callers dereference the result without a check.
    template <typename T = QWidget> T *achar(const char *nome) const
    {
        return form->findChild<T *>(QString::fromLatin1(nome));
    }
    QString texto(const char *controle) const { return achar<QLineEdit>(controle)->text(); }
    // Reads the field from the in-memory record of the declaration, not from the database, so it
    // sees a value as soon as the control posts it.
    QVariant valor(const char *campo) const
    {
        return form->declaracao().declaracao().registro().value(QString::fromLatin1(campo));
    }

    // Types into an edit as the user does, without leaving it.
    void escrever(const char *controle, const QString &digitado)
    {
        auto *edit = achar<forms::DbEdit>(controle);
        edit->setFocus(Qt::TabFocusReason);
        // On a masked edit, focus may leave the cursor anywhere. Going home without selecting
        // makes the typed characters fill the mask from its first position.
        if (!edit->editMask().isEmpty())
            edit->home(false);
        QTest::keyClicks(edit, digitado);
    }
    // ...and leaves it with Tab.
    void digitar(const char *controle, const QString &digitado)
    {
        escrever(controle, digitado);
        // Tab is what makes the control validate and post its value. escrever alone leaves the
        // value pending.
        QTest::keyClick(achar<QWidget>(controle), Qt::Key_Tab);
    }

    forms::DbGrid *grade(Lado lado) const
    {
        // Grade1 holds the entry lines and Grade2 the exit lines.
        return achar<forms::DbGrid>(lado == Lado::Entradas ? "Grade1" : "Grade2");
    }
    // Matches a line by its NRLINHA text and returns its row, or -1 when no line has that number.
    // Callers pass the result straight on as a row.
    int linha(Lado lado, const QString &numero) const
    {
        const QList<store::Record> &linhas = grade(lado)->records();
        for (int i = 0; i < linhas.size(); ++i) {
            if (linhas.at(i).text(u"NRLINHA") == numero)
                return i;
        }
        return -1;
    }
    // Types a value in a cell of a line grid as the user does and takes it with Enter.
    void digitarCelula(Lado lado, int linha, ColunaLinha coluna, const QString &digitado)
    {
        forms::DbGrid *g = grade(lado);
        g->setFocus(Qt::OtherFocusReason);
        // The current cell is set before any key is sent, so the typed text starts an edit in that
        // cell.
        g->setCurrentIndex(g->gridModel().index(linha, int(coluna)));
        // The focus widget is looked up again for every character, so once the first key opens an
        // editor and the grid hands focus to it, the remaining keys reach the editor. Key_unknown
        // with text describes each key only by the character it types.
        for (const QChar c : digitado)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        // Return takes the cell's value into the line, but the line itself is only posted when the
        // row or the page is left.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    bool editavel(Lado lado, int linha, ColunaLinha coluna) const
    {
        const forms::DbGridModel &m = grade(lado)->gridModel();
        // A cell counts as editable only when the grid model flags it ItemIsEditable, so locked
        // columns show up here without any attempt to type in them.
        return m.flags(m.index(linha, int(coluna))) & Qt::ItemIsEditable;
    }
    QString total(const char *tabela, int linha, int coluna) const
    {
        // The cell may hold no item, in which case this dereferences null.
        return achar<QTableWidget>(tabela)->item(linha, coluna)->text();
    }

    // These members are declared before form on purpose: the member initializer of form reads
    // documento and ajuda, and members are constructed in declaration order.
    DocumentoAberto documento;
    Ajuda ajuda;
    QPointer<TF_Dia> form;
};

void descartarJanelasFechadas()
{
    // Windows closed with deleteLater are destroyed only when the deferred deletes are dispatched.
    // Until this runs, QPointers to them stay set and the closing cannot be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The test's taxpayer's DIA-ICMS of 03/2004 opened as the main window opens it.
bool abrirDia(FormulariosDocumento &formularios)
{
    Contribuinte c = Contribuinte::novo();
    c.nrInscEst = kIe;
    c.dsRazaoSoc = QStringLiteral("Padaria Pão Quente ME");
    // Goes through FormulariosDocumento, the path the main window uses, rather than constructing
    // the form directly.
    return formularios.abrir(TipoDocumento::Dia, c, QStringLiteral("03/2004"));
}

} // namespace

// The declaration form driven as the user drives it, offscreen: what is typed
// goes through the document's rules and the window shows what they keep.
class TestDiaForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void entregaPelaJanelaPrincipal();
    void referenciaRecusadaNaoDeixaRegistro_data();
    void referenciaRecusadaNaoDeixaRegistro();
    void dsDigitadaNasDuasGrades();
    void formaForaDoPrazoPreencheAMulta();
    void valorRecusadoMantemOAnterior_data();
    void valorRecusadoMantemOAnterior();
    void mudancaRecusadaNaConfirmacaoNaoMudaNada_data();
    void mudancaRecusadaNaConfirmacaoNaoMudaNada();
    void paginaExigeOTipo();
    void legendasAcompanhamAGrade();
    void f1AbreOTopicoDaLinha_data();
    void f1AbreOTopicoDaLinha();
    void fecharGravaEdicoesPendentes_data();
    void fecharGravaEdicoesPendentes();
    void valorRecusadoAoFecharMantemODocumento();
    void escDescartaALinha();
    void verificarGravaAntesEVoltaAEditar();
    void botoesDuaEntregamALinha();
    void eliminar_data();
    void eliminar();
    void controlesSeguemODocumento_data();
    void controlesSeguemODocumento();
    void tabPulaCamposBloqueados_data();
    void tabPulaCamposBloqueados();
    void novaDiaAbreNoTipo();
    void textoDigitadoNoValor_data();
    void textoDigitadoNoValor();
    void digitadoFicaNaCelulaClicada_data();
    void digitadoFicaNaCelulaClicada();

private:
    // Reads the declaration from the database and returns nullopt when nothing is stored for the
    // reference. It shows what was saved, as opposed to what the form holds.
    std::optional<DeclaracaoDia> gravada(const QString &ref) const
    {
        return DeclaracaoDia::ler(*m_db, kIe, ref);
    }

    // Owns the temporary data folder. It must outlive m_db, which cleanup ensures by resetting
    // m_db first.
    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
    // Reset in init so that each test starts with no recorded messages and no queued answers or
    // dates.
    test::FakePrompter m_prompter;
};

void TestDiaForm::init()
{
    m_root = std::make_unique<test::TempRoot>();
    m_root->createDataFolder();
    m_db = std::make_unique<store::Database>(m_root->dataFolder());
    // VRTE is seeded only for 02/2004, 03/2004 and 10/2004 through 01/2005. Any other month a test
    // opens or files in needs its own gravarVrte, or is refused.
    for (const char *mes : {"200402", "200403", "200410", "200411", "200412", "200501"})
        test::gravarVrte(*m_db, QString::fromLatin1(mes), 2.0);
    m_prompter = test::FakePrompter();
}

void TestDiaForm::cleanup()
{
    // Windows the test closed are destroyed first, while their database still exists. Then the
    // database is released before the folder it lives in is removed.
    descartarJanelasFechadas();
    m_db.reset();
    m_root.reset();
}

void TestDiaForm::entregaPelaJanelaPrincipal()
{
    TF_Princip principal;
    principal.show();
    FormulariosDocumento formularios(principal);
    registrarFormularioDia(formularios);
    // Only DIA-ICMS/DS documents have their form: the others are not opened.
    QVERIFY(formularios.possui(TipoDocumento::Dia));
    QVERIFY(!formularios.possui(TipoDocumento::DsMee));
    QVERIFY(!formularios.possui(TipoDocumento::Cafe));

    QVERIFY(abrirDia(formularios));
    QPointer<TF_Dia> form = principal.findChild<TF_Dia *>(QStringLiteral("F_Dia"));
    QVERIFY(form);
    // Opened from the main window, the form lives inside an MDI subwindow shown maximized.
    auto *janela = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    QVERIFY(janela && janela->isMaximized());
    QVERIFY(form->isActive());
    QCOMPARE(form->pagina(), PaginaDia::QuadrosAB);
    auto *ref = form->findChild<QLineEdit *>(QStringLiteral("me_Ref"));
    QCOMPARE(ref->text(), QStringLiteral("03/2004"));
    // Once the reference is accepted, the reference edit is disabled, so the month cannot be
    // changed in place.
    QVERIFY(!ref->isEnabled());
    QCOMPARE(principal.findChild<QLabel *>(QStringLiteral("P_DTRef"))->text(), QStringLiteral("03/2004"));
    QCOMPARE(principal.findChild<QLabel *>(QStringLiteral("InscEst"))->text(), kIe);
    for (const char *item : {"Eliminar", "Fechar", "Verifica"})
        QVERIFY(principal.acao(QString::fromLatin1(item))->isEnabled());
    QCOMPARE(principal.ajuda().arquivo(), QStringLiteral("Help\\ICMS2004.HLP"));
    // Opening the month already stores a record, before anything has been typed.
    QVERIFY(gravada(QStringLiteral("03/2004")));

    // Closing the program posts the pending edit and only then ends.
    auto *vl16 = form->findChild<forms::DbEdit *>(QStringLiteral("DBEdit1"));
    // The main window is activated first so the typed keys reach the edit.
    principal.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    vl16->setFocus(Qt::TabFocusReason);
    // No Tab is sent, so "42,5" is still pending when close runs; the stored 42.5 then proves that
    // closing posted it.
    QTest::keyClicks(vl16, QStringLiteral("42,5"));
    QVERIFY(principal.close());
    descartarJanelasFechadas();
    QVERIFY(!form);
    QCOMPARE(gravada(QStringLiteral("03/2004"))->valor(u"VLICMSDIF").value(), 42.5);
    // After the close, the reference label on the main window is cleared.
    QCOMPARE(principal.findChild<QLabel *>(QStringLiteral("P_DTRef"))->text(), QString());
}

void TestDiaForm::referenciaRecusadaNaoDeixaRegistro_data()
{
    // entregue is what is typed as the reference, mostrada what the edit must still show, mensagem
    // the one expected prompt, and comVrteAbre whether registering the month's VRTE then lets the
    // reference open.
    QTest::addColumn<QString>("entregue");
    QTest::addColumn<QString>("mostrada");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("comVrteAbre");
    QTest::newRow("sem VRTE")
        << "05/2004"
        << "05/2004"
        << "Error|Erro|VRTE não registrada para o mês solicitado. Acesse a tabela de VRTE no "
           "menu e informe o valor."
        << true;
    // References after 12/2005 are refused for their date, so registering their VRTE does not open
    // them.
    QTest::newRow("depois de 12/2005")
        << "01/2006"
        << "01/2006"
        << "Error|Erro!|Para declarar referências posteriores a 12/2005, utilize o programa da PAVEX."
        << false;
}

void TestDiaForm::referenciaRecusadaNaoDeixaRegistro()
{
    QFETCH(QString, entregue);
    QFETCH(QString, mostrada);
    QFETCH(QString, mensagem);
    QFETCH(bool, comVrteAbre);

    Janela j(m_prompter);
    // abrir returns false because the refused reference leaves the form inactive.
    QVERIFY(!j.abrir(entregue));
    QCOMPARE(m_prompter.messages, QStringList{mensagem});
    auto *ref = j.achar<QLineEdit>("me_Ref");
    QVERIFY(ref->isEnabled());
    // Focus returns to the reference with all of its text selected, ready to be typed over.
    QCOMPARE(QApplication::focusWidget(), ref);
    QCOMPARE(ref->text(), mostrada);
    QCOMPARE(ref->selectedText(), mostrada);
    // Nothing is stored for the refused month, and the document has no reference.
    QVERIFY(!gravada(mostrada));
    QCOMPARE(j.documento.dtRef(), QString());

    // With the VRTE of the month registered, leaving the edit again opens the declaration.
    test::gravarVrte(*m_db, mostrada.right(4) + mostrada.left(2), 2.0);
    QTest::keyClick(ref, Qt::Key_Tab);
    // Tab out of the reference edit retries the opening, so no abrir call is needed here.
    QCOMPARE(j.form->isActive(), comVrteAbre);
    if (!comVrteAbre)
        return;
    QCOMPARE(j.documento.dtRef(), mostrada);
    QVERIFY(gravada(mostrada));
}

void TestDiaForm::dsDigitadaNasDuasGrades()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_1")->click(); // DS: no question while no kind is stored
    // No revenue yet: the first band, 18 VRTE of 2,00.
    QCOMPARE(j.texto("vl04"), QStringLiteral("36,00"));

    QVERIFY(j.form->mudarPagina(PaginaDia::Entradas));
    j.digitarCelula(Lado::Entradas, 0, ColunaLinha::Contabil, QStringLiteral("1234,5"));
    // Under DS, the entry lines do not take a base value.
    QVERIFY(!j.editavel(Lado::Entradas, 0, ColunaLinha::Base));

    QVERIFY(j.form->mudarPagina(PaginaDia::Saidas));
    const int vendasEstado = j.linha(Lado::Saidas, QStringLiteral("5100"));
    const int vendasFora = j.linha(Lado::Saidas, QStringLiteral("6100"));
    QVERIFY(vendasEstado >= 0 && vendasFora >= 0);
    QVERIFY(!j.editavel(Lado::Saidas, vendasEstado, ColunaLinha::Imposto));
    QVERIFY(!j.editavel(Lado::Saidas, vendasEstado, ColunaLinha::Outros));
    QVERIFY(j.editavel(Lado::Saidas, j.linha(Lado::Saidas, QStringLiteral("5900")), ColunaLinha::Outros));
    j.digitarCelula(Lado::Saidas, vendasEstado, ColunaLinha::Base, QStringLiteral("6000"));
    // Leaving the line posts it: 3000 VRTE, 2 % over the revenue beyond 1000 VRTE.
    j.digitarCelula(Lado::Saidas, vendasFora, ColunaLinha::Base, QStringLiteral("4000"));
    // Worked example: 6000 / 2,00 = 3000 VRTE. 2 % of the 2000 VRTE above 1000 is 40 VRTE, which
    // is 80,00.
    QCOMPARE(j.texto("vl04"), QStringLiteral("80,00"));
    // Leaving the page posts the other: 5000 VRTE, 3 % beyond 4000 VRTE plus 60 VRTE.
    QVERIFY(j.form->mudarPagina(PaginaDia::QuadrosAB));
    // Worked example: 10000 / 2,00 = 5000 VRTE. 3 % of the 1000 VRTE above 4000 is 30 VRTE, and 30
    // + 60 = 90 VRTE, which is 180,00. The same amount reaches vl14 and the due value.
    QCOMPARE(j.texto("vl04"), QStringLiteral("180,00"));
    QCOMPARE(j.texto("vl14"), QStringLiteral("180,00"));
    QCOMPARE(j.texto("DBE_VLVenc40"), QStringLiteral("180,00"));
    QCOMPARE(j.achar<QComboBox>("DBL_CDVenc40")->currentText(), QStringLiteral("133-3"));

    j.digitar("vl10", QStringLiteral("30"));
    // The 30 typed in vl10 comes off the total: 180,00 − 30,00 = 150,00 in both vl14 and the due
    // value, and vl11 repeats the 30.
    QCOMPARE(j.texto("vl14"), QStringLiteral("150,00"));
    QCOMPARE(j.texto("DBE_VLVenc40"), QStringLiteral("150,00"));
    QCOMPARE(j.texto("vl11"), QStringLiteral("30,00"));

    QVERIFY(j.form->mudarPagina(PaginaDia::Totais));
    // Totals are shown with a dot for thousands. Row 4 of the exits adds the two bases, 6000 +
    // 4000 = 10000.
    QCOMPARE(j.total("sg_Entradas", 1, 1), QStringLiteral("1.234,50"));
    QCOMPARE(j.total("sg_Saidas", 1, 2), QStringLiteral("6.000,00"));
    QCOMPARE(j.total("sg_Saidas", 2, 2), QStringLiteral("4.000,00"));
    QCOMPARE(j.total("sg_Saidas", 4, 2), QStringLiteral("10.000,00"));
    // The two tables stand one above the other, column under column.
    auto *entradas = j.achar<QTableWidget>("sg_Entradas");
    auto *saidas = j.achar<QTableWidget>("sg_Saidas");
    QCOMPARE(entradas->geometry().left(), saidas->geometry().left());
    for (int c = 0; c < entradas->columnCount(); ++c)
        QCOMPARE(entradas->columnWidth(c), saidas->columnWidth(c));
    // The whole DS flow runs without a single prompt.
    QVERIFY(m_prompter.messages.isEmpty());
}

void TestDiaForm::formaForaDoPrazoPreencheAMulta()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("11/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();
    // An amount is typed in field 23 first, so choosing the late form must overwrite it, which is
    // why the warning below is expected.
    j.digitar("DBE_VLOutros23", QStringLiteral("5"));
    // Queues the filing date the prompter returns when the late form asks for it.
    m_prompter.dates = {QDate(2005, 1, 10)};
    j.achar<QRadioButton>("DBRdG_FrmApr_2")->click();

    QVERIFY(j.achar<QRadioButton>("DBRdG_FrmApr_2")->isChecked());
    // The warning is checked as the second recorded message; only its position and text are
    // asserted.
    QCOMPARE(m_prompter.messages.value(1), QStringLiteral("Warning|") + kTitulo + QLatin1Char('|') +
                                               QString::fromUtf8(kMsgDadosMultaRemovidos));
    // 30 VRTE of January 2005.
    QCOMPARE(j.achar<QComboBox>("DBL_CDVenc47")->currentText(), QStringLiteral("801-0"));
    QCOMPARE(j.texto("DBE_DTVenc47"), QStringLiteral("31/01/2005"));
    QCOMPARE(j.texto("DBE_VLVenc47"), QStringLiteral("60,00"));
    QCOMPARE(j.texto("DBE_DSOutros23"), QStringLiteral("Multa DIA/DS fora do prazo"));
    QCOMPARE(j.texto("DBE_VLOutros23"), QStringLiteral("60,00"));
    for (const char *controle :
         {"DBL_CDVenc47", "DBE_DTVenc47", "DBE_VLVenc47", "DBE_DSOutros23", "DBE_VLOutros23"})
        QVERIFY2(forms::isLocked(j.achar(controle)), controle);
    QVERIFY(!forms::isLocked(j.achar("DBE_VLVenc40")));
}

void TestDiaForm::valorRecusadoMantemOAnterior_data()
{
    // tipo 0 clicks the DIA-ICMS kind button and 1 the DS button. valido is typed first and must
    // store anterior. recusado must then be refused with mensagem.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valido");
    QTest::addColumn<QString>("recusado");
    QTest::addColumn<QVariant>("anterior");
    QTest::addColumn<QString>("mensagem");

    const QString titulo = QStringLiteral("Error|") + kTitulo + QLatin1Char('|');
    QTest::newRow("negativo") << 0 << "vl01"
                              << "VLDEBPER"
                              << "10"
                              << "-5" << QVariant(10.0)
                              << titulo + QStringLiteral("Os campos não podem ter valores negativos!");
    QTest::newRow("três casas") << 0 << "vl02"
                                << "VLDEBOUT"
                                << "1,5"
                                << "1,234" << QVariant(1.5)
                                << titulo +
                                       QStringLiteral("O número pode ter no máximo duas casas decimais!");
    QTest::newRow("acima do limite") << 0 << "DBEdit1"
                                     << "VLICMSDIF"
                                     << "999999999,99"
                                     << "1000000000" << QVariant(999999999.99)
                                     << titulo +
                                            QStringLiteral("O valor digitado não pode exceder 999999999,99!");
    // Under DS with no revenue, the debit total is 36,00 (18 VRTE at 2,00), so 36,01 in field 10
    // is one cent over it.
    QTest::newRow("campo 10 acima do 04")
        << 1 << "vl10"
        << "VLOUTROS10"
        << "10"
        << "36,01" << QVariant(10.0)
        << QStringLiteral(
               "Error|Erro!|O valor do crédito informado no campo 10 não deve exceder o Total do Débito.");
    // The date edit is masked, so "01032004" fills it as 01/03/2004. The same digits for October
    // fall outside the accepted due window.
    QTest::newRow("vencimento fora da janela") << 0 << "DBEdit26"
                                               << "DTVENC41"
                                               << "01032004"
                                               << "01102004" << QVariant(QDate(2004, 3, 1))
                                               << titulo + QStringLiteral("Data de Vencimento Inválida");
}

void TestDiaForm::valorRecusadoMantemOAnterior()
{
    QFETCH(int, tipo);
    QFETCH(QString, controle);
    QFETCH(QString, campo);
    QFETCH(QString, valido);
    QFETCH(QString, recusado);
    QFETCH(QVariant, anterior);
    QFETCH(QString, mensagem);

    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>(tipo == 0 ? "DBRdG_TpDia_0" : "DBRdG_TpDia_1")->click();
    const QByteArray nome = controle.toLatin1();
    j.digitar(nome.constData(), valido);
    QCOMPARE(j.valor(campo.toLatin1().constData()), anterior);
    // Snapshot of the whole in-memory declaration, so the comparison below catches any field the
    // refusal touched, not only the one typed.
    const DeclaracaoDia antes = j.form->declaracao().declaracao();

    j.digitar(nome.constData(), recusado);
    QCOMPARE(m_prompter.messages.value(0), mensagem);
    QVERIFY(j.form->declaracao().declaracao() == antes);
    // The user stays on the control to correct the value; Esc shows the kept one.
    auto *edit = j.achar<forms::DbEdit>(nome.constData());
    QCOMPARE(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Escape);
    // Esc puts the stored value back into the edit, which shows the refusal kept the previous
    // value.
    QCOMPARE(edit->value(), anterior);
}

void TestDiaForm::mudancaRecusadaNaConfirmacaoNaoMudaNada_data()
{
    // botao is the radio button clicked, responde the yes/no answer queued, data the date the
    // prompter returns (empty for none), and pergunta the prefix the last prompt must start with.
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("responde");
    QTest::addColumn<std::optional<QDate>>("data");
    QTest::addColumn<QString>("pergunta");

    QTest::newRow("DS para DS Indústria")
        << "DBRdG_TpDia_2" << false << std::optional<QDate>()
        << QStringLiteral("Question|Confirma?|Confirma alteração no Tipo da DIA-ICMS ? ");
    QTest::newRow("fora do prazo sem a data")
        << "DBRdG_FrmApr_2" << true << std::optional<QDate>() << QStringLiteral("Date|16/04/2004");
    // 10/03/2005 falls in a month with no VRTE seeded, so the change is refused after the date is
    // given.
    QTest::newRow("fora do prazo sem VRTE do mês")
        << "DBRdG_FrmApr_3" << true << std::optional<QDate>(QDate(2005, 3, 10))
        << QStringLiteral(
               "Error|Erro|VRTE não registrada para o mês 03/2005.\rAcesse a Tabela de VRTE no menu e "
               "informe o valor.");
}

void TestDiaForm::mudancaRecusadaNaConfirmacaoNaoMudaNada()
{
    QFETCH(QString, botao);
    QFETCH(bool, responde);
    QFETCH(std::optional<QDate>, data);
    QFETCH(QString, pergunta);

    // Fixes today's date, on which the late-form date prompt and its default depend.
    diads::clock().setToday(QDate(2004, 4, 16));
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_1")->click();
    QVERIFY(j.form->mudarPagina(PaginaDia::Saidas));
    // Builds a state to protect: a posted exit line (80,00 by the DS bands) and 20 in vl10,
    // leaving 60,00 in vl14.
    j.digitarCelula(Lado::Saidas, j.linha(Lado::Saidas, QStringLiteral("5100")), ColunaLinha::Base,
                    QStringLiteral("6000"));
    QVERIFY(j.form->mudarPagina(PaginaDia::QuadrosAB));
    j.digitar("vl10", QStringLiteral("20"));
    const DeclaracaoDia antes = j.form->declaracao().declaracao();
    const QList<LinhaDia> saidas = j.form->declaracao().linhas(Lado::Saidas);

    m_prompter.answers = {responde};
    m_prompter.dates = {data};
    auto *escolhido = j.achar<QRadioButton>(botao.toLatin1().constData());
    escolhido->click();

    // Only the last prompt is checked, and only by its prefix.
    QVERIFY(m_prompter.messages.value(m_prompter.messages.size() - 1).startsWith(pergunta));
    // The clicked button falls back, and the previous kind and form of filing stay checked.
    QVERIFY(!escolhido->isChecked());
    QVERIFY(j.achar<QRadioButton>("DBRdG_TpDia_1")->isChecked());
    QVERIFY(j.achar<QRadioButton>("DBRdG_FrmApr_0")->isChecked());
    QVERIFY(j.form->declaracao().declaracao() == antes);
    QVERIFY(j.form->declaracao().linhas(Lado::Saidas) == saidas);
    QCOMPARE(j.texto("vl14"), QStringLiteral("60,00"));
    QCOMPARE(j.texto("DBE_VLVenc47"), QString());
}

void TestDiaForm::paginaExigeOTipo()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    // With no kind chosen, the page change is refused. The form stays on the first page and focus
    // goes to the first kind button.
    QVERIFY(!j.form->mudarPagina(PaginaDia::Entradas));
    QCOMPARE(m_prompter.messages,
             QStringList{QStringLiteral("Error|Erro!|Selecione o tipo para a DIA-ICMS.")});
    QCOMPARE(j.form->pagina(), PaginaDia::QuadrosAB);
    QCOMPARE(QApplication::focusWidget(), j.achar<QWidget>("DBRdG_TpDia_0"));
    // A click on the tab runs the same rule.
    QTabWidget *notebook = j.achar<QTabWidget>("TN_Doc");
    // The click lands on the center of the Totais tab, so the tab bar goes through the same check
    // and a second error is recorded.
    QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {},
                      notebook->tabBar()->tabRect(int(PaginaDia::Totais)).center());
    QCOMPARE(j.form->pagina(), PaginaDia::QuadrosAB);
    QCOMPARE(m_prompter.messages.size(), 2);
}

void TestDiaForm::legendasAcompanhamAGrade()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();
    QVERIFY(j.form->mudarPagina(PaginaDia::Entradas));
    forms::DbGrid *grade = j.grade(Lado::Entradas);
    auto *legendas = j.achar<QTableWidget>("DescLab");
    const QStringList esperadas = j.form->declaracao().legendas(Lado::Entradas);
    // The caption table has one row more than the declaration has captions; row 0 holds the first
    // caption.
    QCOMPARE(legendas->rowCount(), esperadas.size() + 1);
    QCOMPARE(legendas->item(0, 0)->text(), esperadas.at(0));
    QVERIFY(j.achar("Est1")->isVisible());

    const int ultima = grade->rowCount() - 1;
    grade->setCurrentIndex(grade->gridModel().index(ultima, 0));
    // rowAt(0) above 0 proves that selecting the last line scrolled the grid.
    QVERIFY(grade->rowAt(0) > 0);
    // Row i of the captions stays beside line i.
    for (const int y : {1, grade->viewport()->height() / 2, grade->rowViewportPosition(ultima) + 1})
        QCOMPARE(legendas->rowAt(y), grade->rowAt(y));
    QCOMPARE(legendas->item(ultima, 0)->text(), esperadas.last());
    // After the scroll, Est1 is hidden and Est3 shown.
    QVERIFY(!j.achar("Est1")->isVisible());
    QVERIFY(j.achar("Est3")->isVisible());
}

void TestDiaForm::f1AbreOTopicoDaLinha_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("legenda");
    // Up to 2002 the captions start with the short CFOP form, and from 2003 with the longer one.
    QTest::newRow("leiaute até 2002") << "03/2002"
                                      << "1.10 Compras para";
    QTest::newRow("leiaute de 2003") << "03/2003"
                                     << "1.100 Compras para";
    QTest::newRow("leiaute de 2004") << "03/2004"
                                     << "1.100 Compras para";
}

void TestDiaForm::f1AbreOTopicoDaLinha()
{
    QFETCH(QString, ref);
    QFETCH(QString, legenda);
    // init seeds only 2004 and 2005 months, so the older references get their VRTE here.
    // fromMMAAAA("03/2002") → toAAAAMM() gives "200203".
    if (ref.endsWith(QLatin1String("2002")) || ref.endsWith(QLatin1String("2003")))
        test::gravarVrte(*m_db, MesReferencia::fromMMAAAA(ref)->toAAAAMM(), 2.0);

    Janela j(m_prompter);
    QVERIFY(j.abrir(ref));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();
    QVERIFY(j.form->mudarPagina(PaginaDia::Entradas));
    // The caption of each line starts with its CFOP.
    QVERIFY2(j.achar<QTableWidget>("DescLab")->item(0, 0)->text().startsWith(legenda),
             qPrintable(j.achar<QTableWidget>("DescLab")->item(0, 0)->text()));

    // Every topic a line can open is in the help file of the document.
    QFile arquivo(
        QDir(QStringLiteral(DIADS_HELP_DIR)).filePath(j.ajuda.arquivo().section(QLatin1Char('\\'), -1)));
    QVERIFY2(arquivo.open(QIODevice::ReadOnly), qPrintable(arquivo.fileName()));
    const QString ajuda = QString::fromUtf8(arquivo.readAll());
    for (const Lado lado : {Lado::Entradas, Lado::Saidas}) {
        for (int i = 0; i < j.form->declaracao().linhas(lado).size(); ++i) {
            const int topico = j.form->declaracao().topicoAjuda(lado, i);
            QVERIFY(topico > 0);
            // Each line's topic must appear as an HTML anchor in the help file, so F1 on any line
            // lands on an existing topic.
            QVERIFY2(ajuda.contains(QStringLiteral("<a name=\"%1\">").arg(topico)),
                     qPrintable(QString::number(topico)));
        }
    }

    // F1 on a line asks for its topic in the document's help file.
    QSignalSpy pedidos(j.form.data(), &TF_Dia::ajudaPedida);
    forms::DbGrid *grade = j.grade(Lado::Entradas);
    grade->setFocus(Qt::OtherFocusReason);
    // Row 2 is chosen so the topic of a line other than the first is checked.
    grade->setCurrentIndex(grade->gridModel().index(2, 0));
    QTest::keyClick(grade, Qt::Key_F1);
    QCOMPARE(pedidos.count(), 1);
    QCOMPARE(pedidos.at(0).at(0).toString(), j.ajuda.arquivo());
    // The signal carries the help file first and the topic number as text second.
    QCOMPARE(pedidos.at(0).at(1).toString(),
             QString::number(j.form->declaracao().topicoAjuda(Lado::Entradas, 2)));
}

void TestDiaForm::fecharGravaEdicoesPendentes_data()
{
    QTest::addColumn<bool>("pelaJanela");
    // "Fechar" closes through the document, and the other row closes the form's window itself.
    QTest::newRow("Fechar") << false;
    QTest::newRow("janela do documento") << true;
}

void TestDiaForm::fecharGravaEdicoesPendentes()
{
    QFETCH(bool, pelaJanela);

    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();
    // A line taken but not left, and a value typed but not left.
    QVERIFY(j.form->mudarPagina(PaginaDia::Entradas));
    j.digitarCelula(Lado::Entradas, 2, ColunaLinha::Imposto, QStringLiteral("77,7"));
    QVERIFY(j.form->mudarPagina(PaginaDia::QuadrosAB));
    // A revenue code chosen by typing its first digits.
    auto *codigo41 = j.achar<forms::DbLookupCombo>("DBLookupComboBox2");
    codigo41->setFocus(Qt::TabFocusReason);
    // Typing "1" picks the first code that starts with it. locate gives that row, and value()
    // yields an empty key if locate finds nothing, which the check below rejects.
    QTest::keyClicks(codigo41, QStringLiteral("1"));
    const QString escolhido = codigo41->rows().value(codigo41->locate(QStringLiteral("1"))).key.toString();
    QVERIFY(!escolhido.isEmpty());
    // vl01 is left without Tab, so its 321 is pending too.
    j.escrever("vl01", QStringLiteral("321"));

    if (pelaJanela)
        QVERIFY(!j.form->close());
    else
        j.documento.fecharDocumento();
    descartarJanelasFechadas();
    QVERIFY(!j.form);
    QVERIFY(!j.documento.documentoAberto());

    const std::optional<DeclaracaoDia> d = gravada(QStringLiteral("03/2004"));
    QCOMPARE(d->valor(u"VLDEBPER").value(), 321.0);
    QCOMPARE(d->tipo(), DiaTipo::DiaIcms);
    QCOMPARE(d->texto(u"CDVENC41"), escolhido);
    const QList<LinhaDia> linhas = lerLinhas(*m_db, kIe, QStringLiteral("03/2004"));
    QCOMPARE(linhas.at(2).valor(ColunaLinha::Imposto).value(), 77.7);
}

void TestDiaForm::valorRecusadoAoFecharMantemODocumento()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();
    // -5 is left pending. Closing posts it, the post is refused, and the document stays open on
    // 03/2004 with the field still empty on disk.
    j.escrever("vl01", QStringLiteral("-5"));

    j.documento.fecharDocumento();
    descartarJanelasFechadas();
    QVERIFY(j.form);
    QVERIFY(j.documento.documentoAberto());
    QCOMPARE(j.documento.dtRef(), QStringLiteral("03/2004"));
    QCOMPARE(m_prompter.messages.value(0), QStringLiteral("Error|") + kTitulo +
                                               QStringLiteral("|Os campos não podem ter valores negativos!"));
    QVERIFY(gravada(QStringLiteral("03/2004"))->vazio(u"VLDEBPER"));
}

void TestDiaForm::escDescartaALinha()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();
    QVERIFY(j.form->mudarPagina(PaginaDia::Entradas));
    // Return takes 500 into the declaration while the line is still current.
    j.digitarCelula(Lado::Entradas, 0, ColunaLinha::Contabil, QStringLiteral("500"));
    QCOMPARE(j.form->declaracao().linhas(Lado::Entradas).at(0).valor(ColunaLinha::Contabil).value(), 500.0);

    // Esc on the grid, before the line is left, drops the whole line's pending change, in the grid
    // record and in the declaration alike, so closing afterwards stores nothing for it.
    QTest::keyClick(j.grade(Lado::Entradas), Qt::Key_Escape);
    QVERIFY(j.grade(Lado::Entradas)->record(0).isNull(u"VLCONTABIL"));
    QVERIFY(j.form->declaracao().linhas(Lado::Entradas).at(0).valor(ColunaLinha::Contabil).isNull());
    j.documento.fecharDocumento();
    QVERIFY(lerLinhas(*m_db, kIe, QStringLiteral("03/2004")).at(0).valor(ColunaLinha::Contabil).isNull());
}

void TestDiaForm::botoesDuaEntregamALinha()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();
    // The button of the second due line comes from the shared table of due lines, not from a
    // hard-coded name.
    const QString botao41 = linhasVencimentoDia().at(1).botao;
    auto *botao = j.form->findChild<QWidget *>(botao41);
    // The DUA button stays disabled until a print handler is set.
    QVERIFY(botao && !botao->isEnabled());

    std::optional<DadosDua> entregue;
    j.form->setImpressaoDua([&](const DadosDua &d) { entregue = d; });
    QVERIFY(botao->isEnabled());
    // invokeMethod calls the button's click slot directly, with no mouse event.
    QMetaObject::invokeMethod(botao, "click");
    QVERIFY(entregue);
    QCOMPARE(entregue->inscricao, kIe);
    QCOMPARE(entregue->referencia, QStringLiteral("03/2004"));
    // With no due date typed, the date arrives as the bare mask text.
    QCOMPARE(entregue->vencimento, QStringLiteral("  /  /    "));
}

void TestDiaForm::verificarGravaAntesEVoltaAEditar()
{
    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();

    // Without the verification the edits are still posted.
    j.escrever("vl01", QStringLiteral("12"));
    // verifyPending posts the pending edit even when no verification is set.
    j.form->verifyPending();
    QCOMPARE(gravada(QStringLiteral("03/2004"))->valor(u"VLDEBPER").value(), 12.0);

    std::optional<double> vistoPelaVerificacao;
    // The verification runs after the pending edit is posted: it sees 3,25 on disk and stores a
    // correction of its own there.
    j.form->setVerificacao([&] {
        vistoPelaVerificacao = gravada(QStringLiteral("03/2004"))->valor(u"VLDEBOUT").value();
        // A correction the verification posts.
        DeclaracaoDia d = *gravada(QStringLiteral("03/2004"));
        d.setValor(u"VLESTCRED", Money(7));
        d.gravar(*m_db);
    });
    j.escrever("vl02", QStringLiteral("3,25"));
    j.form->verifyPending();
    QCOMPARE(vistoPelaVerificacao, std::optional<double>(3.25));
    // The form reloads after the verification: vl03 shows the 7 it stored, and vl05 is 12 + 3,25 +
    // 7,00 = 22,25.
    QCOMPARE(j.texto("vl03"), QStringLiteral("7,00"));
    QCOMPARE(j.texto("vl05"), QStringLiteral("22,25"));
    // The data source is back in Edit state, so the user can keep typing.
    QCOMPARE(j.form->findChild<forms::DataSource *>()->state(), forms::DataSource::State::Edit);
}

void TestDiaForm::eliminar_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("sim") << true;
    QTest::newRow("não") << false;
}

void TestDiaForm::eliminar()
{
    QFETCH(bool, confirma);

    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();
    j.escrever("vl01", QStringLiteral("99"));
    // The answer to the delete question. Yes removes the record and all lines and closes the form;
    // no leaves everything in place.
    m_prompter.answers = {confirma};
    j.form->deleteDocument();
    descartarJanelasFechadas();

    QCOMPARE(m_prompter.messages.value(0), QStringLiteral("Question|Confirma?|Deseja Eliminar o DIA Ativo?"));
    QCOMPARE(bool(j.form), !confirma);
    QCOMPARE(j.documento.documentoAberto(), !confirma);
    QCOMPARE(bool(gravada(QStringLiteral("03/2004"))), !confirma);
    QCOMPARE(lerLinhas(*m_db, kIe, QStringLiteral("03/2004")).isEmpty(), confirma);
    if (confirma)
        QCOMPARE(j.documento.dtRef(), QString());
}

void TestDiaForm::controlesSeguemODocumento_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("abono");
    QTest::addColumn<bool>("quadroG");
    QTest::addColumn<bool>("vl01Bloqueado");
    QTest::addColumn<QString>("rotulo04");
    QTest::addColumn<bool>("estoqueBloqueado");

    // Each row sets the month and kind and the expected state: abono combo shown, Quadro G tab
    // shown, vl01 locked, caption of field 04, and field 36 locked.
    QTest::newRow("DS de dezembro") << "12/2004" << 1 << true << false << true
                                    << "ICMS Estim. Microempresa - 04" << true;
    QTest::newRow("DIA-ICMS de outubro") << "10/2004" << 0 << false << true << false << "- 04" << true;
    QTest::newRow("DIA-ICMS de fevereiro") << "02/2004" << 0 << false << false << false << "- 04" << false;
}

void TestDiaForm::controlesSeguemODocumento()
{
    QFETCH(QString, ref);
    QFETCH(int, tipo);
    QFETCH(bool, abono);
    QFETCH(bool, quadroG);
    QFETCH(bool, vl01Bloqueado);
    QFETCH(QString, rotulo04);
    QFETCH(bool, estoqueBloqueado);

    // Today is fixed because which controls are shown depends on it as well as on the month.
    diads::clock().setToday(QDate(2004, 11, 16));
    Janela j(m_prompter);
    QVERIFY(j.abrir(ref));
    j.achar<QRadioButton>(tipo == 0 ? "DBRdG_TpDia_0" : "DBRdG_TpDia_1")->click();

    QCOMPARE(j.achar<QComboBox>("cmb_abono")->isVisibleTo(j.form), abono);
    QCOMPARE(j.achar<QTabWidget>("TN_Doc")->isTabVisible(int(PaginaDia::InformacoesComplementares)), quadroG);
    QCOMPARE(forms::isLocked(j.achar("vl01")), vl01Bloqueado);
    QCOMPARE(j.achar<QLabel>("lab_dsvl04")->text(), rotulo04);
    // dsvl04 is shown exactly when vl01 is not locked.
    QCOMPARE(j.achar("dsvl04")->isVisibleTo(j.form), !vl01Bloqueado);
    QCOMPARE(forms::isLocked(j.achar("vloutros36")), estoqueBloqueado);
    const int ano = ref.right(4).toInt();
    QCOMPARE(j.achar<QLabel>("lab_vloutros36")->text(),
             QStringLiteral("Valor Estoque Inicial (%1) - 36").arg(ano - 1));
    QVERIFY(!j.achar("dsoutros36")->isVisibleTo(j.form));
    // The payment documents are not available yet.
    QVERIFY(!j.achar("SpeedButton1")->isEnabled());
}

void TestDiaForm::tabPulaCamposBloqueados_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("depois17");
    // From DBEdit2, Tab skips the locked fields, and where it lands depends on the kind.
    QTest::newRow("DIA-ICMS") << 0 << "vl18";
    QTest::newRow("DS") << 1 << "DBE_DSOutros21";
}

void TestDiaForm::tabPulaCamposBloqueados()
{
    QFETCH(int, tipo);
    QFETCH(QString, depois17);

    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>(tipo == 0 ? "DBRdG_TpDia_0" : "DBRdG_TpDia_1")->click();
    j.achar("DBEdit2")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(j.achar("DBEdit2"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), depois17);
}

// A new declaration of a month with kinds opens on " Tipo ", so that the kind is
// chosen before any amount is typed; the main window's flow opens it the same way.
void TestDiaForm::novaDiaAbreNoTipo()
{
    TF_Princip principal;
    principal.show();
    principal.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    FormulariosDocumento formularios(principal);
    registrarFormularioDia(formularios);
    QVERIFY(abrirDia(formularios));
    QPointer<TF_Dia> form = principal.findChild<TF_Dia *>(QStringLiteral("F_Dia"));
    QVERIFY(form);
    // Once the window has settled (activation, layout).
    QTest::qWait(200);
    // On a new month with no kind stored, focus starts on the first kind button.
    QCOMPARE(QApplication::focusWidget(), form->findChild<QWidget *>(QStringLiteral("DBRdG_TpDia_0")));

    // Chosen with the keyboard, the kind is kept and Tab goes on to the amounts.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(form->findChild<QRadioButton *>(QStringLiteral("DBRdG_TpDia_0"))->isChecked());
    QVERIFY(principal.close());
    descartarJanelasFechadas();
}

void TestDiaForm::textoDigitadoNoValor_data()
{
    QTest::addColumn<QString>("digitado");
    // Every row starts from 10 already stored in vl02, so each refusal must leave 10.
    QTest::addColumn<QVariant>("guardado"); // what VLDEBOUT holds after Tab
    QTest::addColumn<QString>("mensagem");  // empty: none

    const QString titulo = QStringLiteral("Error|") + kTitulo + QLatin1Char('|');
    const QString negativo = titulo + QStringLiteral("Os campos não podem ter valores negativos!");
    const QString excede = titulo + QStringLiteral("O valor digitado não pode exceder 999999999,99!");
    QTest::newRow("valor") << "5" << QVariant(5.0) << "";
    QTest::newRow("menos cinco") << "-5" << QVariant(10.0) << negativo;
    QTest::newRow("menos zero vírgula cinco") << "-0,5" << QVariant(10.0) << negativo;
    QTest::newRow("nan") << "nan" << QVariant(10.0) << excede;
    QTest::newRow("inf") << "inf" << QVariant(10.0) << excede;
    QTest::newRow("menos inf") << "-inf" << QVariant(10.0) << excede;
    QTest::newRow("letras") << "abc" << QVariant(10.0) << excede;
    // A dot is accepted only as a thousands separator, so "1.5" is refused while "1.234,5" is read
    // as 1234,5.
    QTest::newRow("ponto que não separa milhares") << "1.5" << QVariant(10.0) << excede;
    QTest::newRow("milhares") << "1.234,5" << QVariant(1234.5) << "";
    QTest::newRow("expoente") << "1e2" << QVariant(100.0) << "";
    // 1e10 exceeds the limit of 999999999,99, while 1e2 is accepted as 100.
    QTest::newRow("expoente grande") << "1e10" << QVariant(10.0) << excede;
    // An emptied edit stores null with no message.
    QTest::newRow("vazio") << "" << QVariant() << "";
}

// What is typed in a money campo is stored, or refused with the campo's own
// message and left in the edit for correction; never changed without a word.
void TestDiaForm::textoDigitadoNoValor()
{
    QFETCH(QString, digitado);
    QFETCH(QVariant, guardado);
    QFETCH(QString, mensagem);

    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();
    j.digitar("vl02", QStringLiteral("10"));
    auto *edit = j.achar<forms::DbEdit>("vl02");
    edit->setFocus(Qt::TabFocusReason);
    // Select all plus Backspace clears the 10 so that only the typed text is in the edit when Tab
    // leaves it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, digitado);
    QTest::keyClick(edit, Qt::Key_Tab);

    QCOMPARE(m_prompter.messages, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // Checks nullness first so the empty row compares null to null, then compares the numbers.
    QCOMPARE(j.valor("VLDEBOUT").isNull(), guardado.isNull());
    if (!guardado.isNull())
        QCOMPARE(j.valor("VLDEBOUT").toDouble(), guardado.toDouble());
    if (!mensagem.isEmpty()) {
        // A refused text stays in the edit exactly as typed, with focus kept for correction.
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), digitado);
    }
}

void TestDiaForm::digitadoFicaNaCelulaClicada_data()
{
    // passos is the sequence of steps handed to typeInGrid. linha is the target line's number.
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QString>("linha"); // empty: the last line, out of view

    QTest::newRow("clica e digita") << QStringList{"click", "2000"} << "1400";
    QTest::newRow("clica de novo na célula selecionada")
        << QStringList{"click", "click", "2000", "enter"} << "1400";
    QTest::newRow("clica, Esc, clica") << QStringList{"click", "esc", "click", "2000", "tab"} << "1400";
    QTest::newRow("digita e Enter") << QStringList{"click", "2000", "enter"} << "1400";
    QTest::newRow("digita e Tab") << QStringList{"click", "2000", "tab"} << "1400";
    QTest::newRow("digita e Shift+Tab") << QStringList{"click", "2000", "backtab"} << "1400";
    QTest::newRow("digita e seta abaixo") << QStringList{"click", "2000", "down"} << "1400";
    QTest::newRow("digita e seta acima") << QStringList{"click", "2000", "up"} << "1400";
    // The target is the last line; the grid starts at the top with that line out of view.
    QTest::newRow("linha rolada até a vista") << QStringList{"scroll", "click", "2000", "tab"} << "";
    QTest::newRow("linha rolada, clica, Esc, clica")
        << QStringList{"scroll", "click", "esc", "click", "2000", "up"} << "";
}

// The number typed after a click goes to the line clicked and to no other, however
// fast the keys follow the click.
void TestDiaForm::digitadoFicaNaCelulaClicada()
{
    QFETCH(QStringList, passos);
    QFETCH(QString, linha);

    Janela j(m_prompter);
    QVERIFY(j.abrir(QStringLiteral("03/2004")));
    j.achar<QRadioButton>("DBRdG_TpDia_0")->click();
    QVERIFY(j.form->mudarPagina(PaginaDia::Entradas));
    forms::DbGrid *grade = j.grade(Lado::Entradas);
    // The line above the target holds a value that starts with the digit typed.
    j.digitarCelula(Lado::Entradas, j.linha(Lado::Entradas, QStringLiteral("1350")), ColunaLinha::Contabil,
                    QStringLiteral("222"));
    QVERIFY(grade->postPending());
    const QList<LinhaDia> antes = j.form->declaracao().linhas(Lado::Entradas);
    const int alvo = linha.isEmpty() ? int(antes.size()) - 1 : j.linha(Lado::Entradas, linha);
    const QModelIndex celula = grade->gridModel().index(alvo, int(ColunaLinha::Contabil));
    // A named target is scrolled into view, while the last line is left out of view for the
    // "scroll" step.
    if (!linha.isEmpty())
        grade->scrollTo(celula);
    else
        grade->scrollToTop();

    test::typeInGrid(*grade, celula, passos);
    QVERIFY(grade->postPending());

    QVERIFY(m_prompter.messages.isEmpty());
    const QList<LinhaDia> gravadas =
        lerLinhas(*m_db, kIe, QStringLiteral("03/2004"), antes.first().numero(), antes.last().numero());
    QCOMPARE(gravadas.size(), antes.size());
    // Checks both the in-memory lines and the stored ones: only the target's accounting cell may
    // differ, holding 2000, and every other cell must equal the snapshot.
    for (const QList<LinhaDia> &linhas : {j.form->declaracao().linhas(Lado::Entradas), gravadas}) {
        for (int i = 0; i < antes.size(); ++i) {
            for (const ColunaLinha c : kColunasLinha) {
                const Money esperado =
                    i == alvo && c == ColunaLinha::Contabil ? Money(2000.0) : antes.at(i).valor(c);
                QVERIFY2(linhas.at(i).valor(c).toOptional() == esperado.toOptional(),
                         qPrintable(antes.at(i).numero() + QLatin1Char(' ') + campoColuna(c)));
            }
        }
    }
}

// QTEST_MAIN creates the QApplication and runs each private slot, with init and cleanup around
// each one. The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDiaForm)
#include "test_dia_form.moc"
