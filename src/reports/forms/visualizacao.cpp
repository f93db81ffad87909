/*
 * Shows a print preview of recorded pages. FolhasVisualizadas stacks the sheets vertically at a
 * zoom, renders each visible sheet into an image through desenharPagina and keeps the six most
 * recently rendered. TF_Visualizar puts it in a scroll area with buttons to print, zoom in, zoom
 * out and close. Imprimir only emits imprimirPedido; whoever connects to it prints and decides
 * whether to close the dialog.
 */
#include "reports/forms/visualizacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace diads::reports {

// The sheets of the preview, centred one below the other on grey, each drawn when
// it comes into view.
class FolhasVisualizadas : public QWidget
{
public:
    FolhasVisualizadas(QList<PaginaGravada> paginas, int resolution, QWidget *parent)
        : QWidget(parent), m_paginas(std::move(paginas)), m_resolution(resolution)
    {
        setObjectName(QStringLiteral("pn_Folhas"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::gray);
        setPalette(p);
        ajustarTamanho();
    }

    const QList<PaginaGravada> &paginas() const { return m_paginas; }

    // Screen pixels per pixel of the recording at the current zoom.
    double escala() const { return m_zoom * logicalDpiX() / double(m_resolution); }

    void setZoom(double zoom)
    {
        // The zoom is clamped to 0.25–4, so repeated 1.25 steps stop at the limits. The size is
        // recomputed and the image cache emptied because cached images belong to the old scale.
        m_zoom = qBound(0.25, zoom, 4.0);
        ajustarTamanho();
        update();
    }
    double zoom() const { return m_zoom; }

    // Where sheet `i` stands in the widget.
    QRect folha(qsizetype i) const
    {
        // Each sheet has one font line of gap above it, so sheet i starts after the heights and
        // gaps of all sheets before it.
        int y = espaco();
        for (qsizetype j = 0; j < i; ++j)
            y += tamanho(j).height() + espaco();
        const QSize t = tamanho(i);
        // Centred in the widget's width, which is at least the widest sheet plus a gap on each
        // side.
        return {(width() - t.width()) / 2, y, t.width(), t.height()};
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        for (qsizetype i = 0; i < m_paginas.size(); ++i) {
            const QRect r = folha(i);
            // Only sheets touching the repainted area are rendered, so sheets never scrolled into
            // view never enter the cache.
            if (r.intersects(event->rect()))
                painter.drawImage(r.topLeft(), imagem(i));
        }
    }

private:
    int espaco() const { return fontMetrics().height(); }

    QSize tamanho(qsizetype i) const
    {
        // Each page's own paper size is used, so landscape and portrait sheets differ in size.
        const QSize paper = m_paginas.at(i).paper;
        return {qRound(paper.width() * escala()), qRound(paper.height() * escala())};
    }

    void ajustarTamanho()
    {
        int largura = 0;
        int altura = espaco();
        for (qsizetype i = 0; i < m_paginas.size(); ++i) {
            largura = std::max(largura, tamanho(i).width());
            altura += tamanho(i).height() + espaco();
        }
        // The width is the widest sheet plus a gap on each side, and the height is all the sheets
        // plus their gaps.
        setMinimumSize(largura + 2 * espaco(), altura);
        resize(minimumSize());
        m_imagens.clear();
    }

    // The sheet drawn at the current zoom; the last few are kept.
    const QImage &imagem(qsizetype i)
    {
        // A linear search is enough, since the cache holds at most kImagensGuardadas entries.
        for (const auto &[pagina, imagem] : m_imagens) {
            if (pagina == i)
                return imagem;
        }
        QImage imagem(tamanho(i), QImage::Format_RGB32);
        // Fonts are sized in points of the recording's resolution, then scaled.
        imagem.setDotsPerMeterX(qRound(m_resolution / 0.0254));
        imagem.setDotsPerMeterY(qRound(m_resolution / 0.0254));
        {
            QPainter painter(&imagem);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            desenharPagina(painter, m_paginas.at(i), escala());
        }
        // The oldest entry is dropped first, and a cache hit does not move an entry forward.
        if (m_imagens.size() >= kImagensGuardadas)
            m_imagens.removeFirst();
        m_imagens.append({i, imagem});
        return m_imagens.constLast().second;
    }

    static constexpr qsizetype kImagensGuardadas = 6;

    QList<PaginaGravada> m_paginas;
    int m_resolution;
    double m_zoom = 1.0;
    QList<std::pair<qsizetype, QImage>> m_imagens;
};

TF_Visualizar::TF_Visualizar(QList<PaginaGravada> paginas, int resolution, QWidget *parent)
    : QDialog(parent), m_folhas(new FolhasVisualizadas(std::move(paginas), resolution, this)),
      m_rolagem(new QScrollArea(this))
{
    setObjectName(QStringLiteral("dg_Visualizar"));
    setWindowTitle(QStringLiteral("Visualizar Impressão"));

    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("bt_Imprimir"));
    auto *ampliar = new QPushButton(QStringLiteral("Ampliar"), this);
    ampliar->setObjectName(QStringLiteral("bt_Ampliar"));
    auto *reduzir = new QPushButton(QStringLiteral("Reduzir"), this);
    reduzir->setObjectName(QStringLiteral("bt_Reduzir"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("bt_Fechar"));
    // The page count is fixed when the dialog is built, because the pages do not change
    // afterwards.
    auto *folhas = new QLabel(QStringLiteral("%1 página(s)").arg(m_folhas->paginas().size()), this);
    folhas->setObjectName(QStringLiteral("lb_Paginas"));

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(imprimir);
    botoes->addWidget(ampliar);
    botoes->addWidget(reduzir);
    botoes->addWidget(folhas);
    botoes->addStretch();
    botoes->addWidget(fechar);

    m_rolagem->setWidget(m_folhas);
    m_rolagem->setAlignment(Qt::AlignHCenter);
    m_rolagem->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(botoes);
    layout->addWidget(m_rolagem, 1);

    connect(imprimir, &QPushButton::clicked, this, &TF_Visualizar::imprimirPedido);
    connect(ampliar, &QPushButton::clicked, this, [this] { m_folhas->setZoom(m_folhas->zoom() * 1.25); });
    connect(reduzir, &QPushButton::clicked, this, [this] { m_folhas->setZoom(m_folhas->zoom() / 1.25); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    // The widest sheet whole in width where the screen allows, and the screen's height.
    const QRect tela = screen()->availableGeometry();
    // The width covers the widest sheet plus the vertical scroll bar, the frame and the layout
    // margins. It is capped at 90% of the available screen width, and the height is 90% of the
    // screen height.
    const int largura = m_folhas->minimumWidth() + m_rolagem->verticalScrollBar()->sizeHint().width() +
                        2 * m_rolagem->frameWidth() + layout->contentsMargins().left() +
                        layout->contentsMargins().right();
    resize(std::min(largura, tela.width() * 9 / 10), tela.height() * 9 / 10);
}

TF_Visualizar::~TF_Visualizar() = default;

const QList<PaginaGravada> &TF_Visualizar::paginas() const
{
    return m_folhas->paginas();
}

} // namespace diads::reports
