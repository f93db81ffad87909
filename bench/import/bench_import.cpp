/*
 * Measures the load-file import in four ways: reading and converting the lines alone, the full
 * import into a fresh data folder with its taxpayers registered, the import of coffee items, and a
 * baseline that inserts the same rows with plain prepared SQLite statements. Load files and
 * imported rows are built once per size and cached in function statics. Each timed run gets a new
 * folder from pastaComContribuintes under one temporary directory, and folder setup and teardown
 * stay outside the timer.
 */
#include "carga_gerada.h"
#include "prompter_silencioso.h"

#include "core/progress.h"
#include "import/campos_carga.h"
#include "import/importacao_carga.h"
#include "import/leitor_carga.h"
#include "import/log_carga.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/record.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace diads;
using namespace diads::bench;

namespace {

// Generates the load file for a declaration count on its first request and returns the cached
// bytes afterwards.
const QByteArray &carga(int declaracoes)
{
    static QHash<int, QByteArray> cargas;
    auto it = cargas.find(declaracoes);
    if (it == cargas.end())
        it = cargas.insert(declaracoes, cargaDia2004(declaracoes));
    return it.value();
}

// One temporary directory for the whole process, removed when it is destroyed at exit.
QTemporaryDir &pastaTemporaria()
{
    static QTemporaryDir dir;
    return dir;
}

// Reading alone: every line split into its fields and converted, as the import
// reads them, without the tables.
void BM_LerCarga(benchmark::State &state)
{
    // Copied because QBuffer needs a non-const byte array; the cached load itself is not touched.
    QByteArray dados = carga(int(state.range(0)));
    const store::TableDef &kaddia = store::tableDef(u"KADDIA.DB");
    const store::TableDef &kaddia2 = store::tableDef(u"KADDIA2.DB");
    const carga::LayoutResumo &resumo = carga::camposLinhaResumo(false);
    for (auto _ : state) {
        QBuffer arquivo(&dados);
        arquivo.open(QIODevice::ReadOnly);
        carga::LeitorCarga leitor(arquivo);
        store::Record declaracao(kaddia);
        qint64 linhas = 0;
        while (leitor.proxima()) {
            const QByteArray &l = leitor.linha();
            // The line is skipped before front() is read, since an empty line has no first byte.
            if (l.isEmpty())
                continue;
            // Lines starting with 5 become summary-line records. Lines starting with 2 to 4 fill
            // one declaration record, and a 2 starts a new one. Any other leading character is
            // ignored.
            if (l.front() == '5') {
                store::Record linha(kaddia2);
                benchmark::DoNotOptimize(carga::lerCampo(l, resumo.codigo));
                benchmark::DoNotOptimize(carga::preencherRegistro(linha, l, resumo.valores));
                ++linhas;
            } else if (l.front() >= '2' && l.front() <= '4') {
                if (l.front() == '2')
                    declaracao = store::Record(kaddia);
                benchmark::DoNotOptimize(
                    carga::preencherRegistro(declaracao, l, carga::camposRegistro(l.front()), {true, false}));
            }
        }
        benchmark::DoNotOptimize(linhas);
    }
    // Throughput is the load size multiplied by the number of iterations run.
    state.SetBytesProcessed(state.iterations() * dados.size());
}

// Times the import of `dados` into a fresh copy of a data folder with
// `contribuintes` taxpayers registered (declaring coffee with `cafe`); a run
// whose log holds more than the final summary, or that leaves other than
// `itensCafe` coffee items, fails the benchmark.
void medirImportacao(benchmark::State &state, QByteArray &dados, int contribuintes, bool cafe = false,
                     int itensCafe = 0)
{
    PrompterSilencioso prompter;
    NoProgress progresso;
    for (auto _ : state) {
        // Creating the folder, opening it and setting up the import all happen outside the timer;
        // only importar is measured.
        state.PauseTiming();
        const QString pasta = pastaComContribuintes(pastaTemporaria().path(), contribuintes, cafe);
        {
            store::Database db(pasta);
            QBuffer arquivo(&dados);
            arquivo.open(QIODevice::ReadOnly);
            QStringList linhasLog;
            carga::LogCarga log([&](const QString &l) { linhasLog << l; });
            carga::ImportacaoCarga importacao(db, prompter, progresso);
            state.ResumeTiming();
            importacao.importar(arquivo, log);
            state.PauseTiming();
            const QVariant itens = db.scalar(QStringLiteral("select count(*) from movcafe"));
            // A clean run logs exactly the seven summary lines. Anything else, or a movcafe count
            // different from itensCafe, stops the benchmark with the first log line as its
            // message.
            if (linhasLog.size() != 7 || itens.toInt() != itensCafe) { // the final summary only
                state.SkipWithError(qPrintable(linhasLog.first()));
                break;
            }
        }
        // Timing resumes only after the block closes, so closing the database and destroying the
        // import objects are untimed too.
        state.ResumeTiming();
    }
    // MB is the load file's size in millions of bytes, not a rate.
    state.counters["MB"] = double(dados.size()) / 1e6;
}

// The import of the file into a data folder with its taxpayers registered.
void BM_ImportarCarga(benchmark::State &state)
{
    const int declaracoes = int(state.range(0));
    QByteArray dados = carga(declaracoes);
    // One taxpayer is registered for each declaration.
    medirImportacao(state, dados, declaracoes);
    state.SetItemsProcessed(state.iterations() * declaracoes);
}

// The import of 10,000 coffee items with their certificates, in declarations of
// range(1) items (one declaration of 10,000 is the most the rules of one document
// have to look at).
void BM_ImportarCafe(benchmark::State &state)
{
    const int itens = int(state.range(0));
    const int porDeclaracao = int(state.range(1));
    QByteArray dados = cargaCafe(itens, porDeclaracao);
    // Registers enough taxpayers for the declarations the items are split into, rounding up:
    // 10,000 items at 100 each need 100 taxpayers, and at 10,000 each just 1.
    medirImportacao(state, dados, (itens + porDeclaracao - 1) / porDeclaracao, true, itens);
    state.SetItemsProcessed(state.iterations() * itens);
}

// The rows the import leaves, read back once.
struct Linhas
{
    // Each row is held as its column values, in the order select * returns them.
    QList<QVariantList> kaddia, kaddia2;
    // The field names of the KADDIA.DB definition, which the baseline uses as its column list.
    QStringList colunasKaddia;
};

// Runs the real import once per size into its own folder and keeps the rows it leaves, so the
// baseline inserts exactly what the import wrote.
const Linhas &linhasImportadas(int declaracoes)
{
    static QHash<int, Linhas> prontas;
    auto it = prontas.find(declaracoes);
    if (it != prontas.end())
        return it.value();
    const QString pasta = pastaComContribuintes(pastaTemporaria().path(), declaracoes);
    Linhas l;
    {
        store::Database db(pasta);
        QByteArray dados = carga(declaracoes);
        QBuffer arquivo(&dados);
        arquivo.open(QIODevice::ReadOnly);
        PrompterSilencioso prompter;
        NoProgress progresso;
        carga::LogCarga log([](const QString &) {});
        carga::ImportacaoCarga(db, prompter, progresso).importar(arquivo, log);
        for (const store::FieldDef &f : store::tableDef(u"KADDIA.DB").fields)
            l.colunasKaddia << f.name;
        for (const store::Row &r : db.select(QStringLiteral("select * from kaddia"))) {
            QVariantList v;
            for (int i = 0; i < r.size(); ++i)
                v << r.value(i);
            l.kaddia << v;
        }
        for (const store::Row &r : db.select(QStringLiteral("select * from kaddia2"))) {
            QVariantList v;
            for (int i = 0; i < r.size(); ++i)
                v << r.value(i);
            l.kaddia2 << v;
        }
    }
    return prontas.insert(declaracoes, l).value();
}

// Binds a value according to its QVariant type: null, double, integer, or else text. Text is
// converted to UTF-8 and kept in textos, because SQLITE_STATIC tells SQLite not to copy it, so the
// buffer must outlive sqlite3_step for that row.
void bind(sqlite3_stmt *stmt, int i, const QVariant &v, QList<QByteArray> &textos)
{
    if (v.isNull())
        sqlite3_bind_null(stmt, i);
    else if (v.typeId() == QMetaType::Double)
        sqlite3_bind_double(stmt, i, v.toDouble());
    else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        sqlite3_bind_int64(stmt, i, v.toLongLong());
    else {
        textos << v.toString().toUtf8();
        sqlite3_bind_text(stmt, i, textos.last().constData(), int(textos.last().size()), SQLITE_STATIC);
    }
}

// The baseline: a plain prepared insert of the same rows (declarations and
// lines) in one transaction, on the same fresh files.
void BM_InserirBaseline(benchmark::State &state)
{
    const int declaracoes = int(state.range(0));
    const Linhas &linhas = linhasImportadas(declaracoes);
    for (auto _ : state) {
        state.PauseTiming();
        const QString pasta = pastaComContribuintes(pastaTemporaria().path(), declaracoes);
        // KADDIA2.DB is opened as the main schema and KADDIA.DB is attached as KADDIA, so one
        // connection and one transaction cover both files.
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QDir(pasta).filePath(QStringLiteral("KADDIA2.DB")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray attach =
            "ATTACH '" + QDir(pasta).filePath(QStringLiteral("KADDIA.DB")).toUtf8() + "' AS KADDIA";
        sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
        QStringList marcas;
        // Numbered placeholders ?1..?n, one for each KADDIA.DB field, matching the explicit column
        // list.
        for (int i = 1; i <= linhas.colunasKaddia.size(); ++i)
            marcas << QStringLiteral("?%1").arg(i);
        sqlite3_stmt *insereDia = nullptr;
        sqlite3_prepare_v2(
            db,
            QStringLiteral("INSERT INTO KADDIA.KADDIA (%1) VALUES (%2)")
                .arg(linhas.colunasKaddia.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')))
                .toUtf8()
                .constData(),
            -1, &insereDia, nullptr);
        sqlite3_stmt *insereLinha = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO main.KADDIA2 VALUES (?1,?2,?3,?4,?5,?6,?7,?8)", -1, &insereLinha,
                           nullptr);
        // Only the transaction, the binding, the stepping and the commit are timed.
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        QList<QByteArray> textos;
        const auto inserir = [&](sqlite3_stmt *stmt, const QList<QVariantList> &registros) {
            for (const QVariantList &r : registros) {
                for (int i = 0; i < r.size(); ++i)
                    bind(stmt, i + 1, r.at(i), textos);
                sqlite3_step(stmt);
                sqlite3_reset(stmt);
                // Cleared only after the reset, once SQLite no longer needs the row's text
                // buffers.
                textos.clear();
            }
        };
        inserir(insereDia, linhas.kaddia);
        inserir(insereLinha, linhas.kaddia2);
        // A failed commit skips the benchmark and reports SQLite's error message.
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        // Finalizing the statements and closing the connection stay untimed, like the setup.
        state.PauseTiming();
        sqlite3_finalize(insereDia);
        sqlite3_finalize(insereLinha);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["linhas"] = double(linhas.kaddia2.size());
    state.SetItemsProcessed(state.iterations() * declaracoes);
}

} // namespace

BENCHMARK(BM_LerCarga)->Arg(10000)->Unit(benchmark::kMillisecond);
// Two iterations each, because every run builds a new folder and imports into it.
BENCHMARK(BM_ImportarCarga)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
// Either 100 declarations of 100 items each, or one declaration holding all 10,000 items.
BENCHMARK(BM_ImportarCafe)
    ->Args({10000, 100})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_InserirBaseline)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
