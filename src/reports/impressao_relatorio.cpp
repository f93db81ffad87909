/*
 * Adapts an already open canvas into an Impressao that draws directly and always reports success.
 */
#include "reports/impressao_relatorio.h"

namespace diads::reports {

Impressao impressaoEm(Canvas &canvas)
{
    // The canvas is captured by reference, so it must outlive the returned function.
    return [&canvas](const Desenho &desenho) {
        desenho(canvas);
        return true;
    };
}

} // namespace diads::reports
