#pragma once

#include <QString>
#include <QStringList>

namespace diads::cafe {

// The F1 topic of a column of the items grid (dbg_Cafe) or of the certificates
// grid of F_Certific: an anchor of the coffee help file named after the field.
QString topicoAjudaCafe(QStringView campo);
// Every topic the coffee windows open.
QStringList topicosAjudaCafe();

} // namespace diads::cafe
