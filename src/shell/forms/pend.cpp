/*
 * Builds the pending-verification report dialog: a fixed-pitch list sized from its font, an OK
 * button and an optional Cancelar. exibir fills the list and sets the title without blocking.
 * mostrar does the same and then runs the dialog modally. showEvent recentres it on the primary
 * screen each time it appears.
 */
#include "shell/forms/pend.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace diads {

namespace {

// Wide enough for the longest report line without scrolling.
constexpr int kColunas = 76;
// Rows shown before the list scrolls; together with kColunas it fixes the list's size in the
// constructor.
constexpr int kLinhasVisiveis = 22;

// Courier New where it exists; otherwise the fontconfig substitute or the
// system's fixed font keeps the report's columns aligned.
QFont fonteDoRelatorio()
{
    QFont fonte(QStringLiteral("Courier New"), 9);
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    // QFontInfo reports the font actually matched, so where nothing fixed-pitch stands in for
    // Courier New the platform's fixed font is used, still at 9 points.
    if (!QFontInfo(fonte).fixedPitch()) {
        fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fonte.setPointSize(9);
    }
    return fonte;
}

// Converted with fromUtf8 so the accented title is kept; it stays until exibir replaces it.
const char *const kTituloVerificando = "Verificando Pendências...";

} // namespace

TF_Pend::TF_Pend(QWidget *parent)
    : QDialog(parent), m_lista(new QListWidget(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancelar(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setObjectName(QStringLiteral("F_Pend"));
    setWindowTitle(QString::fromUtf8(kTituloVerificando));
    setModal(true);

    m_lista->setObjectName(QStringLiteral("LB_Erro"));
    m_lista->setFont(fonteDoRelatorio());
    m_lista->setFrameShape(QFrame::StyledPanel);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFontMetrics medida(m_lista->font());
    // Width is 76 'M' advances, plus both frame edges, a vertical scroll bar and 8 pixels of
    // slack. Height is 22 line spacings plus both frame edges. With a 7-pixel M, a 1-pixel frame
    // and a 16-pixel bar, the width is 532+2+16+8 = 558.
    m_lista->setFixedSize(medida.horizontalAdvance(QString(kColunas, QLatin1Char('M'))) +
                              2 * m_lista->frameWidth() +
                              m_lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8,
                          medida.lineSpacing() * kLinhasVisiveis + 2 * m_lista->frameWidth());

    m_ok->setObjectName(QStringLiteral("cb_OK"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancelar->setObjectName(QStringLiteral("cb_Cancel"));
    // Only OK is auto-default, so Enter still accepts while Cancelar has focus.
    m_cancelar->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_ok);
    botoes->addWidget(m_cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lista);
    layout->addLayout(botoes);
    // The dialog takes its layout's size and cannot be resized, matching the fixed list.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TF_Pend::exibir(const QString &inscricao, const QStringList &linhas, bool comCancelar)
{
    m_lista->clear();
    m_lista->addItems(linhas);
    // Hidden rather than removed, so the same dialog can be refilled in either mode.
    m_cancelar->setVisible(comCancelar);
    setWindowTitle(QStringLiteral("Pendências Verificadas [%1]").arg(inscricao));
    m_ok->setFocus();
}

bool TF_Pend::mostrar(const QString &inscricao, const QStringList &linhas, bool comCancelar)
{
    exibir(inscricao, linhas, comCancelar);
    // Esc and the title bar's close go through reject, so only OK yields true.
    return exec() == QDialog::Accepted;
}

void TF_Pend::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the primary screen's available area, not on the parent; with no screen reported
    // the position is left as is.
    if (const QScreen *tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    // Set again once visible, so OK holds focus even when exibir ran before the dialog was shown.
    m_ok->setFocus();
}

} // namespace diads
