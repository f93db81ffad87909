/*
 * Converts the tables' month column between the typed MM/AAAA and the stored AAAAMM, relying on
 * the shared reference normaliser and validator.
 */
#include "registry/mes_tabela.h"

#include "core/referencia.h"
#include "core/titulo.h"
#include "core/user_error.h"

namespace diads {

QString digitarMesTabela(const QString &digitado)
{
    QString texto = digitado;
    // '_' marks an unfilled mask position; turning it into a blank lets the normaliser remove it
    // with the other blanks.
    texto.replace(QLatin1Char('_'), QLatin1Char(' '));
    const QString mmaaaa = NormalizarReferencia(texto, BrancosReferencia::Remover);
    const qsizetype barra = mmaaaa.indexOf(QLatin1Char('/'));
    // The parts around the slash are swapped: "03/2024" gives "2024" + "03", that is "202403".
    const QString aammRef = mmaaaa.mid(barra + 1) + mmaaaa.left(barra);
    // Validation runs on the result converted back to MM/AAAA, so the stored form is what gets
    // checked.
    if (!ValidarReferencia(toMMAAAA(aammRef)))
        throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgReferenciaInvalidaTabela));
    return aammRef;
}

QString exibirMesTabela(const QString &aammRef)
{
    return aammRef.isEmpty() ? QString() : toMMAAAA(aammRef);
}

} // namespace diads
