#include "store/table_rebuild.h"

#include "core/file_sync.h"
#include "store/sql_text.h"
#include "store/store_error.h"
#include "store/table_check.h"
#include "store/table_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace diads::store {

namespace {

// One connection on one file, closed by scope; every failure throws StoreError
// (Damaged) naming the table.
class Connection
{
public:
    Connection(const QString &file, int flags, QString table) : m_table(std::move(table))
    {
        const int rc = sqlite3_open_v2(file.toUtf8().constData(), &m_db, flags | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            // The destructor does not run for a constructor that throws.
            const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_close_v2(m_db);
            throw StoreError(StoreError::Kind::Damaged, m_table,
                             QStringLiteral("Tabela %1 danificada: %2").arg(m_table, message));
        }
        disableQuotedLiterals(m_db);
        // A hostile schema must not make reading it run functions of its own.
        exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void exec(const QString &sql)
    {
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

    // Every row of a query, each value as text (null as a null QString).
    QList<QStringList> rows(const QString &sql, const QStringList &params = {})
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            fail();
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray value = params.at(i).toUtf8();
            sqlite3_bind_text(stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
        QList<QStringList> result;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            result << row;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            fail();
        return result;
    }

    qint64 count(const QString &sql, const QStringList &params = {})
    {
        return rows(sql, params).value(0).value(0).toLongLong();
    }

    [[noreturn]] void fail() const
    {
        throw StoreError(StoreError::Kind::Damaged, m_table,
                         QStringLiteral("Tabela %1 danificada: %2")
                             .arg(m_table, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "sem memória")));
    }

private:
    sqlite3 *m_db = nullptr;
    QString m_table;
};

bool nonEmptyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.size() > 0;
}

QString columnList(const TableDef &def)
{
    QStringList names;
    for (const FieldDef &field : def.fields)
        names << quoted(field.name);
    return names.join(QLatin1Char(','));
}

// The first column of `schema`'s table that differs from the catalogue's by
// position (name and declared type), or an empty string when all match. A table
// with more columns than the catalogue differs in the first one past its end.
QString differentColumn(Connection &db, const TableDef &def, const QString &schema)
{
    const QList<QStringList> columns = db.rows(
        QStringLiteral("SELECT name, type FROM pragma_table_info(?1, '%1')").arg(schema), {def.sqlName()});
    for (int i = 0; i < def.fields.size(); ++i) {
        const FieldDef &field = def.fields.at(i);
        if (i >= columns.size() || columns.at(i).value(0).compare(field.name, Qt::CaseInsensitive) != 0 ||
            columns.at(i).value(1).compare(declaredType(field), Qt::CaseInsensitive) != 0)
            return field.name;
    }
    return columns.size() > def.fields.size() ? columns.at(def.fields.size()).value(0) : QString();
}

// The catalogue's keys and indexes of a table just filled. SQLite's sorter may
// use a second thread, which makes a large key noticeably faster to build.
void buildIndexes(Connection &db, const TableDef &def, const QString &sqlName)
{
    db.exec(QStringLiteral("PRAGMA threads=2"));
    for (const QString &sql : createIndexSql(def, sqlName))
        db.exec(sql);
}

// True when the file holds just what createTableFile makes for `def` with its
// keys (the same statements, nothing else), in UTF-8 and the rollback-journal
// format, without free pages: what a rebuild with keys would write, as far as
// the schema goes.
bool ownForm(Connection &db, const TableDef &def)
{
    QStringList expected = createIndexSql(def, def.sqlName());
    expected << createTableSql(def, def.sqlName());
    QStringList found;
    for (const QStringList &row : db.rows(QStringLiteral("SELECT sql FROM sqlite_master")))
        found << row.value(0);
    expected.sort();
    found.sort();
    return found == expected &&
           db.rows(QStringLiteral("PRAGMA encoding")).value(0).value(0) == QLatin1String("UTF-8") &&
           db.rows(QStringLiteral("PRAGMA journal_mode")).value(0).value(0) == QLatin1String("delete") &&
           db.count(QStringLiteral("PRAGMA freelist_count")) == 0;
}

} // namespace

QString untrustedFileProblem(const QString &file, const TableDef &def, bool *checkedWhole)
{
    if (checkedWhole)
        *checkedWhole = false;
    if (nonEmptyFile(file + QStringLiteral("-journal")) || nonEmptyFile(file + QStringLiteral("-wal")))
        return QStringLiteral("gravação interrompida");
    try {
        Connection db(fileUri(file, "ro"), SQLITE_OPEN_READONLY, def.fileName);
        if (db.count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('trigger','view')")) >
            0)
            return QStringLiteral("gatilhos ou visões");
        // A file in the store's own form may be kept as it is, so its keys must be
        // checked against its rows too; any other is rebuilt, and the quick check
        // of its structure is enough.
        const bool whole = checkedWhole && ownForm(db, def);
        if (db.rows(whole ? QStringLiteral("PRAGMA integrity_check(1)")
                          : QStringLiteral("PRAGMA quick_check"))
                .value(0)
                .value(0) != QLatin1String("ok"))
            return QStringLiteral("arquivo danificado");
        if (db.count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?1 "
                                    "COLLATE NOCASE"),
                     {def.sqlName()}) != 1)
            return QStringLiteral("tabela ausente");
        if (checkedWhole)
            *checkedWhole = whole;
    } catch (const StoreError &e) {
        return e.text();
    }
    return {};
}

void rebuildTableFile(const QString &file, const TableDef &def, bool withKeys, bool checkedWhole)
{
    if (withKeys && checkedWhole) {
        // Still in that form after the upgrade: a rebuild would write the same.
        Connection db(fileUri(file, "ro"), SQLITE_OPEN_READONLY, def.fileName);
        if (ownForm(db, def))
            return;
    }
    const QFileInfo info(file);
    const QString scratch = QDir(info.absolutePath()).filePath(QStringLiteral("tmp_") + info.fileName());
    const QString sqlName = def.sqlName();
    const QString table = quoted(sqlName);
    QFile::remove(scratch);
    try {
        {
            Connection db(fileUri(scratch, "rwc"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, def.fileName);
            // The scratch file replaces the original only once it is complete.
            db.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            db.exec(QStringLiteral("ATTACH DATABASE '%1' AS origem")
                        .arg(fileUri(file, "ro").replace(QLatin1Char('\''), QLatin1String("''"))));
            if (db.rows(QStringLiteral("SELECT 1 FROM pragma_table_info(?1, 'origem')"), {sqlName}).size() <
                def.fields.size())
                db.fail();
            if (const QString field = differentColumn(db, def, QStringLiteral("origem")); !field.isEmpty())
                throw StoreError(StoreError::Kind::Damaged, def.fileName,
                                 QStringLiteral("Tabela %1 com campos diferentes do esperado (%2).")
                                     .arg(def.fileName, field));
            const qint64 before = db.count(QStringLiteral("SELECT count(*) FROM origem.%1").arg(table));
            db.exec(QStringLiteral("BEGIN"));
            db.exec(createTableSql(def, sqlName));
            const QString fields = columnList(def);
            db.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM origem.%1").arg(table, fields));
            if (db.count(QStringLiteral("SELECT count(*) FROM main.%1").arg(table)) != before)
                throw StoreError(
                    StoreError::Kind::Damaged, def.fileName,
                    QStringLiteral("Tabela %1: registros perdidos na reconstrução.").arg(def.fileName));
            if (withKeys)
                buildIndexes(db, def, sqlName);
            db.exec(QStringLiteral("COMMIT"));
            db.exec(QStringLiteral("DETACH DATABASE origem"));
        }
        if (!syncFile(scratch) ||
            std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(file).constData()) != 0)
            throw StoreError(StoreError::Kind::Damaged, def.fileName,
                             QStringLiteral("Tabela %1 não pôde ser substituída.").arg(def.fileName));
    } catch (...) {
        QFile::remove(scratch);
        throw;
    }
}

int copyRows(const QString &sourceFile, const QString &targetFile, const TableDef &def, const QString &where,
             const QStringList &keys)
{
    const QString table = quoted(def.sqlName());
    int copied = 0;
    {
        Connection db(fileUri(targetFile, "rw"), SQLITE_OPEN_READWRITE, def.fileName);
        db.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        db.exec(QStringLiteral("ATTACH DATABASE '%1' AS origem")
                    .arg(fileUri(sourceFile, "ro").replace(QLatin1Char('\''), QLatin1String("''"))));
        db.exec(QStringLiteral("CREATE TEMP TABLE chosen (key TEXT PRIMARY KEY) WITHOUT ROWID"));
        db.exec(QStringLiteral("BEGIN"));
        for (const QString &key : keys)
            db.rows(QStringLiteral("INSERT OR IGNORE INTO temp.chosen VALUES (?1)"), {key});
        if (where.isEmpty() && differentColumn(db, def, QStringLiteral("origem")).isEmpty() &&
            differentColumn(db, def, QStringLiteral("main")).isEmpty()) {
            // Whole tables of the same columns: SQLite copies the stored records,
            // and into an empty target the entries of equal keys too, as they are,
            // without decoding or sorting them.
            db.exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM origem.%1").arg(table));
        } else {
            const QString fields = columnList(def);
            // In key order, the target's key index (when it has one) grows at its
            // end instead of being sorted afterwards.
            QStringList key;
            for (const QString &name : def.keyFieldNames())
                key << quoted(name);
            db.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM origem.%1%3%4")
                        .arg(table, fields, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where,
                             key.isEmpty() ? QString()
                                           : QStringLiteral(" ORDER BY ") + key.join(QLatin1Char(','))));
        }
        copied = int(db.count(QStringLiteral("SELECT changes()")));
        db.exec(QStringLiteral("COMMIT"));
        db.exec(QStringLiteral("DETACH DATABASE origem"));
    }
    return copied;
}

} // namespace diads::store
