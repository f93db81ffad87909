#pragma once

#include <QString>
#include <QStringList>

namespace diads::entrega {

// The eight delivery tables of a medium, in the order they are checked and
// listed (catalogue file names).
const QStringList &tabelasEntrega();
// The same tables in the order of the ZEB component's file list, which names
// KADDIA2.DB before KADDIA.DB.
const QStringList &tabelasZeb();

// Makes the delivery tables copied into `pasta` usable and tells whether they
// are: every table file present, not empty, without a journal of an interrupted
// write, trigger or view, passing the engine's quick check; then each table
// rebuilt from the catalogue with its rows (columns compared by position, counts
// compared), and its keys created when `recriarChaves`. A file already in the
// store's own form with its keys, passing the full integrity check, is kept. A
// table replaces its file only after its rebuild succeeded; the first failure
// stops and gives false. Callers run it on a copy (in the scratch folder QUOR.TMP), never on the
// medium itself, after bringing the copy to the current structure.
bool VerificarTabelasEntrega(const QString &pasta, bool recriarChaves);

// The rebuild half of VerificarTabelasEntrega over `tabelas`, for callers that
// already ran problemaTabelas on the copy before upgrading it: the engine's
// check of a large table costs as much as reading it, and the upgrade writes
// nothing hostile. The tables of `integras` (from problemaTabelas) that are
// still in the store's own form with their keys are kept as they are.
bool reconstruirTabelas(const QString &pasta, const QStringList &tabelas, bool recriarChaves,
                        const QStringList &integras = {});

// Empty when every file of `tabelas` in `pasta` may be read (the checks above,
// without rebuilding); otherwise the first problem found. Runs before the copy
// is upgraded, so that nothing writes to a hostile file. With `integras`, a
// file already in the store's own form gets the engine's full integrity check
// (its keys against its rows) and is listed there when it passed it, so that
// reconstruirTabelas may keep it instead of rebuilding it.
QString problemaTabelas(const QString &pasta, const QStringList &tabelas, QStringList *integras = nullptr);

} // namespace diads::entrega
