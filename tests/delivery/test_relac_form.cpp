// F_Relac and F_Recib: the captions of the two modes, a medium that cannot be
// used (the message, the window left open), and a good medium printed through
// the window (the window closes).

#include "delivery/forms/relac.h"
#include "delivery/midia_fixture.h"
#include "reports/recording_canvas.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace diads;

class TestRelacForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A fresh temporary data folder for each test slot, with one month of rows for a single
        // inscription stored in its database, so every slot starts from the same data.
        m_dados = std::make_unique<test::TempDataFolder>();
        test::gravarMes(m_dados->db(), QStringLiteral("081.234.56-7"), 2);
        // Only a path to a folder named "A" inside the temporary root; the slots that need a
        // medium write one there themselves.
        m_unidadeA = QDir(m_dados->root().path()).filePath(QStringLiteral("A"));
    }
    // Resetting the pointer removes the temporary folder before the next init creates another.
    void cleanup() { m_dados.reset(); }

    void captions()
    {
        test::FakePrompter prompter;
        TF_Relac gravados(entrega::ModoRelacao::Gravados, prompter);
        QCOMPARE(gravados.windowTitle(), QStringLiteral("Emitir Relação"));
        // The Gravados mode opens with drive "A:" chosen in the combo box found by its object name
        // "Drive".
        QCOMPARE(gravados.findChild<QComboBox *>("Drive")->currentText(), QStringLiteral("A:"));
        TF_Relac enviados(entrega::ModoRelacao::Enviados, prompter);
        QCOMPARE(enviados.windowTitle(), QStringLiteral("Emitir Relação - Internet"));
        // TF_Recib takes the database instead of a mode, and its window must still offer a button
        // named CancelBtn.
        TF_Recib recibos(m_dados->db(), prompter);
        QCOMPARE(recibos.windowTitle(), QStringLiteral("Emitir Recibos"));
        QVERIFY(recibos.findChild<QPushButton *>("CancelBtn"));
    }

    // A table with a trigger: the medium is refused with the message and nothing
    // is printed; the window stays open for another try.
    void midiaInutilizavel()
    {
        test::gravarMidia(m_dados->db(), m_unidadeA);
        // The trigger on KADCONTR is the damage: the medium's files are all there, yet reading
        // them must refuse the medium.
        test::executar(QDir(m_unidadeA).filePath(QStringLiteral("KADCONTR.DB")),
                       "create trigger t after insert on kadcontr begin select 1; end;");
        test::FakePrompter prompter;
        reports::RecordingCanvas canvas;
        TF_Relac janela(entrega::ModoRelacao::Gravados, prompter, nullptr, reports::impressaoEm(canvas));
        janela.show();
        janela.findChild<QPushButton *>("OKBtn")->click();
        // FakePrompter records each message as kind, caption and text joined by '|', so exactly
        // one error message was shown.
        QCOMPARE(prompter.messages,
                 QStringList{
                     QStringLiteral("Error|DIA/DS/CAFÉ|Erro ao Acessar os arquivos no Drive Selecionado")});
        QVERIFY(canvas.items().isEmpty());
        QVERIFY(janela.isVisible());
        // Rejected here only says the dialog was never accepted, since it is still visible.
        QCOMPARE(janela.result(), int(QDialog::Rejected));
    }

    // The relation of a sent medium and the receipts of a generated one.
    void midiaImpressa()
    {
        // The sent archive 000123.QUO must be placed before anything is checked; its medium is
        // built under the "midia" folder of the temporary root.
        QVERIFY(test::gravarArquivoEnviado(m_dados->db(),
                                           QDir(m_dados->root().path()).filePath(QStringLiteral("midia")),
                                           m_unidadeA, QStringLiteral("000123.QUO")));
        test::FakePrompter prompter;
        reports::RecordingCanvas canvas;
        TF_Relac relacao(entrega::ModoRelacao::Enviados, prompter, nullptr, reports::impressaoEm(canvas));
        relacao.show();
        relacao.findChild<QPushButton *>("OKBtn")->click();
        QCOMPARE(prompter.messages, QStringList());
        QVERIFY(canvas.findText(QStringLiteral("DS-MEE - Orig. no prazo")));
        QCOMPARE(relacao.result(), int(QDialog::Accepted));

        // The receipts need a generated medium in A, which the Enviados part above did not write.
        test::gravarMidia(m_dados->db(), m_unidadeA);
        reports::RecordingCanvas recibos;
        TF_Recib janela(m_dados->db(), prompter, nullptr, reports::impressaoEm(recibos));
        janela.show();
        janela.findChild<QPushButton *>("OKBtn")->click();
        QCOMPARE(prompter.messages, QStringList());
        QVERIFY(recibos.findText(QStringLiteral("MOVIMENTO DO CAFÉ CRU")));
        QCOMPARE(janela.result(), int(QDialog::Accepted));
    }

private:
    // Held through unique_ptr so cleanup can drop the folder between slots and init can build a
    // new one.
    std::unique_ptr<test::TempDataFolder> m_dados;
    QString m_unidadeA;
};

QTEST_MAIN(TestRelacForm)
#include "test_relac_form.moc"
