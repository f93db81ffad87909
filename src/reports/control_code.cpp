/*
 * Computes declaration control codes. Each field's value becomes text, the text becomes
 * Windows-1252 codes, and each code becomes one term of the running integer sum that ControlCode
 * keeps. Non-string values are written into a fixed stack buffer by local formatters that use no
 * locale; strings go straight to the code conversion. controlFieldText uses the same formatters to
 * show a field's text, and controlCodeFromSum turns a final sum into the printed code.
 */
#include "reports/control_code.h"

#include "core/cp1252.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace diads::reports {

namespace {

constexpr quint64 kThreshold = 99999999;

// Writes exactly `width` digits, padding with zeros on the left: 7 at width 2 gives "07".
int writeDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return width;
}

// Gives ten characters, dd/mm/yyyy, for a four-digit year.
int writeDate(char *out, const QDate &date)
{
    int n = writeDigits(out, date.day(), 2);
    out[n++] = '/';
    n += writeDigits(out + n, date.month(), 2);
    out[n++] = '/';
    return n + writeDigits(out + n, date.year(), 4);
}

int writeTime(char *out, const QTime &time)
{
    int n = writeDigits(out, time.hour(), 2);
    out[n++] = ':';
    n += writeDigits(out + n, time.minute(), 2);
    out[n++] = ':';
    return n + writeDigits(out + n, time.second(), 2);
}

// The shortest decimal form of `value` with up to 15 significant digits and a
// decimal comma: 1234.5 -> "1234,5", 0.1 + 0.2 -> "0,3", 1e-5 -> "0,00001".
int writeDecimal(char *out, double value)
{
    // Zero, and −0.0, which compares equal to it, is written "0" without going through to_chars.
    if (value == 0.0) {
        out[0] = '0';
        return 1;
    }
    char sci[40];
    // Scientific form with 14 digits after the point gives 15 rounded significant digits. This
    // turns 0.1 + 0.2 = 0.30000000000000004 into 3.00000000000000e-01.
    const auto written = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    // inf and nan have no mantissa or exponent to parse, so to_chars's text is copied as it
    // stands.
    if (!std::isfinite(value)) {
        const int n = int(written.ptr - sci);
        std::copy(sci, written.ptr, out);
        return n;
    }
    // sci is "-d.ddddddddddddddde±x".
    const char *p = sci;
    int n = 0;
    if (*p == '-')
        out[n++] = *p++;
    char digits[15];
    int count = 0;
    digits[count++] = *p++;
    ++p; // the point
    while (*p != 'e')
        digits[count++] = *p++;
    int exponent = 0;
    // to_chars always writes a sign after 'e', so p[1] is '+' or '-' and the digits start at p +
    // 2.
    std::from_chars(p + 2, written.ptr, exponent);
    if (p[1] == '-')
        exponent = -exponent;
    // Drops trailing zeros of the mantissa but keeps at least one digit: 3.00000000000000 keeps
    // just "3".
    while (count > 1 && digits[count - 1] == '0')
        --count;

    // A negative exponent e puts −e − 1 zeros after "0,": 1.5e-3 gives "0,0015".
    if (exponent < 0) {
        out[n++] = '0';
        out[n++] = ',';
        for (int i = 1; i < -exponent; ++i)
            out[n++] = '0';
        for (int i = 0; i < count; ++i)
            out[n++] = digits[i];
        return n;
    }
    // Otherwise the digits fill the integer part, padded with zeros past the mantissa: 1.2e+4
    // gives "12000". With 1.2345e+3 this writes "1234" and the fraction step adds ",5".
    for (int i = 0; i <= exponent; ++i)
        out[n++] = i < count ? digits[i] : '0';
    if (count > exponent + 1) {
        out[n++] = ',';
        for (int i = exponent + 1; i < count; ++i)
            out[n++] = digits[i];
    }
    return n;
}

// Room for any field's text: the longest is a double written out in full
// ("0," and 323 zeros before the digits of the smallest one).
constexpr int kTextRoom = 400;

// The text of a field that is not a string, in ASCII; `out` holds kTextRoom characters.
int writeFieldText(char *out, const QVariant &value, store::FieldType type)
{
    using store::FieldType;
    switch (type) {
    case FieldType::Number:
        return writeDecimal(out, value.toDouble());
    case FieldType::Short:
    case FieldType::Long:
        // Short and Long both go through toLongLong, so they print alike, with a leading '-' when
        // negative.
        return int(std::to_chars(out, out + kTextRoom, value.toLongLong()).ptr - out);
    case FieldType::Date:
        // An invalid date, time or timestamp contributes no characters.
        return value.toDate().isValid() ? writeDate(out, value.toDate()) : 0;
    case FieldType::Time:
        return value.toTime().isValid() ? writeTime(out, value.toTime()) : 0;
    case FieldType::Timestamp: {
        const QDateTime stamp = value.toDateTime();
        if (!stamp.isValid())
            return 0;
        int n = writeDate(out, stamp.date());
        out[n++] = ' ';
        return n + writeTime(out + n, stamp.time());
    }
    case FieldType::Logical: {
        const char *text = value.toBool() ? "True" : "False";
        int n = 0;
        while (text[n]) {
            out[n] = text[n];
            ++n;
        }
        return n;
    }
    // Strings are handled by the callers before this point, so here they write nothing.
    case FieldType::Alpha:
    case FieldType::Memo:
        break;
    }
    return 0;
}

bool isString(store::FieldType type)
{
    return type == store::FieldType::Alpha || type == store::FieldType::Memo;
}

QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace

// TPDOC 1 starts the sum at (1 + 2) × 16 = 48; a null TPDOC starts it at 32.
ControlCode::ControlCode(const QVariant &tpdoc) : m_sum(((tpdoc.isNull() ? 0 : tpdoc.toLongLong()) + 2) * 16)
{
}

void ControlCode::add(const ControlFieldSet &fields, const store::Record &record)
{
    const store::TableDef &def = record.def();
    // When the record shares the set's table definition, the precomputed positions are used;
    // otherwise each name is looked up. A field missing from the record is skipped, and later
    // fields keep their own position k.
    const bool sameDefinition = &def == &fields.table();
    for (int k = 0; k < fields.size(); ++k) {
        const int field = sameDefinition ? fields.positions().at(k) : def.fieldIndex(fields.names().at(k));
        if (field < 0)
            continue;
        addField(k, record.value(field), def.fields.at(field).type);
    }
}

void ControlCode::add(const ControlFieldSet &fields, const QList<store::Record> &records)
{
    for (const store::Record &record : records)
        add(fields, record);
}

void ControlCode::addText(int position, QStringView text)
{
    // Every byte carries its field's position, so the same text weighs differently at different
    // positions.
    forEachCp1252Byte(text, [this, position](unsigned char code) { addCode(position, code); });
}

void ControlCode::addField(int position, const QVariant &value, store::FieldType type)
{
    // A null field adds nothing, and neither does an empty string, which has no codes.
    if (value.isNull())
        return;
    if (isString(type)) {
        const QString text = value.toString();
        // Only Alpha fields lose trailing blanks; a memo counts every character.
        addText(position, type == store::FieldType::Alpha ? withoutTrailingBlanks(text) : QStringView(text));
        return;
    }
    char buffer[kTextRoom];
    const int n = writeFieldText(buffer, value, type);
    for (int i = 0; i < n; ++i)
        addCode(position, static_cast<unsigned char>(buffer[i]));
}

void ControlCode::addCode(int k, int c)
{
    // At k 0 the term is 0 × c and at k 1 it is c % 1 = 0, so the first two fields of a set add
    // nothing. With c 65 ('A'): k 2 adds 67, k 3 subtracts 68, and k 4 adds 260.
    switch (k % 4) {
    case 0:
        m_sum += qint64(k) * c;
        break;
    case 1:
        // k % 4 is 1 only for positive k, so the modulo never divides by zero.
        m_sum -= c % k;
        break;
    case 2:
        m_sum += k + c;
        break;
    default:
        m_sum -= k + c;
        break;
    }
}

QString ControlCode::text() const
{
    return controlCodeFromSum(m_sum);
}

QString controlFieldText(const QVariant &value, store::FieldType type)
{
    if (value.isNull())
        return QString();
    if (isString(type)) {
        const QString text = value.toString();
        return type == store::FieldType::Alpha ? withoutTrailingBlanks(text).toString() : text;
    }
    char buffer[kTextRoom];
    // Uses the same writer as addField, so the shown text matches the counted codes for non-string
    // fields.
    return QString::fromLatin1(buffer, writeFieldText(buffer, value, type));
}

quint64 controlCodeValue(qint64 sum)
{
    // The magnitude is taken in unsigned arithmetic, so even the most negative qint64 has an
    // absolute value.
    quint64 v = sum < 0 ? quint64(0) - quint64(sum) : quint64(sum);
    // Doubling stops at the first value of at least 99999999: a sum of 1000 doubles 17 times, to
    // 131072000. v is below the threshold before each doubling, so it cannot overflow.
    while (v != 0 && v < kThreshold)
        v *= 2;
    return v;
}

QString controlCodeFromSum(qint64 sum)
{
    const quint64 v = controlCodeValue(sum);
    if (v == 0)
        return QStringLiteral("0");

    const QString digits = QString::number(v);
    QString text;
    // A '.' goes before each group of three digits counted from the right: 131072000 becomes
    // "131.072.000".
    if (digits.size() <= 9) {
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                text += QLatin1Char('.');
            text += digits.at(i);
        }
    } else {
        // Nine significant digits, rounded half up, without trailing zeros.
        int exponent = int(digits.size()) - 1;
        // For example, 1234567895 has exponent 9. Its first nine digits 123456789 round up on the
        // tenth digit 5 to 123456790, and dropping zeros leaves 12345679, giving "1,2345679E9".
        QString mantissa = digits.left(9);
        if (digits.at(9) >= QLatin1Char('5')) {
            const quint64 rounded = mantissa.toULongLong() + 1;
            mantissa = QString::number(rounded);
            // Rounding 999999999 up gives ten digits. Chopping one and raising the exponent leaves
            // 100000000, which the zero-trimming reduces to "1".
            if (mantissa.size() > 9) {
                mantissa.chop(1);
                ++exponent;
            }
        }
        while (mantissa.size() > 1 && mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        text = mantissa.left(1);
        if (mantissa.size() > 1)
            text += QLatin1Char(',') + mantissa.mid(1);
        text += QLatin1Char('E') + QString::number(exponent);
    }
    // "1,23456789E10" (13 characters) loses its first two characters and becomes "23456789E10".
    while (text.size() > 11)
        text.remove(0, 1);
    return text;
}

} // namespace diads::reports
