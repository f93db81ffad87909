#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace diads::store {
class Database;
}

namespace diads::cafe {

// The reference tables the items are checked against, read once per opening:
// CODIGOS.DB, MOVIMENT.DB, LIGAS.DB, CFOP.DB (every version), ESTADOS.DB and
// LOCAIS.DB with the kind of each locality.
struct TabelasCafe
{
    QSet<QString> codigos;
    QSet<QString> movimentos;
    QSet<QString> ligas;
    QSet<QString> cfops;
    QSet<QString> estados;
    QHash<QString, QString> tipoLocal; // SGLOCAL -> STLOCAL ("M", "E", "P")

    static TabelasCafe ler(store::Database &db);

    // STLOCAL of the locality; empty when LOCAIS.DB does not have it.
    QString tipoDoLocal(const QString &sgLocal) const { return tipoLocal.value(sgLocal); }
};

// The kinds of locality.
inline constexpr const char *kLocalMunicipio = "M";
inline constexpr const char *kLocalEstado = "E";
inline constexpr const char *kLocalPais = "P";
// The kinds of movement.
inline constexpr const char *kEntrada = "E";
inline constexpr const char *kSaida = "S";
inline constexpr const char *kExportacao = "EX";

} // namespace diads::cafe
