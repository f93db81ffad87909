// The payment document: laying out and rendering both copies to PDF, and reading
// what its window looks up with 5,000 taxpayers in the register.

#include "generated_folder.h"

#include "dua/impressao_dua.h"
#include "dua/tabelas_dua.h"
#include "reports/pdf_canvas.h"
#include "store/database.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace diads;
using namespace diads::dua;

namespace {

// Every box filled, the memo at its 300 characters.
Dua duaCompleta()
{
    Dua d;
    d.razaoSocial = QStringLiteral("Comércio de Alimentos Varunga Ltda");
    d.endereco = QStringLiteral("Rua das Palmeiras, 123 - Centro");
    d.cdMunicipio = QStringLiteral("56014");
    d.municipio = QStringLiteral("Águas Claras do Varunga");
    d.uf = QStringLiteral("VG");
    d.telefone = QStringLiteral("02733344444");
    d.informacoes = QStringLiteral("Parcela referente ao ICMS do período, recolhida com acréscimos. ")
                        .repeated(5)
                        .left(kMaxInformacoes);
    d.referencia = QStringLiteral("03/2004");
    d.vencimento = QStringLiteral("10/04/2004");
    d.tipo = QStringLiteral("3");
    d.identificacao = QStringLiteral("123456789");
    d.codigoReceita = QStringLiteral("1210");
    d.codigoMunicipio = QStringLiteral("10152");
    d.documentoDebito = QStringLiteral("000123456789");
    d.receita = Money(123456.78);
    d.multas = Money(2469.14);
    d.juros = Money(1234.57);
    d.atualizacao = Money(617.28);
    d.credito = Money(1000.0);
    d.funres = Money(6172.84);
    d.total = totalDua(d);
    return d;
}

void BM_DuaToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dua.pdf"));
    const Dua dua = duaCompleta();
    for (auto _ : state) {
        reports::PdfCanvas canvas(file);
        imprimirDua(canvas, dua);
        canvas.finish();
    }
}
BENCHMARK(BM_DuaToPdf)->Unit(benchmark::kMillisecond);

// The tables the window reads when it opens (taxpayers, municipalities, revenue codes).
void BM_DuaTablesWith5000Taxpayers(benchmark::State &state)
{
    store::Database db(bench::generatedFolder().dataFolder);
    for (auto _ : state) {
        const TabelasDua tabelas = TabelasDua::ler(db);
        benchmark::DoNotOptimize(tabelas.contribuintes.size());
    }
}
BENCHMARK(BM_DuaTablesWith5000Taxpayers)->Unit(benchmark::kMillisecond);

} // namespace
