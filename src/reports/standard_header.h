#pragma once

#include "reports/canvas.h"

#include <QString>

namespace diads::reports {

inline constexpr const char *kGoverno = "Governo do Estado do Varunga";
inline constexpr const char *kSecretaria = "Secretaria de Estado da Fazenda";

enum class HeaderVersion
{
    Without,
    With
};

// The header of a portrait report, Arial 10: the government in bold at (21, 1),
// the secretariat at (21, 5) and `title` in bold at (21, 9); receipts add the
// version, regular 8, right-aligned at column 199 on line 1. Leaves the font at
// the last one used.
void drawStandardHeader(Canvas &canvas, const QString &title, HeaderVersion version);

} // namespace diads::reports
