#pragma once

#include "core/referencia.h"

#include <QStringList>

namespace diads::store {
class Database;
}

namespace diads::dia {

// The stored DS-MEE/EPPE as the form F_Ds shows it, as tab-separated text lines
// (what `dia-ds-cli mostrar --tipo ds` prints). It reads only: nothing is
// derived or posted.
//
//   Forma de Apresentação     caption, text of the choice
//   VRTE                      "VRTE", the month's VRTE ("#,##0.0000"; empty when missing)
//   campos 01 to 44           number, caption as shown, value ("#,##0.00"; campo 01
//                             "#,##0.0000"; empty when null), and for campos 02 to 29
//                             the value in VRTE ("#,##0.0000"); campo 16 ends with the
//                             number of employees as typed
//                             (a typed description stands before its "- nn" caption)
//   lines 45 to 52            number, revenue code ("133-3"), due date, value (45: campo 29)
//   total 53                  "53", caption, value
//
// Throws UserError {"DIA/DS/CAFÉ", "Documento não encontrado"} when there is no declaration.
QStringList exibirDeclaracaoDs(store::Database &db, const QString &inscricao, const MesReferencia &ref);

} // namespace diads::dia
