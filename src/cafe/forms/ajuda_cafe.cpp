/*
 * Derives a help topic as "cafe_" plus the lower-cased field name, so NRCERTIFIC gives
 * "cafe_nrcertific", and lists one topic per grid column plus the two certificate fields.
 */
#include "cafe/forms/ajuda_cafe.h"

#include "cafe/colunas_cafe.h"

namespace diads::cafe {

QString topicoAjudaCafe(QStringView campo)
{
    return QStringLiteral("cafe_") + campo.toString().toLower();
}

QStringList topicosAjudaCafe()
{
    QStringList topicos;
    for (const ColunaCafe &c : kColunasCafe)
        topicos << topicoAjudaCafe(QStringView(c.campo));
    topicos << topicoAjudaCafe(u"NRCERTIFIC") << topicoAjudaCafe(u"VLCERTIFIC");
    return topicos;
}

} // namespace diads::cafe
