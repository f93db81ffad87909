#pragma once

#include "core/paths.h"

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

    bool operator==(const Configuracao &) const = default;

    // Reads every key; a missing or unreadable file or key, or a value that does
    // not parse, gives the default.
    static Configuracao ler(const QString &arquivo = arquivoConfiguracao());

    // Writes the keys the program owns and keeps the rest of the file as it was;
    // SocketRetry, TimeOutEnvio and TimeOutAtualiza are only ever changed by hand
    // in the file. Creates the file when missing. Throws UserError when it cannot
    // be written. A file that could not be read (see aplicarUnidades) is left
    // alone, so it is never replaced by the defaults it was read as.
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

// The configuration of this run, shared by the windows that use it.
Configuracao &configuracao();

} // namespace diads
