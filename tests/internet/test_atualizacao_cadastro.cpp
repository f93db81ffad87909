// Updating the accountant's registration data: the validation in its order, the
// lines sent, the dialogue against the simulated server, and dia-ds-cli
// atualizar-cadastro.

#include "core/cp1252.h"
#include "internet/atualizacao_cadastro.h"
#include "internet/cliente_linha_tcp.h"
#include "shell/ini_file.h"
#include "support/fake_prompter.h"
#include "support/servidor_simulado.h"
#include "support/temp_root.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

using namespace diads;
using namespace diads::internet;

namespace {

const QString kCpf = QStringLiteral("12345678909"); // valid check digits
const QString kSenha = QStringLiteral("segredo");

// Records instead of connecting: conectar() counts attempts and enviar() appends bytes, so a test
// drives ConversaLinha by hand with aoConectar() and aoReceber().
struct TransporteFalso : Transporte
{
    void conectar() override { ++tentativas; }
    void enviar(const QByteArray &bytes) override { enviado += bytes; }
    void fechar() override {}
    int tentativas = 0;
    QByteArray enviado;
};

// Data that pass validation as they are: a CPF with valid check digits, the current password and
// the e-mail change ticked.
DadosCadastro dadosValidos()
{
    DadosCadastro d;
    d.cpf = kCpf;
    d.senha = kSenha;
    d.alterarEmail = true;
    d.email = QStringLiteral("contador@exemplo.com.br");
    return d;
}

// Short waits and two tries, so the failure cases end quickly.
TemposConversa temposCurtos()
{
    TemposConversa t;
    t.intervaloTentativa = 300;
    t.tentativas = 2;
    t.ping = 200;
    t.pong = 400;
    t.verificacaoPrazo = 100;
    t.prazo = 3000;
    return t;
}

// The message expected when the server stops answering or drops the connection; \r breaks its
// line.
const QString kSemResposta =
    QStringLiteral("Error|Erro|Não obteve resposta do servidor.\rA conexão será encerrada.");

} // namespace

class TestAtualizacaoCadastro : public QObject
{
    Q_OBJECT

    // One update against `servidor`, run to its end.
    QStringList atualizar(const test::ServidorSimulado &servidor, const DadosCadastro &dados,
                          DesfechoCadastro &desfecho, TemposConversa tempos = {})
    {
        // A fresh line client and prompter per call, so each update opens its own connection and
        // returns only its own messages.
        ClienteLinhaTcp linha;
        linha.setServidor(QStringLiteral("127.0.0.1"), servidor.portaLinha);
        test::FakePrompter prompter;
        AtualizacaoCadastro atualizacao(linha.conversa(), prompter, tempos);
        // Waits only when atualizar() started a dialogue; the lambda is needed because the QTRY
        // macro returns on failure and so needs a function returning void.
        if (atualizacao.atualizar(dados))
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!atualizacao.ocupada(), 20000); }();
        // Read after the dialogue has ended, so it is the final outcome.
        desfecho = atualizacao.desfecho();
        return prompter.messages;
    }

private Q_SLOTS:
    // The rules in their order, each with its message and the edit that takes the focus.
    void validacao_data()
    {
        // Each row names the field to spoil, its value, the message expected and the
        // CampoCadastro, as int, that must get the focus.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");
        using C = CampoCadastro;
        // Row names start with the rule's number; rows without one add cases to the rule before
        // them.
        QTest::newRow("1 cpf vazio") << "cpf"
                                     << "   "
                                     << "O CPF deve ser preenchido." << int(C::Numero);
        // 12345678900 has eleven digits but wrong check digits, and 1234567 is too short; both get
        // the same message.
        QTest::newRow("2 cpf dígito") << "cpf"
                                      << "12345678900"
                                      << "CPF inválido." << int(C::Numero);
        QTest::newRow("2 cpf curto") << "cpf"
                                     << "1234567"
                                     << "CPF inválido." << int(C::Numero);
        QTest::newRow("3 senha vazia") << "senha"
                                       << "  "
                                       << "A senha atual deve ser preenchida." << int(C::Senha);
        QTest::newRow("4 nova vazia") << "nova"
                                      << ""
                                      << "A nova senha deve ser preenchida." << int(C::Nova);
        // A new password of a single blank counts as empty.
        QTest::newRow("4 nova um branco") << "nova"
                                          << " "
                                          << "A nova senha deve ser preenchida." << int(C::Nova);
        QTest::newRow("5 confirmação vazia")
            << "confirma"
            << ""
            << "A Confirmação da nova senha deve ser preenchida." << int(C::Confirma);
        // Only the confirmation differs from nova123.
        QTest::newRow("6 diferentes") << "confirma"
                                      << "outra1"
                                      << "A nova senha não é idêntica à sua confirmação." << int(C::Confirma);
        // nova= sets the new password and its confirmation together, so rule 6 passes and rule 7
        // compares the new one with the current.
        QTest::newRow("7 igual à atual")
            << "nova=" << kSenha << "A nova senha é idêntica à senha atual." << int(C::Nova);
        const QString caracteres = QStringLiteral("A nova senha contém caracteres não aceitos pelo "
                                                  "servidor.\rUse letras sem acento, números, espaços e "
                                                  "sinais, exceto { | } ~.");
        // An accented letter, a brace or a control character each get the same message, with the
        // focus on Nova.
        QTest::newRow("nova com acento") << "nova="
                                         << "senhá1" << caracteres << int(C::Nova);
        QTest::newRow("nova com chave") << "nova="
                                        << "a{b" << caracteres << int(C::Nova);
        QTest::newRow("nova com controle") << "nova="
                                           << "a\tb" << caracteres << int(C::Nova);
        QTest::newRow("8 email vazio") << "email"
                                       << ""
                                       << "O email deve ser preenchido." << int(C::EMail);
        // Any line break is refused, CR LF followed by more text or a lone trailing LF, since the
        // e-mail is sent inside one CR LF-ended line and a break would start another.
        QTest::newRow("email com CR") << "email"
                                      << "a@b.com\r\n99x"
                                      << "O email não pode conter quebras de linha." << int(C::EMail);
        QTest::newRow("email com LF") << "email"
                                      << "a@b.com\n"
                                      << "O email não pode conter quebras de linha." << int(C::EMail);
        // A character with no Windows-1252 code is refused before anything is sent.
        QTest::newRow("email fora de 1252")
            << "email"
            << "a@b.com\u4e2d"
            << "O email contém caracteres que não podem ser enviados ao servidor." << int(C::EMail);
        // With neither change ticked, rule 9 applies and no edit gets the focus.
        QTest::newRow("9 nada") << "nada"
                                << ""
                                << "Não foi selecionada nenhuma alteração." << int(C::Nenhum);
    }
    void validacao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);
        // Starts from valid data with both changes ticked and nova123 as new password and
        // confirmation, then spoils only the field the row names; nada unticks both changes.
        DadosCadastro d = dadosValidos();
        d.alterarSenha = true;
        d.nova = d.confirma = QStringLiteral("nova123");
        if (campo == QLatin1String("cpf"))
            d.cpf = valor;
        else if (campo == QLatin1String("senha"))
            d.senha = valor;
        else if (campo == QLatin1String("nova"))
            d.nova = valor;
        else if (campo == QLatin1String("nova="))
            d.nova = d.confirma = valor;
        else if (campo == QLatin1String("confirma"))
            d.confirma = valor;
        else if (campo == QLatin1String("email"))
            d.email = valor;
        else
            d.alterarSenha = d.alterarEmail = false;

        // Through the logic: the focus first, then the message; nothing is sent.
        TransporteFalso transporte;
        // The time source always answers 0.
        ConversaLinha conversa(transporte, [] { return qint64(0); });
        test::FakePrompter prompter;
        QList<CampoCadastro> focos;
        TelaCadastro tela;
        // The focus callback checks that no message has been shown yet, so the focus must move
        // before the message.
        tela.foco = [&](CampoCadastro c) {
            QVERIFY(prompter.messages.isEmpty());
            focos << c;
        };
        AtualizacaoCadastro atualizacao(conversa, prompter, {}, tela);
        // A refusal returns false and gives exactly one error, one focus change, outcome Recusado
        // and no connection attempt.
        QVERIFY(!atualizacao.atualizar(d));
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("Error|Erro|") + mensagem});
        QCOMPARE(focos, QList<CampoCadastro>{CampoCadastro(foco)});
        QCOMPARE(atualizacao.desfecho(), DesfechoCadastro::Recusado);
        QCOMPARE(transporte.tentativas, 0);
    }

    // A CPF of eleven equal digits is left to the server; blanks of the mask are not digits.
    void cpfAceito()
    {
        DadosCadastro d = dadosValidos();
        d.cpf = QStringLiteral("11111111111");
        // No rule refuses either CPF: eleven equal digits, and the digits with blanks between
        // groups.
        QVERIFY(!validarCadastro(d));
        d.cpf = QStringLiteral("123 456 789 09");
        QVERIFY(!validarCadastro(d));
    }

    // The lines on the wire: the login, then only the e-mail (one blank's
    // encoding) or only the password (nothing after "#"); 25 ends the update.
    void linhas_data()
    {
        // senha and email tick each change; linha21 is the exact line expected after the login is
        // accepted.
        QTest::addColumn<bool>("senha");
        QTest::addColumn<bool>("email");
        QTest::addColumn<QByteArray>("linha21");
        // " " (32) at position 1: n = 1098 - 288 = 810, then the random "07".
        QTest::newRow("só e-mail") << false << true << QByteArray("2181007#contador@exemplo.com.br\r\n");
        // "ab": a (97) at 1 gives 225 and "07"; b (98) at 2 gives 476, mixed as d2 r1 d1 r2 d3.
        QTest::newRow("só senha") << true << false
                                  << QByteArray("21"
                                                "22507"
                                                "70476"
                                                "#\r\n");
    }
    void linhas()
    {
        QFETCH(bool, senha);
        QFETCH(bool, email);
        QFETCH(QByteArray, linha21);
        TransporteFalso transporte;
        ConversaLinha conversa(transporte, [] { return qint64(0); });
        test::FakePrompter prompter;
        int concluidas = 0;
        TelaCadastro tela;
        tela.concluida = [&] { ++concluidas; };
        AtualizacaoCadastro atualizacao(conversa, prompter, {}, tela);
        // A random source fixed at 7 makes the encoded passwords predictable, which gives the "07"
        // pieces in the expected lines.
        atualizacao.setAleatorio([] { return 7; });
        DadosCadastro d = dadosValidos();
        d.alterarEmail = email;
        d.alterarSenha = senha;
        d.nova = d.confirma = QStringLiteral("ab");
        // Validation passes and one connection is attempted, but nothing is sent until
        // aoConectar() reports it open.
        QVERIFY(atualizacao.atualizar(d));
        QCOMPARE(transporte.tentativas, 1);
        conversa.aoConectar();
        // "s" (115) at position 1: 1098 - 1035 = 63, written "063".
        QVERIFY(transporte.enviado.startsWith(QByteArray("20V0725" + kCpf.toLatin1() + "06307")));
        QVERIFY(transporte.enviado.endsWith("\r\n"));
        transporte.enviado.clear();
        // A 20 reply to the login makes the client send the one 21 line for the ticked change, and
        // shows nothing yet.
        conversa.aoReceber("20\r\n");
        QCOMPARE(transporte.enviado, linha21);
        QCOMPARE(prompter.messages, QStringList());
        // A 25 reply ends the update: its text is shown as a warning, the outcome becomes
        // Atualizado, concluida fires once and the update is no longer busy.
        conversa.aoReceber("25Dados atualizados.\r\n");
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("Warning|Atenção|Dados atualizados.")});
        QCOMPARE(atualizacao.desfecho(), DesfechoCadastro::Atualizado);
        QCOMPARE(concluidas, 1);
        QVERIFY(!atualizacao.ocupada());
    }

    // Against the simulated server: the change is made (the new password logs
    // in, the old no longer), a 99 keeps the screen for another try, and a
    // silent or dropping server ends with the no-answer message.
    void dialogoComOServidor()
    {
        // The simulated server, from the path in DIADS_SERVIDOR_SIMULADO, starts with the one
        // account kCpf:kSenha.
        test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                        {QStringLiteral("--conta"), kCpf + QLatin1Char(':') + kSenha});
        QVERIFY(servidor.pronto());
        DesfechoCadastro desfecho{};
        DadosCadastro d = dadosValidos();
        d.alterarSenha = true;
        d.nova = d.confirma = QStringLiteral("Nova-Senha_1");
        // The success text here comes from the server, unlike the "Dados atualizados." line fed by
        // hand in linhas().
        QCOMPARE(atualizar(servidor, d, desfecho),
                 QStringList{QStringLiteral("Warning|Atenção|Dados atualizados com sucesso.")});
        QCOMPARE(desfecho, DesfechoCadastro::Atualizado);

        // The old password is refused now.
        QCOMPARE(atualizar(servidor, dadosValidos(), desfecho),
                 QStringList{QStringLiteral("Error|Erro|CPF ou senha inválidos.")});
        QCOMPARE(desfecho, DesfechoCadastro::Recusado);
        DadosCadastro novo = dadosValidos();
        novo.senha = QStringLiteral("Nova-Senha_1");
        // The same server process keeps the change across connections.
        QCOMPARE(atualizar(servidor, novo, desfecho),
                 QStringList{QStringLiteral("Warning|Atenção|Dados atualizados com sucesso.")});
    }

    void falhasDoServidor_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("desfecho");
        // mudo, queda-login and sem-25 all end as SemConexao with the no-answer message;
        // erro-login's text is shown as an error and the outcome is Recusado.
        QTest::newRow("mudo") << "mudo" << kSemResposta << int(DesfechoCadastro::SemConexao);
        QTest::newRow("queda-login") << "queda-login" << kSemResposta << int(DesfechoCadastro::SemConexao);
        QTest::newRow("sem-25") << "sem-25" << kSemResposta << int(DesfechoCadastro::SemConexao);
        QTest::newRow("erro-login") << "erro-login"
                                    << "Error|Erro|Acesso bloqueado." << int(DesfechoCadastro::Recusado);
    }
    void falhasDoServidor()
    {
        QFETCH(QString, falha);
        QFETCH(QString, mensagem);
        QFETCH(int, desfecho);
        test::ServidorSimulado servidor(
            QStringLiteral(DIADS_SERVIDOR_SIMULADO),
            {QStringLiteral("--conta"), kCpf + QLatin1Char(':') + kSenha, QStringLiteral("--falha"), falha});
        QVERIFY(servidor.pronto());
        DesfechoCadastro obtido{};
        // temposCurtos() keeps the silent cases short, and the outcome is compared as int, as the
        // table holds it.
        QCOMPARE(atualizar(servidor, dadosValidos(), obtido, temposCurtos()), QStringList{mensagem});
        QCOMPARE(int(obtido), desfecho);
    }

    void semServidor()
    {
        // Listening and then closing gives a local port that was free a moment ago and now has no
        // listener.
        QTcpServer livre;
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        const quint16 porta = livre.serverPort();
        livre.close();
        ClienteLinhaTcp linha;
        linha.setServidor(QStringLiteral("127.0.0.1"), porta);
        test::FakePrompter prompter;
        AtualizacaoCadastro atualizacao(linha.conversa(), prompter, temposCurtos());
        // atualizar() still returns true: validation passed, and the failure comes later from the
        // connection, ending as SemConexao.
        QVERIFY(atualizacao.atualizar(dadosValidos()));
        QTRY_VERIFY_WITH_TIMEOUT(!atualizacao.ocupada(), 10000);
        QCOMPARE(
            prompter.messages,
            QStringList{QStringLiteral(
                "Error|Erro|Não foi possível Conectar-se ao Servidor QUOR.\rTente novamente mais tarde.")});
        QCOMPARE(atualizacao.desfecho(), DesfechoCadastro::SemConexao);
    }

    // dia-ds-cli atualizar-cadastro: passwords on standard input, the answer on
    // stdout; exit 0 on the change, 1 on a refusal, 2 without a server.
    void linhaDeComando()
    {
        test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                        {QStringLiteral("--conta"), kCpf + QLatin1Char(':') + kSenha});
        QVERIFY(servidor.pronto());
        test::TempDataFolder dados;
        // Writes KadDia.ini in the program folder with the address, the given port and SocketRetry
        // 1; it is called again later to point at a closed port.
        const auto configurar = [&](quint16 porta) {
            IniFile ini;
            ini.writeString(QStringLiteral("Parametros"), QStringLiteral("IpServidor"),
                            QStringLiteral("127.0.0.1"));
            ini.writeInteger(QStringLiteral("Parametros"), QStringLiteral("PortaSocket"), porta);
            ini.writeInteger(QStringLiteral("Parametros"), QStringLiteral("SocketRetry"), 1);
            QVERIFY(ini.save(QDir(dados.root().programFolder()).filePath(QStringLiteral("KadDia.ini"))));
        };
        configurar(servidor.portaLinha);
        // Runs dia-ds-cli on the data root with the CPF masked as 123.456.789-09, writes the
        // passwords to its standard input and closes it, and returns exit code, stdout and stderr.
        const auto executar = [&](const QStringList &args, const QByteArray &entrada) {
            QProcess p;
            p.start(QStringLiteral(DIADS_BIN_DIR "/dia-ds-cli"),
                    QStringList{QStringLiteral("--raiz"), dados.root().path(),
                                QStringLiteral("atualizar-cadastro"), QStringLiteral("--cpf"),
                                QStringLiteral("123.456.789-09")} +
                        args);
            p.write(entrada);
            p.closeWriteChannel();
            p.waitForFinished(60000);
            return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                              QString::fromUtf8(p.readAllStandardError())};
        };

        // The CR LF in the e-mail is refused before any connection: exit 1, and the message ends
        // stderr.
        auto [status, out, err] =
            executar({QStringLiteral("--email"), QStringLiteral("a@b.com\r\n21x")}, "segredo\n");
        QCOMPARE(status, 1);
        QVERIFY2(err.endsWith(QStringLiteral("Erro: O email não pode conter quebras de linha.\n")),
                 qPrintable(err));

        // With --nova-senha, standard input holds the current password, then the new one and its
        // confirmation, one per line; outra1 and outra2 differ.
        std::tie(status, out, err) = executar({QStringLiteral("--nova-senha")}, "segredo\noutra1\noutra2\n");
        QCOMPARE(status, 1);
        QVERIFY2(err.endsWith(QStringLiteral("Erro: A nova senha não é idêntica à sua confirmação.\n")),
                 qPrintable(err));

        // Both changes succeed: exit 0 and only the server's message on stdout.
        std::tie(status, out, err) =
            executar({QStringLiteral("--nova-senha"), QStringLiteral("--email"), QStringLiteral("x@y.com")},
                     "segredo\nnova12\nnova12\n");
        QVERIFY2(status == 0, qPrintable(err));
        QCOMPARE(out, QStringLiteral("Dados atualizados com sucesso.\n"));

        // The password is nova12 now, so segredo is refused by the server and the exit is 1.
        std::tie(status, out, err) =
            executar({QStringLiteral("--email"), QStringLiteral("x@y.com")}, "segredo\n");
        QCOMPARE(status, 1);
        QVERIFY2(err.contains(QStringLiteral("CPF ou senha inválidos.")), qPrintable(err));

        // With the ini pointing at a closed port the exit is 2 and nothing reaches stdout.
        QTcpServer livre;
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        configurar(livre.serverPort());
        livre.close();
        std::tie(status, out, err) =
            executar({QStringLiteral("--email"), QStringLiteral("x@y.com")}, "nova12\n");
        QCOMPARE(status, 2);
        QCOMPARE(out, QString());
    }
};

QTEST_MAIN(TestAtualizacaoCadastro)
#include "test_atualizacao_cadastro.moc"
