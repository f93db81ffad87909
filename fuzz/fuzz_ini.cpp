// libFuzzer target: configuration files (KadDia.ini, and the update file a
// server hands out) read by IniFile. Any text must be read; a value written is
// read back as written (line breaks as spaces, blanks around it dropped), the
// other keys keep their values, and the file written reads back the same.

#include "shell/ini_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace diads;

namespace {

void exigir(bool condicao)
{
    if (!condicao)
        std::abort();
}

const QString kSecao = QStringLiteral("Parametros");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini = IniFile::fromText(bytes);
    const QStringList chaves = ini.keys(kSecao);
    QStringList antes;
    for (const QString &chave : chaves) {
        antes << ini.readString(kSecao, chave);
        ini.readInteger(kSecao, chave, 0);
        ini.readBool(kSecao, chave, false);
    }

    // The value written: the input's first line, which may hold anything.
    const QString valor = QString::fromUtf8(bytes.left(bytes.indexOf('\n') < 0 ? 64 : bytes.indexOf('\n')));
    const QString esperado = QString(valor).replace(QLatin1Char('\r'), QLatin1Char(' ')).trimmed();
    ini.writeString(kSecao, QStringLiteral("IpServidor"), valor);
    exigir(ini.readString(kSecao, QStringLiteral("IpServidor")) == esperado);
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        if (chaves.at(i).compare(QLatin1String("IpServidor"), Qt::CaseInsensitive) != 0)
            exigir(ini.readString(kSecao, chaves.at(i)) == antes.at(i));
    }

    const IniFile relida = IniFile::fromText(ini.toUtf8());
    exigir(relida.readString(kSecao, QStringLiteral("IpServidor")) == esperado);
    exigir(relida.keys(kSecao) == ini.keys(kSecao));
    return 0;
}
