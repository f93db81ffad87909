/*
 * Finds a row's value by column name with a case-insensitive scan. The first matching column wins,
 * and no names or no match give an invalid QVariant.
 */
#include "store/row.h"

namespace diads::store {

QVariant Row::value(QStringView name) const
{
    if (!m_names)
        return {};
    for (int i = 0; i < m_names->size(); ++i) {
        if (m_names->at(i).compare(name, Qt::CaseInsensitive) == 0)
            return m_values.value(i);
    }
    return {};
}

const QStringList &Row::names() const
{
    static const QStringList none;
    return m_names ? *m_names : none;
}

} // namespace diads::store
