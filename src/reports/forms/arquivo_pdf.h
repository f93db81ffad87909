#pragma once

#include <QString>
#include <QStringList>

namespace diads::reports {

// What the save dialog of a print to PDF says and suggests: its title ("Salvar o
// recibo em PDF") and the file name, made from the document printed.
struct ArquivoPdf
{
    QString titulo;
    QString nome; // the file name, without a folder
};

// The file name of a report: its name and the parts that tell the document apart,
// joined by hyphens, with ".pdf" ("recibo", {"123.456.78-9", "03/2004"} gives
// "recibo-123.456.78-9-03-2004.pdf"). A slash or blank inside a part becomes a
// hyphen; characters other than letters, digits, '.', '-' and '_' are dropped, and
// so are dots and hyphens a part starts with (a typed identification names no
// folder and no hidden file); empty parts are left out.
QString nomeArquivoPdf(const QString &relatorio, const QStringList &partes);

// The day that tells apart the prints of many documents at once (a medium's
// receipts, the mirrors of several taxpayers): "13-12-2026".
QString dataDoArquivoPdf();

// The path the save dialog starts on: `nome` in the user's documents folder, or in
// the home folder when there is no documents folder.
QString caminhoSugeridoPdf(const QString &nome);

} // namespace diads::reports
