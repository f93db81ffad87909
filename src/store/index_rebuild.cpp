/*
 * Rebuilds the data folder's indexes and then packs its tables, opening each one as an
 * ExclusiveTable. run() starts a progress gauge and runs the two phases inside a guard that
 * finishes the gauge. indexPhase() first strips the indexes of catalogue tables outside kOrder. It
 * then drops every index of each kOrder table and re-creates the catalogue's own. packPhase()
 * compacts each listed table except saidas. Errors are caught table by table and reported through
 * the prompter, so one failing table does not stop the others.
 */
#include "store/index_rebuild.h"

#include "core/paths.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "store/catalogue.h"
#include "store/exclusive_table.h"
#include "store/store_error.h"
#include "store/table_files.h"

#include <QFileInfo>

#include <algorithm>

namespace diads::store {

namespace {

// A catalogue name for tableDef() together with the name the messages show. The two differ for
// saidas and estimmee.
struct Entry
{
    const char *table;   // catalogue name
    const char *message; // as the messages write it
};

// The order of the rebuild, and the names its messages use for each table.
constexpr Entry kOrder[] = {
    {"CERTIFIC.DB", "CERTIFIC.DB"}, {"CFOP.DB", "CFOP.DB"},         {"CODICMS.DB", "CODICMS.DB"},
    {"Codigos.DB", "Codigos.DB"},   {"DECCAFE.DB", "DECCAFE.DB"},   {"DEDEMPRE.DB", "DEDEMPRE.DB"},
    {"DEDVLRRC.DB", "DEDVLRRC.DB"}, {"DIASIMPL.DB", "DIASIMPL.DB"}, {"ESTADOS.DB", "ESTADOS.DB"},
    {"LIGAS.DB", "LIGAS.DB"},       {"LOCAIS.DB", "LOCAIS.DB"},     {"MOVCAFE.DB", "MOVCAFE.DB"},
    {"MOVIMENT.DB", "MOVIMENT.DB"}, {"MUNICIP.DB", "MUNICIP.DB"},   {"KADCONTR.DB", "KADCONTR.DB"},
    {"KADDIA.DB", "KADDIA.DB"},     {"KADDIA2.DB", "KADDIA2.DB"},   {"UFIR.DB", "UFIR.DB"},
    {"DOCSTRAN.DB", "DOCSTRAN.DB"}, {"PROTOCS.DB", "PROTOCS.DB"},   {"saidas.DB", "SAIDAS.DB"},
    {"estimmee.DB", "ESTIMEE.DB"},  {"DEFSCFOP.DB", "DEFSCFOP.DB"}};

// kOrder has 23 entries, so the gauge stops moving after the twentieth table.
constexpr int kGaugeMaximum = 20;

QString fileOf(const QString &folder, const TableDef &def)
{
    // An empty path makes the ExclusiveTable constructor throw Missing, which the phases catch
    // like any other StoreError.
    const QString path = findEntryNoCase(folder, def.fileName);
    return QFileInfo(path).isFile() ? path : QString();
}

// Drops every index the file holds, whatever its name.
void dropAllIndexes(ExclusiveTable &table)
{
    for (const QString &sql : dropIndexSql(table.indexNames()))
        table.exec(sql);
}

// Finishes the gauge even when a phase throws, and does so before the closing message is shown.
class CursorGuard
{
public:
    explicit CursorGuard(Progress &progress) : m_progress(progress) {}
    ~CursorGuard() { m_progress.finish(); }

private:
    Progress &m_progress;
};

} // namespace

IndexRebuild::IndexRebuild(QString dataFolder, Prompter &prompter, Progress &progress)
    : m_folder(std::move(dataFolder)), m_prompter(prompter), m_progress(progress)
{
}

const QStringList &IndexRebuild::messageNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Entry &e : kOrder)
            list << QString::fromLatin1(e.message);
        return list;
    }();
    return names;
}

void IndexRebuild::run()
{
    {
        CursorGuard guard(m_progress);
        m_progress.start(QStringLiteral("Reindexando..."), kGaugeMaximum);
        indexPhase();
        packPhase();
    }
    m_prompter.information(QStringLiteral("Atenção"), QStringLiteral("Reorganização Completa."));
}

void IndexRebuild::indexPhase()
{
    // Tables outside the rebuild's list lose their indexes too, as their index
    // files would; a table that cannot be opened now is left alone.
    for (const TableDef &def : catalogue()) {
        // File names are compared without regard to case. Tables outside the data folder, or
        // already in kOrder, are skipped here.
        if (!def.inDataFolder || std::any_of(std::begin(kOrder), std::end(kOrder), [&](const Entry &e) {
                return def.fileName.compare(QLatin1String(e.table), Qt::CaseInsensitive) == 0;
            }))
            continue;
        try {
            // Any StoreError here is ignored: a missing, busy or damaged table keeps its indexes
            // and gives no message.
            ExclusiveTable table(fileOf(m_folder, def), def.sqlName());
            dropAllIndexes(table);
            table.commit();
        } catch (const StoreError &) {
        }
    }

    int done = 0;
    for (const Entry &entry : kOrder) {
        const TableDef &def = tableDef(QString::fromLatin1(entry.table));
        try {
            ExclusiveTable table(fileOf(m_folder, def), def.sqlName());
            dropAllIndexes(table);
            // Drops and creates share one exclusive transaction. If any statement fails, the
            // destructor rolls back and the table keeps its old indexes.
            for (const QString &sql : createIndexSql(def, def.sqlName()))
                table.exec(sql);
            table.commit();
        } catch (const StoreError &) {
            // Every StoreError kind, whether missing, damaged or busy, gives this same message.
            m_prompter.error(QStringLiteral("Erro"),
                             QStringLiteral("Tabela %1 está em uso!").arg(QLatin1String(entry.message)));
        }
        // With 23 tables and a maximum of 20, done reaches 20 and the last three tables do not
        // step the gauge.
        if (done < kGaugeMaximum) {
            ++done;
            m_progress.step();
        }
        // Runs for each table, whether it succeeded or failed.
        m_progress.idle();
    }
}

void IndexRebuild::packPhase()
{
    for (const Entry &entry : kOrder) {
        // saidas is re-indexed but never packed.
        if (qstrcmp(entry.table, "saidas.DB") == 0)
            continue;
        const TableDef &def = tableDef(QString::fromLatin1(entry.table));
        try {
            ExclusiveTable table(fileOf(m_folder, def), def.sqlName());
            // A table with key fields whose file has no index named exactly "PrimaryKey" counts as
            // damaged and is not compacted.
            if (!table.indexNames().contains(QStringLiteral("PrimaryKey")) && def.keyFields > 0)
                throw StoreError(StoreError::Kind::Damaged, def.fileName, QString());
            // Commits the empty exclusive transaction, then vacuums the file.
            table.compact();
        } catch (const StoreError &) {
            m_prompter.error(
                QStringLiteral("Erro"),
                QStringLiteral("Tabela %1 está com problemas!").arg(QLatin1String(entry.message)));
        }
        m_progress.idle();
    }
}

} // namespace diads::store
