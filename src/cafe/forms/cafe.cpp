/*
 * The coffee declaration's window holds the inherited header, the presentation-form radio group, a
 * navigator and a two-page notebook with the items grid and the summary with the stocks. The grid
 * shows copies of the document's items as records. linhaEmEdicao puts a row's item in edit in the
 * document, sincronizar copies the row's values into the pending item, and gravarLinha stores it
 * through gravarItem. After a delete or an opening, recarregar rebuilds the grid from itens(). The
 * document keeps every rule, and the window runs its calls through runGuarded with the Prompter.
 * m_focando marks cursor moves made by the code, so those moves never open the certificates.
 */
#include "cafe/forms/cafe.h"

#include "cafe/colunas_cafe.h"
#include "cafe/digitacao_cafe.h"
#include "cafe/forms/ajuda_cafe.h"
#include "cafe/forms/certific.h"
#include "cafe/mensagens_cafe.h"
#include "cafe/resumo_cafe.h"
#include "cafe/selecao_cafe.h"
#include "core/forma_apresentacao.h"
#include "core/user_error.h"
#include "dia/forms/notebook_dia.h"
#include "shell/ajuda.h"
#include "shell/documento_aberto.h"
#include "shell/forms/data_source.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/db_navigator.h"
#include "shell/forms/db_radio_group.h"
#include "shell/forms/font_sizing.h"
#include "shell/forms/form_bindings.h"
#include "shell/forms/pesquisa.h"
#include "store/catalogue.h"
#include "store/database.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace diads::cafe {

namespace {

// Tab indexes in the order the constructor adds the pages; the currentChanged handler compares
// against kPaginaMovimento.
constexpr int kPaginaMovimento = 0;
constexpr int kPaginaResumo = 1;
// Rows of Grade before the code rows: the caption "Saídas" and the titles.
constexpr int kLinhasFixas = 2;

// How many characters a column of dbg_Cafe shows.
int larguraColuna(const ColunaCafe &c)
{
    const QStringView campo(c.campo);
    int largura = 0;
    // Currency columns, dates and bags have fixed widths. Any other column takes its MOVCAFE.DB
    // field size, and a field missing from the table keeps 0.
    if (campo == QStringView(kCampoValorCertificados) || campo == u"VLICMSREC")
        largura = 14;
    else if (campo == u"DTNOTA")
        largura = 10;
    else if (campo == u"QTSACAS")
        largura = 6;
    else if (const store::FieldDef *f = store::tableDef(u"MOVCAFE.DB").field(campo))
        largura = f->size;
    // The wider of the two title lines wins and one character is added, so a field of size 6 under
    // an 8-character title gives 9.
    const qsizetype titulo =
        std::max(QString::fromUtf8(c.titulo1).size(), QString::fromUtf8(c.titulo2).size());
    return int(std::max<qsizetype>(largura, titulo)) + 1;
}

QString tituloColuna(const ColunaCafe &c)
{
    const QString segunda = QString::fromUtf8(c.titulo2);
    // A second title line goes under the first, which makes a two-line header.
    return QString::fromUtf8(c.titulo1) + (segunda.isEmpty() ? QString() : QLatin1Char('\n') + segunda);
}

} // namespace

// The base class takes the connection and the document. m_declaracao reads the document back as
// the DocumentoCafe passed in, so the static_cast matches its real type.
TF_Cafe::TF_Cafe(std::unique_ptr<store::Database> db, std::unique_ptr<DocumentoCafe> declaracao,
                 DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, QWidget *parent)
    : dia::TF_Declaracao(std::move(db), std::move(declaracao), store::tableDef(u"DECCAFE.DB"), documento,
                         ajuda, prompter, parent),
      m_declaracao(static_cast<DocumentoCafe *>(&documentoDeclaracao())), m_vinculos(novosVinculos(this))
{
    setObjectName(QStringLiteral("F_Cafe"));
    setWindowTitle(QString::fromUtf8(kTituloCafe));

    QWidget *cabecalho = criarCabecalho(QString::fromUtf8(kTituloCafe), QStringLiteral("me_RefCafe"));
    // The coffee declaration needs no VRTE.
    m_ufir->hide();

    QList<forms::DbRadioGroup::Item> formas;
    // The four presentation forms 0 to 3, each stored as its STORIGINAL code.
    for (int f = 0; f <= 3; ++f) {
        const auto forma = static_cast<FormaApresentacao>(f);
        formas << forms::DbRadioGroup::Item{textoLongo(forma), storiginal(forma)};
    }
    m_forma = m_vinculos.add<forms::DbRadioGroup>(
        forms::Binding{.objectName = QStringLiteral("DBRadioGroup3"),
                       .field = QStringLiteral("STORIGINAL"),
                       .kind = forms::ControlKind::RadioGroup,
                       .caption = QStringLiteral(" Forma de Apresentação "),
                       .items = formas,
                       .columns = 2});

    using B = forms::DbNavigator::Botao;
    m_navegador = new forms::DbNavigator(
        {B::Primeiro, B::Anterior, B::Proximo, B::Ultimo, B::Inserir, B::Excluir, B::Gravar, B::Cancelar},
        this);
    m_navegador->setObjectName(QStringLiteral("Navig"));

    m_notebook = new dia::NotebookDia(this);
    m_notebook->setObjectName(QStringLiteral("tn_Cafe"));
    m_notebook->addTab(criarPaginaMovimento(), QStringLiteral("Movimento"));
    // The summary scrolls on a screen too short for the whole of it.
    m_notebook->addTab(forms::scrollArea(criarPaginaResumo(), nullptr), QStringLiteral("Resumo"));
    // tn_CafeChange: the pending item is stored first, so the summary counts it.
    m_notebook->setGuarda([this](int, int) { return gravarPendentes(); });
    connect(m_notebook, &QTabWidget::currentChanged, this, [this](int pagina) {
        // The navigator shows only on the Movimento page, and the summary is refreshed on every
        // page change.
        m_navegador->setVisible(pagina == kPaginaMovimento);
        atualizarResumo();
    });

    // The movement buttons move the grid directly; only the editing buttons reach the switch
    // below.
    m_navegador->navegar(*m_grade);
    connect(m_navegador, &forms::DbNavigator::acionado, this, [this](forms::DbNavigator::Botao b) {
        switch (b) {
        case B::Inserir:
            novoItem();
            break;
        case B::Excluir:
            excluirItem();
            break;
        case B::Gravar:
            // Posting the grid's pending row reaches gravarLinha through the row post handler.
            m_grade->postPending();
            break;
        case B::Cancelar:
            cancelarItem();
            break;
        default:
            break;
        }
    });

    auto *linhaForma = new QHBoxLayout;
    linhaForma->addWidget(m_forma);
    linhaForma->addStretch(1);
    linhaForma->addWidget(m_navegador, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(cabecalho);
    layout->addLayout(linhaForma);
    layout->addWidget(m_notebook, 1);

    // The measures are recomputed now and whenever the fonts change.
    forms::followFonts(this, [this] { ajustarMedidas(); });
    // Before a declaration opens, this empties the summary's value cells.
    atualizarResumo();
    resize(minimumSizeHint().expandedTo(QSize(632, 410)));
}

TF_Cafe::~TF_Cafe()
{
    // The controls go first: their rules reach the document and the connection.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

QWidget *TF_Cafe::criarPaginaMovimento()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_Movimento"));
    // The grid uses the MOVCAFE.DB definition for its columns, but its rows come from the document
    // through recarregar.
    m_grade = new forms::DbGrid(store::tableDef(u"MOVCAFE.DB"), m_prompter, pagina);
    m_grade->setObjectName(QStringLiteral("dbg_Cafe"));
    QList<forms::DbGridColumn> colunas;
    for (const ColunaCafe &c : kColunasCafe) {
        forms::DbGridColumn coluna{.field = QStringView(c.campo).toString(),
                                   .caption = tituloColuna(c),
                                   .displayWidth = larguraColuna(c)};
        if (QStringView(c.campo) == QStringView(kCampoValorCertificados)) {
            coluna.displayFormat = QStringLiteral("#,##0.00");
            // t_MovCAFECalcFields: a sum of zero shows empty.
            coluna.calculate = [this](const store::Record &linha) {
                const double soma = m_declaracao->valorCertificados(linha.value(u"NRSEQ").toInt());
                return soma == 0 ? QVariant() : QVariant(soma);
            };
        }
        colunas << coluna;
    }
    m_grade->setColumns(colunas);
    m_grade->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Each typed text goes through the item typing rule of its field before it reaches the row;
    // the row index is ignored.
    m_grade->setCellRule(
        [](int, const QString &campo, const QString &texto) { return lerCampoItem(campo, texto); });
    // Posting a row stores the document's pending item, then copies the stored values back into
    // the row; the previous record is ignored.
    m_grade->setRowPostHandler(
        [this](store::Record &linha, const std::optional<store::Record> &) { gravarLinha(linha); });
    // The first edit of a row puts that row's item in edit in the document.
    connect(m_grade, &forms::DbGrid::rowEditStarted, this, &TF_Cafe::linhaEmEdicao);
    // Values written into the model, such as a selection from pesquisar, are mirrored into the
    // pending item.
    connect(&m_grade->gridModel(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &inicio) { sincronizar(inicio.row()); });
    // A new row left untouched goes when the cursor leaves it; the document's new item with it.
    connect(&m_grade->gridModel(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] {
        // Only a pending insert is cancelled here; a stored item under edit keeps its edit.
        if (m_declaracao->inserindo())
            forms::runGuarded(m_prompter, [this] { m_declaracao->cancelarItem(); });
    });
    connect(m_grade, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == colunaDoCampo(kCampoValorCertificados))
            abrirCertificados();
    });
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &anterior) {
                posicionarPesquisa();
                const int certificados = colunaDoCampo(kCampoValorCertificados);
                // Entering the certificate column opens the certificates.
                if (!m_focando && atual.isValid() && atual.column() == certificados &&
                    (!anterior.isValid() || anterior.column() != certificados))
                    QTimer::singleShot(0, this, &TF_Cafe::abrirCertificados);
            });
    // The selection button follows its cell when the grid scrolls or a column is resized.
    connect(m_grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TF_Cafe::posicionarPesquisa);
    connect(m_grade->verticalScrollBar(), &QScrollBar::valueChanged, this, &TF_Cafe::posicionarPesquisa);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionResized, this, &TF_Cafe::posicionarPesquisa);
    // The window's eventFilter receives the grid's keys for F1, Esc, Alt+Down and Down.
    m_grade->installEventFilter(this);
    // The grid stays hidden until concluirAbertura shows it for an open declaration.
    m_grade->hide();

    // As a child of the viewport, the button is placed in the same coordinates that visualRect
    // returns.
    m_botaoPesquisa = new QToolButton(m_grade->viewport());
    m_botaoPesquisa->setObjectName(QStringLiteral("btn_Pesquisa"));
    m_botaoPesquisa->setText(QStringLiteral("..."));
    m_botaoPesquisa->setToolTip(QStringLiteral("Selecionar"));
    // The button never takes the focus, so the current cell keeps it while the button is clicked.
    m_botaoPesquisa->setFocusPolicy(Qt::NoFocus);
    m_botaoPesquisa->hide();
    connect(m_botaoPesquisa, &QToolButton::clicked, this, &TF_Cafe::pesquisar);

    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_grade);
    return pagina;
}

QWidget *TF_Cafe::criarPaginaResumo()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_Resumo"));

    auto *estoques = new QGroupBox(QStringLiteral("Estoques"));
    estoques->setObjectName(QStringLiteral("GroupBox1"));
    m_estoqueInicial = m_vinculos.add<forms::DbEdit>(forms::Binding{.objectName = QStringLiteral("DBEdit131"),
                                                                    .field = QStringLiteral("QTGLOBINI"),
                                                                    .caption = QStringLiteral("Inicial")});
    // Leaving it recomputes and stores the final stock.
    m_estoqueInicial->setExitRule([this](const QString &texto) {
        m_declaracao->setFieldValue(u"QTGLOBINI", texto);
        return m_declaracao->record().value(u"QTGLOBINI");
    });
    m_estoqueFinal = m_vinculos.add<forms::DbEdit>(forms::Binding{.objectName = QStringLiteral("DBEdit133"),
                                                                  .field = QStringLiteral("QTGLOBFIM"),
                                                                  .caption = QStringLiteral("Final"),
                                                                  .readOnly = true});
    auto *g = new QGridLayout(estoques);
    g->addWidget(m_vinculos.label(m_estoqueInicial), 0, 0);
    g->addWidget(m_estoqueInicial, 0, 1);
    g->addWidget(m_vinculos.label(m_estoqueFinal), 0, 2);
    g->addWidget(m_estoqueFinal, 0, 3);
    g->setColumnStretch(4, 1);

    // Two fixed rows and then one row per summary code. Column 0 holds the labels, and columns 1
    // to 3 hold the entries, taxed and untaxed totals, in that order.
    m_resumo = new QTableWidget(kLinhasFixas + kCodigosResumo, 4, pagina);
    m_resumo->setObjectName(QStringLiteral("Grade"));
    m_resumo->horizontalHeader()->hide();
    m_resumo->verticalHeader()->hide();
    m_resumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resumo->setSelectionMode(QAbstractItemView::NoSelection);
    m_resumo->setFocusPolicy(Qt::NoFocus);
    // The caption on the first row spans columns 2 and 3, above the taxed and untaxed totals.
    m_resumo->setSpan(0, 2, 1, 2);
    const QBrush fixo = palette().brush(QPalette::Button);
    const auto celulaFixa = [&](int linha, int coluna, const QString &texto, Qt::Alignment alinhamento) {
        auto *item = new QTableWidgetItem(texto);
        item->setBackground(fixo);
        item->setTextAlignment(alinhamento | Qt::AlignVCenter);
        m_resumo->setItem(linha, coluna, item);
        return item;
    };
    celulaFixa(0, 0, QString(), Qt::AlignLeft);
    celulaFixa(0, 1, QString(), Qt::AlignLeft);
    celulaFixa(0, 2, QString::fromUtf8(kTituloSaidas), Qt::AlignHCenter);
    for (int c = 0; c < 4; ++c)
        celulaFixa(1, c, QString::fromUtf8(kCabecalhoResumo[c]), Qt::AlignLeft)->setForeground(Qt::darkBlue);
    // The value cells start empty; atualizarResumo fills them.
    for (int r = 0; r < kCodigosResumo; ++r) {
        celulaFixa(kLinhasFixas + r, 0, QString::fromUtf8(kRotulosResumo[r]), Qt::AlignLeft);
        for (int c = 1; c < 4; ++c) {
            auto *valor = new QTableWidgetItem;
            valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            valor->setForeground(Qt::black);
            m_resumo->setItem(kLinhasFixas + r, c, valor);
        }
    }

    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(estoques);
    layout->addWidget(m_resumo, 1);
    return pagina;
}

void TF_Cafe::ajustarMedidas()
{
    ajustarCabecalho();
    const QFontMetrics fm = fontMetrics();
    // Each stock edit is sized to hold a seven-digit quantity with its separators.
    for (forms::DbEdit *e : {m_estoqueInicial, m_estoqueFinal}) {
        e->setWidthSample(QStringLiteral("9.999.999"));
        e->setFixedHeight(e->fontMetrics().height() + 6);
    }
    m_grade->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    const int caractere = fm.horizontalAdvance(QLatin1Char('0'));
    // A column's width is the width of a zero times its characters, plus 8, so 10 characters at 7
    // pixels give 78.
    for (int c = 0; c < int(kColunasCafe.size()); ++c)
        m_grade->setColumnWidth(c, caractere * larguraColuna(kColunasCafe[c]) + 8);

    m_resumo->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    int rotulo = 0;
    for (const char *r : kRotulosResumo)
        rotulo = std::max(rotulo, fm.horizontalAdvance(QString::fromUtf8(r)));
    m_resumo->setColumnWidth(0, rotulo + 12);
    // Each total column is sized to the sample "Não Tribut. 99" plus 12.
    for (int c = 1; c < 4; ++c)
        m_resumo->setColumnWidth(c, fm.horizontalAdvance(QStringLiteral("Não Tribut. 99")) + 12);
    // The table's minimum size fits every column and every row inside its frame, so the scroll
    // area scrolls the page rather than the table.
    int largura = 2 * m_resumo->frameWidth();
    for (int c = 0; c < 4; ++c)
        largura += m_resumo->columnWidth(c);
    m_resumo->setMinimumSize(largura, (kLinhasFixas + kCodigosResumo) * (fm.height() + 6) +
                                          2 * m_resumo->frameWidth());
    // Cell rectangles changed with the sizes, so the selection button is placed again.
    posicionarPesquisa();
}

void TF_Cafe::abrirMesDigitado(const QString &digitada)
{
    // A refused month propagates as the document's UserError.
    m_declaracao->sairReferencia(digitada);
}

void TF_Cafe::mostrarDeclaracao(bool)
{
    atualizarResumo();
    m_grade->viewport()->update();
}

void TF_Cafe::concluirAbertura()
{
    TF_Declaracao::concluirAbertura();
    // After opening, the first row is current.
    recarregar(0);
    m_grade->show();
    m_grade->setFocus(Qt::OtherFocusReason);
}

void TF_Cafe::recarregar(int linhaAtual)
{
    QList<store::Record> linhas;
    for (const ItemCafe &i : m_declaracao->itens()) {
        store::Record r(store::tableDef(u"MOVCAFE.DB"));
        i.preencher(r);
        linhas << r;
    }
    // m_focando covers the reload, so placing the cursor never opens the certificates.
    m_focando = true;
    m_grade->reload(linhas, linhaAtual);
    m_focando = false;
    posicionarPesquisa();
}

void TF_Cafe::atualizarResumo()
{
    // While no declaration is open, every value cell is emptied.
    const bool aberto = m_declaracao->aberto();
    for (int r = 0; r < kCodigosResumo; ++r) {
        const LinhaResumo &l = m_declaracao->resumo().linhas.at(r);
        const qint64 totais[] = {l.entradas, l.tributadas, l.naoTributadas};
        for (int c = 0; c < 3; ++c)
            m_resumo->item(kLinhasFixas + r, c + 1)
                ->setText(aberto ? ResumoCafe::celula(totais[c]) : QString());
    }
}

int TF_Cafe::sequencia(int linha) const
{
    return m_grade->record(linha).value(u"NRSEQ").toInt();
}

int TF_Cafe::colunaDoCampo(QStringView campo) const
{
    for (int c = 0; c < int(kColunasCafe.size()); ++c) {
        // The match ignores case. -1 means the field is not a grid column, as for a refusal
        // focused on a field the grid does not show.
        if (campo.compare(QStringView(kColunasCafe[c].campo), Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void TF_Cafe::linhaEmEdicao(int linha)
{
    // Only when the document has no edit already, so the row appended for a new item does not
    // start a second edit.
    if (!m_declaracao->emEdicao())
        forms::runGuarded(m_prompter, [&] { m_declaracao->editarItem(sequencia(linha)); });
}

void TF_Cafe::sincronizar(int linha)
{
    // Only the pending row is mirrored; changes to other rows, such as from a reload, are ignored.
    if (!m_declaracao->emEdicao() || m_grade->pendingRow() != linha)
        return;
    const store::Record r = m_grade->record(linha);
    for (const ColunaCafe &c : kColunasCafe) {
        // Every column except the calculated certificate sum is copied, not only the column that
        // changed.
        if (QStringView(c.campo) != QStringView(kCampoValorCertificados))
            m_declaracao->escolherItem(c.campo, r.value(c.campo));
    }
}

void TF_Cafe::gravarLinha(store::Record &linha)
{
    // The pending row is read now, because the focus on the refused field is applied after the
    // message.
    const int pendente = m_grade->pendingRow();
    try {
        m_declaracao->gravarItem();
    } catch (const UserError &) {
        // The message first, then the field the refusal names.
        if (const std::optional<RecusaItem> &recusa = m_declaracao->ultimaRecusa()) {
            const int coluna = colunaDoCampo(recusa->foco);
            if (coluna >= 0) {
                // Deferred until the refusal has been shown. m_focando keeps a refusal focused on
                // the certificate column from opening the dialog.
                QTimer::singleShot(0, this, [this, pendente, coluna] {
                    m_focando = true;
                    m_grade->setCurrentIndex(m_grade->gridModel().index(pendente, coluna));
                    m_focando = false;
                });
            }
        }
        // Rethrown, so the post fails and the row stays pending.
        throw;
    }
    // The row takes the stored item's values, so it shows what the document kept after its rules.
    if (const ItemCafe *gravado = m_declaracao->item(linha.value(u"NRSEQ").toInt()))
        gravado->preencher(linha);
}

bool TF_Cafe::itemNovoIntocado() const
{
    if (!m_declaracao->inserindo())
        return false;
    const ItemCafe &pendente = m_declaracao->itemPendente();
    // A new item is untouched when it equals an empty item carrying only its taxpayer, month and
    // sequence, and it has no certificates.
    ItemCafe vazio;
    vazio.nrInscEst = pendente.nrInscEst;
    vazio.aammRef = pendente.aammRef;
    vazio.nrSeq = pendente.nrSeq;
    return pendente == vazio && m_declaracao->certificados(pendente.nrSeq).isEmpty();
}

bool TF_Cafe::novoItem()
{
    if (!m_declaracao->aberto())
        return false;
    // A pending row or edit must end first. An untouched new item is cancelled and any other is
    // posted; if that fails, no item is added.
    if (m_grade->pendingRow() >= 0 || m_declaracao->emEdicao()) {
        if (itemNovoIntocado() ? !cancelarItem() : !m_grade->postPending())
            return false;
    }
    // When the document refuses the insert, the grid is left unchanged.
    if (!forms::runGuarded(m_prompter, [this] { m_declaracao->inserirItem(); }))
        return false;
    store::Record r(store::tableDef(u"MOVCAFE.DB"));
    m_declaracao->itemPendente().preencher(r);
    m_focando = true;
    const bool inserido = m_grade->appendRow(r);
    m_focando = false;
    m_grade->setFocus(Qt::OtherFocusReason);
    return inserido;
}

bool TF_Cafe::cancelarItem()
{
    // The document may refuse the cancel, as when an item's certificates took another movement
    // kind; the grid row then stays pending.
    if (m_declaracao->emEdicao() && !forms::runGuarded(m_prompter, [this] { m_declaracao->cancelarItem(); }))
        return false;
    m_grade->cancelPending();
    m_grade->viewport()->update();
    return true;
}

void TF_Cafe::excluirItem()
{
    const int linha = m_grade->currentRow();
    if (!m_declaracao->aberto() || linha < 0)
        return;
    // Read before cancelling, because the cancel removes the pending insert. A new row was never
    // stored, so dropping it is the whole delete.
    const bool novo = m_grade->gridModel().isPendingInsert();
    if ((m_grade->pendingRow() >= 0 || m_declaracao->emEdicao()) && !cancelarItem())
        return;
    if (novo)
        return;
    const int nrSeq = sequencia(linha);
    // After the delete the grid is rebuilt from the document, keeping the same row index.
    if (forms::runGuarded(m_prompter, [&] { m_declaracao->excluirItem(nrSeq); }))
        recarregar(linha);
}

void TF_Cafe::abrirCertificados()
{
    const int linha = m_grade->currentRow();
    // The open cell is committed first, so its typed value reaches the pending item before the
    // opening rule runs.
    if (!m_declaracao->aberto() || linha < 0 || !m_grade->commitCell())
        return;
    const int nrSeq = sequencia(linha);
    if (!forms::runGuarded(m_prompter, [&] { m_declaracao->abrirCertificados(nrSeq); }))
        return;
    // The dialog works on the item in edit.
    const bool iniciou = !m_declaracao->emEdicao();
    if (iniciou && !forms::runGuarded(m_prompter, [&] { m_declaracao->editarItem(nrSeq); }))
        return;
    TF_Certific dialogo(*m_declaracao, m_prompter, this);
    connect(&dialogo, &TF_Certific::ajudaPedida, this,
            [this](const QString &topico) { Q_EMIT ajudaPedida(m_ajuda.arquivo(), topico); });
    dialogo.exec();
    if (dialogo.alterou())
        // The item must be stored again, so the rules of its invoice run on its certificates.
        m_grade->markRowChanged(linha);
    else if (iniciou)
        forms::runGuarded(m_prompter, [this] { m_declaracao->cancelarItem(); });
    m_grade->viewport()->update();
}

void TF_Cafe::pesquisar()
{
    const QModelIndex celula = m_grade->currentIndex();
    if (!m_declaracao->aberto() || !celula.isValid() || !m_grade->commitCell())
        return;
    const std::optional<SelecaoCafe> selecao =
        selecaoDaColuna(m_grade->gridModel().column(celula.column()).field, m_declaracao->aammref());
    if (!selecao)
        return;
    TF_Pesquisa pesquisa(this);
    // When the query fails, the dialog is not shown.
    if (!forms::runGuarded(m_prompter, [&] { pesquisa.consultar(database(), selecao->consulta); }))
        return;
    const store::FieldDef *campo = store::tableDef(selecao->tabela).field(selecao->campoPesquisa);
    // The search field takes the field's size, or 0 when the selection's table lacks that field.
    pesquisa.setCampoPesquisa(selecao->campoPesquisa, campo ? campo->size : 0);
    if (!selecao->titulos.isEmpty()) {
        pesquisa.setTitulos(selecao->titulos);
        // With titles, column 1 is widened to 90 average characters.
        pesquisa.setLarguraColuna(1, pesquisa.fontMetrics().averageCharWidth() * 90);
    }
    // A cancelled dialog, or one with no current row, changes nothing.
    if (pesquisa.exec() != QDialog::Accepted || pesquisa.linhaAtual() < 0)
        return;
    // Writing through the model raises dataChanged, so sincronizar copies the chosen key into the
    // pending item.
    m_grade->gridModel().setData(celula, pesquisa.valor(selecao->campoValor), Qt::EditRole);
}

void TF_Cafe::posicionarPesquisa()
{
    const QModelIndex celula = m_grade->currentIndex();
    // The button shows only on a valid cell whose column has a selection, while a declaration is
    // open.
    const bool mostrar =
        m_declaracao->aberto() && celula.isValid() &&
        selecaoDaColuna(m_grade->gridModel().column(celula.column()).field, m_declaracao->aammref());
    if (!mostrar) {
        m_botaoPesquisa->hide();
        return;
    }
    const QRect r = m_grade->visualRect(celula);
    const int lado = r.height();
    // A square at the cell's right edge whose side is the row height: a cell 20 high whose right
    // edge is at x=199 puts the button at x=180, 20 wide.
    m_botaoPesquisa->setGeometry(r.right() - lado + 1, r.top(), lado, lado);
    m_botaoPesquisa->show();
    m_botaoPesquisa->raise();
}

bool TF_Cafe::gravarPendentes()
{
    // The focused control is confirmed first, then the open cell. An untouched new item is
    // cancelled rather than posted, and any other pending row is posted.
    if (!confirmarControleEmFoco())
        return false;
    // With no declaration open there is nothing to post, so the caller may go on.
    if (!m_declaracao->aberto())
        return true;
    if (!m_grade->commitCell())
        return false;
    if (itemNovoIntocado())
        return cancelarItem();
    return m_grade->postPending();
}

bool TF_Cafe::mudarPagina(int pagina)
{
    // The change goes through the notebook's guard, so a failed post keeps the current page.
    return m_notebook->mudarPara(pagina);
}

bool TF_Cafe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grade &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // Both the shortcut check and the key press are accepted, so the window's F1 never fires;
        // the topic is asked for only once, on the press.
        if (tecla->key() == Qt::Key_F1) {
            // The column's topic, rather than the window's F1 (the whole help file).
            event->accept();
            if (event->type() == QEvent::KeyPress && m_grade->currentIndex().isValid())
                Q_EMIT ajudaPedida(
                    m_ajuda.arquivo(),
                    topicoAjudaCafe(m_grade->gridModel().column(m_grade->currentIndex().column()).field));
            return true;
        }
        // While a cell editor is open, keys go to the editor untouched.
        if (event->type() == QEvent::KeyPress && !m_grade->isEditingCell()) {
            if (tecla->key() == Qt::Key_Escape && (m_grade->pendingRow() >= 0 || m_declaracao->emEdicao())) {
                cancelarItem();
                return true;
            }
            // The selection button from the keyboard.
            if (tecla->key() == Qt::Key_Down && (tecla->modifiers() & Qt::AltModifier)) {
                pesquisar();
                return true;
            }
            // Down on the last row adds a new item, as the grid's table did.
            if (tecla->key() == Qt::Key_Down && m_grade->currentRow() == m_grade->rowCount() - 1) {
                // When the last row is already an untouched new item, Down does nothing, so
                // repeated presses add at most one empty row.
                if (!itemNovoIntocado())
                    novoItem();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TF_Cafe::fecharDeclaracao(bool post)
{
    if (post) {
        // Closing with post stops when the focused control refuses its value; otherwise the
        // document stores or discards the pending item and stores the header.
        if (!confirmarControleEmFoco())
            return false;
        // The pending item goes through the rules silently: stored, or discarded.
        m_declaracao->fechar();
    } else {
        // Without post, the pending edit is cancelled first, and the declaration is discarded
        // whatever that cancel returns.
        if (m_declaracao->emEdicao())
            forms::runGuarded(m_prompter, [this] { m_declaracao->cancelarItem(); });
        m_declaracao->descartar();
    }
    return true;
}

void TF_Cafe::verifyPending()
{
    // Nothing is verified unless a declaration is open and every pending change was posted.
    if (!m_declaracao->aberto() || !gravarPendentes())
        return;
    // The header and its final stock are stored first, so the report matches the screen.
    forms::runGuarded(m_prompter, [this] { m_declaracao->verificar(m_prompter); });
}

} // namespace diads::cafe
