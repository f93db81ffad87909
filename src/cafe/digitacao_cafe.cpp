/*
 * Turns what a user types into the stored values of the coffee item fields and of the initial
 * stock, and refuses bad input with a UserError that carries the application title. Numbers are
 * read with parseMoney first, then with the C locale. Whole quantities are checked against their
 * range before they are checked for a fraction. A blank gives a null.
 */
#include "cafe/digitacao_cafe.h"

#include "cafe/mensagens_cafe.h"
#include "core/casas_decimais.h"
#include "core/money.h"
#include "core/titulo.h"
#include "core/user_error.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace diads::cafe {

namespace {

constexpr double kEstoqueMaximo = 9999999;

[[noreturn]] void recusar(const char *mensagem)
{
    throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(mensagem));
}

bool campo(QStringView a, const char16_t *b)
{
    return a.compare(QStringView(b), Qt::CaseInsensitive) == 0;
}

// A typed number, with the decimal comma (or a point).
double numero(const QString &texto)
{
    // When parseMoney does not read the text, the C locale reads it with a decimal point.
    if (const std::optional<double> v = parseMoney(texto))
        return *v;
    bool ok = false;
    const double v = QLocale::c().toDouble(texto.trimmed(), &ok);
    // Infinities and NaN are refused along with text that does not read.
    if (!ok || !std::isfinite(v))
        recusar(kMsgConteudoInvalido);
    return v;
}

// A whole quantity within 0..maximo: the range is checked before the whole number.
QVariant inteiro(double v, double maximo, const char *mensagemFaixa)
{
    // Because the range comes first, -1.5 gets the range message and not the whole-number one.
    if (v < 0 || v > maximo)
        recusar(mensagemFaixa);
    if (v != std::trunc(v))
        recusar(kMsgValorInteiro);
    return v;
}

QVariant inteiro(const QString &texto, double maximo, const char *mensagemFaixa)
{
    if (texto.trimmed().isEmpty())
        return {};
    return inteiro(numero(texto), maximo, mensagemFaixa);
}

} // namespace

QVariant lerCampoItem(QStringView nome, const QString &texto)
{
    const QString t = texto.trimmed();
    if (campo(nome, u"NRNOTA") || campo(nome, u"NRINSCEST2") || campo(nome, u"NRINSCEST3") ||
        campo(nome, u"NRCSIC")) {
        if (t.isEmpty())
            return {};
        bool ok = false;
        // The number is read only to test the text. The field keeps the trimmed text itself, so
        // leading zeros remain.
        t.toDouble(&ok);
        if (!ok)
            recusar(kMsgConteudoInvalido);
        return t;
    }
    if (campo(nome, u"DTNOTA")) {
        // "/  /" is what a cleared "  /  /    " mask leaves after trimming.
        if (t.isEmpty() || t == QLatin1String("/  /"))
            return {};
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            recusar(kMsgDataInvalida);
        return d;
    }
    if (campo(nome, u"QTSACAS"))
        return inteiro(texto, 9999, kMsgSacasFaixa);
    if (campo(nome, u"VLICMSREC")) {
        if (t.isEmpty())
            return {};
        const double v = numero(texto);
        if (v < 0)
            recusar(kMsgIcmsNegativo);
        // 12.345 is refused here, even though it is within the upper limit.
        if (casasDecimais(v) > 2)
            recusar(kMsgIcmsCasas);
        if (v > 999999999999.99)
            recusar(kMsgIcmsExcede);
        return v;
    }
    // Fields not named above take the trimmed text, and a blank gives a null.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant lerEstoqueInicial(const QString &texto)
{
    return inteiro(texto, kEstoqueMaximo, kMsgEstoqueFaixa);
}

QVariant lerEstoqueInicial(double valor)
{
    return inteiro(valor, kEstoqueMaximo, kMsgEstoqueFaixa);
}

} // namespace diads::cafe
