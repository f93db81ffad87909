#pragma once

#include <functional>

class QWidget;

namespace diads::forms {

// Sizes computed from fonts (column widths, row heights, minimum widths of
// panels) follow the fonts the widgets end up with: `adjust` runs when `widget`
// is shown (style sheets have set its children's fonts by then) and whenever its
// font or style changes.
void followFonts(QWidget *widget, std::function<void()> adjust);

} // namespace diads::forms
