// Reading back a delivery medium of 64,000 lines, and a ZIP round trip of 10 MB.

#include "generated_folder.h"
#include "private_root.h"

#include "core/paths.h"
#include "delivery/leitura_midia.h"
#include "delivery/tabelas_entrega.h"
#include "delivery/zip_archive.h"
#include "store/tables.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace diads;
using namespace diads::bench;

namespace {

// 1,033 DIA-ICMS of 62 lines (64,046 lines) with their taxpayers and the VRTE.
QString midia64000(const QTemporaryDir &dir)
{
    // The rows come from the shared generated folder's data. The medium is built in a folder "A"
    // inside the temporary directory.
    const QString dados = generatedFolder().dataFolder;
    privateRoot();
    const QString pasta = QDir(dir.path()).filePath(QStringLiteral("A"));
    QDir().mkpath(pasta);
    for (const QString &tabela : entrega::tabelasEntrega()) {
        const store::TableDef &def = store::tableDef(tabela);
        // For each table in the delivery list, an empty file is created from its definition before
        // rows are copied into it.
        store::createTableFile(pasta, def);
        QString onde;
        // KADDIA keeps its first 1,033 rows and KADDIA2 its first 1,033 × 62 = 64,046. KADCONTR
        // keeps 1,033 rows. Every other table is copied with an empty condition.
        if (tabela == QLatin1String("KADDIA.DB"))
            onde = QStringLiteral("rowid <= 1033");
        else if (tabela == QLatin1String("KADDIA2.DB"))
            onde = QStringLiteral("rowid <= 1033 * 62");
        else if (tabela == QLatin1String("KADCONTR.DB"))
            onde = QStringLiteral("rowid <= 1033");
        store::copyRows(findEntryNoCase(dados, tabela), QDir(pasta).filePath(tabela), def, onde);
    }
    return pasta;
}

void BM_LerMidia64000Linhas(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString pasta = midia64000(dir);
    for (auto _ : state) {
        const entrega::LeituraMidia leitura = entrega::lerMidia(pasta, true);
        // The iteration is marked failed when the medium is unusable or when the count at position
        // 6 of contagens is below 64,000.
        if (!leitura.utilizavel || leitura.contagens.at(6).second < 64000)
            state.SkipWithError("mídia inutilizável");
    }
}

// Eight table-like files of 10 MB in all: digits and blanks, which deflate about as table files do.
QStringList arquivos10MB(const QTemporaryDir &dir)
{
    QStringList arquivos;
    // The fixed seed makes the file contents the same on every run.
    QRandomGenerator gerador(42);
    for (int i = 0; i < 8; ++i) {
        QByteArray conteudo;
        // Each file targets 10 MiB / 8 = 1,310,720 bytes. The loop stops at the first append that
        // reaches this size, so each file ends slightly past it.
        conteudo.reserve(10 * 1024 * 1024 / 8);
        while (conteudo.size() < 10 * 1024 * 1024 / 8)
            conteudo += QByteArray::number(gerador.bounded(1000000)) + "    ";
        const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("T%1.DB").arg(i));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        arquivos << arquivo;
    }
    return arquivos;
}

// state.range(0): 0 the round trip, 1 creating only, 2 extracting only.
void BM_Zip10MB(benchmark::State &state)
{
    QTemporaryDir dir;
    const QStringList arquivos = arquivos10MB(dir);
    const QString zip = QDir(dir.path()).filePath(QStringLiteral("000001.quo"));
    const QString destino = QDir(dir.path()).filePath(QStringLiteral("destino"));
    // For extraction only, the archive is created once before the loop, so every iteration
    // extracts the same file.
    if (state.range(0) == 2)
        entrega::criarZip(zip, arquivos);
    for (auto _ : state) {
        // The destination is emptied and recreated outside the timing.
        state.PauseTiming();
        QDir(destino).removeRecursively();
        QDir().mkpath(destino);
        state.ResumeTiming();
        // With range 0 both steps run. With 1 the extraction is skipped, and with 2 the creation
        // is skipped. A failure in either step marks the run as failed.
        if ((state.range(0) != 2 && !entrega::criarZip(zip, arquivos)) ||
            (state.range(0) != 1 && !entrega::extrairZip(zip, destino)))
            state.SkipWithError("zip");
    }
}

} // namespace

BENCHMARK(BM_LerMidia64000Linhas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zip10MB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
