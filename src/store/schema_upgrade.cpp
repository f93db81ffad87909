/*
 * Each step opens one table file of the data folder through ExclusiveTable, reads its columns, and
 * changes the table only when a column is missing or has the wrong declared type, committing once
 * at its end. A StoreError in a column step becomes false, and so does any std::exception in the
 * rebuild, so run() always goes on to the next step. run() places KADDIA2's rebuild between the
 * column additions.
 */
#include "store/schema_upgrade.h"

#include "core/paths.h"
#include "store/catalogue.h"
#include "store/exclusive_table.h"
#include "store/store_error.h"
#include "store/table_files.h"

#include <QFileInfo>

namespace diads::store {

namespace {

QString tableFile(const QString &folder, const QString &table)
{
    // The catalogue's file name is matched regardless of case. A missing entry or a folder gives
    // an empty path, which is passed on to ExclusiveTable as is.
    const QString path = findEntryNoCase(folder, tableDef(table).fileName);
    return QFileInfo(path).isFile() ? path : QString();
}

bool hasColumn(const QList<std::pair<QString, QString>> &columns, const QString &field,
               QString *type = nullptr)
{
    // Names compare without case, and the first match's declared type is written to type when a
    // pointer is given.
    for (const auto &[name, declared] : columns) {
        if (name.compare(field, Qt::CaseInsensitive) == 0) {
            if (type)
                *type = declared;
            return true;
        }
    }
    return false;
}

} // namespace

SchemaUpgrade::SchemaUpgrade(QString dataFolder) : m_folder(std::move(dataFolder)) {}

void SchemaUpgrade::run()
{
    ajustarMotor();
    adicionarCampo(QStringLiteral("KADDIA.DB"), QStringLiteral("DIATIPO"), QStringLiteral("SMALLINT"));
    adicionarCampo(QStringLiteral("KADCONTR.DB"), QStringLiteral("CNPJ"), QStringLiteral("CHAR(18)"));
    reconstruirKaddia2();
    adicionarCampo(QStringLiteral("KADDIA.DB"), QStringLiteral("BONUS"), QStringLiteral("CHAR(1)"));
    adicionarCampo(QStringLiteral("KADDIA.DB"), QStringLiteral("IC_ATVECO"), QStringLiteral("CHAR(1)"));
    adicionarCampo(QStringLiteral("KADDIA.DB"), QStringLiteral("IC_CAMPO49"), QStringLiteral("CHAR(1)"));
}

// SQLite keeps no shared lock directory: the step only opens and closes KADDIA.DB.
bool SchemaUpgrade::ajustarMotor()
{
    try {
        ExclusiveTable table(tableFile(m_folder, QStringLiteral("KADDIA.DB")), QStringLiteral("KADDIA"));
        return true;
    } catch (const StoreError &) {
        return false;
    }
}

bool SchemaUpgrade::adicionarCampo(const QString &table, const QString &field, const QString &type)
{
    try {
        const QString sqlName = tableDef(table).sqlName();
        ExclusiveTable exclusive(tableFile(m_folder, table), sqlName);
        // An existing column of any declared type counts as done, so repeated starts never add it
        // twice.
        if (hasColumn(exclusive.columns(), field))
            return true;
        exclusive.exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" %3").arg(sqlName, field, type));
        exclusive.commit();
        return true;
    } catch (const StoreError &) {
        return false;
    }
}

QStringList SchemaUpgrade::statementsReconstrucao()
{
    const TableDef &def = tableDef(QStringLiteral("KADDIA2.DB"));
    // Only the key fields and these five value columns are copied. Every other column of the new
    // definition gets its default or null.
    const QString columns = def.keyFieldNames().join(QLatin1Char(',')) +
                            QStringLiteral(",VLCONTABIL,VLBASE,VLIMPOSTO,VLISENTOS,VLOUTROS");
    // The first DROP clears a temporary table left by an earlier run. The indexes are created
    // after the rename, under the final name.
    QStringList statements{
        QStringLiteral("DROP TABLE IF EXISTS \"KADDIA2_TMP\""),
        createTableSql(def, QStringLiteral("KADDIA2_TMP")),
        QStringLiteral("INSERT INTO \"KADDIA2_TMP\" (%1) SELECT %1 FROM \"KADDIA2\"").arg(columns),
        QStringLiteral("DROP TABLE \"KADDIA2\""),
        QStringLiteral("ALTER TABLE \"KADDIA2_TMP\" RENAME TO \"KADDIA2\"")};
    statements << createIndexSql(def, def.sqlName());
    return statements;
}

bool SchemaUpgrade::reconstruirKaddia2()
{
    return reconstruirKaddia2({});
}

bool SchemaUpgrade::reconstruirKaddia2(const Runner &wrap)
{
    try {
        ExclusiveTable exclusive(tableFile(m_folder, QStringLiteral("KADDIA2.DB")),
                                 QStringLiteral("KADDIA2"));
        QString type;
        // Only NRLINHA declared exactly CHAR(4), in any case, skips the rebuild. A missing NRLINHA
        // rebuilds the table too.
        if (hasColumn(exclusive.columns(), QStringLiteral("NRLINHA"), &type) &&
            type.compare(QStringLiteral("CHAR(4)"), Qt::CaseInsensitive) == 0)
            return true;
        for (const QString &sql : statementsReconstrucao()) {
            // wrap runs before each statement, so a throwing wrap stops the step before that
            // statement executes.
            if (wrap)
                wrap(sql);
            exclusive.exec(sql);
        }
        exclusive.commit();
        return true;
    } catch (const std::exception &) {
        return false; // the exclusive transaction rolls back: the old table stays whole
    }
}

} // namespace diads::store
