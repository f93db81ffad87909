/*
 * Builds the file name, the date part and the starting path that the PDF save dialog offers. Each
 * part of a name is reduced to letters, digits and a few marks, the non-empty parts are joined
 * with hyphens and ".pdf" is appended. The suggested path falls back to the home folder.
 */
#include "reports/forms/arquivo_pdf.h"

#include "core/clock.h"

#include <QDir>
#include <QStandardPaths>

namespace diads::reports {

namespace {

// The text is trimmed first, and separators and blanks become hyphens, so "03/2004" gives
// "03-2004".
QString parteDoNome(const QString &texto)
{
    QString parte;
    for (const QChar c : texto.trimmed()) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isSpace())
            parte += QLatin1Char('-');
        else if (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
                 c == QLatin1Char('_'))
            parte += c;
    }
    // No part may read as the folder above or a hidden file.
    while (parte.startsWith(QLatin1Char('.')) || parte.startsWith(QLatin1Char('-')))
        parte.remove(0, 1);
    return parte;
}

} // namespace

QString nomeArquivoPdf(const QString &relatorio, const QStringList &partes)
{
    QStringList nome;
    for (const QString &texto : QStringList{relatorio} + partes) {
        const QString parte = parteDoNome(texto);
        if (!parte.isEmpty())
            nome << parte;
    }
    return nome.join(QLatin1Char('-')) + QStringLiteral(".pdf");
}

QString dataDoArquivoPdf()
{
    // The day comes from the program's clock, with hyphens instead of slashes so it can stand in a
    // file name.
    return clock().today().toString(QStringLiteral("dd-MM-yyyy"));
}

QString caminhoSugeridoPdf(const QString &nome)
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Used when Qt reports no documents location or the folder it reports does not exist.
    if (pasta.isEmpty() || !QDir(pasta).exists())
        pasta = QDir::homePath();
    return QDir(pasta).filePath(nome);
}

} // namespace diads::reports
