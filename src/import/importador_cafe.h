#pragma once

#include "core/referencia.h"

#include <QString>

namespace diads::store {
class Database;
}
namespace diads::cafe {
struct TabelasCafe;
}

namespace diads::carga {

class LeitorCarga;
class LogCarga;

// What the import knows of a coffee declaration once its record "A" passed the
// checks every declaration goes through (registered taxpayer that declares
// coffee, valid reference up to 12/2005, no declaration yet).
struct DeclaracaoCafeCarga
{
    QString inscricao; // with its mask separators
    MesReferencia referencia;
};

// Imports one coffee declaration of a load file. It is called with the reader on
// the record "A", runs inside the import's savepoint for the declaration, reads
// the records "B" and "C" that follow and gives back (LeitorCarga::devolver) the
// first line that is not its own.
//
// Each item is put through the item rules silently when the next line that is
// not one of its certificates comes, or when the file ends: stored with its
// certificates, or dropped with them and logged in the import's own words. Item
// numbers of dropped items are not reused. Certificates are stored as they are
// read, without a movement kind until their item is stored, so that an entry's
// certificate is checked as a certificate of origin against every document.
// The final stock is computed from the stored items as the form computes it.
class ImportadorCafe
{
public:
    // `tabelas`: the coffee reference tables, read before the import's transaction.
    ImportadorCafe(store::Database &db, const cafe::TabelasCafe &tabelas, LeitorCarga &leitor, LogCarga &log);

    void importar(const DeclaracaoCafeCarga &declaracao);

private:
    store::Database &m_db;
    const cafe::TabelasCafe &m_tabelas;
    LeitorCarga &m_leitor;
    LogCarga &m_log;
};

} // namespace diads::carga
