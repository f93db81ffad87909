#pragma once

#include "reports/control_field_set.h"
#include "store/record.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace diads::reports {

// The control code ("Código Controle") of a delivered declaration: a number
// computed from the document's records and its taxpayer's, printed on the
// receipts, written into the receipt file and recorded for each document sent.
//
// A running sum starts at (TPDOC + 2) × 16. For each record of each dataset, the
// field at position k of the dataset's field set (from 0 in every record) adds,
// for each Windows-1252 code c of its text: k mod 4 = 0: k × c; 1: −(c mod k);
// 2: k + c; 3: −(k + c). All terms are whole numbers, so the sum is kept exactly
// as an integer.
class ControlCode
{
public:
    // A null TPDOC counts 0 (so does a missing taxpayer record).
    explicit ControlCode(const QVariant &tpdoc);

    // The fields of `fields` in `record`; a record of another definition of the
    // same table is read by field name.
    void add(const ControlFieldSet &fields, const store::Record &record);
    void add(const ControlFieldSet &fields, const QList<store::Record> &records);
    // One field's text at position `position` of its field set.
    void addText(int position, QStringView text);

    qint64 sum() const { return m_sum; }
    // The printed code of the sum so far.
    QString text() const;

private:
    void addField(int position, const QVariant &value, store::FieldType type);
    void addCode(int position, int code);

    qint64 m_sum;
};

// The text a field contributes, as the table layer shows it: an Alpha field's
// text without trailing blanks; a memo's whole text; a whole number in decimal;
// a Number in the shortest decimal form with up to 15 significant digits and a
// decimal comma (no thousands separators, "0" for zero); a date "dd/mm/yyyy";
// null gives the empty text. Time, timestamp and logical fields, which no field
// set holds, are written "hh:mm:ss", "dd/mm/yyyy hh:mm:ss" and "True"/"False".
QString controlFieldText(const QVariant &value, store::FieldType type);

// The printed code of a sum: n = |sum|, doubled while below 99999999, written
// with "." between thousands and at most 9 significant digits (above 9 digits in
// the general scientific form, "1,23456789E9"), then cut from the left to 11
// characters. A sum of exactly 0 cannot reach the threshold by doubling and is
// written "0".
QString controlCodeFromSum(qint64 sum);
// The number n of that code (|sum| doubled while below 99999999), whole however
// many digits it has: what is recorded for a document sent.
quint64 controlCodeValue(qint64 sum);

} // namespace diads::reports
