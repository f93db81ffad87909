#pragma once

namespace diads {
class TF_Princip;
}

namespace diads::gui {

// Connects the main window's menu items whose features are built to the
// windows and operations of each subsystem. Items not connected stay disabled.
void conectarMenus(TF_Princip &principal);

} // namespace diads::gui
