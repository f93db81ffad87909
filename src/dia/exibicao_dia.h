#pragma once

#include "core/referencia.h"

#include <QString>
#include <QStringList>

namespace diads::store {
class Database;
}

namespace diads::dia {

// The stored declaration as the form F_Dia shows it, as tab-separated text lines
// (what `dia-ds-cli mostrar` prints). It reads only: nothing is derived, posted
// or synchronised.
//
//   Tipo / Forma de Apresentação      caption, text of the choice
//   campos 01 to 39                   number, caption as shown, value ("#,##0.00", empty when null)
//                                     (a typed description stands before its "- nn" caption)
//   lines 40 to 47                    number, revenue code ("133-3"), due date, value
//   campo 48                          as the other campos
//   Observações, quadro G, Bônus MEE  caption, text (quadro G and the bonus only when filled)
//   summary lines                     line number, CFOP caption, the five values
//
// Throws UserError {"DIA/DS/CAFÉ", "Documento não encontrado"} when there is no declaration.
QStringList exibirDeclaracao(store::Database &db, const QString &inscricao, const MesReferencia &ref);

} // namespace diads::dia
