#pragma once

#include "internet/transferencia_ftp.h"

#include <QString>

#include <functional>

namespace diads {
class Prompter;
struct Configuracao;
} // namespace diads

namespace diads::internet {

// The update server's FTP login when KadDia.ini names none ([Parametros]
// UsuarioFtpAtualizacao and SenhaFtpAtualizacao).
inline constexpr const char *kUsuarioFtpAtualizacao = "FTP_renewsQWXYZ";
inline constexpr const char *kSenhaFtpAtualizacao = "MORVxqtpl731";

// The update server from the configuration of this run and `arquivoIni`:
// [Parametros] ServidorAtualizacao (the server's host by default) and
// PortaFtpAtualizacao (21), passive mode and proxy as for the send.
ParametrosFtp parametrosAtualizacao(const Configuracao &config, const QString &arquivoIni);

// The installed version as the update server counts it: "7.25" gives 725.
int versaoInstalada();

// The folder the update is staged in: ATUALIZACAO under the program folder
// (not Temp, which is the generation's work folder TEMP once case is ignored).
QString pastaAtualizacao();

// How an update ended.
enum class ConclusaoAtualizacao
{
    Nenhuma,
    SemConexao, // the FTP login failed
    ErroDados,  // the description or the package could not be obtained or used
    Reinstalar, // the installed version cannot be updated over the Internet
    Obtida,     // the package was unpacked into the staging folder
    Ultima,     // the installed version is the latest
};

// What the screen shows of an update.
struct TelaAtualizacao
{
    std::function<void(const QString &)> mensagem; // lab_Processando
    std::function<void(qint64, qint64)> progresso; // prog_AtuVersao: done, total
    std::function<void(bool ocupada)> ocupada;     // both buttons
    std::function<void()> encerrarPrograma;        // after a package was obtained
};

// The program update: the description file atualizaapp.ini fetched by FTP into
// the staging folder, read with the project's INI reader, the package fetched
// when the installed version is older, and unpacked there with the ZIP rules.
// Nothing downloaded is run or loaded by the program.
class AtualizacaoVersao
{
public:
    AtualizacaoVersao(TransferenciaFtp &ftp, Prompter &prompter, ParametrosFtp parametros,
                      int instalada = versaoInstalada(), TelaAtualizacao tela = {});
    ~AtualizacaoVersao();

    // btn_atualizar: false when an update is under way.
    bool atualizar();
    // FormClose: the FTP client disconnected.
    void cancelar();

    bool ocupada() const { return m_ocupada; }
    ConclusaoAtualizacao conclusao() const { return m_conclusao; }

private:
    void conectou(bool ok);
    void baixou(bool ok);
    void lerDescricao(bool baixada);
    void concluir();
    void mensagem(const QString &texto);

    enum class Etapa
    {
        Conectando,
        Descricao,
        Pacote
    };

    TransferenciaFtp &m_ftp;
    Prompter &m_prompter;
    ParametrosFtp m_parametros;
    int m_instalada;
    TelaAtualizacao m_tela;

    bool m_ocupada = false;
    Etapa m_etapa = Etapa::Conectando;
    bool m_conectado = true;
    bool m_dadosOk = true;
    int m_atualizavel = 0;
    int m_para = 0;
    QString m_pacote;
    ConclusaoAtualizacao m_conclusao = ConclusaoAtualizacao::Nenhuma;
};

// Runs the event loop until `atualizacao` is idle again (the command line).
void aguardarFim(const AtualizacaoVersao &atualizacao);

} // namespace diads::internet
