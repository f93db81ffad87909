#pragma once

#include "reports/canvas.h"

#include <QList>

namespace diads::reports {

// A canvas for tests (and the base of the print preview's PaginasCanvas): records
// every drawing operation with its device-pixel positions and the font and pen in
// effect. Text widths are deterministic: every character is `charWidth` pixels
// wide, whatever the font. The page is `portrait` pixels wide and high, swapped
// for a landscape job.
class RecordingCanvas : public Canvas
{
public:
    enum class Kind
    {
        BeginJob,
        NewPage,
        EndJob,
        Text,
        Rect,
        Line,
        Fill
    };

    struct Item
    {
        Kind kind;
        QPoint from;  // text: top-left corner
        QPoint to;    // rectangles and lines
        QString text; // text, or the job title
        int pointSize = 0;
        FontStyle style = FontStyle::Regular;
        PenStyle pen = PenStyle::Solid;
        Orientation orientation = Orientation::Portrait; // BeginJob
        QRgb color = kWhite;                             // Fill: its colour; Text: the background
    };

    explicit RecordingCanvas(QSize portrait = {4800, 6600}, int charWidth = 10);

    const QList<Item> &items() const { return m_items; }
    // The recorded texts, in drawing order.
    QList<Item> texts() const;
    // The first text item equal to `text`, or nullptr.
    const Item *findText(const QString &text) const;

protected:
    QSize startJob(const QString &title, Orientation orientation) override;
    void startPage() override;
    void finishJob() override;
    void applyFont(int, FontStyle) override {}
    void applyPen(PenStyle) override {}
    void applyTextBackground(QRgb) override {}
    int measure(const QString &text) const override { return int(text.size()) * m_charWidth; }
    void paintText(QPoint topLeft, const QString &text) override;
    void paintRect(QPoint topLeft, QPoint bottomRight) override;
    void paintLine(QPoint from, QPoint to) override;
    void paintFilledRect(QPoint topLeft, QPoint bottomRight, QRgb color) override;

private:
    Item item(Kind kind) const;

    QSize m_portrait;
    int m_charWidth;
    QList<Item> m_items;
};

} // namespace diads::reports
