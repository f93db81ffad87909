/*
 * Implements the commands that talk to the server: sending delivery-diskette declarations,
 * changing the accountant's registration, fetching a new program version, and listing recorded
 * transfers. Each network command builds its client objects from the stored configuration and
 * starts the operation. It waits with aguardarFim only when the start call returned true, then
 * maps the outcome to the exit codes Ok, Negative or Failure. Passwords are read line by line from
 * standard input through EntradaPadrao. Sending uses UmaVezSim, so --sim confirms only the first
 * question.
 */
#include "app/cli/command_groups.h"

#include "delivery/pastas_entrega.h"
#include "internet/atualizacao_cadastro.h"
#include "internet/atualizacao_versao.h"
#include "internet/cliente_linha_tcp.h"
#include "internet/consulta_envios.h"
#include "internet/envio_declaracoes.h"
#include "internet/ftp_curl.h"
#include "shell/configuracao.h"

#include <QFile>

namespace diads::cli {

namespace {

// The write-back question is answered by --sim once; asked again, it is
// cancelled, so that a failing diskette cannot loop.
class UmaVezSim : public CliPrompter
{
public:
    // m_recusa is built with sim false, so every question handed to it is answered as refused.
    UmaVezSim(QTextStream &err, bool sim) : CliPrompter(err, sim), m_recusa(err, false) {}
    bool question(const QString &caption, const QString &text) override
    {
        // From the second question on, the refusing prompter answers.
        if (m_respondida)
            return m_recusa.question(caption, text);
        m_respondida = true;
        return CliPrompter::question(caption, text);
    }

private:
    bool m_respondida = false;
    CliPrompter m_recusa;
};

// Passwords come from standard input, one a line, never from an argument: the
// command line is visible to every user.
class EntradaPadrao
{
public:
    // Wraps the process's standard input. If opening fails, every linha call returns an empty
    // string.
    EntradaPadrao() { m_arquivo.open(stdin, QIODevice::ReadOnly); }
    QString linha()
    {
        if (!m_arquivo.isOpen())
            return {};
        // The read is capped at 1024. Trailing CR and LF are stripped, so "abc\r\n" and "abc\n"
        // both give "abc".
        QByteArray linha = m_arquivo.readLine(1024);
        while (linha.endsWith('\n') || linha.endsWith('\r'))
            linha.chop(1);
        return QString::fromUtf8(linha);
    }

private:
    QFile m_arquivo;
};

// Drops dots and hyphens, so "123.456.789-09" becomes "12345678909". Any other character is left
// for the caller's digit check to reject.
QString digitosCpfOpcao(CliContext &c)
{
    QString cpf = c.takeOption(QStringLiteral("--cpf"));
    cpf.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    return cpf;
}

int enviar(CliContext &c)
{
    QString unidade = c.takeOption(QStringLiteral("--unidade"));
    const QString cpf = digitosCpfOpcao(c);
    c.positional(0, 0, {});
    // Without --unidade the diskette unit A is used.
    if (unidade.isEmpty())
        unidade = QStringLiteral("A");
    // A null letter means the unit text names no known drive.
    if (entrega::letraDaUnidade(unidade).isNull())
        throw UsageError{QStringLiteral("unidade inválida: %1").arg(unidade)};
    // After stripping, the CPF must be exactly eleven ASCII digits. A "12345678909x" or a
    // ten-digit value fails.
    if (cpf.size() != 11 || !std::all_of(cpf.begin(), cpf.end(), [](QChar ch) {
            return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        }))
        throw UsageError{QStringLiteral("informe --cpf com os onze dígitos do CPF")};
    // A blank or whitespace-only line is refused, but the line is otherwise passed as read,
    // without trimming.
    const QString senha = EntradaPadrao().linha();
    if (senha.trimmed().isEmpty())
        throw UsageError{QStringLiteral("informe a senha na entrada padrão")};

    const internet::ParametrosEnvio parametros = internet::parametrosEnvio(Configuracao::ler());
    internet::ClienteLinhaTcp linha;
    linha.setServidor(parametros.host, parametros.portaSocket);
    internet::FtpCurl ftp;
    // Built from stderr and the --sim flag, so the first question follows --sim and any later one
    // is refused.
    UmaVezSim prompter(c.err(), c.yes());
    internet::TelaEnvio tela;
    // "Pronto" is suppressed and every other message goes to stderr, leaving stdout for the
    // document list and protocol.
    tela.mensagem = [&c](const QString &m) {
        if (m != QLatin1String("Pronto"))
            c.err() << m << Qt::endl;
    };
    tela.diagnostico = [&c](const QString &d) { c.err() << d << Qt::endl; };
    internet::EnvioDeclaracoes envio(c.database(), linha.conversa(), ftp, prompter, parametros, tela);
    if (envio.enviar(unidade, cpf, senha))
        internet::aguardarFim(envio);
    const internet::DesfechoEnvio desfecho = envio.desfecho();
    // The list and protocol are printed when the send succeeded, or when a file was kept even
    // though it did not. The protocol is padded to six digits, so 42 prints as "000042".
    if (desfecho == internet::DesfechoEnvio::Enviado || !envio.arquivoGuardado().isEmpty()) {
        for (const internet::DocumentoEnvio &d : envio.documentos())
            c.out() << d.tipo.trimmed() << ' ' << d.inscricao << ' ' << d.referencia << ' ' << d.forma << ' '
                    << d.codigoControle << '\n';
        c.out() << "Protocolo " << QString::number(envio.protocolo()).rightJustified(6, QLatin1Char('0'))
                << '\n';
    }
    // Only Enviado exits 0. A missing connection exits with Failure, and every other outcome with
    // Negative.
    switch (desfecho) {
    case internet::DesfechoEnvio::Enviado:
        return Ok;
    case internet::DesfechoEnvio::SemConexao:
        return Failure;
    default:
        return Negative;
    }
}

// "atualizar-cadastro --cpf CPF [--nova-senha] [--email E]": the current
// password, then the new one and its confirmation, on standard input; the
// server's answer on stdout. Exit 0 on the change, 1 on a refusal or a 99, 2
// without a connection or an answer.
int atualizarCadastro(CliContext &c)
{
    internet::DadosCadastro dados;
    dados.cpf = digitosCpfOpcao(c);
    dados.alterarSenha = c.takeFlag(QStringLiteral("--nova-senha"));
    // The raw arguments are read before takeOption consumes --email. This tells giving --email,
    // even with an empty value, apart from not giving it.
    const QStringList opcoes = c.args();
    dados.alterarEmail = opcoes.contains(QStringLiteral("--email"));
    dados.email = c.takeOption(QStringLiteral("--email"));
    c.positional(0, 0, {});
    EntradaPadrao entrada;
    // The current password is always the first line. The new password and its confirmation follow
    // only with --nova-senha.
    dados.senha = entrada.linha();
    if (dados.alterarSenha) {
        dados.nova = entrada.linha();
        dados.confirma = entrada.linha();
    }

    const Configuracao config = Configuracao::ler();
    internet::ClienteLinhaTcp linha;
    linha.setServidor(config.IpServidor, quint16(config.PortaSocket));
    internet::AtualizacaoCadastro atualizacao(linha.conversa(), c.prompter(),
                                              internet::temposCadastro(config));
    if (atualizacao.atualizar(dados))
        internet::aguardarFim(atualizacao);
    // The server's answer is printed only on success. SemConexao gives Failure and every other
    // outcome gives Negative.
    switch (atualizacao.desfecho()) {
    case internet::DesfechoCadastro::Atualizado:
        c.out() << atualizacao.respostaServidor() << '\n';
        return Ok;
    case internet::DesfechoCadastro::SemConexao:
        return Failure;
    default:
        return Negative;
    }
}

// "atualizar-versao": the progress texts on stdout, the conclusion as the
// window shows it. Exit 0 when the version is the latest or the update was
// obtained (staged for the next start), 1 when the program must be
// reinstalled, 2 on errors.
int atualizarVersao(CliContext &c)
{
    c.positional(0, 0, {});
    const Configuracao config = Configuracao::ler();
    internet::FtpCurl ftp;
    internet::TelaAtualizacao tela;
    // Each progress text is flushed at once with Qt::endl.
    tela.mensagem = [&c](const QString &m) { c.out() << m << Qt::endl; };
    internet::AtualizacaoVersao atualizacao(ftp, c.prompter(),
                                            internet::parametrosAtualizacao(config, arquivoConfiguracao()),
                                            internet::versaoInstalada(), tela);
    if (atualizacao.atualizar())
        internet::aguardarFim(atualizacao);
    // Both the latest version and an obtained update exit 0. Reinstalar gives Negative and any
    // other conclusion gives Failure.
    switch (atualizacao.conclusao()) {
    case internet::ConclusaoAtualizacao::Ultima:
    case internet::ConclusaoAtualizacao::Obtida:
        return Ok;
    case internet::ConclusaoAtualizacao::Reinstalar:
        return Negative;
    default:
        return Failure;
    }
}

// "consultar-envios [NUMERO]": the recorded transfers newest first, or the
// documents of one, as F_ConiNet shows them.
int consultarEnvios(CliContext &c)
{
    // Zero words list all transfers. One word selects a protocol.
    const QStringList argumentos = c.positional(0, 1, QStringLiteral("NUMERO"));
    if (argumentos.isEmpty()) {
        for (const internet::ProtocoloEnviado &p : internet::protocolosEnviados(c.database()))
            c.out() << p.exibicao << '\n';
        return Ok;
    }
    QString texto = argumentos.first();
    texto.remove(QLatin1Char('.'));
    // Dots are removed first, so "1.234" reads as 1234. Capping at nine characters keeps the
    // number within int range. Empty text and "-5" (negative) are both rejected.
    bool numero = texto.size() <= 9 && !texto.isEmpty();
    const int protocolo = numero ? texto.toInt(&numero) : 0;
    if (!numero || protocolo < 0)
        throw UsageError{QStringLiteral("número de protocolo inválido: %1").arg(argumentos.first())};
    const auto documentos = internet::documentosTransferidos(c.database(), protocolo);
    // An absent result means no such protocol, while an empty list prints nothing and still exits
    // 0.
    if (!documentos)
        throw NotFound(QStringLiteral("Protocolo %1 não encontrado.").arg(argumentos.first()));
    for (const internet::DocumentoTransferido &d : *documentos)
        c.out() << d.documento << '\t' << d.inscricao << '\t' << d.referencia << '\t' << d.tipo << '\t'
                << d.controle << '\n';
    return Ok;
}

} // namespace

// "atualizar-cadastro" and "atualizar-versao" need only Needs::Root. "enviar" and
// "consultar-envios" use the data folder's database and need Needs::DataFolder.
QList<Command> internetCommands()
{
    return {
        {QStringLiteral("enviar"), QStringLiteral("[--unidade A|B] --cpf CPF  (senha na entrada padrão)"),
         QStringLiteral("envia as declarações de um disquete de entrega pela Internet"), Needs::DataFolder,
         enviar},
        {QStringLiteral("atualizar-cadastro"),
         QStringLiteral("--cpf CPF [--nova-senha] [--email E]  (senhas na entrada padrão)"),
         QStringLiteral("altera a senha e o e-mail do contador no servidor"), Needs::Root, atualizarCadastro},
        {QStringLiteral("atualizar-versao"), QString(),
         QStringLiteral("obtém a nova versão do programa, quando houver"), Needs::Root, atualizarVersao},
        {QStringLiteral("consultar-envios"), QStringLiteral("[NUMERO]"),
         QStringLiteral("lista os envios pela Internet, ou os documentos de um protocolo"), Needs::DataFolder,
         consultarEnvios},
    };
}

} // namespace diads::cli
