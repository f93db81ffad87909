#include "core/paths.h"
#include "delivery/midia_fixture.h"
#include "internet/disquete_envio.h"
#include "internet/gravacao_disquete.h"
#include "shell/ini_file.h"
#include "support/fake_prompter.h"
#include "support/servidor_simulado.h"
#include "support/temp_root.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace diads;

namespace {

const QString kCpf = QStringLiteral("12345678901");
const QString kArquivo = QStringLiteral("000001.quo");
const QString kSucesso = QStringLiteral("Os arquivos foram enviados com sucesso.");
const QString kConcluida = QStringLiteral("2 - Transferência Concluída");

struct Saida
{
    int status = -1;
    QString out;
    QString err;
};

// A delivery diskette in A: of a fresh root, KadDia.ini pointing at `servidor`.
struct Bancada
{
    explicit Bancada(const test::ServidorSimulado &servidor)
    {
        test::gravarMes(dados.db(), QStringLiteral("081.234.56-7"), 2);
        test::gravarMidia(dados.db(), disquete());
        IniFile ini;
        ini.writeString(QStringLiteral("Parametros"), QStringLiteral("IpServidor"),
                        QStringLiteral("127.0.0.1"));
        ini.writeInteger(QStringLiteral("Parametros"), QStringLiteral("PortaSocket"), servidor.portaLinha);
        ini.writeInteger(QStringLiteral("Parametros"), QStringLiteral("PortaFtp"), servidor.portaFtp);
        ini.writeInteger(QStringLiteral("Parametros"), QStringLiteral("SocketRetry"), 1);
        ini.writeBool(QStringLiteral("Parametros"), QStringLiteral("FtpPassivo"), true);
        ini.save(QDir(dados.root().programFolder()).filePath(QStringLiteral("KadDia.ini")));
    }

    QString disquete() const { return QDir(dados.root().path()).filePath(QStringLiteral("A")); }
    QStringList arquivosDoDisquete() const
    {
        return QDir(disquete()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString guardado() const { return QDir(internet::pastaEnviados()).filePath(kArquivo); }
    QString noWindows() const { return QDir(paths().windowsFolder()).filePath(kArquivo); }

    void iniciar(QProcess &p, const QStringList &args, const QString &falha = {}, const QString &pausa = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!falha.isEmpty())
            env.insert(QStringLiteral("DIADS_FALHA"), falha);
        if (!pausa.isEmpty())
            env.insert(QStringLiteral("DIADS_PAUSA"), pausa);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DIADS_BIN_DIR "/dia-ds-cli"),
                QStringList{QStringLiteral("--raiz"), dados.root().path()} + args);
        p.waitForStarted();
    }

    Saida cli(const QStringList &args, const QString &falha = {})
    {
        QProcess p;
        iniciar(p, args, falha);
        p.write("segredo\n");
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    static QStringList enviar(bool sim = false)
    {
        QStringList args;
        if (sim)
            args << QStringLiteral("--sim");
        return args + QStringList{QStringLiteral("enviar"), QStringLiteral("--cpf"), kCpf};
    }

    // `enviar` started in `p` and run until stderr shows `marca`. True when it got there.
    bool enviarAte(QProcess &p, const QString &marca, const QString &pausa = {})
    {
        iniciar(p, enviar(), {}, pausa);
        p.write("segredo\n");
        p.closeWriteChannel();
        p.setReadChannel(QProcess::StandardError);
        QByteArray erros;
        while (!erros.contains(marca.toUtf8()) && p.state() == QProcess::Running) {
            p.waitForReadyRead(1000);
            erros += p.readAllStandardError();
        }
        return erros.contains(marca.toUtf8());
    }

    // `enviar` run until stderr shows `marca`, then killed (kill -9). True when it got there.
    bool matarEnvio(const QString &marca, const QString &pausa = {})
    {
        QProcess p;
        const bool chegou = enviarAte(p, marca, pausa);
        p.kill();
        p.waitForFinished();
        return chegou;
    }

    // The state of protocol 1 as consultar-envios shows it.
    QString situacao()
    {
        const Saida s = cli({QStringLiteral("consultar-envios")});
        return s.out.trimmed().section(QStringLiteral(" - "), -2);
    }

    // The diskette read as a sent one: the relation of the archive.
    Saida relacaoEnviados()
    {
        return cli({QStringLiteral("relacao"), QStringLiteral("--unidade"), QStringLiteral("A"),
                    QStringLiteral("--enviados"), QStringLiteral("--pdf"),
                    pdf.filePath(QStringLiteral("r.pdf"))});
    }

    test::TempDataFolder dados;
    QTemporaryDir pdf;
};

test::ServidorSimulado servidorNormal()
{
    return test::ServidorSimulado(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                  {QStringLiteral("--conta"), kCpf + QStringLiteral(":segredo")});
}

} // namespace

// The write-back of a send over the diskette, cut by kill -9 or by an I/O
// error at each of its steps: the next command that uses the drive finishes
// it, the diskette is the archive alone, the send's record and the relation of
// the sent diskette agree, and the archive kept is named once.
class TestGravacaoDisquete : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void morteEmCadaPasso_data()
    {
        QTest::addColumn<QString>("pausa");
        QTest::addColumn<QString>("comando"); // the command that next uses the drive
        for (const char *pausa :
             {"envio-registrado", "envio-copia", "envio-renomeado", "envio-remocao", "envio-tabelas"}) {
            QTest::addRow("%s/ler-disquete", pausa)
                << QString::fromLatin1(pausa) << QStringLiteral("ler-disquete");
            QTest::addRow("%s/enviar", pausa) << QString::fromLatin1(pausa) << QStringLiteral("enviar");
        }
    }
    void morteEmCadaPasso()
    {
        QFETCH(QString, pausa);
        QFETCH(QString, comando);
        test::ServidorSimulado servidor = servidorNormal();
        QVERIFY(servidor.pronto());
        Bancada b(servidor);
        QVERIFY(b.matarEnvio(QStringLiteral("PAUSA ") + pausa, pausa));
        QVERIFY(b.arquivosDoDisquete().contains(QStringLiteral(".diads-envio-marca")));
        QCOMPARE(b.situacao(), kConcluida);

        const Saida s =
            comando == QLatin1String("enviar")
                ? b.cli(Bancada::enviar())
                : b.cli({QStringLiteral("ler-disquete"), QStringLiteral("--unidade"), QStringLiteral("A")});
        QVERIFY2(s.err.contains(QStringLiteral("foi concluída")), qPrintable(s.err));
        QCOMPARE(s.err.count(QDir::toNativeSeparators(b.guardado())), 1);
        QCOMPARE(b.arquivosDoDisquete(), QStringList{kArquivo});
        QVERIFY(QFileInfo::exists(b.guardado()));
        QVERIFY(!QFileInfo::exists(b.noWindows()));
        // The diskette is now a sent one: a send refuses it, the relation reads it.
        if (comando == QLatin1String("enviar"))
            QVERIFY2(s.err.contains(QStringLiteral("O disquete não possui todas as tabelas")),
                     qPrintable(s.err));
        else
            QVERIFY2(s.out.contains(QStringLiteral("Tabelas inutilizáveis.")), qPrintable(s.out));
        const Saida relacao = b.relacaoEnviados();
        QVERIFY2(relacao.status == 0, qPrintable(relacao.err));
        QVERIFY(relacao.out.contains(QStringLiteral("081.234.56-7")));
        QCOMPARE(b.situacao(), kConcluida);
        // Nothing more to say the next time.
        QVERIFY(!b.relacaoEnviados().err.contains(QStringLiteral("interrompida")));
    }

    // A table changed after it was packed is never replaced: the interrupted
    // write-back goes back, and the archive kept is named.
    void tabelaMudadaDesfaz()
    {
        test::ServidorSimulado servidor = servidorNormal();
        QVERIFY(servidor.pronto());
        Bancada b(servidor);
        QVERIFY(b.matarEnvio(QStringLiteral("PAUSA envio-registrado"), QStringLiteral("envio-registrado")));
        test::executar(QDir(b.disquete()).filePath(QStringLiteral("UFIR.DB")),
                       "insert into UFIR values ('209912', 1.5)");
        const QMap<QString, QByteArray> mudado = test::somas(b.disquete());
        const Saida s =
            b.cli({QStringLiteral("ler-disquete"), QStringLiteral("--unidade"), QStringLiteral("A")});
        QVERIFY2(s.err.contains(QStringLiteral("foi desfeita: o disquete manteve as suas tabelas")),
                 qPrintable(s.err));
        QCOMPARE(s.err.count(QDir::toNativeSeparators(b.guardado())), 1);
        QMap<QString, QByteArray> semMarca = mudado;
        semMarca.remove(QStringLiteral(".diads-envio-marca"));
        QCOMPARE(test::somas(b.disquete()), semMarca);
        QVERIFY(QFileInfo::exists(b.guardado()));
    }

    // The commands that write on the drive finish a write-back first too, and
    // name the archive kept; only then do they find the drive occupied.
    void escritaNaUnidadeConcluiPrimeiro_data()
    {
        QTest::addColumn<QStringList>("comando");
        QTest::addRow("gerar-disquete") << QStringList{QStringLiteral("gerar-disquete"),
                                                       QStringLiteral("03/2005"), QStringLiteral("--todos")};
        QTest::addRow("copia") << QStringList{QStringLiteral("copia"), QStringLiteral("--unidade"),
                                              QStringLiteral("A")};
    }
    void escritaNaUnidadeConcluiPrimeiro()
    {
        QFETCH(QStringList, comando);
        test::ServidorSimulado servidor = servidorNormal();
        QVERIFY(servidor.pronto());
        Bancada b(servidor);
        QVERIFY(b.matarEnvio(QStringLiteral("PAUSA envio-remocao"), QStringLiteral("envio-remocao")));
        const Saida s = b.cli(comando);
        QVERIFY2(s.err.contains(QStringLiteral("foi concluída")), qPrintable(s.err));
        QCOMPARE(s.err.count(QDir::toNativeSeparators(b.guardado())), 1);
        QCOMPARE(b.arquivosDoDisquete(), QStringList{kArquivo});
    }

    // A send killed before the server's confirmation is recorded (before the
    // mark, or with the mark written and the archive on its way) is a failed
    // transfer: the diskette is left as it was and nothing is said of it.
    void morteAntesDaConfirmacao_data()
    {
        QTest::addColumn<QString>("pausa");
        QTest::addColumn<QString>("ate"); // what stderr shows when the send is killed
        QTest::addRow("compactando") << QString() << QStringLiteral("Compactando");
        QTest::addRow("marcado") << QStringLiteral("envio-marca") << QStringLiteral("PAUSA envio-marca");
    }
    void morteAntesDaConfirmacao()
    {
        QFETCH(QString, pausa);
        QFETCH(QString, ate);
        test::ServidorSimulado servidor = servidorNormal();
        QVERIFY(servidor.pronto());
        Bancada b(servidor);
        const QMap<QString, QByteArray> antes = test::somas(b.disquete());
        QVERIFY(b.matarEnvio(ate, pausa));
        if (!pausa.isEmpty())
            QCOMPARE(b.situacao(), QStringLiteral("3 - Erro na Transferência"));
        const Saida s =
            b.cli({QStringLiteral("ler-disquete"), QStringLiteral("--unidade"), QStringLiteral("A")});
        QVERIFY2(s.out.contains(QStringLiteral("Tabelas utilizáveis.")), qPrintable(s.out + s.err));
        QVERIFY2(!s.err.contains(QStringLiteral("interrompida")), qPrintable(s.err));
        QCOMPARE(test::somas(b.disquete()), antes);
    }

    // A send the server refuses after the diskette was marked takes its mark
    // away: the same diskette can be sent again at once.
    void envioRecusadoDesmarca()
    {
        test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                        {QStringLiteral("--conta"), kCpf + QStringLiteral(":segredo"),
                                         QStringLiteral("--falha"), QStringLiteral("erro-envio")});
        QVERIFY(servidor.pronto());
        Bancada b(servidor);
        const QMap<QString, QByteArray> antes = test::somas(b.disquete());
        const Saida s = b.cli(Bancada::enviar());
        QVERIFY2(s.err.contains(QStringLiteral("Falha na transferência do arquivo.")), qPrintable(s.err));
        QCOMPARE(test::somas(b.disquete()), antes);
        QCOMPARE(b.situacao(), QStringLiteral("3 - Erro na Transferência"));
    }

    // One failed unlink: the next try goes on from the mark; one message, exit 0.
    void erroDeEscritaUmaVez()
    {
        test::ServidorSimulado servidor = servidorNormal();
        QVERIFY(servidor.pronto());
        Bancada b(servidor);
        const Saida s = b.cli(Bancada::enviar(), QStringLiteral("envio-remover"));
        QVERIFY2(s.status == 0, qPrintable(s.err));
        QCOMPARE(s.err.count(kSucesso), 1);
        QVERIFY(!s.err.contains(QStringLiteral("guardado")));
        QCOMPARE(b.arquivosDoDisquete(), QStringList{kArquivo});
        QVERIFY(!QFileInfo::exists(b.noWindows()));
    }

    // Unlinks that keep failing: the send says where the archive is, and only
    // that (exit 1); the next use of the drive finishes the diskette from it.
    void erroDeEscritaPersistente()
    {
        test::ServidorSimulado servidor = servidorNormal();
        QVERIFY(servidor.pronto());
        Bancada b(servidor);
        const Saida s = b.cli(Bancada::enviar(true), QStringLiteral("envio-remover:1000"));
        QCOMPARE(s.status, 1);
        QVERIFY(!s.err.contains(kSucesso));
        QCOMPARE(s.err.count(QStringLiteral("O arquivo enviado foi guardado em %1.")
                                 .arg(QDir::toNativeSeparators(b.guardado()))),
                 1);
        QCOMPARE(b.situacao(), kConcluida);

        const Saida relacao = b.relacaoEnviados();
        QVERIFY2(relacao.status == 0, qPrintable(relacao.err));
        QVERIFY(relacao.err.contains(QStringLiteral("foi concluída")));
        QCOMPARE(b.arquivosDoDisquete(), QStringList{kArquivo});
        QVERIFY(QFileInfo::exists(b.guardado()));
    }

    // A mark this program did not write (no copy of its archive here) removes
    // nothing: with the archive under its name it is left alone; without, only
    // the mark and the temporary archive go.
    void marcaAlheia()
    {
        test::TempDataFolder dados;
        const QString disquete = QDir(dados.root().path()).filePath(QStringLiteral("A"));
        test::gravarMidia(dados.db(), disquete);
        QFile arquivo(QDir(disquete).filePath(kArquivo));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("x");
        arquivo.close();
        QFile marca(QDir(disquete).filePath(QStringLiteral(".diads-envio-marca")));
        QVERIFY(marca.open(QIODevice::WriteOnly));
        QByteArray texto = "DIA/DS/CAFE envio\n000001.quo " +
                           QCryptographicHash::hash("x", QCryptographicHash::Sha256).toHex() + '\n';
        for (const QString &t : entrega::tabelasEntrega())
            texto += t.toLatin1() + ' ' + QByteArray(64, '0') + '\n';
        marca.write(texto);
        marca.close();
        const QMap<QString, QByteArray> antes = test::somas(disquete);
        test::FakePrompter prompter;
        QCOMPARE(internet::retomarGravacaoInterrompida(disquete, prompter),
                 internet::RetomadaGravacao::Nenhuma);
        QCOMPARE(test::somas(disquete), antes);

        QVERIFY(arquivo.rename(arquivo.fileName() + QStringLiteral(".gravando")));
        QCOMPARE(internet::retomarGravacaoInterrompida(disquete, prompter),
                 internet::RetomadaGravacao::Desfeita);
        QCOMPARE(QDir(disquete).entryList(QDir::Files | QDir::Hidden).size(), internet::kArquivosDisquete);
        QCOMPARE(prompter.messages.size(), 1);
    }

    // The kill campaign: DIADS_CAMPANHA=N sends N times, each killed (kill -9)
    // at a random moment between the upload's start and the send's normal end;
    // then the drive is used once. Every diskette must be whole and old with the
    // transfer failed, or whole and new with it concluded. Off by default: a
    // run takes about two seconds a send.
    void campanhaDeMortes()
    {
        const int vezes = qEnvironmentVariableIntValue("DIADS_CAMPANHA");
        if (vezes <= 0)
            QSKIP("DIADS_CAMPANHA=N runs the campaign");
        QMap<QString, int> contagem;
        qint64 duracao = 0;
        for (int i = 0; i <= vezes; ++i) {
            test::ServidorSimulado servidor = servidorNormal();
            QVERIFY(servidor.pronto());
            Bancada b(servidor);
            const QMap<QString, QByteArray> antes = test::somas(b.disquete());
            QProcess p;
            QVERIFY(b.enviarAte(p, QStringLiteral("Enviando arquivos")));
            QElapsedTimer relogio;
            relogio.start();
            if (i == 0) {
                // The first send runs to its end: how long a send takes from here.
                p.waitForFinished(60000);
                duracao = relogio.elapsed();
                continue;
            }
            QThread::msleep(QRandomGenerator::global()->bounded(duracao + 1));
            p.kill();
            p.waitForFinished();
            b.cli({QStringLiteral("ler-disquete"), QStringLiteral("--unidade"), QStringLiteral("A")});
            const QMap<QString, QByteArray> depois = test::somas(b.disquete());
            const QString situacao = b.situacao();
            QString desfecho;
            if (depois == antes)
                desfecho =
                    situacao == kConcluida ? QStringLiteral("antigo, concluída") : QStringLiteral("antigo");
            else if (depois.keys() == QStringList{kArquivo})
                desfecho =
                    situacao == kConcluida ? QStringLiteral("novo") : QStringLiteral("novo, não concluída");
            else
                desfecho = QStringLiteral("misto");
            ++contagem[desfecho];
        }
        qInfo() << "send of" << duracao << "ms;" << contagem;
        QCOMPARE(contagem.value(QStringLiteral("antigo")) + contagem.value(QStringLiteral("novo")), vezes);
    }

    // A send killed while it waited for the server's "02" leaves its transfer
    // "Transferindo" only while it lives; afterwards it is a failed one.
    void transferenciaAbandonada()
    {
        test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                        {QStringLiteral("--conta"), kCpf + QStringLiteral(":segredo"),
                                         QStringLiteral("--falha"), QStringLiteral("sem-02")});
        QVERIFY(servidor.pronto());
        Bancada b(servidor);
        QProcess p;
        QVERIFY(b.enviarAte(p, QStringLiteral("Enviando arquivos")));
        QCOMPARE(b.situacao(), QStringLiteral("1 - Transferindo"));
        p.kill();
        p.waitForFinished();
        QCOMPARE(b.situacao(), QStringLiteral("3 - Erro na Transferência"));
    }
};

QTEST_GUILESS_MAIN(TestGravacaoDisquete)
#include "test_gravacao_disquete.moc"
