/*
 * Resolves FieldRef names against the catalogue on first use, caching the table and the field's
 * index, and gives Record its checked access. Unknown names throw std::out_of_range, a FieldRef of
 * another table throws std::logic_error, and setValue normalises Alpha and Memo values before
 * storing them.
 */
#include "store/record.h"

#include <stdexcept>

namespace diads::store {

void FieldRef::lookUp() const
{
    const TableDef &def = tableDef(QStringView(m_tableName));
    const int i = def.fieldIndex(QStringView(m_fieldName));
    if (i < 0)
        throw std::out_of_range("no field " + QStringView(m_fieldName).toString().toStdString() + " in " +
                                def.fileName.toStdString());
    // m_table is set last because resolve() treats a non-null m_table as done. A throw above
    // therefore leaves the reference unresolved, and its next use looks it up again.
    m_index = i;
    m_table = &def;
}

Record::Record(const TableDef &def) : m_def(&def), m_values(def.fields.size()) {}

int Record::indexOf(QStringView field) const
{
    const int i = m_def ? m_def->fieldIndex(field) : -1;
    if (i < 0)
        throw std::out_of_range("no field " + field.toString().toStdString());
    return i;
}

int Record::checked(const FieldRef &field) const
{
    // This compares addresses, so only a reference resolved to this very TableDef passes. An
    // invalid record, whose m_def is null, always fails here.
    if (&field.table() != m_def)
        throw std::logic_error("field " + field.name().toStdString() + " of another table");
    return field.index();
}

QVariant Record::value(QStringView field) const
{
    return m_values.at(indexOf(field));
}

void Record::setValue(int field, const QVariant &value)
{
    if (!m_def || field < 0 || field >= m_values.size())
        throw std::out_of_range("no such field");
    const FieldDef &def = m_def->fields.at(field);
    QVariant v = value;
    // Empty Alpha text becomes null, and other Alpha text is cut to the field's size: with size 3,
    // "ABCDE" is stored as "ABC". Empty Memo text becomes null, but Memo text is never cut.
    if (def.type == FieldType::Alpha && v.isValid() && !v.isNull()) {
        QString text = v.toString();
        if (text.isEmpty())
            v = QVariant();
        else
            v = text.left(def.size);
    } else if (def.type == FieldType::Memo && v.isValid() && v.toString().isEmpty()) {
        v = QVariant();
    }
    m_values[field] = v;
}

void Record::setValue(QStringView field, const QVariant &value)
{
    setValue(indexOf(field), value);
}

QVariantList Record::key() const
{
    QVariantList key;
    // The key is the first keyFields values in catalogue order. An invalid record gives an empty
    // list.
    for (int i = 0; m_def && i < m_def->keyFields; ++i)
        key << m_values.at(i);
    return key;
}

bool Record::operator==(const Record &other) const
{
    // rowId is left out, so a record read from a table equals a fresh copy with the same values.
    return m_def == other.m_def && m_values == other.m_values;
}

} // namespace diads::store
