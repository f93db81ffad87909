// Backup and restore on the generated data folder (5,000 taxpayers, 1.24 million
// lines), against an INSERT ... SELECT of the same rows into empty tables in the
// same run.

#include "generated_folder.h"
#include "private_root.h"
#include "prompter_silencioso.h"

#include "backup/copia_seguranca.h"
#include "core/paths.h"
#include "core/progress.h"
#include "store/tables.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

using namespace diads;
using namespace diads::bench;

namespace {

// state.range(0): 0 with SQLite's defaults (a durable commit, as a backup needs),
// 1 without journal or sync (the rows only reach the page cache).
void BM_InsertSelectBaseline(benchmark::State &state)
{
    // The VRTE below is read from paths() only after privateRoot() has run, and every benchmark in
    // this file calls privateRoot() first.
    privateRoot();
    const QString dados = paths().dataFolder();
    for (auto _ : state) {
        // The fresh destination folder and its empty tables are made while timing is paused, so
        // only the row copies below are measured.
        state.PauseTiming();
        QTemporaryDir destino;
        for (const QString &tabela : copia::CopiaSeguranca::tabelas())
            store::createTableFile(destino.path(), store::tableDef(tabela), {}, false, false);
        state.ResumeTiming();
        for (const QString &tabela : copia::CopiaSeguranca::tabelas()) {
            const store::TableDef &def = store::tableDef(tabela);
            sqlite3 *db = nullptr;
            // The destination file, named after the table, is opened as "main". The source data
            // folder's copy is attached to it as "o".
            sqlite3_open(QFile::encodeName(QDir(destino.path()).filePath(tabela)).constData(), &db);
            const QString sql =
                QStringLiteral("%1ATTACH '%2' AS o; INSERT INTO main.%3 SELECT * FROM o.%3;")
                    .arg(state.range(0) == 1
                             ? QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; ")
                             : QString(),
                         findEntryNoCase(dados, tabela), def.sqlName());
            sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
    }
}

// Each iteration takes a full backup to drive 'C' with an empty selection list, using the silent
// prompter and no progress reporting.
void BM_CopiaTotal(benchmark::State &state)
{
    privateRoot();
    PrompterSilencioso prompter;
    NoProgress progresso;
    for (auto _ : state)
        copia::CopiaSeguranca(prompter, progresso).copiar(QLatin1Char('C'), {});
}

// A restore needs an existing backup, so one copy to 'C' is made before the loop and is left out
// of the timing. Each iteration then restores it in Limpar mode.
void BM_RestauraLimpar(benchmark::State &state)
{
    privateRoot();
    PrompterSilencioso prompter;
    NoProgress progresso;
    copia::CopiaSeguranca(prompter, progresso).copiar(QLatin1Char('C'), {});
    for (auto _ : state)
        copia::CopiaSeguranca(prompter, progresso)
            .restaurar(QLatin1Char('C'), copia::ModoRestauracao::Limpar);
}

// One taxpayer's year (12 DIA-ICMS of 62 lines, plus its four of 2004) merged
// back over the whole data folder, overwriting.
void BM_MesclaAnoDeUmContribuinte(benchmark::State &state)
{
    // Before timing, taxpayer 0 gets a DIA-ICMS for each month of 2005. A month already in kaddia
    // is skipped, so a second run of the benchmark adds no duplicate declarations.
    privateRoot();
    PrompterSilencioso prompter;
    NoProgress progresso;
    const QString ie = inscricao(0);
    {
        store::Database db(paths().dataFolder());
        store::Transaction t(db);
        store::Table dia(db, u"KADDIA.DB");
        store::Table linhas(db, u"KADDIA2.DB");
        for (int mes = 1; mes <= 12; ++mes) {
            // For mes 3 this gives "03/2005".
            const QString ref = QStringLiteral("%1/2005").arg(mes, 2, 10, QLatin1Char('0'));
            if (!db.select(QStringLiteral("select 1 from kaddia where CDINSCEST = :ie and DTREF = :ref"),
                           {{QStringLiteral("ie"), ie}, {QStringLiteral("ref"), ref}})
                     .isEmpty())
                continue;
            store::Record r = dia.newRecord();
            r.setValue(u"CDINSCEST", ie);
            r.setValue(u"DTREF", ref);
            r.setValue(u"STTIPO", 0);
            dia.post(r);
            // The taxpayer's generated lines are reused with DTREF moved to the new month, and
            // they are appended as one batch per month.
            QList<store::Record> lote = lines(0);
            for (store::Record &l : lote)
                l.setValue(u"DTREF", ref);
            linhas.appendBatch(lote);
        }
        t.commit();
    }
    QDir().mkpath(paths().translate(QStringLiteral("D:\\")));
    // Only this taxpayer's inscrição is passed in the list. Every iteration restores that one
    // backup in Sobrepor mode over the whole data folder.
    copia::CopiaSeguranca(prompter, progresso).copiar(QLatin1Char('D'), {ie});
    for (auto _ : state)
        copia::CopiaSeguranca(prompter, progresso)
            .restaurar(QLatin1Char('D'), copia::ModoRestauracao::Sobrepor);
}

} // namespace

// Arg(0) and Arg(1) register the default-durability and the no-journal variants as two separate
// runs. Each benchmark runs a fixed number of iterations.
BENCHMARK(BM_InsertSelectBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopiaTotal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RestauraLimpar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MesclaAnoDeUmContribuinte)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
