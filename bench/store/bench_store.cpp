/*
 * Benchmarks appending a batch of KADDIA2.DB lines through store::Table against a hand-written
 * SQLite insert loop over the same rows, and times finding one KADDIA.DB declaration together with
 * its KADDIA2.DB lines. The append benchmarks share rows and freshKaddia2, so each iteration fills
 * a new empty table file. Setup and closing run with timing paused, so only the insertion is
 * measured.
 */
#include "generated_folder.h"

#include "store/tables.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>

using namespace diads;
using namespace diads::bench;

namespace {

// Concatenates lines(d) for declarations 0 to declarations-1 in order; zero declarations gives an
// empty list.
QList<store::Record> rows(int declarations)
{
    QList<store::Record> records;
    for (int d = 0; d < declarations; ++d)
        records << lines(d);
    return records;
}

// The same rows as plain C values, for the baseline.
struct PlainRow
{
    // Converted to UTF-8 before timing starts; the buffers are bound with SQLITE_STATIC, so they
    // must stay alive through each sqlite3_step.
    QByteArray ie, ref, nr;
    // Record columns 3 to 7 in order; where null[i] is set, the value is bound as SQL NULL and
    // values[i] is ignored.
    double values[5];
    bool null[5];
};

std::vector<PlainRow> plainRows(const QList<store::Record> &records)
{
    std::vector<PlainRow> plain;
    plain.reserve(records.size());
    for (const store::Record &r : records) {
        PlainRow p{
            r.text(u"CDINSCEST").toUtf8(), r.text(u"DTREF").toUtf8(), r.text(u"NRLINHA").toUtf8(), {}, {}};
        for (int i = 0; i < 5; ++i) {
            p.null[i] = r.value(3 + i).isNull();
            p.values[i] = r.value(3 + i).toDouble();
        }
        plain.push_back(p);
    }
    return plain;
}

QString freshKaddia2(QTemporaryDir &dir)
{
    // Deleting the previous file first means no iteration inserts into a table that already holds
    // an earlier iteration's rows.
    QDir(dir.path()).remove(QStringLiteral("KADDIA2.DB"));
    return store::createTableFile(dir.path(), store::tableDef(u"KADDIA2.DB"));
}

void BM_BatchAppend_Store(benchmark::State &state)
{
    generatedFolder(); // the work file lives in its program folder
    // The argument counts lines: for example, 124000 becomes 124000 / kLines declarations, rounded
    // down.
    const QList<store::Record> records = rows(int(state.range(0)) / GeneratedFolder::kLines);
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        freshKaddia2(dir);
        {
            // Database and Table are scoped so their destruction runs before timing resumes,
            // leaving only appendBatch timed.
            store::Database db(dir.path());
            store::Table table(db, u"KADDIA2.DB");
            state.ResumeTiming();
            table.appendBatch(records);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records.size());
}

void BM_BatchAppend_SqliteBaseline(benchmark::State &state)
{
    generatedFolder();
    const std::vector<PlainRow> plain = plainRows(rows(int(state.range(0)) / GeneratedFolder::kLines));
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = freshKaddia2(dir);
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO KADDIA2 (CDINSCEST,DTREF,NRLINHA,VLCONTABIL,VLBASE,VLIMPOSTO,VLISENTOS,VLOUTROS) "
            "VALUES (?1,?2,?3,?4,?5,?6,?7,?8)",
            -1, &stmt, nullptr);
        state.ResumeTiming();
        // BEGIN and COMMIT are timed; without them SQLite's autocommit would make each row its own
        // transaction.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const PlainRow &p : plain) {
            sqlite3_bind_text(stmt, 1, p.ie.constData(), int(p.ie.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, p.ref.constData(), int(p.ref.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, p.nr.constData(), int(p.nr.size()), SQLITE_STATIC);
            for (int i = 0; i < 5; ++i)
                p.null[i] ? sqlite3_bind_null(stmt, 4 + i) : sqlite3_bind_double(stmt, 4 + i, p.values[i]);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * qint64(plain.size()));
}

// One declaration by its key, then the range of its lines.
void BM_FindDeclarationWithLines(benchmark::State &state)
{
    const GeneratedFolder &folder = generatedFolder();
    store::Database db(folder.dataFolder);
    store::Table dia(db, u"KADDIA.DB");
    store::Table lines(db, u"KADDIA2.DB");
    // The fixed seed replays the same declarations on every run and repetition.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, GeneratedFolder::kDeclarations - 1);
    for (auto _ : state) {
        const int d = pick(random);
        // Declaration d belongs to taxpayer d % kTaxpayers; the same two-value key finds the
        // record and the range of lines.
        const QVariantList key{inscricao(d % GeneratedFolder::kTaxpayers), referencia(d)};
        auto record = dia.find(key);
        auto range = lines.range(key);
        // A missing record or a line count other than kLines means the generated data is not as
        // expected, so the run fails.
        if (!record || range.size() != GeneratedFolder::kLines)
            state.SkipWithError("declaration not found");
        benchmark::DoNotOptimize(range);
    }
}

} // namespace

BENCHMARK(BM_BatchAppend_Store)->Arg(124000)->Arg(1240000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BatchAppend_SqliteBaseline)
    ->Arg(124000)
    ->Arg(1240000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_FindDeclarationWithLines)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
