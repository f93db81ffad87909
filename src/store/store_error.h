#pragma once

#include "core/user_error.h"

namespace diads::store {

// A table that cannot be used (missing, damaged, held by another program) or a
// statement the engine refused. Carries a message that names the table, so any
// boundary can show it like a refusal.
class StoreError : public UserError
{
public:
    enum class Kind
    {
        Missing,
        Damaged,
        Busy,
        Constraint,
        Other
    };

    StoreError(Kind kind, QString table, QString text)
        : UserError(QStringLiteral("Erro"), std::move(text)), m_kind(kind), m_table(std::move(table))
    {
    }

    Kind kind() const { return m_kind; }
    const QString &table() const { return m_table; }

private:
    Kind m_kind;
    QString m_table;
};

} // namespace diads::store

namespace diads::store {

// Throws the StoreError for an SQLite result code on `table` (catalogue or file
// name); `engineMessage` is the engine's own text for unexpected failures.
[[noreturn]] void throwForResult(int resultCode, const QString &table, const QString &engineMessage);

} // namespace diads::store
