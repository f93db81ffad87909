#pragma once

#include <QString>

namespace diads {
class Prompter;
}

namespace diads::internet {

struct DisqueteEnvio;

// Replaces the diskette's files by the archive so that a failure or a dead
// process at any point leaves the diskette recoverable to the archive alone.
// The root must still hold only the files that were packed, unchanged. The mark
// (a file on the diskette naming the archive, its SHA-256 and the files it
// replaces) is written first, whole or not at all; then the archive is copied
// under a temporary name, synced, compared and renamed (from then on the
// diskette only goes forward), the packed files are removed, and the mark goes
// last. Another try of the same send goes on from where the last one stopped.
// False when anything fails.
bool gravarArquivoNoDisquete(const QString &arquivo, const DisqueteEnvio &disquete);
// Writes the mark alone, before the archive is sent: a send cut at any point
// after the server's confirmation is recorded is then finished by the next use
// of the drive, and one cut before it is undone. False when the diskette is no
// longer the one packed.
bool marcarGravacao(const QString &arquivo, const DisqueteEnvio &disquete);
// Removes the mark of a send that ended without the server's confirmation.
void desmarcarGravacao(const QString &arquivo, const DisqueteEnvio &disquete);

// What finishing an interrupted write-back on a drive did.
enum class RetomadaGravacao
{
    Nenhuma,   // no mark of ours, or its send is still under way in a live process
    Concluida, // the diskette now holds the archive alone
    Desfeita,  // the archive never reached its name: the diskette keeps its tables
    Falhou,    // it could not be finished; the mark stays for the next try
};

// Run by every command before it uses drive `raiz`. A write-back whose send no
// live process holds and whose transfer is recorded as concluded is finished
// from the archive on the diskette or the copy this program kept (in the
// Windows folder or in ENVIADOS), which then goes to ENVIADOS. Any other is
// undone when the archive never reached its name. A mark this program cannot
// match with its own copy directs nothing: only an archive that reached its
// name is taken as the diskette's. The outcome is shown through `prompter`,
// naming the archive kept.
RetomadaGravacao retomarGravacaoInterrompida(const QString &raiz, Prompter &prompter);
// The same on drive `letra` (A:, B:…), when its folder is there.
void retomarGravacaoNaUnidade(QChar letra, Prompter &prompter);

// The program's folder for archives that could not be written back (ENVIADOS).
QString pastaEnviados();
// Moves `arquivo` to ENVIADOS; where it is afterwards.
QString guardarEmEnviados(const QString &arquivo);

} // namespace diads::internet
