#pragma once

#include <QString>

namespace diads {

// Text helpers shared by the delivery, Internet, report and DUA code. None of them
// cuts a text that is already longer than the width.

// `text` followed by blanks up to `width` characters.
QString padRight(const QString &text, int width);
// "0"s in front of `text` up to `width` characters.
QString padLeftZeros(const QString &text, int width);
// Without blanks and control characters (anything up to U+0020) at both ends.
QString trimBlanks(const QString &text);
// Without any blank, wherever it stands.
QString removeBlanks(const QString &text);

} // namespace diads
