#pragma once

#include "core/paths.h"

#include <QList>
#include <QMap>
#include <QString>

namespace diads {

// The host of the tax authority's declaration server when KadDia.ini names none;
// only the file changes it.
inline constexpr const char *kIpServidorPadrao = "declaracoes.sefaz.varunga.gov.br";
inline constexpr const char *kArquivoConfiguracao = "KadDia.ini";

// KadDia.ini in the program folder (C:\QUOR\DIA-DS), found without regard to case.
QString arquivoConfiguracao();

// The local configuration: one value per key of KadDia.ini, read when the main
// window is created and written at its close request; in between changed by the
// "Configurações" dialog and the news windows. Members are named after the keys.
struct Configuracao
{
    // [Parametros]: the server and how to reach it.
    QString IpServidor = QString::fromLatin1(kIpServidorPadrao);
    int PortaSocket = 1081;
    int PortaFtp = 21;
    int SocketRetry = 10;      // connection attempts, 3 seconds apart
    int TimeOutEnvio = 600;    // seconds for one sending conversation
    int TimeOutAtualiza = 180; // seconds for one update-data conversation
    bool UsarProxy = false;
    QString IPProxy = QStringLiteral("0.0.0.0");
    int PortaProxy = 0;
    bool FtpPassivo = false;
    // [Novidades]: whether each news window is still to be shown.
    bool Abertura = true;
    bool Atualiza = true;
    bool Envio = true;
    // [Unidades]: the folder each drive letter stands for ("A=/media/pen"); only
    // one-letter keys with a full path, never C:.
    QMap<QChar, QString> Unidades;

    bool operator==(const Configuracao &) const = default;

    // Reads every key; a missing or unreadable file or key, or a value that does
    // not parse, gives the default.
    static Configuracao ler(const QString &arquivo = arquivoConfiguracao());

    // Writes the keys the program owns and keeps the rest of the file as it was;
    // SocketRetry, TimeOutEnvio and TimeOutAtualiza are only ever changed by hand
    // in the file. A drive is written only when its folder changed (an unmapped
    // one as an empty value), so hand-written lines stay as they were. Creates the file when missing. Throws
    // UserError when it cannot be written. A file that could not be read (see aplicarUnidades) is left alone,
    // so it is never replaced by the defaults it was read as.
    void gravar(const QString &arquivo = arquivoConfiguracao()) const;
};

// Abertura read straight from the file (default true): whether the opening news
// are shown when the main window first appears.
bool lerAbertura(const QString &arquivo = arquivoConfiguracao());

// Maps the drives that section [Unidades] names ("A=/media/disquete") onto
// local folders. Keys that are not one drive letter and folders that are not
// absolute are ignored; C: is never mapped. Returns a warning for the user when
// the file exists but cannot be read as a configuration file (not a regular
// file, too large, forbidden); the run then goes on with the defaults.
QString aplicarUnidades(const QString &arquivo = arquivoConfiguracao(), Paths &destino = paths());

// The drives the "Configurações" window maps to folders: A: and B: (diskettes,
// USB sticks) and D: to J:, where a backup may also go (C: is the program's own).
QList<QChar> unidadesMapeaveis();

// A first start: A: is mapped to a folder the program creates (<root>/A), so a
// delivery or a backup has somewhere to go before anything is chosen; the
// "Configurações" window names it. Nothing changes once [Unidades] names A:.
void mapearUnidadeInicial(Configuracao &configuracao, Paths &destino = paths());

// The drives of the "Configurações" window: the folder each drive stands for,
// shown from the configuration and copied back into it and into the run's paths,
// so a drive chosen there is used at once and kept in KadDia.ini at the close.
class ConfigUnidades
{
public:
    ConfigUnidades(Configuracao &configuracao, Paths &destino = paths())
        : m_configuracao(configuracao), m_destino(destino)
    {
    }

    // The folder of each drive of unidadesMapeaveis(); empty for a drive not mapped.
    QMap<QChar, QString> carregar() const;
    // Folders as chosen (blanks around them dropped); an empty one unmaps its drive.
    // A folder that is not a full path throws UserError ("A pasta da unidade B:
    // deve ser um caminho completo, como /media/pen.") and nothing is changed.
    void gravar(const QMap<QChar, QString> &pastas);

private:
    Configuracao &m_configuracao;
    Paths &m_destino;
};

// The configuration of this run, shared by the windows that use it.
Configuracao &configuracao();

} // namespace diads
