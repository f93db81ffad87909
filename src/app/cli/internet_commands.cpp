#include "app/cli/command_groups.h"

#include "delivery/pastas_entrega.h"
#include "internet/cliente_linha_tcp.h"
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
    UmaVezSim(QTextStream &err, bool sim) : CliPrompter(err, sim), m_recusa(err, false) {}
    bool question(const QString &caption, const QString &text) override
    {
        if (m_respondida)
            return m_recusa.question(caption, text);
        m_respondida = true;
        return CliPrompter::question(caption, text);
    }

private:
    bool m_respondida = false;
    CliPrompter m_recusa;
};

QString lerSenha()
{
    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly))
        return {};
    QByteArray linha = entrada.readLine(1024);
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    return QString::fromUtf8(linha);
}

int enviar(CliContext &c)
{
    QString unidade = c.takeOption(QStringLiteral("--unidade"));
    QString cpf = c.takeOption(QStringLiteral("--cpf"));
    c.positional(0, 0, {});
    if (unidade.isEmpty())
        unidade = QStringLiteral("A");
    if (entrega::letraDaUnidade(unidade).isNull())
        throw UsageError{QStringLiteral("unidade inválida: %1").arg(unidade)};
    cpf.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    if (cpf.size() != 11 || !std::all_of(cpf.begin(), cpf.end(), [](QChar ch) {
            return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        }))
        throw UsageError{QStringLiteral("informe --cpf com os onze dígitos do CPF")};
    // Never from an argument: the command line is visible to every user.
    const QString senha = lerSenha();
    if (senha.trimmed().isEmpty())
        throw UsageError{QStringLiteral("informe a senha na entrada padrão")};

    const internet::ParametrosEnvio parametros = internet::parametrosEnvio(Configuracao::ler());
    internet::ClienteLinhaTcp linha;
    linha.setServidor(parametros.host, parametros.portaSocket);
    internet::FtpCurl ftp;
    UmaVezSim prompter(c.err(), c.yes());
    internet::TelaEnvio tela;
    tela.mensagem = [&c](const QString &m) {
        if (m != QLatin1String("Pronto"))
            c.err() << m << Qt::endl;
    };
    tela.diagnostico = [&c](const QString &d) { c.err() << d << Qt::endl; };
    internet::EnvioDeclaracoes envio(c.database(), linha.conversa(), ftp, prompter, parametros, tela);
    if (envio.enviar(unidade, cpf, senha))
        internet::aguardarFim(envio);
    const internet::DesfechoEnvio desfecho = envio.desfecho();
    if (desfecho == internet::DesfechoEnvio::Enviado || !envio.arquivoGuardado().isEmpty()) {
        for (const internet::DocumentoEnvio &d : envio.documentos())
            c.out() << d.tipo.trimmed() << ' ' << d.inscricao << ' ' << d.referencia << ' ' << d.forma << ' '
                    << d.codigoControle << '\n';
        c.out() << "Protocolo " << QString::number(envio.protocolo()).rightJustified(6, QLatin1Char('0'))
                << '\n';
    }
    switch (desfecho) {
    case internet::DesfechoEnvio::Enviado:
        return Ok;
    case internet::DesfechoEnvio::SemConexao:
        return Failure;
    default:
        return Negative;
    }
}

} // namespace

QList<Command> internetCommands()
{
    return {
        {QStringLiteral("enviar"), QStringLiteral("[--unidade A|B] --cpf CPF  (senha na entrada padrão)"),
         QStringLiteral("envia as declarações de um disquete de entrega pela Internet"), Needs::DataFolder,
         enviar},
    };
}

} // namespace diads::cli
