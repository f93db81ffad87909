#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QScrollArea;
class QTableView;
class QWidget;

namespace diads::forms {

// Sizes computed from fonts (column widths, row heights, minimum widths of
// panels) follow the fonts the widgets end up with: `adjust` runs when `widget`
// is shown (style sheets have set its children's fonts by then) and whenever its
// font or style changes.
void followFonts(QWidget *widget, std::function<void()> adjust);

// The widest text a Qt input mask shows: every character a user types there as
// '0' (letters as 'W'), the literals as they stand ("(000)0000-0000").
QString maskSample(const QString &qtInputMask);

// The width `edit` needs to show `sample` whole: the text and the frame and
// margins its style puts around it.
int lineEditWidth(const QLineEdit *edit, const QString &sample);

// Keeps `edit` exactly as wide as `sample` needs at whatever font it ends up with.
void fixWidthToSample(QLineEdit *edit, const QString &sample);

// Keeps `grid` wide enough for all its columns, its frame and its vertical scroll
// bar (a stretched last column: its caption and contents), and `height` high, at
// whatever font it ends up with.
void keepColumnsWhole(QTableView *grid, int height);

// A scroll area around `contents`, for the part of a window that can be taller or
// wider than a small screen. It asks for the whole of its contents, and the window
// it is in opens with its whole size where the screen holds it; it can shrink to a
// few lines, and then scrolls.
QScrollArea *scrollArea(QWidget *contents, QWidget *parent);

// The width at which a window's title reads whole in its title bar: the title at
// the window's font and room for the icon and the buttons of the bar.
int wholeTitleWidth(const QWidget *window);

// Every window the program shows from now on is widened, when it is first shown,
// to wholeTitleWidth (never beyond its screen). Needs the application object.
void keepTitlesWhole();

} // namespace diads::forms
