// Opening the payment document's window F_DUA with 5,000 taxpayers in the
// register: reading its tables, building the window with its lists and showing it.

#include "generated_folder.h"
#include "prompter_silencioso.h"

#include "dua/forms/dua_form.h"
#include "dua/tabelas_dua.h"
#include "store/database.h"

#include <benchmark/benchmark.h>

#include <QApplication>

using namespace diads;

namespace {

void BM_AbrirFDuaCom5000Contribuintes(benchmark::State &state)
{
    store::Database db(bench::generatedFolder().dataFolder);
    bench::PrompterSilencioso prompter;
    for (auto _ : state) {
        TF_Dua janela(dua::PreenchimentoDua(dua::TabelasDua::ler(db)), prompter);
        janela.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(janela.isVisible());
    }
}
BENCHMARK(BM_AbrirFDuaCom5000Contribuintes)->Unit(benchmark::kMillisecond);

} // namespace
