/*
 * Splits comma-separated text into rows of fields in one pass, tracking only whether it is inside
 * quotes and whether the current row has begun.
 */
#include "store/csv.h"

namespace diads::store {

QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool rowStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Inside quotes only a quote is special; commas and line breaks are kept as text.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes adds one literal quote and skips the second.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote outside quotes opens quoting even in the middle of a field: a"b,c"d gives the
        // single field ab,cd.
        if (c == QLatin1Char('"')) {
            quoted = true;
            rowStarted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            rowStarted = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF counts as one break; a lone CR or LF also ends the row.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            // Blank lines add no row, but a line holding only "" marks the row started and gives
            // one empty field.
            if (rowStarted || !field.isEmpty()) {
                row << field;
                rows << row;
            }
            row.clear();
            field.clear();
            rowStarted = false;
        } else {
            field += c;
            rowStarted = true;
        }
    }
    // Keeps a last row that has no line break after it.
    if (rowStarted || !field.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

} // namespace diads::store
