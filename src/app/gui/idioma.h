#pragma once

namespace diads::gui {

// The program speaks Portuguese only: Qt's own texts (standard buttons, file and
// print dialogs) are loaded for pt_BR from Qt's translations folder and the
// default locale is pt_BR, whatever the machine's locale. Needs the application
// object; false when Qt's translation file is not installed (the texts then stay
// in English).
bool instalarIdioma();

} // namespace diads::gui
