/*
 * Converts between stored field values and the text that the data-aware controls show and read.
 * fieldText writes a value by field type, and fieldValue parses typed text back, refusing text
 * that does not fit the type by throwing UserError through recusar with the application title.
 * fieldValueOf looks up a catalogue field and applies its own mask. fieldAcceptsCharacter filters
 * keystrokes for integer fields, and sameFieldValue compares values with null handled apart.
 */
#include "shell/forms/db_field_text.h"
#include "core/titulo.h"

#include "core/money.h"
#include "core/user_error.h"
#include "shell/forms/db_edit_mask.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <stdexcept>

namespace diads::forms {

namespace {

using store::FieldType;

const QString kTitulo = QString::fromUtf8(kTituloAplicacao);
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kFormatoHora = QStringLiteral("HH:mm:ss");

[[noreturn]] void recusar(const QString &texto, const char *mensagem)
{
    // The offending text replaces %1 in the message, and the application title heads it.
    throw UserError(kTitulo, QString::fromUtf8(mensagem).arg(texto));
}

// "dd/mm/yyyy" with blanks around any part ("1 /3 /2004" as an optional-digit
// mask leaves it).
QDate lerData(const QString &texto)
{
    // Exactly two slashes are required, and each part is trimmed, so " 1/ 3/2004" reads as a date.
    // An empty or non-numeric part gives an invalid date.
    const QStringList partes = texto.split(QLatin1Char('/'));
    if (partes.size() != 3)
        return {};
    bool okDia = false, okMes = false, okAno = false;
    const int dia = partes.at(0).trimmed().toInt(&okDia);
    const int mes = partes.at(1).trimmed().toInt(&okMes);
    const int ano = partes.at(2).trimmed().toInt(&okAno);
    // Impossible dates such as 31/02/2004 give an invalid QDate, which fieldValue then refuses.
    return okDia && okMes && okAno ? QDate(ano, mes, dia) : QDate();
}

} // namespace

QString fieldText(const store::FieldDef &field, const QVariant &value, const QString &format)
{
    // Null shows as empty text for every type.
    if (value.isNull())
        return {};
    switch (field.type) {
    case FieldType::Number:
        if (!format.isEmpty())
            return formatValue(format, value.toDouble());
        // With no format the value is written with up to 15 significant digits and no thousands
        // separator: 1234.5 gives "1234,5".
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case FieldType::Short:
    case FieldType::Long:
        return QString::number(value.toLongLong());
    case FieldType::Date:
        return value.toDate().toString(kFormatoData);
    case FieldType::Time:
        return value.toTime().toString(kFormatoHora);
    case FieldType::Timestamp:
        return value.toDateTime().toString(kFormatoData + QLatin1Char(' ') + kFormatoHora);
    case FieldType::Logical:
        // These words are what the Logical case of fieldValue reads back, ignoring case.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Alpha:
    case FieldType::Memo:
        break;
    }
    return value.toString();
}

QVariant fieldValue(const store::FieldDef &field, const QString &text, const EditMask &mask)
{
    // With a mask, text whose input positions are all spaces ("  /  /    ") is null; without one,
    // text that is only whitespace is null.
    const bool blank = mask.isEmpty() ? text.trimmed().isEmpty() : mask.isBlank(text);
    if (blank)
        return {};
    switch (field.type) {
    case FieldType::Number:
        if (const auto v = parseMoney(text))
            return *v;
        // recusar never returns, so a refused number does not fall into the integer case.
        recusar(text.trimmed(), "'%1' não é um valor de ponto flutuante válido");
    case FieldType::Short:
    case FieldType::Long: {
        bool ok = false;
        const qlonglong v = text.trimmed().toLongLong(&ok);
        if (!ok)
            recusar(text.trimmed(), "'%1' não é um valor inteiro válido");
        // A Short field is stored as int and a Long field as qlonglong.
        return field.type == FieldType::Short ? QVariant(int(v)) : QVariant(v);
    }
    case FieldType::Date: {
        const QDate d = lerData(text);
        if (!d.isValid())
            recusar(text, "'%1' não é uma data válida");
        return d;
    }
    case FieldType::Time: {
        const QTime t = QTime::fromString(text.trimmed(), kFormatoHora);
        if (!t.isValid())
            recusar(text, "'%1' não é uma hora válida");
        return t;
    }
    case FieldType::Timestamp: {
        const QDateTime t =
            QDateTime::fromString(text.trimmed(), kFormatoData + QLatin1Char(' ') + kFormatoHora);
        if (!t.isValid())
            recusar(text, "'%1' não é uma data e hora válida");
        return t;
    }
    case FieldType::Logical:
        // Logical text is never refused: anything other than "true", in any case, stores false.
        return text.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    case FieldType::Alpha:
        break;
    case FieldType::Memo:
        // Memo text is returned exactly as typed, trailing blanks included; Alpha goes on to the
        // trimming below.
        return text;
    }
    // Text fields keep no trailing blanks: an optional position left unfilled at
    // the end is not part of the value.
    QString valor = text;
    // Only trailing spaces are removed, so "AB  " becomes "AB" and leading spaces stay.
    while (valor.endsWith(QLatin1Char(' ')))
        valor.chop(1);
    return valor;
}

QVariant fieldValueOf(const store::TableDef &table, QStringView field, const QString &text)
{
    const store::FieldDef *def = table.field(field);
    if (!def)
        throw std::out_of_range("no field " + field.toString().toStdString());
    // The mask is built again from the field's edit mask on every call.
    return fieldValue(*def, text, EditMask(def->editMask));
}

bool fieldAcceptsCharacter(const store::FieldDef &field, QChar c)
{
    // A sign is accepted at any position; text such as "1-2" is refused later, when it is read.
    const bool sinal = c == QLatin1Char('+') || c == QLatin1Char('-');
    switch (field.type) {
    case FieldType::Short:
    case FieldType::Long:
        return c.isDigit() || sinal;
    default:
        return true;
    }
}

bool sameFieldValue(const QVariant &a, const QVariant &b)
{
    // Null equals only null; any other pair falls back to QVariant equality.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace diads::forms
