/*
 * Builds the benchmarks' shared data folder on first use and supplies the deterministic keys and
 * line rows it is filled with. generatedFolder points the global paths at the root and, unless a
 * completion marker is present, recreates the data folder and writes the taxpayers, then the
 * declarations and their lines in batches. inscricao and referencia map an index to the same keys
 * everywhere, so lines(d) yields rows that belong to declaration d's record.
 */
#include "generated_folder.h"

#include "core/paths.h"
#include "store/tables.h"

#include <QDate>

#include <QDir>
#include <QFileInfo>

namespace diads::bench {

QString inscricao(int taxpayer)
{
    // Adds the index to 80,000,000, pads the result to nine digits and groups them 3.3.2-1, so
    // taxpayer 42 gives 080000042, written 080.000.04-2.
    const QString digits = QStringLiteral("%1").arg(80000000 + taxpayer, 9, 10, QLatin1Char('0'));
    return digits.mid(0, 3) + QLatin1Char('.') + digits.mid(3, 3) + QLatin1Char('.') + digits.mid(6, 2) +
           QLatin1Char('-') + digits.mid(8, 1);
}

QString referencia(int declaration)
{
    // Declarations pass through every taxpayer once per month: with 5,000 taxpayers, declaration
    // 12,345 has month index 2 and becomes 03/2004.
    const int month = declaration / GeneratedFolder::kTaxpayers; // 0..3
    return QStringLiteral("%1/2004").arg(month + 1, 2, 10, QLatin1Char('0'));
}

// The line numbers of the 2004 layout, as the project's reference data holds them.
QStringList layout2004()
{
    QStringList numbers;
    // Only reference rows of type 1 that start on 1 January 2004 are kept, in the order the
    // reference data lists them.
    for (const store::Record &row : store::referenceRows(store::tableDef(u"DEFSCFOP.DB"))) {
        if (row.text(u"tpcfop") == QLatin1String("1") &&
            row.value(u"dtinicial").toDate() == QDate(2004, 1, 1))
            numbers << row.text(u"idkaddia2");
    }
    return numbers;
}

QList<store::Record> lines(int declaration)
{
    // Both are worked out on the first call and shared by every later call, so the reference data
    // is scanned only once.
    static const store::TableDef &def = store::tableDef(u"KADDIA2.DB");
    static const QStringList numbers = layout2004();
    const QString ie = inscricao(declaration % GeneratedFolder::kTaxpayers);
    const QString ref = referencia(declaration);
    QList<store::Record> records;
    for (int i = 0; i < GeneratedFolder::kLines; ++i) {
        store::Record r(def);
        r.setValue(0, ie);
        r.setValue(1, ref);
        r.setValue(2, numbers.value(i));
        r.setValue(3, 1000.0 + i);
        r.setValue(4, 500.25 + i);
        r.setValue(5, 85.04);
        // Column 6 is set only on every third line (0, 3, …, 60), which is 21 of the 62.
        if (i % 3 == 0)
            r.setValue(6, 12.5);
        records << r;
    }
    return records;
}

const GeneratedFolder &generatedFolder()
{
    // A function-local static, so this runs once per process; setPaths is called before the marker
    // check, even when the folder already exists.
    static const GeneratedFolder folder = [] {
        GeneratedFolder f;
        f.root = qEnvironmentVariable("DIADS_BENCH_ROOT", QStringLiteral("/tmp/dia-ds-bench"));
        setPaths(Paths(f.root));
        QDir().mkpath(paths().programFolder());
        f.dataFolder = paths().dataFolder();
        // The marker is written only after every batch has been appended, so a folder left
        // half-built by an interrupted run is removed and built again.
        if (QFileInfo(f.dataFolder + QStringLiteral("/.completo")).exists())
            return f;
        QDir(f.dataFolder).removeRecursively();
        store::createDataFolder(f.dataFolder);
        store::Database db(f.dataFolder);
        store::Table contr(db, u"KADCONTR.DB");
        QList<store::Record> taxpayers;
        for (int t = 0; t < GeneratedFolder::kTaxpayers; ++t) {
            store::Record r = contr.newRecord();
            r.setValue(u"NRINSCEST", inscricao(t));
            r.setValue(u"DSRAZAOSOC", QStringLiteral("Contribuinte %1 Ltda").arg(t));
            r.setValue(u"TPDOC", 0);
            r.setValue(u"STCAFE", QStringLiteral("N"));
            taxpayers << r;
        }
        contr.appendBatch(taxpayers);
        store::Table dia(db, u"KADDIA.DB");
        store::Table kaddia2(db, u"KADDIA2.DB");
        QList<store::Record> records;
        QList<store::Record> allLines;
        for (int d = 0; d < GeneratedFolder::kDeclarations; ++d) {
            store::Record r = dia.newRecord();
            r.setValue(u"CDINSCEST", inscricao(d % GeneratedFolder::kTaxpayers));
            r.setValue(u"DTREF", referencia(d));
            r.setValue(u"STTIPO", 0);
            r.setValue(u"DIATIPO", d % 2);
            r.setValue(u"VLDEBPER", 1234.56);
            records << r;
            allLines << lines(d);
            // Lines are flushed once 100,000 have gathered, which keeps memory bounded: at 62 per
            // declaration, that is every 1,613 declarations (100,006 rows).
            if (allLines.size() >= 100000) {
                kaddia2.appendBatch(allLines);
                allLines.clear();
            }
        }
        dia.appendBatch(records);
        kaddia2.appendBatch(allLines);
        QFile done(f.dataFolder + QStringLiteral("/.completo"));
        done.open(QIODevice::WriteOnly);
        return f;
    }();
    return folder;
}

} // namespace diads::bench
