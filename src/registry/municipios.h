#pragma once

#include <QList>
#include <QString>

namespace diads::store {
class Database;
}

namespace diads {

// A row of the municipality lookup of the register dialog (MUNICIP.DB).
struct Municipio
{
    QString cdMunicip;
    QString nmMunicip;
    QString cdUf;
    QString cdBanVaru; // the bank's municipality code, five digits (DUA box 13)
};

// The lookup list: every municipality ordered by name with the Portuguese
// (Brazil) comparison, accents and case considered as a Brazilian reader
// expects ("Águas Claras" before "Alto"), which the table's NOCASE index cannot do.
QList<Municipio> municipiosPorNome(store::Database &db);

// The UF shown beside the lookup (Ed_Uf): that of the municipality `cdMunicip`,
// or nothing when none is chosen or the code is not in the list.
QString ufDoMunicipio(const QList<Municipio> &lista, const QString &cdMunicip);

} // namespace diads
