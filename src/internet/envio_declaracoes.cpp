/*
 * Runs one send of a delivery diskette as a state machine. `enviar` checks and copies the
 * diskette, lists its documents and opens the line conversation. After that, the conversation's
 * replies (55, 00, 01, 02, 99) and the FTP client's results move `m_estado` forward, and
 * `m_estagio` tracks what is recorded in PROTOCS.DB. Every failure goes through `falhar` or
 * `invalida`, which call `reiniciar` to release the lock, undo an unconfirmed diskette mark and
 * reset the screen. `m_id` changes on each start and reset, so a step that showed a modal message
 * can tell afterwards that its send is gone and stop.
 */
#include "internet/envio_declaracoes.h"

#include "core/paths.h"
#include "core/prompter.h"
#include "core/test_pause.h"
#include "core/user_error.h"
#include "delivery/pastas_entrega.h"
#include "internet/aguardar.h"
#include "internet/codificacao_senha.h"
#include "internet/gravacao_disquete.h"
#include "internet/registro_transferencia.h"
#include "shell/adc.h"
#include "store/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace diads::internet {

namespace {

const QString kErro = QStringLiteral("Erro");
const QString kAtencao = QStringLiteral("Atenção");
const QString kPronto = QStringLiteral("Pronto");
const QString kSemResposta = QStringLiteral("Não obteve resposta do servidor.\rA conexão será encerrada.");
const QString kErroTransmissao = QStringLiteral(
    "Ocorreu um erro na transmissão dos dados, tente novamente.\rSe o problema persistir, gere o "
    "disco novamente e repita a operação.");

// The diskette check sets LB_Msg back to "Pronto" before each of its messages.
class ProntoAntes : public Prompter
{
public:
    // Passes messages through to the wrapped prompter, first setting LB_Msg to "Pronto". Date
    // confirmation and pending reports pass through without that reset.
    ProntoAntes(Prompter &p, const TelaEnvio &tela) : m_p(p), m_tela(tela) {}
    void information(const QString &c, const QString &t) override { pronto(), m_p.information(c, t); }
    void warning(const QString &c, const QString &t) override { pronto(), m_p.warning(c, t); }
    void error(const QString &c, const QString &t) override { pronto(), m_p.error(c, t); }
    bool question(const QString &c, const QString &t) override { return pronto(), m_p.question(c, t); }
    std::optional<QDate> confirmTodaysDate(const QDate &d) override { return m_p.confirmTodaysDate(d); }
    bool pendingReport(const QString &i, const QStringList &l, bool c) override
    {
        return m_p.pendingReport(i, l, c);
    }

private:
    void pronto() const
    {
        if (m_tela.mensagem)
            m_tela.mensagem(kPronto);
    }
    Prompter &m_p;
    const TelaEnvio &m_tela;
};

} // namespace

EnvioDeclaracoes::EnvioDeclaracoes(store::Database &dados, ConversaLinha &conversa, TransferenciaFtp &ftp,
                                   Prompter &prompter, ParametrosEnvio parametros, TelaEnvio tela)
    : m_dados(dados), m_conversa(conversa), m_ftp(ftp), m_prompter(prompter),
      m_parametros(std::move(parametros)), m_tela(std::move(tela))
{
    m_conversa.setTempos(m_parametros.tempos);
    m_conversa.setOuvinte(this);
    // The FTP results are taken as members of this object. The destructor clears them before
    // anything is closed.
    m_ftp.aoConectar = [this](bool ok) { ftpConectado(ok); };
    m_ftp.aoProgresso = [this](qint64 feito, qint64 total) {
        if (m_tela.progresso)
            m_tela.progresso(feito, total);
    };
    // A finished upload is reported to the server with "52" only while uploading; a late success
    // from an abandoned send is ignored.
    m_ftp.aoSucesso = [this] {
        if (m_estado == EstadoEnvio::Enviando)
            enviarLinha("52\r\n");
    };
    m_ftp.aoFalha = [this] { ftpFalhou(); };
}

// The handlers and the listener are removed before the conversation and the FTP client are closed,
// so those closes no longer lead into this object.
EnvioDeclaracoes::~EnvioDeclaracoes()
{
    m_ftp.aoConectar = nullptr;
    m_ftp.aoProgresso = nullptr;
    m_ftp.aoSucesso = nullptr;
    m_ftp.aoFalha = nullptr;
    m_conversa.setOuvinte(nullptr);
    m_conversa.encerrar();
    m_ftp.desconectar();
}

QString EnvioDeclaracoes::arquivo() const
{
    // The archive is named after the protocol number in the Windows folder: number "123456" gives
    // "123456.quo".
    return QDir(paths().windowsFolder()).filePath(m_numero + QStringLiteral(".quo"));
}

QString EnvioDeclaracoes::pastaAdc() const
{
    return paths().translate(QStringLiteral("C:\\"));
}

bool EnvioDeclaracoes::enviar(const QString &unidade, const QString &cpf, const QString &senha)
{
    if (m_estado != EstadoEnvio::Ocioso)
        return false;
    // Any step still waiting from an earlier send now sees a different id.
    const quint64 id = ++m_id;
    m_desfecho = DesfechoEnvio::Nenhum;
    m_documentos.clear();
    m_protocolo = -1;
    m_numero.clear();
    m_estagio = 0;
    m_confirmado = false;
    m_guardado.clear();
    encerrarTransferenciasAbandonadas(m_dados);
    QDir().mkpath(pastaAdc());
    // Removes any time stamp left by an earlier connection, so that the archive packs only the
    // stamp reply 55 writes for this one.
    QFile::remove(findEntryNoCase(pastaAdc(), QStringLiteral("adc.db")));

    m_estado = EstadoEnvio::VerificandoDisquete;
    if (m_tela.ocupada)
        m_tela.ocupada(true);
    if (m_tela.mensagem)
        m_tela.mensagem(QStringLiteral("Verificando conteúdo do drive"));
    ProntoAntes prompter(m_prompter, m_tela);
    m_disquete = verificarDisquete(unidade, prompter);
    // The diskette check can show messages, and the screen's reset may run during them; in that
    // case this send is over and nothing more is touched.
    if (id != m_id)
        return false;
    if (!m_disquete) {
        m_desfecho = DesfechoEnvio::Recusado;
        reiniciar();
        return false;
    }
    try {
        store::Database copia(entrega::pastaQuorTmp());
        m_documentos = listarDocumentos(copia, m_dados);
    } catch (const UserError &) {
        falhar(DesfechoEnvio::Recusado, kErro,
               QStringLiteral("Não foi possível abrir as tabelas do disquete."));
        return false;
    }
    m_cpf = cpf;
    // Only the encoded password is kept, and only until the login line is sent in conectada.
    m_senhaCodificada = codificarSenha(senha);
    m_estado = EstadoEnvio::Conectando;
    m_conversa.iniciar();
    return true;
}

void EnvioDeclaracoes::reiniciar()
{
    ++m_id;
    // The exchange clears the flag, so a second reset cannot unmark twice. A diskette whose send
    // the server confirmed keeps its mark.
    if (std::exchange(m_marcado, false) && !m_confirmado)
        desmarcarGravacao(arquivo(), *m_disquete);
    m_conversa.encerrar();
    m_ftp.desconectar();
    m_trava.reset();
    // The encoded password is overwritten with zeros before the buffer is released.
    m_senhaCodificada.fill('\0');
    m_senhaCodificada.clear();
    m_estado = EstadoEnvio::Ocioso;
    if (m_tela.mensagem)
        m_tela.mensagem(kPronto);
    if (m_tela.progresso)
        m_tela.progresso(0, 100);
    if (m_tela.ocupada)
        m_tela.ocupada(false);
}

void EnvioDeclaracoes::falhar(DesfechoEnvio desfecho, const QString &caption, const QString &texto, bool erro)
{
    m_desfecho = desfecho;
    // The reset comes first, so the screen is idle and its controls are enabled while the message
    // is shown.
    reiniciar();
    if (erro)
        m_prompter.error(caption, texto);
    else
        m_prompter.warning(caption, texto);
}

// For a reply that breaks the protocol order. The reason goes only to the diagnostic output, with
// no message box.
void EnvioDeclaracoes::invalida(const QString &motivo)
{
    marcarFalha();
    m_desfecho = DesfechoEnvio::SemConexao;
    reiniciar();
    if (m_tela.diagnostico)
        m_tela.diagnostico(motivo);
}

// Only stage 2 has a recorded start, so only it records a failure. Stages 1 and 2 become 9; stage
// 0 and stage 3 (confirmed) stay as they are.
void EnvioDeclaracoes::marcarFalha()
{
    if (m_estagio == 2)
        registrarFalha(m_dados, m_protocolo);
    if (m_estagio == 2 || m_estagio == 1)
        m_estagio = 9;
}

void EnvioDeclaracoes::conectada()
{
    // This is the only place the password is used, and it is wiped right after.
    m_conversa.enviar(linhaLoginEnvio(m_cpf, m_senhaCodificada));
    m_senhaCodificada.fill('\0');
    m_senhaCodificada.clear();
}

void EnvioDeclaracoes::resposta(const Resposta &r)
{
    switch (r.codigo) {
    case 55:
        resposta55(r.texto);
        break;
    case 0:
        resposta00(r.texto);
        break;
    case 1:
        resposta01(r.texto);
        break;
    case 2:
        resposta02(r.texto);
        break;
    case 99:
        resposta99(r.texto);
        break;
    default: // 50 answers a probe (the conversation stopped TimerPong); others are not for this screen
        break;
    }
}

void EnvioDeclaracoes::resposta55(const QString &texto)
{
    // The server's connection time is written into the ADC folder for criarArquivoEnvio to pack.
    // An unreadable time or a failed write ends the send.
    const std::optional<QDateTime> dataHora = dataHoraConexao(texto);
    if (!dataHora || !gravarDataHoraConexao(pastaAdc(), *dataHora))
        falhar(DesfechoEnvio::SemConexao, kErro, kErroTransmissao);
}

void EnvioDeclaracoes::resposta00(const QString &texto)
{
    // A protocol number is accepted once per send, only while connecting.
    if (m_estado != EstadoEnvio::Conectando) {
        invalida(QStringLiteral("O servidor enviou um segundo número de protocolo."));
        return;
    }
    const std::optional<QString> numero = numeroProtocolo(texto);
    if (!numero) {
        invalida(QStringLiteral("O servidor enviou um número de protocolo inválido."));
        return;
    }
    // A number already in PROTOCS.DB would reuse its archive name and record, so the send stops.
    if (protocoloRegistrado(m_dados, numero->toInt())) {
        if (m_tela.diagnostico)
            m_tela.diagnostico(QStringLiteral("O protocolo %1 já foi registrado.").arg(*numero));
        falhar(DesfechoEnvio::SemConexao, kErro, kErroTransmissao);
        return;
    }
    m_numero = *numero;
    m_protocolo = numero->toInt();
    m_estado = EstadoEnvio::Compactando;
    if (m_tela.mensagem)
        m_tela.mensagem(QStringLiteral("Compactando arquivos a serem enviados"));
    if (!criarArquivoEnvio(arquivo(), pastaAdc())) {
        falhar(DesfechoEnvio::Recusado, kAtencao,
               QStringLiteral(
                   "Ocorreu um erro na gravação dos arquivos, tente novamente.\rSe o problema persistir, "
                   "gere o disco novamente e repita a operação."),
               false);
        return;
    }
    // The stamp is inside the archive now, so it is removed to keep it out of a later send.
    QFile::remove(findEntryNoCase(pastaAdc(), QStringLiteral("adc.db")));
    m_estado = EstadoEnvio::Preparando;
    enviarLinha("01\r\n");
    enviarLinha("50\r\n");
}

void EnvioDeclaracoes::resposta01(const QString &texto)
{
    // The start of the transfer must come right after the archive was made and only once (stage
    // 0).
    if (m_estado != EstadoEnvio::Preparando || m_estagio != 0) {
        invalida(QStringLiteral("O servidor pediu o arquivo fora de ordem."));
        return;
    }
    const std::optional<std::pair<QDate, QTime>> inicio = dataHoraTransferencia(texto);
    if (!inicio) {
        invalida(QStringLiteral("O servidor enviou uma data de início inválida."));
        return;
    }
    m_estagio = 1;
    m_dataInicial = inicio->first;
    m_horaInicial = inicio->second;
    // The archive is unpacked again as a check before any upload starts. Stage 1 is already set,
    // so a later failure turns it into 9 without recording anything.
    if (!arquivoEnvioValido(arquivo())) {
        falhar(DesfechoEnvio::Recusado, kAtencao,
               QStringLiteral(
                   "Ocorreu um erro ao enviar os arquivos, tente novamente.\rSe o problema persistir, "
                   "gere o disco novamente e repita a operação."),
               false);
        return;
    }
    if (m_tela.mensagem)
        m_tela.mensagem(QStringLiteral("Preparando para transmitir arquivos"));
    enviarLinha("50\r\n");
    // The FTP result arrives later through ftpConectado.
    m_ftp.conectar(m_parametros.ftp);
}

void EnvioDeclaracoes::ftpConectado(bool ok)
{
    // A connection result that arrives after the send moved on or was reset is dropped.
    if (m_estado != EstadoEnvio::Preparando || m_estagio != 1)
        return;
    if (!ok) {
        m_conversa.pararPong();
        marcarFalha();
        falhar(DesfechoEnvio::SemConexao, kErro,
               QStringLiteral("Não foi possível conectar-se ao Servidor.\rTente novamente mais tarde."));
        return;
    }
    enviarLinha("50\r\n");
    if (!QFileInfo(arquivo()).isFile()) {
        m_conversa.pararPong();
        marcarFalha();
        falhar(DesfechoEnvio::Recusado, kErro,
               QStringLiteral("Não foi possível enviar o arquivo.\rTente novamente mais tarde."));
        return;
    }
    // The lock, the recorded start and the diskette mark all come before the upload. Any failure
    // from here on records a failure for this protocol (stage 2).
    m_trava.emplace(m_protocolo);
    registrarInicio(m_dados, m_protocolo, m_dataInicial, m_horaInicial, m_documentos);
    // The diskette is marked before the server can confirm, so that the
    // confirmation recorded is all a later use of the drive needs to finish it.
    m_marcado = marcarGravacao(arquivo(), *m_disquete);
    if (m_tela.mensagem)
        m_tela.mensagem(QStringLiteral("Enviando arquivos"));
    m_estagio = 2;
    m_estado = EstadoEnvio::Enviando;
    enviarLinha("50\r\n");
    m_confirmado = false;
    enviarLinha("51\r\n");
    m_ftp.enviar(arquivo(), QFileInfo(arquivo()).fileName());
}

void EnvioDeclaracoes::ftpFalhou()
{
    // Outside the two FTP states there is no transfer of this send to fail.
    if (m_estado != EstadoEnvio::Preparando && m_estado != EstadoEnvio::Enviando)
        return;
    m_conversa.pararPong();
    marcarFalha();
    if (m_confirmado) {
        reiniciar();
        return;
    }
    falhar(DesfechoEnvio::SemConexao, kErro,
           QStringLiteral(
               "Não foi possível finalizar a transferência do arquivo.\rTente novamente mais tarde."));
}

void EnvioDeclaracoes::resposta02(const QString &texto)
{
    // A confirmation counts only while the archive is being uploaded.
    if (m_estado != EstadoEnvio::Enviando) {
        invalida(QStringLiteral("O servidor confirmou um arquivo que não foi enviado."));
        return;
    }
    const std::optional<std::pair<QDate, QTime>> fim = dataHoraTransferencia(texto);
    if (!fim) {
        invalida(QStringLiteral("O servidor enviou uma data de término inválida."));
        return;
    }
    // Setting this first keeps the diskette's mark through any later reset, because the server now
    // holds the archive.
    m_confirmado = true;
    enviarLinha("50\r\n");
    m_conversa.encerrar();
    m_ftp.desconectar();
    m_estado = EstadoEnvio::Gravando;
    m_estagio = 3;
    if (m_tela.mensagem)
        m_tela.mensagem(QStringLiteral("Atualizando arquivos do disquete"));
    // Recorded before the question the write-back may ask.
    registrarFim(m_dados, m_protocolo, fim->second);
    pauseForTest("envio-registrado");
    escreverDeVolta();
}

void EnvioDeclaracoes::escreverDeVolta()
{
    // The question below runs its own loop, and the screen's reset can happen inside it.
    const quint64 id = m_id;
    bool gravado = false;
    bool desistiu = false;
    while (!gravado && !desistiu) {
        // Each round tries the write-back up to three times before asking for a fresh diskette.
        // The loop ends on success, on cancel, or when the send is no longer current.
        for (int tentativa = 0; tentativa < 3 && !gravado; ++tentativa)
            gravado = gravarArquivoNoDisquete(arquivo(), *m_disquete);
        if (!gravado) {
            desistiu = !m_prompter.question(
                QStringLiteral("DIA/DS/CAFÉ"),
                QStringLiteral("Não foi possível gravar os arquivos no disquete.\rInsira um disquete novo e "
                               "formatado no drive e pressione OK para tentar novamente."));
            desistiu = desistiu || id != m_id;
        }
    }
    if (gravado) {
        QFile::remove(arquivo());
        m_desfecho = DesfechoEnvio::Enviado;
    } else {
        // A diskette the archive never reached keeps its tables and loses the
        // mark; one left part way keeps it, and with this copy the next use of
        // the drive finishes it.
        desmarcarGravacao(arquivo(), *m_disquete);
        m_guardado = guardarEmEnviados(arquivo());
        m_desfecho = DesfechoEnvio::Recusado;
    }
    // If the send was reset during the question, that reset already put the screen back, so
    // nothing more is shown.
    if (id != m_id)
        return;
    reiniciar();
    if (gravado)
        m_prompter.warning(
            kAtencao,
            QStringLiteral(
                "Os arquivos foram enviados com sucesso.\rA validação dos dados será enviada por e-mail."));
    else
        m_prompter.warning(kAtencao, QStringLiteral("O arquivo enviado foi guardado em %1.")
                                         .arg(QDir::toNativeSeparators(m_guardado)));
    if (m_tela.concluida)
        m_tela.concluida();
}

// Taken by value because the "99" marker is cut off before the text is turned into the user's
// message.
void EnvioDeclaracoes::resposta99(QString texto)
{
    // "99" in front marks a failed transfer.
    const bool transferenciaFalhou = texto.startsWith(QLatin1String("99"));
    if (transferenciaFalhou) {
        texto.remove(0, 2);
        // Outside stage 2 the failure is recorded here, and stage 9 keeps marcarFalha from
        // recording it again. Stage 2 is left as it is so that marcarFalha records it, once.
        // Example: at stage 1 with protocol 42, the failure is recorded here, the stage becomes 9,
        // and marcarFalha does nothing.
        if (m_protocolo > 0 && m_estagio != 2)
            registrarFalha(m_dados, m_protocolo);
        m_estagio = m_estagio == 2 ? 2 : 9;
    }
    m_conversa.pararPong();
    marcarFalha();
    falhar(DesfechoEnvio::Recusado, kErro, textoErroServidor(texto));
}

void EnvioDeclaracoes::terminou(FimConversa fim)
{
    switch (fim) {
    // The connection never opened, so there is no stage to mark as failed.
    case FimConversa::SemConexao:
        falhar(DesfechoEnvio::SemConexao, kErro,
               QStringLiteral("Não foi possível Conectar-se ao Servidor QUOR.\rTente novamente mais tarde."));
        break;
    case FimConversa::SemResposta:
    case FimConversa::ServidorFechou:
        marcarFalha();
        falhar(DesfechoEnvio::SemConexao, kErro, kSemResposta);
        break;
    case FimConversa::RespostaInvalida:
        invalida(QStringLiteral("O servidor enviou uma resposta inválida."));
        break;
    }
}

void aguardarFim(const EnvioDeclaracoes &envio)
{
    // Returns once the send is idle, whether it succeeded, failed or was reset.
    aguardarAte([&] { return envio.estado() == EstadoEnvio::Ocioso; });
}

} // namespace diads::internet
