#pragma once

#include "core/progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace diads {

// F_Prog: the progress window shared by every long operation, created once and
// kept for the whole run.
class TF_Prog : public QDialog, public Progress
{
    Q_OBJECT
public:
    explicit TF_Prog(QWidget *parent = nullptr);

    void start(const QString &label, int maximum) override;
    void step() override;
    void idle() override;
    void finish() override;

private:
    void mostrar();

    QLabel *m_evento;
    QProgressBar *m_gauge;
};

} // namespace diads
