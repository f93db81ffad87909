#pragma once

#include <QFileDialog>

namespace diads::carga {

// The file chooser of page "Origem", shown inside the window (drives, folders
// and files in one). Choosing a file (double click, Enter) does not close it:
// it announces the file, which the window takes as "Avançar >>". A typed name is
// completed in the edit itself: a list popped up under it would take the next
// click elsewhere (on "Avançar >>") only to close itself.
class EscolhaArquivo : public QFileDialog
{
    Q_OBJECT
public:
    explicit EscolhaArquivo(const QString &pasta, QWidget *parent = nullptr);

    // Where the chooser starts: the user's documents folder when it exists,
    // otherwise the home folder.
    static QString pastaInicial();

    // The chosen file, or empty when none (or a folder) is chosen.
    QString arquivo() const;

    void accept() override;
    // Escape closes the window, not the chooser inside it.
    void reject() override;

Q_SIGNALS:
    void arquivoEscolhido();
};

} // namespace diads::carga
