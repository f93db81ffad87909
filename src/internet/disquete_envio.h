#pragma once

#include <QByteArray>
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
// drive letter, a disk present, the eight tables, no other file, the number of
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

// Replaces the diskette's files by the archive: the root must still hold only
// the files that were packed, unchanged (a file already removed by an earlier
// try counts as removed); the archive is written beside them under a temporary
// name, synced and compared, then the packed files are removed and the archive
// renamed. False when anything fails; the diskette then keeps the packed files
// or the archive under its temporary name.
bool gravarArquivoNoDisquete(const QString &arquivo, const DisqueteEnvio &disquete);

// The program's folder for archives that could not be written back (ENVIADOS).
QString pastaEnviados();

} // namespace diads::internet
