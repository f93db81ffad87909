#pragma once

#include <QByteArray>
#include <QString>

namespace diads::bench {

// A load file of `declaracoes` DIA-ICMS of 01/2004, one per taxpayer
// (inscricaoCarga(i)), each with `linhas` summary lines: about 1.5 KB each, so
// 10,000 of them make the 15 MB file of the speed target (620,000 lines once
// the layout completes them).
QByteArray cargaDia2004(int declaracoes, int linhas = 10);
// A load file of coffee declarations of 01/2005, `porDeclaracao` items each, one
// declaration per taxpayer (inscricaoCarga(i)), `itens` items in all: entries
// with one certificate of origin each (numbers 1, 2, ... with their leading
// zeros) and exits, every item on an invoice of its own.
QByteArray cargaCafe(int itens, int porDeclaracao);
// The nine digits of taxpayer `i`.
QByteArray inscricaoCarga(int i);

// A data folder under `pasta` with the taxpayers of cargaDia2004 registered,
// made once per size and copied for each run (returns the folder of the copy);
// with `cafe` they declare coffee too.
QString pastaComContribuintes(const QString &pasta, int contribuintes, bool cafe = false);

} // namespace diads::bench
