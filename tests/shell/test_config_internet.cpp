/*
 * Tests the Internet settings. ConfigInternet turns a Configuracao into text fields (carregar) and
 * copies fields back (gravar), throwing UserError when the port text is not an integer.
 * TF_ConfigInternet is the dialog built on these: it reports errors through a FakePrompter and
 * stays open until they are corrected. Drive folders edited in the same dialog end up in
 * Configuracao::Unidades and are mapped into the global paths at once. Each test gets a fresh
 * temporary root as the paths root, with the program folder created, so KadDia.ini is read and
 * written inside it.
 */
#include "core/paths.h"
#include "core/user_error.h"
#include "shell/config_internet.h"
#include "shell/configuracao.h"
#include "shell/forms/config_internet_form.h"
#include "support/fake_prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace diads;

class TestConfigInternet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheConfiguration();
    void copyBack_data();
    void copyBack();
    void everyWayOfClosingKeepsWhatWasTyped_data();
    void everyWayOfClosingKeepsWhatWasTyped();
    void refusedPortKeepsTheDialogOpen();
    void showingAgainRereadsTheConfiguration();
    void drivesShownAndChosen();
    void relativeDriveFolderKeepsTheDialogOpen();

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
};

namespace {

// Values differ from everything the tests type, so a copied field shows its new value and a
// refused one keeps 8080 and false.
Configuracao proxyConhecido()
{
    Configuracao c;
    c.UsarProxy = false;
    c.IPProxy = QStringLiteral("192.168.0.1");
    c.PortaProxy = 8080;
    c.FtpPassivo = false;
    return c;
}

// Looks a control up by object name. qFatal stops the whole run rather than failing one test,
// because a missing control means the form no longer matches what the tests drive.
template <typename T> T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("control %s not found", name);
    return widget;
}

} // namespace

void TestConfigInternet::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    setPaths(Paths(m_tmp->path()));
    QVERIFY(QDir().mkpath(m_tmp->filePath(QStringLiteral("C/QUOR/DIA-DS"))));
}

void TestConfigInternet::cleanup()
{
    m_tmp.reset();
}

void TestConfigInternet::showsTheConfiguration()
{
    Configuracao c = proxyConhecido();
    c.UsarProxy = true;
    c.FtpPassivo = true;
    // The port comes back as text, "8080", ready for the line edit.
    const ConfigInternet::Campos campos = ConfigInternet(c).carregar();
    QCOMPARE(campos,
             (ConfigInternet::Campos{true, QStringLiteral("192.168.0.1"), QStringLiteral("8080"), true}));
}

void TestConfigInternet::copyBack_data()
{
    QTest::addColumn<QString>("porta");
    QTest::addColumn<int>("portaGuardada"); // -1: refused

    QTest::newRow("number") << "3128" << 3128;
    // Zero is accepted, so only the form of the number is checked, not its range.
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("letters") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
    // A trailing letter or a decimal point is refused: the whole text must parse, with no prefix
    // read and no rounding.
    QTest::newRow("digits then letters") << "80a" << -1;
    QTest::newRow("decimal") << "80.5" << -1;
    // A number too large for an int is refused like text.
    QTest::newRow("beyond an integer") << "99999999999" << -1;
}

// A refused port stops the copy after the proxy switch and address: the port and
// passive FTP keep their previous values.
void TestConfigInternet::copyBack()
{
    QFETCH(QString, porta);
    QFETCH(int, portaGuardada);

    Configuracao c = proxyConhecido();
    ConfigInternet regras(c);
    // The address differs from proxyConhecido's, so the test can see it was copied even when the
    // port is refused.
    const ConfigInternet::Campos campos{true, QStringLiteral("proxy.local"), porta, true};
    if (portaGuardada >= 0) {
        regras.gravar(campos);
        QCOMPARE(c.PortaProxy, portaGuardada);
        QCOMPARE(c.FtpPassivo, true);
    } else {
        try {
            regras.gravar(campos);
            // Reached only if gravar accepted a port the row marks as refused.
            QFAIL("port accepted");
        } catch (const UserError &e) {
            QCOMPARE(e.caption(), QStringLiteral("DIA/DS/CAFÉ"));
            QCOMPARE(e.text(), QStringLiteral("'%1' não é um valor inteiro válido.").arg(porta));
        }
        QCOMPARE(c.PortaProxy, 8080);
        QCOMPARE(c.FtpPassivo, false);
    }
    // The switch and address are copied before the port is checked, so both branches see them.
    QCOMPARE(c.UsarProxy, true);
    QCOMPARE(c.IPProxy, QStringLiteral("proxy.local"));
}

void TestConfigInternet::everyWayOfClosingKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("&Atualizar") << "btn_atualizar";
    QTest::newRow("&Fechar") << "btn_fechar";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

// Closing the dialog any way stores it, and the values reach KadDia.ini at exit.
void TestConfigInternet::everyWayOfClosingKeepsWhatWasTyped()
{
    QFETCH(QString, how);

    // No KadDia.ini exists yet, so ler gives the defaults and passive FTP starts unchecked.
    Configuracao c = Configuracao::ler();
    test::FakePrompter prompter;
    TF_ConfigInternet dialog(c, prompter);
    QCOMPARE(dialog.objectName(), QStringLiteral("F_ConfigInternet"));
    dialog.show();
    QVERIFY(!child<QCheckBox>(dialog, "chb_FtpPassivo")->isChecked());

    // Each click flips a default false to true, so the test can check the checkbox states reached
    // the configuration.
    child<QCheckBox>(dialog, "chb_FtpPassivo")->click();
    child<QCheckBox>(dialog, "chb_Proxy")->click();
    child<QLineEdit>(dialog, "edi_Endereco")->setText(QStringLiteral("10.0.0.9"));
    child<QLineEdit>(dialog, "edi_Porta")->setText(QStringLiteral("3128"));
    // "how" is either the object name of a button or one of two keywords for Esc and the window's
    // close.
    if (how == QLatin1String("escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else if (how == QLatin1String("close"))
        dialog.close();
    else
        child<QPushButton>(dialog, how.toLatin1().constData())->click();

    QVERIFY(!dialog.isVisible());
    // All values are valid, so closing must produce no message.
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(c.FtpPassivo, true);
    QCOMPARE(c.UsarProxy, true);
    QCOMPARE(c.IPProxy, QStringLiteral("10.0.0.9"));
    QCOMPARE(c.PortaProxy, 3128);

    // gravar writes the values to the file named by arquivoConfiguracao.
    c.gravar();
    QFile f(arquivoConfiguracao());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The newline on each side makes the check match whole lines, not a key that merely starts the
    // same way.
    QVERIFY(text.contains("\nFtpPassivo=1\n"));
    QVERIFY(text.contains("\nPortaProxy=3128\n"));
    // Reading the file again must give back every field.
    QCOMPARE(Configuracao::ler(), c);
}

void TestConfigInternet::refusedPortKeepsTheDialogOpen()
{
    Configuracao c = proxyConhecido();
    test::FakePrompter prompter;
    TF_ConfigInternet dialog(c, prompter);
    dialog.show();

    child<QCheckBox>(dialog, "chb_Proxy")->click();
    child<QLineEdit>(dialog, "edi_Endereco")->setText(QStringLiteral("proxy.local"));
    child<QLineEdit>(dialog, "edi_Porta")->setText(QStringLiteral("abc"));
    child<QCheckBox>(dialog, "chb_FtpPassivo")->click();
    // The invalid port and the passive FTP change are submitted together. The copy stops at the
    // port, so the FTP value never reaches the configuration.
    child<QPushButton>(dialog, "btn_atualizar")->click();

    QCOMPARE(prompter.messages,
             QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|'abc' não é um valor inteiro válido.")});
    QVERIFY(dialog.isVisible());
    // The rejected text stays in the field for the user to correct.
    QCOMPARE(child<QLineEdit>(dialog, "edi_Porta")->text(), QStringLiteral("abc"));
    QVERIFY(child<QCheckBox>(dialog, "chb_FtpPassivo")->isChecked());
    QCOMPARE(c.UsarProxy, true);
    QCOMPARE(c.IPProxy, QStringLiteral("proxy.local"));
    QCOMPARE(c.PortaProxy, 8080);
    QCOMPARE(c.FtpPassivo, false);

    // Closing the window validates again: the same error is shown a second time and the dialog
    // stays visible.
    dialog.close();
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompter.messages.size(), 2);

    child<QLineEdit>(dialog, "edi_Porta")->setText(QStringLiteral("3128"));
    // With the port corrected, closing copies the port and the passive FTP flag still checked in
    // the dialog.
    child<QPushButton>(dialog, "btn_fechar")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(c.PortaProxy, 3128);
    QCOMPARE(c.FtpPassivo, true);
}

// The dialog is kept for the whole run: each showing starts from the configuration.
void TestConfigInternet::showingAgainRereadsTheConfiguration()
{
    Configuracao c = proxyConhecido();
    test::FakePrompter prompter;
    TF_ConfigInternet dialog(c, prompter);
    dialog.show();
    QCOMPARE(child<QLineEdit>(dialog, "edi_Endereco")->text(), QStringLiteral("192.168.0.1"));
    QCOMPARE(child<QLineEdit>(dialog, "edi_Porta")->text(), QStringLiteral("8080"));
    child<QPushButton>(dialog, "btn_fechar")->click();

    // Changes made to the configuration while the dialog is hidden must appear on the next show,
    // so the dialog keeps no fields of its own.
    c.IPProxy = QStringLiteral("172.16.0.1");
    c.PortaProxy = 0;
    c.UsarProxy = true;
    dialog.show();
    QCOMPARE(child<QLineEdit>(dialog, "edi_Endereco")->text(), QStringLiteral("172.16.0.1"));
    QCOMPARE(child<QLineEdit>(dialog, "edi_Porta")->text(), QStringLiteral("0"));
    QVERIFY(child<QCheckBox>(dialog, "chb_Proxy")->isChecked());
}

// The drives' folders: each drive keeps what was typed for it while another is
// shown; closing maps them at once and keeps them for KadDia.ini.
void TestConfigInternet::drivesShownAndChosen()
{
    // The pen folder is never created. Only its path is typed.
    const QString pen = m_tmp->filePath(QStringLiteral("media/pen"));
    const QString disquete = m_tmp->filePath(QStringLiteral("A"));
    Configuracao c = proxyConhecido();
    // Maps drive A: to a folder it creates under the temporary root, which is what the dialog then
    // shows first.
    mapearUnidadeInicial(c);
    QVERIFY(QFileInfo(disquete).isDir());
    test::FakePrompter prompter;
    TF_ConfigInternet dialog(c, prompter);
    dialog.show();
    auto *unidade = child<QComboBox>(dialog, "cb_Unidade");
    auto *pasta = child<QLineEdit>(dialog, "edi_PastaUnidade");
    // Starts on A:, with its folder in native separators.
    QCOMPARE(unidade->currentText(), QStringLiteral("A:"));
    QCOMPARE(pasta->text(), QDir::toNativeSeparators(disquete));
    QStringList letras;
    for (int i = 0; i < unidade->count(); ++i)
        letras << unidade->itemText(i);
    // C: is not offered, and the list runs from A: to J:.
    QCOMPARE(letras, QStringList({"A:", "B:", "D:", "E:", "F:", "G:", "H:", "I:", "J:"}));

    unidade->setCurrentIndex(1);
    // B: has no folder yet, so its field is empty.
    QCOMPARE(pasta->text(), QString());
    pasta->setText(pen);
    unidade->setCurrentIndex(0);
    // Clearing A:'s folder is also remembered, so A: is dropped when the dialog closes.
    pasta->clear();
    unidade->setCurrentIndex(1);
    QCOMPARE(pasta->text(), pen);
    child<QPushButton>(dialog, "btn_atualizar")->click();

    QVERIFY(!dialog.isVisible());
    QVERIFY(prompter.messages.isEmpty());
    // Only B: remains, because A: was cleared.
    QCOMPARE(c.Unidades, (QMap<QChar, QString>{{QLatin1Char('B'), pen}}));
    // The mapping applies as the dialog closes: a path on B: now translates into the pen folder.
    QCOMPARE(paths().translate(QStringLiteral("B:\\RECIBO.RCB")), pen + QStringLiteral("/RECIBO.RCB"));
    QCOMPARE(paths().describeDrive(QLatin1Char('B')),
             QStringLiteral("B: (pasta %1)").arg(QDir::toNativeSeparators(pen)));
    QVERIFY(!paths().isMapped(QLatin1Char('A')));
}

void TestConfigInternet::relativeDriveFolderKeepsTheDialogOpen()
{
    Configuracao c = proxyConhecido();
    test::FakePrompter prompter;
    TF_ConfigInternet dialog(c, prompter);
    dialog.show();
    // The first drive shown is A:. A folder that is not an absolute path is refused with an
    // example in the message.
    child<QLineEdit>(dialog, "edi_PastaUnidade")->setText(QStringLiteral("pen"));
    child<QPushButton>(dialog, "btn_fechar")->click();
    QCOMPARE(prompter.messages,
             QStringList{QStringLiteral(
                 "Error|Erro|A pasta da unidade A: deve ser um caminho completo, como /media/pen.")});
    QVERIFY(dialog.isVisible());
    // No mapearUnidadeInicial call here, so nothing was mapped before and nothing is after the
    // refusal.
    QCOMPARE(c.Unidades, (QMap<QChar, QString>{}));
    QVERIFY(!paths().isMapped(QLatin1Char('A')));
}

// QTEST_MAIN, because the dialogs need a full QApplication.
QTEST_MAIN(TestConfigInternet)
#include "test_config_internet.moc"
