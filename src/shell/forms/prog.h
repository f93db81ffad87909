#pragma once

#include "shell/progresso.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace diads {

// F_Prog: the progress window shared by every long operation, created once and
// kept for the whole run.
class TF_Prog : public QDialog, public Progresso
{
    Q_OBJECT
public:
    explicit TF_Prog(QWidget *parent = nullptr);

    void setLabel(const QString &text) override;
    void setMaximum(int maximum) override;
    void step() override;
    void finish() override;

private:
    void mostrar();

    QLabel *m_evento;
    QProgressBar *m_gauge;
};

} // namespace diads
