#pragma once

#include <QByteArray>
#include <QFileInfoList>
#include <QMap>
#include <QString>

#include <optional>

namespace diads {
class Prompter;
}

namespace diads::internet {

// A delivery diskette holds exactly the eight table files a generation writes.
inline constexpr int kArquivosDisquete = 8;

// A diskette accepted for sending: its root and the SHA-256 of each of its files
// when it was copied, so that the write-back replaces exactly those files.
struct DisqueteEnvio
{
    QString raiz;
    QMap<QString, QByteArray> somas;
};

// The checks of a diskette before sending, on drive `unidade` ("A", "b:"): a
// drive letter, a disk present (an interrupted write-back on it is finished
// first, retomarGravacaoInterrompida), the eight tables, no other file, the number of
// files; then its tables are copied into QUOR.TMP and made usable there
// (without keys) and the copy is what the send reads and packs. Each refusal is
// shown through `prompter` (caption "Erro").
std::optional<DisqueteEnvio> verificarDisquete(const QString &unidade, Prompter &prompter);

// Packs the copy in QUOR.TMP and the connection time stamp of `pastaAdc` (when
// there is one) into `arquivo`. False on any failure.
bool criarArquivoEnvio(const QString &arquivo, const QString &pastaAdc);

// Whether the archive unpacks in QUOR.TMP with a connection time stamp (the
// scratch folder is emptied again afterwards).
bool arquivoEnvioValido(const QString &arquivo);

// The SHA-256 of a file's content; empty when it cannot be read.
QByteArray somaArquivo(const QString &arquivo);
// Every entry of a drive's root, hidden ones included, by name.
QFileInfoList entradasDaRaiz(const QString &raiz);

} // namespace diads::internet
