#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

namespace diads::reports {

enum class Orientation
{
    Portrait,
    Landscape
};
enum class FontStyle
{
    Regular,
    Bold
};
// Solid one-pixel lines for boxes and full lines; dotted for row guides.
enum class PenStyle
{
    Solid,
    Dotted
};

// The light grey of shaded boxes (the payment document's due date and revenue
// code): red, green and blue 225.
inline constexpr QRgb kLightGrey = qRgb(225, 225, 225);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);

// A place on the report grid: (x, y) in grid units from the top-left corner of
// the printable area, plus a few device pixels where a layout asks for them
// ("y 186 plus 3 pixels" is {x, 186, 0, 3}).
struct GridPoint
{
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
};

// The page every report draws on: 200 × 200 grid units whatever the device's
// resolution. When a job begins, the horizontal unit is the printable width in
// device pixels divided by 200 and the vertical unit the printable height divided
// by 200 (integer division); both stay fixed for the whole job. Text is Arial
// (served by Liberation Sans) in points, regular or bold.
//
// Backends implement the device operations in pixels; drawing outside a job is a
// programming error. Errors of the printing system surface as the backend's
// exceptions.
class Canvas
{
public:
    virtual ~Canvas() = default;

    // One job per printed document copy; `title` is shown in the printer queue.
    // A job starts in Arial 10 regular with the solid pen, text on white.
    void beginJob(const QString &title, Orientation orientation);
    void newPage();
    void endJob();

    int unitX() const { return m_unitX; }
    int unitY() const { return m_unitY; }
    // Printable area of the current job, in device pixels.
    QSize pageSize() const { return m_page; }
    QPoint toPixels(GridPoint point) const;

    void setFont(int pointSize, FontStyle style = FontStyle::Regular);
    int fontSize() const { return m_fontSize; }
    FontStyle fontStyle() const { return m_fontStyle; }
    void setPen(PenStyle style);
    PenStyle pen() const { return m_pen; }
    // Text is drawn on an opaque cell of this colour (white unless a layout
    // writes on a shaded box).
    void setTextBackground(QRgb color);
    QRgb textBackground() const { return m_textBackground; }

    // Width of `text` in device pixels in the current font.
    int textWidth(const QString &text) const { return measure(text); }
    // Text with its top-left corner at `topLeft`.
    void drawText(GridPoint topLeft, const QString &text);
    // Text right-aligned at column `right.x`: drawn at x·X + dx − its width, so
    // "two pixels left of column 80" is {80, y, -2}.
    void drawTextRight(GridPoint right, const QString &text);
    // Outline only, with the current pen.
    void drawRect(GridPoint topLeft, GridPoint bottomRight);
    void drawLine(GridPoint from, GridPoint to);
    // A rectangle filled with `color`, without outline (draw the outline after it).
    void fillRect(GridPoint topLeft, GridPoint bottomRight, QRgb color);

protected:
    // Starts the device's job and returns its printable size in device pixels.
    virtual QSize startJob(const QString &title, Orientation orientation) = 0;
    virtual void startPage() = 0;
    virtual void finishJob() = 0;
    virtual void applyFont(int pointSize, FontStyle style) = 0;
    virtual void applyPen(PenStyle style) = 0;
    virtual void applyTextBackground(QRgb color) = 0;
    virtual int measure(const QString &text) const = 0;
    virtual void paintText(QPoint topLeft, const QString &text) = 0;
    virtual void paintRect(QPoint topLeft, QPoint bottomRight) = 0;
    virtual void paintLine(QPoint from, QPoint to) = 0;
    virtual void paintFilledRect(QPoint topLeft, QPoint bottomRight, QRgb color) = 0;

private:
    QSize m_page;
    int m_unitX = 0;
    int m_unitY = 0;
    int m_fontSize = 10;
    FontStyle m_fontStyle = FontStyle::Regular;
    PenStyle m_pen = PenStyle::Solid;
    QRgb m_textBackground = kWhite;
};

} // namespace diads::reports
