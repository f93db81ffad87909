#pragma once

#include <QString>

#include <functional>

namespace diads::internet {

inline constexpr qint64 kMaximoDownload = qint64(256) * 1024 * 1024;

// Where and how the archive is uploaded. User and password come from the
// settings; they are passed to the FTP library apart from the address and are
// never written anywhere.
struct ParametrosFtp
{
    QString host;
    int porta = 21;
    QString usuario;
    QString senha;
    bool passivo = false; // PASV; otherwise the server connects back (PORT)
    // An FTP proxy: the client logs in to it as "usuario@host" and it relays.
    QString proxyHost;
    int proxyPorta = 0;
};

// The FTP client of the send and of the program update: connecting (logging
// in), uploading or downloading one file of the login's current directory and
// disconnecting. Results arrive later on the
// caller's thread through the callbacks; nothing arrives after desconectar().
class TransferenciaFtp
{
public:
    virtual ~TransferenciaFtp() = default;

    virtual void conectar(const ParametrosFtp &parametros) = 0;
    virtual bool conectado() const = 0;
    virtual void enviar(const QString &arquivo, const QString &nomeRemoto) = 0;
    // Writes the remote file into `arquivo` through a temporary name, renamed
    // only once it arrived whole; at most kMaximoDownload bytes.
    virtual void baixar(const QString &nomeRemoto, const QString &arquivo) = 0;
    // Aborts whatever is under way; no effect when not connected.
    virtual void desconectar() = 0;

    std::function<void(bool conectou)> aoConectar;
    std::function<void(qint64 feito, qint64 total)> aoProgresso;
    std::function<void()> aoSucesso;
    std::function<void()> aoFalha;
};

} // namespace diads::internet
