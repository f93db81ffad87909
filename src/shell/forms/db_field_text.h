#pragma once

#include "store/catalogue.h"

#include <QVariant>

namespace diads::forms {

class EditMask;

// How the data-aware controls write a field's value and read typed text back:
// numbers with the system's formats ("#,##0.00", "0.00", "#0.0000") and the
// Brazilian separators, dates as dd/mm/yyyy, null as an empty text.

// The value written with `format` (numbers; no format: the plain number with a
// decimal comma). Dates, times and timestamps use the process formats.
QString fieldText(const store::FieldDef &field, const QVariant &value, const QString &format);

// Typed text (as a mask stores it, when there is one) as the value to store:
// an empty text, or one whose mask positions are all unfilled, is null; text
// keeps no trailing blanks. Throws UserError {"DIA/DS/CAFÉ", "'x' não é uma data
// válida"} (or the number and integer texts) when the text is not of the field's type.
QVariant fieldValue(const store::FieldDef &field, const QString &text, const EditMask &mask);

// The same for a field of a catalogue table, read with the field's own mask: what
// a rule falls back on for the fields it leaves alone. Throws std::out_of_range
// for a field the table lacks.
QVariant fieldValueOf(const store::TableDef &table, QStringView field, const QString &text);

// False for a character that an integer field never takes (anything but digits
// and sign). A money field takes every character typed: a text that is not a
// number ("nan", "1.5", letters) is refused with a message when it is read, never
// changed by dropping what was typed.
bool fieldAcceptsCharacter(const store::FieldDef &field, QChar c);

// Two stored values hold the same thing (null equals only null).
bool sameFieldValue(const QVariant &a, const QVariant &b);

} // namespace diads::forms
