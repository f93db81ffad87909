#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace diads::store {

// An identifier (table, field, index, schema) written for SQLite, in double quotes.
inline QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The URI by which SQLite opens `path` with `mode` ("ro", "rw").
inline QString fileUri(const QString &path, const char *mode)
{
    QString escaped = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    escaped.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('?'), QLatin1String("%3f"))
        .replace(QLatin1Char('#'), QLatin1String("%23"));
    return QStringLiteral("file:%1?mode=%2").arg(escaped, QLatin1String(mode));
}

} // namespace diads::store
