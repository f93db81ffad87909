/*
 * Builds the taxpayer dialog as bindings over one KADCONTR.DB record held by a forms::DataSource,
 * which every control reads and writes. Callers open it with novo() or alterar(), show it, and
 * call gravar() after OK. gravar posts the source, whose post handler sends the record to
 * CadastroContribuintes::incluir or alterar according to m_novo. The exit rules on the IE, CNPJ
 * and CPF edits throw to refuse, and m_recusada remembers the refusing edit so that a button click
 * that pulled focus away from it is ignored. The UF box follows CDMUNICIP through the source's
 * change signals.
 */
#include "registry/forms/cont.h"

#include "core/tipo_documento.h"
#include "registry/identificacao.h"
#include "shell/ajuda.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/db_lookup_combo.h"
#include "shell/forms/font_sizing.h"
#include "shell/forms/form_bindings.h"
#include "store/catalogue.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace diads {

using forms::Binding;
using forms::ControlKind;
using forms::DbEdit;
using forms::FormBindings;

namespace {

// Exactly as wide as the widest text its mask shows, at the font it ends up with.
void larguraDaMascara(QLineEdit *edit)
{
    // Needs the input mask to be set already, which is why it is only called after the bindings
    // are added.
    forms::fixWidthToSample(edit, forms::maskSample(edit->inputMask()));
}

// Moves `aoLado` into the row of `campo` of a form layout, to its right: a
// control that has a row of its own brings its label along. The row stretches
// `campo` when `esticar`, else it keeps the controls at the left.
void juntarNaLinha(QFormLayout *form, QWidget *campo, const QList<QWidget *> &aoLado, bool esticar = false)
{
    // Removes the row holding w and returns its index, or -1 when w is in no row. The row's label
    // comes back through rotulo only when it is a widget other than w itself.
    const auto tirar = [form](QWidget *w, QWidget **rotulo) {
        int linha = -1;
        QFormLayout::ItemRole papel{};
        form->getWidgetPosition(w, &linha, &papel);
        *rotulo = nullptr;
        if (linha < 0)
            return -1;
        const QFormLayout::TakeRowResult tirada = form->takeRow(linha);
        if (tirada.labelItem && tirada.labelItem->widget() != w)
            *rotulo = tirada.labelItem->widget();
        // Deleting the layout items frees only their wrappers; the widgets stay alive under their
        // parent and are re-added to the new row below.
        delete tirada.labelItem;
        delete tirada.fieldItem;
        return linha;
    };
    QWidget *rotulo = nullptr;
    // campo's old row index is kept so the merged row goes back in the same place. When campo is
    // in no row, linha is -1 and insertRow appends at the end.
    const int linha = tirar(campo, &rotulo);
    auto *fila = new QHBoxLayout;
    fila->addWidget(campo, esticar ? 1 : 0);
    for (QWidget *w : aoLado) {
        QWidget *rotuloAoLado = nullptr;
        tirar(w, &rotuloAoLado);
        fila->addSpacing(8);
        if (rotuloAoLado)
            fila->addWidget(rotuloAoLado);
        fila->addWidget(w);
    }
    // Without esticar, the trailing stretch takes the spare width so that fixed-width edits stay
    // at the left.
    if (!esticar)
        fila->addStretch(1);
    if (rotulo)
        form->insertRow(linha, rotulo, fila);
    else
        form->insertRow(linha, fila);
}

} // namespace

TF_Cont::TF_Cont(store::Database &db, Prompter &prompter, Ajuda &ajuda, QWidget *parent)
    : QDialog(parent), m_cadastro(db), m_municipios(municipiosPorNome(db)), m_ajuda(ajuda),
      m_fonte(store::tableDef(u"KADCONTR.DB"), prompter, this)
{
    setObjectName(QStringLiteral("F_Cont"));
    setWindowTitle(QStringLiteral("Cadastro do Contribuinte"));

    auto *dados = new QGroupBox(QStringLiteral("Dados do Contribuinte"), this);
    dados->setObjectName(QStringLiteral("GroupBox1"));
    FormBindings campos(m_fonte, dados);
    QList<forms::DbLookupCombo::Row> municipios;
    // Each lookup row carries the municipality code as its key, with the name and UF alongside.
    for (const Municipio &m : std::as_const(m_municipios))
        municipios << forms::DbLookupCombo::Row{m.cdMunicip, {m.nmMunicip, m.cdUf}};
    campos.add({
        {.objectName = QStringLiteral("ME_InscEst"),
         .field = QStringLiteral("NRINSCEST"),
         .caption = QStringLiteral("Inscrição Estadual"),
         .editMask = QString::fromLatin1(kMascaraInscricao)},
        {.objectName = QStringLiteral("ME_Cnpj"),
         .field = QStringLiteral("CNPJ"),
         .caption = QStringLiteral("CNPJ"),
         .editMask = QString::fromLatin1(kMascaraCnpj)},
        {.objectName = QStringLiteral("DBEdit2"),
         .field = QStringLiteral("DSRAZAOSOC"),
         .caption = QStringLiteral("Razão Social")},
        {.objectName = QStringLiteral("DBEdit5"),
         .field = QStringLiteral("DSENDERECO"),
         .caption = QStringLiteral("Endereço")},
        {.objectName = QStringLiteral("DBLookupComboBox1"),
         .field = QStringLiteral("CDMUNICIP"),
         .kind = ControlKind::Lookup,
         .caption = QStringLiteral("Município"),
         .lookupRows = municipios,
         .dropDownWidth = 305},
        {.objectName = QStringLiteral("DBEdit1"),
         .field = QStringLiteral("NRTELEFONE"),
         .caption = QStringLiteral("Telefone"),
         .editMask = QString::fromLatin1(kMascaraTelefone)},
        {.objectName = QStringLiteral("DBEdit4"),
         .field = QStringLiteral("NRFAX"),
         .caption = QStringLiteral("Fax"),
         .editMask = QString::fromLatin1(kMascaraTelefone)},
        {.objectName = QStringLiteral("rg_TipoEmp"),
         .field = QStringLiteral("TPDOC"),
         .kind = ControlKind::RadioGroup,
         .caption = QStringLiteral("Tipo de Declaração"),
         .items = {{QString::fromUtf8(kRotuloTpDocDia), kTpDocDia},
                   {QString::fromUtf8(kRotuloTpDocDsMee), kTpDocDsMee}}},
        {.objectName = QStringLiteral("cbx_Cafe"),
         .field = QStringLiteral("STCAFE"),
         .kind = ControlKind::CheckBox,
         .caption = QStringLiteral("Declaração de\nMovimento de &Café Cru")},
    });

    // Ed_Uf shows the UF of the chosen municipality; it is no field of the record.
    m_uf = new QLineEdit(dados);
    m_uf->setObjectName(QStringLiteral("Ed_Uf"));
    // Locked and out of the focus chain; it only shows the UF derived from the municipality.
    forms::setLocked(m_uf, true);
    m_uf->setFocusPolicy(Qt::NoFocus);
    auto *rotuloUf = new QLabel(QStringLiteral("UF"), dados);
    rotuloUf->setObjectName(QStringLiteral("lbl_Ed_Uf"));
    // Sized to two wide characters, the length of a UF code.
    forms::fixWidthToSample(m_uf, QStringLiteral("WW"));

    m_inscEst = campos.edit(QStringLiteral("ME_InscEst"));
    DbEdit *cnpj = campos.edit(QStringLiteral("ME_Cnpj"));
    for (DbEdit *e :
         {m_inscEst, cnpj, campos.edit(QStringLiteral("DBEdit1")), campos.edit(QStringLiteral("DBEdit4"))})
        larguraDaMascara(e);
    // The static_cast does no check; it relies on FormBindings having given the group a
    // QFormLayout.
    auto *formDados = static_cast<QFormLayout *>(dados->layout());
    // Pairs controls on shared rows: IE with CNPJ, municipality with the UF box, telephone with
    // fax, and declaration type with the coffee box.
    juntarNaLinha(formDados, m_inscEst, {cnpj});
    juntarNaLinha(formDados, campos.control(QStringLiteral("DBLookupComboBox1")), {rotuloUf, m_uf}, true);
    juntarNaLinha(formDados, campos.control(QStringLiteral("DBEdit1")),
                  {campos.control(QStringLiteral("DBEdit4"))});
    juntarNaLinha(formDados, campos.control(QStringLiteral("rg_TipoEmp")),
                  {campos.control(QStringLiteral("cbx_Cafe"))}, true);

    auto *representante = new QGroupBox(QStringLiteral("Representante Legal"), this);
    representante->setObjectName(QStringLiteral("GroupBox2"));
    FormBindings campoRepresentante(m_fonte, representante);
    QList<forms::DbRadioGroup::Item> qualificacao;
    // The radio value is the label's index, matching what cdQualific stores.
    for (int i = 0; i < qualificacoes().size(); ++i)
        qualificacao << forms::DbRadioGroup::Item{qualificacoes().at(i), i};
    campoRepresentante.add({
        {.objectName = QStringLiteral("DBEdit3"),
         .field = QStringLiteral("NMREPLEGAL"),
         .caption = QStringLiteral("Nome")},
        {.objectName = QStringLiteral("ME_CPF"),
         .field = QStringLiteral("NRCPF"),
         .caption = QStringLiteral("C.P.F."),
         .editMask = QString::fromLatin1(kMascaraCpf)},
        {.objectName = QStringLiteral("RG_Tipo"),
         .field = QStringLiteral("CDQUALIFIC"),
         .kind = ControlKind::RadioGroup,
         .caption = QStringLiteral("Qualificação"),
         .items = qualificacao,
         .columns = 2},
    });
    DbEdit *cpf = campoRepresentante.edit(QStringLiteral("ME_CPF"));
    larguraDaMascara(cpf);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BC_Ok"));
    m_ok->setDefault(true);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("BitBtn1"));
    connect(m_ok, &QPushButton::clicked, this, &TF_Cont::BC_OkClick);
    // Cancelar first checks for a refused exit, so a click that only took focus from a refusing
    // edit does not close the dialog.
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        if (!saidaRecusada())
            reject();
    });

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_ok);
    botoes->addWidget(m_cancelar);
    // The two groups scroll on a screen too short for them; the buttons stay below them.
    auto *grupos = new QWidget;
    auto *layoutGrupos = new QVBoxLayout(grupos);
    layoutGrupos->setContentsMargins(0, 0, 0, 0);
    layoutGrupos->addWidget(dados);
    layoutGrupos->addWidget(representante);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(forms::scrollArea(grupos, this), 1);
    layout->addLayout(botoes);

    // cancelarDispensa is true for IE and CPF and false for CNPJ, so the CNPJ is checked even when
    // the user heads for Cancelar.
    m_inscEst->setExitRule(
        saida(
            m_inscEst, [this](const QString &texto) { m_cadastro.sairInscricao(texto); }, true),
        DbEdit::ExitRun::Always);
    cnpj->setExitRule(saida(cnpj, &CadastroContribuintes::sairCnpj, false), DbEdit::ExitRun::Always);
    cpf->setExitRule(saida(cpf, &CadastroContribuintes::sairCpf, true), DbEdit::ExitRun::Always);

    // recordChanged covers a record being opened or inserted. fieldChanged covers a new
    // municipality choice, matched case-insensitively on the field name.
    connect(&m_fonte, &forms::DataSource::recordChanged, this, &TF_Cont::atualizarUf);
    connect(&m_fonte, &forms::DataSource::fieldChanged, this, [this](const QString &campo) {
        if (campo.compare(QLatin1String("CDMUNICIP"), Qt::CaseInsensitive) == 0)
            atualizarUf();
    });

    // Runs inside m_fonte.post(). The record is turned back into a Contribuinte so the register
    // applies its own rules; an exception thrown here, such as incluir's duplicate refusal, is the
    // refusal gravar() reports.
    m_fonte.setPostHandler([this](store::Record &registro) {
        const Contribuinte c = Contribuinte::fromRecord(registro);
        if (m_novo)
            m_cadastro.incluir(c);
        else
            m_cadastro.alterar(c);
    });
}

DbEdit::ExitRule TF_Cont::saida(DbEdit *edit, std::function<void(const QString &)> regra,
                                bool cancelarDispensa)
{
    return [this, edit, regra = std::move(regra), cancelarDispensa](const QString &texto) -> QVariant {
        // Leaving for "Cancelar" lets the user out of the dialog.
        if (!cancelarDispensa || QApplication::focusWidget() != m_cancelar) {
            // m_recusada is set before the rule runs so that it still names this edit if regra
            // throws. It is cleared only when the rule returns normally.
            m_recusada = edit;
            regra(texto);
        }
        m_recusada = nullptr;
        // Text that is only the mask's blanks, such as an untouched CPF edit, is stored as null;
        // anything else is kept as masked text.
        return edit->editMask().isBlank(texto) ? QVariant() : QVariant(texto);
    };
}

bool TF_Cont::saidaRecusada() const
{
    // The QPointer empties itself if the edit is destroyed. The focus test ignores a stale refusal
    // once the user has moved out of the edit.
    return m_recusada && m_recusada->hasFocus();
}

void TF_Cont::novo()
{
    m_novo = true;
    // A fresh record built from the catalogue definition is filled with novo()'s blanks and
    // inserted as the source's new row.
    store::Record registro(store::tableDef(u"KADCONTR.DB"));
    Contribuinte::novo().toRecord(registro);
    m_fonte.insert(registro);
    // The key is editable only for a new taxpayer.
    m_inscEst->setEnabled(true);
}

void TF_Cont::alterar(const Contribuinte &c)
{
    m_novo = false;
    store::Record registro(store::tableDef(u"KADCONTR.DB"));
    c.toRecord(registro);
    // open rather than insert: the source edits an existing record, and m_novo false routes the
    // post to alterar.
    m_fonte.open(registro);
    // The registration is the taxpayer's key: it never changes.
    m_inscEst->setEnabled(false);
}

Contribuinte TF_Cont::contribuinte() const
{
    return Contribuinte::fromRecord(m_fonte.record());
}

bool TF_Cont::gravar()
{
    return m_fonte.post();
}

void TF_Cont::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The help file is reset to kAjudaInicial each time the dialog is shown.
    m_ajuda.setArquivo(QString::fromLatin1(kAjudaInicial));
    // Focus goes to the IE edit for a new taxpayer, otherwise to the razão social edit.
    if (m_inscEst->isEnabled())
        m_inscEst->setFocus(Qt::OtherFocusReason);
    else
        findChild<QWidget *>(QStringLiteral("DBEdit2"))->setFocus(Qt::OtherFocusReason);
}

void TF_Cont::atualizarUf()
{
    // Looks the UF up in the municipality list loaded once in the constructor.
    m_uf->setText(ufDoMunicipio(m_municipios, m_fonte.value(u"CDMUNICIP").toString()));
}

void TF_Cont::BC_OkClick()
{
    // A click that only took focus from a refused edit is dropped before the OK rule runs.
    if (saidaRecusada())
        return;
    // runGuarded gives false when verificarOk throws, which keeps the dialog open. Accepting
    // stores nothing; that is left to gravar().
    if (forms::runGuarded(m_fonte.prompter(), [this] { CadastroContribuintes::verificarOk(contribuinte()); }))
        accept();
}

} // namespace diads
