#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace diads {

// The Windows-1252 code page, used exactly where bytes matter (load files, the
// receipt file, the server line protocol, the control code). Inside the program
// text is Unicode; typed text is limited to what this code page can hold.

// The code of one UTF-16 unit: 0..255, or -1 when the code page has no such
// character (surrogates included).
int cp1252Code(char16_t unit);
// Calls `visit(byte)` for each character of `text` in order; a character the code
// page lacks gives "?", as the system's own conversion writes it (a surrogate pair
// is one character).
template <typename Visit> void forEachCp1252Byte(QStringView text, Visit &&visit)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            visit(static_cast<unsigned char>(unit));
            continue;
        }
        if (QChar::isHighSurrogate(unit) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        const int code = cp1252Code(unit);
        visit(static_cast<unsigned char>(code < 0 ? '?' : code));
    }
}

// The bytes of `text`, as above.
QByteArray toCp1252(QStringView text);
// Each byte as its character; the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same value.
QString fromCp1252(QByteArrayView bytes);

} // namespace diads
