#pragma once

#include "internet/codificacao_senha.h"
#include "internet/conversa_linha.h"

#include <QString>

#include <functional>
#include <optional>

namespace diads {
class Prompter;
struct Configuracao;
} // namespace diads

namespace diads::internet {

// The edits of F_AtualizaDados a refusal puts the focus on.
enum class CampoCadastro
{
    Nenhum,
    Numero,   // Ed_Numero
    Senha,    // Ed_Senha
    Nova,     // Ed_Nova
    Confirma, // Ed_Confirma
    EMail,    // Ed_EMail
};

// What the accountant typed.
struct DadosCadastro
{
    QString cpf; // the digits as typed (mask blanks included)
    QString senha;
    bool alterarSenha = false;
    QString nova;
    QString confirma;
    bool alterarEmail = false;
    QString email;
};

// A refusal of the validation: the message (caption "Erro") and the edit that
// takes the focus.
struct RecusaCadastro
{
    QString texto;
    CampoCadastro foco = CampoCadastro::Nenhum;
};

// The screen's limits, which the command line keeps too.
inline constexpr qsizetype kMaximoSenha = 12;
inline constexpr qsizetype kMaximoEmail = 50;

// The validation of CB_Atualizar in its order: nothing when the data may be
// sent. Beyond the screen's own rules it refuses what the line to the server
// cannot carry: a new password of one blank (sent exactly like "no change"),
// characters of a new password the server cannot tell apart (outside codes 32
// to 122), and an e-mail with a line break or a character outside Windows-1252.
std::optional<RecusaCadastro> validarCadastro(const DadosCadastro &dados);

// The line "21" + encoded new password (one blank when unchanged) + "#" + e-mail + CR LF.
QByteArray linhaAlteracao(const DadosCadastro &dados, const FonteAleatoria &aleatorio);

// The waits of this screen: the deadline TimeOutAtualiza, looked at every second.
TemposConversa temposCadastro(const Configuracao &config);

// How the last update ended, for the command line's exit status.
enum class DesfechoCadastro
{
    Nenhum,
    Atualizado, // reply 25
    Recusado,   // the validation or the server's 99
    SemConexao, // no connection, no answer, a closed or broken conversation
};

// What the screen shows of an update.
struct TelaCadastro
{
    std::function<void(bool ocupada)> ocupada; // CB_Atualizar, Ed_Numero, Ed_Senha
    std::function<void(CampoCadastro)> foco;   // before a validation message
    std::function<void()> concluida;           // reply 25 closes the screen
};

// Updating the accountant's password and e-mail at the server: the validation,
// then the dialogue 20V, 20, 21, 25 or 99 over the conversation. Nothing is
// stored locally; the passwords are kept only until they are encoded.
class AtualizacaoCadastro : private OuvinteConversa
{
public:
    AtualizacaoCadastro(ConversaLinha &conversa, Prompter &prompter, TemposConversa tempos,
                        TelaCadastro tela = {});
    ~AtualizacaoCadastro() override;

    // CB_Atualizar: false when an update is under way or the data were refused
    // (the message shown, the focus given).
    bool atualizar(const DadosCadastro &dados);
    // The screen's reset: ends the conversation.
    void reiniciar();

    bool ocupada() const { return m_estado != Estado::Ocioso; }
    DesfechoCadastro desfecho() const { return m_desfecho; }
    // The text of the last 25 or 99.
    const QString &respostaServidor() const { return m_resposta; }

    // The random source of the encodings (tests fix it).
    void setAleatorio(FonteAleatoria aleatorio) { m_aleatorio = std::move(aleatorio); }

private:
    enum class Estado
    {
        Ocioso,
        AguardandoLogin,    // until reply 20
        AguardandoResposta, // until reply 25 or 99
    };

    void conectada() override;
    void resposta(const Resposta &resposta) override;
    void terminou(FimConversa fim) override;
    void falhar(DesfechoCadastro desfecho, const QString &texto);
    void esquecerSenhas();
    FonteAleatoria aleatorio() const;

    ConversaLinha &m_conversa;
    Prompter &m_prompter;
    TemposConversa m_tempos;
    TelaCadastro m_tela;
    FonteAleatoria m_aleatorio;

    Estado m_estado = Estado::Ocioso;
    DesfechoCadastro m_desfecho = DesfechoCadastro::Nenhum;
    DadosCadastro m_dados;
    QString m_resposta;
};

// Runs the event loop until `atualizacao` is idle again (the command line).
void aguardarFim(const AtualizacaoCadastro &atualizacao);

} // namespace diads::internet
