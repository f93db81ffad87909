/*
 * Turns an SQLite result code into a thrown StoreError whose message names the table. A table
 * known to the catalogue is named by its catalogue file name, otherwise by the name as given.
 */
#include "store/store_error.h"

#include "store/catalogue.h"

#include <sqlite3.h>

namespace diads::store {

void throwForResult(int resultCode, const QString &table, const QString &engineMessage)
{
    const TableDef *def = table.isEmpty() ? nullptr : findTableDef(table);
    const QString name = def ? def->fileName : table;
    // Masking with 0xff reduces an extended result code to its primary code, so one case covers
    // all its variants, e.g. any extended BUSY code lands in the Busy case.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw StoreError(StoreError::Kind::Busy, name, QStringLiteral("Tabela %1 está em uso!").arg(name));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
        throw StoreError(StoreError::Kind::Damaged, name,
                         QStringLiteral("Tabela %1 está danificada ou não é uma tabela válida.").arg(name));
    case SQLITE_READONLY:
        throw StoreError(StoreError::Kind::Other, name,
                         QStringLiteral("Tabela %1 está somente leitura.").arg(name));
    case SQLITE_PERM:
    case SQLITE_AUTH:
        throw StoreError(StoreError::Kind::Other, name,
                         QStringLiteral("Tabela %1 sem permissão de acesso.").arg(name));
    case SQLITE_CONSTRAINT:
        throw StoreError(StoreError::Kind::Constraint, name,
                         QStringLiteral("Registro já existe na tabela %1.").arg(name));
    default:
        throw StoreError(StoreError::Kind::Other, name,
                         QStringLiteral("Erro na tabela %1: %2").arg(name, engineMessage));
    }
}

} // namespace diads::store
