// The help pages as the build tree ships them beside the program: every file the
// menu and the open documents name opens as its own page.
#include "core/paths.h"
#include "fake_document_form.h"
#include "modal_watcher.h"
#include "shell/forms/main_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace diads;
using diads::test::FakeDocumentForm;
using diads::test::whenModal;

Q_DECLARE_METATYPE(TipoDocumento)

class TestAjudaCompilacao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void helpItem_data();
    void helpItem();
    void contextHelp_data();
    void contextHelp();

private:
    // Opens `arquivo` as F1 and the help items do and checks the page shown.
    void verificarPagina(TF_Princip &w, const QString &arquivo);

    std::unique_ptr<QTemporaryDir> m_root;
};

namespace {

const QString kPastaInstalada = QStringLiteral(DIADS_BIN_DIR "/../share/dia-ds");

QString tituloDe(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression titulo(QStringLiteral("<title>([^<]*)</title>"));
    return titulo.match(QString::fromUtf8(f.readAll())).captured(1);
}

} // namespace

void TestAjudaCompilacao::init()
{
    // A root of its own: nothing under C:\QUOR\DIA-DS, so only the build tree serves.
    m_root = std::make_unique<QTemporaryDir>();
    setPaths(Paths(m_root->path()));
}

void TestAjudaCompilacao::verificarPagina(TF_Princip &w, const QString &arquivo)
{
    QString erro;
    whenModal([&erro](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            erro = box->text();
        modal->close();
    });
    w.abrirAjuda(arquivo);
    QCOMPARE(erro, QString());

    const QString caminho = w.ajuda().localizar(arquivo);
    QVERIFY2(!caminho.isEmpty(), qPrintable(arquivo));
    QVERIFY(QFileInfo(caminho).absoluteDir() == QDir(kPastaInstalada + QStringLiteral("/Help")));
    QCOMPARE(QFileInfo(caminho).fileName().toUpper(), arquivo.section(QLatin1Char('\\'), -1).toUpper());

    // Its own page: a title no other help page has, shown in the viewer.
    const QString titulo = tituloDe(caminho);
    QVERIFY(!titulo.isEmpty());
    const QFileInfoList paginas = QDir(kPastaInstalada + QStringLiteral("/Help")).entryInfoList(QDir::Files);
    QVERIFY(paginas.size() > 1);
    for (const QFileInfo &outra : paginas) {
        if (outra.fileName() != QFileInfo(caminho).fileName())
            QVERIFY2(tituloDe(outra.filePath()) != titulo, qPrintable(outra.fileName()));
    }
    auto *browser = w.findChild<QTextBrowser *>(QStringLiteral("tb_Ajuda"));
    QVERIFY(browser);
    QCOMPARE(browser->window()->windowTitle(), titulo);
}

void TestAjudaCompilacao::helpItem_data()
{
    QTest::addColumn<QString>("item");
    TF_Princip w;
    const QMenu *ajuda = w.findChild<QMenu *>(QStringLiteral("Ajuda1"));
    QVERIFY(ajuda);
    for (const QAction *a : ajuda->actions()) {
        if (!a->isSeparator() && a->objectName() != QLatin1String("Sobre"))
            QTest::newRow(qPrintable(a->objectName())) << a->objectName();
    }
}

void TestAjudaCompilacao::helpItem()
{
    QFETCH(QString, item);
    TF_Princip w;
    w.ajuda() = Ajuda(QStringList{kPastaInstalada});
    // The item names its file; the help file it leaves set is the one it opens.
    QString arquivo;
    QObject::connect(
        w.acao(item), &QAction::triggered, &w, [&w, &arquivo] { arquivo = w.ajuda().arquivo(); },
        Qt::DirectConnection);
    whenModal([](QWidget *modal) { modal->close(); });
    w.acao(item)->trigger();
    QVERIFY(arquivo.endsWith(QLatin1String(".HLP")));
    verificarPagina(w, arquivo);
}

void TestAjudaCompilacao::contextHelp_data()
{
    QTest::addColumn<TipoDocumento>("kind");
    QTest::addColumn<QString>("reference");
    QTest::newRow("DIA-ICMS 12/2002") << TipoDocumento::Dia << "12/2002";
    QTest::newRow("DIA-ICMS 01/2003") << TipoDocumento::Dia << "01/2003";
    QTest::newRow("DIA-ICMS 05/2004") << TipoDocumento::Dia << "05/2004";
    QTest::newRow("DS-MEE/EPPE") << TipoDocumento::DsMee << "05/2001";
    QTest::newRow("coffee") << TipoDocumento::Cafe << "05/2004";
}

void TestAjudaCompilacao::contextHelp()
{
    QFETCH(TipoDocumento, kind);
    QFETCH(QString, reference);
    TF_Princip w;
    w.ajuda() = Ajuda(QStringList{kPastaInstalada});
    FakeDocumentForm form(kind, reference);
    w.documento().abrir(form, QStringLiteral("082.123.45-6"), QStringLiteral("Empresa"));
    w.ajuda().ajustar(w.documento());
    QCOMPARE(w.ajuda().arquivo(), Ajuda::arquivoDoDocumento(form));
    // What F1 opens.
    verificarPagina(w, w.ajuda().arquivo());
}

QTEST_MAIN(TestAjudaCompilacao)
#include "test_ajuda_compilacao.moc"
