#pragma once

#include "dia/layout_linhas.h"
#include "dia/modelo_linhas.h"
#include "documents/relatorio_pendencias.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace diads {
class Prompter;
}

namespace diads::store {
class Database;
}

namespace diads::dia {

using diads::ResultadoVerificacao;

// que_VerSaidas: how many of the reference's three "Vendas" lines have both
// VLCONTABIL and VLBASE filled. The count is read from QT.
inline constexpr const char *kQueVerSaidas = "select\n"
                                             " count(*) as QT\n"
                                             "from\n"
                                             " kaddia2\n"
                                             "where\n"
                                             " nrlinha in (:vendas1,:vendas2,:vendas3) and\n"
                                             " vlcontabil is not null and\n"
                                             " vlbase is not null and\n"
                                             " cdinscest=:inscricao and\n"
                                             " dtref=:ref";

// que_VerSaidas run for the declaration, with the "Vendas" lines of `layout`.
int contarVendasPreenchidas(store::Database &db, const QString &inscricao, const QString &dtref,
                            Layout layout);

// The pending verification of the DIA-ICMS/DS of (inscrição, DTREF as MM/AAAA),
// without a window: rewrites the derived fields (stock descriptions, the DS
// estimate and what follows from it, the late-filing fine, quadro G after the
// reference year, the campo-10 description of the Bônus MEE), stores the monthly
// outputs of a DS, brings the lines to the layout, and lists the errors and
// observations. A DS whose month has no VRTE keeps its campo 04 and gets the
// error ". VRTE não registrada para o mês MM/AAAA" (the reference month), as a
// late form without the VRTE of today's month does (its month then).
// Every correction is posted in one transaction: a failure (a
// StoreError, which propagates) leaves the declaration, its lines and the
// outputs table as they were. Nothing when the declaration does not exist.
std::optional<RelatorioPendencias> verificarDeclaracaoDia(store::Database &db, const QString &inscricao,
                                                          const QString &dtref);
// The same with the layout valid for the reference already read (a month's batch reads it once).
std::optional<RelatorioPendencias> verificarDeclaracaoDia(store::Database &db, const QString &inscricao,
                                                          const QString &dtref, const ModeloLinhas &modelo);

// VerificarPendenciasDIA: verificarDeclaracaoDia, then the report window as
// `interativo` asks (apresentarPendencias). The tables are done with before the
// window is shown. A declaration that does not exist shows nothing and is accepted.
ResultadoVerificacao VerificarPendenciasDIA(store::Database &db, const QString &inscricao,
                                            const QString &dtref, bool interativo, Prompter &prompter);

} // namespace diads::dia
