#pragma once

#include "reports/canvas.h"

#include <QList>
#include <QString>

#include <functional>

namespace diads::reports {

// The free text of a DIA-ICMS (DSOBSER) as the receipt and the mirror print it,
// wrapped in memory.
struct MemoLine
{
    QString text;
    int y = 0; // grid row
};

inline constexpr int kMemoFirstY = 110;
inline constexpr int kMemoLineStep = 3;
inline constexpr int kMemoLastY = 197;
inline constexpr int kMemoWidthUnits = 190;

// The lines of `memo`: characters below the blank (line breaks included) are
// skipped; a line takes characters while its width (by `width`, in pixels) stays
// within `maxWidth`, and the character that would pass it starts the next line.
// Rows start at 110 and grow by 3; reading stops at the end of the text or once
// the row passes 197, and the line in progress is drawn at the row reached then
// (an empty one is not).
QList<MemoLine> wrapMemo(const QString &memo, int maxWidth, const std::function<int(const QString &)> &width);

// Draws the memo at x 1, at most 190 horizontal units wide, in the current font.
void drawMemoBlock(Canvas &canvas, const QString &memo);

} // namespace diads::reports
