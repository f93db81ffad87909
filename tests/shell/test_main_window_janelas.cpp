/*
 * Exercises the shared small windows through their widgets, as a user would: the selection window
 * TF_Pesquisa, the date confirmation TF_Data, the progress window TF_Prog, the Internet news
 * TF_NovidadesInterNet and the message boxes of WidgetPrompter. Modal windows are driven by a
 * handler registered with whenModal before the call that opens them, since that call only returns
 * once the handler has closed the window. The application clock is shared state: confirming a date
 * moves it, so cleanup resets it after every test.
 */
#include "core/clock.h"
#include "modal_watcher.h"
#include "shell/configuracao.h"
#include "shell/forms/data.h"
#include "shell/forms/novidades_internet.h"
#include "shell/forms/pesquisa.h"
#include "shell/forms/prog.h"
#include "shell/forms/widget_prompter.h"
#include "store/database.h"
#include "support/temp_root.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace diads;
using diads::test::whenModal;

// The shared small windows: selection, date confirmation, progress, news and
// the message boxes of the windows' Prompter.
class TestJanelas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and data row, so a date confirmed or set by one test never
    // leaks into the next.
    void cleanup();
    void pesquisaLocatesByPrefix_data();
    void pesquisaLocatesByPrefix();
    void pesquisaDoubleClickIsOk();
    void pesquisaShowClearsEdit();
    void pesquisaConsultaPadrao();
    void dataOkMovesProgramDate();
    void dataCancelKeepsDate();
    void progresso();
    void novidadesInterNet_data();
    void novidadesInterNet();
    void novidadesInterNetGuardaPeloDono_data();
    void novidadesInterNetGuardaPeloDono();
    void prompterMessages_data();
    void prompterMessages();
    void prompterQuestion_data();
    void prompterQuestion();
};

namespace {
// Field names and rows fed to TF_Pesquisa; row indexes 0 to 4 are A1, C1, C2, X% and XY, which the
// expected codes and row numbers below rely on.
const QStringList kCampos{QStringLiteral("CDCONTROLE"), QStringLiteral("DSCONTROLE")};
const QList<QStringList> kLinhas{
    {QStringLiteral("A1"), QStringLiteral("Arábica")},
    {QStringLiteral("C1"), QStringLiteral("Café")},
    {QStringLiteral("C2"), QStringLiteral("CAFÉ CONILON")},
    {QStringLiteral("X%"), QStringLiteral("Percentual")},
    {QStringLiteral("XY"), QStringLiteral("Xícara")},
};

// Types text with accents, which QTest::keyClicks (ASCII only) cannot.
void digitar(QWidget *widget, const QString &texto)
{
    // One key event per character, carrying the character as its text, so accented letters reach
    // the edit unchanged.
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
} // namespace

void TestJanelas::cleanup()
{
    diads::clock().reset();
}

void TestJanelas::pesquisaLocatesByPrefix_data()
{
    // The field searched by the edit; its case need not match kCampos.
    QTest::addColumn<QString>("campo");
    // Edit length limit; 0 is used for the unlimited rows.
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("digitado");
    // The edit text expected after typing, upper-cased.
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("codigo"); // CDCONTROLE of the row under the cursor

    // Each typed character moves the cursor to the first row whose field starts with the text so
    // far: "caf" first matches Café, row 1, before CAFÉ CONILON.
    QTest::newRow("prefix, any case") << "dscontrole" << 0 << "caf"
                                      << "CAF"
                                      << "C1";
    QTest::newRow("accented prefix") << "DSCONTROLE" << 0 << "café c"
                                     << "CAFÉ C"
                                     << "C2";
    // After "caf" lands on C1, "cafz" matches nothing and the cursor stays on C1 rather than
    // moving or clearing.
    QTest::newRow("no match keeps the row") << "DSCONTROLE" << 0 << "cafz"
                                            << "CAFZ"
                                            << "C1";
    // A quote matches no row, so the cursor stays on row 0, A1; the search must not break on it.
    QTest::newRow("quote is plain text") << "DSCONTROLE" << 0 << "'"
                                         << "'"
                                         << "A1";
    QTest::newRow("percent is plain text") << "CDCONTROLE" << 0 << "x%"
                                           << "X%"
                                           << "X%";
    // "x" lands on X%, the first row starting with X; "x_" matches nothing literally, so the
    // cursor stays there instead of treating "_" as any character and jumping.
    QTest::newRow("underscore is no wildcard") << "CDCONTROLE" << 0 << "x_"
                                               << "X_"
                                               << "X%";
    // With a size of 2, only "XÍ" is kept from "xícara", which still has Xícara, row 4 (code XY),
    // as its first match.
    QTest::newRow("edit limited to the field size") << "DSCONTROLE" << 2 << "xícara"
                                                    << "XÍ"
                                                    << "XY";
}

void TestJanelas::pesquisaLocatesByPrefix()
{
    QFETCH(QString, campo);
    QFETCH(int, tamanho);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(QString, codigo);
    TF_Pesquisa pesquisa;
    pesquisa.setRegistros(kCampos, kLinhas);
    pesquisa.setCampoPesquisa(campo, tamanho);
    pesquisa.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pesquisa));

    auto *edit = pesquisa.findChild<QLineEdit *>(QStringLiteral("ed_Pesq"));
    digitar(edit, digitado);
    QCOMPARE(edit->text(), mostrado);
    // valor looks the column up by name regardless of case, here reading the code of the current
    // row.
    QCOMPARE(pesquisa.valor(QStringLiteral("cdcontrole")), codigo);
}

void TestJanelas::pesquisaDoubleClickIsOk()
{
    TF_Pesquisa pesquisa;
    pesquisa.setRegistros(kCampos, kLinhas);
    pesquisa.setCampoPesquisa(QStringLiteral("CDCONTROLE"));
    // open() shows the window modally without blocking, so the test can go on to click in it.
    pesquisa.open();
    QVERIFY(QTest::qWaitForWindowExposed(&pesquisa));

    auto *grade = pesquisa.findChild<QTableView *>(QStringLiteral("dbg_Selecao"));
    // Row 2, column 1 is "CAFÉ CONILON", the row expected below once the double click accepts the
    // window.
    const QRect celula = grade->visualRect(grade->model()->index(2, 1));
    // A double click is a click followed by the double-click event, as a mouse sends it.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());

    // A double click in the grid acts as OK: the window is accepted, hidden and keeps the clicked
    // row as current.
    QCOMPARE(pesquisa.result(), int(QDialog::Accepted));
    QVERIFY(!pesquisa.isVisible());
    QCOMPARE(pesquisa.linhaAtual(), 2);
    QCOMPARE(pesquisa.valor(QStringLiteral("DSCONTROLE")), QStringLiteral("CAFÉ CONILON"));
}

void TestJanelas::pesquisaShowClearsEdit()
{
    TF_Pesquisa pesquisa;
    pesquisa.setRegistros(kCampos, kLinhas);
    pesquisa.setCampoPesquisa(QStringLiteral("DSCONTROLE"));
    auto *edit = pesquisa.findChild<QLineEdit *>(QStringLiteral("ed_Pesq"));
    pesquisa.show();
    // On DSCONTROLE, "xi" ends on Xícara, row 4, so the edit is non-empty and the cursor has moved
    // before the window is hidden.
    QTest::keyClicks(edit, QStringLiteral("xi"));
    QCOMPARE(pesquisa.linhaAtual(), 4);
    pesquisa.hide();

    // Showing the window again must empty the edit and give it the focus, ready for a new search.
    pesquisa.show();
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(pesquisa.focusWidget(), edit);
}

// Without a query of its caller the window lists the operation codes of
// Codigos.DB in code order, under the catalogue's column titles, and searches the code.
void TestJanelas::pesquisaConsultaPadrao()
{
    test::TempDataFolder pasta;
    store::Database &db = pasta.db();
    const QList<store::Row> codigos =
        db.select(QStringLiteral("select cdcontrole, dscontrole from codigos order by cdcontrole"));
    // At least three codes, so the row-by-row comparison and the search for the last code test
    // more than a trivial list.
    QVERIFY(codigos.size() > 2);

    TF_Pesquisa pesquisa;
    pesquisa.consultar(db);
    auto *grade = pesquisa.findChild<QTableView *>(QStringLiteral("dbg_Selecao"));
    QCOMPARE(grade->model()->rowCount(), codigos.size());
    for (int i = 0; i < codigos.size(); ++i)
        QCOMPARE(grade->model()->index(i, 0).data().toString(), codigos.at(i).value(0).toString());
    QCOMPARE(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cod."));
    QCOMPARE(grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Operações"));

    auto *edit = pesquisa.findChild<QLineEdit *>(QStringLiteral("ed_Pesq"));
    // The edit must have a label whose buddy it is, so the label's shortcut focuses it.
    bool rotulado = false;
    for (const QLabel *label : pesquisa.findChildren<QLabel *>())
        rotulado = rotulado || label->buddy() == edit;
    QVERIFY(rotulado);

    pesquisa.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pesquisa));
    const QString ultimo = codigos.last().value(0).toString();
    // Typing the whole last code must select the last row, and its description must come from the
    // same row.
    digitar(edit, ultimo);
    QCOMPARE(pesquisa.valor(QStringLiteral("CDCONTROLE")), ultimo);
    QCOMPARE(pesquisa.valor(QStringLiteral("DSCONTROLE")), codigos.last().value(1).toString());
}

void TestJanelas::dataOkMovesProgramDate()
{
    TF_Data data;
    const QDate escolhida(2005, 3, 15);
    QDate oferecida;
    // Records the date the window offers before choosing another one and pressing OK.
    whenModal([&](QWidget *modal) {
        auto *picker = modal->findChild<QDateEdit *>(QStringLiteral("dtp_datahoje"));
        oferecida = picker->date();
        picker->setDate(escolhida);
        modal->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });

    // Confirming returns the chosen date, and the same date becomes the application's today.
    const auto confirmada = data.confirmar(QDate(2005, 3, 10));

    QCOMPARE(oferecida, QDate(2005, 3, 10));
    QCOMPARE(confirmada, std::optional<QDate>(escolhida));
    QCOMPARE(diads::clock().today(), escolhida);
}

void TestJanelas::dataCancelKeepsDate()
{
    // Today is set to the date being offered, so a cancel that changed the clock would show.
    diads::clock().setToday(QDate(2004, 7, 1));
    TF_Data data;
    whenModal([](QWidget *modal) {
        modal->findChild<QDateEdit *>(QStringLiteral("dtp_datahoje"))->setDate(QDate(2005, 1, 1));
        modal->findChild<QPushButton *>(QStringLiteral("btn_cancelar"))->click();
    });

    // Cancel returns no date even though the picker was changed, and the clock keeps the previous
    // day.
    QCOMPARE(data.confirmar(QDate(2004, 7, 1)), std::optional<QDate>());
    QCOMPARE(diads::clock().today(), QDate(2004, 7, 1));
}

void TestJanelas::progresso()
{
    TF_Prog prog;
    auto *evento = prog.findChild<QLabel *>(QStringLiteral("lb_Evento"));
    auto *gauge = prog.findChild<QProgressBar *>(QStringLiteral("Gauge"));
    QCOMPARE(prog.windowTitle(), QStringLiteral("Progresso"));
    QCOMPARE(evento->text(), QStringLiteral("Progresso..."));
    // Before any operation the gauge has its default maximum of 11 and the idle caption.
    QCOMPARE(gauge->maximum(), 11);

    // Driven through the Progress interface, as the operations that report progress use it.
    Progress &progresso = prog;
    progresso.start(QStringLiteral("Reorganizando KADDIA.DB"), 3);
    QVERIFY(prog.isVisible());
    QCOMPARE(evento->text(), QStringLiteral("Reorganizando KADDIA.DB"));
    // Four steps against a total of 3: the gauge must stop at 3 rather than go past the total.
    for (int i = 0; i < 4; ++i)
        progresso.step();
    QCOMPARE(gauge->value(), 3);

    // finish hides the window and restores the idle caption.
    progresso.finish();
    QVERIFY(!prog.isVisible());
    QCOMPARE(evento->text(), QStringLiteral("Progresso..."));
    // The next operation counts from zero.
    progresso.start(QStringLiteral("Copiando"), 5);
    QCOMPARE(gauge->value(), 0);
    QCOMPARE(gauge->maximum(), 5);
}

void TestJanelas::novidadesInterNet_data()
{
    // Whether the handler unticks "always show" before closing.
    QTest::addColumn<bool>("desmarcar");
    QTest::newRow("unticked") << true;
    QTest::newRow("kept") << false;
}

void TestJanelas::novidadesInterNet()
{
    QFETCH(bool, desmarcar);
    TF_NovidadesInterNet novidades;
    QCOMPARE(novidades.objectName(), QStringLiteral("F_NovidadesInterNet"));
    QCOMPARE(novidades.windowTitle(),
             QStringLiteral("Informações importantes para o envio de informações tributárias via internet"));
    // The box starts ticked; the handler may untick it and closes the window with the close box
    // instead of a button.
    whenModal([desmarcar](QWidget *modal) {
        auto *chk = modal->findChild<QCheckBox *>(QStringLiteral("Chk_Exibir"));
        QCOMPARE(chk->text(), QStringLiteral("Sempre exibir essas informações"));
        QVERIFY(chk->isChecked());
        if (desmarcar)
            chk->setChecked(false);
        // The close box counts as well as OK.
        modal->close();
    });
    // exibir reports the tick as it was when the window closed.
    QCOMPARE(novidades.exibir(), !desmarcar);
}

// Closing the Internet news stores the tick as the flag of the window that
// showed them: Envio for the send window, Atualiza for any other.
void TestJanelas::novidadesInterNetGuardaPeloDono_data()
{
    // Empty gives the window no parent, which must count as "any other window".
    QTest::addColumn<QString>("dono"); // object name of the owner; empty: none
    QTest::addColumn<bool>("envio");
    QTest::addColumn<bool>("atualiza");
    // Only the flag of the owner's kind is cleared; the other flag keeps its value, which is true
    // here.
    QTest::newRow("send window") << "F_EnvioiNET" << false << true;
    // The owner's object name is compared without regard to case.
    QTest::newRow("send window, other case") << "f_envioinet" << false << true;
    QTest::newRow("update-data window") << "F_AtualizaDados" << true << false;
    QTest::newRow("no owner") << "" << true << false;
}

void TestJanelas::novidadesInterNetGuardaPeloDono()
{
    QFETCH(QString, dono);
    QFETCH(bool, envio);
    QFETCH(bool, atualiza);
    QWidget janela;
    janela.setObjectName(dono);
    Configuracao config;
    // Built with a Configuracao so that closing the window writes the tick into it.
    TF_NovidadesInterNet novidades(dono.isEmpty() ? nullptr : &janela, config);
    whenModal([](QWidget *modal) {
        modal->findChild<QCheckBox *>(QStringLiteral("Chk_Exibir"))->setChecked(false);
        modal->findChild<QPushButton *>(QStringLiteral("Btn_Ok"))->click();
    });
    QVERIFY(!novidades.exibir());
    QCOMPARE(config.Envio, envio);
    QCOMPARE(config.Atualiza, atualiza);
    // Unticking "always show" leaves Abertura as it was, true here.
    QCOMPARE(config.Abertura, true);
}

void TestJanelas::prompterMessages_data()
{
    // 0, 1 or 2 picks information, warning or error below; icon is the QMessageBox icon each must
    // show.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::newRow("information") << 0 << int(QMessageBox::Information);
    QTest::newRow("warning") << 1 << int(QMessageBox::Warning);
    QTest::newRow("error") << 2 << int(QMessageBox::Critical);
}

void TestJanelas::prompterMessages()
{
    QFETCH(int, kind);
    QFETCH(int, icon);
    TF_Data data;
    // TF_Data is passed as the parent of the prompter's message boxes.
    WidgetPrompter prompter(nullptr, data);
    QString caption;
    QString text;
    int shownIcon = -1;
    Qt::TextFormat format = Qt::AutoText;
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        caption = box->windowTitle();
        text = box->text();
        shownIcon = box->icon();
        format = box->textFormat();
        box->close();
    });

    // The message carries a "\r" and angle brackets: the box must show "\r" as "\n" and print
    // "<ESC>" as text, not read it as markup.
    const QString mensagem =
        QStringLiteral("Referência Invalida! Pressione <ESC> ou digite uma referencia valida.\rLinha 2");
    if (kind == 0)
        prompter.information(QStringLiteral("Informação"), mensagem);
    else if (kind == 1)
        prompter.warning(QStringLiteral("Informação"), mensagem);
    else
        prompter.error(QStringLiteral("Informação"), mensagem);

    QCOMPARE(caption, QStringLiteral("Informação"));
    QCOMPARE(text, QStringLiteral(
                       "Referência Invalida! Pressione <ESC> ou digite uma referencia valida.\nLinha 2"));
    // Plain text, so a message with "<" is never taken for rich text.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shownIcon, icon);
}

void TestJanelas::prompterQuestion_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("expected");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

void TestJanelas::prompterQuestion()
{
    QFETCH(int, button);
    QFETCH(bool, expected);
    TF_Data data;
    WidgetPrompter prompter(nullptr, data);
    int shownIcon = -1;
    QString caption;
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        shownIcon = box->icon();
        caption = box->windowTitle();
        // Clicks the standard button for this row; question returns true only for Yes.
        box->button(QMessageBox::StandardButton(button))->click();
    });

    QCOMPARE(prompter.question(QStringLiteral("Confirma?"), QStringLiteral("Deseja Eliminar o DIA Ativo?")),
             expected);
    QCOMPARE(caption, QStringLiteral("Confirma?"));
    QCOMPARE(shownIcon, int(QMessageBox::Question));
}

QTEST_MAIN(TestJanelas)
#include "test_main_window_janelas.moc"
