/*
 * Builds new data folders from the catalogue. referenceRows turns a CSV resource compiled into the
 * program into Records through parseCsv and fromText. createDataFolder writes every data-folder
 * table file into a staging folder, fills the reference tables through Table, then renames the
 * staging folder into place.
 */
#include "store/data_folder.h"

#include "store/csv.h"
#include "store/database.h"
#include "store/store_error.h"
#include "store/table.h"
#include "store/table_files.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace diads::store {

namespace {

// An empty cell gives a null value. Text that does not parse becomes 0 for numbers and an invalid
// date for dates; Logical is true only for exactly "1".
QVariant fromText(const FieldDef &field, const QString &text)
{
    if (text.isEmpty())
        return QVariant();
    switch (field.type) {
    case FieldType::Number:
        return text.toDouble();
    case FieldType::Short:
    case FieldType::Long:
        return text.toInt();
    case FieldType::Logical:
        return text == QLatin1String("1");
    case FieldType::Date:
        return QDate::fromString(text, Qt::ISODate);
    default:
        return text;
    }
}

} // namespace

QList<Record> referenceRows(const TableDef &def)
{
    // The resource name keeps the extension, e.g. ":/data/CFOP.DB.csv".
    QFile file(QStringLiteral(":/data/%1.csv").arg(def.fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(StoreError::Kind::Missing, def.fileName,
                         QStringLiteral("Dados de referência da tabela %1 ausentes.").arg(def.fileName));
    const QList<QStringList> rows = parseCsv(QString::fromUtf8(file.readAll()));
    QList<Record> records;
    if (rows.isEmpty())
        return records;
    // The first row is the header; each trimmed name maps to a field index without regard to case,
    // and an unknown name gives -1, so that column is skipped.
    QList<int> fields;
    for (const QString &name : rows.first())
        fields << def.fieldIndex(name.trimmed());
    for (qsizetype r = 1; r < rows.size(); ++r) {
        Record record(def);
        // Short rows leave the remaining fields as Record's defaults; cells beyond the header are
        // ignored.
        for (qsizetype c = 0; c < rows.at(r).size() && c < fields.size(); ++c) {
            if (fields.at(c) >= 0)
                record.setValue(fields.at(c), fromText(def.fields.at(fields.at(c)), rows.at(r).at(c)));
        }
        records << record;
    }
    return records;
}

void createDataFolder(const QString &folder)
{
    const QString target = QDir::cleanPath(folder);
    if (QFileInfo::exists(target))
        throw StoreError(StoreError::Kind::Constraint, {},
                         QStringLiteral("A pasta %1 já existe.").arg(target));
    // A "<folder>.novo" staging folder; any leftover one is removed first.
    const QString staging = target + QStringLiteral(".novo");
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        throw StoreError(StoreError::Kind::Other, {},
                         QStringLiteral("Não foi possível criar a pasta %1.").arg(target));
    try {
        {
            Database db(staging);
            for (const TableDef &def : catalogue()) {
                if (!def.inDataFolder)
                    continue;
                createTableFile(staging, def);
                if (def.reference)
                    Table(db, def.fileName).appendBatch(referenceRows(def));
            }
        }
        if (!QDir().rename(staging, target))
            throw StoreError(StoreError::Kind::Other, {},
                             QStringLiteral("Não foi possível criar a pasta %1.").arg(target));
    } catch (...) {
        QDir(staging).removeRecursively();
        throw;
    }
}

} // namespace diads::store
