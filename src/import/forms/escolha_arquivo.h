#pragma once

#include <QFileDialog>

namespace diads::carga {

// The file chooser of page "Origem", shown inside the window (drives, folders
// and files in one). Choosing a file (double click, Enter) does not close it:
// it announces the file, which the window takes as "Avançar >>".
class EscolhaArquivo : public QFileDialog
{
    Q_OBJECT
public:
    explicit EscolhaArquivo(const QString &pasta, QWidget *parent = nullptr);

    // The chosen file, or empty when none (or a folder) is chosen.
    QString arquivo() const;

    void accept() override;
    // Escape closes the window, not the chooser inside it.
    void reject() override;

Q_SIGNALS:
    void arquivoEscolhido();
};

} // namespace diads::carga
