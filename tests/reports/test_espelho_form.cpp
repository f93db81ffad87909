// F_Espelho binds its lists and month edits to the selection's logic, prints on
// the printer its "Impressora" button chose, and shows its mirrors in a preview.

#include "reports/forms/espelho.h"
#include "reports/forms/visualizacao.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace diads;

class TestEspelhoForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsAndMonthEdits();
    void printerChoicePassedOn();
    void preview();
    void previewKeepsEachMirrorsOrientation();
};

namespace {

// Runs `action` on the modal dialog named `name` as soon as it is shown.
void whenShown(const QString &name, std::function<void(QDialog *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, name, action] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

// A data folder with one DIA-ICMS of 03/2004 and F_Espelho set to print it by month.
struct Espelho
{
    test::TempDataFolder f;
    test::FakePrompter prompter;
    std::unique_ptr<TF_Espelho> w;

    Espelho()
    {
        const QString ie = QStringLiteral("081.234.56-7");
        test::gravarContribuinte(f.db(), test::contribuinte(ie));
        test::gravarDia(f.db(), ie, QStringLiteral("03/2004"), 0);
        w = std::make_unique<TF_Espelho>(f.db(), prompter);
        w->show();
        w->findChild<QLineEdit *>(QStringLiteral("me_MMAARef"))->setText(QStringLiteral("03/2004"));
        for (QCheckBox *c : w->findChildren<QCheckBox *>()) {
            if (c->text() == QLatin1String("DIA - ICMS"))
                c->setChecked(true);
        }
    }
    void click(const char *button) { w->findChild<QPushButton *>(QLatin1String(button))->click(); }
};

} // namespace

void TestEspelhoForm::printerChoicePassedOn()
{
    Espelho e;
    const QString pdf = QDir(e.f.root().path()).filePath(QStringLiteral("escolhida.pdf"));
    whenShown(QStringLiteral("dg_SetPrinter"), [pdf](QDialog *d) {
        // The printer chosen: a file, so the test can read what was printed there.
        qobject_cast<QPrintDialog *>(d)->printer()->setOutputFileName(pdf);
        d->done(QDialog::Accepted);
    });
    e.click("config");
    QVERIFY(!QFileInfo::exists(pdf));
    e.click("OKBtn");
    QCOMPARE(e.prompter.messages,
             QStringList{QStringLiteral("Information|Atenção|Espelho(s) Impresso(s) corretamente!")});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(texto.contains(QStringLiteral("Espelho do DIA-ICMS")), qPrintable(texto));
}

void TestEspelhoForm::preview()
{
    Espelho e;
    int paginas = -1;
    whenShown(QStringLiteral("dg_Visualizar"), [&paginas](QDialog *d) {
        paginas = int(qobject_cast<reports::TF_Visualizar *>(d)->paginas().size());
        d->reject();
    });
    e.click("VisualizarBtn");
    // Pages 1 and 2 of the mirror; closing the preview prints nothing and says nothing.
    QCOMPARE(paginas, 2);
    QCOMPARE(e.prompter.messages, QStringList());

    // Nothing selected: the preview closes and the refusal is shown.
    e.w->findChild<QLineEdit *>(QStringLiteral("me_MMAARef"))->setText(QStringLiteral("04/2004"));
    e.click("VisualizarBtn");
    QCOMPARE(e.prompter.messages,
             QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|Nenhum documento selecionado para Impressão")});
}

void TestEspelhoForm::previewKeepsEachMirrorsOrientation()
{
    // DIA-ICMS and CAFÉ ticked: the DIA-ICMS mirror's two pages stay portrait beside
    // the coffee mirror's landscape page.
    Espelho e;
    test::gravarCafe(e.f.db(), QStringLiteral("081.234.56-7"), QStringLiteral("200403"), 1);
    e.w->findChild<QLineEdit *>(QStringLiteral("me_MMAARef"))->setText(QStringLiteral("03/2004"));
    for (QCheckBox *c : e.w->findChildren<QCheckBox *>()) {
        if (c->text() == QStringLiteral("CAFÉ"))
            c->setChecked(true);
    }
    QList<reports::Orientation> orientacoes;
    QList<bool> deitadas; // each sheet as the preview shows it: wider than high
    whenShown(QStringLiteral("dg_Visualizar"), [&](QDialog *d) {
        for (const reports::PaginaGravada &p : qobject_cast<reports::TF_Visualizar *>(d)->paginas()) {
            orientacoes << p.orientation;
            deitadas << (p.paper.width() > p.paper.height());
        }
        // The sheets are drawn (the first ones in view).
        d->findChild<QWidget *>(QStringLiteral("pn_Folhas"))->grab();
        d->reject();
    });
    e.click("VisualizarBtn");
    QCOMPARE(orientacoes,
             (QList<reports::Orientation>{reports::Orientation::Portrait, reports::Orientation::Portrait,
                                          reports::Orientation::Landscape}));
    QCOMPARE(deitadas, (QList<bool>{false, false, true}));
    QCOMPARE(e.prompter.messages, QStringList());
}

void TestEspelhoForm::listsAndMonthEdits()
{
    test::TempDataFolder f;
    const QString ie = QStringLiteral("081.234.56-7");
    test::gravarContribuinte(f.db(), test::contribuinte(ie));
    test::gravarDia(f.db(), ie, QStringLiteral("03/2004"), 1);
    test::FakePrompter prompter;
    TF_Espelho w(f.db(), prompter);
    w.show();
    QVERIFY(w.findChild<QRadioButton *>()->isChecked());
    const auto *contr = w.findChild<QListWidget *>(QStringLiteral("lb_Contr"));
    QCOMPARE(contr->count(), 1);
    QCOMPARE(contr->item(0)->text(), QStringLiteral("081.234.56-7  Comércio 081.234.56-7"));
    auto *docs = w.findChild<QListWidget *>(QStringLiteral("lb_Doc"));
    QCOMPARE(docs->count(), 0);
    for (QCheckBox *c : w.findChildren<QCheckBox *>()) {
        if (c->text() == QLatin1String("DS"))
            c->click();
    }
    QCOMPARE(docs->count(), 1);
    QCOMPARE(docs->item(0)->text(), QStringLiteral("081.234.56-7  03/2004  DS - Orig. no prazo"));

    auto *refDoc = w.findChild<QLineEdit *>(QStringLiteral("me_RefDoc"));
    refDoc->setFocus();
    QTest::keyClicks(refDoc, QStringLiteral("132004"));
    QMetaObject::invokeMethod(refDoc, "editingFinished");
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|DIA/DS/CAFÉ|Referência Inválida")});
}

QTEST_MAIN(TestEspelhoForm)
#include "test_espelho_form.moc"
