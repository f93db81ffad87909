#pragma once

#include <QSharedPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace diads::store {

// One result row of a query: values by column position or name (without regard
// to case). Rows of one result share their column names.
class Row
{
public:
    Row() = default;
    Row(QSharedPointer<const QStringList> names, QVector<QVariant> values)
        : m_names(std::move(names)), m_values(std::move(values))
    {
    }

    int size() const { return int(m_values.size()); }
    QVariant value(int i) const { return m_values.value(i); }
    QVariant value(QStringView name) const;
    QString text(QStringView name) const { return value(name).toString(); }
    bool isNull(QStringView name) const { return value(name).isNull(); }
    const QStringList &names() const;

private:
    QSharedPointer<const QStringList> m_names;
    QVector<QVariant> m_values;
};

} // namespace diads::store
