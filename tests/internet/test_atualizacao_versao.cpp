// The program update against the update folder of the simulated server: each
// conclusion, the hostile packages, and dia-ds-cli atualizar-versao.

#include "app/cli_run.h"
#include "core/paths.h"
#include "internet/atualizacao_versao.h"
#include "internet/ftp_curl.h"
#include "shell/ini_file.h"
#include "support/fake_prompter.h"
#include "support/servidor_simulado.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <zip.h>

using namespace diads;
using namespace diads::internet;

namespace {

const QString kErroDados = QStringLiteral(
    "Warning|Erro|Ocorreu um erro ao obter os arquivos de atualização, execute o processo novamente ou tente "
    "novamente mais tarde.");
const QString kUltima =
    QStringLiteral("Information|Atenção|A versão atualmente instalada em seu computador é a "
                   "última versão disponível para o preenchimento das declarações.");
const QString kReinstalar = QStringLiteral("Warning|Atenção|A versão atualmente instalada em seu computador "
                                           "não permite atualizações via InterNet, será "
                                           "necessário reinstalar todo o aplicativo.");
const QString kObtida = QStringLiteral(
    "Information|Atenção|Os arquivos de atualização foram obtidos com sucesso, para que as alterações tenham "
    "efeito será necessário reiniciar este aplicativo.");

// Creates or truncates the file and writes the bytes. A failing QVERIFY only returns from this
// helper: the calling test keeps running and is reported as failed.
void escrever(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// An archive written by libzip itself, so that names the program never writes can be served.
void pacote(const QString &caminho, const QByteArray &entrada)
{
    // ZIP_TRUNCATE replaces any file already at the path. The buffer source gets freep 0 because
    // it points at static memory, and the length drops the terminating NUL. zip_file_add stores
    // the entry name exactly as given, so a name such as "../fora.txt" reaches the archive
    // unchanged. The archive is written to disk only by zip_close, which returns 0 on success.
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    QVERIFY(z);
    static const char conteudo[] = "novo programa";
    zip_source_t *s = zip_source_buffer(z, conteudo, sizeof conteudo - 1, 0);
    QVERIFY(zip_file_add(z, entrada.constData(), s, ZIP_FL_ENC_UTF_8) >= 0);
    QCOMPARE(zip_close(z), 0);
}

// Builds the update description file. For example, descricao(700, 730, "pacote.zip") gives
// "[diadscafe]\nversaoatualizavel=700\natualizacaopara=730\narquivo=pacote.zip\n".
QByteArray descricao(int atualizavel, int para, const char *arquivo)
{
    return QStringLiteral("[diadscafe]\nversaoatualizavel=%1\natualizacaopara=%2\narquivo=%3\n")
        .arg(atualizavel)
        .arg(para)
        .arg(QString::fromLatin1(arquivo))
        .toUtf8();
}

} // namespace

class TestAtualizacaoVersao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every row runs against the installed version 725 passed to AtualizacaoVersao.
    // atualizacaopara 700 or 725 gives Ultima, 730 gives Obtida, and versaoatualizavel 726, above
    // 725, gives Reinstalar.
    void conclusoes_data()
    {
        QTest::addColumn<QByteArray>("ini");  // empty: no description file
        QTest::addColumn<QString>("servido"); // what the package on the server is
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("conclusao");
        QTest::addColumn<QStringList>("deixados"); // in the staging folder afterwards
        using C = ConclusaoAtualizacao;
        QTest::newRow("sem ini") << QByteArray() << "" << kErroDados << int(C::ErroDados) << QStringList();
        // The [outra] section says 999, yet the expected conclusion is Ultima, so only the
        // [diadscafe] section is taken into account.
        QTest::newRow("sem seção") << QByteArray("[outra]\natualizacaopara=999\n") << "" << kUltima
                                   << int(C::Ultima) << QStringList();
        QTest::newRow("mais antiga") << descricao(700, 700, "pacote.zip") << "valido" << kUltima
                                     << int(C::Ultima) << QStringList();
        QTest::newRow("a mesma") << descricao(700, 725, "pacote.zip") << "valido" << kUltima << int(C::Ultima)
                                 << QStringList();
        QTest::newRow("nova") << descricao(700, 730, "pacote.zip") << "valido" << kObtida << int(C::Obtida)
                              << QStringList{QStringLiteral("LEIAME.TXT")};
        // The package is fetched first, then left where it landed.
        QTest::newRow("só a partir de uma versão")
            << descricao(726, 730, "pacote.zip") << "valido" << kReinstalar << int(C::Reinstalar)
            << QStringList{QStringLiteral("pacote.zip")};
        // The last rows end in ErroDados for different reasons: a named package the server lacks,
        // a damaged package, an entry that climbs out of the folder, and file names that carry a
        // path. sub/pacote.zip really exists on the server, so that row can only be refused
        // because of its name.
        QTest::newRow("pacote ausente") << descricao(700, 730, "faltando.zip") << "valido" << kErroDados
                                        << int(C::ErroDados) << QStringList();
        QTest::newRow("pacote corrompido") << descricao(700, 730, "pacote.zip") << "corrompido" << kErroDados
                                           << int(C::ErroDados) << QStringList();
        QTest::newRow("entrada saindo da pasta") << descricao(700, 730, "pacote.zip") << "fora" << kErroDados
                                                 << int(C::ErroDados) << QStringList();
        QTest::newRow("nome com caminho") << descricao(700, 730, "../pacote.zip") << "valido" << kErroDados
                                          << int(C::ErroDados) << QStringList();
        QTest::newRow("nome com pasta") << descricao(700, 730, "sub/pacote.zip") << "valido" << kErroDados
                                        << int(C::ErroDados) << QStringList();
    }
    void conclusoes()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, servido);
        QFETCH(QString, mensagem);
        QFETCH(int, conclusao);
        QFETCH(QStringList, deixados);

        test::TempDataFolder dados;
        const QString servidorDir = QDir(dados.root().path()).filePath(QStringLiteral("servidor"));
        // The sub folder must exist so that a real package can be written at sub/pacote.zip.
        QDir().mkpath(servidorDir + QStringLiteral("/sub"));
        // An empty `ini` column leaves atualizaapp.ini absent from the server.
        if (!ini.isEmpty())
            escrever(QDir(servidorDir).filePath(QStringLiteral("atualizaapp.ini")), ini);
        for (const QString &onde : {QDir(servidorDir).filePath(QStringLiteral("pacote.zip")),
                                    QDir(servidorDir).filePath(QStringLiteral("sub/pacote.zip"))}) {
            // Any value other than "valido" or "fora" falls to the last branch. It writes a file
            // that starts with the ZIP local file header signature but is not an archive.
            if (servido == QLatin1String("valido"))
                pacote(onde, "LEIAME.TXT");
            else if (servido == QLatin1String("fora"))
                pacote(onde, "../fora.txt");
            else
                escrever(onde, "PK\x03\x04 isto não é um arquivo");
        }
        // A file a failed run left behind goes.
        QDir().mkpath(pastaAtualizacao());
        // No row lists velho.tmp in `deixados`, so every run must clear what a failed run left in
        // the staging folder.
        escrever(QDir(pastaAtualizacao()).filePath(QStringLiteral("velho.tmp")), "x");

        test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                        {QStringLiteral("--atualizacao"), servidorDir});
        QVERIFY(servidor.pronto());
        ParametrosFtp p{QStringLiteral("127.0.0.1"),
                        servidor.portaFtp,
                        QString::fromLatin1(kUsuarioFtpAtualizacao),
                        QString::fromLatin1(kSenhaFtpAtualizacao),
                        true,
                        {},
                        0};
        FtpCurl ftp;
        test::FakePrompter prompter;
        int encerramentos = 0;
        QStringList mensagens;
        // The lambdas capture `mensagens` and `encerramentos` by reference. Both are declared
        // before `atualizacao`, so they outlive it.
        TelaAtualizacao tela;
        tela.mensagem = [&](const QString &m) { mensagens << m; };
        tela.encerrarPrograma = [&] { ++encerramentos; };
        AtualizacaoVersao atualizacao(ftp, prompter, p, 725, tela);
        // atualizar() only starts the work. QTRY_VERIFY_WITH_TIMEOUT processes events while it
        // polls ocupada(), for up to 20 seconds.
        QVERIFY(atualizacao.atualizar());
        QTRY_VERIFY_WITH_TIMEOUT(!atualizacao.ocupada(), 20000);
        QCOMPARE(prompter.messages, QStringList{mensagem});
        QCOMPARE(int(atualizacao.conclusao()), conclusao);
        // encerrarPrograma must be called once when the update is obtained, and never for any
        // other conclusion.
        QCOMPARE(encerramentos, conclusao == int(ConclusaoAtualizacao::Obtida) ? 1 : 0);
        QCOMPARE(mensagens.first(), QStringLiteral("Conectando ao Servidor QUOR"));
        // QDir::Hidden makes dot files count as well. A package that is obtained leaves its
        // extracted LEIAME.TXT, Reinstalar leaves the downloaded pacote.zip, and the other rows
        // leave the folder empty.
        QCOMPARE(QDir(pastaAtualizacao()).entryList(QDir::Files | QDir::Hidden), deixados);
        // Nothing outside the staging folder.
        QVERIFY(!QFileInfo::exists(QDir(paths().programFolder()).filePath(QStringLiteral("fora.txt"))));
        QVERIFY(!QFileInfo::exists(QDir(dados.root().path()).filePath(QStringLiteral("fora.txt"))));
    }

    void semServidor()
    {
        test::TempDataFolder dados;
        FtpCurl ftp;
        test::FakePrompter prompter;
        // Nothing listens on port 1 of the loopback.
        AtualizacaoVersao atualizacao(
            ftp, prompter,
            {QStringLiteral("127.0.0.1"), 1, QStringLiteral("u"), QStringLiteral("s"), true, {}, 0}, 725);
        QVERIFY(atualizacao.atualizar());
        QTRY_VERIFY_WITH_TIMEOUT(!atualizacao.ocupada(), 20000);
        QCOMPARE(prompter.messages,
                 QStringList{QStringLiteral(
                     "Warning|Erro|Não foi possível conectar ao Servidor QUOR.\rTente novamente "
                     "mais tarde.")});
        QCOMPARE(atualizacao.conclusao(), ConclusaoAtualizacao::SemConexao);
    }

    // The progress texts on stdout; exit 0 for the latest version, 1 to reinstall, 2 on errors.
    void linhaDeComando()
    {
        test::TempDataFolder dados;
        const QString servidorDir = QDir(dados.root().path()).filePath(QStringLiteral("servidor"));
        QDir().mkpath(servidorDir);
        test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                        {QStringLiteral("--atualizacao"), servidorDir});
        QVERIFY(servidor.pronto());
        // The command gets its server from KadDia.ini in the program folder: the address, the
        // update FTP port and passive mode.
        IniFile config;
        config.writeString(QStringLiteral("Parametros"), QStringLiteral("ServidorAtualizacao"),
                           QStringLiteral("127.0.0.1"));
        config.writeInteger(QStringLiteral("Parametros"), QStringLiteral("PortaFtpAtualizacao"),
                            servidor.portaFtp);
        config.writeBool(QStringLiteral("Parametros"), QStringLiteral("FtpPassivo"), true);
        QVERIFY(config.save(QDir(dados.root().programFolder()).filePath(QStringLiteral("KadDia.ini"))));
        const QStringList args{QStringLiteral("--raiz"), dados.root().path(),
                               QStringLiteral("atualizar-versao")};

        test::CliRun r = test::runCli(args);
        // The server folder has no atualizaapp.ini yet, so this first run must fail with exit 2.
        QCOMPARE(r.status, 2);
        // The same server keeps running while the description file is rewritten, so each run reads
        // the new content. The named x.zip is never served.
        escrever(QDir(servidorDir).filePath(QStringLiteral("atualizaapp.ini")), descricao(700, 725, "x.zip"));
        r = test::runCli(args);
        QCOMPARE(r.status, 0);
        // Standard output must hold exactly these two progress lines and nothing else.
        QCOMPARE(r.out, QStringLiteral(
                            "Conectando ao Servidor QUOR\nObtendo informações de versão do aplicativo\n"));
        escrever(QDir(servidorDir).filePath(QStringLiteral("atualizaapp.ini")), descricao(730, 740, "x.zip"));
        r = test::runCli(args);
        QCOMPARE(r.status, 1);
    }
};

QTEST_MAIN(TestAtualizacaoVersao)
#include "test_atualizacao_versao.moc"
