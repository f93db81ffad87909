#pragma once

#include "store/record.h"

#include <QString>

namespace diads::bench {

// The benchmarks' data folder: 5,000 taxpayers and 20,000 DIA-ICMS records of
// 62 summary lines each (1.24 million KADDIA2.DB rows), made once under
// $DIADS_BENCH_ROOT (default /tmp/dia-ds-bench) and reused by later runs.
struct GeneratedFolder
{
    static constexpr int kTaxpayers = 5000;
    static constexpr int kDeclarations = 20000;
    static constexpr int kLines = 62;

    QString root;
    QString dataFolder;
};

const GeneratedFolder &generatedFolder();

QString inscricao(int taxpayer);             // "081.234.56-7" style, unique per taxpayer
QString referencia(int declaration);         // the declaration's MM/AAAA (4 per taxpayer)
QList<store::Record> lines(int declaration); // its 62 lines with values

} // namespace diads::bench
