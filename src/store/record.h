#pragma once

#include "store/catalogue.h"

#include <QVariant>
#include <QVector>

namespace diads::store {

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

    QVariant value(int field) const { return m_values.value(field); }
    QVariant value(QStringView field) const;
    void setValue(int field, const QVariant &value);
    void setValue(QStringView field, const QVariant &value);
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
    friend class Table; // fills values read from a file as they are
    const TableDef *m_def = nullptr;
    QVector<QVariant> m_values;
    qint64 m_rowId = 0; // 0: not stored yet
};

} // namespace diads::store
