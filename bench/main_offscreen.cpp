// The main of benchmarks that draw (pages, receipts, the DUA) or show windows: a
// QGuiApplication, or a QApplication with DIADS_BENCH_WIDGETS, on the offscreen
// platform unless another is asked for, then Google Benchmark.

#include <benchmark/benchmark.h>

#ifdef DIADS_BENCH_WIDGETS
#include <QApplication>
using Aplicacao = QApplication;
#else
#include <QGuiApplication>
using Aplicacao = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacao app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
