#pragma once

#include "store/catalogue.h"

#include <QVariant>
#include <QVector>

namespace diads::store {

// A field of one catalogue table by name, looked up once: its position, so
// reading costs no lookup, and its name as the catalogue spells it. References are
// constant-initialised, so they can live at namespace scope whatever order the
// program's parts start in; the lookup happens on first use (or resolve()) and
// throws std::out_of_range for a table or field the catalogue lacks. Each set of
// references has a test that resolves them all, so a misspelt name fails there
// instead of reading as empty at a user's desk.
class FieldRef
{
public:
    constexpr FieldRef(const char16_t *table, const char16_t *field) : m_tableName(table), m_fieldName(field)
    {
    }

    void resolve() const
    {
        if (!m_table)
            lookUp();
    }
    const TableDef &table() const
    {
        resolve();
        return *m_table;
    }
    int index() const
    {
        resolve();
        return m_index;
    }
    const QString &name() const { return table().fields.at(m_index).name; }

private:
    void lookUp() const;

    const char16_t *m_tableName;
    const char16_t *m_fieldName;
    mutable const TableDef *m_table = nullptr;
    mutable int m_index = -1;
};

// One record of a catalogue table as a plain value: the fields in catalogue
// order, null distinct from empty (an empty Alpha is null). A record read from a
// table remembers which row it came from, so posting it updates that row even
// when its key fields were edited.
class Record
{
public:
    Record() = default;
    explicit Record(const TableDef &def);

    const TableDef &def() const { return *m_def; }
    bool isValid() const { return m_def != nullptr; }

    // Access by catalogue index or by field name (without regard to case). A
    // name the table does not have throws std::out_of_range, reading or writing,
    // so a misspelt name fails where it is used instead of reading as empty.
    QVariant value(int field) const { return m_values.value(field); }
    QVariant value(QStringView field) const;
    void setValue(int field, const QVariant &value);
    void setValue(QStringView field, const QVariant &value);
    // The catalogue index of a field; std::out_of_range for an unknown name.
    int indexOf(QStringView field) const;
    // Access through a reference of this record's table (std::logic_error for a
    // field of another table).
    QVariant value(const FieldRef &field) const { return m_values.at(checked(field)); }
    void setValue(const FieldRef &field, const QVariant &value) { setValue(checked(field), value); }
    bool isNull(const FieldRef &field) const { return value(field).isNull(); }
    bool isNull(QStringView field) const { return value(field).isNull(); }
    void clear(QStringView field) { setValue(field, QVariant()); }

    QString text(QStringView field) const { return value(field).toString(); }
    double number(QStringView field) const { return value(field).toDouble(); }

    // The values of the primary key fields.
    QVariantList key() const;

    qint64 rowId() const { return m_rowId; }
    void setRowId(qint64 id) { m_rowId = id; }

    bool operator==(const Record &other) const;

private:
    int checked(const FieldRef &field) const;

    friend class Table; // fills values read from a file as they are
    const TableDef *m_def = nullptr;
    QVector<QVariant> m_values;
    qint64 m_rowId = 0; // 0: not stored yet
};

} // namespace diads::store
