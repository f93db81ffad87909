/*
 * Splits memo text into grid rows by measured width, then draws each row at x 1. The measuring is
 * a parameter of wrapMemo, and drawMemoBlock supplies the canvas's own textWidth and turns the
 * unit limit into pixels with unitX.
 */
#include "reports/memo_block.h"

namespace diads::reports {

QList<MemoLine> wrapMemo(const QString &memo, int maxWidth, const std::function<int(const QString &)> &width)
{
    QList<MemoLine> lines;
    QString line;
    int y = kMemoFirstY;
    // The row is tested before each character is read. After the 30th line goes out at 197, y
    // becomes 200, so reading stops and the pending line goes out at row 200.
    for (qsizetype i = 0; i < memo.size() && y <= kMemoLastY; ++i) {
        const QChar c = memo.at(i);
        if (c.unicode() < 0x20)
            continue;
        if (width(line + c) > maxWidth) {
            lines << MemoLine{line, y};
            y += kMemoLineStep;
            line = c;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << MemoLine{line, y};
    return lines;
}

void drawMemoBlock(Canvas &canvas, const QString &memo)
{
    const auto width = [&canvas](const QString &text) { return canvas.textWidth(text); };
    for (const MemoLine &line : wrapMemo(memo, kMemoWidthUnits * canvas.unitX(), width))
        canvas.drawText({1, line.y}, line.text);
}

} // namespace diads::reports
