#include "core/clock.h"
#include "core/paths.h"
#include "dia/declaracao_dia.h"
#include "dia/linha_dia.h"
#include "dia/modelo_linhas.h"
#include "dia/verificacao_dia.h"
#include "dia/verificacao_mes.h"
#include "store/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The pending verification on a folder of 1,750 taxpayers, half DIA-ICMS and half
// DS (each DS with two years of accumulated outputs, so the framing walks the
// months of the year). Every taxpayer declares 01/2004 to 04/2004; then 250 of
// them declare 05/2004, another 500 06/2004 and the other 1,000 07/2004, so the
// three months differ only in size (8,750 declarations of 62 lines). The folder
// is made once under $DIADS_BENCH_VERIF_ROOT (default /tmp/dia-ds-bench-verif)
// and copied afresh before each measurement, so every verification is a first
// one: it writes the stock descriptions, the estimate, the outputs and whatever
// else it corrects.

using namespace diads;
using namespace diads::dia;

namespace {

constexpr int kContribuintes = 1750;
constexpr int kMesesComuns = 4;

QString inscricao(int contribuinte)
{
    const QString d = QStringLiteral("%1").arg(60000000 + contribuinte, 9, 10, QLatin1Char('0'));
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 2) + QLatin1Char('-') +
           d.mid(8, 1);
}

// The month of 2004 after April that a taxpayer declares: 05 for the first 250,
// 06 for the next 500, 07 for the last 1,000.
int mesFinal(int contribuinte)
{
    return contribuinte < 250 ? 5 : contribuinte < 750 ? 6 : 7;
}

QString raiz()
{
    return qEnvironmentVariable("DIADS_BENCH_VERIF_ROOT", QStringLiteral("/tmp/dia-ds-bench-verif"));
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
    for (int ano = 2003; ano <= 2004; ++ano) {
        for (int mes = 1; mes <= 12; ++mes) {
            store::Record r = ufir.newRecord();
            r.setValue(u"AAMMREF", MesReferencia(ano, mes).toAAAAMM());
            r.setValue(u"VLUFIR", 1.5 + mes / 100.0);
            ufir.post(r);
        }
    }
    const ModeloLinhas modelo = ModeloLinhas::ler(db, MesReferencia(2004, 1));
    QList<store::Record> declaracoes;
    QList<store::Record> linhas;
    QList<store::Record> saidas;
    store::Table tabelaSaidas(db, u"SAIDAS.DB");
    for (int t = 0; t < kContribuintes; ++t) {
        const QString ie = inscricao(t);
        const bool ds = t % 2 == 1;
        if (ds) {
            for (int m = 0; m < 24; ++m) {
                store::Record r = tabelaSaidas.newRecord();
                r.setValue(u"CDINSCEST", ie);
                r.setValue(u"AAMMREF", MesReferencia(2003, 1).addMonths(m).toAAAAMM());
                r.setValue(u"VLTTSAI", 4000.0 + t);
                saidas << r;
            }
        }
        for (int mes = 1; mes <= 7; ++mes) {
            if (mes > kMesesComuns && mes != mesFinal(t))
                continue;
            const MesReferencia ref(2004, mes);
            const QString dtref = ref.toMMAAAA();
            DeclaracaoDia d = DeclaracaoDia::nova(ie, ref);
            d.setTipo(ds ? DiaTipo::Ds : DiaTipo::DiaIcms);
            // One in seven leaves quadro C blank, so the reports are not all clean.
            if (t % 7 != 0) {
                for (const char *campo : {"VLAGUA", "VLENERG", "VLTELEF", "VLALUG", "VLRETIRADA", "VLTRIBFED",
                                          "VLCONTPREV", "VLTRIBMUN", "VLBRUFOLHA"})
                    d.setValor(QString::fromLatin1(campo), Money(100.0 + t % 50));
            }
            const double imposto = 1000.0 + t;
            d.setTexto(u"CDVENC40", ds ? QStringLiteral("1333") : QStringLiteral("1013"));
            d.setData(u"DTVENC40", ref.addMonths(1).firstDay().addDays(9));
            if (ds) {
                d.setTexto(u"DSOUTROS04", QStringLiteral("ICMS Estim. Microempresa"));
                d.setValor(u"VLOUTROS04", Money(1.0));
                d.setValor(u"VLVENC40", Money(1.0));
            } else {
                d.setValor(u"VLDEBPER", Money(imposto + 600.0));
                d.setValor(u"VLCREDPER", Money(600.0));
                d.setValor(u"VLICMSREC", Money(imposto));
                d.setValor(u"VLVENC40", Money(imposto));
            }
            declaracoes << d.registro();
            int i = 0;
            for (const DefinicaoLinha &def : modelo.linhas()) {
                LinhaDia l = LinhaDia::nova(ie, dtref, def.numero());
                const bool saida = def.cfop.startsWith(QLatin1Char('5')) ||
                                   def.cfop.startsWith(QLatin1Char('6')) ||
                                   def.cfop.startsWith(QLatin1Char('7'));
                l.setValor(ColunaLinha::Contabil, Money(500.0 + i++));
                if (ds) {
                    if (saida)
                        l.setValor(ColunaLinha::Base, Money(100.0 + i));
                    if (def.outrasOperacoes() && saida)
                        l.setValor(ColunaLinha::Outros, Money(1500.5 + t));
                } else {
                    l.setValor(ColunaLinha::Base, Money(400.0 + i));
                    if (def.numero() == QLatin1String("5100"))
                        l.setValor(ColunaLinha::Imposto, Money(imposto + 600.0));
                    if (def.numero() == QLatin1String("1100"))
                        l.setValor(ColunaLinha::Imposto, Money(600.0));
                }
                linhas << l.registro();
            }
        }
    }
    store::Table(db, u"KADDIA.DB").appendBatch(declaracoes);
    store::Table(db, u"KADDIA2.DB").appendBatch(linhas);
    tabelaSaidas.appendBatch(saidas);
}

// A fresh copy of the generated folder to verify (the original is made once).
QString copiaNova()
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
        diads::clock().setToday(QDate(2004, 8, 10));
        return true;
    }();
    Q_UNUSED(pronta);
    const QString copia = raiz() + QStringLiteral("/copia");
    QDir(copia).removeRecursively();
    QDir().mkpath(copia);
    for (const QFileInfo &f : QDir(pastaOriginal()).entryInfoList(QDir::Files))
        QFile::copy(f.filePath(), copia + QLatin1Char('/') + f.fileName());
    return copia;
}

// One first verification of a declaration of 01/2004 to 04/2004, visited in a
// scattered order; the median is the figure asked for.
void BM_VerificarDeclaracao(benchmark::State &state)
{
    const QString pasta = copiaNova();
    store::Database db(pasta);
    std::vector<double> ms;
    std::int64_t i = 0;
    for (auto _ : state) {
        const int n = int((i++ * 7919) % (kContribuintes * kMesesComuns));
        const QString ie = inscricao(n % kContribuintes);
        const QString dtref = MesReferencia(2004, 1 + n / kContribuintes).toMMAAAA();
        const auto inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(verificarDeclaracaoDia(db, ie, dtref));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}

// `verificar --mes`: every declaration of the month verified and its report
// written out, for the month of 250 (05/2004), 500 (06/2004) and 1,000 (07/2004).
int verificarMes(store::Database &db, int mes)
{
    QString saida;
    QTextStream out(&saida);
    const QList<VerificacaoDeclaracao> v = verificarMesDia(db, MesReferencia(2004, mes));
    for (const VerificacaoDeclaracao &d : v) {
        out << d.inscricao << '\t' << d.relatorio.contadorErros() << '\n';
        for (const QString &linha : d.relatorio.linhas())
            out << linha << '\n';
    }
    out.flush();
    benchmark::DoNotOptimize(saida.size());
    return int(v.size());
}

void BM_VerificarMes(benchmark::State &state)
{
    const int mes = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString pasta = copiaNova();
        state.ResumeTiming();
        store::Database db(pasta);
        state.counters["declaracoes"] = verificarMes(db, mes);
    }
}

// The same month verified again (as diskette generation does after the window's
// verification): the corrections are in place, so little is written.
void BM_VerificarMesNovamente(benchmark::State &state)
{
    const int mes = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString pasta = copiaNova();
        {
            store::Database db(pasta);
            verificarMes(db, mes);
        }
        state.ResumeTiming();
        store::Database db(pasta);
        state.counters["declaracoes"] = verificarMes(db, mes);
    }
}

} // namespace

BENCHMARK(BM_VerificarDeclaracao)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_VerificarMes)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VerificarMesNovamente)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
