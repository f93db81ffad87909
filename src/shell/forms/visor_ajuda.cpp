/*
 * Shows a local HTML help file in one reusable top-level window, optionally scrolled to an anchor,
 * and brings that window forward each time.
 */
#include "shell/forms/visor_ajuda.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace diads {

TF_VisorAjuda::TF_VisorAjuda(QWidget *parent) : QWidget(parent, Qt::Window), m_texto(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("F_VisorAjuda"));
    setWindowTitle(QStringLiteral("Ajuda"));
    m_texto->setObjectName(QStringLiteral("tb_Ajuda"));
    // Links are not handed to the system browser.
    m_texto->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_texto);
    resize(640, 480);
}

void TF_VisorAjuda::mostrar(const QString &caminho, const QString &topico)
{
    m_topico = topico;
    // The help files are HTML in UTF-8, whatever their .HLP name says.
    QFile arquivo(caminho);
    // Relative images and links in the page resolve against the help file's own folder.
    m_texto->setSearchPaths({QFileInfo(caminho).absolutePath()});
    // An unreadable file shows an empty page instead of failing.
    m_texto->setHtml(arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString());
    const QString titulo = m_texto->documentTitle();
    // The page's HTML title names the window when it has one.
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Ajuda") : titulo);
    if (!topico.isEmpty())
        m_texto->scrollToAnchor(topico);
    show();
    raise();
    activateWindow();
}

} // namespace diads
