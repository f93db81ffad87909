#pragma once

#include <QString>

namespace diads::store {

// An identifier (table, field, index, schema) written for SQLite, in double quotes.
inline QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace diads::store
