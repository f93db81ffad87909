/*
 * Checks the accountant's data, then drives a line conversation with the server to change the
 * password and e-mail. atualizar() validates the data, keeps a copy with the CPF stripped of
 * blanks and starts the conversation. conectada() sends the login, reply 20 sends the change line,
 * and 25 or 99 end the run. Every end passes through reiniciar(), which closes the conversation,
 * wipes the kept passwords and returns to Ocioso, while m_desfecho keeps the outcome for the
 * caller. Passwords are sent only as encoded by codificarSenha.
 */
#include "internet/atualizacao_cadastro.h"

#include "core/cp1252.h"
#include "core/prompter.h"
#include "core/texto.h"
#include "internet/aguardar.h"
#include "registry/identificacao.h"
#include "shell/configuracao.h"

#include <QRandomGenerator>

#include <algorithm>

namespace diads::internet {

namespace {

const QString kErro = QStringLiteral("Erro");

// True when every character code lies in [menor, maior] inclusive; an empty text passes, as
// std::all_of gives true for no elements.
bool dentroDe(QStringView texto, int menor, int maior)
{
    return std::all_of(texto.begin(), texto.end(),
                       [&](QChar ch) { return ch.unicode() >= menor && ch.unicode() <= maior; });
}

// cp1252Code is negative for a character with no Windows-1252 byte.
bool emWindows1252(QStringView texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar ch) { return cp1252Code(ch.unicode()) >= 0; });
}

RecusaCadastro recusa(const char *texto, CampoCadastro foco)
{
    return {QString::fromUtf8(texto), foco};
}

} // namespace

std::optional<RecusaCadastro> validarCadastro(const DadosCadastro &d)
{
    using C = CampoCadastro;
    // The mask's blanks are removed first, so exactly 11 characters must remain.
    const QString cpf = removeBlanks(d.cpf);
    if (cpf.isEmpty())
        return recusa("O CPF deve ser preenchido.", C::Numero);
    if (cpf.size() != 11 || !cpfValido(cpf))
        return recusa("CPF inválido.", C::Numero);
    if (removeBlanks(d.senha).isEmpty())
        return recusa("A senha atual deve ser preenchida.", C::Senha);
    if (d.alterarSenha) {
        // One blank is what the line carries for "no change".
        if (d.nova.isEmpty() || d.nova == QLatin1String(" "))
            return recusa("A nova senha deve ser preenchida.", C::Nova);
        if (d.confirma.isEmpty())
            return recusa("A Confirmação da nova senha deve ser preenchida.", C::Confirma);
        if (d.nova != d.confirma)
            return recusa("A nova senha não é idêntica à sua confirmação.", C::Confirma);
        if (d.nova == d.senha)
            return recusa("A nova senha é idêntica à senha atual.", C::Nova);
        // Outside these codes two characters may encode alike.
        if (!dentroDe(d.nova, 32, 122))
            return recusa("A nova senha contém caracteres não aceitos pelo servidor.\rUse letras sem acento, "
                          "números, espaços e sinais, exceto { | } ~.",
                          C::Nova);
        if (d.nova.size() > kMaximoSenha)
            return recusa("A nova senha deve ter no máximo 12 caracteres.", C::Nova);
    }
    if (d.alterarEmail) {
        if (d.email.isEmpty())
            return recusa("O email deve ser preenchido.", C::EMail);
        // Each line sent ends with CR LF, so a break inside the e-mail would split the line.
        if (d.email.contains(QLatin1Char('\r')) || d.email.contains(QLatin1Char('\n')))
            return recusa("O email não pode conter quebras de linha.", C::EMail);
        if (!emWindows1252(d.email))
            return recusa("O email contém caracteres que não podem ser enviados ao servidor.", C::EMail);
        if (d.email.size() > kMaximoEmail)
            return recusa("O email deve ter no máximo 50 caracteres.", C::EMail);
    }
    // Reached only when every chosen change passed, so this refuses the case where neither box is
    // set.
    if (!d.alterarSenha && !d.alterarEmail)
        return recusa("Não foi selecionada nenhuma alteração.", C::Nenhum);
    return std::nullopt;
}

QByteArray linhaAlteracao(const DadosCadastro &d, const FonteAleatoria &aleatorio)
{
    // An unchanged password travels as one blank, which is why validarCadastro refuses a new
    // password of one blank.
    const QString nova = d.alterarSenha ? d.nova : QStringLiteral(" ");
    // Without alterarEmail the part after '#' is empty.
    return "21" + codificarSenha(nova, aleatorio) + '#' + toCp1252(d.alterarEmail ? d.email : QString()) +
           "\r\n";
}

TemposConversa temposCadastro(const Configuracao &config)
{
    TemposConversa t;
    // There is at least one attempt even when the setting is zero or negative.
    t.tentativas = std::max(1, config.SocketRetry);
    t.verificacaoPrazo = 1000;
    // The setting is in seconds and is scaled to milliseconds, e.g. 30 becomes 30000.
    t.prazo = qint64(config.TimeOutAtualiza) * 1000;
    return t;
}

AtualizacaoCadastro::AtualizacaoCadastro(ConversaLinha &conversa, Prompter &prompter, TemposConversa tempos,
                                         TelaCadastro tela)
    : m_conversa(conversa), m_prompter(prompter), m_tempos(tempos), m_tela(std::move(tela))
{
    // Registers this object as listener so the conversation's events come here, and the destructor
    // undoes that.
    m_conversa.setOuvinte(this);
}

AtualizacaoCadastro::~AtualizacaoCadastro()
{
    // Unregisters before encerrar(), so nothing that call reports reaches this object while it is
    // being destroyed.
    m_conversa.setOuvinte(nullptr);
    m_conversa.encerrar();
    esquecerSenhas();
}

bool AtualizacaoCadastro::atualizar(const DadosCadastro &dados)
{
    // A second request during a run is refused without any message.
    if (m_estado != Estado::Ocioso)
        return false;
    // Cleared first, so desfecho() reflects only this run, e.g. Recusado when validation fails.
    m_desfecho = DesfechoCadastro::Nenhum;
    m_resposta.clear();
    if (const std::optional<RecusaCadastro> r = validarCadastro(dados)) {
        m_desfecho = DesfechoCadastro::Recusado;
        // The focus is given before the message is shown.
        if (m_tela.foco)
            m_tela.foco(r->foco);
        m_prompter.error(kErro, r->texto);
        return false;
    }
    m_dados = dados;
    // Kept without blanks so that the login sends exactly the 11 digits that were validated.
    m_dados.cpf = removeBlanks(dados.cpf);
    m_estado = Estado::AguardandoLogin;
    if (m_tela.ocupada)
        m_tela.ocupada(true);
    // The timings are applied again on every run, before iniciar().
    m_conversa.setTempos(m_tempos);
    m_conversa.iniciar();
    return true;
}

void AtualizacaoCadastro::reiniciar()
{
    m_conversa.encerrar();
    esquecerSenhas();
    m_estado = Estado::Ocioso;
    if (m_tela.ocupada)
        m_tela.ocupada(false);
}

void AtualizacaoCadastro::esquecerSenhas()
{
    for (QString *s : {&m_dados.senha, &m_dados.nova, &m_dados.confirma}) {
        // Overwrites each password with NULs before clearing it.
        s->fill(QLatin1Char('\0'));
        s->clear();
    }
}

FonteAleatoria AtualizacaoCadastro::aleatorio() const
{
    // A source fixed by setAleatorio wins, otherwise a securely seeded generator gives 0 to 99 and
    // is shared by copies of the function.
    if (m_aleatorio)
        return m_aleatorio;
    auto gerador = std::make_shared<QRandomGenerator>(QRandomGenerator::securelySeeded());
    return [gerador] { return int(gerador->bounded(100)); };
}

void AtualizacaoCadastro::conectada()
{
    // The login is "20V", the version field, the CPF in Windows-1252 and the encoded current
    // password, ended by CR LF.
    QByteArray login =
        "20V" + campoVersao() + toCp1252(m_dados.cpf) + codificarSenha(m_dados.senha, aleatorio()) + "\r\n";
    m_conversa.enviar(login);
    // The login line is zero-filled once it is handed to enviar().
    login.fill('\0');
}

void AtualizacaoCadastro::resposta(const Resposta &r)
{
    switch (r.codigo) {
    case 20:
        // A 20 outside AguardandoLogin is ignored, so a repeated 20 never sends the change twice.
        if (m_estado == Estado::AguardandoLogin) {
            QByteArray linha = linhaAlteracao(m_dados, aleatorio());
            m_estado = Estado::AguardandoResposta;
            m_conversa.enviar(linha);
            linha.fill('\0');
            // Once the change line is built, the passwords are no longer needed and are wiped.
            esquecerSenhas();
        }
        break;
    case 25:
        if (m_estado == Estado::AguardandoResposta) {
            // The reply text is taken before reiniciar(), and the message follows once the screen
            // is no longer busy.
            m_resposta = textoErroServidor(r.texto);
            m_desfecho = DesfechoCadastro::Atualizado;
            reiniciar();
            m_prompter.warning(QStringLiteral("Atenção"), m_resposta);
            if (m_tela.concluida)
                m_tela.concluida();
        }
        break;
    case 99:
        // A 99 ends the run in any state and counts as a refusal.
        m_resposta = textoErroServidor(r.texto);
        falhar(DesfechoCadastro::Recusado, m_resposta);
        break;
    default: // 50 answers a probe (the conversation stopped TimerPong); others are not for this screen
        break;
    }
}

void AtualizacaoCadastro::terminou(FimConversa fim)
{
    // Each end handled here gives the outcome SemConexao, and SemResposta and ServidorFechou share
    // one message.
    switch (fim) {
    case FimConversa::SemConexao:
        falhar(DesfechoCadastro::SemConexao,
               QStringLiteral("Não foi possível Conectar-se ao Servidor QUOR.\rTente novamente mais tarde."));
        break;
    case FimConversa::SemResposta:
    case FimConversa::ServidorFechou:
        falhar(DesfechoCadastro::SemConexao,
               QStringLiteral("Não obteve resposta do servidor.\rA conexão será encerrada."));
        break;
    case FimConversa::RespostaInvalida:
        falhar(DesfechoCadastro::SemConexao, QStringLiteral("O servidor enviou uma resposta inválida."));
        break;
    }
}

void AtualizacaoCadastro::falhar(DesfechoCadastro desfecho, const QString &texto)
{
    m_desfecho = desfecho;
    // Resets before showing the message, so the screen is already idle when it appears.
    reiniciar();
    m_prompter.error(kErro, texto);
}

void aguardarFim(const AtualizacaoCadastro &atualizacao)
{
    // Returns once reiniciar() sets Ocioso, which a success, a 99 or any failure of the
    // conversation does.
    aguardarAte([&] { return !atualizacao.ocupada(); });
}

} // namespace diads::internet
