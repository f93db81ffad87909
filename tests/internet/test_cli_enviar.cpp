/*
 * Runs the dia-ds-cli binary as a child process to test the enviar command against a simulated
 * server. enviar() starts the command, writes the password to its standard input and collects the
 * exit code and both output streams. configurar() writes KadDia.ini so the command reaches the
 * server on the loopback. prepararDisquete() records a taxpayer's month, writes its medium into
 * folder A under the data root, and points the configuration at the given server. Each test builds
 * its own server and data folder, so the tests share no state.
 */
#include "delivery/midia_fixture.h"
#include "internet/disquete_envio.h"
#include "internet/gravacao_disquete.h"
#include "shell/ini_file.h"
#include "support/servidor_simulado.h"
#include "support/temp_root.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace diads;

namespace {

// One finished run of the command: its exit code, and standard output and standard error decoded
// as UTF-8.
struct Saida
{
    int status = -1;
    QString out;
    QString err;
};

} // namespace

class TestCliEnviar : public QObject
{
    Q_OBJECT

    // dia-ds-cli enviar with the password on standard input.
    Saida enviar(const QString &raiz, const QString &senha, const QStringList &extra = {})
    {
        // The options in `extra` go before the subcommand, so global switches such as --sim reach
        // the command ahead of "enviar". Closing the write channel after the single line gives the
        // command end-of-input once it has read the password.
        QProcess p;
        p.start(QStringLiteral(DIADS_BIN_DIR "/dia-ds-cli"),
                QStringList{QStringLiteral("--raiz"), raiz} + extra +
                    QStringList{QStringLiteral("enviar"), QStringLiteral("--cpf"),
                                QStringLiteral("123.456.789-01")});
        p.write(senha.toUtf8() + "\n");
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // Writes a fresh KadDia.ini into the program folder of the data root, which the command reads
    // through --raiz. `linha` is the socket port and `ftp` the FTP port; passing 1 for both points
    // the command at a port with no listener.
    void configurar(const test::TempDataFolder &dados, quint16 linha, quint16 ftp)
    {
        IniFile ini;
        ini.writeString(QStringLiteral("Parametros"), QStringLiteral("IpServidor"),
                        QStringLiteral("127.0.0.1"));
        ini.writeInteger(QStringLiteral("Parametros"), QStringLiteral("PortaSocket"), linha);
        ini.writeInteger(QStringLiteral("Parametros"), QStringLiteral("PortaFtp"), ftp);
        ini.writeInteger(QStringLiteral("Parametros"), QStringLiteral("SocketRetry"), 1);
        ini.writeBool(QStringLiteral("Parametros"), QStringLiteral("FtpPassivo"), true);
        QVERIFY(ini.save(QDir(dados.root().programFolder()).filePath(QStringLiteral("KadDia.ini"))));
    }

    // One taxpayer's month on its diskette in A:, KadDia.ini pointing at `servidor`.
    QString prepararDisquete(test::TempDataFolder &dados, const test::ServidorSimulado &servidor)
    {
        test::gravarMes(dados.db(), QStringLiteral("081.234.56-7"), 2);
        const QString disquete = QDir(dados.root().path()).filePath(QStringLiteral("A"));
        test::gravarMidia(dados.db(), disquete);
        configurar(dados, servidor.portaLinha, servidor.portaFtp);
        return disquete;
    }

private Q_SLOTS:
    // One line per document and the protocol number; exit 0. A 99 exits 1,
    // no server 2; the password is never on the command line.
    void envioPelaLinhaDeComando()
    {
        test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                        {QStringLiteral("--conta"), QStringLiteral("12345678901:segredo")});
        QVERIFY(servidor.pronto());
        test::TempDataFolder dados;
        const QString disquete = prepararDisquete(dados, servidor);

        // The CPF's digits match the server's account 12345678901, so only the password is wrong.
        // The command must exit 1 with nothing on standard output.
        Saida s = enviar(dados.root().path(), QStringLiteral("errada"));
        QCOMPARE(s.status, 1);
        QVERIFY2(s.err.contains(QStringLiteral("Erro: CPF ou senha inválidos.")), qPrintable(s.err));
        QCOMPARE(s.out, QString());

        s = enviar(dados.root().path(), QStringLiteral("segredo"));
        QVERIFY2(s.status == 0, qPrintable(s.err));
        // Expects three document lines, for DIA, DS and CAFÉ of reference 200503, then the
        // protocol. Afterwards the medium folder must hold only the returned 000001.quo.
        const QStringList linhas = s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), 4);
        QVERIFY(linhas.at(0).startsWith(QStringLiteral("DIA 081.234.56-7 200503 0 ")));
        QVERIFY(linhas.at(1).startsWith(QStringLiteral("DS 081.234.56-7 200503 ")));
        QVERIFY(linhas.at(2).startsWith(QStringLiteral("CAFÉ 081.234.56-7 200503 ")));
        QCOMPARE(linhas.at(3), QStringLiteral("Protocolo 000001"));
        QVERIFY(s.err.contains(QStringLiteral("Enviando arquivos")));
        QCOMPARE(QDir(disquete).entryList(QDir::Files), QStringList{QStringLiteral("000001.quo")});

        // The earlier send replaced the medium's contents with the archive, so the medium is
        // rebuilt before the run against a port with no listener.
        configurar(dados, 1, 1); // nothing listens on port 1
        QDir(disquete).removeRecursively();
        test::gravarMidia(dados.db(), disquete);
        s = enviar(dados.root().path(), QStringLiteral("segredo"));
        QCOMPARE(s.status, 2);
        QVERIFY(s.err.contains(QStringLiteral("Não foi possível Conectar-se ao Servidor QUOR.")));
    }

    // The write-back failing twice: --sim answers once, then the command
    // cancels, keeps the archive and says where; exit 1.
    void gravacaoCancelada()
    {
        // The server's --falha lento and --atraso options hold its replies, which leaves time to
        // change the diskette while the send is in progress.
        test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                        {QStringLiteral("--conta"), QStringLiteral("12345678901:segredo"),
                                         QStringLiteral("--falha"), QStringLiteral("lento"),
                                         QStringLiteral("--atraso"), QStringLiteral("0.5")});
        QVERIFY(servidor.pronto());
        test::TempDataFolder dados;
        const QString disquete = prepararDisquete(dados, servidor);

        QProcess p;
        p.start(QStringLiteral(DIADS_BIN_DIR "/dia-ds-cli"),
                {QStringLiteral("--raiz"), dados.root().path(), QStringLiteral("--sim"),
                 QStringLiteral("enviar"), QStringLiteral("--cpf"), QStringLiteral("12345678901")});
        p.write("segredo\n");
        p.closeWriteChannel();
        // The diskette changes while the slow server holds its replies.
        QByteArray erros;
        // readAllStandardError drains what it returns, so the text is kept in `erros` and the rest
        // of the stream is appended to it after the process ends. The wait ends once "Compactando"
        // has appeared.
        QTRY_VERIFY_WITH_TIMEOUT((erros += p.readAllStandardError()).contains("Compactando"), 20000);
        test::executar(QDir(disquete).filePath(QStringLiteral("UFIR.DB")),
                       "insert into UFIR values ('209912', 1.5)");
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(erros + p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        // After the cancelled write-back, the archive must stay under the sent folder, its native
        // path must appear in the error text, and the diskette must still hold kArquivosDisquete
        // files.
        const QString guardado = QDir(internet::pastaEnviados()).filePath(QStringLiteral("000001.quo"));
        QVERIFY2(err.contains(QDir::toNativeSeparators(guardado)), qPrintable(err));
        QVERIFY(QFileInfo::exists(guardado));
        QCOMPARE(QDir(disquete).entryList(QDir::Files).size(), internet::kArquivosDisquete);
    }
};

QTEST_GUILESS_MAIN(TestCliEnviar)
#include "test_cli_enviar.moc"
