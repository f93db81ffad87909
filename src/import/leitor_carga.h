#pragma once

#include <QByteArray>

#include <exception>
#include <vector>

class QIODevice;

namespace diads::carga {

// Thrown by LeitorCarga::proxima() for a line longer than LeitorCarga::kMaximoLinha.
class LinhaLonga : public std::exception
{
public:
    explicit LinhaLonga(int numero) : m_numero(numero) {}
    // 1-based number of the line.
    int numero() const { return m_numero; }
    const char *what() const noexcept override { return "linha longa no arquivo de carga"; }

private:
    int m_numero;
};

// Reads a load file line by line as bytes (Windows-1252), whatever its size, in
// a buffer of one block. A line ends at LF or CR LF; blanks at the end of a line
// are kept (they belong to the fields). The last line may lack its line end. One
// line may be given back, to be read again as a record of its own.
class LeitorCarga
{
public:
    // No record is longer than 388 characters: a line longer than this is
    // refused as soon as that many bytes of it are read, and nothing after it
    // is read.
    static constexpr qsizetype kMaximoLinha = 4096;

    explicit LeitorCarga(QIODevice &arquivo);

    // The next line, or false at the end of the file. The line stays valid until
    // the next call. Throws LinhaLonga for a line longer than kMaximoLinha, and
    // again at every later call.
    bool proxima();
    // Gives the current line back: the next proxima() returns it again, with the same number.
    void devolver() { m_devolvida = true; }

    const QByteArray &linha() const { return m_linha; }
    // 1-based number of the last line read (the header is line 1); 0 before any.
    int numero() const { return m_numero; }
    // Bytes consumed so far, for progress.
    qint64 posicao() const { return m_consumidos; }

private:
    bool encher();

    QIODevice &m_arquivo;
    std::vector<char> m_buffer;
    std::size_t m_inicio = 0;
    std::size_t m_fim = 0;
    bool m_terminou = false;
    bool m_devolvida = false;
    int m_linhaLonga = 0; // number of the line refused, once one is
    QByteArray m_linha;
    int m_numero = 0;
    qint64 m_consumidos = 0;
};

} // namespace diads::carga
