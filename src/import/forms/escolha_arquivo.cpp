/*
 * Embeds a non-native Qt file dialog as a plain child widget. accept announces a file through
 * arquivoEscolhido instead of closing, reject is passed on to the enclosing dialog, and arquivo
 * reads the selection back for the window.
 */
#include "import/forms/escolha_arquivo.h"

#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

namespace diads::carga {

EscolhaArquivo::EscolhaArquivo(const QString &pasta, QWidget *parent) : QFileDialog(parent, QString(), pasta)
{
    // Qt::Widget makes it draw inside its parent; the non-native dialog provides the child widgets
    // that the code below hides and adjusts.
    setWindowFlags(Qt::Widget);
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters(
        {QStringLiteral("Arquivos de carga (*.txt *.TXT)"), QStringLiteral("Todos os arquivos (*)")});
    // "All files" is preselected, so files without .txt show from the start.
    selectNameFilter(QStringLiteral("Todos os arquivos (*)"));
    // The window has its own buttons.
    if (auto *botoes = findChild<QDialogButtonBox *>())
        botoes->hide();
    for (auto *edit : findChildren<QLineEdit *>()) {
        if (QCompleter *completer = edit->completer())
            completer->setCompletionMode(QCompleter::InlineCompletion);
    }
}

QString EscolhaArquivo::pastaInicial()
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documentos.isEmpty() && QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

QString EscolhaArquivo::arquivo() const
{
    const QStringList escolhidos = selectedFiles();
    if (escolhidos.isEmpty() || !QFileInfo(escolhidos.first()).isFile())
        return {};
    return escolhidos.first();
}

void EscolhaArquivo::accept()
{
    const QStringList escolhidos = selectedFiles();
    // A folder chosen with Enter or a double click is opened instead of being announced.
    if (!escolhidos.isEmpty() && QFileInfo(escolhidos.first()).isDir()) {
        setDirectory(escolhidos.first());
        return;
    }
    Q_EMIT arquivoEscolhido();
}

void EscolhaArquivo::reject()
{
    // When the chooser is itself the top-level window, nothing happens.
    if (auto *janela = qobject_cast<QDialog *>(window()); janela && janela != this)
        janela->reject();
}

} // namespace diads::carga
