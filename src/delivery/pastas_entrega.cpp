/*
 * Locates and prepares the scratch folder QUOR.TMP, maps drive letters to folders through paths(),
 * and unpacks an archive copied into that scratch folder.
 */
#include "delivery/pastas_entrega.h"

#include "core/paths.h"
#include "core/user_error.h"
#include "delivery/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace diads::entrega {

QString pastaQuorTmp()
{
    const QString pasta = findEntryNoCase(paths().windowsFolder(), QStringLiteral("QUOR.TMP"));
    // The result of mkpath is ignored, so the path is returned even when the folder could not be
    // created.
    QDir().mkpath(pasta);
    return pasta;
}

void esvaziarPasta(const QString &pasta)
{
    QDir dir(pasta);
    if (dir.exists())
        dir.removeRecursively();
    // The folder is recreated after the removal so callers can write into it at once, and it is
    // created too when it never existed.
    QDir().mkpath(pasta);
}

QString pastaDaUnidade(QChar letra)
{
    return paths().translate(QString(letra.toUpper()) + QStringLiteral(":\\"));
}

QChar letraDaUnidade(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.endsWith(QLatin1Char('\\')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    // Only a single ASCII letter counts: "AB", "1:" or an accented letter give a default (null)
    // QChar.
    if (t.size() != 1 || !t.at(0).isLetter() || t.at(0).unicode() > 0x7f)
        return {};
    return t.at(0).toUpper();
}

void DescompactarTemp(const QString &arquivo)
{
    // Names shorter than four characters are refused because their last four are replaced, and so
    // is anything with a folder part, which keeps the rename inside QUOR.TMP; e.g. "DOC123.QUO"
    // becomes "DOC123.Zip".
    if (arquivo.size() < 4 || QFileInfo(arquivo).fileName() != arquivo || arquivo.contains(QLatin1Char('\\')))
        return;
    const QString pasta = pastaQuorTmp();
    const QString origem = QDir(pasta).filePath(arquivo);
    const QString zip = QDir(pasta).filePath(arquivo.left(arquivo.size() - 4) + QStringLiteral(".Zip"));
    // A name already ending in ".Zip" needs no rename; when a rename fails, nothing is unpacked.
    if (origem != zip &&
        std::rename(QFile::encodeName(origem).constData(), QFile::encodeName(zip).constData()) != 0)
        return;
    extrairZip(zip, pasta);
}

} // namespace diads::entrega
