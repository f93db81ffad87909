#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

namespace diads::internet {

// The stream of the server, cut into lines ended by CR LF. A line longer than
// kMaximoLinha without its end is a fault of the peer: the reader stops.
class LeitorLinhas
{
public:
    static constexpr qsizetype kMaximoLinha = 4096;

    void acrescentar(QByteArrayView bytes);
    // The next complete line without its CR LF.
    std::optional<QByteArray> proxima();
    bool excedido() const { return m_excedido; }
    void limpar();

private:
    QByteArray m_buffer;
    bool m_excedido = false;
};

// One reply: a two-digit decimal code and the text after it (Windows-1252).
struct Resposta
{
    int codigo = -1;
    QString texto;
};

// Nothing when the line does not begin with two ASCII digits.
std::optional<Resposta> lerResposta(const QByteArray &linha);

// The protocol number of reply 00: exactly six ASCII digits first, since it
// names a file; nothing otherwise.
std::optional<QString> numeroProtocolo(const QString &texto);
// Date "dd/mm/yyyy" in characters 1-10 and time "hh:mm:ss" in 11-18 (replies 01
// and 02); nothing unless both are valid.
std::optional<std::pair<QDate, QTime>> dataHoraTransferencia(const QString &texto);
// The server's time stamp of reply 55: the 18 characters after the code read as
// a date-time, day first.
std::optional<QDateTime> dataHoraConexao(const QString &texto);
// The text of a 99 as it may be shown: without terminal escape sequences (the
// whole sequence, ESC to its final byte or terminator) nor control characters,
// at most kMaximoTextoErro characters.
inline constexpr qsizetype kMaximoTextoErro = 500;
QString textoErroServidor(const QString &texto);

} // namespace diads::internet
