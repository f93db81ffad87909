#pragma once

#include <functional>

namespace diads::reports {

class Canvas;

// What a report draws: its jobs on a canvas.
using Desenho = std::function<void(Canvas &)>;

// How a report leaves the program: `desenho` drawn on a printer, a PDF file or a
// print preview. True when it was printed and its jobs ended without error;
// false when the user cancelled (nothing printed). Errors of the printing system
// throw UserError.
using Impressao = std::function<bool(const Desenho &)>;

// Draws on `canvas`, already open (dia-ds-cli's PDF file, the tests' recording
// canvas); the caller ends it.
Impressao impressaoEm(Canvas &canvas);

} // namespace diads::reports
