/*
 * Resolves the field names a control code reads from one table into catalogue positions when the
 * set is built, so a bad table or field name throws at construction rather than during a sum.
 */
#include "reports/control_field_set.h"

#include <stdexcept>

namespace diads::reports {

namespace {

// Turns the catalogue's null result for an unknown table into an exception, so m_table is never
// null.
const store::TableDef &definitionOf(QStringView table)
{
    const store::TableDef *def = store::findTableDef(table);
    if (!def)
        throw std::invalid_argument("control code: unknown table " + table.toString().toStdString());
    return *def;
}

} // namespace

ControlFieldSet::ControlFieldSet(QStringView table, const QStringList &fields)
    : m_table(&definitionOf(table)), m_names(fields)
{
    for (const QString &name : fields) {
        // A negative position marks a name the table lacks; it is refused here, so positions()
        // never holds a negative index and stays parallel to names().
        const int position = m_table->fieldIndex(name);
        if (position < 0)
            throw std::invalid_argument("control code: " + m_table->fileName.toStdString() +
                                        " has no field " + name.toStdString());
        m_positions << position;
    }
}

QStringList numberedFields(const QString &prefix, int first, int last)
{
    QStringList names;
    // Each number is padded to at least two digits: 4 gives "04", while 100 stays "100" because
    // rightJustified does not truncate here.
    for (int n = first; n <= last; ++n)
        names << prefix + QString::number(n).rightJustified(2, QLatin1Char('0'));
    return names;
}

} // namespace diads::reports
