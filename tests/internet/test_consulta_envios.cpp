// Consulting what was sent: the transfers and their documents (the logic,
// F_ConiNet and dia-ds-cli consultar-envios), and the Internet receipts of the
// archive on a sent medium (F_ReciNET's logic and dia-ds-cli recibos --internet).

#include "app/cli_run.h"
#include "core/paths.h"
#include "delivery/midia_fixture.h"
#include "delivery/pastas_entrega.h"
#include "delivery/relacao_midia.h"
#include "internet/consulta_envios.h"
#include "internet/forms/coni_net.h"
#include "internet/registro_transferencia.h"
#include "internet/trava_envio.h"
#include "reports/recording_canvas.h"
#include "reports/tabelas_recibo.h"
#include "shell/adc.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QComboBox>
#include <QDir>
#include <QTableWidget>
#include <QTest>

using namespace diads;

namespace {

// The type is converted from UTF-8 so that "CAFÉ" survives. The other fields are converted from
// Latin-1, and the fifth field is left empty.
internet::DocumentoEnvio documento(const char *tipo, const char *inscricao, const char *referencia,
                                   const char *forma, quint64 controle)
{
    return {QString::fromUtf8(tipo),
            QString::fromLatin1(inscricao),
            QString::fromLatin1(referencia),
            QString::fromLatin1(forma),
            {},
            controle};
}

// Three sends: one concluded, one failed, one still transferring (its send,
// this process, holds the lock of its number while the test runs).
void gravarEnvios(store::Database &db)
{
    // The padded type "DS      " is listed later as "DS", and the CAFÉ inscrição 81234567 as
    // 081.234.56-7. Send 1300 gets a failure and never an end, and 999001 gets only a start.
    QVERIFY(internet::registrarInicio(db, 1234, QDate(2005, 4, 12), QTime(9, 5, 7),
                                      {documento("DIA", "081.234.56-7", "200503", "0", 12345678),
                                       documento("CAFÉ", "81234567", "200503", "2", 987654321),
                                       documento("DS      ", "082.222.22-2", "200412", "3", 5)}));
    QVERIFY(internet::registrarFim(db, 1234, QTime(9, 6, 40)));
    QVERIFY(internet::registrarInicio(db, 1300, QDate(2005, 4, 13), QTime(10, 0, 0),
                                      {documento("DS", "081.234.56-7", "200503", "1", 1)}));
    QVERIFY(internet::registrarFalha(db, 1300));
    QVERIFY(internet::registrarInicio(db, 999001, QDate(2005, 4, 14), QTime(11, 0, 0),
                                      {documento("DS Ind.", "081.234.56-7", "200502", "0", 7)}));
}

// Each entry shows the number zero-padded to six digits with a dot, the date, the start time, the
// end time, a status code and its text. A send with no end leaves an empty time, hence the double
// space. The codes match the statuses: 1 transferring, 2 concluded, 3 error.
const QStringList kProtocolos = {
    QStringLiteral("999.001 - 14/04/2005 - 11:00:00 -  - 1 - Transferindo"),
    QStringLiteral("001.300 - 13/04/2005 - 10:00:00 -  - 3 - Erro na Transferência"),
    QStringLiteral("001.234 - 12/04/2005 - 09:05:07 - 09:06:40 - 2 - Transferência Concluída"),
};

// The reference 200503 is shown as 03/2005. The control number is padded to nine digits in groups
// of three, so 12345678 becomes 012.345.678 and 5 becomes 000.000.005. The form codes 0, 2 and 3
// read as "Orig. no prazo", "Orig. fora do prazo" and "Ret. fora do prazo".
const QStringList kDocumentos1234 = {
    QStringLiteral("DIA-ICMS\t081.234.56-7\t03/2005\tOrig. no prazo\t012.345.678"),
    QStringLiteral("CAFÉ\t081.234.56-7\t03/2005\tOrig. fora do prazo\t987.654.321"),
    QStringLiteral("DS\t082.222.22-2\t12/2004\tRet. fora do prazo\t000.000.005"),
};

QString linha(const internet::DocumentoTransferido &d)
{
    // Joins the fields in the grid's column order, so these lines and the window's cells read
    // alike.
    return QStringList{d.documento, d.inscricao, d.referencia, d.tipo, d.controle}.join(QLatin1Char('\t'));
}

} // namespace

class TestConsultaEnvios : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Newest first with their display text; the documents of one in key order,
    // short numbers with zeros in front; an unknown protocol is nothing.
    void protocolosEDocumentos()
    {
        test::TempDataFolder dados;
        gravarEnvios(dados.db());
        // The lock must be held for the whole test, so that the listing reports 999001 as still
        // transferring.
        const internet::TravaEnvio emCurso(999001);
        QStringList exibidos;
        QList<int> numeros;
        for (const internet::ProtocoloEnviado &p : internet::protocolosEnviados(dados.db())) {
            exibidos << p.exibicao;
            numeros << p.numero;
        }
        QCOMPARE(exibidos, kProtocolos);
        QCOMPARE(numeros, (QList<int>{999001, 1300, 1234}));

        QStringList linhas;
        const auto documentos = internet::documentosTransferidos(dados.db(), 1234);
        QVERIFY(documentos);
        for (const internet::DocumentoTransferido &d : *documentos)
            linhas << linha(d);
        // DOCSTRAN.DB's key order: inscrição, then kind of declaration.
        QCOMPARE(linhas, kDocumentos1234);
        // An unknown protocol gives an empty result, not an empty list. The "DS Ind." type of
        // 999001 is kept as stored.
        QVERIFY(!internet::documentosTransferidos(dados.db(), 4321));
        QCOMPARE(internet::documentosTransferidos(dados.db(), 999001)->first().documento,
                 QStringLiteral("DS Ind."));
    }

    // The window: nothing chosen at first (one empty row), the grid of the chosen transfer.
    void janela()
    {
        test::TempDataFolder dados;
        gravarEnvios(dados.db());
        const internet::TravaEnvio emCurso(999001);
        TF_ConiNet janela(dados.db());
        // The widgets are found by object name, so renaming them in the form breaks these lookups.
        auto *lista = janela.findChild<QComboBox *>(QStringLiteral("cbx_Contr"));
        auto *grade = janela.findChild<QTableWidget *>(QStringLiteral("Grade"));
        QVERIFY(lista && grade);
        QCOMPARE(lista->count(), 3);
        QCOMPARE(lista->itemText(0), kProtocolos[0]);
        QCOMPARE(grade->rowCount(), 1);
        QCOMPARE(grade->horizontalHeaderItem(4)->text(), QStringLiteral("Controle"));
        // The list is newest first, so index 2 selects 1234 and index 1 selects 1300. The single
        // DS document of 1300, form code 1, is shown as "DS-MEE".
        lista->setCurrentIndex(2);
        QCOMPARE(grade->rowCount(), 3);
        QCOMPARE(grade->item(1, 3)->text(), QStringLiteral("Orig. fora do prazo"));
        QCOMPARE(grade->item(0, 4)->text(), QStringLiteral("012.345.678"));
        lista->setCurrentIndex(1);
        QCOMPARE(grade->rowCount(), 1);
        QCOMPARE(grade->item(0, 0)->text(), QStringLiteral("DS-MEE"));
    }

    void linhaDeComando()
    {
        test::TempDataFolder dados;
        const QString raiz = dados.root().path();
        test::CliRun r = test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("consultar-envios")});
        // An empty database lists nothing and still exits 0.
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QString());
        gravarEnvios(dados.db());
        const internet::TravaEnvio emCurso(999001);
        r = test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("consultar-envios")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, kProtocolos.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        // The protocol is accepted both as plain digits and in its displayed form with a dot.
        for (const char *numero : {"1234", "001.234"}) {
            r = test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("consultar-envios"),
                              QString::fromLatin1(numero)});
            QCOMPARE(r.status, 0);
            QCOMPARE(r.out, kDocumentos1234.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        }
        r = test::runCli(
            {QStringLiteral("--raiz"), raiz, QStringLiteral("consultar-envios"), QStringLiteral("4321")});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        QVERIFY(r.err.contains(QStringLiteral("4321")));
        // A number that does not parse is refused with exit 2, like an unknown protocol.
        r = test::runCli(
            {QStringLiteral("--raiz"), raiz, QStringLiteral("consultar-envios"), QStringLiteral("12x")});
        QCOMPARE(r.status, 2);
    }

    // The archive's reception date and protocol on every receipt; what the
    // archive carries beyond the delivery tables and the time stamp is not kept;
    // QUOR.TMP is emptied afterwards.
    void recibosInternet()
    {
        test::TempDataFolder dados;
        test::gravarMes(dados.db(), QStringLiteral("081.234.56-7"), 3);
        const QString raiz = dados.root().path();
        const QString trabalho = QDir(raiz).filePath(QStringLiteral("trabalho"));
        const QString unidade = QDir(raiz).filePath(QStringLiteral("A"));
        // The medium is built in a work folder and stamped with the connection time, and a stray
        // LEIAME.EXE is added to it. Every file is then zipped into A/001234.QUO.
        test::gravarMidia(dados.db(), trabalho);
        QVERIFY(gravarDataHoraConexao(trabalho, QDateTime(QDate(2005, 4, 12), QTime(9, 5, 7))));
        QFile extra(QDir(trabalho).filePath(QStringLiteral("LEIAME.EXE")));
        QVERIFY(extra.open(QIODevice::WriteOnly));
        extra.write("MZ");
        extra.close();
        QStringList arquivos = QDir(trabalho).entryList(QDir::Files);
        for (QString &a : arquivos)
            a = QDir(trabalho).filePath(a);
        QDir().mkpath(unidade);
        QVERIFY(entrega::criarZip(QDir(unidade).filePath(QStringLiteral("001234.QUO")), arquivos));

        // What an unpacked archive leaves in QUOR.TMP.
        const entrega::ArquivoEnviado enviado =
            entrega::descompactarEnviado(unidade, std::chrono::milliseconds(0));
        // The protocol comes from the archive's name: 001234 gives "001.234".
        QCOMPARE(enviado.protocolo, QStringLiteral("001.234"));
        QStringList esperados = entrega::tabelasEntrega();
        esperados << QStringLiteral("Adc.db");
        // Both lists are sorted the same way before they are compared, so the listing order does
        // not matter. Only the delivery tables and Adc.db may be unpacked; LEIAME.EXE must not be.
        esperados.sort(Qt::CaseInsensitive);
        QStringList achados = QDir(entrega::pastaQuorTmp()).entryList(QDir::Files | QDir::Hidden);
        achados.sort(Qt::CaseInsensitive);
        QCOMPARE(achados, esperados);

        test::FakePrompter prompter;
        entrega::EmissaoMidia emissao(prompter, std::chrono::milliseconds(0));
        reports::TabelasRecibo tabelas(dados.db());
        reports::RecordingCanvas canvas;
        const auto emitidos = emissao.emitirRecibos(unidade, tabelas, reports::impressaoEm(canvas),
                                                    entrega::ModoRelacao::Enviados);
        QVERIFY(emitidos);
        QCOMPARE(emitidos->size(), 3);
        int protocolos = 0;
        for (const reports::RecordingCanvas::Item &t : canvas.texts())
            protocolos += t.text == QStringLiteral("Protocolo: 001.234");
        QCOMPARE(protocolos, 3);
        QVERIFY(canvas.findText(QStringLiteral("em 12/04/2005 às  09:05:07 h")));
        QVERIFY(
            QDir(entrega::pastaQuorTmp()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        // The command line: one line per receipt; a medium without an archive is refused.
        const QString pdf = QDir(raiz).filePath(QStringLiteral("recibos.pdf"));
        // The unit "A" resolves to the A folder under the root given by --raiz, where the archive
        // was placed. Each receipt gives one line on standard output.
        test::CliRun r = test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("recibos"),
                                       QStringLiteral("--unidade"), QStringLiteral("A"),
                                       QStringLiteral("--internet"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out.count(QLatin1Char('\n')), 3);
        QVERIFY(QFileInfo(pdf).size() > 0);
        QFile::remove(QDir(unidade).filePath(QStringLiteral("001234.QUO")));
        r = test::runCli({QStringLiteral("--raiz"), raiz, QStringLiteral("recibos"),
                          QStringLiteral("--unidade"), QStringLiteral("A"), QStringLiteral("--internet"),
                          QStringLiteral("--pdf"), pdf});
        // Once the archive is removed, the same command must refuse the medium with exit 1 and
        // exactly this text.
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err,
                 QStringLiteral("DIA/DS/CAFÉ: O drive selecionado não possui informações sobre arquivos "
                                "enviados via Internet.\n"));
    }
};

QTEST_MAIN(TestConsultaEnvios)
#include "test_consulta_envios.moc"
