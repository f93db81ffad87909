#include "import/leitor_carga.h"

#include <QIODevice>

#include <cstring>

namespace diads::carga {

namespace {
constexpr std::size_t kBloco = 64 * 1024;
}

LeitorCarga::LeitorCarga(QIODevice &arquivo) : m_arquivo(arquivo), m_buffer(kBloco) {}

bool LeitorCarga::encher()
{
    if (m_terminou)
        return false;
    // Keep the unfinished line at the front; grow only when one line fills the buffer.
    if (m_inicio > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_inicio, m_fim - m_inicio);
        m_fim -= m_inicio;
        m_inicio = 0;
    }
    if (m_fim == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    const qint64 lidos = m_arquivo.read(m_buffer.data() + m_fim, qint64(m_buffer.size() - m_fim));
    if (lidos <= 0) {
        m_terminou = true;
        return false;
    }
    m_fim += std::size_t(lidos);
    return true;
}

bool LeitorCarga::proxima()
{
    if (m_devolvida) {
        m_devolvida = false;
        return true;
    }
    std::size_t procurado = m_inicio;
    for (;;) {
        const void *fim = std::memchr(m_buffer.data() + procurado, '\n', m_fim - procurado);
        if (fim) {
            const std::size_t posFim = std::size_t(static_cast<const char *>(fim) - m_buffer.data());
            std::size_t tamanho = posFim - m_inicio;
            if (tamanho > 0 && m_buffer[posFim - 1] == '\r')
                --tamanho;
            m_linha = QByteArray(m_buffer.data() + m_inicio, qsizetype(tamanho));
            m_consumidos += qint64(posFim + 1 - m_inicio);
            m_inicio = posFim + 1;
            ++m_numero;
            return true;
        }
        const std::size_t jaVisto = m_fim - m_inicio;
        if (!encher()) {
            if (m_fim == m_inicio)
                return false;
            // The last line, without its line end.
            std::size_t tamanho = m_fim - m_inicio;
            if (m_buffer[m_fim - 1] == '\r')
                --tamanho;
            m_linha = QByteArray(m_buffer.data() + m_inicio, qsizetype(tamanho));
            m_consumidos += qint64(m_fim - m_inicio);
            m_inicio = m_fim;
            ++m_numero;
            return true;
        }
        procurado = m_inicio + jaVisto;
    }
}

} // namespace diads::carga
