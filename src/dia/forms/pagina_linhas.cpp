/*
 * Builds one side, entries or exits, of the lines page: a DbGrid over records of KADDIA2.DB whose
 * cell locks, typed values and row posts all go to DocumentoDia for that side; a read-only caption
 * grid to its left, kept row for row beside the lines; and a strip of group markers with bars
 * drawn over both. recarregar refills both grids from the document. posicionarMarcadores places
 * the markers again whenever scrolling, resizing, showing or a row change moves the rows, and
 * ajustarMedidas resizes everything when the fonts change. On the grid, F1 asks for the current
 * line's help topic and Escape cancels the pending line.
 */
#include "dia/forms/pagina_linhas.h"

#include "dia/documento_dia.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/font_sizing.h"
#include "store/catalogue.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace diads::dia {

namespace {

// What a value column must show whole.
const QString kAmostraValor = QStringLiteral("999.999.999,99");

// A case-insensitive linear search; a field that is no column throws invalid_argument out of
// whatever grid callback asked.
ColunaLinha colunaDoCampo(const QString &campo)
{
    for (const ColunaLinha c : kColunasLinha) {
        if (campoColuna(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    }
    throw std::invalid_argument("PaginaLinhas: no column " + campo.toStdString());
}

// Est1..Est3 on the entries page, Est4..Est6 on the exits page.
const char *const kMarcadores[2][3] = {
    {"Entradas do  Estado", "Entradas de Fora do Estado", "Entradas do Exterior"},
    {"Saídas para o  Estado", "Saídas para Fora do Estado", "Saídas para o Exterior"}};

// A sunken two-pixel horizontal line.
QFrame *barra(const QString &nome, QWidget *parent)
{
    auto *b = new QFrame(parent);
    b->setObjectName(nome);
    b->setFrameShape(QFrame::HLine);
    b->setFrameShadow(QFrame::Sunken);
    b->setFixedHeight(2);
    return b;
}

} // namespace

PaginaLinhas::PaginaLinhas(Lado lado, DocumentoDia &documento, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_lado(lado), m_documento(documento), m_prompter(prompter)
{
    const bool entradas = lado == Lado::Entradas;
    // The first of the three marker numbers: Est1..Est3 for entries, Est4..Est6 for exits.
    const int primeiro = entradas ? 1 : 4;

    m_grade = new forms::DbGrid(store::tableDef(u"KADDIA2.DB"), prompter, this);
    m_grade->setObjectName(entradas ? QStringLiteral("Grade1") : QStringLiteral("Grade2"));
    QList<forms::DbGridColumn> colunas;
    for (const ColunaLinha c : kColunasLinha)
        colunas << forms::DbGridColumn{.field = campoColuna(c), .caption = tituloColuna(c)};
    m_grade->setColumns(colunas);
    m_grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The value columns are as wide as their values; the captions take the spare width.
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // No horizontal scroll bar: ajustarMedidas fixes the width to the columns, and the vertical
    // bar is always shown so that width holds.
    m_grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grade->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_grade->horizontalHeader()->setHighlightSections(false);
    // The lock of a cell is asked from the document every time the grid needs it, so
    // atualizarBloqueios only repaints.
    m_grade->setCellEditable([this](int linha, const QString &campo) {
        return m_documento.colunaEditavel(m_lado, linha, colunaDoCampo(campo));
    });
    // The returned value is the document's value for that cell after the typed text went in, which
    // is what the cell then shows.
    m_grade->setCellRule([this](int linha, const QString &campo, const QString &texto) {
        const ColunaLinha coluna = colunaDoCampo(campo);
        m_documento.digitarValorLinha(m_lado, linha, coluna, texto);
        return m_documento.linhas(m_lado).at(linha).valor(coluna).toVariant();
    });
    // The row is found by its NRLINHA, not by its grid position; after gravarLinha the grid's
    // record is replaced by the document's, so the grid keeps what was stored.
    m_grade->setRowPostHandler([this](store::Record &linha, const std::optional<store::Record> &) {
        const int indice = indiceDaLinha(linha.text(u"NRLINHA"));
        m_documento.gravarLinha(m_lado, indice, m_prompter);
        linha = m_documento.linhas(m_lado).at(indice).registro();
    });
    m_grade->installEventFilter(this);

    auto *cfop = new QLabel(QStringLiteral("CFOP"), this);
    cfop->setObjectName(entradas ? QStringLiteral("pn_Cfop1") : QStringLiteral("pn_Cfop2"));
    cfop->setAlignment(Qt::AlignCenter);
    cfop->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_cfop = cfop;

    // One column, no headers, no focus, no selection and no editing; Base is painted with the
    // Button colour so it reads as a label column.
    m_legendas = new QTableWidget(0, 1, this);
    m_legendas->setObjectName(entradas ? QStringLiteral("DescLab") : QStringLiteral("descLab2"));
    m_legendas->horizontalHeader()->hide();
    m_legendas->verticalHeader()->hide();
    m_legendas->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_legendas->horizontalHeader()->setStretchLastSection(true);
    m_legendas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_legendas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_legendas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_legendas->setSelectionMode(QAbstractItemView::NoSelection);
    m_legendas->setFocusPolicy(Qt::NoFocus);
    QPalette paleta = m_legendas->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    m_legendas->setPalette(paleta);

    m_faixa = new QWidget(this);
    m_faixa->setObjectName(entradas ? QStringLiteral("pn_Grupos1") : QStringLiteral("pn_Grupos2"));
    // The bars are children of the page, not of the strip, so they can reach across the strip and
    // the caption grid.
    for (int g = 0; g < 3; ++g) {
        const QString nome = QStringLiteral("Est%1").arg(primeiro + g);
        auto *marcador = new QLabel(QString::fromUtf8(kMarcadores[entradas ? 0 : 1][g]), m_faixa);
        marcador->setObjectName(nome);
        marcador->setWordWrap(true);
        marcador->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont negrito = marcador->font();
        negrito.setBold(true);
        marcador->setFont(negrito);
        m_marcadores[g] = marcador;
        m_barras[g] = barra(QStringLiteral("barra_") + nome, this);
    }
    m_barraFinal = barra(entradas ? QStringLiteral("barra_Fim1") : QStringLiteral("barra_Fim2"), this);

    // Left to right: the marker strip under a spacer the height of the header, the captions under
    // the CFOP label (taking spare width), then the fixed-width data grid.
    auto *colunaLegendas = new QVBoxLayout;
    colunaLegendas->setSpacing(0);
    colunaLegendas->addWidget(cfop);
    colunaLegendas->addWidget(m_legendas, 1);
    auto *colunaFaixa = new QVBoxLayout;
    colunaFaixa->setSpacing(0);
    m_espacoCabecalho = new QWidget(this);
    colunaFaixa->addWidget(m_espacoCabecalho);
    colunaFaixa->addWidget(m_faixa, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addLayout(colunaFaixa);
    layout->addLayout(colunaLegendas, 1);
    layout->addWidget(m_grade);
    // ajustarMedidas runs again whenever the fonts change.
    forms::followFonts(this, [this] { ajustarMedidas(); });

    // Row i of the caption grid stays beside line i of the data grid. Both scroll by
    // pixels: a grid scrolled per item aligns its last row to the bottom, which the
    // caption grid, one row longer, would not follow.
    m_grade->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_legendas->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Each grid's scroll bar drives the other's; setting a scroll bar to the value it already has
    // emits nothing, so the pair does not loop.
    connect(m_grade->verticalScrollBar(), &QScrollBar::valueChanged, this, &PaginaLinhas::seguirRolagem);
    connect(m_legendas->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int valor) { m_grade->verticalScrollBar()->setValue(valor); });
    // The caption grid's current row follows the data grid's, and the markers are placed again.
    connect(m_grade, &forms::DbGrid::currentRowChanged, this, [this](int linha) {
        m_legendas->setCurrentCell(linha, 0);
        posicionarMarcadores();
    });
}

int PaginaLinhas::indiceDaLinha(const QString &numero) const
{
    const QList<LinhaDia> &linhas = m_documento.linhas(m_lado);
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas.at(i).numero() == numero)
            return i;
    }
    // A number the document does not hold throws out_of_range out of the post handler.
    throw std::out_of_range("PaginaLinhas: no line " + numero.toStdString());
}

void PaginaLinhas::recarregar()
{
    QList<store::Record> registros;
    for (const LinhaDia &l : m_documento.linhas(m_lado))
        registros << l.registro();
    // Reload keeps the current row, or row 0 when there is none (-1).
    const int atual = std::max(m_grade->currentRow(), 0);
    m_grade->reload(registros, atual);

    const QStringList legendas = m_documento.legendas(m_lado);
    // One row more than the lines, so that the captions scroll as far as the lines.
    m_legendas->setRowCount(int(legendas.size()) + 1);
    const QColor fundo = palette().color(QPalette::Button);
    // The extra last row gets an empty caption, as value() past the end returns an empty string:
    // 40 captions give 41 rows.
    for (int i = 0; i <= legendas.size(); ++i) {
        auto *item = new QTableWidgetItem(legendas.value(i));
        // Left, so that the CFOPs line up.
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setToolTip(legendas.value(i));
        item->setBackground(fundo);
        m_legendas->setItem(i, 0, item);
    }
    // The caption grid and markers follow the scroll position the reload left.
    seguirRolagem(m_grade->verticalScrollBar()->value());
}

void PaginaLinhas::atualizarBloqueios()
{
    m_grade->viewport()->update();
}

bool PaginaLinhas::postar()
{
    return m_grade->postPending();
}

void PaginaLinhas::seguirRolagem(int valor)
{
    m_legendas->verticalScrollBar()->setValue(valor);
    posicionarMarcadores();
}

void PaginaLinhas::posicionarMarcadores()
{
    // With the document closed every group is empty and every marker and bar is hidden.
    const GruposLado grupos = m_documento.aberto() ? m_documento.grupos(m_lado) : GruposLado{};
    // For instance estado 5, fora 3, exterior 2 gives starts 0, 5, 8 and sizes 5, 3, 2; the last
    // row is then 9.
    const int inicio[3] = {0, grupos.estado, grupos.estado + grupos.fora};
    const int tamanho[3] = {grupos.estado, grupos.fora, grupos.exterior};
    const QWidget *area = m_grade->viewport();
    // topo is the viewport's top in page coordinates, added to each row's viewport position.
    const int topo = area->mapTo(this, QPoint(0, 0)).y();
    const int altura = area->height();
    const int largura = m_faixa->width() + m_legendas->width();
    const int alturaLinha = m_grade->verticalHeader()->defaultSectionSize();
    // A marker stands at the first row of its group while that row is in view, and
    // reaches down to the end of the group.
    for (int g = 0; g < 3; ++g) {
        const int y = tamanho[g] > 0 ? m_grade->rowViewportPosition(inicio[g]) : -1;
        // A marker is hidden when its group is empty or its first row lies above or below the
        // viewport.
        const bool visivel = tamanho[g] > 0 && y >= 0 && y < altura;
        m_marcadores[g]->setVisible(visivel);
        m_barras[g]->setVisible(visivel);
        if (!visivel)
            continue;
        // The group's end is clipped at the viewport's bottom; the marker is at least one row
        // tall.
        const int fim =
            std::min(altura, m_grade->rowViewportPosition(inicio[g] + tamanho[g] - 1) + alturaLinha);
        // Marker geometry is in the strip's coordinates, hence the subtraction of m_faixa->y().
        m_marcadores[g]->setGeometry(2, topo + y - m_faixa->y() + 2, m_faixa->width() - 4,
                                     std::max(fim - y - 2, alturaLinha));
        // The bar sits one pixel above the group's first row and is raised over both grids.
        m_barras[g]->setGeometry(m_faixa->x(), topo + y - 1, largura, 2);
        m_barras[g]->raise();
    }
    const int ultima = grupos.total() - 1;
    const int yFim = ultima >= 0 ? m_grade->rowViewportPosition(ultima) : -1;
    // The closing bar shows only while the whole last row is in view.
    const bool fimVisivel = ultima >= 0 && yFim >= 0 && yFim + alturaLinha <= altura;
    m_barraFinal->setVisible(fimVisivel);
    if (fimVisivel) {
        m_barraFinal->setGeometry(m_faixa->x(), topo + yFim + alturaLinha - 1, largura, 2);
        m_barraFinal->raise();
    }
}

bool PaginaLinhas::eventFilter(QObject *watched, QEvent *event)
{
    // Accepting ShortcutOverride keeps the window's F1 shortcut from firing; only the KeyPress
    // asks, and a topic of 0 or less asks nothing.
    if (watched == m_grade &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        // The line's topic, rather than the window's F1 (the whole help file).
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            if (const int topico = m_documento.topicoAjuda(m_lado, m_grade->currentRow()); topico > 0)
                Q_EMIT ajudaPedida(topico);
        }
        return true;
    }
    // Escape while no cell is being edited and a row has pending edits: the grid drops them first,
    // then the document cancels that line; any other Escape reaches the grid.
    if (watched == m_grade && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && !m_grade->isEditingCell() &&
        m_grade->pendingRow() >= 0) {
        const int linha = m_grade->pendingRow();
        m_grade->cancelPending();
        forms::runGuarded(m_prompter, [&] { m_documento.cancelarLinha(m_lado, linha); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PaginaLinhas::resizeEvent(QResizeEvent *event)
{
    // A resize moves the viewport and its rows, so the markers follow.
    QWidget::resizeEvent(event);
    posicionarMarcadores();
}

void PaginaLinhas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    posicionarMarcadores();
}

void PaginaLinhas::ajustarMedidas()
{
    // Rows as close as the font allows; both grids keep the same rows.
    const QFontMetrics fm = m_grade->fontMetrics();
    // Row height is the font height plus 6; the header is at least that tall, and the CFOP label
    // and the strip's spacer match it.
    const int alturaLinha = fm.height() + 6;
    const int alturaCabecalho = std::max(m_grade->horizontalHeader()->sizeHint().height(), alturaLinha);
    m_grade->verticalHeader()->setDefaultSectionSize(alturaLinha);
    m_legendas->verticalHeader()->setDefaultSectionSize(alturaLinha);
    m_grade->horizontalHeader()->setFixedHeight(alturaCabecalho);
    m_cfop->setFixedHeight(alturaCabecalho);
    m_espacoCabecalho->setFixedHeight(alturaCabecalho);

    // The grid's width adds both frames, the scroll bar, the vertical header when shown and every
    // column.
    int largura = 2 * m_grade->frameWidth() + m_grade->verticalScrollBar()->sizeHint().width();
    if (!m_grade->verticalHeader()->isHidden())
        largura += m_grade->verticalHeader()->sizeHint().width();
    const QFontMetrics cabecalho = m_grade->horizontalHeader()->fontMetrics();
    for (int c = 0; c < m_grade->gridModel().columnCount(); ++c) {
        const QString titulo = m_grade->gridModel().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Each column fits the larger of the sample value and its caption, plus 4 pixels.
        const int coluna =
            std::max(fm.horizontalAdvance(kAmostraValor), cabecalho.horizontalAdvance(titulo)) + 4;
        m_grade->setColumnWidth(c, coluna);
        largura += coluna;
    }
    m_grade->setFixedWidth(largura);

    QFont negrito = m_marcadores[0]->font();
    negrito.setBold(true);
    // The strip is as wide as the bold word "Entradas " plus 8; the marker texts wrap inside it.
    m_faixa->setFixedWidth(QFontMetrics(negrito).horizontalAdvance(QStringLiteral("Entradas ")) + 8);
    // The captions get at least twenty widths of 'x'.
    m_legendas->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('x')) * 20);
}

} // namespace diads::dia
