#pragma once

#include <QDateTime>
#include <QString>

namespace diads {

// Adc.db: the server's date and time of a sending conversation, one record with
// the field DtHrConexao, written during sending, packed into the delivery
// archive and read back from an extracted one. Each operation takes the folder
// that holds the table and reports failure only through its result.

// Creates Adc.db in `pasta` (replacing any existing one) holding `dataHora`,
// to the second. False on any failure.
bool gravarDataHoraConexao(const QString &pasta, const QDateTime &dataHora);
// True when the table's DtHrConexao is filled; false when null, empty or unreadable.
bool temDataHoraConexao(const QString &pasta);
// DtHrConexao; an invalid QDateTime (no date) when null, empty or unreadable.
QDateTime lerDataHoraConexao(const QString &pasta);

// Key Adicional of section [Parametros] of the older adc.ini in `pasta`, found
// without regard to case; empty when the file or the key is missing. Adc.db
// takes precedence when an archive holds both.
QString lerAdicional(const QString &pasta);

} // namespace diads
