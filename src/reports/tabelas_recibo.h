#pragma once

#include "core/referencia.h"
#include "dia/faixas_ds.h"
#include "dia/modelo_linhas.h"

#include <QHash>
#include <QString>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::reports {

// The reference tables the receipts and mirrors read beside a document's own
// records: the line layout of each reference month (DEFSCFOP.DB), the DS-MEE/EPPE
// bands (DEDVLRRC.DB, DEDEMPRE.DB) and the localities of coffee items (LOCAIS.DB).
// They live in the program's own data folder, not on a delivery medium, and are
// read once per batch of reports.
class TabelasRecibo
{
public:
    explicit TabelasRecibo(store::Database &dados) : m_dados(dados) {}

    // The layout valid on the first day of `ref`.
    const dia::ModeloLinhas &modelo(const MesReferencia &ref);
    const dia::FaixasDs &faixas();
    // STLOCAL of the locality `cdLocal` (SGLOCAL); empty when unknown.
    QString stLocal(const QString &cdLocal);

private:
    store::Database &m_dados;
    QHash<QString, dia::ModeloLinhas> m_modelos; // by AAAAMM
    std::optional<dia::FaixasDs> m_faixas;
    std::optional<QHash<QString, QString>> m_locais;
};

} // namespace diads::reports
