/*
 * Chooses and locates the help file. The current name starts as kAjudaInicial, follows the open
 * form's kind and reference through ajustar, and is set by abrir before searching. The lookup
 * builds candidates in order: first the program folder as translated by paths(), then each
 * installed data folder. Each part of the Windows-style name is walked with findEntryNoCase, so
 * differences of case on disk do not matter. The first readable regular file wins, and
 * pastasProcuradas lists the same folders for the error message.
 */
#include "shell/ajuda.h"

#include "core/paths.h"
#include "core/prompter.h"
#include "core/referencia.h"
#include "shell/documento_aberto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace diads {

Ajuda::Ajuda(QStringList pastasInstaladas)
    : m_pastasInstaladas(std::move(pastasInstaladas)), m_arquivo(QString::fromLatin1(kAjudaInicial))
{
}

QStringList Ajuda::pastasInstaladasPadrao()
{
    QStringList pastas;
    if (QCoreApplication::instance())
        pastas << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/dia-ds");
    // Not GenericDataLocation as a whole: its first entry is the user's own data
    // folder, which is the default root of the program's drives.
    const QStringList sistema = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Starting at index 1 skips that first entry; with one location or none, nothing is added.
    for (qsizetype i = 1; i < sistema.size(); ++i)
        pastas << sistema.at(i) + QStringLiteral("/dia-ds");
    return pastas;
}

QString Ajuda::arquivoDoDocumento(const DocumentForm &form)
{
    switch (form.kind()) {
    // For example, 12/2002 and 01/2003 become 200212 and 200301, which order correctly, whereas as
    // MM/AAAA text 12/2002 would sort after 01/2003.
    case TipoDocumento::Dia:
        // Only the AAAAMM form of the reference compares in calendar order.
        return toAAAAMM(form.reference()) >= QLatin1String(kInicioLayout2003)
                   ? QStringLiteral("Help\\ICMS2004.HLP")
                   : QStringLiteral("Help\\ICMS.HLP");
    case TipoDocumento::DsMee:
        return QStringLiteral("Help\\DS.HLP");
    case TipoDocumento::Cafe:
        return QStringLiteral("Help\\DeCafe.HLP");
    // A form of no kind gives an empty name, which ajustar treats as keeping the current file.
    case TipoDocumento::Nenhum:
        break;
    }
    return {};
}

void Ajuda::ajustar(const DocumentoAberto &documento)
{
    if (const DocumentForm *form = documento.formulario()) {
        const QString arquivo = arquivoDoDocumento(*form);
        if (!arquivo.isEmpty())
            m_arquivo = arquivo;
    }
}

namespace {

QStringList partesDe(const QString &arquivo)
{
    // Splits on either slash and drops empty parts, so "Help\ICMS.HLP" gives Help and ICMS.HLP.
    return arquivo.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
}

// `pasta` followed by `partes`, each matched without regard to case.
QString caminhoEm(const QString &pasta, const QStringList &partes)
{
    QString caminho = pasta;
    // Each step resolves one part against the path built so far, so a differently cased folder and
    // file are both found.
    for (const QString &parte : partes)
        caminho = findEntryNoCase(caminho, parte);
    return caminho;
}

QString programa(const QString &arquivo)
{
    // The name is joined to kProgramFolder with a backslash so paths() can translate the whole
    // Windows-style path to a local one.
    return paths().translate(QString::fromLatin1(kProgramFolder) + QLatin1Char('\\') + arquivo);
}

} // namespace

QString Ajuda::localizar(const QString &arquivo) const
{
    QStringList candidatos{programa(arquivo)};
    for (const QString &pasta : m_pastasInstaladas)
        candidatos << caminhoEm(pasta, partesDe(arquivo));
    for (const QString &caminho : candidatos) {
        if (QFileInfo(caminho).isFile() && QFileInfo(caminho).isReadable())
            return caminho;
    }
    return {};
}

QStringList Ajuda::pastasProcuradas(const QString &arquivo) const
{
    QStringList pastas{QFileInfo(programa(arquivo)).absolutePath()};
    QStringList partes = partesDe(arquivo);
    // The file name is dropped so that only the folders holding it are listed.
    if (!partes.isEmpty())
        partes.removeLast();
    for (const QString &pasta : m_pastasInstaladas)
        pastas << QDir::cleanPath(caminhoEm(pasta, partes));
    for (QString &pasta : pastas)
        pasta = QDir::toNativeSeparators(pasta);
    return pastas;
}

QString Ajuda::abrir(const QString &arquivo, const DocumentoAberto &documento, Prompter &prompter)
{
    m_arquivo = arquivo;
    const QString caminho = localizar(arquivo);
    // A missing file still becomes the current help file and ajustar still runs; the caller gets
    // an empty path.
    if (caminho.isEmpty())
        prompter.error(QStringLiteral("Erro!"),
                       QStringLiteral("O arquivo de ajuda %1 não foi encontrado em:\n%2")
                           .arg(QFileInfo(programa(arquivo)).fileName(),
                                pastasProcuradas(arquivo).join(QLatin1Char('\n'))));
    // Adjusting after the lookup can replace m_arquivo with the open form's own manual for later
    // requests, while the returned path stays that of the file asked for.
    ajustar(documento);
    return caminho;
}

} // namespace diads
