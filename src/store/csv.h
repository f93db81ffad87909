#pragma once

#include <QList>
#include <QStringList>

namespace diads::store {

// Parses comma-separated text with double-quoted fields (quotes doubled inside,
// line breaks allowed inside quotes). A trailing line break adds no row.
QList<QStringList> parseCsv(const QString &text);

} // namespace diads::store
