/*
 * Builds the "Totais" page: a group box holding two read-only 5×6 tables, entries above exits,
 * each centred. Row 0 is the heading, rows 1 to 4 are the three origins and the total, column 0
 * the labels and columns 1 to 5 the amounts. medir sizes both tables together so their columns
 * line up, and followFonts is handed ajustarMedidas so the sizes follow the fonts. mostrar
 * rebuilds every cell from the document's per-side totals.
 */
#include "dia/forms/pagina_totais.h"

#include "core/money.h"
#include "dia/documento_dia.h"
#include "dia/totais_operacoes.h"
#include "shell/forms/font_sizing.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace diads::dia {

namespace {

// What a value column must show whole.
const QString kAmostraValor = QStringLiteral("999.999.999,99");

// Five rows (heading, three origins, total) by six columns (label and five amounts); headers,
// editing, selection, focus and scroll bars are all off, so the table only displays.
QTableWidget *tabela(const QString &nome, QWidget *parent)
{
    auto *t = new QTableWidget(5, 6, parent);
    t->setObjectName(nome);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

// Both tables take the same column widths, the widest either side needs, so
// that their columns stand in line one above the other.
void medir(const std::array<std::pair<QTableWidget *, Lado>, 2> &tabelas)
{
    // The first table's font sets the metrics for both tables.
    QTableWidget *modelo = tabelas.front().first;
    QFont negrito = modelo->font();
    negrito.setBold(true);
    const QFontMetrics fm = modelo->fontMetrics();
    const QFontMetrics fmNegrito(negrito);
    // Every column gets the same extra margin of two average character widths.
    const int margem = 2 * fm.averageCharWidth();
    std::array<int, 6> colunas{};
    for (const auto &[t, lado] : tabelas) {
        const QStringList cabecalho = cabecalhoTotais(lado);
        // Column 0 must fit the bold heading and each bold label with the leading space that
        // preencher puts in front of it.
        colunas[0] = std::max(colunas[0], fmNegrito.horizontalAdvance(cabecalho.value(0)));
        for (const QString &r : rotulosTotais(lado))
            colunas[0] = std::max(colunas[0], fmNegrito.horizontalAdvance(QStringLiteral(" ") + r));
        // Amount columns fit the widest of the sample amount in the regular font and the bold
        // heading of that column.
        for (int c = 1; c < 6; ++c)
            colunas[c] = std::max({colunas[c], fm.horizontalAdvance(kAmostraValor),
                                   fmNegrito.horizontalAdvance(cabecalho.value(c))});
    }
    const int altura = fmNegrito.height() + 6;
    for (const auto &[t, lado] : tabelas) {
        int largura = 0;
        for (int c = 0; c < 6; ++c) {
            t->setColumnWidth(c, colunas[c] + margem);
            largura += colunas[c] + margem;
        }
        t->verticalHeader()->setDefaultSectionSize(altura);
        // The fixed size is the summed column widths and five rows plus the frame on both sides;
        // with the scroll bars off, this is all that shows.
        const int frame = 2 * t->frameWidth();
        t->setFixedSize(largura + frame, 5 * altura + frame);
    }
}

void preencher(QTableWidget *t, Lado lado, const TotaisLado &totais)
{
    const QStringList cabecalho = cabecalhoTotais(lado);
    const QStringList rotulos = rotulosTotais(lado);
    // Indexed by r - 1 for rows 1 to 4: state, other states, abroad, total.
    const SomaColunas *somas[4] = {&totais.estado, &totais.fora, &totais.exterior, &totais.total};
    const QPalette paleta = t->palette();
    QFont negrito = t->font();
    negrito.setBold(true);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c) {
            QString texto;
            if (r == 0)
                texto = cabecalho.value(c);
            else if (c == 0)
                texto = rotulos.value(r - 1);
            else
                texto = formatValue(QStringLiteral("#,##0.00"), somas[r - 1]->at(c - 1));
            // The leading space on labels matches what medir measured for column 0.
            auto *item = new QTableWidgetItem(c == 0 ? QStringLiteral(" ") + texto : texto);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == 0 || c == 0)
                item->setFont(negrito);
            // Only the amounts of the total row get the Dark background; headings, labels and the
            // other amounts get Button.
            const bool total = r == 4 && c > 0;
            item->setBackground(paleta.color(total ? QPalette::Dark : QPalette::Button));
            t->setItem(r, c, item);
        }
    }
}

} // namespace

PaginaTotais::PaginaTotais(QWidget *parent) : QWidget(parent)
{
    auto *grupo = new QGroupBox(QStringLiteral("F) Resumo de Operações"), this);
    grupo->setObjectName(QStringLiteral("GrB_QuadroF"));
    m_entradas = tabela(QStringLiteral("sg_Entradas"), grupo);
    m_saidas = tabela(QStringLiteral("sg_Saidas"), grupo);
    auto *interno = new QVBoxLayout(grupo);
    interno->setSpacing(16);
    interno->addWidget(m_entradas, 0, Qt::AlignHCenter);
    interno->addWidget(m_saidas, 0, Qt::AlignHCenter);
    interno->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grupo);
    forms::followFonts(this, [this] { ajustarMedidas(); });
}

void PaginaTotais::ajustarMedidas()
{
    // Both tables are measured in one call so that they share column widths.
    medir({{{m_entradas, Lado::Entradas}, {m_saidas, Lado::Saidas}}});
}

void PaginaTotais::mostrar(const DocumentoDia &documento)
{
    // Every call replaces all thirty items of each table with values read again from the document.
    preencher(m_entradas, Lado::Entradas, documento.totaisLado(Lado::Entradas));
    preencher(m_saidas, Lado::Saidas, documento.totaisLado(Lado::Saidas));
}

} // namespace diads::dia
