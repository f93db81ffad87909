/*
 * Wraps one SQLite connection on a work file, to which each table file of a data folder is
 * attached under its SQL name when a statement first names it. At most nine files stay attached;
 * they are kept in least-recently-used order, and idle ones are detached to make room. Prepared
 * statements are cached by SQL text together with the tables they name, and a cached statement is
 * dropped when one of its tables is detached. select, scalar and exec all go through prepare,
 * bindNamed and step.
 */
#include "store/database.h"

#include "core/paths.h"
#include "store/catalogue.h"
#include "store/interrupted_commit.h"
#include "store/sql_text.h"
#include "store/sqlite_value.h"
#include "store/store_error.h"
#include "store/table_check.h"
#include "store/watched_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace diads::store {

namespace {

// Debian's SQLite allows ten attached files; one place stays free for a table a
// statement needs while the others are in use.
constexpr int kMaxAttached = 9;
// Milliseconds a locked file is waited on before SQLite reports busy; setBusyTimeout changes it
// per connection.
constexpr int kDefaultBusyMs = 1500;

// Empty unless setWorkFile set it; when set, it overrides every other work-file choice.
QString &workFile()
{
    static QString path;
    return path;
}

// Catalogue tables an SQL text names (outside string literals).
QStringList tablesNamedIn(const QString &sql)
{
    // A quoted literal is matched as one token, so words inside strings are never taken for table
    // names.
    static const QRegularExpression token(QStringLiteral("'(?:[^']|'')*'|[A-Za-z_][A-Za-z0-9_]*"));
    QStringList tables;
    for (auto it = token.globalMatch(sql); it.hasNext();) {
        const QString word = it.next().captured();
        if (word.startsWith(QLatin1Char('\'')))
            continue;
        const TableDef *def = findTableDef(word);
        // Only an exact SQL-name match counts, so "KADDIA" qualifies but a word equal to some
        // other name form does not; each table is listed once.
        if (def && def->sqlName().compare(word, Qt::CaseInsensitive) == 0 && !tables.contains(def->sqlName()))
            tables << def->sqlName();
    }
    return tables;
}

} // namespace

// A prepared statement with the tables it names, its column names shared by every Row it yields,
// and catalogue types per column; destroying it finalizes the statement.
struct Database::Cached
{
    sqlite3_stmt *stmt = nullptr;
    QStringList tables;
    QSharedPointer<const QStringList> columns;
    QList<std::optional<FieldType>> types;
    ~Cached() { sqlite3_finalize(stmt); }
};

void Database::setWorkFile(const QString &path)
{
    workFile() = path;
}

namespace {

QString sharedWorkFile()
{
    const QString program = paths().programFolder();
    return QFileInfo(program).isDir() ? program + QStringLiteral("/conexao.db")
                                      : QDir::tempPath() + QStringLiteral("/dia-ds-conexao.db");
}

} // namespace

// The override comes first; the configured data folder, when it exists, gets its own conexao.db;
// any other folder uses the shared work file.
QString Database::workFilePath(const QString &folder)
{
    if (!workFile().isEmpty())
        return workFile();
    const QString data = QDir::cleanPath(QFileInfo(paths().dataFolder()).absoluteFilePath());
    if (QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) == data && QFileInfo(data).isDir())
        return data + QStringLiteral("/conexao.db");
    return sharedWorkFile();
}

Database::Database(const QString &folder) : m_folder(QDir::cleanPath(folder))
{
    m_workFile = workFilePath(m_folder);
    const auto open = [this] {
        return sqlite3_open_v2(m_workFile.toUtf8().constData(), &m_db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                               watchedFilesVfs());
    };
    int rc = open();
    // The fallback applies only when the shared file was not the first try and there is no
    // override.
    if (rc != SQLITE_OK && m_workFile != sharedWorkFile() && workFile().isEmpty()) {
        // A data folder that cannot be written can still be read.
        sqlite3_close(m_db);
        m_workFile = sharedWorkFile();
        rc = open();
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError(StoreError::Kind::Other, QString(),
                         QStringLiteral("Não foi possível abrir o banco de dados em %1.").arg(m_folder));
    }
    // These settings are applied to whichever work file opened.
    disableQuotedLiterals(m_db);
    sqlite3_busy_timeout(m_db, kDefaultBusyMs);
    sqlite3_extended_result_codes(m_db, 0);
}

// Cached statements are finalized before the connection closes.
Database::~Database()
{
    m_statements.clear();
    sqlite3_close_v2(m_db);
}

// Catalogue names resolve to their file name; other names get ".DB" when they have no dot. The
// lookup in the folder ignores case, and the result is empty unless it is a regular file.
QString Database::tableFile(QStringView table) const
{
    QString name = table.toString();
    if (const TableDef *def = findTableDef(table))
        name = def->fileName;
    else if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".DB");
    const QString path = findEntryNoCase(m_folder, name);
    return QFileInfo(path).isFile() ? path : QString();
}

void Database::fail(int rc, const QString &table) const
{
    throwForResult(rc, table, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

// m_attached holds aliases oldest first; a hit moves the alias to the end, marking it most
// recently used.
void Database::use(QStringView table)
{
    const TableDef *def = findTableDef(table);
    const QString alias = def ? def->sqlName() : table.toString().section(QLatin1Char('.'), 0, 0);
    if (const int at = m_attached.indexOf(alias); at >= 0) {
        m_attached.move(at, m_attached.size() - 1);
        return;
    }
    const QString file = tableFile(table);
    const QString shown = def ? def->fileName : table.toString();
    if (file.isEmpty())
        throw StoreError(StoreError::Kind::Missing, shown,
                         QStringLiteral("Tabela %1 não encontrada.").arg(shown));
    // Access checks and recovery run before attaching; room is made last so the new file always
    // fits.
    checkAccess(file, shown);
    recoverInterruptedCommit(file, shown, m_workFile);
    makeRoom();

    sqlite3_stmt *attach = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "ATTACH DATABASE ?1 AS ?2", -1, &attach, nullptr);
    if (rc == SQLITE_OK) {
        bindValue(attach, 1, fileUri(file, "rw"));
        bindValue(attach, 2, alias);
        rc = sqlite3_step(attach);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_finalize(attach);
    if (rc != SQLITE_OK)
        fail(rc, alias);
    // Recorded before the shape check so release can detach the file again.
    m_attached << alias;

    // The file must hold its own table: an empty or foreign file is damaged.
    if (const int shape = checkTableShape(m_db, alias, alias); shape != SQLITE_OK) {
        release(alias);
        fail(shape, alias);
    }
}

void Database::release(QStringView table)
{
    const TableDef *def = findTableDef(table);
    const QString alias = def ? def->sqlName() : table.toString().section(QLatin1Char('.'), 0, 0);
    const int at = m_attached.indexOf(alias);
    if (at < 0)
        return;
    finalizeStatementsOn(alias);
    m_columns.remove(alias);
    const QString sql = QStringLiteral("DETACH DATABASE %1").arg(quoted(alias));
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, alias);
    m_attached.removeAt(at);
}

// Scans from the oldest; after a release the same index is looked at again because removeAt
// shifted the list. It stops below the limit or at the end.
void Database::makeRoom()
{
    // Inside a transaction only tables it has not touched can be detached.
    for (int i = 0; m_attached.size() >= kMaxAttached && i < m_attached.size();) {
        const QByteArray alias = m_attached.at(i).toUtf8();
        if (sqlite3_txn_state(m_db, alias.constData()) == SQLITE_TXN_NONE)
            release(m_attached.at(i));
        else
            ++i;
    }
}

// Statements naming the alias are dropped before its detach, since they refer to that schema.
void Database::finalizeStatementsOn(const QString &alias)
{
    for (auto it = m_statements.begin(); it != m_statements.end();) {
        if (it.value()->tables.contains(alias, Qt::CaseInsensitive))
            it = m_statements.erase(it);
        else
            ++it;
    }
}

void Database::attachNamedTables(const QString &sql)
{
    for (const QString &table : tablesNamedIn(sql))
        use(table);
}

// The cache key is the exact SQL text; one detached table discards the cached entry, and a fresh
// statement replaces it in the map.
sqlite3_stmt *Database::prepare(const QString &sql)
{
    auto cached = m_statements.value(sql);
    if (cached) {
        // Keep its tables attached (they may have been released since).
        for (const QString &table : cached->tables) {
            if (!m_attached.contains(table)) {
                cached.reset();
                break;
            }
            m_attached.move(m_attached.indexOf(table), m_attached.size() - 1);
        }
    }
    if (!cached) {
        const QStringList tables = tablesNamedIn(sql);
        for (const QString &table : tables)
            use(table);
        auto fresh = std::make_shared<Cached>();
        fresh->tables = tables;
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                          &fresh->stmt, nullptr);
        // The error names the statement's first table, or none if it names no catalogue table.
        if (rc != SQLITE_OK)
            fail(rc, tables.value(0));
        QStringList names;
        for (int i = 0; i < sqlite3_column_count(fresh->stmt); ++i)
            names << QString::fromUtf8(sqlite3_column_name(fresh->stmt, i));
        fresh->columns = QSharedPointer<const QStringList>::create(names);
        fresh->types = columnTypes(fresh->stmt);
        m_statements.insert(sql, fresh);
        cached = fresh;
    }
    // Every caller gets the statement rewound and without leftover parameter values.
    sqlite3_reset(cached->stmt);
    sqlite3_clear_bindings(cached->stmt);
    return cached->stmt;
}

bool Database::step(sqlite3_stmt *stmt, const QString &table)
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Reset before reporting, so the cached statement can be run again.
    sqlite3_reset(stmt);
    fail(rc, table);
}

namespace {

// Names the statement lacks give index 0 and are skipped: {"ins": x} binds ":ins" only. Parameters
// written with "@" or "$" are never found.
void bindNamed(sqlite3_stmt *stmt, const QVariantMap &params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // Names are accepted with or without their colon (":ins" or "ins").
        const QByteArray key = it.key().toUtf8();
        const QByteArray name = key.startsWith(':') ? key : ':' + key;
        const int index = sqlite3_bind_parameter_index(stmt, name.constData());
        if (index > 0)
            bindValue(stmt, index, it.value());
    }
}

} // namespace

QList<Row> Database::select(const QString &sql, const QVariantMap &params)
{
    sqlite3_stmt *stmt = prepare(sql);
    bindNamed(stmt, params);
    // Looked up again after prepare to reach the column types and names it stored.
    const auto cached = m_statements.value(sql);
    const QString table = cached->tables.value(0);
    QList<Row> rows;
    const int columns = sqlite3_column_count(stmt);
    while (step(stmt, table)) {
        QVector<QVariant> values(columns);
        for (int i = 0; i < columns; ++i) {
            const auto &type = cached->types.at(i);
            // Columns with a catalogue type are read as that type; others as SQLite returns them.
            values[i] = type ? columnValue(stmt, i, *type) : columnValue(stmt, i);
        }
        rows << Row(cached->columns, std::move(values));
    }
    // Rewound after the last row so the statement holds no read on its tables.
    sqlite3_reset(stmt);
    return rows;
}

QVariant Database::scalar(const QString &sql, const QVariantMap &params)
{
    const QList<Row> rows = select(sql, params);
    // Runs the whole select; null when there is no row.
    return rows.isEmpty() ? QVariant() : rows.first().value(0);
}

int Database::exec(const QString &sql, const QVariantMap &params)
{
    sqlite3_stmt *stmt = prepare(sql);
    bindNamed(stmt, params);
    const QString table = m_statements.value(sql)->tables.value(0);
    while (step(stmt, table)) {
    }
    sqlite3_reset(stmt);
    // Rows changed by the last finished INSERT, UPDATE or DELETE on this connection.
    return sqlite3_changes(m_db);
}

int Database::recordCount(QStringView table)
{
    const TableDef *def = findTableDef(table);
    const QString name = def ? def->sqlName() : table.toString();
    // Explicit because tablesNamedIn only finds catalogue names; a table outside the catalogue
    // would otherwise not be attached.
    use(name);
    return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(name))).toInt();
}

const QSet<QString> &Database::columns(QStringView table)
{
    const TableDef *def = findTableDef(table);
    // Cached per alias and upper-cased; release clears the entry, so a re-attached file is read
    // again.
    const QString alias = def ? def->sqlName() : table.toString().section(QLatin1Char('.'), 0, 0);
    use(alias);
    auto it = m_columns.find(alias);
    if (it == m_columns.end()) {
        QSet<QString> names;
        const QString literal = QLatin1Char('\'') + alias + QLatin1Char('\'');
        // The table lives in the attached schema of the same name, so the alias is passed as both
        // table and schema.
        for (const Row &row :
             select(QStringLiteral("SELECT name FROM pragma_table_info(%1, %1)").arg(literal)))
            names.insert(row.value(0).toString().toUpper());
        it = m_columns.insert(alias, names);
    }
    return *it;
}

void Database::setBusyTimeout(int ms)
{
    sqlite3_busy_timeout(m_db, ms);
}

bool Database::inTransaction() const
{
    return m_depth > 0;
}

QString Database::tablesInTransaction() const
{
    QStringList touched;
    QStringList attached;
    for (const QString &alias : m_attached) {
        attached << shownTableName(alias);
        if (sqlite3_txn_state(m_db, alias.toUtf8().constData()) != SQLITE_TXN_NONE)
            touched << shownTableName(alias);
    }
    // Lists the tables the open transaction touched, or every attached table when none is touched.
    return (touched.isEmpty() ? attached : touched).join(QStringLiteral(", "));
}

} // namespace diads::store
