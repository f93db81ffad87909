/*
 * A dialog for filling in and printing the DUA, acting as a thin view over a dua::PreenchimentoDua
 * (m_p) that holds the data and its rules. Each edit's editingFinished and each list's activated
 * signal passes the text or the chosen item's data to one m_p method through regra, which runs it
 * under runGuarded, redraws every widget with mostrar, and returns focus to the widget when the
 * action is refused. mostrar copies the whole Dua back with signals blocked and sets which boxes
 * may be edited. Printing checks the DUA first, then opens a canvas from the injected factory or
 * from the dialog's printer helper.
 */
#include "dua/forms/dua_form.h"

#include "core/prompter.h"
#include "dia/codigos_receita.h"
#include "dua/formatos_dua.h"
#include "reports/canvas.h"
#include "reports/forms/impressao.h"
#include "shell/forms/db_edit_mask.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/font_sizing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

namespace diads {

using dua::CampoDua;

namespace {

// lc_CodReceita opens 350 pixels wide at the usual font: about 64 average characters.
constexpr int kLarguraListaReceitas = 64;

// Qt's form of the edit masks (the digits are kept without the separators).
QString mascaraQt(TipoIdentificacao tipo)
{
    // Each mask ends in "; ", so a blank is the placeholder; the CPF mask is also the one used for
    // an unknown type.
    switch (tipo) {
    case TipoIdentificacao::Cgc:
        return QStringLiteral("99.999.999/9999-99; ");
    case TipoIdentificacao::InscricaoEstadual:
        return QStringLiteral("999.999.99-9; ");
    case TipoIdentificacao::Renavam:
        return QStringLiteral("999999999; ");
    case TipoIdentificacao::Cpf:
        break;
    }
    return QStringLiteral("999.999.999-99; ");
}

// The typed digits (and blanks) of a masked edit, without its separators.
QString semSeparadores(const QString &texto, const QString &separadores)
{
    // Example: "(27 )3333-4444" with "()-" gives "27 33334444", keeping the blank.
    QString digitos;
    for (const QChar c : texto) {
        if (!separadores.contains(c))
            digitos += c;
    }
    return digitos;
}

} // namespace

// preenchimento is moved in and owned by the dialog; abrirCanvas may be empty.
TF_Dua::TF_Dua(dua::PreenchimentoDua preenchimento, Prompter &prompter, AbrirCanvas abrirCanvas,
               QWidget *parent)
    : QDialog(parent), m_p(std::move(preenchimento)), m_prompter(prompter),
      m_abrirCanvas(std::move(abrirCanvas)), m_impressora(this, [this] {
          // Built each time the printer asks, so the PDF name takes the identification and
          // reference as they are then.
          return reports::ArquivoPdf{QStringLiteral("Salvar a DUA em PDF"),
                                     reports::nomeArquivoPdf(QStringLiteral("dua"), {m_p.dua().identificacao,
                                                                                     m_p.dua().referencia})};
      })
{
    setObjectName(QStringLiteral("F_DUA"));
    setWindowTitle(QStringLiteral("Documento Único de Arrecadação - DUA"));
    // Without an injected factory, canvases come from m_impressora.
    if (!m_abrirCanvas)
        m_abrirCanvas = [this] { return m_impressora.abrirCanvas(); };

    auto *form = new QFormLayout;
    m_contribuinte = new QComboBox(this);
    m_contribuinte->setObjectName(QStringLiteral("lc_DSRazSoc"));
    // Each list starts with an empty item at index 0, which mostrar falls back to when a value is
    // not found.
    m_contribuinte->addItem(QString());
    for (const Contribuinte &c : m_p.tabelas().contribuintes)
        m_contribuinte->addItem(c.dsRazaoSoc, c.nrInscEst);
    m_razaoSocial = edit(QStringLiteral("ed_DSRazSoc"), dua::kMaxRazaoSocial);
    // ed_DSRazSoc lies over the text of lc_DSRazSoc, leaving its drop-down button
    // free: the name is typed, or chosen from the register below it.
    auto *linha01 = new QGridLayout;
    linha01->setSpacing(0);
    // The combo spans both columns and the edit covers only column 0 of the same cell; column 1,
    // sized in ajustarMedidas, leaves the arrow uncovered.
    linha01->addWidget(m_contribuinte, 0, 0, 1, 2);
    linha01->addWidget(m_razaoSocial, 0, 0);
    linha01->setColumnStretch(0, 1);
    // Kept so ajustarMedidas can set column 1's width whenever the fonts change.
    m_linha01 = linha01;
    form->addRow(QStringLiteral("01 - Nome ou Razão Social"), linha01);
    m_endereco = edit(QStringLiteral("ed_endereco"), dua::kMaxEndereco);
    form->addRow(QStringLiteral("02 - Endereço"), m_endereco);
    m_municipio = new QComboBox(this);
    m_municipio->setObjectName(QStringLiteral("lc_Municip"));
    m_municipio->addItem(QString());
    for (const Municipio &m : m_p.tabelas().municipios)
        m_municipio->addItem(m.nmMunicip + QStringLiteral(" - ") + m.cdUf, m.cdMunicip);
    form->addRow(QStringLiteral("03 - Município"), m_municipio);
    m_uf = edit(QStringLiteral("ed_UF"));
    // Read-only here; only mostrar writes it from the Dua.
    m_uf->setReadOnly(true);
    form->addRow(QStringLiteral("04 - UF"), m_uf);
    m_telefone = edit(QStringLiteral("ed_Telefone"));
    // The text keeps the parentheses and dash, which semSeparadores strips before sairTelefone.
    mascarar(m_telefone, QStringLiteral("!\\(999\\)9999-9999;0; "));
    form->addRow(QStringLiteral("05 - Telefone"), m_telefone);
    m_informacoes = new QPlainTextEdit(this);
    m_informacoes->setObjectName(QStringLiteral("mm_inform"));
    // Four text lines tall plus room for the frame.
    m_informacoes->setFixedHeight(m_informacoes->fontMetrics().lineSpacing() * 4 + 10);
    form->addRow(QStringLiteral("06 - Informações Complementares"), m_informacoes);
    m_referencia = edit(QStringLiteral("ed_Refer"));
    mascarar(m_referencia, QStringLiteral("!99/9999;1;_"));
    form->addRow(QStringLiteral("08 - Referência"), m_referencia);
    m_vencimento = edit(QStringLiteral("ed_DTVenc"));
    mascarar(m_vencimento, QStringLiteral("!99/99/9999;1;_"));
    form->addRow(QStringLiteral("09 - Data de Vencimento"), m_vencimento);
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("lc_Tipo"));
    m_tipo->addItem(QString());
    // Each entry is "code;caption": the text after the ';' is shown and the single digit before it
    // is the item data, matching tipoIdentificacao's "1" to "4".
    for (const char *item : {"1;CPF", "2;CGC", "3;Inscrição Estadual", "4;RENAVAM"}) {
        const QString texto = QString::fromUtf8(item);
        m_tipo->addItem(texto.mid(2), texto.left(1));
    }
    form->addRow(QStringLiteral("10 - Tipo"), m_tipo);
    m_identificacao = edit(QStringLiteral("ed_Ident"));
    form->addRow(QStringLiteral("11 - Identificação"), m_identificacao);
    m_receita = new QComboBox(this);
    m_receita->setObjectName(QStringLiteral("lc_CodReceita"));
    m_receita->addItem(QString());
    for (const dia::CodigoReceita &r : m_p.tabelas().receitas)
        m_receita->addItem(dia::exibirCodigoReceita(r.codigo) + QStringLiteral("  ") + r.descricao, r.codigo);
    form->addRow(QStringLiteral("12 - Código Receita"), m_receita);
    m_cdMunicipio = edit(QStringLiteral("ed_CDMunicip"));
    m_cdMunicipio->setReadOnly(true);
    form->addRow(QStringLiteral("13 - Código Município"), m_cdMunicipio);
    m_documentoDebito = edit(QStringLiteral("ed_NRDocDeb"), dua::kMaxDocumentoDebito);
    form->addRow(QStringLiteral("14 - No. Documento do Débito"), m_documentoDebito);
    const std::pair<CampoDua, const char *> valores[] = {{CampoDua::Receita, "ed_Receita"},
                                                         {CampoDua::Multas, "ed_Multas"},
                                                         {CampoDua::Juros, "ed_Juros"},
                                                         {CampoDua::Atualizacao, "ed_Atualizacao"},
                                                         {CampoDua::Credito, "ed_Credito"}};
    const char *rotulos[] = {"15 - Valor da Receita", "16 - Multas", "17 - Juros", "18 - Atualização",
                             "19 - Valor do Crédito"};
    // Boxes 15 to 19 go in order; Funres is added after the total so it sits below box 20, yet
    // still joins m_valores.
    for (int i = 0; i < 5; ++i) {
        QLineEdit *e = edit(QString::fromLatin1(valores[i].second));
        e->setAlignment(Qt::AlignRight);
        m_valores << std::pair{valores[i].first, e};
        form->addRow(QString::fromUtf8(rotulos[i]), e);
    }
    m_total = edit(QStringLiteral("ed_Total"));
    m_total->setReadOnly(true);
    // NoFocus keeps the computed total out of the tab order.
    m_total->setFocusPolicy(Qt::NoFocus);
    m_total->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("20 - Total a Recolher"), m_total);
    QLineEdit *funres = edit(QStringLiteral("ed_Funres"));
    funres->setAlignment(Qt::AlignRight);
    m_valores << std::pair{CampoDua::Funres, funres};
    form->addRow(QStringLiteral("21 - Valor do Funres - 5%"), funres);

    auto *ok = new QPushButton(QStringLiteral("Imprimir DUA"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("CancelBtn"));
    auto *impressora = new QPushButton(QStringLiteral("Impressora"), this);
    impressora->setObjectName(QStringLiteral("BitBtn1"));
    // Without auto-default, Enter does not pick this button when it has focus; Imprimir DUA stays
    // the default.
    impressora->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(impressora);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(fechar);
    // The boxes scroll on a screen too short for them; the buttons stay below them.
    auto *campos = new QWidget;
    campos->setObjectName(QStringLiteral("Campos"));
    campos->setLayout(form);
    form->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    // Stretch 1 gives the scroll area all the extra height, so the buttons keep their size.
    layout->addWidget(forms::scrollArea(campos, this), 1);
    layout->addLayout(botoes);

    connect(m_contribuinte, &QComboBox::activated, this, [this](int i) {
        // The item data, not the shown name, is passed; the empty item at index 0 passes an empty
        // string.
        regra(m_contribuinte, [&] { m_p.escolherContribuinte(m_contribuinte->itemData(i).toString()); });
    });
    connect(m_razaoSocial, &QLineEdit::editingFinished, this,
            [this] { regra(m_razaoSocial, [&] { m_p.digitarRazaoSocial(m_razaoSocial->text()); }); });
    connect(m_endereco, &QLineEdit::editingFinished, this,
            [this] { regra(m_endereco, [&] { m_p.digitarEndereco(m_endereco->text()); }); });
    connect(m_municipio, &QComboBox::activated, this, [this](int i) {
        regra(m_municipio, [&] { m_p.escolherMunicipio(m_municipio->itemData(i).toString()); });
    });
    connect(m_telefone, &QLineEdit::editingFinished, this, [this] {
        regra(m_telefone,
              [&] { m_p.sairTelefone(semSeparadores(m_telefone->text(), QStringLiteral("()-"))); });
    });
    // Informações has no exit rule: each change goes to m_p at once, with no regra and no redraw.
    connect(m_informacoes, &QPlainTextEdit::textChanged, this,
            [this] { m_p.digitarInformacoes(m_informacoes->toPlainText()); });
    connect(m_referencia, &QLineEdit::editingFinished, this,
            [this] { regra(m_referencia, [&] { m_p.sairReferencia(m_referencia->text()); }); });
    connect(m_vencimento, &QLineEdit::editingFinished, this,
            [this] { regra(m_vencimento, [&] { m_p.sairVencimento(m_vencimento->text()); }); });
    connect(m_tipo, &QComboBox::activated, this,
            [this](int i) { regra(m_tipo, [&] { m_p.escolherTipo(m_tipo->itemData(i).toString()); }); });
    connect(m_identificacao, &QLineEdit::editingFinished, this, [this] {
        regra(m_identificacao,
              [&] { m_p.sairIdentificacao(semSeparadores(m_identificacao->text(), QStringLiteral(".-/"))); });
    });
    connect(m_receita, &QComboBox::activated, this, [this](int i) {
        regra(m_receita, [&] { m_p.escolherCodigoReceita(m_receita->itemData(i).toString()); });
    });
    connect(m_documentoDebito, &QLineEdit::editingFinished, this, [this] {
        regra(m_documentoDebito, [&] { m_p.digitarDocumentoDebito(m_documentoDebito->text()); });
    });
    for (const auto &[campo, e] : m_valores) {
        // campo and e are captured by value, so each connection serves its own box.
        connect(e, &QLineEdit::editingFinished, this,
                [this, campo, e] { regra(e, [&] { m_p.sairValor(campo, e->text()); }); });
    }
    connect(ok, &QPushButton::clicked, this, &TF_Dua::OKBtnClick);
    connect(impressora, &QPushButton::clicked, this, &TF_Dua::BitBtn1Click);
    // ajustarMedidas is registered with followFonts, so the arrow column and list width follow
    // font changes.
    forms::followFonts(this, [this] { ajustarMedidas(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    // The first mostrar fills every widget from m_p's initial Dua.
    mostrar();
    (m_p.preenchidoDaLinha() ? m_documentoDebito : m_razaoSocial)->setFocus();
}

TF_Dua::~TF_Dua() = default;

void TF_Dua::mascarar(QLineEdit *edit, const QString &mascara)
{
    // The system's masks take optional digits: a short telephone or a half-typed
    // date still leaves the edit, and its rule keeps every digit or refuses it.
    edit->setInputMask(forms::EditMask(mascara).qtInputMask());
}

QLineEdit *TF_Dua::edit(const QString &name, int maxLength)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    // A maxLength of 0 or less leaves Qt's default limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

void TF_Dua::regra(QWidget *foco, const std::function<void()> &acao)
{
    // ok is false when the action was refused inside runGuarded.
    const bool ok = forms::runGuarded(m_prompter, acao);
    // Redrawn even after a refusal, so the widgets show m_p's state rather than the refused text.
    mostrar();
    if (!ok)
        foco->setFocus();
}

void TF_Dua::mostrar()
{
    const dua::Dua &d = m_p.dua();
    const auto texto = [](QLineEdit *e, const QString &t) {
        // Blocking keeps these programmatic updates from re-entering m_p through the connected
        // signals.
        const QSignalBlocker bloqueio(e);
        // An unchanged text is left alone, so the cursor and selection stay where they are.
        if (e->text() != t)
            e->setText(t);
    };
    const auto escolha = [](QComboBox *c, const QString &valor) {
        const QSignalBlocker bloqueio(c);
        // A value not in the list makes findData return -1, which selects the empty item 0.
        c->setCurrentIndex(std::max(0, c->findData(valor)));
    };
    texto(m_razaoSocial, d.razaoSocial);
    // Without the edit over it, the list shows the taxpayer of the line.
    m_razaoSocial->setVisible(!m_p.preenchidoDaLinha());
    if (m_p.preenchidoDaLinha()) {
        const QSignalBlocker bloqueio(m_contribuinte);
        // Matched by the shown name, because the item data holds the inscription, not the name.
        m_contribuinte->setCurrentIndex(std::max(0, m_contribuinte->findText(d.razaoSocial)));
    }
    texto(m_endereco, d.endereco);
    escolha(m_municipio, d.cdMunicipio);
    texto(m_uf, d.uf);
    texto(m_telefone, dua::telefoneImpresso(d.telefone));
    if (m_informacoes->toPlainText() != d.informacoes) {
        const QSignalBlocker bloqueio(m_informacoes);
        m_informacoes->setPlainText(d.informacoes);
    }
    texto(m_referencia, d.referencia);
    texto(m_vencimento, d.vencimento);
    escolha(m_tipo, d.tipo);
    const std::optional<TipoIdentificacao> tipo = dua::tipoIdentificacao(d.tipo);
    // A type that is not set uses the CPF mask.
    const QString mascara = mascaraQt(tipo.value_or(TipoIdentificacao::Cpf));
    // The mask is replaced only when the type's mask differs from the one in place.
    if (m_identificacao->inputMask() != mascara) {
        const QSignalBlocker bloqueio(m_identificacao);
        m_identificacao->setInputMask(mascara);
    }
    // Set after the mask, so the digits are laid into the mask now in force.
    texto(m_identificacao, d.identificacao);
    escolha(m_receita, d.codigoReceita);
    texto(m_cdMunicipio, d.codigoMunicipio);
    texto(m_documentoDebito, d.documentoDebito);
    const QMap<CampoDua, Money> valores = {
        {CampoDua::Receita, d.receita},         {CampoDua::Multas, d.multas},   {CampoDua::Juros, d.juros},
        {CampoDua::Atualizacao, d.atualizacao}, {CampoDua::Credito, d.credito}, {CampoDua::Funres, d.funres}};
    for (const auto &[campo, e] : m_valores) {
        texto(e, dua::valorDua(valores.value(campo)));
        // Each amount box's lock comes from m_p.editavel.
        e->setReadOnly(!m_p.editavel(campo));
    }
    texto(m_total, dua::valorDua(d.total));

    // The other boxes' locks: line edits turn read-only but stay focusable, while the combo boxes
    // are disabled.
    const std::pair<QWidget *, CampoDua> travas[] = {{m_contribuinte, CampoDua::RazaoSocial},
                                                     {m_endereco, CampoDua::Endereco},
                                                     {m_municipio, CampoDua::Municipio},
                                                     {m_telefone, CampoDua::Telefone},
                                                     {m_referencia, CampoDua::Referencia},
                                                     {m_vencimento, CampoDua::Vencimento},
                                                     {m_tipo, CampoDua::Tipo},
                                                     {m_identificacao, CampoDua::Identificacao},
                                                     {m_receita, CampoDua::CodigoReceita}};
    for (const auto &[w, campo] : travas) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(!m_p.editavel(campo));
        else
            w->setEnabled(m_p.editavel(campo));
    }
}

void TF_Dua::ajustarMedidas()
{
    // The button of lc_DSRazSoc stays free beside the edit over its text.
    QStyleOptionComboBox opcao;
    opcao.initFrom(m_contribuinte);
    // The rect is the combo's preferred size, so the arrow width matches how the combo is laid
    // out.
    opcao.rect = QRect(QPoint(), m_contribuinte->sizeHint());
    const QRect botao = m_contribuinte->style()->subControlRect(QStyle::CC_ComboBox, &opcao,
                                                                QStyle::SC_ComboBoxArrow, m_contribuinte);
    m_linha01->setColumnMinimumWidth(1, botao.width());
    // The list of revenue codes opens wide enough for the code and most of its description.
    m_receita->view()->setMinimumWidth(m_receita->fontMetrics().averageCharWidth() * kLarguraListaReceitas);
}

void TF_Dua::BitBtn1Click()
{
    // Lets the printer be chosen ahead of printing.
    m_impressora.configurar();
}

void TF_Dua::OKBtnClick()
{
    forms::runGuarded(m_prompter, [this] {
        // The checks run before the printer is chosen, so a refused DUA asks for nothing.
        m_p.verificarImpressao();
        // A null canvas ends the action without printing anything.
        std::unique_ptr<reports::Canvas> canvas = m_abrirCanvas();
        if (!canvas)
            return;
        // The callback frees the canvas, so m_p decides at which point of the print it is
        // released.
        m_p.imprimir(*canvas, m_prompter, [&canvas] { canvas.reset(); });
    });
    // Redrawn whatever the outcome, so the window shows m_p's state after the attempt.
    mostrar();
}

} // namespace diads
