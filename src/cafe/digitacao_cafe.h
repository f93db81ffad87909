#pragma once

#include <QString>
#include <QVariant>

namespace diads::cafe {

// The typing rules of the item fields: the value a typed text gives the field
// (null for a blank), or UserError {application title, message}. NRNOTA,
// NRINSCEST2, NRINSCEST3 and NRCSIC must read as numbers; DTNOTA is a date
// ("  /  /    " clears it); QTSACAS a whole number 0..9999; VLICMSREC not
// negative, two decimals at most, not above 999999999999,99. Other fields take
// the text.
QVariant lerCampoItem(QStringView campo, const QString &texto);

// QTGLOBINI: a whole number 0..9999999 (the range first); blank empties it.
QVariant lerEstoqueInicial(const QString &texto);
QVariant lerEstoqueInicial(double valor);

} // namespace diads::cafe
