#pragma once

#include "core/versao.h"

namespace diads {

// Caption of the errors raised while editing: the toolkit shows them titled with
// the application title.
inline constexpr const char *kTituloAplicacao = "DIA/DS/CAFÉ";

} // namespace diads
