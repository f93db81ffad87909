#include "dia/forms/dia.h"

#include "core/paths.h"
#include "core/referencia.h"
#include "dia/codigos_receita.h"
#include "dia/forms/notebook_dia.h"
#include "dia/forms/pagina_linhas.h"
#include "dia/forms/pagina_totais.h"
#include "dia/totais_dia.h"
#include "documents/exclusao_documento.h"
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
#include "shell/forms/form_bindings.h"
#include "store/catalogue.h"
#include "store/database.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace diads::dia {

namespace {

constexpr int kAlturaControle = 19;
constexpr int kPasso = 20;
constexpr int kLarguraPagina = 624;

// The columns of a group of numbered campos: a right-aligned caption (or a
// description edit with its "- nn" caption) and the value edit.
struct Geometria
{
    int topo; // y of the first row
    int legenda;
    int larguraLegenda;
    int descricao;
    int larguraDescricao;
    int traco; // the "- nn" caption beside the description
    int larguraTraco;
    int valor;
    int larguraValor;
};
// Quadros A and C.
constexpr Geometria kColunaAC{20, 4, 206, 16, 152, 170, 42, 216, 88};
// Quadro B, below its sub-caption.
constexpr Geometria kColunaB{34, 4, 196, 8, 150, 160, 42, 206, 88};

// Quadro D: line number, revenue code, due date, value, DUA button.
constexpr int kTopoD = 34;
constexpr int kNumeroD = 2, kCodigoD = 22, kVencimentoD = 90, kValorD = 176, kBotaoD = 268;

QRect linha(int x, int y, int largura)
{
    return QRect(x, y, largura, kAlturaControle);
}

// The rows of a group of numbered campos: for each campo of the quadro its
// description edit (when the user types one) and its value edit with its caption.
QList<forms::Binding> tabelaDoQuadro(QuadroDia quadro, const Geometria &g)
{
    QList<forms::Binding> tabela;
    int i = 0;
    for (const CampoDia &c : camposDia()) {
        if (c.quadro != quadro)
            continue;
        const int y = g.topo + i++ * kPasso;
        if (c.temDescricao()) {
            tabela << forms::Binding{.objectName = c.controleDescricao,
                                     .field = c.campoDescricao,
                                     .geometry = linha(g.descricao, y, g.larguraDescricao)};
        }
        tabela << forms::Binding{.objectName = c.controle,
                                 .field = c.campo,
                                 .caption = c.rotulo,
                                 .geometry = linha(g.valor, y, g.larguraValor),
                                 .labelName = c.controleRotulo,
                                 .labelGeometry = c.temDescricao() ? linha(g.traco, y, g.larguraTraco)
                                                                   : linha(g.legenda, y, g.larguraLegenda)};
    }
    return tabela;
}

// Quadro D: the eight payment lines (revenue code, due date, value) and campo 48.
QList<forms::Binding> tabelaDoQuadroD()
{
    QList<forms::Binding> tabela;
    int i = 0;
    for (const LinhaVencimentoDia &l : linhasVencimentoDia()) {
        const int y = kTopoD + i++ * kPasso;
        const QString numero = QString::number(l.numero);
        tabela << forms::Binding{.objectName = l.controleCodigo,
                                 .field = DeclaracaoDia::campoCodigo(l.numero),
                                 .kind = forms::ControlKind::Lookup,
                                 .caption = numero,
                                 .geometry = linha(kCodigoD, y, kVencimentoD - kCodigoD - 2),
                                 .labelName = QStringLiteral("lbl_Linha") + numero,
                                 .labelGeometry = linha(kNumeroD, y, kCodigoD - kNumeroD - 4),
                                 .dropDownWidth = 440}
               << forms::Binding{.objectName = l.controleVencimento,
                                 .field = DeclaracaoDia::campoVencimento(l.numero),
                                 .geometry = linha(kVencimentoD, y, kValorD - kVencimentoD - 2)}
               << forms::Binding{.objectName = l.controleValor,
                                 .field = DeclaracaoDia::campoValorVencimento(l.numero),
                                 .geometry = linha(kValorD, y, kBotaoD - kValorD - 4)};
    }
    const CampoDia *total = campoDia(QStringLiteral("48"));
    const int y = kTopoD + i * kPasso;
    tabela << forms::Binding{.objectName = total->controle,
                             .field = total->campo,
                             .caption = total->rotulo,
                             .geometry = linha(kValorD, y, kBotaoD - kValorD - 4),
                             .labelGeometry = linha(kNumeroD, y, kValorD - kNumeroD - 4)};
    return tabela;
}

const OpcaoDia &opcao(const char *campo)
{
    for (const OpcaoDia &o : opcoesDia()) {
        if (o.campo == QLatin1String(campo))
            return o;
    }
    throw std::out_of_range(std::string("F_Dia: no choice for ") + campo);
}

// A radio group bound to a choice; Short fields store the item as a number.
forms::Binding radio(const OpcaoDia &o, const QRect &geometria, int colunas = 1)
{
    const store::FieldDef *def = store::tableDef(u"KADDIA.DB").field(o.campo);
    const bool numero = def && def->type == store::FieldType::Short;
    QList<forms::DbRadioGroup::Item> itens;
    for (const auto &[valor, texto] : o.itens)
        itens << forms::DbRadioGroup::Item{texto, numero ? QVariant(valor.toInt()) : QVariant(valor)};
    return forms::Binding{.objectName = o.controle,
                          .field = o.campo,
                          .kind = forms::ControlKind::RadioGroup,
                          .caption = o.controleRotulo.isEmpty() ? o.rotulo : QString(),
                          .geometry = geometria,
                          .items = itens,
                          .columns = colunas};
}

QGroupBox *grupo(const QString &nome, const QString &titulo, const QRect &geometria, QWidget *parent)
{
    auto *g = new QGroupBox(titulo, parent);
    g->setObjectName(nome);
    g->setGeometry(geometria);
    return g;
}

QLabel *rotulo(const QString &nome, const QString &texto, const QRect &geometria, QWidget *parent,
               Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(texto, parent);
    l->setObjectName(nome);
    l->setGeometry(geometria);
    l->setAlignment(alinhamento);
    return l;
}

AbonoDia abonoDoIndice(int indice)
{
    return indice == 0 ? AbonoDia::Bonus : indice == 1 ? AbonoDia::Outros : AbonoDia::Nenhum;
}

int indiceDoAbono(AbonoDia abono)
{
    return abono == AbonoDia::Bonus ? 0 : abono == AbonoDia::Outros ? 1 : -1;
}

} // namespace

TF_Dia::TF_Dia(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, const QString &inscricao,
               QWidget *parent)
    : QWidget(parent), m_documento(documento), m_ajuda(ajuda), m_prompter(prompter),
      m_db(std::make_unique<store::Database>(paths().dataFolder())), m_declaracao(*m_db, inscricao),
      m_registro(new forms::DataSource(store::tableDef(u"KADDIA.DB"), prompter, this))
{
    setObjectName(QStringLiteral("F_Dia"));
    setWindowTitle(QStringLiteral("DIA e DS"));
    QFont fonte = font();
    fonte.setPointSize(8);
    setFont(fonte);

    // T_DIACalcFields: every reader takes the sums from calcularTotais.
    QList<store::FieldDef> calculados;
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
    m_registro->setCalculatedFields(calculados, [calculados](const store::Record &registro) {
        const TotaisDia totais = calcularTotais(DeclaracaoDia(registro));
        QVariantMap valores;
        for (const store::FieldDef &f : calculados)
            valores.insert(f.name, totais.valor(f.name).value_or(0.0));
        return valores;
    });
    m_registro->setPostHandler([this](store::Record &registro) {
        m_declaracao.gravar(m_prompter);
        registro = m_declaracao.declaracao().registro();
    });

    m_notebook = new NotebookDia(this);
    m_notebook->setObjectName(QStringLiteral("TN_Doc"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    criarCabecalho();
    layout->addWidget(findChild<QWidget *>(QStringLiteral("pn_Cabecalho")));
    layout->addWidget(m_notebook, 1);

    m_notebook->addTab(criarPaginaAB(), tituloPagina(PaginaDia::QuadrosAB));
    m_notebook->addTab(criarPaginaCDE(), tituloPagina(PaginaDia::QuadrosCDE));
    m_entradas = new PaginaLinhas(Lado::Entradas, m_declaracao, prompter);
    m_notebook->addTab(m_entradas, tituloPagina(PaginaDia::Entradas));
    m_saidas = new PaginaLinhas(Lado::Saidas, m_declaracao, prompter);
    m_notebook->addTab(m_saidas, tituloPagina(PaginaDia::Saidas));
    m_totais = new PaginaTotais;
    m_notebook->addTab(m_totais, tituloPagina(PaginaDia::Totais));
    m_notebook->addTab(criarPaginaG(), tituloPagina(PaginaDia::InformacoesComplementares));
    m_notebook->setTabVisible(int(PaginaDia::InformacoesComplementares), false);
    m_notebook->setGuarda([this](int de, int para) { return TN_DocChanging(de, para); });
    connect(m_notebook, &QTabWidget::currentChanged, this, &TF_Dia::TN_DocChange);

    ligarRegras();
    connect(&m_declaracao, &DocumentoDia::alterado, this, &TF_Dia::atualizar);
    connect(&m_declaracao, &DocumentoDia::linhasRelidas, this, [this] {
        m_entradas->recarregar();
        m_saidas->recarregar();
    });
    connect(m_registro, &forms::DataSource::fieldChanged, this, [this](const QString &campo) {
        if (!m_sincronizando)
            encaminharCampo(campo);
    });
    resize(632, 410);
}

TF_Dia::~TF_Dia()
{
    // The controls go first: their rules reach the document and the connection.
    m_registro->close();
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void TF_Dia::criarCabecalho()
{
    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pn_Cabecalho"));
    auto *titulo = new QLabel(QStringLiteral("DIA e DS"), cabecalho);
    titulo->setObjectName(QStringLiteral("lbl_Titulo"));
    QFont grande = titulo->font();
    grande.setPointSize(12);
    grande.setBold(true);
    titulo->setFont(grande);

    store::FieldDef referencia = *store::tableDef(u"KADDIA.DB").field(u"DTREF");
    referencia.editMask = QStringLiteral("!99/9999;1;_");
    m_meRef = new forms::DbEdit(referencia, m_prompter, cabecalho);
    m_meRef->setObjectName(QStringLiteral("me_Ref"));
    m_meRef->setFixedWidth(64);
    m_meRef->setEnabled(false);
    m_meRef->setExitRule([this](const QString &digitada) { return me_RefExit(digitada); },
                         forms::DbEdit::ExitRun::Always);
    auto *legenda = new QLabel(QStringLiteral("Referência"), cabecalho);
    legenda->setObjectName(QStringLiteral("lbl_Referencia"));
    legenda->setBuddy(m_meRef);

    m_ufir = new QLabel(cabecalho);
    m_ufir->setObjectName(QStringLiteral("p_UFIR"));
    m_ufir->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_ufir->setAlignment(Qt::AlignCenter);
    m_ufir->setFixedSize(160, 21);

    auto *layout = new QHBoxLayout(cabecalho);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(titulo);
    layout->addSpacing(40);
    layout->addWidget(legenda);
    layout->addWidget(m_meRef);
    layout->addStretch(1);
    layout->addWidget(m_ufir);
}

QWidget *TF_Dia::criarPaginaAB()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_QuadrosAB"));
    QGroupBox *quadroA =
        grupo(QStringLiteral("GrB_QuadroA"), tituloQuadro(QuadroDia::A), QRect(4, 2, 312, 326), pagina);
    vincular(quadroA, tabelaDoQuadro(QuadroDia::A, kColunaAC));

    // cmb_abono lies over the description of campo 10, on top of it.
    int linha10 = 0;
    for (const CampoDia &c : camposDia()) {
        if (c.quadro == QuadroDia::A && c.numero < QLatin1String("10"))
            ++linha10;
    }
    m_abono = new QComboBox(quadroA);
    m_abono->setObjectName(QStringLiteral("cmb_abono"));
    for (const auto &item : opcao("BONUS").itens)
        m_abono->addItem(item.second);
    m_abono->setCurrentIndex(-1);
    m_abono->setGeometry(linha(170, kColunaAC.topo + linha10 * kPasso, 19));
    m_abono->setVisible(false);
    m_abono->installEventFilter(this);
    connect(m_abono, &QComboBox::activated, this, &TF_Dia::cmb_abonoChange);
    // In the tab order right after the description of campo 10.
    QWidget::setTabOrder(findChild<QWidget *>(QStringLiteral("dsvl10")), m_abono);
    QWidget::setTabOrder(m_abono, findChild<QWidget *>(QStringLiteral("vl10")));

    QGroupBox *quadroB =
        grupo(QStringLiteral("GrB_QuadroB"), tituloQuadro(QuadroDia::B), QRect(320, 2, 300, 218), pagina);
    rotulo(QStringLiteral("lbl_NaoIncluido"), QStringLiteral("não incluído no Campo 14"),
           QRect(10, 14, 280, 16), quadroB);
    vincular(quadroB, tabelaDoQuadro(QuadroDia::B, kColunaB));

    vincular(pagina, {radio(opcao("STTIPO"), QRect(320, 222, 184, 106)),
                      radio(opcao("DIATIPO"), QRect(508, 222, 112, 88))});
    return pagina;
}

QWidget *TF_Dia::criarPaginaCDE()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_QuadrosCDE"));
    m_quadroC =
        grupo(QStringLiteral("GrB_QuadroC"), tituloQuadro(QuadroDia::C), QRect(4, 2, 312, 326), pagina);
    vincular(m_quadroC, tabelaDoQuadro(QuadroDia::C, kColunaAC));

    QGroupBox *quadroD =
        grupo(QStringLiteral("GrB_QuadroD"), tituloQuadro(QuadroDia::D), QRect(320, 2, 300, 222), pagina);
    const int colunas[3] = {kCodigoD, kVencimentoD, kValorD};
    const int larguras[3] = {kVencimentoD - kCodigoD, kValorD - kVencimentoD, kBotaoD - kValorD - 4};
    for (int c = 0; c < 3; ++c) {
        rotulo(QStringLiteral("lbl_ColunaD%1").arg(c), QString::fromLatin1(kColunasVencimento[c]),
               QRect(colunas[c], 16, larguras[c], 16), quadroD,
               c == 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    vincular(quadroD, tabelaDoQuadroD());
    int i = 0;
    for (const LinhaVencimentoDia &l : linhasVencimentoDia()) {
        // Enabled by setImpressaoDua.
        auto *botao = new QToolButton(quadroD);
        botao->setObjectName(l.botao);
        botao->setText(QStringLiteral("DUA"));
        botao->setToolTip(QStringLiteral("Imprimir DUA da linha %1").arg(l.numero));
        botao->setGeometry(linha(kBotaoD, kTopoD + i++ * kPasso, 28));
        botao->setEnabled(false);
        m_botoesDua << botao;
        connect(botao, &QToolButton::clicked, this, [this, numero = l.numero] {
            if (m_imprimirDua && gravarPendentes())
                forms::runGuarded(m_prompter, [&] { m_imprimirDua(m_declaracao.dadosDua(numero)); });
        });
    }

    QGroupBox *quadroE =
        grupo(QStringLiteral("GrB_QuadroE"), tituloQuadro(QuadroDia::E), QRect(320, 226, 300, 102), pagina);
    vincular(quadroE, {forms::Binding{.objectName = QString::fromLatin1(kControleObservacoes),
                                      .field = QString::fromLatin1(kCampoObservacoes),
                                      .kind = forms::ControlKind::Memo,
                                      .geometry = QRect(6, 18, 288, 78),
                                      .maxLength = kTamanhoObservacoes}});
    return pagina;
}

QWidget *TF_Dia::criarPaginaG()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pg_InformacoesComplementares"));
    QGroupBox *quadroG = grupo(QStringLiteral("GrB_QuadroG"), tituloQuadro(QuadroDia::G),
                               QRect(4, 4, kLarguraPagina - 12, 120), pagina);
    const OpcaoDia &atividade = opcao("IC_ATVECO");
    const OpcaoDia &campo49 = opcao("IC_CAMPO49");
    rotulo(atividade.controleRotulo, atividade.rotulo, QRect(10, 34, 150, 19), quadroG);
    rotulo(campo49.controleRotulo, campo49.rotulo, QRect(10, 82, 350, 19), quadroG);
    vincular(quadroG,
             {radio(atividade, QRect(370, 20, 220, 44), 2), radio(campo49, QRect(370, 68, 220, 44), 2)});
    return pagina;
}

void TF_Dia::vincular(QWidget *grupo, const QList<forms::Binding> &tabela)
{
    m_vinculos.push_back(std::make_unique<forms::FormBindings>(*m_registro, grupo));
    forms::FormBindings &vinculos = *m_vinculos.back();
    vinculos.add(tabela);
    for (const forms::Binding &b : tabela) {
        QWidget *controle = vinculos.control(b.objectName);
        if (qobject_cast<QLineEdit *>(controle) || qobject_cast<forms::DbLookupCombo *>(controle))
            m_controlesDoCampo.insert(b.field.toUpper(), controle);
        if (QLabel *l = vinculos.label(b.objectName))
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Radio groups keep their items close to the frame, as the page is narrow.
        if (b.kind == forms::ControlKind::RadioGroup)
            controle->layout()->setContentsMargins(6, 2, 4, 2);
    }
}

void TF_Dia::ligarRegras()
{
    // Money campos: the typed text goes to the document, which validates it and
    // applies the campo-10 and stock rules; the field shows what it kept.
    const auto valor = [this](const QString &campo) {
        return [this, campo](const QString &texto) {
            m_declaracao.digitarValor(campo, texto, m_prompter);
            return m_declaracao.declaracao().registro().value(campo);
        };
    };
    const auto texto = [this](const QString &campo) {
        return [this, campo](const QString &digitado) {
            m_declaracao.digitarTexto(campo, digitado);
            return m_declaracao.declaracao().registro().value(campo);
        };
    };

    for (const CampoDia &c : camposDia()) {
        auto *edit = findChild<forms::DbEdit *>(c.controle);
        if (!c.calculado())
            edit->setExitRule(valor(c.campo));
        QWidget *descricao = nullptr;
        if (c.temDescricao()) {
            auto *d = findChild<forms::DbEdit *>(c.controleDescricao);
            d->setExitRule(texto(c.campoDescricao));
            descricao = d;
        }
        const QString nomeRotulo =
            c.controleRotulo.isEmpty() ? QStringLiteral("lbl_") + c.controle : c.controleRotulo;
        auto *legenda = findChild<QLabel *>(nomeRotulo);
        const Geometria &g = c.quadro == QuadroDia::B ? kColunaB : kColunaAC;
        const QRect atual = legenda->geometry();
        // Without its description edit the caption takes the whole place of a fixed caption.
        const QRect longa =
            descricao ? QRect(g.legenda, atual.y(), g.valor - g.legenda - 4, atual.height()) : atual;
        m_legendas << Legenda{&c, legenda, descricao, atual, longa};
    }

    for (const LinhaVencimentoDia &l : linhasVencimentoDia()) {
        const int numero = l.numero;
        findChild<forms::DbEdit *>(l.controleValor)
            ->setExitRule(valor(DeclaracaoDia::campoValorVencimento(numero)));
        findChild<forms::DbEdit *>(l.controleVencimento)
            ->setExitRule([this, numero](const QString &digitado) {
                m_declaracao.digitarVencimento(numero, digitado);
                return m_declaracao.declaracao().registro().value(DeclaracaoDia::campoVencimento(numero));
            });
        findChild<forms::DbLookupCombo *>(l.controleCodigo)->setBeforeDropDown([this, numero] {
            m_declaracao.abrirListaReceitas(numero);
        });
    }

    // Quadro E is one paragraph: an Enter is a space.
    findChild<forms::DbMemo *>(QString::fromLatin1(kControleObservacoes))->setKeyFilter([](const QString &t) {
        return t == QLatin1String("\r") ? QStringLiteral(" ") : t;
    });

    findChild<forms::DbRadioGroup *>(opcao("DIATIPO").controle)->setChangeRule([this](const QVariant &v) {
        return DBRdG_TpDiaChange(v);
    });
    findChild<forms::DbRadioGroup *>(opcao("STTIPO").controle)->setChangeRule([this](const QVariant &v) {
        return DBRdG_FrmAprChange(v);
    });
    findChild<forms::DbRadioGroup *>(opcao("IC_ATVECO").controle)->setChangeRule([this](const QVariant &v) {
        m_declaracao.escolherAtividade(v.toString().at(0));
        return true;
    });
    findChild<forms::DbRadioGroup *>(opcao("IC_CAMPO49").controle)->setChangeRule([this](const QVariant &v) {
        m_declaracao.digitarTexto(u"IC_CAMPO49", v.toString());
        return true;
    });
}

void TF_Dia::abrirReferencia(const QString &refMMAAAA)
{
    m_notebook->setCurrentIndex(int(PaginaDia::QuadrosAB));
    m_meRef->setEnabled(true);
    m_meRef->setValue(refMMAAAA);
    m_meRef->setFocus(Qt::OtherFocusReason);
    m_meRef->commit();
}

QVariant TF_Dia::me_RefExit(const QString &digitada)
{
    if (m_declaracao.aberto() || m_documento.fechandoDocumento())
        return digitada;
    try {
        m_declaracao.sairReferencia(digitada);
    } catch (...) {
        // The edit shows the normalised text it refused.
        m_meRef->setValue(m_declaracao.textoReferencia());
        throw;
    }
    return m_declaracao.textoReferencia();
}

void TF_Dia::aoAbrir()
{
    m_mostrado = true;
    m_registro->open(m_declaracao.declaracao().registro());
    // The record stays in edit mode while the form is open.
    m_registro->edit();

    QList<forms::DbLookupCombo::Row> codigos;
    for (const CodigoReceita &c : m_declaracao.codigosReceita())
        codigos << forms::DbLookupCombo::Row{c.codigo, {exibirCodigoReceita(c.codigo), c.descricao}};
    for (const LinhaVencimentoDia &l : linhasVencimentoDia())
        findChild<forms::DbLookupCombo *>(l.controleCodigo)->setRows(codigos);

    auto *tipo = findChild<forms::DbRadioGroup *>(opcao("DIATIPO").controle);
    const QList<DiaTipo> tipos = m_declaracao.itensTipo();
    if (tipos.size() != tipo->items().size()) {
        QList<forms::DbRadioGroup::Item> itens;
        for (const DiaTipo t : tipos)
            itens << forms::DbRadioGroup::Item{rotuloRadio(t), int(t)};
        tipo->setItems(itens);
        // Shown at once, so that the focus can go to them before events are processed.
        for (int i = 0; i < itens.size(); ++i)
            tipo->button(i)->show();
    }
}

void TF_Dia::concluirAbertura()
{
    // Once the locks are shown, so that the focus leaving me_Ref skips locked campos.
    const QString ref = m_declaracao.referencia().toMMAAAA();
    m_meRef->setValue(ref);
    m_meRef->setEnabled(false);
    m_documento.referenciaAberta(ref);
    m_ajuda.ajustar(m_documento);
    if (m_declaracao.foco() == FocoDia::Tipo)
        seguirFoco();
}

void TF_Dia::sincronizarRegistro()
{
    const QScopedValueRollback<bool> sincronizando(m_sincronizando, true);
    const store::Record &registro = m_declaracao.declaracao().registro();
    const QList<store::FieldDef> &campos = registro.def().fields;
    for (int i = 0; i < campos.size(); ++i) {
        if (!forms::sameFieldValue(m_registro->value(campos.at(i).name), registro.value(i)))
            m_registro->setValue(campos.at(i).name, registro.value(i));
    }
}

void TF_Dia::atualizar()
{
    if (!m_declaracao.aberto() || m_fechado)
        return;
    const bool abrindo = !m_mostrado;
    if (abrindo)
        aoAbrir();
    sincronizarRegistro();

    for (auto it = m_controlesDoCampo.cbegin(); it != m_controlesDoCampo.cend(); ++it)
        forms::FormBindings::setLocked(it.value(), m_declaracao.bloqueado(it.key()));

    const DeclaracaoDia &d = m_declaracao.declaracao();
    for (const Legenda &l : std::as_const(m_legendas)) {
        l.rotulo->setText(rotuloCampo(*l.campo, d));
        const bool comDescricao = l.descricao && descricaoVisivel(*l.campo, d);
        if (l.descricao)
            l.descricao->setVisible(comDescricao);
        l.rotulo->setGeometry(comDescricao ? l.curta : l.longa);
    }

    findChild<QWidget *>(opcao("DIATIPO").controle)->setVisible(m_declaracao.seletorTipoVisivel());
    m_quadroC->setTitle(m_declaracao.tituloQuadroC());
    m_ufir->setText(m_declaracao.textoVrte());

    {
        const QSignalBlocker semSinais(m_abono);
        m_abono->setCurrentIndex(indiceDoAbono(m_declaracao.selecaoAbono()));
    }
    const QRect atual = m_abono->geometry();
    m_abono->setGeometry(m_declaracao.abonoLargo() ? QRect(16, atual.y(), 173, atual.height())
                                                   : QRect(170, atual.y(), 19, atual.height()));
    m_abono->setVisible(m_declaracao.abonoVisivel());
    m_abono->raise();

    m_notebook->setTabVisible(int(PaginaDia::InformacoesComplementares), m_declaracao.quadroGVisivel());
    const bool campo49 = m_declaracao.campo49Visivel();
    const OpcaoDia &c49 = opcao("IC_CAMPO49");
    findChild<QWidget *>(c49.controle)->setVisible(campo49);
    findChild<QWidget *>(c49.controleRotulo)->setVisible(campo49);

    m_entradas->atualizarBloqueios();
    m_saidas->atualizarBloqueios();
    if (abrindo)
        concluirAbertura();
}

void TF_Dia::encaminharCampo(const QString &campo)
{
    // Choices made in lists and memos reach the document here; the record then
    // shows what the document kept.
    forms::runGuarded(m_prompter, [&] {
        if (m_registro->isCalculated(campo) || !m_declaracao.aberto())
            return;
        const QVariant valor = m_registro->value(campo);
        if (campo.startsWith(QLatin1String("CDVENC"), Qt::CaseInsensitive))
            m_declaracao.digitarTexto(campo, valor.toString());
        else if (campo.compare(QLatin1String(kCampoObservacoes), Qt::CaseInsensitive) == 0)
            m_declaracao.digitarObservacoes(valor.toString());
        sincronizarRegistro();
    });
}

bool TF_Dia::DBRdG_TpDiaChange(const QVariant &valor)
{
    return m_declaracao.alterarTipo(static_cast<DiaTipo>(valor.toInt()), m_prompter);
}

bool TF_Dia::DBRdG_FrmAprChange(const QVariant &valor)
{
    return m_declaracao.alterarForma(static_cast<FormaApresentacao>(valor.toInt()), m_prompter);
}

void TF_Dia::cmb_abonoChange(int indice)
{
    forms::runGuarded(m_prompter, [&] { m_declaracao.selecionarAbono(abonoDoIndice(indice)); });
    if (m_declaracao.foco() == FocoDia::DescricaoCampo10)
        seguirFoco();
}

bool TF_Dia::TN_DocChanging(int de, int para)
{
    bool aceita = false;
    const bool rodou = forms::runGuarded(m_prompter, [&] {
        // Cell edits are taken first, so that the page rule posts them.
        const bool linhas = para == int(PaginaDia::Totais) ? m_entradas->postar() && m_saidas->postar()
                            : de == int(PaginaDia::Saidas) ? m_saidas->postar()
                                                           : true;
        if (linhas)
            aceita =
                m_declaracao.mudarPagina(PaginaDia(de), PaginaDia(para), m_meRef->typedText(), m_prompter);
    });
    if (!rodou)
        seguirFoco();
    return aceita;
}

void TF_Dia::TN_DocChange(int pagina)
{
    if (!m_declaracao.aberto())
        return;
    switch (PaginaDia(pagina)) {
    case PaginaDia::Totais:
        m_totais->mostrar(m_declaracao);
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
    switch (m_declaracao.foco()) {
    case FocoDia::Referencia:
        if (m_meRef->isEnabled()) {
            m_meRef->setValue(m_declaracao.textoReferencia());
            m_meRef->setFocus(Qt::OtherFocusReason);
            m_meRef->selectAll();
        }
        break;
    case FocoDia::Tipo: {
        auto *tipo = findChild<forms::DbRadioGroup *>(opcao("DIATIPO").controle);
        const int escolhido = tipo->selectedIndex();
        if (QRadioButton *b = tipo->button(escolhido >= 0 ? escolhido : 0))
            b->setFocus(Qt::OtherFocusReason);
        break;
    }
    case FocoDia::DescricaoCampo10:
        findChild<QWidget *>(QStringLiteral("dsvl10"))->setFocus(Qt::OtherFocusReason);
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

QString TF_Dia::reference() const
{
    return m_declaracao.aberto() ? m_declaracao.referencia().toMMAAAA() : QString();
}

bool TF_Dia::tomarEdicoes()
{
    QWidget *foco = focusWidget();
    if (auto *edit = qobject_cast<forms::DbEdit *>(foco); edit && edit != m_meRef && !edit->commit())
        return false;
    if (auto *memo = qobject_cast<forms::DbMemo *>(foco); memo && !memo->commit())
        return false;
    return m_entradas->postar() && m_saidas->postar();
}

void TF_Dia::setImpressaoDua(std::function<void(const DadosDua &)> imprimir)
{
    m_imprimirDua = std::move(imprimir);
    for (QWidget *botao : m_botoesDua)
        botao->setEnabled(bool(m_imprimirDua));
}

bool TF_Dia::gravarPendentes()
{
    if (!tomarEdicoes() || !m_registro->post())
        return false;
    m_registro->edit();
    return true;
}

void TF_Dia::close(bool post)
{
    if (m_declaracao.aberto()) {
        if (post && !gravarPendentes())
            return;
        m_declaracao.fechar(false, m_prompter);
    }
    m_fechado = true;
    m_registro->close();
    m_meRef->setEnabled(false);
    m_meRef->setValue(QString::fromLatin1(kBrancoReferencia));
    auto *janela = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (janela)
        janela->deleteLater();
    else
        deleteLater();
}

void TF_Dia::verificarPendencias()
{
    if (!m_declaracao.aberto() || !gravarPendentes() || !m_verificacao)
        return;
    // The verification posts its corrections: the form shows them and goes on editing.
    const auto reler = [this] {
        m_declaracao.reler();
        m_registro->edit();
    };
    try {
        m_verificacao();
    } catch (...) {
        reler();
        throw;
    }
    reler();
}

void TF_Dia::eliminar()
{
    if (!m_declaracao.aberto() || !eliminarDocumentoAberto(*m_db, m_declaracao.inscricao(),
                                                           TipoDocumento::Dia, reference(), m_prompter))
        return;
    // The deleted declaration closes without posting anything.
    m_declaracao.fechar(false, m_prompter);
    m_documento.fecharDocumento();
}

void TF_Dia::closeEvent(QCloseEvent *event)
{
    if (m_fechado) {
        event->accept();
        return;
    }
    // Closing the window is FecharDocumento, which closes this form.
    event->ignore();
    forms::runGuarded(m_prompter, [this] { m_documento.fecharDocumento(); });
}

bool TF_Dia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_abono && m_declaracao.aberto()) {
        if (event->type() == QEvent::FocusIn) {
            forms::runGuarded(m_prompter, [this] { m_declaracao.entrarAbono(); });
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
                forms::runGuarded(m_prompter, [this] { m_declaracao.sairAbono(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace diads::dia
