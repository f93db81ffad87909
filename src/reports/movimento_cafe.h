#pragma once

#include "reports/control_document.h"

#include <QStringList>

#include <array>

namespace diads::reports {

class TabelasRecibo;

// The coffee declaration as the receipt and the mirror read it, straight from
// its DECCAFE.DB, MOVCAFE.DB and CERTIFIC.DB records. This is the only place the
// reports know those tables' fields.

// The twelve tax situations (CDCONTROLE 1..12) of the monthly summary.
inline constexpr int kSituacoesCafe = 12;
// "01 - Tributadas internas (dentro do Varunga)", ... "12 - Armazém".
const QStringList &rotulosSituacaoCafe();

// Bags of one situation: entries, taxed exits, untaxed exits.
struct TotaisSituacao
{
    double entradas = 0;
    double tributadas = 0;
    double naoTributadas = 0;
};

// The monthly summary by situation. Code 9 exits are taxed when the item itself
// has an ICMS value or certificates of non-zero value (other items of its invoice
// are not looked at); codes 7 and 8 follow the locality's STLOCAL ("E" taxed, "M"
// untaxed); items with code 0 or above 12 count nowhere.
std::array<TotaisSituacao, kSituacoesCafe> totaisSituacao(const ControlDocument &cafe,
                                                          TabelasRecibo &tabelas);

// The CERTIFIC.DB rows of item `nrseq`.
QList<store::Record> certificadosDoItem(const ControlDocument &cafe, const QVariant &nrseq);

} // namespace diads::reports
