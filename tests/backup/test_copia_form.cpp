/*
 * Drives the backup window on real data. Two taxpayers are recorded, the backup logic is built on
 * a fake prompter, and the window is shown with the list entries that logic builds. The single
 * test clicks the radio groups and checks how the taxpayer list, the drive label and the checked
 * buttons follow. It then presses OK twice: on A: the prompter records the refusal, and on C: the
 * dialog is accepted and the backup on disk holds only the chosen taxpayer.
 */
#include "backup/copia_fixture.h"
#include "backup/copia_seguranca.h"
#include "backup/forms/copia.h"
#include "core/paths.h"
#include "core/progress.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace diads;

class TestCopiaForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The two groups exclude each other; the list and the drive's label follow
    // them; a refusal keeps the window open, a backup closes it.
    void grupos()
    {
        test::TempDataFolder dados;
        test::gravarMes(dados.db(), test::kIeA, 2);
        test::gravarMes(dados.db(), test::kIeB, 2);
        test::FakePrompter prompter;
        NoProgress progresso;
        copia::CopiaSeguranca logica(prompter, progresso);
        const QStringList entradas = copia::CopiaSeguranca::entradasLista(dados.db());
        QCOMPARE(entradas.first(), QStringLiteral("081.234.56-7   Comércio 081.234.56-7"));
        TF_Copia janela(logica, entradas, prompter);
        janela.show();

        auto *lista = janela.findChild<QTreeWidget *>(QStringLiteral("lb_Contrib"));
        auto *rotulo = janela.findChild<QLabel *>(QStringLiteral("lb_Drive"));
        auto *drive = janela.findChild<QComboBox *>(QStringLiteral("Drive"));
        QVERIFY(janela.findChild<QRadioButton *>(QStringLiteral("rb_Total"))->isChecked());
        // This is the initial state for a full backup: both entries are selected and the list is
        // locked.
        QCOMPARE(lista->selectedItems().size(), 2);
        QVERIFY(!lista->isEnabled());
        QCOMPARE(rotulo->text(), QStringLiteral("Drive Destino"));
        // A: is the default destination, so the first OK meets a drive with no disk.
        QCOMPARE(drive->currentText(), QStringLiteral("A:"));

        janela.findChild<QRadioButton *>(QStringLiteral("rb_Limpa"))->click();
        QCOMPARE(rotulo->text(), QStringLiteral("Drive Origem"));
        QVERIFY(lista->selectedItems().isEmpty());
        QVERIFY(!janela.findChild<QRadioButton *>(QStringLiteral("rb_Total"))->isChecked());

        janela.findChild<QRadioButton *>(QStringLiteral("rb_Contr"))->click();
        QVERIFY(lista->isEnabled());
        QVERIFY(!janela.findChild<QRadioButton *>(QStringLiteral("rb_Limpa"))->isChecked());
        // Row 1 is the second taxpayer, which the count and inscription checks below expect to
        // find in the backup.
        lista->topLevelItem(1)->setSelected(true);

        // No disk in A:: the message, the window stays.
        janela.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
        // The fake prompter records each message as icon, caption and text joined by bars.
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|Erro!|Insira um disquete no drive %1")
                                                    .arg(paths().describeDrive(QLatin1Char('A')))});
        QVERIFY(janela.isVisible());

        drive->setCurrentText(QStringLiteral("C:"));
        janela.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        const QString local = paths().translate(QStringLiteral("C:\\QUOR\\DIA-DS\\SEGURANC"));
        // Index 4 is KADCONTR.DB, which holds one register row, for the selected taxpayer only.
        QCOMPARE(test::contagens(local).at(4), 1);
        store::Database copiaB(local);
        QCOMPARE(copiaB.scalar(QStringLiteral("select NRINSCEST from kadcontr")).toString(), test::kIeB);
    }
};

QTEST_MAIN(TestCopiaForm)
#include "test_copia_form.moc"
