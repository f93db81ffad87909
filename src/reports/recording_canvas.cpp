/*
 * Implements RecordingCanvas's hooks by appending one Item per operation to m_items. Each Item is
 * stamped by item() with the font size, style, pen and text background in effect in the base
 * Canvas at that moment, so a test can check styling as well as position. Readers then filter the
 * recorded list by kind or text.
 */
#include "reports/recording_canvas.h"

namespace diads::reports {

RecordingCanvas::RecordingCanvas(QSize portrait, int charWidth) : m_portrait(portrait), m_charWidth(charWidth)
{
}

// Returns copies, in drawing order, so later drawing does not change the list returned.
QList<RecordingCanvas::Item> RecordingCanvas::texts() const
{
    QList<Item> found;
    for (const Item &i : m_items) {
        if (i.kind == Kind::Text)
            found << i;
    }
    return found;
}

// The pointer goes into m_items and may be invalidated by any later drawing that appends to the
// list.
const RecordingCanvas::Item *RecordingCanvas::findText(const QString &text) const
{
    for (const Item &i : m_items) {
        if (i.kind == Kind::Text && i.text == text)
            return &i;
    }
    return nullptr;
}

RecordingCanvas::Item RecordingCanvas::item(Kind kind) const
{
    // Positions and text start empty; the colour slot holds the text background, which
    // paintFilledRect replaces with the fill colour.
    Item i{kind, {}, {}, {}};
    i.pointSize = fontSize();
    i.style = fontStyle();
    i.pen = pen();
    i.color = textBackground();
    return i;
}

QSize RecordingCanvas::startJob(const QString &title, Orientation orientation)
{
    Item i = item(Kind::BeginJob);
    i.text = title;
    i.orientation = orientation;
    m_items << i;
    // A landscape job swaps width and height: the default 4800×6600 gives 6600×4800.
    return orientation == Orientation::Portrait ? m_portrait : m_portrait.transposed();
}

void RecordingCanvas::startPage()
{
    m_items << item(Kind::NewPage);
}

void RecordingCanvas::finishJob()
{
    m_items << item(Kind::EndJob);
}

void RecordingCanvas::paintText(QPoint topLeft, const QString &text)
{
    Item i = item(Kind::Text);
    i.from = topLeft;
    i.text = text;
    m_items << i;
}

void RecordingCanvas::paintRect(QPoint topLeft, QPoint bottomRight)
{
    Item i = item(Kind::Rect);
    i.from = topLeft;
    i.to = bottomRight;
    m_items << i;
}

void RecordingCanvas::paintLine(QPoint from, QPoint to)
{
    Item i = item(Kind::Line);
    i.from = from;
    i.to = to;
    m_items << i;
}

void RecordingCanvas::paintFilledRect(QPoint topLeft, QPoint bottomRight, QRgb color)
{
    Item i = item(Kind::Fill);
    i.from = topLeft;
    i.to = bottomRight;
    i.color = color;
    m_items << i;
}

} // namespace diads::reports
