/*
 * Reads and creates the coffee declaration header in DECCAFE.DB, keyed by inscrição and AAAAMM. A
 * new header is returned without being stored, and it takes its initial stock from the previous
 * month's header. quantidade reads a numeric field and reports a null as nothing.
 */
#include "cafe/cabecalho_cafe.h"

#include "store/table.h"

namespace diads::cafe {

std::optional<store::Record> lerCabecalho(store::Database &db, const QString &inscricao,
                                          const QString &aammref)
{
    return store::Table(db, u"DECCAFE.DB").find({inscricao, aammref});
}

store::Record novoCabecalho(store::Database &db, const QString &inscricao, const MesReferencia &ref)
{
    store::Table tabela(db, u"DECCAFE.DB");
    store::Record r = tabela.newRecord();
    r.setValue(u"NRINSCEST", inscricao);
    r.setValue(u"AAMMREF", ref.toAAAAMM());
    r.setValue(u"STORIGINAL", QStringLiteral("0"));
    if (const std::optional<store::Record> anterior =
            tabela.find({inscricao, ref.addMonths(-1).toAAAAMM()})) {
        const std::optional<double> final = quantidade(*anterior, u"QTGLOBFIM");
        // A final stock that is missing, zero or negative leaves QTGLOBINI empty.
        if (final && *final > 0)
            r.setValue(u"QTGLOBINI", *final);
    }
    return r;
}

std::optional<double> quantidade(const store::Record &cabecalho, QStringView campo)
{
    const QVariant v = cabecalho.value(campo);
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

} // namespace diads::cafe
