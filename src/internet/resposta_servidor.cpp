#include "internet/resposta_servidor.h"

#include "core/cp1252.h"

#include <algorithm>

namespace diads::internet {

void LeitorLinhas::acrescentar(QByteArrayView bytes)
{
    if (m_excedido)
        return;
    m_buffer.append(bytes);
    const qsizetype fim = m_buffer.indexOf("\r\n");
    if ((fim < 0 && m_buffer.size() > kMaximoLinha) || fim > kMaximoLinha)
        m_excedido = true;
}

std::optional<QByteArray> LeitorLinhas::proxima()
{
    if (m_excedido)
        return std::nullopt;
    const qsizetype fim = m_buffer.indexOf("\r\n");
    if (fim < 0)
        return std::nullopt;
    QByteArray linha = m_buffer.left(fim);
    m_buffer.remove(0, fim + 2);
    const qsizetype seguinte = m_buffer.indexOf("\r\n");
    if ((seguinte < 0 && m_buffer.size() > kMaximoLinha) || seguinte > kMaximoLinha)
        m_excedido = true;
    return linha;
}

void LeitorLinhas::limpar()
{
    m_buffer.clear();
    m_excedido = false;
}

namespace {

bool digitoAscii(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<Resposta> lerResposta(const QByteArray &linha)
{
    if (linha.size() < 2 || !digitoAscii(QLatin1Char(linha[0])) || !digitoAscii(QLatin1Char(linha[1])))
        return std::nullopt;
    return Resposta{(linha[0] - '0') * 10 + (linha[1] - '0'), fromCp1252(linha.mid(2))};
}

std::optional<QString> numeroProtocolo(const QString &texto)
{
    const QString numero = texto.left(6);
    if (numero.size() != 6 || !std::all_of(numero.begin(), numero.end(), digitoAscii))
        return std::nullopt;
    return numero;
}

std::optional<std::pair<QDate, QTime>> dataHoraTransferencia(const QString &texto)
{
    const QDate data = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
    const QTime hora = QTime::fromString(texto.mid(10, 8), QStringLiteral("HH:mm:ss"));
    if (!data.isValid() || !hora.isValid())
        return std::nullopt;
    return std::pair{data, hora};
}

std::optional<QDateTime> dataHoraConexao(const QString &texto)
{
    const QString t = texto.left(18).trimmed();
    for (const char *formato : {"dd/MM/yyyyHH:mm:ss", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm",
                                "dd/MM/yy HH:mm:ss", "dd/MM/yyyy"}) {
        const QDateTime dataHora = QDateTime::fromString(t, QLatin1String(formato));
        if (dataHora.isValid())
            return dataHora;
    }
    return std::nullopt;
}

namespace {

constexpr char16_t kEsc = 0x1b;
constexpr char16_t kBel = 0x07;

bool entre(QChar c, char16_t de, char16_t ate)
{
    return c.unicode() >= de && c.unicode() <= ate;
}

// Where the escape sequence that starts at `inicio` (an ESC) ends: a CSI runs
// through its parameter and intermediate bytes to its final byte; an OSC, DCS,
// SOS, PM or APC string to BEL or to ESC and a backslash (or the end of the text); any other
// through its intermediates to its final byte. A byte that cannot continue a
// sequence ends it without being part of it.
qsizetype fimEscape(const QString &texto, qsizetype inicio)
{
    const qsizetype n = texto.size();
    qsizetype i = inicio + 1;
    if (i < n && texto.at(i) == u'[') {
        ++i;
        while (i < n && entre(texto.at(i), 0x20, 0x3f))
            ++i;
        return i < n && entre(texto.at(i), 0x40, 0x7e) ? i + 1 : i;
    }
    if (i < n && QStringView(u"]PX^_").contains(texto.at(i))) {
        for (++i; i < n; ++i) {
            if (texto.at(i).unicode() == kBel)
                return i + 1;
            if (texto.at(i).unicode() == kEsc && i + 1 < n && texto.at(i + 1) == u'\\')
                return i + 2;
        }
        return n;
    }
    while (i < n && entre(texto.at(i), 0x20, 0x2f))
        ++i;
    return i < n && entre(texto.at(i), 0x30, 0x7e) ? i + 1 : i;
}

} // namespace

QString textoErroServidor(const QString &texto)
{
    QString limpo;
    for (qsizetype i = 0; i < texto.size() && limpo.size() < kMaximoTextoErro; ++i) {
        const QChar c = texto.at(i);
        if (c.unicode() == kEsc)
            i = fimEscape(texto, i) - 1; // a terminal's command, not text: all of it goes
        else if (c == QLatin1Char('\r'))
            limpo += c; // the system's own line break in a message
        else if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            limpo += c;
    }
    return limpo;
}

} // namespace diads::internet
