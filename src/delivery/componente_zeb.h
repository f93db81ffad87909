#pragma once

#include "delivery/arquivo_zeb.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace diads::entrega {

// Arguments 4 to 14 of GerarMidiaZebEx. Arguments 4, 6 and 7 are secrets of the
// transmission tool: settings (KadDia.ini, section [ZEB]) whose defaults are the
// tool's, never written into the ZEB file, a message or a log.
struct ParametrosZeb
{
    QString chave = QStringLiteral("YQ_TDNMWKZO");         // 4, secret
    QString sistema = QStringLiteral("DIA");               // 5
    QString chaveAcesso = QStringLiteral("VEZ-IV-EZIR");   // 6, secret
    QString senhaAcesso = QStringLiteral("LMHI#db#SHAPL"); // 7, secret
    QStringList complementos{QStringLiteral("1"),
                             QStringLiteral("7"),
                             QStringLiteral("2"),
                             QStringLiteral("5"),
                             QStringLiteral("VG"),
                             QString(),
                             QString()}; // 8..14
};

// The name the component is loaded by, without the platform's prefix and suffix.
inline constexpr const char *kBibliotecaZeb = "GerarMidiaZEB";
// Where the component is looked for, in order: the executable's folder, then the
// installed library folder. Never the data root, where a file could be planted.
QStringList pastasComponenteZeb();

// Runs the ZEB component on `arquivos` (the work folder's tables), writing
// `saida` with the receipt file `recibo`: loaded by name from `pastas` for this
// one call and unloaded after it. Throws UserError with the system's messages
// (caption "Erro"): the library or its entry point missing, a failure the
// library reports (its error text), anything raised during the call, or a path
// the file list cannot carry. An empty list succeeds without loading anything.
void GerarMidiaZeb(const QList<ArquivoListado> &arquivos, const QString &saida, const QString &recibo,
                   const ParametrosZeb &parametros, const QStringList &pastas = pastasComponenteZeb());

} // namespace diads::entrega
