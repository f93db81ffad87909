#pragma once

#include "cafe/certificado.h"
#include "cafe/item_cafe.h"
#include "reports/control_document.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <array>

namespace diads::reports {

class TabelasRecibo;

// The coffee items and certificates of a printed declaration, read once through
// the coffee record classes (ItemCafe, Certificado) from its records.
struct MovimentoCafe
{
    QList<cafe::ItemCafe> itens;                       // in the order the document holds them
    QHash<int, QList<cafe::Certificado>> certificados; // by the item's NRSEQ

    explicit MovimentoCafe(const ControlDocument &cafe);
};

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

// The monthly summary by situation as the receipt and the mirror print it. Code
// 9 exits are taxed when the item itself has an ICMS value or certificates of
// non-zero value (other items of its invoice are not looked at); codes 7 and 8
// follow the locality's STLOCAL ("E" taxed, "M" untaxed); items with code 0 or
// above 12 count nowhere.
std::array<TotaisSituacao, kSituacoesCafe> totaisSituacao(const MovimentoCafe &movimento,
                                                          TabelasRecibo &tabelas);

} // namespace diads::reports
