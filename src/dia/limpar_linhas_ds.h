#pragma once

#include <QString>

namespace diads::store {
class Database;
}

namespace diads::dia {

// Run when a declaration becomes a DS type (and by the import): the columns a DS
// does not fill are emptied in the stored lines of the declaration (inscrição,
// DTREF as MM/AAAA), by the layout of its reference. They report nothing.

// Entry lines: VLBASE, VLIMPOSTO, VLISENTOS and VLOUTROS emptied (lines 0-39,
// 13-48 or 1100-3900).
void LimparEntradasDS(store::Database &db, const QString &inscricao, const QString &dtref);
// Exit lines: VLIMPOSTO and VLISENTOS emptied (lines 40-69, 49-84 or 5100-7900);
// then VLOUTROS emptied on every line of the declaration, entries included, except
// the three "Outros" lines of the layout. Both statements in one transaction.
void LimparSaidasDS(store::Database &db, const QString &inscricao, const QString &dtref);

} // namespace diads::dia
