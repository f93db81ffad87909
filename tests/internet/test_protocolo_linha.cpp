#include "core/cp1252.h"
#include "internet/codificacao_senha.h"
#include "internet/conversa_linha.h"
#include "internet/resposta_servidor.h"

#include <QTest>

using namespace diads;
using namespace diads::internet;

namespace {

// The connection as the conversation sees it, driven by hand.
struct TransporteFalso : Transporte
{
    void conectar() override { ++tentativas; }
    void enviar(const QByteArray &bytes) override { enviado += bytes; }
    void fechar() override { ++fechamentos; }

    int tentativas = 0;
    int fechamentos = 0;
    QByteArray enviado;
};

struct OuvinteFalso : OuvinteConversa
{
    void conectada() override { ++conexoes; }
    void resposta(const Resposta &r) override
    {
        respostas << QStringLiteral("%1|%2").arg(r.codigo).arg(r.texto);
    }
    void terminou(FimConversa f) override { fins << f; }

    int conexoes = 0;
    QStringList respostas;
    QList<FimConversa> fins;
};

// A conversation on a clock the test moves.
struct Bancada
{
    explicit Bancada(TemposConversa tempos = {})
        : conversa(
              transporte, [this] { return agora; }, tempos)
    {
        conversa.setOuvinte(&ouvinte);
    }
    // Moves the clock to `ate`, firing every timer due on the way in order.
    void passar(qint64 ate)
    {
        while (true) {
            const std::optional<qint64> proximo = conversa.proximoEvento();
            if (!proximo || *proximo > ate)
                break;
            agora = std::max(agora, *proximo);
            conversa.avancar();
        }
        agora = ate;
    }

    qint64 agora = 0;
    TransporteFalso transporte;
    OuvinteFalso ouvinte;
    ConversaLinha conversa;
};

} // namespace

class TestProtocoloLinha : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codificacaoDeUmCaractere_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("aleatorio");
        QTest::addColumn<QByteArray>("esperado");
        // n = 1098 - 9c at position 1, then the two random digits.
        QTest::newRow("a") << QStringLiteral("a") << 7 << QByteArray("22507");
        // A negative n keeps its sign inside the padding; a four-character n is whole.
        QTest::newRow("código 123") << QString(QChar(123)) << 42 << QByteArray("0-942");
        QTest::newRow("código 200") << QString(QChar(0xC8)) << 5 << QByteArray("-70205");
        // Positions 2, 3 and 4 mix the digits: 7c-210, 8c-123, 3c+206 with c = 'b' (98).
        QTest::newRow("quatro posições") << QStringLiteral("bbbb") << 13
                                         << QByteArray("21613"
                                                       "71436"
                                                       "16361"
                                                       "15003");
        // A character outside the code page is sent as "?" (63).
        QTest::newRow("fora do código") << QString(QChar(0x4E00)) << 0 << QByteArray("53100");
    }
    void codificacaoDeUmCaractere()
    {
        QFETCH(QString, senha);
        QFETCH(int, aleatorio);
        QFETCH(QByteArray, esperado);
        QCOMPARE(codificarSenha(senha, [aleatorio] { return aleatorio; }), esperado);
    }

    // Five digits a character, the random digits differing from one encoding to the next.
    void codificacaoAleatoria()
    {
        const QByteArray a = codificarSenha(u"segredo");
        QCOMPARE(a.size(), 35);
        QVERIFY(std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; }));
        bool diferente = false;
        for (int i = 0; i < 10 && !diferente; ++i)
            diferente = codificarSenha(u"segredo") != a;
        QVERIFY(diferente);
    }

    void versaoELogin()
    {
        QCOMPARE(campoVersao(), QByteArray("0725"));
        const QByteArray linha = linhaLoginEnvio(QStringLiteral("12345678901"), "22507");
        QCOMPARE(linha, QByteArray("00V07251234567890122507\r\n"));
        // The encoded password is reversible: traces never show it.
        QCOMPARE(linhaParaRastro(linha), QStringLiteral("00V072512345678901*****"));
        QCOMPARE(linhaParaRastro("51\r\n"), QStringLiteral("51\\r\\n"));
    }

    void respostas_data()
    {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("00") << QByteArray("00000042") << 0 << QStringLiteral("000042");
        QTest::newRow("99 acentos") << QByteArray("99Senha inv\xe1lida") << 99
                                    << QStringLiteral("Senha inválida");
        QTest::newRow("sem texto") << QByteArray("50") << 50 << QString();
        QTest::newRow("lixo") << QByteArray("xx") << -1 << QString();
        QTest::newRow("sinal") << QByteArray("+5") << -1 << QString();
        QTest::newRow("curta") << QByteArray("5") << -1 << QString();
    }
    void respostas()
    {
        QFETCH(QByteArray, linha);
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        const std::optional<Resposta> r = lerResposta(linha);
        QCOMPARE(r ? r->codigo : -1, codigo);
        if (r)
            QCOMPARE(r->texto, texto);
    }

    void validacaoDasRespostas()
    {
        QCOMPARE(numeroProtocolo(QStringLiteral("000042resto")), QStringLiteral("000042"));
        for (const char *ruim : {"00042", "12A456", "../../x", "٠٠٠٠٠٠", " 00042"})
            QVERIFY2(!numeroProtocolo(QString::fromUtf8(ruim)), ruim);
        QVERIFY(dataHoraTransferencia(QStringLiteral("13/12/202610:20:30")));
        QVERIFY(!dataHoraTransferencia(QStringLiteral("31/02/202610:20:30")));
        QVERIFY(!dataHoraTransferencia(QStringLiteral("13/12/2026")));
        QCOMPARE(*dataHoraConexao(QStringLiteral("13/12/202610:20:30")),
                 QDateTime(QDate(2026, 12, 13), QTime(10, 20, 30)));
        QVERIFY(!dataHoraConexao(QStringLiteral("ontem à tarde")));
        QCOMPARE(textoErroServidor(QString(5000, QLatin1Char('x'))).size(), kMaximoTextoErro);
    }

    // A terminal's escape sequence goes whole, never leaving its tail as text;
    // other control characters go alone; the line break stays.
    void textoDeErro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("limpo");
        QTest::newRow("controle") << QStringLiteral("Acesso\x07 bloqueado.\rTente")
                                  << QStringLiteral("Acesso bloqueado.\rTente");
        QTest::newRow("csi") << QStringLiteral("Acesso bloqueado.\x07\x1b[2J")
                             << QStringLiteral("Acesso bloqueado.");
        QTest::newRow("csi no meio") << QStringLiteral("A\x1b[1;31mB\x1b[0mC") << QStringLiteral("ABC");
        QTest::newRow("csi privado") << QStringLiteral("A\x1b[?25lB") << QStringLiteral("AB");
        QTest::newRow("osc com bel") << QStringLiteral("A\x1b]0;título\aB") << QStringLiteral("AB");
        QTest::newRow("osc com st") << QStringLiteral("A\x1b]8;;http://x\x1b\\B") << QStringLiteral("AB");
        QTest::newRow("dcs") << QStringLiteral("A\x1bPq#0\x1b\\B") << QStringLiteral("AB");
        QTest::newRow("dois bytes") << QStringLiteral("A\033cB") << QStringLiteral("AB");
        QTest::newRow("charset") << QStringLiteral("A\x1b(0B") << QStringLiteral("AB");
        QTest::newRow("cortada") << QStringLiteral("A\x1b[12") << QStringLiteral("A");
        QTest::newRow("osc sem fim") << QStringLiteral("A\x1b]0;x") << QStringLiteral("A");
        QTest::newRow("esc no fim") << QStringLiteral("A\x1b") << QStringLiteral("A");
        QTest::newRow("esc esc") << QStringLiteral("A\x1b\x1b[2JB") << QStringLiteral("AB");
        QTest::newRow("csi interrompida") << QStringLiteral("A\x1b[1\aB") << QStringLiteral("AB");
    }
    void textoDeErro()
    {
        QFETCH(QString, texto);
        QFETCH(QString, limpo);
        QCOMPARE(textoErroServidor(texto), limpo);
    }

    // Lines cut anywhere, several in one segment, and a line that never ends.
    void leituraDeLinhas()
    {
        LeitorLinhas leitor;
        for (char c : QByteArray("5513/12/202610:20:30\r\n00000042\r\n01"))
            leitor.acrescentar(QByteArrayView(&c, 1));
        QCOMPARE(*leitor.proxima(), QByteArray("5513/12/202610:20:30"));
        QCOMPARE(*leitor.proxima(), QByteArray("00000042"));
        QVERIFY(!leitor.proxima());
        leitor.acrescentar("\r\n");
        QCOMPARE(*leitor.proxima(), QByteArray("01"));
        leitor.acrescentar(QByteArray(LeitorLinhas::kMaximoLinha + 1, 'x'));
        QVERIFY(leitor.excedido());
        QVERIFY(!leitor.proxima());
    }

    // Ten attempts three seconds apart, then the conversation ends once.
    void dezTentativasFalhas()
    {
        Bancada b;
        b.conversa.iniciar();
        b.passar(29999);
        QCOMPARE(b.transporte.tentativas, 10);
        QVERIFY(b.ouvinte.fins.isEmpty());
        b.passar(30000);
        QCOMPARE(b.ouvinte.fins, QList<FimConversa>{FimConversa::SemConexao});
        QVERIFY(!b.conversa.ativa());
        b.passar(100000);
        QCOMPARE(b.transporte.tentativas, 10);
        QCOMPARE(b.ouvinte.fins.size(), 1);
    }

    // A probe every 50 s; its answer within 10 s keeps the connection.
    void keepAlive()
    {
        Bancada b;
        b.conversa.iniciar();
        b.passar(1000);
        b.conversa.aoConectar();
        QCOMPARE(b.ouvinte.conexoes, 1);
        // Probes at 51 s, 101 s, 151 s, each answered 9.9 s later.
        for (qint64 probe = 51000; probe <= 151000; probe += 50000) {
            b.passar(probe);
            QCOMPARE(b.transporte.enviado.count("50\r\n"), (probe - 1000) / 50000);
            b.passar(probe + 9900);
            b.conversa.aoReceber("50\r\n");
        }
        b.passar(200000);
        QVERIFY(b.ouvinte.fins.isEmpty());

        Bancada semResposta;
        semResposta.conversa.iniciar();
        semResposta.conversa.aoConectar();
        semResposta.passar(59999);
        QVERIFY(semResposta.ouvinte.fins.isEmpty());
        semResposta.passar(60000);
        QCOMPARE(semResposta.ouvinte.fins, QList<FimConversa>{FimConversa::SemResposta});
        QCOMPARE(semResposta.transporte.fechamentos, 1);
    }

    // The deadline is not renewed by traffic: it ends the conversation at the
    // first look after it passed.
    void prazoDuranteOTrafego()
    {
        TemposConversa tempos;
        tempos.prazo = 20000;
        Bancada b(tempos);
        b.conversa.iniciar();
        b.conversa.aoConectar();
        for (qint64 t = 1000; t <= 20000; t += 1000) {
            b.passar(t);
            b.conversa.aoReceber("50\r\n");
        }
        QVERIFY(b.ouvinte.fins.isEmpty());
        b.passar(24999);
        QVERIFY(b.ouvinte.fins.isEmpty());
        b.passar(25000);
        QCOMPARE(b.ouvinte.fins, QList<FimConversa>{FimConversa::SemResposta});
        QCOMPARE(b.ouvinte.respostas.size(), 20);
    }

    // Replies in any cut; a line that is not a reply ends the conversation, and
    // nothing after it is read.
    void respostasNaConversa()
    {
        Bancada b;
        b.conversa.iniciar();
        b.conversa.aoConectar();
        b.conversa.aoReceber("5513/12/202610:20:30\r\n0000");
        b.conversa.aoReceber("0042\r\nxx\r\n99depois\r\n");
        QCOMPARE(b.ouvinte.respostas,
                 QStringList({QStringLiteral("55|13/12/202610:20:30"), QStringLiteral("0|000042")}));
        QCOMPARE(b.ouvinte.fins, QList<FimConversa>{FimConversa::RespostaInvalida});
        QVERIFY(!b.conversa.ativa());

        // The server closing the connection ends it; so does a line without end.
        Bancada fechou;
        fechou.conversa.iniciar();
        fechou.conversa.aoConectar();
        fechou.conversa.aoDesconectar();
        QCOMPARE(fechou.ouvinte.fins, QList<FimConversa>{FimConversa::ServidorFechou});
        Bancada longa;
        longa.conversa.iniciar();
        longa.conversa.aoConectar();
        longa.conversa.aoReceber(QByteArray(5000, '9'));
        QCOMPARE(longa.ouvinte.fins, QList<FimConversa>{FimConversa::RespostaInvalida});
    }

    // A listener that ends the conversation from inside a reply stops the reading.
    void encerrarDentroDeUmaResposta()
    {
        struct Encerra : OuvinteFalso
        {
            ConversaLinha *c = nullptr;
            void resposta(const Resposta &r) override
            {
                OuvinteFalso::resposta(r);
                c->encerrar();
            }
        };
        Bancada b;
        Encerra ouvinte;
        ouvinte.c = &b.conversa;
        b.conversa.setOuvinte(&ouvinte);
        b.conversa.iniciar();
        b.conversa.aoConectar();
        b.conversa.aoReceber("99um\r\n99dois\r\n");
        QCOMPARE(ouvinte.respostas, QStringList{QStringLiteral("99|um")});
        QVERIFY(!b.conversa.proximoEvento());
    }
};

QTEST_GUILESS_MAIN(TestProtocoloLinha)
#include "test_protocolo_linha.moc"
