#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace diads::entrega {

// What reading a delivery medium found: each delivery table (in the checking
// order) with its record count, and whether the set is usable.
struct LeituraMidia
{
    QList<std::pair<QString, int>> contagens; // empty when not usable
    bool utilizavel = false;
};

// Reads the medium in `pastaMidia` without touching it: its delivery tables (and
// any journal beside them) are copied into the emptied scratch folder QUOR.TMP,
// checked there, brought to the current structure and made usable by
// VerificarTabelasEntrega; the counts come from the copy. A medium whose
// writing was cut short (gravacaoInterrompida) is not usable.
LeituraMidia lerMidia(const QString &pastaMidia, bool recriarChaves);
// The checks of lerMidia on delivery tables already copied (or unpacked) into
// the scratch folder `pasta`.
LeituraMidia verificarCopia(const QString &pasta, bool recriarChaves);

// The first row of the tables `tabelas` in `pasta` (with the catalogue's
// columns, as verificarCopia leaves them) holding a value its field does not
// allow (store::firstInvalidRow), as "KADDIA.DB, registro 3 (DTREF)"; empty
// when every row passes.
QString primeiraLinhaInvalida(const QString &pasta, const QStringList &tabelas);

// Copies the files named `tabelas` found in `origem` (without regard to case),
// with a journal beside any of them, into `destino` under the catalogue's names.
void copiarTabelas(const QString &origem, const QStringList &tabelas, const QString &destino);

} // namespace diads::entrega
