#pragma once

#include <QList>
#include <QString>

namespace diads::store {
class Database;
}

namespace diads::dia {

// A revenue code offered on the payment lines of quadro D (CODICMS.DB with STICMS "S").
struct CodigoReceita
{
    QString codigo;    // CDICMS, four digits
    QString descricao; // DSICMS, shown under "ICMS"
};

// The codes the lists of lines 40 to 47 offer, in code order.
QList<CodigoReceita> lerCodigosReceita(store::Database &db);

// A code as the list shows it under "COD": three digits, a hyphen, the check digit ("133-3").
QString exibirCodigoReceita(const QString &codigo);

} // namespace diads::dia
