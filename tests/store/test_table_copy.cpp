/*
 * Checks copyRows, which copies the rows of one table file into a second file made by
 * createTableFile and returns how many it copied. Each test writes a source file through raw
 * SQLite, copies it, and reads the destination back as text with consultar. The cases show that
 * the destination keeps its integrity and its PrimaryKey index, and that columns are matched by
 * name when the source declares them in another order.
 */
#include "store/table_files.h"
#include "store/table_rebuild.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace diads;
using namespace diads::store;

namespace {

// Returns every result row as strings. sqlite3_column_text renders stored reals as 1.0 and 2.0,
// which is why the expected values carry a decimal.
QList<QStringList> consultar(const QString &arquivo, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    QList<QStringList> linhas;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList linha;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            linha << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
        linhas << linha;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return linhas;
}

void executar(const QString &arquivo, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

class TestTableCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Both folders are emptied and recreated before each test, because m_dir lives for the
        // whole test object.
        m_origem = QDir(m_dir.path()).filePath(QStringLiteral("origem"));
        m_destino = QDir(m_dir.path()).filePath(QStringLiteral("destino"));
        QDir(m_origem).removeRecursively();
        QDir(m_destino).removeRecursively();
        QDir().mkpath(m_origem);
        QDir().mkpath(m_destino);
    }

    // A whole table of the catalogue's columns comes over with every row, its
    // keys and the count of what was copied.
    void tabelaInteira()
    {
        const TableDef &def = tableDef(u"KADDIA2.DB");
        const QString origem = createTableFile(m_origem, def);
        executar(origem, "INSERT INTO KADDIA2 (CDINSCEST, DTREF, NRLINHA, VLCONTABIL) VALUES "
                         "('B','03/2005','0002',2), ('A','03/2005','0001',1), ('B','03/2005','0001',3)");
        const QString destino = createTableFile(m_destino, def);
        // The three rows were inserted out of key order and are read back sorted. The integer 1
        // comes back as 1.0, so the destination holds it as a real.
        QCOMPARE(copyRows(origem, destino, def), 3);
        QCOMPARE(consultar(destino, "SELECT CDINSCEST, NRLINHA, VLCONTABIL FROM KADDIA2 ORDER BY 1, 2"),
                 (QList<QStringList>{{"A", "0001", "1.0"}, {"B", "0001", "3.0"}, {"B", "0002", "2.0"}}));
        QCOMPARE(consultar(destino, "PRAGMA integrity_check"), QList<QStringList>{{"ok"}});
        QCOMPARE(consultar(destino, "SELECT name FROM sqlite_master WHERE type='index'"),
                 QList<QStringList>{{"PrimaryKey"}});
    }

    // The same columns in another order are copied by name, never by position.
    void colunasEmOutraOrdem()
    {
        const TableDef &def = tableDef(u"KADDIA2.DB");
        const QString origem = QDir(m_origem).filePath(QStringLiteral("KADDIA2.DB"));
        // The source declares VLBASE before VLCONTABIL, so a copy by position would swap the 1 and
        // the 2.
        executar(origem, "CREATE TABLE \"KADDIA2\" (\"CDINSCEST\" CHAR(12), \"DTREF\" CHAR(7), \"NRLINHA\" "
                         "CHAR(4), \"VLBASE\" DOUBLE, \"VLCONTABIL\" DOUBLE, \"VLIMPOSTO\" DOUBLE, "
                         "\"VLISENTOS\" DOUBLE, \"VLOUTROS\" DOUBLE);"
                         "INSERT INTO KADDIA2 (CDINSCEST, DTREF, NRLINHA, VLCONTABIL, VLBASE) VALUES "
                         "('A','03/2005','0001',1,2)");
        const QString destino = createTableFile(m_destino, def);
        QCOMPARE(copyRows(origem, destino, def), 1);
        QCOMPARE(consultar(destino, "SELECT VLCONTABIL, VLBASE FROM KADDIA2"),
                 (QList<QStringList>{{"1.0", "2.0"}}));
    }

private:
    QTemporaryDir m_dir;
    QString m_origem;
    QString m_destino;
};

QTEST_GUILESS_MAIN(TestTableCopy)
#include "test_table_copy.moc"
