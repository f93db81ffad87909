#pragma once

#include <QWidget>

class QTextBrowser;

namespace diads {

// F_VisorAjuda: the help viewer, one window for the whole run; opening a help
// file shows it at its contents page (the top of the manual).
class TF_VisorAjuda : public QWidget
{
    Q_OBJECT
public:
    explicit TF_VisorAjuda(QWidget *parent = nullptr);

    // `caminho` is a local, readable help file (Ajuda::localizar).
    void mostrar(const QString &caminho);

private:
    QTextBrowser *m_texto;
};

} // namespace diads
