#include "reports/standard_header.h"

#include "core/versao.h"

namespace diads::reports {

void drawStandardHeader(Canvas &canvas, const QString &title, HeaderVersion version)
{
    canvas.setFont(10, FontStyle::Bold);
    canvas.drawText({21, 1}, QString::fromUtf8(kGoverno));
    canvas.setFont(10, FontStyle::Regular);
    canvas.drawText({21, 5}, QString::fromUtf8(kSecretaria));
    canvas.setFont(10, FontStyle::Bold);
    canvas.drawText({21, 9}, title);
    if (version == HeaderVersion::With) {
        canvas.setFont(8, FontStyle::Regular);
        canvas.drawTextRight({199, 1}, QStringLiteral("Versão ") + QLatin1String(kVersao));
    }
}

} // namespace diads::reports
