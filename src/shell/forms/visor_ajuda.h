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

    // `caminho` is a local, readable help file (Ajuda::localizar), shown at
    // `topico` (an anchor of the file, as a CFOP line's code) when given.
    void mostrar(const QString &caminho, const QString &topico = QString());
    // The topic shown last; empty when a whole file was opened.
    const QString &topico() const { return m_topico; }

private:
    QTextBrowser *m_texto;
    QString m_topico;
};

} // namespace diads
