/*
 * Times opening a DIA declaration, recomputing after a typed value, and the MEE estimate, all on a
 * folder built once by pastaGerada(). pastaGerada() points the paths at the root and reuses the
 * data folder when its ".completo" marker exists. Otherwise it writes the 2004 VRTE, the
 * declarations, and lines numbered from the January 2004 layout, then writes the marker last. The
 * open and estimate benchmarks pick declarations with sorteada() and time each iteration
 * themselves, and relatarMediana() reports the median of those timings as median_ms.
 */
#include "core/paths.h"
#include "dia/documento_dia.h"
#include "dia/estimativa_mee.h"
#include "dia/modelo_linhas.h"
#include "prompter_silencioso.h"
#include "store/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The declaration's costs on a folder of 5,000 taxpayers with four declarations
// each (01/2004 to 04/2004, half DIA-ICMS and half DS; 20,000 records and 1.24
// million summary lines numbered by the 2004 layout), made once under
// $DIADS_BENCH_DIA_ROOT (default /tmp/dia-ds-bench-dia) and reused by later runs.

using namespace diads;
using namespace diads::dia;

namespace {

constexpr int kContribuintes = 5000;
constexpr int kMeses = 4;
// 5,000 × 4 gives 20,000 declarations.
constexpr int kDeclaracoes = kContribuintes * kMeses;

QString inscricao(int contribuinte)
{
    // Taxpayer 42 gives "070000042", which is formatted as "070.000.04-2".
    const QString d = QStringLiteral("%1").arg(70000000 + contribuinte, 9, 10, QLatin1Char('0'));
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 2) + QLatin1Char('-') +
           d.mid(8, 1);
}

QString referencia(int declaracao)
{
    // Declarations 0 to 4,999 fall in "01/2004", and 15,000 to 19,999 in "04/2004".
    return QStringLiteral("%1/2004").arg(declaracao / kContribuintes + 1, 2, 10, QLatin1Char('0'));
}

using bench::PrompterSilencioso;

QString pastaGerada()
{
    static const QString pasta = [] {
        const QString raiz =
            qEnvironmentVariable("DIADS_BENCH_DIA_ROOT", QStringLiteral("/tmp/dia-ds-bench-dia"));
        setPaths(Paths(raiz));
        QDir().mkpath(paths().programFolder());
        const QString dados = paths().dataFolder();
        if (QFileInfo::exists(dados + QStringLiteral("/.completo")))
            return dados;
        QDir(dados).removeRecursively();
        store::createDataFolder(dados);
        store::Database db(dados);
        store::Table ufir(db, u"UFIR.DB");
        for (int mes = 1; mes <= 12; ++mes) {
            store::Record r = ufir.newRecord();
            r.setValue(u"AAMMREF", QStringLiteral("2004%1").arg(mes, 2, 10, QLatin1Char('0')));
            // For mes 3 the value is 1.53.
            r.setValue(u"VLUFIR", 1.5 + mes / 100.0);
            ufir.post(r);
        }
        // The layout is read once, for 01/2004, and its lines are used for every month.
        const ModeloLinhas modelo = ModeloLinhas::ler(db, MesReferencia(2004, 1));
        store::Table kaddia(db, u"KADDIA.DB");
        store::Table kaddia2(db, u"KADDIA2.DB");
        QList<store::Record> declaracoes;
        QList<store::Record> linhas;
        for (int d = 0; d < kDeclaracoes; ++d) {
            const QString ie = inscricao(d % kContribuintes);
            const QString ref = referencia(d);
            DeclaracaoDia decl = DeclaracaoDia::nova(ie, *MesReferencia::fromMMAAAA(ref));
            // Because 5,000 is even, d and d % kContribuintes have the same parity. All four
            // declarations of an odd-numbered taxpayer are therefore DS, and all four of an
            // even-numbered taxpayer are DIA-ICMS.
            decl.setTipo(d % 2 ? DiaTipo::Ds : DiaTipo::DiaIcms);
            decl.setValor(u"VLDEBPER", Money(1234.56));
            decl.setValor(u"VLAGUA", Money(12.5));
            declaracoes << decl.registro();
            int i = 0;
            for (const DefinicaoLinha &def : modelo.linhas()) {
                LinhaDia l = LinhaDia::nova(ie, ref, def.numero());
                // i counts the declaration's lines from 0. The first line gets 1,000 and 100.25,
                // and the second gets 1,001 and 101.25.
                l.setValor(ColunaLinha::Contabil, Money(1000.0 + i));
                l.setValor(ColunaLinha::Base, Money(100.25 + i++));
                linhas << l.registro();
            }
            // Lines are flushed to KADDIA2 whenever at least 100,000 are held. The remainder is
            // written after the loop.
            if (linhas.size() >= 100000) {
                kaddia2.appendBatch(linhas);
                linhas.clear();
            }
        }
        kaddia.appendBatch(declaracoes);
        kaddia2.appendBatch(linhas);
        QFile completo(dados + QStringLiteral("/.completo"));
        completo.open(QIODevice::WriteOnly);
        return dados;
    }();
    return pasta;
}

// Declarations visited in a scattered order, so no two runs read neighbouring rows.
int sorteada(std::int64_t i)
{
    // 7,919 shares no factor with 20,000 = 2⁵ × 5⁴, so the first 20,000 indices are all distinct.
    // For example, i = 3 gives 23,757 % 20,000 = 3,757.
    return int((i * 7919) % kDeclaracoes);
}

void relatarMediana(benchmark::State &state, std::vector<double> &ms)
{
    if (ms.empty())
        return;
    // nth_element moves the middle value to index size / 2, which for an even count is the upper
    // of the two middle values. With 500 timings that is index 250.
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}

// The reference rule on an existing declaration: VRTE, record, SincronizarLinhas,
// the layout's captions and counts, both line ranges, the revenue codes.
void BM_AbrirDeclaracao(benchmark::State &state)
{
    store::Database db(pastaGerada());
    PrompterSilencioso prompter;
    std::vector<double> ms;
    std::int64_t i = 0;
    for (auto _ : state) {
        const int d = sorteada(i++);
        // The own timer covers only construction and loading. Closing the document happens after
        // it stops and while the library's timing is paused.
        const auto inicio = std::chrono::steady_clock::now();
        DocumentoDia doc(db, inscricao(d % kContribuintes));
        doc.sairReferencia(referencia(d));
        benchmark::DoNotOptimize(doc.linhas(Lado::Saidas).size());
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        state.PauseTiming();
        doc.fechar(false, prompter);
        state.ResumeTiming();
    }
    relatarMediana(state, ms);
}

// A typed value of quadro A (validated and stored) and the calculated campos read back.
void BM_RecalcularCamposCalculados(benchmark::State &state)
{
    store::Database db(pastaGerada());
    PrompterSilencioso prompter;
    DocumentoDia doc(db, inscricao(0));
    doc.sairReferencia(referencia(0));
    // Alternating two different amounts makes each iteration store a new value.
    const QString valores[] = {QStringLiteral("123,45"), QStringLiteral("9.876,50")};
    std::int64_t i = 0;
    for (auto _ : state) {
        doc.digitarValor(u"VLDEBOUT", valores[i++ % 2], prompter);
        benchmark::DoNotOptimize(doc.totais().vlTotDeb);
    }
    // The document is closed only once, after the loop.
    doc.fechar(false, prompter);
}

void BM_EstimativaMEE(benchmark::State &state)
{
    store::Database db(pastaGerada());
    std::vector<double> ms;
    std::int64_t i = 0;
    for (auto _ : state) {
        // Setting the low bit makes the index odd, so, by the parity rule above, it always names a
        // DS declaration. For example, 15,838 becomes 15,839: taxpayer 839, "04/2004".
        const int d = sorteada(i++) | 1; // the DS declarations
        const auto inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(EstimativaMEE(db, inscricao(d % kContribuintes),
                                               *MesReferencia::fromMMAAAA(referencia(d)), DiaTipo::Ds));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    }
    relatarMediana(state, ms);
}

} // namespace

// A fixed 500 iterations gives the median a known sample size.
BENCHMARK(BM_AbrirDeclaracao)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_RecalcularCamposCalculados)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstimativaMEE)->Unit(benchmark::kMillisecond)->Iterations(2000);

BENCHMARK_MAIN();
