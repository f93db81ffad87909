#include "core/clock.h"
#include "core/paths.h"
#include "dia/calculo_ds.h"
#include "dia/declaracao_ds.h"
#include "dia/documento_ds.h"
#include "dia/faixas_ds.h"
#include "dia/verificacao_ds.h"
#include "dia/verificacao_mes.h"
#include "prompter_silencioso.h"
#include "store/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The DS-MEE/EPPE on a folder of 1,000 taxpayers: all of them declare 03/2001,
// 500 also 02/2001 and 250 also 01/2001, so the three months differ only in
// size. The folder is made once under $DIADS_BENCH_DS_ROOT (default
// /tmp/dia-ds-bench-ds) and copied afresh where a measurement writes.

using namespace diads;
using namespace diads::dia;

namespace {

constexpr int kContribuintes = 1000;

using bench::PrompterSilencioso;

QString inscricao(int contribuinte)
{
    const QString d = QStringLiteral("%1").arg(70000000 + contribuinte, 9, 10, QLatin1Char('0'));
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 2) + QLatin1Char('-') +
           d.mid(8, 1);
}

// The months 2001 a taxpayer declares: March for all, February for the first 500, January for the first 250.
bool declara(int contribuinte, int mes)
{
    return mes == 3 || (mes == 2 && contribuinte < 500) || (mes == 1 && contribuinte < 250);
}

QString raiz()
{
    return qEnvironmentVariable("DIADS_BENCH_DS_ROOT", QStringLiteral("/tmp/dia-ds-bench-ds"));
}

QString pastaOriginal()
{
    return raiz() + QStringLiteral("/original");
}

void gerar(const QString &pasta)
{
    store::createDataFolder(pasta);
    store::Database db(pasta);
    store::Table ufir(db, u"UFIR.DB");
    for (int mes = 1; mes <= 12; ++mes) {
        store::Record r = ufir.newRecord();
        r.setValue(u"AAMMREF", MesReferencia(2001, mes).toAAAAMM());
        r.setValue(u"VLUFIR", 1.5 + mes / 100.0);
        ufir.post(r);
    }
    QList<store::Record> declaracoes;
    for (int t = 0; t < kContribuintes; ++t) {
        for (int mes = 1; mes <= 3; ++mes) {
            if (!declara(t, mes))
                continue;
            const MesReferencia ref(2001, mes);
            DeclaracaoDs d = DeclaracaoDs::nova(inscricao(t), ref);
            const double receita = 1000.0 + 97.0 * t;
            d.setValor(u"VLRECMEN", Money(receita));
            d.setValor(u"VLRECEITA", Money(receita * mes));
            d.setValor(u"QTEMPREG", Money(t % 9));
            d.setValor(u"VLDEDAQ20", Money(10.0 + t % 13));
            d.setValor(u"VLDEDAQ12", Money(5.0));
            // One in seven leaves quadro D blank, so the reports are not all clean.
            if (t % 7 != 0) {
                for (const char *campo : {"VLAGUA", "VLENERG", "VLTELEF", "VLALUG", "VLRETIRADA", "VLTRIBFED",
                                          "VLCONTPREV", "VLTRIBMUN", "VLBRUFOLHA"})
                    d.setValor(QString::fromLatin1(campo), Money(100.0 + t % 50));
            }
            d.setTexto(u"CDVENC45", QStringLiteral("1333"));
            d.setData(DeclaracaoDs::campoVencimento(45), ref.addMonths(1).firstDay().addDays(9));
            if (t % 5 == 0)
                d.setForma(FormaApresentacao::OriginalForaDoPrazo);
            declaracoes << d.registro();
        }
    }
    store::Table(db, u"DIASIMPL.DB").appendBatch(declaracoes);
}

void preparar()
{
    static const bool pronta = [] {
        setPaths(Paths(raiz()));
        QDir().mkpath(paths().programFolder());
        if (!QFileInfo::exists(pastaOriginal() + QStringLiteral("/.completo"))) {
            QDir(pastaOriginal()).removeRecursively();
            gerar(pastaOriginal());
            QFile completo(pastaOriginal() + QStringLiteral("/.completo"));
            completo.open(QIODevice::WriteOnly);
        }
        diads::clock().setToday(QDate(2001, 4, 10));
        return true;
    }();
    Q_UNUSED(pronta);
}

// A fresh copy of the generated folder (the original is made once).
QString copiaNova()
{
    preparar();
    const QString copia = raiz() + QStringLiteral("/copia");
    QDir(copia).removeRecursively();
    QDir().mkpath(copia);
    for (const QFileInfo &f : QDir(pastaOriginal()).entryInfoList(QDir::Files))
        QFile::copy(f.filePath(), copia + QLatin1Char('/') + f.fileName());
    return copia;
}

// Recomputation after a typed value: the value validated and stored, the campos
// computed again, the change signalled (what the form waits for on each edit).
void BM_RecalculoAposDigitar(benchmark::State &state)
{
    store::Database db(copiaNova());
    PrompterSilencioso prompter;
    DocumentoDs doc(db, inscricao(123));
    doc.sairReferencia(QStringLiteral("03/2001"), prompter);
    const QString valores[] = {QStringLiteral("12.345,67"), QStringLiteral("98.765,43"),
                               QStringLiteral("150000,00")};
    int i = 0;
    for (auto _ : state) {
        doc.digitarValor(u"VLRECMEN", valores[i++ % 3], prompter);
        benchmark::DoNotOptimize(doc.calculo().icmsLiquido29.value());
    }
}

// The pure computation alone.
void BM_CalculoDs(benchmark::State &state)
{
    store::Database db(copiaNova());
    const FaixasDs faixas = FaixasDs::ler(db);
    const DeclaracaoDs d = *DeclaracaoDs::ler(db, inscricao(321), QStringLiteral("200103"));
    for (auto _ : state)
        benchmark::DoNotOptimize(calcularDs(d, 1.53, faixas).total53.value());
}

// Opening an existing declaration through the reference rule: VRTE, record,
// band tables, revenue codes, computation. Median of scattered taxpayers.
void BM_AbrirDeclaracao(benchmark::State &state)
{
    store::Database db(copiaNova());
    PrompterSilencioso prompter;
    std::vector<double> ms;
    std::int64_t i = 0;
    for (auto _ : state) {
        const int t = int((i++ * 7919) % kContribuintes);
        const auto inicio = std::chrono::steady_clock::now();
        DocumentoDs doc(db, inscricao(t));
        doc.sairReferencia(QStringLiteral("03/2001"), prompter);
        benchmark::DoNotOptimize(doc.calculo().total53.value());
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}

// One first verification of a declaration of 01/2001 to 03/2001, in a scattered order.
void BM_VerificarDeclaracao(benchmark::State &state)
{
    store::Database db(copiaNova());
    std::vector<double> ms;
    std::int64_t i = 0;
    for (auto _ : state) {
        const int n = int((i++ * 7919) % kContribuintes);
        const QString aaaamm = MesReferencia(2001, 3).toAAAAMM();
        const auto inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(verificarDeclaracaoDs(db, inscricao(n), aaaamm));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}

// `verificar --mes`: every declaration of the month verified and its report
// written out, for the month of 250 (01/2001), 500 (02/2001) and 1,000 (03/2001).
void BM_VerificarMes(benchmark::State &state)
{
    const int mes = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString pasta = copiaNova();
        state.ResumeTiming();
        store::Database db(pasta);
        QString saida;
        QTextStream out(&saida);
        const QList<VerificacaoDeclaracao> v = verificarMes(db, MesReferencia(2001, mes));
        for (const VerificacaoDeclaracao &d : v) {
            out << d.inscricao << '\t' << d.relatorio.contadorErros() << '\n';
            for (const QString &linha : d.relatorio.linhas())
                out << linha << '\n';
        }
        out.flush();
        state.counters["declaracoes"] = double(v.size());
    }
}

} // namespace

BENCHMARK(BM_RecalculoAposDigitar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalculoDs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirDeclaracao)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_VerificarDeclaracao)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_VerificarMes)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
