/*
 * Reads the revenue codes offered on quadro D's payment lines and formats a code for display.
 */
#include "dia/codigos_receita.h"

#include "store/database.h"

namespace diads::dia {

QList<CodigoReceita> lerCodigosReceita(store::Database &db)
{
    QList<CodigoReceita> codigos;
    for (const store::Row &row :
         db.select(QStringLiteral("select CDICMS, DSICMS from codicms where sticms = 'S' order by CDICMS")))
        codigos << CodigoReceita{row.value(0).toString(), row.value(1).toString()};
    return codigos;
}

QString exibirCodigoReceita(const QString &codigo)
{
    // A four-character code "1333" becomes "133-3"; any other length comes back unchanged.
    if (codigo.size() != 4)
        return codigo;
    return codigo.left(3) + QLatin1Char('-') + codigo.right(1);
}

} // namespace diads::dia
