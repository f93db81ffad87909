/*
 * Turns typed money and due-date text into values and refuses bad input by throwing UserError
 * through recusar. lerValorDigitado parses the text and can pass the number on to validarValor.
 * lerVencimentoDigitado parses a dd/MM/yyyy date and can check it against the reference window.
 * Blank input gives an empty Money or nullopt, not an error.
 */
#include "dia/validacao_valor.h"

#include "core/casas_decimais.h"
#include "core/user_error.h"
#include "dia/mensagens_dia.h"
#include "dia/mensagens_ds.h"
#include "dia/periodos_dia.h"

#include <cmath>

namespace diads::dia {

namespace {

[[noreturn]] void recusar(const char *texto)
{
    throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(texto));
}

} // namespace

void validarValor(double valor, int casasMaximas)
{
    // NaN fails every later comparison, so without this test it would pass all of them.
    if (!std::isfinite(valor))
        recusar(kMsgValorNaoPodeExceder);
    if (valor < 0)
        recusar(kMsgValorNegativo);
    // A limit of 4 gets the four-decimal message; any other limit gets the two-decimal one.
    if (casasDecimais(valor) > casasMaximas)
        recusar(casasMaximas == 4 ? kMsgQuatroCasasDecimais : kMsgDuasCasasDecimais);
    if (valor >= 1000000000.0)
        recusar(kMsgValorNaoPodeExceder);
}

Money lerValorDigitado(const QString &texto, bool validar, int casasMaximas)
{
    if (texto.trimmed().isEmpty())
        return Money();
    const std::optional<double> valor = parseMoney(texto);
    if (!valor)
        recusar(kMsgValorNaoPodeExceder);
    if (validar)
        validarValor(*valor, casasMaximas);
    return Money(*valor);
}

std::optional<QDate> lerVencimentoDigitado(const QString &texto, const MesReferencia &ref, bool naJanela)
{
    QString digitos = texto;
    // Removing the slashes first lets a mask with only slashes and spaces count as blank.
    digitos.remove(QLatin1Char('/'));
    if (digitos.trimmed().isEmpty())
        return std::nullopt;
    // The trimmed original text is parsed, so the slashes are still required.
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid() || (naJanela && !vencimentoNaJanela(ref, data)))
        recusar(kMsgVencimentoInvalido);
    return data;
}

} // namespace diads::dia
