/*
 * Implements the shared Progress sink as a small dialog with a label and a bar. start sets the
 * label and range, step advances by one, idle only refreshes, and finish hides and resets; each
 * refresh pumps the event loop so the window paints while long work runs.
 */
#include "shell/forms/prog.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace diads {

namespace {
const QString kTextoPadrao = QStringLiteral("Progresso...");
constexpr int kMaximoPadrao = 11;
} // namespace

// Customizing the hints with only a title hint leaves the window without a close button.
TF_Prog::TF_Prog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_evento(new QLabel(kTextoPadrao, this)), m_gauge(new QProgressBar(this))
{
    setObjectName(QStringLiteral("F_Prog"));
    setWindowTitle(QStringLiteral("Progresso"));
    m_evento->setObjectName(QStringLiteral("lb_Evento"));
    m_evento->setTextFormat(Qt::PlainText);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setRange(0, kMaximoPadrao);
    m_gauge->setValue(0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_evento);
    layout->addWidget(m_gauge);
    setFixedWidth(380);
}

void TF_Prog::mostrar()
{
    if (!isVisible())
        show();
    repaint();
    // Without this, the caller's loop would hold off painting until the operation ended.
    QApplication::processEvents();
}

void TF_Prog::start(const QString &label, int maximum)
{
    m_evento->setText(label);
    m_gauge->setRange(0, maximum);
    m_gauge->setValue(0);
    mostrar();
}

void TF_Prog::step()
{
    // Clamped: with a maximum of 3, a fourth step leaves the bar at 3.
    m_gauge->setValue(qMin(m_gauge->value() + 1, m_gauge->maximum()));
    mostrar();
}

void TF_Prog::idle()
{
    mostrar();
}

void TF_Prog::finish()
{
    hide();
    m_evento->setText(kTextoPadrao);
    m_gauge->setValue(0);
}

} // namespace diads
