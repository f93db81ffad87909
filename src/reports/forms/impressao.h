#pragma once

#include "reports/canvas.h"

#include <memory>

class QWidget;

namespace diads::reports {

// Where the program prints: the default printer, or, with no printer installed,
// a PDF file the user names in a save dialog. Nothing (nullptr) when the user
// cancels the dialog.
std::unique_ptr<Canvas> abrirImpressao(QWidget *parent);

} // namespace diads::reports
