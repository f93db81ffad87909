#pragma once

#include "store/catalogue.h"

#include <QList>
#include <QStringList>

namespace diads::reports {

// The fields one dataset contributes to a control code, in order, resolved once
// against the catalogue table they belong to. Throws std::invalid_argument for an
// unknown table or a field the table lacks.
class ControlFieldSet
{
public:
    ControlFieldSet(QStringView table, const QStringList &fields);

    const store::TableDef &table() const { return *m_table; }
    const QStringList &names() const { return m_names; }
    // Catalogue position of each field, in order.
    const QList<int> &positions() const { return m_positions; }
    int size() const { return int(m_names.size()); }

private:
    const store::TableDef *m_table;
    QStringList m_names;
    QList<int> m_positions;
};

// `prefix` followed by each number from `first` to `last` in ascending order:
// numberedFields("VLOUTROS", 34, 39) is VLOUTROS34, ..., VLOUTROS39.
QStringList numberedFields(const QString &prefix, int first, int last);

} // namespace diads::reports
