#pragma once

#include "core/tipo_documento.h"

#include <QList>
#include <QString>

namespace diads::store {
class Database;
}

namespace diads {

// One row of the consult dialog's grid: "Ref." (MM/AAAA) and "Tipo do Documento".
struct LinhaConsulta
{
    QString ref;
    QString tipo;

    bool operator==(const LinhaConsulta &) const = default;
};

// The documents of a taxpayer as the consult dialog lists them: its KADDIA.DB
// records (in key order, by the text MM/AAAA) merged with its DIASIMPL.DB records
// (by AAAAMM) - the KADDIA.DB record goes first only when the DS-MEE/EPPE month
// is greater, ties go to the DS-MEE/EPPE - then every coffee declaration.
QList<LinhaConsulta> listarDocumentos(store::Database &db, const QString &nrInscEst);

// The kind of a row, by the beginning of its label: "DIA - ICMS", "DS      " and
// "DS Indústria" are TipoDocumento::Dia, "DS - MEE/EPPE" DsMee, "Declaração"
// Cafe; anything else Nenhum.
TipoDocumento tipoDaLinha(const QString &rotulo);

} // namespace diads
