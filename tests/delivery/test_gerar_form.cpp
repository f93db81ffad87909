/*
 * Drives the `TF_Gerar` dialog with a fake prompter, which records messages as "kind|caption|text"
 * strings. Leaving the month field builds the document list from the recorded generations. OK then
 * either refuses, leaving the dialog open, or writes the medium to unit A and accepts. Each test
 * builds its own temporary data folder and taxpayer.
 */
#include "core/paths.h"
#include "delivery/forms/gerar.h"
#include "delivery/geracao_fixture.h"
#include "delivery/leitura_midia.h"
#include "delivery/pastas_entrega.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace diads;

namespace {

const QString kSucesso = QStringLiteral("Geração do disquete realizada com sucesso!");

// The month typed into ME_Ref of a shown, active window and left with Tab, as
// a typist does.
void digitarMes(TF_Gerar &janela, const char *mes)
{
    // Real key clicks only reach the field when the window is shown and active, which is why
    // `primeiroEscolhido` waits for activation before calling this.
    auto *ref = janela.findChild<QLineEdit *>(QStringLiteral("ME_Ref"));
    QTest::keyClicks(ref, QLatin1String(mes));
    QTest::keyClick(ref, Qt::Key_Tab);
}

} // namespace

class TestGerarForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The caption of each mode; leaving ME_Ref builds the list; the whole group
    // selects every entry and disables the list; a refusal keeps the window open
    // and a generation closes it.
    void janela()
    {
        test::TempDataFolder dados;
        const QString ie = QStringLiteral("081.234.56-7");
        test::gravarContribuinte(dados.db(), test::contribuinte(ie));
        test::gravarDiaGeracao(dados.db(), ie);
        test::gravarCafeGeracao(dados.db(), ie);
        test::FakePrompter prompter;
        // A temporary dialog only to check the ZEB mode's caption; the rest of the test uses
        // floppy mode.
        QCOMPARE(TF_Gerar(dados.db(), entrega::ModoGeracao::Zeb, prompter).windowTitle(),
                 QStringLiteral("Gerar Disquete - ZEB"));
        TF_Gerar janela(dados.db(), entrega::ModoGeracao::Disquete, prompter);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Gerar Disquete"));
        janela.show();

        auto *ref = janela.findChild<QLineEdit *>(QStringLiteral("ME_Ref"));
        auto *lista = janela.findChild<QListWidget *>(QStringLiteral("InscEst"));
        auto *ok = janela.findChild<QPushButton *>(QStringLiteral("OKBtn"));
        ref->setText(QStringLiteral("03/2004"));
        // The window is shown but not awaited as active, so the signal that the dialog reacts to
        // is emitted directly instead of typing.
        Q_EMIT ref->editingFinished();
        // One taxpayer with both a DIA and a CAFÉ generation gives two entries, CAFÉ second.
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->item(1)->text(), QStringLiteral("CAFÉ     081.234.56-7 Comércio 081.234.56-7"));
        QVERIFY(lista->isEnabled());

        // No disk in A:: the message, the window stays.
        janela.findChild<QRadioButton *>(QStringLiteral("QTPessoa1"))->click();
        QCOMPARE(lista->selectedItems().size(), 2);
        QVERIFY(!lista->isEnabled());
        // Unit A's folder does not exist yet, so OK gives the drive error and the dialog is not
        // closed.
        ok->click();
        QCOMPARE(prompter.messages,
                 QStringList{QStringLiteral("Error|Erro!|Insira um disco formatado no drive %1!")
                                 .arg(paths().describeDrive(QLatin1Char('A')))});
        QVERIFY(janela.isVisible());

        // Creating the folder stands for inserting the disk; the same click now succeeds and the
        // dialog closes as accepted.
        QDir().mkpath(entrega::pastaDaUnidade(QLatin1Char('A')));
        ok->click();
        QCOMPARE(prompter.messages.last(),
                 QStringLiteral("Information|Informação|Geração do disquete realizada com sucesso!"));
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        QVERIFY(entrega::lerMidia(entrega::pastaDaUnidade(QLatin1Char('A')), true).utilizavel);
    }

    // The list starts with its first document chosen, so the common case needs
    // no click: OK generates it alone.
    void primeiroEscolhido()
    {
        test::TempDataFolder dados;
        const QString ie = QStringLiteral("081.234.56-7");
        test::gravarContribuinte(dados.db(), test::contribuinte(ie));
        test::gravarDiaGeracao(dados.db(), ie);
        test::gravarCafeGeracao(dados.db(), ie);
        QDir().mkpath(entrega::pastaDaUnidade(QLatin1Char('A')));
        test::FakePrompter prompter;
        TF_Gerar janela(dados.db(), entrega::ModoGeracao::Disquete, prompter);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        auto *lista = janela.findChild<QListWidget *>(QStringLiteral("InscEst"));
        // Typed without the slash, unlike `janela`, which set "03/2004" directly.
        digitarMes(janela, "032004");
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->selectedItems(), QList<QListWidgetItem *>{lista->item(0)});
        QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
        QCOMPARE(prompter.messages.last(), QStringLiteral("Information|Informação|") + kSucesso);
        const entrega::LeituraMidia midia =
            entrega::lerMidia(entrega::pastaDaUnidade(QLatin1Char('A')), true);
        // Only the first entry, the DIA, was generated: its table holds one record, while the CAFÉ
        // table is on the medium with zero.
        QVERIFY(midia.contagens.contains(std::pair(QStringLiteral("KADDIA.DB"), 1)));
        QVERIFY(midia.contagens.contains(std::pair(QStringLiteral("DECCAFE.DB"), 0)));
    }
};

QTEST_MAIN(TestGerarForm)
#include "test_gerar_form.moc"
