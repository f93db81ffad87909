/*
 * Records report jobs as pages for the print preview and paints them back later. The constructor
 * opens a painter on a 1×1 image whose dots per metre match `resolution`, so ReportPainter
 * measures text as it would at that resolution. startJob gives each job the printable size of the
 * layout in that job's orientation. paginas() then cuts the recorded item stream into
 * PaginaGravada values, and desenharPagina replays one of them onto any painter at a chosen scale.
 */
#include "reports/paginas_canvas.h"

namespace diads::reports {

namespace {

// QImage keeps its resolution in dots per metre.
int dotsPerMeter(int resolution)
{
    // For example, 600 dpi ÷ 0.0254 metres per inch = 23622.05, rounded to 23622 dots per metre.
    return qRound(resolution / 0.0254);
}

} // namespace

PaginasCanvas::PaginasCanvas(const QPageLayout &layout, int resolution)
    : m_layout(layout), m_resolution(resolution), m_device(1, 1, QImage::Format_RGB32)
{
    m_device.setDotsPerMeterX(dotsPerMeter(resolution));
    m_device.setDotsPerMeterY(dotsPerMeter(resolution));
    m_painter.begin(&m_device);
}

PaginasCanvas::~PaginasCanvas() = default;

QPageLayout PaginasCanvas::layoutOf(Orientation orientation) const
{
    QPageLayout layout = m_layout;
    layout.setOrientation(orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                               : QPageLayout::Landscape);
    return layout;
}

QSize PaginasCanvas::startJob(const QString &title, Orientation orientation)
{
    RecordingCanvas::startJob(title, orientation);
    // The size is the layout's printable area in pixels at m_resolution, in the job's own
    // orientation.
    return layoutOf(orientation).paintRectPixels(m_resolution).size();
}

QList<PaginaGravada> PaginasCanvas::paginas() const
{
    QList<PaginaGravada> paginas;
    for (const Item &item : items()) {
        // A BeginJob opens a page in the job's orientation, and a NewPage opens one in the
        // orientation of the page before it. A NewPage before any page, and any item before the
        // first BeginJob, is dropped. EndJob items are never stored.
        if (item.kind == Kind::BeginJob || (item.kind == Kind::NewPage && !paginas.isEmpty())) {
            const Orientation orientation =
                item.kind == Kind::BeginJob ? item.orientation : paginas.constLast().orientation;
            const QPageLayout layout = layoutOf(orientation);
            paginas << PaginaGravada{orientation,
                                     layout.fullRectPixels(m_resolution).size(),
                                     layout.paintRectPixels(m_resolution),
                                     {}};
        } else if (item.kind != Kind::EndJob && !paginas.isEmpty()) {
            paginas.last().items << item;
        }
    }
    return paginas;
}

void desenharPagina(QPainter &painter, const PaginaGravada &pagina, double scale)
{
    // save/restore around the scale and translate hands the painter back unchanged, so one painter
    // can draw page after page.
    painter.save();
    painter.scale(scale, scale);
    // The whole sheet is whitened first. The origin then moves to the printable area's corner,
    // where recorded coordinates start.
    painter.fillRect(QRect(QPoint(0, 0), pagina.paper), Qt::white);
    painter.translate(pagina.area.topLeft());
    ReportPainter stroke(painter, true);
    stroke.begin();
    for (const RecordingCanvas::Item &item : pagina.items)
        stroke.replay(item);
    painter.restore();
}

} // namespace diads::reports
