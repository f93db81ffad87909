// F_Espelho binds its lists and month edits to the selection's logic.

#include "reports/forms/espelho.h"
#include "support/fake_prompter.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using namespace diads;

class TestEspelhoForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsAndMonthEdits();
};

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
