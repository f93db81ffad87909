// Generating a delivery medium for 1,000 DIA-ICMS of 62 lines each: without
// printing (verification included), and with two receipts each into a PDF.

#include "prompter_silencioso.h"

#include "core/clock.h"
#include "core/paths.h"
#include "core/progress.h"
#include "delivery/geracao/geracao_disquete.h"
#include "delivery/pastas_entrega.h"
#include "dia/declaracao_dia.h"
#include "dia/verificacao_dia.h"
#include "reports/pdf_canvas.h"
#include "store/data_folder.h"
#include "store/tables.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace diads;

namespace {

// One declaration is made per taxpayer, so kDeclaracoes is also the number of taxpayers.
constexpr int kDeclaracoes = 1000;
const QString kMes = QStringLiteral("03/2004");

// A root of its own: 1,000 taxpayers, each with a DIA-ICMS of 03/2004 that passes
// its verification, with the 62 lines of the month's layout filled in.
struct Raiz
{
    // dir is declared before db, so members are destroyed in reverse order. The Database is
    // therefore closed before the temporary directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;

    Raiz()
    {
        // The whole program root is placed inside the temporary directory.
        setPaths(Paths(dir.path()));
        QDir().mkpath(paths().programFolder());
        store::createDataFolder(paths().dataFolder());
        db = std::make_unique<store::Database>(paths().dataFolder());
        // The clock is set to 10 April 2004, in the month after the 03/2004 declarations.
        diads::clock().setToday(QDate(2004, 4, 10));
        store::Table contribuintes(*db, u"KADCONTR.DB");
        QList<store::Record> lote;
        for (int i = 0; i < kDeclaracoes; ++i) {
            store::Record c = contribuintes.newRecord();
            // i = 234 gives "080.002.34-4": 80 + 0, then 234 / 100 % 1000 = 2, then 234 % 100 =
            // 34, then 234 % 10 = 4. For i below 1,000 the middle two parts differ, so each
            // inscrição is distinct.
            const QString ie = QStringLiteral("%1.%2.%3-%4")
                                   .arg(80 + i / 100000, 3, 10, QLatin1Char('0'))
                                   .arg(i / 100 % 1000, 3, 10, QLatin1Char('0'))
                                   .arg(i % 100, 2, 10, QLatin1Char('0'))
                                   .arg(i % 10);
            c.setValue(u"NRINSCEST", ie);
            c.setValue(u"DSRAZAOSOC", QStringLiteral("Comércio Número %1 Ltda").arg(i));
            c.setValue(u"TPDOC", 0);
            lote << c;
            dia::DeclaracaoDia d = dia::DeclaracaoDia::nova(ie, *MesReferencia::fromMMAAAA(kMes));
            d.setTipo(DiaTipo::DiaIcms);
            // The same nine fields are set to 10.00 in every declaration.
            for (const char *campo : {"VLAGUA", "VLENERG", "VLTELEF", "VLALUG", "VLRETIRADA", "VLTRIBFED",
                                      "VLCONTPREV", "VLTRIBMUN", "VLBRUFOLHA"})
                d.setValor(QString::fromLatin1(campo), Money(10.0));
            // Declarations are written one by one, while taxpayers are gathered and appended in a
            // single batch after the loop.
            d.gravar(*db);
        }
        contribuintes.appendBatch(lote);
        // The VRTE for 200403 is stored at 1.5, matching the generated month.
        store::Table ufir(*db, u"UFIR.DB");
        store::Record vrte = ufir.newRecord();
        vrte.setValue(u"AAMMREF", QStringLiteral("200403"));
        vrte.setValue(u"VLUFIR", 1.5);
        ufir.post(vrte);
        // The first verification brings each declaration to the month's 62 lines.
        bench::PrompterSilencioso p;
        for (const store::Row &r : db->select(QStringLiteral("select CDINSCEST from kaddia")))
            dia::VerificarPendenciasDIA(*db, r.value(0).toString(), kMes, false, p);
        // This update runs after the verification has created the lines. VLCONTABIL then ranges
        // from 1,000 to 1,096, while base and tax are the same on every line.
        db->exec(QStringLiteral(
            "update kaddia2 set VLCONTABIL = 1000 + rowid % 97, VLBASE = 500, VLIMPOSTO = 85"));
    }
};

// The root is a function-local static. It is built on the first call and shared by both benchmarks
// for the rest of the process.
Raiz &raiz()
{
    static Raiz r;
    return r;
}

void gerar(benchmark::State &state, bool recibos)
{
    Raiz &r = raiz();
    // The unit folder for 'A' is emptied and recreated outside the timing on each iteration, so no
    // earlier output remains.
    const QString unidade = entrega::pastaDaUnidade(QLatin1Char('A'));
    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("recibos.pdf"));
    bench::PrompterSilencioso p;
    NoProgress progresso;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(unidade).removeRecursively();
        QDir().mkpath(unidade);
        state.ResumeTiming();
        entrega::GeracaoDisquete g(*r.db, p, progresso, entrega::ModoGeracao::Disquete);
        std::unique_ptr<reports::PdfCanvas> canvas;
        // When asked for a printout, the callback creates a PdfCanvas on the output path, keeps
        // ownership in canvas, and hands back a raw pointer.
        g.definirImpressao([&](entrega::GeracaoDisquete::Impresso) {
            canvas = std::make_unique<reports::PdfCanvas>(pdf);
            return canvas.get();
        });
        g.montarLista(kMes);
        entrega::PedidoGeracao pedido;
        pedido.grupoInteiro = true;
        pedido.recibos = recibos;
        const entrega::ResultadoGeracao resultado = g.gerar(pedido);
        // The PDF is finished only when the callback actually created a canvas.
        if (canvas)
            canvas->finish();
        // The run is marked failed unless all 1,000 declarations appear among the generated
        // documents.
        if (resultado.documentos.size() != kDeclaracoes)
            state.SkipWithError("documentos faltando");
    }
    if (recibos)
        state.counters["pdf_mb"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
}

void BM_GerarDisquete1000Dia(benchmark::State &state)
{
    gerar(state, false);
}
BENCHMARK(BM_GerarDisquete1000Dia)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GerarDisquete1000DiaComRecibos(benchmark::State &state)
{
    gerar(state, true);
}
// The receipts variant is reported in seconds, with a single iteration.
BENCHMARK(BM_GerarDisquete1000DiaComRecibos)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
