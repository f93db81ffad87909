/*
 * The simplified-declaration window builds three notebook pages of bound controls from camposDs()
 * and linhasVencimentoDs() and hands every user action to DocumentoDs through rules set in
 * ligarRegras. Typed text leaves an edit through its exit rule into one of the document's digitar
 * methods, and the edit then shows whatever the document's record kept. The calculated fields
 * registered on m_registro read the document's own computation, so they never hold typed input.
 * The page builders fill m_controles, m_calculados, m_vencimentos, m_forma and m_receitaAcumulada,
 * so they must run before ligarRegras and mostrarDeclaracao. A panel of previous months opens
 * while the VRTE-typed revenue edit holds focus.
 */
#include "dia/forms/ds.h"

#include "core/money.h"
#include "core/referencia.h"
#include "dia/campos_dia.h"
#include "dia/forms/notebook_dia.h"
#include "shell/ajuda.h"
#include "shell/documento_aberto.h"
#include "shell/forms/data_source.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/db_lookup_combo.h"
#include "shell/forms/db_radio_group.h"
#include "shell/forms/font_sizing.h"
#include "shell/forms/form_bindings.h"
#include "store/catalogue.h"
#include "store/database.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace diads::dia {

namespace {

// What the edits must show whole, in the form's own font.
const QString kAmostraValor = QStringLiteral("999.999.999,99");
const QString kAmostraVrte = QStringLiteral("99.999.999,9999");
const QString kAmostraData = QStringLiteral("99/99/9999");
const QString kAmostraQuantidade = QStringLiteral("9999");
// Columns of a quadro's grid: description (or quantity), caption, "Real", "VRTE".
constexpr int kGradeDescricao = 0;
constexpr int kGradeRotulo = 1;
constexpr int kGradeReal = 2;
constexpr int kGradeVrte = 3;

// Every caption is vertically centred whatever horizontal alignment it gets, so it lines up with
// the edit in the same grid row.
QLabel *rotulo(const QString &nome, const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto *l = new QLabel(texto);
    l->setObjectName(nome);
    l->setAlignment(alinhamento | Qt::AlignVCenter);
    return l;
}

// A calculated field shows as the typed fields of its kind do (money as
// VLRECMEN, VRTE as VLRECEITA), so that one page has one look per kind.
store::FieldDef campoCalculado(const QString &nome, QStringView modelo)
{
    // The field takes only its display and edit formats from the model field of DIASIMPL.DB; its
    // name and Number type come from the arguments.
    const store::FieldDef *tipo = store::tableDef(u"DIASIMPL.DB").field(modelo);
    Q_ASSERT(tipo);
    return store::FieldDef{nome, store::FieldType::Number, 0, {}, tipo->displayFormat, tipo->editFormat, {}};
}

// Both tables are indexed by int(QuadroDs), so their entries must stay in the enum's order, A to
// E.
const char *const kObjetoQuadro[] = {"GrB_QuadroA", "GrB_QuadroB", "GrB_QuadroC", "GrB_QuadroD",
                                     "GrB_QuadroE"};
const char *const kLetraQuadro[] = {"A", "B", "C", "D", "E"};

} // namespace

// m_declaracao is read back from the base, which received the unique_ptr, as the narrowed
// DocumentoDs type; the cast holds because the base was given a DocumentoDs.
TF_Ds::TF_Ds(std::unique_ptr<store::Database> db, std::unique_ptr<DocumentoDs> declaracao,
             DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, QWidget *parent)
    : TF_DeclaracaoDiaDs(std::move(db), std::move(declaracao), store::tableDef(u"DIASIMPL.DB"), documento,
                         ajuda, prompter, parent),
      m_declaracao(static_cast<DocumentoDs *>(&documentoDeclaracao()))
{
    setObjectName(QStringLiteral("F_Ds"));
    setWindowTitle(QStringLiteral("Declaração Simplificada - MEE/EPPE"));

    // t_DiaSimplCalcFields: the calculated campos, total 53 and the VRTE column
    // come from the document's one computation.
    QList<store::FieldDef> calculados;
    // A calculated campo gets a money-formatted field, and a campo with colunaVrte also gets its
    // VRTE field with VLRECEITA's four-decimal format; total 53 is added once, after the loop.
    for (const CampoDs &c : camposDs()) {
        if (c.calculado())
            calculados << campoCalculado(c.campo, u"VLRECMEN");
        if (c.colunaVrte)
            calculados << campoCalculado(c.campoVrte(), u"VLRECEITA");
    }
    calculados << campoCalculado(QString::fromLatin1(kCampoTotal53), u"VLRECMEN");
    // The callback must produce exactly the names declared in calculados, which is why it walks
    // camposDs() with the same two tests. Before a declaration is open it returns an empty map, so
    // the calculated fields show nothing.
    m_registro->setCalculatedFields(calculados, [this](const store::Record &) {
        QVariantMap valores;
        if (!m_declaracao->aberto())
            return valores;
        for (const CampoDs &c : camposDs()) {
            if (c.calculado())
                valores.insert(c.campo, m_declaracao->valorCampo(c).toVariant());
            if (c.colunaVrte)
                valores.insert(c.campoVrte(), m_declaracao->valorVrte(c).toVariant());
        }
        valores.insert(QString::fromLatin1(kCampoTotal53), m_declaracao->calculo().total53.toVariant());
        return valores;
    });

    m_notebook = new NotebookDia(this);
    m_notebook->setObjectName(QStringLiteral("tn_simpl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(criarCabecalho(QStringLiteral("DS-MEE/EPPE"), QStringLiteral("me_RefSimpl")));
    layout->addWidget(m_notebook, 1);
    // A page wider or taller than a small screen at a large font scrolls.
    m_notebook->addTab(forms::scrollArea(criarPaginaAB(), nullptr), tituloPagina(PaginaDs::SaidasEntradas));
    m_notebook->addTab(forms::scrollArea(criarPaginaC(), nullptr), tituloPagina(PaginaDs::Apuracao));
    m_notebook->addTab(forms::scrollArea(criarPaginaDE(), nullptr), tituloPagina(PaginaDs::QuadrosDE));
    // Every tab switch first passes through tn_simplChanging; a false return keeps the current
    // page.
    m_notebook->setGuarda([this](int de, int para) { return tn_simplChanging(de, para); });

    // This call must follow the page builders, because it walks the lists they fill and uses
    // m_forma and m_receitaAcumulada.
    ligarRegras();
    forms::followFonts(this, [this] { ajustarMedidas(); });
    // The window opens at its layout's minimum size, but never smaller than 632 by 410.
    resize(minimumSizeHint().expandedTo(QSize(632, 410)));
}

TF_Ds::~TF_Ds()
{
    // The filter is removed before the children are deleted, so a focus event from the deleted
    // revenue edit cannot reach eventFilter while the form is being torn down.
    m_receitaAcumulada->removeEventFilter(this);
    // The controls go first: their rules reach the document and the connection.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Heights follow the current font. With a line height of 16, each control is 22 px tall, each grid
// row 20 px, and the grid at least 13 × 20 + 4 = 264 px.
void TF_Ds::ajustarMedidas()
{
    ajustarCabecalho();
    for (QList<forms::DbControl *> *lista : {&m_controles, &m_calculados}) {
        for (forms::DbControl *c : std::as_const(*lista))
            c->widget()->setFixedHeight(c->widget()->fontMetrics().height() + 6);
    }
    m_gradeAjuda->verticalHeader()->setDefaultSectionSize(m_gradeAjuda->fontMetrics().height() + 4);
    // Twelve months and the header without a scroll bar.
    m_gradeAjuda->setMinimumHeight(13 * (m_gradeAjuda->fontMetrics().height() + 4) + 4);
}

// Row 0 holds the column headers, so campos start at row 1. Typed campos go into m_controles and
// calculated ones into m_calculados, which mostrarDeclaracao locks when a declaration opens.
// m_receitaAcumulada ends as the last VRTE-typed campo met.
QWidget *TF_Ds::criarQuadro(QuadroDs quadro)
{
    auto *caixa = new QGroupBox(tituloQuadro(quadro));
    caixa->setObjectName(QString::fromLatin1(kObjetoQuadro[int(quadro)]));
    QGridLayout *g = novaGrade(caixa);
    forms::FormBindings &vinculos = novosVinculos(caixa);
    const QString letra = QString::fromLatin1(kLetraQuadro[int(quadro)]);
    // The VRTE header is added only when some campo of this quadro has a VRTE column.
    bool comVrte = false;
    int linha = 1;
    for (const CampoDs &c : camposDs()) {
        if (c.quadro != quadro)
            continue;
        forms::DbEdit *valor = vinculos.add<forms::DbEdit>(
            forms::Binding{.objectName = c.campo, .field = c.campo, .caption = c.rotulo});
        // VRTE amounts carry four decimals, so their edits are sized on the wider sample.
        valor->setWidthSample(c.preenchimento == PreenchimentoDs::DigitadoVrte ? kAmostraVrte
                                                                               : kAmostraValor);
        valor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        (c.calculado() ? m_calculados : m_controles) << valor;
        if (c.preenchimento == PreenchimentoDs::DigitadoVrte)
            m_receitaAcumulada = valor;
        QLabel *legenda = vinculos.label(valor);
        // Campo 01 is typed in VRTE: it stands in the VRTE column.
        g->addWidget(valor, linha,
                     c.preenchimento == PreenchimentoDs::DigitadoVrte ? kGradeVrte : kGradeReal);

        // A description wins over a quantity. When a campo has neither, the caption spans the
        // description and caption columns.
        const QString campoAoLado = c.temDescricao() ? c.campoDescricao : c.campoQuantidade;
        if (!campoAoLado.isEmpty()) {
            forms::DbEdit *aoLado =
                vinculos.add<forms::DbEdit>(forms::Binding{.objectName = campoAoLado, .field = campoAoLado});
            if (c.temDescricao()) {
                // With an Ignored horizontal policy, the description edit's width comes from the
                // column stretch rather than from its text.
                aoLado->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            } else {
                aoLado->setWidthSample(kAmostraQuantidade);
                aoLado->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            }
            m_controles << aoLado;
            g->addWidget(aoLado, linha, kGradeDescricao);
            g->addWidget(legenda, linha, kGradeRotulo);
        } else {
            g->addWidget(legenda, linha, kGradeDescricao, 1, 2);
        }
        if (c.colunaVrte) {
            comVrte = true;
            forms::DbEdit *vrte = vinculos.add<forms::DbEdit>(
                forms::Binding{.objectName = c.campoVrte(), .field = c.campoVrte(), .readOnly = true});
            vrte->setWidthSample(kAmostraVrte);
            vrte->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            m_calculados << vrte;
            g->addWidget(vrte, linha, kGradeVrte);
        }
        ++linha;
    }
    g->addWidget(
        rotulo(QStringLiteral("lbl_Real") + letra, QString::fromLatin1(dia::kColunaReal), Qt::AlignHCenter),
        0, kGradeReal);
    if (comVrte)
        g->addWidget(rotulo(QStringLiteral("lbl_VRTE") + letra, QString::fromLatin1(dia::kColunaVrte),
                            Qt::AlignHCenter),
                     0, kGradeVrte);
    // The caption column gets three times the extra width given to the description column.
    g->setColumnStretch(kGradeDescricao, 1);
    g->setColumnStretch(kGradeRotulo, 3);
    // The stretch row after the last campo keeps the rows packed at the top of the box.
    g->setRowStretch(linha, 1);
    return caixa;
}

QWidget *TF_Ds::criarPaginaAB()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_SaidasEntradas"));
    forms::FormBindings &vinculos = novosVinculos(pagina);
    QList<forms::DbRadioGroup::Item> formas;
    // Each of the values 0 to 3 of FormaApresentacao becomes one radio item, stored in STORIGINAL
    // as its storiginal code.
    for (int f = 0; f <= 3; ++f) {
        const auto forma = static_cast<FormaApresentacao>(f);
        formas << forms::DbRadioGroup::Item{textoLongo(forma), storiginal(forma)};
    }
    m_forma =
        vinculos.add<forms::DbRadioGroup>(forms::Binding{.objectName = QStringLiteral("DBRdG_FrmApr"),
                                                         .field = QStringLiteral("STORIGINAL"),
                                                         .kind = forms::ControlKind::RadioGroup,
                                                         .caption = QStringLiteral(" Forma de Apresentação "),
                                                         .items = formas,
                                                         .columns = 2});
    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(2);
    esquerda->addWidget(criarQuadro(QuadroDs::A));
    esquerda->addWidget(m_forma);
    esquerda->addStretch(1);
    auto *direita = new QVBoxLayout;
    direita->setSpacing(2);
    direita->addWidget(criarQuadro(QuadroDs::B));
    // The previous months open over the free space under quadro B.
    direita->addWidget(criarAjuda());
    direita->addStretch(1);
    auto *layout = new QHBoxLayout(pagina);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    // Equal stretch gives quadros A and B half of the page width each.
    layout->addLayout(esquerda, 1);
    layout->addLayout(direita, 1);
    return pagina;
}

// The grid is read-only and cannot take focus, so clicking it leaves focus on the revenue edit,
// whose focus-out would otherwise hide the panel. The panel starts hidden until mostrarAjuda fills
// it.
QWidget *TF_Ds::criarAjuda()
{
    m_painelAjuda = new QFrame;
    m_painelAjuda->setObjectName(QStringLiteral("p_Ajuda"));
    m_painelAjuda->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_gradeAjuda = new QTableWidget(0, 4, m_painelAjuda);
    m_gradeAjuda->setObjectName(QStringLiteral("DBGrid1"));
    m_gradeAjuda->setHorizontalHeaderLabels({QStringLiteral("Meses"), QStringLiteral("Receita Bruta (R$)"),
                                             QStringLiteral("Valor da VRTE"),
                                             QStringLiteral("Receita Bruta (VRTE)")});
    m_gradeAjuda->verticalHeader()->hide();
    m_gradeAjuda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gradeAjuda->setFocusPolicy(Qt::NoFocus);
    m_gradeAjuda->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_totalAjuda = rotulo(QStringLiteral("lbl_Total"), QString(), Qt::AlignRight);
    auto *layout = new QVBoxLayout(m_painelAjuda);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(m_gradeAjuda);
    layout->addWidget(m_totalAjuda);
    m_painelAjuda->hide();
    return m_painelAjuda;
}

QWidget *TF_Ds::criarPaginaC()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_Apuracao"));
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(criarQuadro(QuadroDs::C));
    layout->addStretch(1);
    return pagina;
}

// Quadro E's grid puts line numbers in column 0, code, due date and value in columns 1 to 3, and
// the DUA button in column 4. One row is built for each payment line, with a read-only total 53 in
// the last row.
QWidget *TF_Ds::criarPaginaDE()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_QuadrosDE"));

    auto *quadroE = new QGroupBox(tituloQuadro(QuadroDs::E));
    quadroE->setObjectName(QString::fromLatin1(kObjetoQuadro[int(QuadroDs::E)]));
    QGridLayout *g = novaGrade(quadroE);
    for (int c = 0; c < 3; ++c) {
        g->addWidget(rotulo(QStringLiteral("lbl_ColunaE%1").arg(c),
                            QString::fromLatin1(kColunasVencimento[c]),
                            c == 2 ? Qt::AlignRight : Qt::AlignLeft),
                     0, c + 1);
    }
    forms::FormBindings &vinculos = novosVinculos(quadroE);
    int linha = 1;
    for (const LinhaVencimentoDs &l : linhasVencimentoDs()) {
        const QString numero = QString::number(l.numero);
        ControlesVencimento v{&l, nullptr, nullptr, nullptr};
        v.codigo = vinculos.add<forms::DbLookupCombo>(
            forms::Binding{.objectName = l.controleCodigo,
                           .field = l.campoCodigo,
                           .kind = forms::ControlKind::Lookup,
                           .caption = numero,
                           .labelName = QStringLiteral("lbl_Linha") + numero});
        // The open list is 70 average characters wide, while the closed combo needs room for only
        // 5.
        v.codigo->setDropDownWidth(v.codigo->fontMetrics().averageCharWidth() * 70);
        v.codigo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        v.codigo->setMinimumContentsLength(5);
        v.vencimento = vinculos.add<forms::DbEdit>(
            forms::Binding{.objectName = l.controleVencimento, .field = l.campoVencimento});
        v.vencimento->setWidthSample(kAmostraData);
        v.valor =
            vinculos.add<forms::DbEdit>(forms::Binding{.objectName = l.controleValor, .field = l.campoValor});
        v.valor->setWidthSample(kAmostraValor);
        m_controles << v.codigo << v.vencimento;
        (l.numero == 45 ? m_calculados : m_controles) << v.valor;
        m_vencimentos << v;
        QLabel *n = vinculos.label(v.codigo);
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(n, linha, 0);
        g->addWidget(v.codigo, linha, 1);
        g->addWidget(v.vencimento, linha, 2);
        g->addWidget(v.valor, linha, 3);
        g->addWidget(novoBotaoDua(quadroE, l.botao, l.numero), linha, 4);
        ++linha;
    }
    const QString total53 = QString::fromLatin1(kCampoTotal53);
    auto *total = vinculos.add<forms::DbEdit>(forms::Binding{.objectName = total53,
                                                             .field = total53,
                                                             .caption = QString::fromUtf8(kRotuloTotal53),
                                                             .readOnly = true});
    total->setWidthSample(kAmostraValor);
    m_calculados << total;
    QLabel *legenda = vinculos.label(total);
    legenda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption spans columns 0 to 2 and is right-aligned, so it sits against the total in
    // column 3.
    g->addWidget(legenda, linha, 0, 1, 3);
    g->addWidget(total, linha, 3);
    g->setColumnStretch(1, 1);
    g->setRowStretch(linha + 1, 1);

    auto *layout = new QHBoxLayout(pagina);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    layout->addWidget(criarQuadro(QuadroDs::D), 1);
    layout->addWidget(quadroE, 1);
    return pagina;
}

// Each rule returns the record's value after the document handled the text, so a refused or
// reformatted entry shows what the document kept. Only DbEdits get exit rules: lookup combos are
// skipped, and m_calculados is never walked.
void TF_Ds::ligarRegras()
{
    // Amounts and the number of employees: the document validates the typed text
    // and recomputes; the field shows what it kept.
    for (forms::DbControl *c : std::as_const(m_controles)) {
        auto *edit = dynamic_cast<forms::DbEdit *>(c);
        if (!edit)
            continue;
        const QString campo = c->fieldName();
        if (campo.startsWith(QLatin1String("DTVENC"), Qt::CaseInsensitive)) {
            // The line number is whatever follows the six-letter prefix: a field named DTVENC45
            // gives 45, and a suffix that is not a number gives 0.
            edit->setExitRule([this, campo, linha = campo.mid(6).toInt()](const QString &digitado) {
                m_declaracao->digitarVencimento(linha, digitado);
                return m_declaracao->record().value(campo);
            });
        } else if (campo.startsWith(QLatin1String("DS"), Qt::CaseInsensitive)) {
            edit->setExitRule([this, campo](const QString &digitado) {
                m_declaracao->digitarTexto(campo, digitado);
                return m_declaracao->record().value(campo);
            });
        } else {
            // Only amounts receive the prompter, so only this path can show a refusal message from
            // the exit rule.
            edit->setExitRule([this, campo](const QString &digitado) {
                m_declaracao->digitarValor(campo, digitado, m_prompter);
                return m_declaracao->record().value(campo);
            });
        }
    }
    for (const ControlesVencimento &v : std::as_const(m_vencimentos))
        v.codigo->setBeforeDropDown([this, n = v.linha->numero] { m_declaracao->abrirListaReceitas(n); });

    // A code with no FormaApresentacao refuses the change without asking the document; otherwise
    // the document decides and may prompt.
    m_forma->setChangeRule([this](const QVariant &v) {
        const std::optional<FormaApresentacao> forma = formaFromStoriginal(v.toString());
        return forma && m_declaracao->alterarForma(*forma, m_prompter);
    });
    // The filter is installed only after criarQuadro has set m_receitaAcumulada.
    m_receitaAcumulada->installEventFilter(this);
}

void TF_Ds::abrirMesDigitado(const QString &digitada)
{
    // The typed reference goes to the document along with the prompter, which shows any refusal.
    m_declaracao->sairReferencia(digitada, m_prompter);
}

// On opening, every payment combo gets the same code list and the calculated controls are locked
// once. On every call, each typed control is locked or freed as the document says, and the VRTE
// caption is refreshed.
void TF_Ds::mostrarDeclaracao(bool abrindo)
{
    if (abrindo) {
        const QList<forms::DbLookupCombo::Row> codigos = linhasCodigos(m_declaracao->codigosReceita());
        for (const ControlesVencimento &v : std::as_const(m_vencimentos))
            v.codigo->setRows(codigos);
        for (forms::DbControl *c : std::as_const(m_calculados))
            c->setLocked(true);
    }
    for (forms::DbControl *c : std::as_const(m_controles))
        c->setLocked(m_declaracao->bloqueado(c->fieldName()));
    m_ufir->setText(m_declaracao->textoVrte());
}

void TF_Ds::focarReferencia()
{
    // Focus returns to the reference only when the document asks for it and the edit can take it;
    // the text is refilled and selected so that new typing replaces it.
    if (m_declaracao->foco() != FocoDs::Referencia || !m_meRef->isEnabled())
        return;
    m_meRef->setValue(m_declaracao->textoReferencia());
    m_meRef->setFocus(Qt::OtherFocusReason);
    m_meRef->selectAll();
}

// The source and target pages are ignored: the document decides from the reference typed so far.
// If the guarded call fails, aceita stays false, the page stays put, and focus goes back to the
// reference.
bool TF_Ds::tn_simplChanging(int, int)
{
    bool aceita = false;
    const bool rodou = forms::runGuarded(
        m_prompter, [&] { aceita = m_declaracao->mudarPagina(m_meRef->typedText(), m_prompter); });
    if (!rodou)
        focarReferencia();
    return aceita;
}

bool TF_Ds::mudarPagina(PaginaDs pagina)
{
    // PaginaDs values serve as tab indexes, so they must follow the order of the addTab calls in
    // the constructor.
    return m_notebook->mudarPara(int(pagina));
}

PaginaDs TF_Ds::pagina() const
{
    return PaginaDs(m_notebook->currentIndex());
}

// An already visible panel is left untouched, so refocusing the edit does not query the months
// again. If fetching them fails, the panel stays hidden and the message comes from runGuarded.
void TF_Ds::mostrarAjuda(bool mostrar)
{
    if (!mostrar || !m_declaracao->aberto()) {
        m_painelAjuda->hide();
        return;
    }
    if (m_painelAjuda->isVisible())
        return;
    QList<MesAnteriorDs> meses;
    if (!forms::runGuarded(m_prompter, [&] { meses = m_declaracao->mesesAnteriores(); }))
        return;
    m_gradeAjuda->setRowCount(int(meses.size()));
    for (int i = 0; i < meses.size(); ++i) {
        const MesAnteriorDs &m = meses.at(i);
        // Revenue has two decimals, VRTE values four, and the total adds thousand separators.
        const QString celulas[] = {m.mes, formatValue(QStringLiteral("0.00"), m.receita),
                                   formatValue(QStringLiteral("0.0000"), m.vrte),
                                   formatValue(QStringLiteral("0.0000"), m.receitaVrte)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            m_gradeAjuda->setItem(i, c, item);
        }
    }
    m_totalAjuda->setText(QStringLiteral("Total  ") + formatValue(QStringLiteral("#,##0.0000"),
                                                                  DocumentoDs::totalMesesAnteriores(meses)));
    m_painelAjuda->show();
    m_painelAjuda->raise();
}

// Focus lost to a popup or to another window keeps the panel open, so a menu or a message box does
// not close it. Every event is still passed on to the base filter.
bool TF_Ds::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_receitaAcumulada) {
        if (event->type() == QEvent::FocusIn) {
            mostrarAjuda(true);
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
                mostrarAjuda(false);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TF_Ds::gravarPendentes()
{
    // If the focused control's text is refused, nothing is saved; the save itself runs guarded,
    // and its failure shows through the prompter and returns false.
    return confirmarControleEmFoco() && forms::runGuarded(m_prompter, [this] { m_declaracao->gravar(); });
}

DadosDua TF_Ds::dadosDua(int linha) const
{
    return m_declaracao->dadosDua(linha);
}

void TF_Ds::relerDeclaracao()
{
    m_declaracao->reler();
}

} // namespace diads::dia
