#pragma once

#include "cafe/tabelas_cafe.h"
#include "core/referencia.h"
#include "dia/estimativa_mee.h"
#include "dia/modelo_linhas.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::carga {

// The reference data the import reads, read whole before its transaction starts
// (the taxpayers, the VRTE table, the line layouts, the estimate's bands, the coffee
// tables), so the transaction never
// needs their files attached beside the tables it writes.
class ReferenciasCarga
{
public:
    struct Contribuinte
    {
        std::optional<int> tpDoc;
        QString stCafe;
    };

    static ReferenciasCarga ler(store::Database &db);

    const Contribuinte *contribuinte(const QString &inscricao) const;
    // The VRTE of the month (AAAAMM); nothing when the month has no row or its value is empty.
    std::optional<double> vrte(const QString &aaaamm) const;
    // The line layout valid for the month, as dia::ModeloLinhas::ler gives it.
    const dia::ModeloLinhas &modelo(const MesReferencia &ref);
    const dia::TabelaEstimativa &faixasEstimativa() const { return m_estimativa; }
    const cafe::TabelasCafe &tabelasCafe() const { return m_cafe; }

private:
    QHash<QString, Contribuinte> m_contribuintes;
    QHash<QString, std::optional<double>> m_vrte;
    QList<dia::PeriodoDefinicao> m_layout; // in the order dia::ModeloLinhas::ler reads them
    QHash<QString, dia::ModeloLinhas> m_modelos;
    dia::TabelaEstimativa m_estimativa;
    cafe::TabelasCafe m_cafe;
};

} // namespace diads::carga
