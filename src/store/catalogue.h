#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace diads::store {

enum class FieldType
{
    Alpha,
    Number,
    Short,
    Long,
    Date,
    Time,
    Timestamp,
    Logical,
    Memo
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Alpha;
    int size = 0; // Alpha only
    QString label;
    QString displayFormat;
    QString editFormat;
    QString editMask;
};

struct IndexDef
{
    QString name;
    QStringList fields;
    bool caseInsensitive = true;
    bool descending = false;
};

// One table of the catalogue: one table file of a data folder. The primary key
// is the leading fields (a unique index named "PrimaryKey"); secondary indexes by
// their names.
struct TableDef
{
    QString fileName; // "KADDIA.DB", as the system names the file
    QList<FieldDef> fields;
    int keyFields = 0; // how many leading fields form the primary key
    QList<IndexDef> secondary;
    bool reference = false; // rows delivered with the program
    bool inDataFolder = true;

    // The table's name inside its file: the file name without its extension.
    QString sqlName() const;
    int fieldIndex(QStringView name) const; // -1 when absent; case-insensitive
    const FieldDef *field(QStringView name) const;
    QStringList keyFieldNames() const;
};

// Every table, in catalogue order.
const QList<TableDef> &catalogue();
// Found by file name or SQL name, without regard to case; nullptr when unknown.
const TableDef *findTableDef(QStringView name);
const TableDef &tableDef(QStringView name); // throws std::out_of_range when unknown

// Declared SQLite type of a field ("CHAR(12)", "DOUBLE", ...) and back.
QString declaredType(const FieldDef &field);
bool typeFromDeclared(const QString &declared, FieldType *type, int *size);

} // namespace diads::store
