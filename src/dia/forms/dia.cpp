/*
 * Builds F_Dia, the DIA-ICMS/DS form, on top of DocumentoDia. The constructor lays out the
 * notebook pages (quadros A and B, C with D and E, entry and exit lines, totals, quadro G) from
 * the campo, choice and payment-line tables. ligarRegras then ties each control's exit or change
 * rule to a DocumentoDia method. The document decides and the form relays: typed text goes to the
 * document, mostrarDeclaracao reapplies locks, captions, visibility and the abono combo from its
 * state, and seguirFoco moves focus to wherever foco() points. Page changes pass through
 * TN_DocChanging, which posts the line grids before asking the document.
 */
#include "dia/forms/dia.h"

#include "core/referencia.h"
#include "dia/forms/notebook_dia.h"
#include "dia/forms/pagina_linhas.h"
#include "dia/forms/pagina_totais.h"
#include "dia/totais_dia.h"
#include "shell/ajuda.h"
#include "shell/documento_aberto.h"
#include "shell/forms/data_source.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/db_field_text.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/db_lookup_combo.h"
#include "shell/forms/db_memo.h"
#include "shell/forms/db_radio_group.h"
#include "shell/forms/font_sizing.h"
#include "shell/forms/form_bindings.h"
#include "store/catalogue.h"
#include "store/database.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace diads::dia {

namespace {

// What the edits must show whole, in the form's own font.
const QString kAmostraValor = QStringLiteral("999.999.999,99");
const QString kAmostraData = QStringLiteral("99/99/9999");

// Searches opcoesDia linearly by field name. An unknown name throws out_of_range while the pages
// are being built, so it surfaces as soon as the form is constructed.
const OpcaoDia &opcao(const char *campo)
{
    for (const OpcaoDia &o : opcoesDia()) {
        if (o.campo == QLatin1String(campo))
            return o;
    }
    throw std::out_of_range(std::string("F_Dia: no choice for ") + campo);
}

// A radio group bound to a choice; Short fields store the item as a number.
forms::Binding radio(const OpcaoDia &o, int colunas = 1)
{
    // If KADDIA.DB has no such field, def is null and the values stay strings. For a Short field
    // an item valued "1" is stored as the int 1; otherwise it is stored as the text "1".
    const store::FieldDef *def = store::tableDef(u"KADDIA.DB").field(o.campo);
    const bool numero = def && def->type == store::FieldType::Short;
    QList<forms::DbRadioGroup::Item> itens;
    for (const auto &[valor, texto] : o.itens)
        itens << forms::DbRadioGroup::Item{texto, numero ? QVariant(valor.toInt()) : QVariant(valor)};
    // When the choice has its own label control, the group gets no caption of its own, because
    // that label is placed separately, as criarPaginaG does.
    return forms::Binding{.objectName = o.controle,
                          .field = o.campo,
                          .kind = forms::ControlKind::RadioGroup,
                          .caption = o.controleRotulo.isEmpty() ? o.rotulo : QString(),
                          .items = itens,
                          .columns = colunas};
}

QGroupBox *grupo(const QString &nome, const QString &titulo)
{
    auto *g = new QGroupBox(titulo);
    g->setObjectName(nome);
    return g;
}

QLabel *rotulo(const QString &nome, const QString &texto,
               Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(texto);
    l->setObjectName(nome);
    l->setAlignment(alinhamento);
    return l;
}

// Index 0 maps to Bonus and 1 to Outros. Any other index, including -1 for no selection, maps to
// Nenhum. indiceDoAbono is the inverse and maps Nenhum to -1, which clears the combo.
AbonoDia abonoDoIndice(int indice)
{
    return indice == 0 ? AbonoDia::Bonus : indice == 1 ? AbonoDia::Outros : AbonoDia::Nenhum;
}

int indiceDoAbono(AbonoDia abono)
{
    return abono == AbonoDia::Bonus ? 0 : abono == AbonoDia::Outros ? 1 : -1;
}

} // namespace

// The base class keeps the declaration it was handed, and that declaration is the DocumentoDia
// passed in here, so the static_cast holds.
TF_Dia::TF_Dia(std::unique_ptr<store::Database> db, std::unique_ptr<DocumentoDia> declaracao,
               DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, QWidget *parent)
    : TF_DeclaracaoDiaDs(std::move(db), std::move(declaracao), store::tableDef(u"KADDIA.DB"), documento,
                         ajuda, prompter, parent),
      m_declaracao(static_cast<DocumentoDia *>(&documentoDeclaracao()))
{
    setObjectName(QStringLiteral("F_Dia"));
    setWindowTitle(QStringLiteral("DIA e DS"));

    // T_DIACalcFields: every reader takes the sums from calcularTotais.
    QList<store::FieldDef> calculados;
    // Each calculated campo gets one Number field, carrying the money display and edit formats.
    for (const CampoDia &c : camposDia()) {
        if (c.calculado())
            calculados << store::FieldDef{c.campo,
                                          store::FieldType::Number,
                                          0,
                                          {},
                                          QString::fromLatin1(kFormatoMoedaExibicao),
                                          QString::fromLatin1(kFormatoMoeda),
                                          {}};
    }
    // Every read rebuilds a DeclaracaoDia from the current record, so the sums follow each edit. A
    // total that TotaisDia does not have shows as 0.
    m_registro->setCalculatedFields(calculados, [calculados](const store::Record &registro) {
        const TotaisDia totais = calcularTotais(DeclaracaoDia(registro));
        QVariantMap valores;
        for (const store::FieldDef &f : calculados)
            valores.insert(f.name, totais.valor(f.name).value_or(0.0));
        return valores;
    });

    m_notebook = new NotebookDia(this);
    m_notebook->setObjectName(QStringLiteral("TN_Doc"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(criarCabecalho(QStringLiteral("DIA e DS"), QStringLiteral("me_Ref")));
    layout->addWidget(m_notebook, 1);

    m_notebook->addTab(criarPaginaAB(), tituloPagina(PaginaDia::QuadrosAB));
    m_notebook->addTab(criarPaginaCDE(), tituloPagina(PaginaDia::QuadrosCDE));
    // Both line pages work on the same declaration and prompter as the rest of the form.
    m_entradas = new PaginaLinhas(Lado::Entradas, *m_declaracao, prompter);
    m_notebook->addTab(m_entradas, tituloPagina(PaginaDia::Entradas));
    m_saidas = new PaginaLinhas(Lado::Saidas, *m_declaracao, prompter);
    m_notebook->addTab(m_saidas, tituloPagina(PaginaDia::Saidas));
    m_totais = new PaginaTotais;
    m_notebook->addTab(m_totais, tituloPagina(PaginaDia::Totais));
    m_notebook->addTab(criarPaginaG(), tituloPagina(PaginaDia::InformacoesComplementares));
    // Quadro G starts hidden; mostrarDeclaracao shows it when quadroGVisivel says so.
    m_notebook->setTabVisible(int(PaginaDia::InformacoesComplementares), false);
    // Before switching, the notebook asks TN_DocChanging; a false answer keeps the current page.
    m_notebook->setGuarda([this](int de, int para) { return TN_DocChanging(de, para); });
    connect(m_notebook, &QTabWidget::currentChanged, this, &TF_Dia::TN_DocChange);

    ligarRegras();
    // When the document rereads its lines, both grids reload so they show the rows it read.
    connect(m_declaracao, &DocumentoDia::linhasRelidas, this, [this] {
        m_entradas->recarregar();
        m_saidas->recarregar();
    });
    for (PaginaLinhas *p : {m_entradas, m_saidas}) {
        connect(p, &PaginaLinhas::ajudaPedida, this,
                [this](int topico) { Q_EMIT ajudaPedida(m_ajuda.arquivo(), QString::number(topico)); });
    }
    // ajustarMedidas runs again as the fonts change, so heights and the abono width keep up with
    // the font.
    forms::followFonts(this, [this] { ajustarMedidas(); });
    // The size it always had at the usual font; its layout makes it larger where the font needs it.
    resize(minimumSizeHint().expandedTo(QSize(632, 410)));
}

int TF_Dia::larguraBotaoAbono() const
{
    // With a font height of 13 pixels, the narrow combo is 21 pixels wide.
    return m_abono->fontMetrics().height() + 8;
}

void TF_Dia::ajustarMedidas()
{
    ajustarCabecalho();
    // Rows as close as the font allows, as the form always had them.
    for (forms::DbControl *c : std::as_const(m_controles))
        c->widget()->setFixedHeight(c->widget()->fontMetrics().height() + 6);
    // The memo is tall enough for three lines of text plus its frame.
    m_observacoes->setMinimumHeight(3 * m_observacoes->fontMetrics().lineSpacing() + 8);
    // Only the narrow state has a limited maximum width. The wide state keeps QWIDGETSIZE_MAX so
    // it can cover the description edit.
    if (m_abono->maximumWidth() != QWIDGETSIZE_MAX)
        m_abono->setMaximumWidth(larguraBotaoAbono());
}

TF_Dia::~TF_Dia()
{
    // The controls go first: their rules reach the document and the connection.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void TF_Dia::adicionarQuadro(QuadroDia quadro, QGroupBox *caixa, int primeiraLinha)
{
    // The columns are: 0 for the description edit, 1 for the caption when there is a description,
    // and 2 for the value.
    forms::FormBindings &vinculos = novosVinculos(caixa);
    auto *g = qobject_cast<QGridLayout *>(caixa->layout());
    int linha = primeiraLinha;
    for (const CampoDia &c : camposDia()) {
        if (c.quadro != quadro)
            continue;
        forms::DbEdit *descricao = nullptr;
        // Only campos that have a description get an edit in column 0.
        if (c.temDescricao()) {
            descricao = vinculos.add<forms::DbEdit>(
                forms::Binding{.objectName = c.controleDescricao, .field = c.campoDescricao});
            // As wide as the captions of the column make it.
            descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            m_controles << descricao;
            g->addWidget(descricao, linha, 0);
        }
        forms::DbEdit *valor = vinculos.add<forms::DbEdit>(forms::Binding{
            .objectName = c.controle, .field = c.campo, .caption = c.rotulo, .labelName = c.controleRotulo});
        valor->setWidthSample(kAmostraValor);
        valor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_controles << valor;
        QLabel *legenda = vinculos.label(valor);
        legenda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(valor, linha, 2);
        // The grid and row are recorded so that posicionarLegenda and mostrarDeclaracao can move
        // the caption again later.
        m_campos << ControlesCampo{&c, valor, descricao, legenda, g, linha};
        posicionarLegenda(m_campos.last(), descricao != nullptr);
        ++linha;
    }
    // The captions and descriptions take the spare width.
    g->setColumnStretch(0, 1);
    // The stretch below the last row keeps the campos packed at the top of the box.
    g->setRowStretch(linha, 1);
}

void TF_Dia::posicionarLegenda(const ControlesCampo &c, bool comDescricao)
{
    // Beside its description edit, or over the place of the description when it has none.
    c.grade->removeWidget(c.rotulo);
    if (comDescricao)
        c.grade->addWidget(c.rotulo, c.linha, 1);
    else
        c.grade->addWidget(c.rotulo, c.linha, 0, 1, 2);
}

QWidget *TF_Dia::criarPaginaAB()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_QuadrosAB"));

    QGroupBox *quadroA = grupo(QStringLiteral("GrB_QuadroA"), tituloQuadro(QuadroDia::A));
    novaGrade(quadroA);
    // cmb_abono sits beside the description of campo 10, over it when widened.
    m_abono = new QComboBox(quadroA);
    m_abono->setObjectName(QStringLiteral("cmb_abono"));
    for (const auto &item : opcao("BONUS").itens)
        m_abono->addItem(item.second);
    // The combo starts with no selection and hidden; mostrarDeclaracao sets both from the
    // document.
    m_abono->setCurrentIndex(-1);
    m_abono->setVisible(false);
    // eventFilter forwards focus entering and leaving the combo to entrarAbono and sairAbono.
    m_abono->installEventFilter(this);
    connect(m_abono, &QComboBox::activated, this, &TF_Dia::cmb_abonoChange);
    adicionarQuadro(QuadroDia::A, quadroA, 0);
    // posicionarAbono below needs the grid and row of campo 10 in m_linhaAbono, so this search has
    // to come first.
    for (const ControlesCampo &c : std::as_const(m_campos)) {
        if (c.campo->numero == QLatin1String("10")) {
            m_linhaAbono = c;
            // In the tab order right after the description of campo 10.
            QWidget::setTabOrder(c.descricao, m_abono);
            QWidget::setTabOrder(m_abono, c.valor);
        }
    }
    posicionarAbono(false);

    QGroupBox *quadroB = grupo(QStringLiteral("GrB_QuadroB"), tituloQuadro(QuadroDia::B));
    QGridLayout *gradeB = novaGrade(quadroB);
    gradeB->addWidget(rotulo(QStringLiteral("lbl_NaoIncluido"), QStringLiteral("não incluído no Campo 14")),
                      0, 0, 1, 3);
    // Quadro B starts at row 1, because row 0 holds the note that spans three columns.
    adicionarQuadro(QuadroDia::B, quadroB, 1);

    forms::FormBindings &vinculos = novosVinculos(pagina);
    m_forma = vinculos.add<forms::DbRadioGroup>(radio(opcao("STTIPO")));
    m_tipo = vinculos.add<forms::DbRadioGroup>(radio(opcao("DIATIPO")));
    // The items close to the frame and to each other, as the page is narrow.
    for (QWidget *g : {static_cast<QWidget *>(m_forma), static_cast<QWidget *>(m_tipo)}) {
        g->layout()->setContentsMargins(6, 2, 4, 2);
        g->layout()->setSpacing(0);
    }
    auto *opcoes = new QHBoxLayout;
    opcoes->setSpacing(4);
    opcoes->addWidget(m_forma, 1);
    opcoes->addWidget(m_tipo, 0, Qt::AlignTop);

    auto *direita = new QVBoxLayout;
    direita->setSpacing(2);
    direita->addWidget(quadroB);
    direita->addLayout(opcoes);
    direita->addStretch(1);
    auto *layout = new QHBoxLayout(pagina);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    layout->addWidget(quadroA, 1);
    layout->addLayout(direita, 1);
    return pagina;
}

void TF_Dia::posicionarAbono(bool largo)
{
    // Narrow, it is the combo's button beside the description; wide, it covers the description.
    auto *g = m_linhaAbono.grade;
    g->removeWidget(m_abono);
    if (largo) {
        g->addWidget(m_abono, m_linhaAbono.linha, 0);
        m_abono->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        g->addWidget(m_abono, m_linhaAbono.linha, 1, Qt::AlignLeft);
        m_abono->setMaximumWidth(larguraBotaoAbono());
    }
}

QWidget *TF_Dia::criarPaginaCDE()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_QuadrosCDE"));
    m_quadroC = grupo(QStringLiteral("GrB_QuadroC"), tituloQuadro(QuadroDia::C));
    novaGrade(m_quadroC);
    adicionarQuadro(QuadroDia::C, m_quadroC, 0);

    QGroupBox *quadroD = grupo(QStringLiteral("GrB_QuadroD"), tituloQuadro(QuadroDia::D));
    QGridLayout *gradeD = novaGrade(quadroD);
    // The headers sit over columns 1 to 3, and the last one is right-aligned over the values.
    // Column 0 holds the line numbers.
    for (int c = 0; c < 3; ++c) {
        gradeD->addWidget(
            rotulo(QStringLiteral("lbl_ColunaD%1").arg(c), QString::fromLatin1(kColunasVencimento[c]),
                   c == 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter),
            0, c + 1);
    }
    forms::FormBindings &vinculos = novosVinculos(quadroD);
    int linha = 1;
    for (const LinhaVencimentoDia &l : linhasVencimentoDia()) {
        const QString numero = QString::number(l.numero);
        // The controls are null here and are filled in just below, before v is stored.
        ControlesVencimento v{&l, nullptr, nullptr, nullptr};
        v.codigo = vinculos.add<forms::DbLookupCombo>(
            forms::Binding{.objectName = l.controleCodigo,
                           .field = DeclaracaoDia::campoCodigo(l.numero),
                           .kind = forms::ControlKind::Lookup,
                           .caption = numero,
                           .labelName = QStringLiteral("lbl_Linha") + numero,
                           .dropDownWidth = 440});
        // The closed combo only needs room for five characters, while its 440-wide list has room
        // for codes and descriptions.
        v.codigo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        v.codigo->setMinimumContentsLength(5);
        v.vencimento = vinculos.add<forms::DbEdit>(forms::Binding{
            .objectName = l.controleVencimento, .field = DeclaracaoDia::campoVencimento(l.numero)});
        v.vencimento->setWidthSample(kAmostraData);
        v.valor = vinculos.add<forms::DbEdit>(forms::Binding{
            .objectName = l.controleValor, .field = DeclaracaoDia::campoValorVencimento(l.numero)});
        v.valor->setWidthSample(kAmostraValor);
        m_controles << v.codigo << v.vencimento << v.valor;
        m_vencimentos << v;
        QLabel *n = vinculos.label(v.codigo);
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gradeD->addWidget(n, linha, 0);
        gradeD->addWidget(v.codigo, linha, 1);
        gradeD->addWidget(v.vencimento, linha, 2);
        gradeD->addWidget(v.valor, linha, 3);
        // Column 4 holds the line's DUA button, which stays disabled until setImpressaoDua is
        // called.
        gradeD->addWidget(novoBotaoDua(quadroD, l.botao, l.numero), linha, 4);
        ++linha;
    }
    // Campo 48, the total of quadro D, goes in the row after the last line. Its caption spans
    // columns 0 to 2 and its value sits under the line values.
    const CampoDia *total = campoDia(QStringLiteral("48"));
    auto *vl48 = vinculos.add<forms::DbEdit>(
        forms::Binding{.objectName = total->controle, .field = total->campo, .caption = total->rotulo});
    vl48->setWidthSample(kAmostraValor);
    QLabel *legenda48 = vinculos.label(vl48);
    legenda48->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_controles << vl48;
    gradeD->addWidget(legenda48, linha, 0, 1, 3);
    gradeD->addWidget(vl48, linha, 3);
    gradeD->setColumnStretch(1, 1);

    QGroupBox *quadroE = grupo(QStringLiteral("GrB_QuadroE"), tituloQuadro(QuadroDia::E));
    auto *gradeE = new QVBoxLayout(quadroE);
    gradeE->setContentsMargins(6, 4, 6, 6);
    // The memo caps the text at kTamanhoObservacoes characters.
    m_observacoes = novosVinculos(quadroE).add<forms::DbMemo>(
        forms::Binding{.objectName = QString::fromLatin1(kControleObservacoes),
                       .field = QString::fromLatin1(kCampoObservacoes),
                       .kind = forms::ControlKind::Memo,
                       .maxLength = kTamanhoObservacoes});
    gradeE->addWidget(m_observacoes);

    auto *direita = new QVBoxLayout;
    direita->setSpacing(2);
    direita->addWidget(quadroD);
    direita->addWidget(quadroE, 1);
    auto *layout = new QHBoxLayout(pagina);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    layout->addWidget(m_quadroC, 1);
    layout->addLayout(direita, 1);
    return pagina;
}

QWidget *TF_Dia::criarPaginaG()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_InformacoesComplementares"));
    QGroupBox *quadroG = grupo(QStringLiteral("GrB_QuadroG"), tituloQuadro(QuadroDia::G));
    QGridLayout *g = novaGrade(quadroG);
    const OpcaoDia &atividade = opcao("IC_ATVECO");
    const OpcaoDia &campo49 = opcao("IC_CAMPO49");
    forms::FormBindings &vinculos = novosVinculos(quadroG);
    // Both quadro G choices lay out their items in two columns.
    m_atividade = vinculos.add<forms::DbRadioGroup>(radio(atividade, 2));
    m_campo49 = vinculos.add<forms::DbRadioGroup>(radio(campo49, 2));
    // The campo 49 caption is a separate label so mostrarDeclaracao can hide it together with its
    // group.
    m_rotuloCampo49 = rotulo(campo49.controleRotulo, campo49.rotulo);
    g->addWidget(rotulo(atividade.controleRotulo, atividade.rotulo), 0, 0);
    g->addWidget(m_atividade, 0, 1);
    g->addWidget(m_rotuloCampo49, 1, 0);
    g->addWidget(m_campo49, 1, 1);
    g->setColumnStretch(0, 1);
    g->setVerticalSpacing(4);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(quadroG);
    layout->addStretch(1);
    return pagina;
}

void TF_Dia::ligarRegras()
{
    // Money campos: the typed text goes to the document, which validates it and
    // applies the campo-10 and stock rules; the field shows what it kept.
    const auto valor = [this](const QString &campo) {
        return [this, campo](const QString &texto) {
            m_declaracao->digitarValor(campo, texto, m_prompter);
            return m_declaracao->record().value(campo);
        };
    };
    for (const ControlesCampo &c : std::as_const(m_campos)) {
        // Calculated campos get no exit rule, because their value comes from setCalculatedFields.
        if (!c.campo->calculado())
            c.valor->setExitRule(valor(c.campo->campo));
        if (c.descricao) {
            // The description is handed to the document as typed, and the edit then shows what the
            // record holds.
            c.descricao->setExitRule([this, campo = c.campo->campoDescricao](const QString &digitado) {
                m_declaracao->digitarTexto(campo, digitado);
                return m_declaracao->record().value(campo);
            });
        }
    }

    for (const ControlesVencimento &v : std::as_const(m_vencimentos)) {
        const int numero = v.linha->numero;
        v.valor->setExitRule(valor(DeclaracaoDia::campoValorVencimento(numero)));
        v.vencimento->setExitRule([this, numero](const QString &digitado) {
            m_declaracao->digitarVencimento(numero, digitado);
            return m_declaracao->record().value(DeclaracaoDia::campoVencimento(numero));
        });
        // The document prepares line numero's code list just before it drops down.
        v.codigo->setBeforeDropDown([this, numero] { m_declaracao->abrirListaReceitas(numero); });
    }

    // Quadro E is one paragraph: an Enter is a space.
    m_observacoes->setKeyFilter(
        [](const QString &t) { return t == QLatin1String("\r") ? QStringLiteral(" ") : t; });

    // The change rules return the document's answer, and false refuses the choice. The activity
    // and campo 49 choices are always accepted.
    m_tipo->setChangeRule([this](const QVariant &v) { return DBRdG_TpDiaChange(v); });
    m_forma->setChangeRule([this](const QVariant &v) { return DBRdG_FrmAprChange(v); });
    m_atividade->setChangeRule([this](const QVariant &v) {
        // Only the first character of the chosen item's value reaches the document.
        m_declaracao->escolherAtividade(v.toString().at(0));
        return true;
    });
    m_campo49->setChangeRule([this](const QVariant &v) {
        m_declaracao->digitarTexto(u"IC_CAMPO49", v.toString());
        return true;
    });
}

void TF_Dia::abrirMesDigitado(const QString &digitada)
{
    m_declaracao->sairReferencia(digitada);
}

void TF_Dia::aoAbrir()
{
    // The code rows are set again on every opening, since the list comes from the declaration now
    // open.
    const QList<forms::DbLookupCombo::Row> codigos = linhasCodigos(m_declaracao->codigosReceita());
    for (const ControlesVencimento &v : std::as_const(m_vencimentos))
        v.codigo->setRows(codigos);

    const QList<DiaTipo> tipos = m_declaracao->itensTipo();
    // The items are rebuilt only when their count differs from what the group holds.
    if (tipos.size() != m_tipo->items().size()) {
        QList<forms::DbRadioGroup::Item> itens;
        for (const DiaTipo t : tipos)
            itens << forms::DbRadioGroup::Item{rotuloRadio(t), int(t)};
        m_tipo->setItems(itens);
        // Shown at once, so that the focus can go to them before events are processed.
        for (int i = 0; i < itens.size(); ++i)
            m_tipo->button(i)->show();
    }
}

void TF_Dia::concluirAbertura()
{
    TF_Declaracao::concluirAbertura();
    // After opening, focus goes to the type selector when the document asks for it.
    if (m_declaracao->foco() == FocoDia::Tipo)
        seguirFoco();
}

void TF_Dia::mostrarDeclaracao(bool abrindo)
{
    if (abrindo)
        aoAbrir();

    // Each bound control is locked or unlocked by its field name, according to the document.
    for (forms::DbControl *c : std::as_const(m_controles))
        c->setLocked(m_declaracao->bloqueado(c->fieldName()));

    const DeclaracaoDia &d = m_declaracao->declaracao();
    for (const ControlesCampo &c : std::as_const(m_campos)) {
        c.rotulo->setText(rotuloCampo(*c.campo, d));
        if (!c.descricao)
            continue;
        const bool comDescricao = descricaoVisivel(*c.campo, d);
        // Hidden by the rule, not by a page that is not shown.
        if (comDescricao == c.descricao->isHidden()) {
            c.descricao->setVisible(comDescricao);
            posicionarLegenda(c, comDescricao);
        }
    }

    m_tipo->setVisible(m_declaracao->seletorTipoVisivel());
    m_quadroC->setTitle(m_declaracao->tituloQuadroC());
    m_ufir->setText(m_declaracao->textoVrte());

    {
        const QSignalBlocker semSinais(m_abono);
        // A Nenhum selection maps to -1 and leaves the combo empty.
        m_abono->setCurrentIndex(indiceDoAbono(m_declaracao->selecaoAbono()));
    }
    posicionarAbono(m_declaracao->abonoLargo());
    m_abono->setVisible(m_declaracao->abonoVisivel());
    // The combo is raised so it draws above the description edit it covers when wide.
    m_abono->raise();

    m_notebook->setTabVisible(int(PaginaDia::InformacoesComplementares), m_declaracao->quadroGVisivel());
    const bool campo49 = m_declaracao->campo49Visivel();
    m_campo49->setVisible(campo49);
    m_rotuloCampo49->setVisible(campo49);

    m_entradas->atualizarBloqueios();
    m_saidas->atualizarBloqueios();
}

bool TF_Dia::DBRdG_TpDiaChange(const QVariant &valor)
{
    // The radio value is cast to DiaTipo, and the document may refuse the change through the
    // prompter.
    return m_declaracao->alterarTipo(static_cast<DiaTipo>(valor.toInt()), m_prompter);
}

bool TF_Dia::DBRdG_FrmAprChange(const QVariant &valor)
{
    return m_declaracao->alterarForma(static_cast<FormaApresentacao>(valor.toInt()), m_prompter);
}

void TF_Dia::cmb_abonoChange(int indice)
{
    // Errors from the selection go through runGuarded. Focus then follows the document if it
    // points to the description of campo 10.
    forms::runGuarded(m_prompter, [&] { m_declaracao->selecionarAbono(abonoDoIndice(indice)); });
    if (m_declaracao->foco() == FocoDia::DescricaoCampo10)
        seguirFoco();
}

bool TF_Dia::TN_DocChanging(int de, int para)
{
    // aceita stays false when the guarded run fails, so a failed run refuses the page change.
    bool aceita = false;
    const bool rodou = forms::runGuarded(m_prompter, [&] {
        // Cell edits are taken first, so that the page rule posts them.
        const bool linhas = para == int(PaginaDia::Totais) ? m_entradas->postar() && m_saidas->postar()
                            : de == int(PaginaDia::Saidas) ? m_saidas->postar()
                                                           : true;
        if (linhas)
            aceita =
                m_declaracao->mudarPagina(PaginaDia(de), PaginaDia(para), m_meRef->typedText(), m_prompter);
    });
    // A failed run leaves the page where it is, and focus goes where the document points.
    if (!rodou)
        seguirFoco();
    return aceita;
}

void TF_Dia::TN_DocChange(int pagina)
{
    // The notebook can change pages while no declaration is open, and then nothing is shown or
    // focused.
    if (!m_declaracao->aberto())
        return;
    switch (PaginaDia(pagina)) {
    case PaginaDia::Totais:
        m_totais->mostrar(*m_declaracao);
        break;
    case PaginaDia::Entradas:
        m_entradas->grade()->setFocus(Qt::OtherFocusReason);
        break;
    case PaginaDia::Saidas:
        m_saidas->grade()->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

void TF_Dia::seguirFoco()
{
    switch (m_declaracao->foco()) {
    case FocoDia::Referencia:
        // The reference edit is refilled with the document's text and selected, but only while it
        // is enabled.
        if (m_meRef->isEnabled()) {
            m_meRef->setValue(m_declaracao->textoReferencia());
            m_meRef->setFocus(Qt::OtherFocusReason);
            m_meRef->selectAll();
        }
        break;
    case FocoDia::Tipo: {
        const int escolhido = m_tipo->selectedIndex();
        // Focus goes to the selected type button, or to the first one when none is selected.
        if (QRadioButton *b = m_tipo->button(escolhido >= 0 ? escolhido : 0))
            b->setFocus(Qt::OtherFocusReason);
        break;
    }
    case FocoDia::DescricaoCampo10:
        m_linhaAbono.descricao->setFocus(Qt::OtherFocusReason);
        break;
    case FocoDia::Nenhum:
        break;
    }
}

bool TF_Dia::mudarPagina(PaginaDia pagina)
{
    return m_notebook->mudarPara(int(pagina));
}

PaginaDia TF_Dia::pagina() const
{
    return PaginaDia(m_notebook->currentIndex());
}

bool TF_Dia::tomarEdicoes()
{
    // The focused control is committed first, then entries, then exits. The && stops at the first
    // refusal.
    return confirmarControleEmFoco() && m_entradas->postar() && m_saidas->postar();
}

bool TF_Dia::gravarPendentes()
{
    // The document only saves once every edit has been taken.
    return tomarEdicoes() && forms::runGuarded(m_prompter, [this] { m_declaracao->gravar(m_prompter); });
}

DadosDua TF_Dia::dadosDua(int linha) const
{
    return m_declaracao->dadosDua(linha);
}

void TF_Dia::relerDeclaracao()
{
    m_declaracao->reler();
}

bool TF_Dia::eventFilter(QObject *watched, QEvent *event)
{
    // Focus on the combo matters only while a declaration is open.
    if (watched == m_abono && m_declaracao->aberto()) {
        if (event->type() == QEvent::FocusIn) {
            forms::runGuarded(m_prompter, [this] { m_declaracao->entrarAbono(); });
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
            // Losing focus to the combo's own popup list or to another window does not count as
            // leaving the combo.
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
                forms::runGuarded(m_prompter, [this] { m_declaracao->sairAbono(); });
        }
    }
    // The event is never consumed here, so the combo still handles it.
    return QWidget::eventFilter(watched, event);
}

} // namespace diads::dia
