/*
 * Runs whole sends against a separately started simulated server and checks how each one ends.
 * Every test starts `ServidorSimulado` with a fault name and extra options, waits for it to be
 * ready, and builds a `BancadaEnvio` on it with short conversation timings. It then runs `enviar`
 * and inspects the outcome (`desfecho`), the prompter's messages, the diagnostics, the PROTOCS.DB
 * and DOCSTRAN.DB rows, and the files on the diskette. The data-driven test walks the server's
 * fault modes. The other tests cover the "50" after "02", what a send records and packs, a
 * repeated protocol number, refusals before connecting, and a diskette that changes during the
 * upload.
 */
#include "core/paths.h"
#include "internet/envio_fixture.h"

#include "delivery/zip_archive.h"
#include "internet/disquete_envio.h"
#include "internet/gravacao_disquete.h"

#include <QTemporaryDir>

using namespace diads;
using namespace diads::internet;

namespace {

// Exact prompter text for a successful send, in the "kind|title|text" form that the prompter
// records; "\r" separates the message's lines.
const QString kSucesso = QStringLiteral(
    "Warning|Atenção|Os arquivos foram enviados com sucesso.\rA validação dos dados será enviada por "
    "e-mail.");
// Shown when the server stops answering; the rows ending in `SemConexao` expect it.
const QString kSemResposta =
    QStringLiteral("Error|Erro|Não obteve resposta do servidor.\rA conexão será encerrada.");

// Short waits, so that the faults show within a second or two.
TemposConversa temposCurtos()
{
    // These values keep every fault row short; the "lento" row raises `ping`, `pong` and `prazo`
    // on its own copy.
    TemposConversa t;
    t.intervaloTentativa = 500;
    t.tentativas = 3;
    t.ping = 100;
    t.pong = 400;
    t.verificacaoPrazo = 100;
    t.prazo = 4000;
    return t;
}

} // namespace

class TestEnvioServidor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each fault of the server: how the send ends, what it shows, what
    // PROTOCS.DB holds (protocol 1) and whether the diskette kept its tables.
    void modosDeFalha_data()
    {
        // The server receives "falha" as its fault name; the fetch below also uses it to pick out
        // the "lento" row.
        QTest::addColumn<QString>("falha");
        QTest::addColumn<int>("desfecho");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("situacao"); // STTRANSF of protocol 1; 0 without a row
        QTest::addColumn<bool>("diagnostico");
        // Outcomes are stored as ints so they can sit in a test column and be compared with
        // `int(desfecho())`.
        const int enviado = int(DesfechoEnvio::Enviado);
        const int recusado = int(DesfechoEnvio::Recusado);
        const int semConexao = int(DesfechoEnvio::SemConexao);
        // No fault, replies sent together, replies split byte by byte, and a slow server all end
        // as `Enviado`, with protocol 1 at STTRANSF 2.
        QTest::newRow("nenhuma") << "nenhuma" << enviado << kSucesso << 2 << false;
        QTest::newRow("juntas") << "juntas" << enviado << kSucesso << 2 << false;
        QTest::newRow("byte-a-byte") << "byte-a-byte" << enviado << kSucesso << 2 << false;
        QTest::newRow("lento") << "lento" << enviado << kSucesso << 2 << false;
        // Losing the line before a protocol exists ("queda-login", "mudo") leaves no row, while
        // losing it after ("queda-envio", "sem-pong", "sem-02") leaves protocol 1 at 3.
        QTest::newRow("queda-login") << "queda-login" << semConexao << kSemResposta << 0 << false;
        QTest::newRow("queda-envio") << "queda-envio" << semConexao << kSemResposta << 3 << false;
        QTest::newRow("mudo") << "mudo" << semConexao << kSemResposta << 0 << false;
        QTest::newRow("sem-pong") << "sem-pong" << semConexao << kSemResposta << 3 << false;
        QTest::newRow("sem-02") << "sem-02" << semConexao << kSemResposta << 3 << false;
        // Garbage or an invalid protocol number shows the user no message but must produce at
        // least one diagnostic.
        QTest::newRow("lixo") << "lixo" << semConexao << QString() << 0 << true;
        QTest::newRow("protocolo-invalido") << "protocolo-invalido" << semConexao << QString() << 0 << true;
        // A missing "55" is a refusal with no protocol row, and the user is told to retry or
        // regenerate the diskette.
        QTest::newRow("sem-55") << "sem-55" << recusado
                                << QStringLiteral(
                                       "Warning|Atenção|Ocorreu um erro ao enviar os arquivos, tente "
                                       "novamente.\rSe o problema persistir, gere o disco novamente e "
                                       "repita a operação.")
                                << 0 << false;
        QTest::newRow("erro-login") << "erro-login" << recusado
                                    << QStringLiteral("Error|Erro|Acesso bloqueado.") << 0 << false;
        // A transfer error after login is a refusal that still leaves protocol 1 recorded as 3.
        QTest::newRow("erro-envio") << "erro-envio" << recusado
                                    << QStringLiteral("Error|Erro|Falha na transferência do arquivo.") << 3
                                    << false;
        // An FTP connection the server refuses counts as no connection and leaves no row; an FTP
        // drop mid-transfer leaves row 3.
        QTest::newRow("ftp-recusa") << "ftp-recusa" << semConexao
                                    << QStringLiteral(
                                           "Error|Erro|Não foi possível conectar-se ao Servidor.\rTente "
                                           "novamente mais tarde.")
                                    << 0 << false;
        QTest::newRow("ftp-queda") << "ftp-queda" << semConexao
                                   << QStringLiteral(
                                          "Error|Erro|Não foi possível finalizar a transferência do "
                                          "arquivo.\rTente novamente mais tarde.")
                                   << 3 << false;
    }
    void modosDeFalha()
    {
        QFETCH(QString, falha);
        QFETCH(int, desfecho);
        QFETCH(QString, mensagem);
        QFETCH(int, situacao);
        QFETCH(bool, diagnostico);
        // Every row also passes "--atraso 0.8" to the server on top of its fault name.
        test::ServidorSimulado servidor(
            QStringLiteral(DIADS_SERVIDOR_SIMULADO),
            test::argumentosServidor(falha, {QStringLiteral("--atraso"), QStringLiteral("0.8")}));
        // A server that failed to start would make every check below meaningless, so the test
        // stops here.
        QVERIFY(servidor.pronto());
        TemposConversa tempos = temposCurtos();
        // The server answers slowly, but these longer timeouts keep the send inside every limit.
        if (falha == QLatin1String("lento")) { // slow, but within every limit
            tempos.ping = 5000;
            tempos.pong = 3000;
            tempos.prazo = 20000;
        }
        test::BancadaEnvio bancada(servidor, tempos);
        // Checksums of every diskette file, taken before the send, so that a failed send can be
        // shown to leave the diskette byte for byte unchanged.
        const QMap<QString, QByteArray> antes = test::somas(bancada.disquete());

        bancada.enviar();

        // On a wrong outcome, the failure text joins the messages and diagnostics with "|" to show
        // why.
        QVERIFY2(int(bancada.envio->desfecho()) == desfecho,
                 qPrintable((bancada.prompter.messages + bancada.diagnosticos).join(QLatin1Char('|'))));
        // An empty expected message means the prompter must have received nothing at all.
        QCOMPARE(bancada.prompter.messages, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(!bancada.diagnosticos.isEmpty(), diagnostico);
        const QMap<int, int> protocolos = bancada.protocolos();
        // `QMap::value` returns 0 for a missing key, so 0 stands for "no row for protocol 1".
        QCOMPARE(protocolos.value(1), situacao);
        // With no row expected, any other protocol row would also be wrong, so the whole map must
        // be empty.
        if (situacao == 0)
            QVERIFY(protocolos.isEmpty());
        // A completed send leaves only the archive on the diskette and no copy in the Windows
        // folder, and records three documents.
        if (desfecho == int(DesfechoEnvio::Enviado)) {
            QCOMPARE(bancada.arquivosDoDisquete(), QStringList{QStringLiteral("000001.quo")});
            QVERIFY(!QFileInfo::exists(QDir(paths().windowsFolder()).filePath(QStringLiteral("000001.quo"))));
            QCOMPARE(store::Table(bancada.dados.db(), u"DOCSTRAN.DB").count(), 3);
        } else {
            QCOMPARE(test::somas(bancada.disquete()), antes);
        }
        // Whatever the outcome, the last status message shown is "Pronto".
        QCOMPARE(bancada.mensagens.last(), QStringLiteral("Pronto"));
    }

    // After the server's "02" the client's "50" still reaches the wire: the
    // connection is closed only once what was queued has been written.
    void cinquentaAposDoisChegaAoServidor()
    {
        // The server writes its side of the conversation to this file inside a temporary directory
        // that is removed with the test.
        QTemporaryDir pasta;
        const QString transcricao = pasta.filePath(QStringLiteral("transcricao.txt"));
        test::ServidorSimulado servidor(
            QStringLiteral(DIADS_SERVIDOR_SIMULADO),
            test::argumentosServidor(QStringLiteral("nenhuma"),
                                     {QStringLiteral("--transcricao"), transcricao}));
        QVERIFY(servidor.pronto());
        test::BancadaEnvio bancada(servidor, temposCurtos());
        bancada.enviar();
        QCOMPARE(int(bancada.envio->desfecho()), int(DesfechoEnvio::Enviado));
        // The transcript shows escaped bytes, so the client's line appears literally as '50\r\n'.
        // The search for it starts at the first "02", and the lambda returns false while the file
        // cannot be opened yet.
        const auto cinquentaDepoisDoDois = [&transcricao] {
            QFile f(transcricao);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            const QByteArray t = f.readAll();
            const qsizetype dois = t.indexOf(" S> '02");
            return dois >= 0 && t.indexOf(" C> '50\\r\\n'", dois) > dois;
        };
        // Polls for up to ten seconds, since the server may write the transcript after the client
        // has already returned.
        QTRY_VERIFY_WITH_TIMEOUT(cinquentaDepoisDoDois(), 10000);
    }

    // What a send records: one PROTOCS.DB row and a DOCSTRAN.DB row per
    // document, with the kind, month, form and control code as numbers; the
    // diskette then holds the archive, which unpacks to the tables and the
    // time stamp. Active FTP works as passive does.
    void registroEArquivo()
    {
        // "--protocolo 42" makes the server hand out protocol 42 instead of 1.
        test::ServidorSimulado servidor(
            QStringLiteral(DIADS_SERVIDOR_SIMULADO),
            test::argumentosServidor(QStringLiteral("nenhuma"),
                                     {QStringLiteral("--protocolo"), QStringLiteral("42")}));
        QVERIFY(servidor.pronto());
        test::BancadaEnvio bancada(servidor, temposCurtos(), false);
        bancada.enviar();
        QCOMPARE(int(bancada.envio->desfecho()), int(DesfechoEnvio::Enviado));
        QCOMPARE(bancada.envio->protocolo(), 42);
        // The protocol number names the archive, zero-padded to six digits: 42 becomes 000042.quo.
        QCOMPARE(bancada.arquivosDoDisquete(), QStringList{QStringLiteral("000042.quo")});
        // The server holds the very bytes written back on the diskette.
        QCOMPARE(test::somas(servidor.pasta()), test::somas(bancada.disquete()));

        // The dereference assumes the row exists; a missing row here would not fail cleanly.
        const store::Record p = *store::Table(bancada.dados.db(), u"PROTOCS.DB").find({42});
        QCOMPARE(p.value(u"STTRANSF").toInt(), 2);
        QCOMPARE(p.value(u"DTENVIO").toDate(), QDate::currentDate());
        QVERIFY(p.value(u"HRINICIAL").toTime().isValid());
        QVERIFY(p.value(u"HRFINAL").toTime().isValid());

        const QList<DocumentoEnvio> &docs = bancada.envio->documentos();
        QCOMPARE(docs.size(), 3);
        QStringList tipos;
        for (const DocumentoEnvio &d : docs)
            tipos << d.tipo;
        QCOMPARE(tipos, QStringList({QStringLiteral("DIA"), QStringLiteral("DS"), QStringLiteral("CAFÉ")}));
        const QList<store::Record> linhas = store::Table(bancada.dados.db(), u"DOCSTRAN.DB").all();
        QCOMPARE(linhas.size(), 3);
        for (const store::Record &r : linhas) {
            QCOMPARE(r.value(u"NRINSCEST").toLongLong(), 81234567LL);
            // The reference period is stored as year and month in one number, 200503 for March
            // 2005.
            QCOMPARE(r.value(u"AAMMREF").toInt(), 200503);
            const int tipo = r.value(u"TPDECLARAC").toInt();
            QVERIFY(tipo >= 1 && tipo <= 3);
            // TPDECLARAC runs from 1 to 3 and indexes the documents in the order DIA, DS, CAFÉ.
            const DocumentoEnvio &d = docs.at(tipo - 1);
            // TPDOCTO stores the document's form plus one.
            QCOMPARE(r.value(u"TPDOCTO").toInt(), d.forma.toInt() + 1);
            QCOMPARE(quint64(r.value(u"CDCONTROLE").toDouble()), d.valorControle);
            // The shown control code with its dots removed must read as the same number as
            // `valorControle`; for example, "12.34" becomes 1234.
            QString semPontos = d.codigoControle;
            QCOMPARE(semPontos.remove(QLatin1Char('.')).toULongLong(), d.valorControle);
        }

        // The archive is unpacked into an emptied temporary folder, so that only its own files are
        // listed.
        const QString pasta = entrega::pastaQuorTmp();
        entrega::esvaziarPasta(pasta);
        QVERIFY(entrega::extrairZip(QDir(bancada.disquete()).filePath(QStringLiteral("000042.quo")), pasta));
        QStringList esperados = entrega::tabelasEntrega();
        esperados << QStringLiteral("adc.db");
        QStringList presentes = QDir(pasta).entryList(QDir::Files);
        // Both lists are sorted because the order `entryList` returns need not match
        // `tabelasEntrega`.
        std::sort(esperados.begin(), esperados.end());
        std::sort(presentes.begin(), presentes.end());
        QCOMPARE(presentes, esperados);
    }

    // A number the server hands out again is refused before anything is
    // packed or uploaded; the first send's record stays as it was.
    void protocoloRepetido()
    {
        // With "protocolo-repetido" the server hands out 7 again on the second send.
        test::ServidorSimulado servidor(
            QStringLiteral(DIADS_SERVIDOR_SIMULADO),
            test::argumentosServidor(QStringLiteral("protocolo-repetido"),
                                     {QStringLiteral("--protocolo"), QStringLiteral("7")}));
        QVERIFY(servidor.pronto());
        test::BancadaEnvio bancada(servidor, temposCurtos());
        bancada.enviar();
        QCOMPARE(int(bancada.envio->desfecho()), int(DesfechoEnvio::Enviado));
        // Replaces the sent diskette with a freshly written one and clears the messages, so only
        // the second send is checked.
        QDir(bancada.disquete()).removeRecursively();
        test::gravarMidia(bancada.dados.db(), bancada.disquete());
        bancada.prompter.messages.clear();

        bancada.enviar();
        // The repeat is caught before packing: `SemConexao` with one transmission error, the first
        // record still {7: 2}, and the fresh diskette's files untouched.
        QCOMPARE(int(bancada.envio->desfecho()), int(DesfechoEnvio::SemConexao));
        QCOMPARE(bancada.prompter.messages.size(), 1);
        QVERIFY(bancada.prompter.messages.first().startsWith(
            QStringLiteral("Error|Erro|Ocorreu um erro na transmissão dos dados")));
        QCOMPARE(bancada.protocolos(), (QMap<int, int>{{7, 2}}));
        QCOMPARE(store::Table(bancada.dados.db(), u"DOCSTRAN.DB").count(), 3);
        QCOMPARE(bancada.arquivosDoDisquete().size(), kArquivosDisquete);
    }

    // A wrong password is the server's 99; the diskette's own refusals come
    // before any connection.
    void recusas()
    {
        test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                        test::argumentosServidor(QStringLiteral("nenhuma")));
        QVERIFY(servidor.pronto());
        test::BancadaEnvio bancada(servidor, temposCurtos());
        // A wrong password reaches the server and comes back as a refusal.
        bancada.enviar(QStringLiteral("errada"));
        QCOMPARE(bancada.prompter.messages,
                 QStringList{QStringLiteral("Error|Erro|CPF ou senha inválidos.")});
        QCOMPARE(int(bancada.envio->desfecho()), int(DesfechoEnvio::Recusado));

        // One more file with a table's base name: 9 files, incomplete.
        bancada.prompter.messages.clear();
        // An empty KADDIA.PX added to the diskette makes the set of table files incomplete.
        QFile extra(QDir(bancada.disquete()).filePath(QStringLiteral("KADDIA.PX")));
        QVERIFY(extra.open(QIODevice::WriteOnly));
        extra.close();
        // Calls `enviar` directly on drive A with the good credentials, so only the diskette check
        // can refuse it.
        QVERIFY(!bancada.envio->enviar(QStringLiteral("A"), test::kCpf, test::kSenha));
        QCOMPARE(bancada.prompter.messages,
                 QStringList{
                     QStringLiteral("Error|Erro|O disquete não possui todos os arquivos necessários para o "
                                    "Envio das Declarações.")});
        // A file of no table.
        bancada.prompter.messages.clear();
        // The same empty file renamed to LEIAME.TXT matches no table and is reported as
        // incompatible.
        QVERIFY(extra.rename(QDir(bancada.disquete()).filePath(QStringLiteral("LEIAME.TXT"))));
        QVERIFY(!bancada.envio->enviar(QStringLiteral("A"), test::kCpf, test::kSenha));
        QCOMPARE(
            bancada.prompter.messages,
            QStringList{QStringLiteral("Error|Erro|O disquete possui arquivos incompatíveis para o Envio das "
                                       "Declarações.")});
        bancada.prompter.messages.clear();
        // Drive B holds no diskette; the message names it through `describeDrive`.
        QVERIFY(!bancada.envio->enviar(QStringLiteral("B"), test::kCpf, test::kSenha));
        QCOMPARE(bancada.prompter.messages,
                 QStringList{QStringLiteral("Error|Erro|Insira um disquete no drive %1")
                                 .arg(paths().describeDrive(QLatin1Char('B')))});
        // After these refusals the send is idle again and no protocol row has been written.
        QCOMPARE(bancada.envio->estado(), EstadoEnvio::Ocioso);
        QVERIFY(bancada.protocolos().isEmpty());
    }

    // The diskette changed while the archive was on its way: nothing of it is
    // deleted; after "Cancelar" the archive waits in ENVIADOS and the user is
    // told where, and only that; the send was recorded as done before the question.
    void gravacaoRecusadaGuardaOArquivo()
    {
        test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                        test::argumentosServidor(QStringLiteral("nenhuma")));
        QVERIFY(servidor.pronto());
        test::BancadaEnvio bancada(servidor, temposCurtos());
        // When the "Enviando arquivos" status appears, a row is inserted into UFIR.DB, so the
        // diskette changes while its archive is being uploaded.
        bancada.aoMostrar = [&](const QString &m) {
            if (m == QLatin1String("Enviando arquivos"))
                test::executar(QDir(bancada.disquete()).filePath(QStringLiteral("UFIR.DB")),
                               "insert into UFIR values ('209912', 1.5)");
        };
        // Answers the prompter's questions in order: yes to the first, no (Cancelar) to the
        // second.
        bancada.prompter.answers = {true, false};
        bancada.enviar();

        // After the cancel, the archive is kept under its protocol name in the ENVIADOS folder.
        const QString guardado = QDir(pastaEnviados()).filePath(QStringLiteral("000001.quo"));
        QCOMPARE(bancada.envio->arquivoGuardado(), guardado);
        QVERIFY(QFileInfo::exists(guardado));
        // One message for the one outcome: where the archive is.
        QCOMPARE(bancada.prompter.messages.size(), 3);
        QVERIFY(bancada.prompter.messages.at(0).startsWith(
            QStringLiteral("Question|DIA/DS/CAFÉ|Não foi possível")));
        QCOMPARE(bancada.prompter.messages.at(2),
                 QStringLiteral("Warning|Atenção|O arquivo enviado foi guardado em %1.")
                     .arg(QDir::toNativeSeparators(guardado)));
        // The server had confirmed, so protocol 1 is done (2) even though the diskette kept every
        // file and the outcome is `Recusado`.
        QCOMPARE(bancada.protocolos(), (QMap<int, int>{{1, 2}}));
        QCOMPARE(bancada.arquivosDoDisquete().size(), kArquivosDisquete);
        QCOMPARE(int(bancada.envio->desfecho()), int(DesfechoEnvio::Recusado));
    }
};

// A main that runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestEnvioServidor)
#include "test_envio_servidor.moc"
