/*
 * Loads the municipality lookup from the municip table and orders it by name with a Brazilian
 * Portuguese, case-insensitive collator. ufDoMunicipio then finds a municipality's UF by code
 * within that loaded list, without another query.
 */
#include "registry/municipios.h"

#include "store/database.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace diads {

QList<Municipio> municipiosPorNome(store::Database &db)
{
    QList<Municipio> lista;
    for (const store::Row &row :
         db.select(QStringLiteral("select CDMUNICIP, NMMUNICIP, CDUF, CDBANVARU from municip")))
        lista << Municipio{row.text(u"CDMUNICIP"), row.text(u"NMMUNICIP"), row.text(u"CDUF"),
                           row.text(u"CDBANVARU")};
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // stable_sort keeps the select's order for names the collator judges equal, such as names
    // differing only in case.
    std::stable_sort(lista.begin(), lista.end(), [&](const Municipio &a, const Municipio &b) {
        return collator.compare(a.nmMunicip, b.nmMunicip) < 0;
    });
    return lista;
}

QString ufDoMunicipio(const QList<Municipio> &lista, const QString &cdMunicip)
{
    // An empty code returns at once; otherwise the scan is linear and the first entry with the
    // code wins.
    if (cdMunicip.isEmpty())
        return {};
    for (const Municipio &m : lista) {
        if (m.cdMunicip == cdMunicip)
            return m.cdUf;
    }
    return {};
}

} // namespace diads
