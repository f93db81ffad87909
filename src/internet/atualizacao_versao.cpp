/*
 * Asks the server whether a newer version exists and, if one does, downloads it and unpacks it
 * into the update folder. atualizar() empties that folder and connects. The FTP callbacks set in
 * the constructor then move the run through Conectando, Descricao and Pacote. The description file
 * is read and removed, its numbers decide whether a package is fetched, and concluir() turns
 * m_conectado, m_dadosOk and the version numbers into one ConclusaoAtualizacao and one message.
 * Each callback checks m_ocupada, and conectou() and baixou() also check the step, so late events
 * after cancelar() or concluir() do nothing.
 */
#include "internet/atualizacao_versao.h"

#include "core/paths.h"
#include "core/prompter.h"
#include "core/versao.h"
#include "delivery/pastas_entrega.h"
#include "delivery/zip_archive.h"
#include "internet/aguardar.h"
#include "shell/configuracao.h"
#include "shell/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVersionNumber>

namespace diads::internet {

namespace {

const QString kDescricao = QStringLiteral("atualizaapp.ini");
const QString kErro = QStringLiteral("Erro");
const QString kAtencao = QStringLiteral("Atenção");

} // namespace

ParametrosFtp parametrosAtualizacao(const Configuracao &config, const QString &arquivoIni)
{
    // Any value missing from the file falls back to a built-in default, and the port to 21.
    const IniFile ini = IniFile::load(arquivoIni);
    const QString secao = QStringLiteral("Parametros");
    ParametrosFtp p;
    p.host =
        ini.readString(secao, QStringLiteral("ServidorAtualizacao"), QString::fromLatin1(kIpServidorPadrao));
    p.porta = ini.readInteger(secao, QStringLiteral("PortaFtpAtualizacao"), 21);
    p.usuario = ini.readString(secao, QStringLiteral("UsuarioFtpAtualizacao"),
                               QString::fromLatin1(kUsuarioFtpAtualizacao));
    p.senha = ini.readString(secao, QStringLiteral("SenhaFtpAtualizacao"),
                             QString::fromLatin1(kSenhaFtpAtualizacao));
    p.passivo = config.FtpPassivo;
    // Without UsarProxy, the proxy fields keep their defaults.
    if (config.UsarProxy) {
        p.proxyHost = config.IPProxy;
        p.proxyPorta = config.PortaProxy;
    }
    return p;
}

int versaoInstalada()
{
    const QVersionNumber versao = QVersionNumber::fromString(QString::fromLatin1(kVersao));
    // Major and minor become one number, e.g. 3.7 gives 307, and that number is compared with the
    // description's values.
    return versao.majorVersion() * 100 + versao.minorVersion();
}

QString pastaAtualizacao()
{
    // Found in the program folder without regard to case.
    return findEntryNoCase(paths().programFolder(), QStringLiteral("ATUALIZACAO"));
}

AtualizacaoVersao::AtualizacaoVersao(TransferenciaFtp &ftp, Prompter &prompter, ParametrosFtp parametros,
                                     int instalada, TelaAtualizacao tela)
    : m_ftp(ftp), m_prompter(prompter), m_parametros(std::move(parametros)), m_instalada(instalada),
      m_tela(std::move(tela))
{
    // The callbacks capture this, and the destructor clears them before disconnecting.
    m_ftp.aoConectar = [this](bool ok) { conectou(ok); };
    m_ftp.aoProgresso = [this](qint64 feito, qint64 total) {
        if (m_tela.progresso)
            m_tela.progresso(feito, total);
    };
    m_ftp.aoSucesso = [this] { baixou(true); };
    m_ftp.aoFalha = [this] { baixou(false); };
}

AtualizacaoVersao::~AtualizacaoVersao()
{
    m_ftp.aoConectar = nullptr;
    m_ftp.aoProgresso = nullptr;
    m_ftp.aoSucesso = nullptr;
    m_ftp.aoFalha = nullptr;
    m_ftp.desconectar();
}

void AtualizacaoVersao::mensagem(const QString &texto)
{
    if (m_tela.mensagem)
        m_tela.mensagem(texto);
}

bool AtualizacaoVersao::atualizar()
{
    if (m_ocupada)
        return false;
    m_ocupada = true;
    if (m_tela.ocupada)
        m_tela.ocupada(true);
    // Both flags start true and only failures clear them, while zeros mean no description has been
    // read yet.
    m_conectado = true;
    m_dadosOk = true;
    m_atualizavel = m_para = 0;
    m_pacote.clear();
    m_conclusao = ConclusaoAtualizacao::Nenhuma;
    // What a failed run left behind goes first.
    entrega::esvaziarPasta(pastaAtualizacao());
    mensagem(QStringLiteral("Conectando ao Servidor QUOR"));
    m_etapa = Etapa::Conectando;
    // The rest happens in the callbacks; this returns as soon as the connection is requested.
    m_ftp.conectar(m_parametros);
    return true;
}

void AtualizacaoVersao::cancelar()
{
    // Clears only the busy state: m_ocupada false makes later callbacks return early, and no
    // message is shown.
    m_ftp.desconectar();
    m_ocupada = false;
    if (m_tela.ocupada)
        m_tela.ocupada(false);
}

void AtualizacaoVersao::conectou(bool ok)
{
    // Ignores a connect report that is late or that belongs to no run.
    if (!m_ocupada || m_etapa != Etapa::Conectando)
        return;
    if (!ok) {
        m_conectado = false;
        concluir();
        return;
    }
    mensagem(QStringLiteral("Obtendo informações de versão do aplicativo"));
    m_etapa = Etapa::Descricao;
    // The description is saved under its own name in the update folder.
    m_ftp.baixar(kDescricao, QDir(pastaAtualizacao()).filePath(kDescricao));
}

void AtualizacaoVersao::baixou(bool ok)
{
    if (!m_ocupada)
        return;
    if (m_etapa == Etapa::Descricao)
        lerDescricao(ok);
    else if (m_etapa == Etapa::Pacote)
        concluir(); // whether the package arrived is seen by the conclusion
}

void AtualizacaoVersao::lerDescricao(bool baixada)
{
    // Without the description nothing is known: an error, not "the latest version".
    const QString arquivo = QDir(pastaAtualizacao()).filePath(kDescricao);
    QString problema;
    const IniFile ini = IniFile::load(arquivo, &problema);
    // Removed right after loading, whether or not it loaded.
    QFile::remove(arquivo);
    if (!baixada || !problema.isEmpty()) {
        m_dadosOk = false;
        concluir();
        return;
    }
    const QString secao = QStringLiteral("diadscafe");
    // Missing keys give 0, and with atualizacaopara 0 every installed version counts as up to
    // date.
    m_atualizavel = ini.readInteger(secao, QStringLiteral("versaoatualizavel"), 0);
    m_para = ini.readInteger(secao, QStringLiteral("atualizacaopara"), 0);
    m_pacote = ini.readString(secao, QStringLiteral("arquivo"), QStringLiteral("0"));
    // Example: installed 307 and atualizacaopara 307 means nothing is fetched, and concluir()
    // reports Reinstalar if versaoatualizavel is above 307, otherwise Ultima.
    if (m_instalada >= m_para) {
        concluir();
        return;
    }
    // The name comes from the server: a bare file name of the login's folder, or nothing.
    if (!entrega::nomeSimples(m_pacote) || m_pacote.compare(kDescricao, Qt::CaseInsensitive) == 0) {
        m_dadosOk = false;
        concluir();
        return;
    }
    mensagem(QStringLiteral("Obtendo atualização do aplicativo"));
    m_etapa = Etapa::Pacote;
    m_ftp.baixar(m_pacote, QDir(pastaAtualizacao()).filePath(m_pacote));
}

void AtualizacaoVersao::concluir()
{
    m_ftp.desconectar();
    const QString erroDados = QStringLiteral(
        "Ocorreu um erro ao obter os arquivos de atualização, execute o processo novamente ou tente "
        "novamente mais tarde.");
    QString caption = kAtencao;
    QString texto;
    bool informacao = false;
    // The order matters: no connection, then bad data, then a version too old for updates, then a
    // package to unpack, and only what is left is the latest version.
    if (!m_conectado) {
        m_conclusao = ConclusaoAtualizacao::SemConexao;
        caption = kErro;
        texto = QStringLiteral("Não foi possível conectar ao Servidor QUOR.\rTente novamente mais tarde.");
    } else if (!m_dadosOk) {
        m_conclusao = ConclusaoAtualizacao::ErroDados;
        caption = kErro;
        texto = erroDados;
    } else if (m_instalada < m_atualizavel) {
        m_conclusao = ConclusaoAtualizacao::Reinstalar;
        texto = QStringLiteral("A versão atualmente instalada em seu computador não permite atualizações via "
                               "InterNet, será necessário reinstalar todo o aplicativo.");
    } else if (m_instalada < m_para) {
        mensagem(QStringLiteral("Verificando e descompactando os arquivos de aplicativo"));
        const QString pacote = QDir(pastaAtualizacao()).filePath(m_pacote);
        // A package that never arrived fails isFile, which is how a failed download ends as
        // ErroDados.
        const bool extraido = QFileInfo(pacote).isFile() && entrega::extrairZip(pacote, pastaAtualizacao());
        // The package is removed whether or not it was extracted.
        QFile::remove(pacote);
        if (extraido) {
            m_conclusao = ConclusaoAtualizacao::Obtida;
            informacao = true;
            texto =
                QStringLiteral("Os arquivos de atualização foram obtidos com sucesso, para que as alterações "
                               "tenham efeito será necessário reiniciar este aplicativo.");
        } else {
            m_conclusao = ConclusaoAtualizacao::ErroDados;
            caption = kErro;
            texto = erroDados;
        }
    } else {
        m_conclusao = ConclusaoAtualizacao::Ultima;
        informacao = true;
        texto = QStringLiteral("A versão atualmente instalada em seu computador é a última versão disponível "
                               "para o preenchimento das declarações.");
    }
    // The run goes idle before the message, so ocupada() is already false while the message shows.
    m_ocupada = false;
    if (m_tela.ocupada)
        m_tela.ocupada(false);
    if (informacao)
        m_prompter.information(caption, texto);
    else
        m_prompter.warning(caption, texto);
    // Only an update that was obtained asks to close the program, and it does so after the
    // message.
    if (m_conclusao == ConclusaoAtualizacao::Obtida && m_tela.encerrarPrograma)
        m_tela.encerrarPrograma();
}

void aguardarFim(const AtualizacaoVersao &atualizacao)
{
    // Returns once concluir() or cancelar() has cleared m_ocupada.
    aguardarAte([&] { return !atualizacao.ocupada(); });
}

} // namespace diads::internet
