/*
 * Loads the taxpayers, the VRTE by month, the layout periods, the estimate bands and the coffee
 * tables all at once, then answers lookups from memory. Line layouts are built per month on first
 * request and cached under its AAAAMM key.
 */
#include "import/referencias_carga.h"

#include "store/database.h"

namespace diads::carga {

ReferenciasCarga ReferenciasCarga::ler(store::Database &db)
{
    ReferenciasCarga r;
    for (const store::Row &row : db.select(QStringLiteral("select NRINSCEST, TPDOC, STCAFE from kadcontr"))) {
        // A null TPDOC becomes an empty optional rather than 0, so a missing type stays apart from
        // type 0.
        const QVariant tpDoc = row.value(1);
        r.m_contribuintes.insert(
            row.value(0).toString(),
            {tpDoc.isNull() ? std::nullopt : std::optional<int>(tpDoc.toInt()), row.value(2).toString()});
    }
    for (const store::Row &row : db.select(QStringLiteral("select AAMMREF, VLUFIR from ufir"))) {
        const QVariant v = row.value(1);
        r.m_vrte.insert(row.value(0).toString(),
                        v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()));
    }
    r.m_layout = dia::ModeloLinhas::lerPeriodos(db);
    r.m_estimativa = dia::TabelaEstimativa::ler(db);
    r.m_cafe = cafe::TabelasCafe::ler(db);
    return r;
}

const ReferenciasCarga::Contribuinte *ReferenciasCarga::contribuinte(const QString &inscricao) const
{
    const auto it = m_contribuintes.constFind(inscricao);
    // The pointer points into the hash, and nullptr means the inscription is unknown.
    return it == m_contribuintes.cend() ? nullptr : &it.value();
}

std::optional<double> ReferenciasCarga::vrte(const QString &aaaamm) const
{
    // A missing month and a row with a null value both give an empty optional.
    return m_vrte.value(aaaamm);
}

const dia::ModeloLinhas &ReferenciasCarga::modelo(const MesReferencia &ref)
{
    const QString chave = ref.toAAAAMM();
    auto it = m_modelos.find(chave);
    if (it == m_modelos.end()) {
        const QDate dia = ref.firstDay();
        QList<dia::DefinicaoLinha> linhas;
        // Keeps the periods' order, and each period valid on the month's first day adds its line.
        for (const dia::PeriodoDefinicao &p : m_layout)
            if (p.valeEm(dia))
                linhas << p.linha;
        it = m_modelos.insert(chave, dia::ModeloLinhas(std::move(linhas)));
    }
    return it.value();
}

} // namespace diads::carga
