/*
 * Sums the "Outros" values that a DS or DS Indústria declaration stores for one inscrição and
 * month. It first reads only the declaration's kind from kaddia. It then reads the vloutros column
 * of kaddia2 on the three "Outros" lines of the layout for the reference, rounding each value half
 * to even before adding it.
 */
#include "dia/receita_bruta_ds.h"

#include "core/money.h"
#include "core/tipo_documento.h"
#include "dia/layout_linhas.h"
#include "store/database.h"

#include <cmath>

namespace diads::dia {

double arredondarReceita(double valor)
{
    return roundHalfEven(valor);
}

ReceitaBruta ReceitaBrutaDS(store::Database &db, const QString &inscricao, const MesReferencia &ref)
{
    ReceitaBruta receita;
    // Only the kind is read: the framing asks for every month of up to two years,
    // most of them without a declaration, and a whole record costs far more.
    const QList<store::Row> declaracao =
        db.select(QStringLiteral("select diatipo from kaddia where cdinscest = :ins and dtref = :ref"),
                  {{QStringLiteral("ins"), inscricao}, {QStringLiteral("ref"), ref.toMMAAAA()}});
    // With no declaration row, or no kind stored, the result is zero sum and zero count.
    if (declaracao.isEmpty() || declaracao.first().value(0).isNull())
        return receita;
    const std::optional<DiaTipo> tipo = diaTipoFromCode(declaracao.first().value(0).toInt());
    // A code that diaTipoFromCode does not know gives nullopt, which fails both comparisons and
    // also returns zero.
    if (tipo != DiaTipo::Ds && tipo != DiaTipo::DsIndustria)
        return receita;
    // at(0) to at(2) below expect three entries, one per exit origin.
    const QStringList outros = linhasOutros(layoutDaReferencia(ref));
    const QList<store::Row> rows =
        db.select(QStringLiteral("select vloutros from kaddia2 where cdinscest = :ins and dtref = :ref "
                                 "and nrlinha in (:o1, :o2, :o3) and vloutros is not null"),
                  {{QStringLiteral("ins"), inscricao},
                   {QStringLiteral("ref"), ref.toMMAAAA()},
                   {QStringLiteral("o1"), outros.at(0)},
                   {QStringLiteral("o2"), outros.at(1)},
                   {QStringLiteral("o3"), outros.at(2)}});
    for (const store::Row &row : rows) {
        // Each value is rounded before adding: 10,5 and 12,5 give 10 + 12 = 22, while the
        // unrounded sum would be 23. Only rows with a non-null value are counted.
        receita.soma += arredondarReceita(row.value(0).toDouble());
        ++receita.contagem;
    }
    return receita;
}

} // namespace diads::dia
