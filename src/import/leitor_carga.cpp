/*
 * Splits a file into lines through one fixed block buffer. proxima() looks for an LF between
 * m_inicio and m_fim, and when none is there encher() slides the unfinished tail to the front and
 * reads more after it. Each line found is copied into m_linha without its CR, and the line and
 * byte counters advance. A line that cannot end within kMaximoLinha bytes is refused with
 * LinhaLonga, and that refusal sticks. devolver() only raises a flag that makes the next proxima()
 * repeat the current line.
 */
#include "import/leitor_carga.h"

#include <QIODevice>

#include <cstring>

namespace diads::carga {

namespace {
constexpr std::size_t kBloco = 64 * 1024;
// The bytes after a line's start that hold its end when it is not too long: the
// line, a CR and the LF.
constexpr std::size_t kAteOFim = std::size_t(LeitorCarga::kMaximoLinha) + 2;
// Without this, an accepted line could fill the whole buffer before its LF, and encher() would
// then read zero bytes and take that for the end of the file.
static_assert(kAteOFim <= kBloco, "a line that may be read fits in the buffer");
} // namespace

LeitorCarga::LeitorCarga(QIODevice &arquivo) : m_arquivo(arquivo), m_buffer(kBloco) {}

bool LeitorCarga::encher()
{
    if (m_terminou)
        return false;
    // Keep the unfinished line, shorter than a block, at the front.
    if (m_inicio > 0) {
        // Only the bytes from m_inicio on are still needed, so the read below can append right
        // after them.
        std::memmove(m_buffer.data(), m_buffer.data() + m_inicio, m_fim - m_inicio);
        m_fim -= m_inicio;
        m_inicio = 0;
    }
    const qint64 lidos = m_arquivo.read(m_buffer.data() + m_fim, qint64(m_buffer.size() - m_fim));
    // A read of zero bytes and an error both end the file, and m_terminou stops any later read.
    if (lidos <= 0) {
        m_terminou = true;
        return false;
    }
    m_fim += std::size_t(lidos);
    return true;
}

bool LeitorCarga::proxima()
{
    // Once a line is refused, every later call throws again with that line's number.
    if (m_linhaLonga > 0)
        throw LinhaLonga(m_linhaLonga);
    if (m_devolvida) {
        m_devolvida = false;
        return true;
    }
    const auto recusar = [this] {
        m_linhaLonga = m_numero + 1;
        throw LinhaLonga(m_linhaLonga);
    };
    std::size_t procurado = m_inicio;
    for (;;) {
        const void *fim = std::memchr(m_buffer.data() + procurado, '\n', m_fim - procurado);
        if (fim) {
            const std::size_t posFim = std::size_t(static_cast<const char *>(fim) - m_buffer.data());
            std::size_t tamanho = posFim - m_inicio;
            // Example: "AB\r\n" read from start 0 has its LF at 3, which gives size 3, then 2
            // without the CR.
            if (tamanho > 0 && m_buffer[posFim - 1] == '\r')
                --tamanho;
            if (tamanho > std::size_t(kMaximoLinha))
                recusar();
            m_linha = QByteArray(m_buffer.data() + m_inicio, qsizetype(tamanho));
            // The LF is counted too, so posicao() matches the bytes taken from the file.
            m_consumidos += qint64(posFim + 1 - m_inicio);
            m_inicio = posFim + 1;
            ++m_numero;
            return true;
        }
        const std::size_t jaVisto = m_fim - m_inicio;
        // No LF within kMaximoLinha + 2 bytes means the line is too long whatever follows, so it
        // is refused before more is read.
        if (jaVisto >= kAteOFim)
            recusar();
        if (!encher()) {
            if (m_fim == m_inicio)
                return false;
            // The last line, without its line end.
            std::size_t tamanho = m_fim - m_inicio;
            if (m_buffer[m_fim - 1] == '\r')
                --tamanho;
            if (tamanho > std::size_t(kMaximoLinha))
                recusar();
            m_linha = QByteArray(m_buffer.data() + m_inicio, qsizetype(tamanho));
            m_consumidos += qint64(m_fim - m_inicio);
            m_inicio = m_fim;
            ++m_numero;
            return true;
        }
        // The next search starts where this one stopped, so scanned bytes are not scanned again.
        procurado = m_inicio + jaVisto;
    }
}

} // namespace diads::carga
