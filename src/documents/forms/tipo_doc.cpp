/*
 * A dialog that asks for the reference month and the kind of document, leaving every rule to the
 * EscolhaTipoDocumento it holds (m_escolha) and only mirroring its state. Typing in me_Ref calls
 * alterarReferencia and leaving it calls sairReferencia; either may change the state, and mostrar
 * then copies the enablement, the rb_Dia caption and the checked kind onto the group and its
 * radios. OK first runs confirmar under runGuarded, and accept then reaches the done override,
 * which runs verificarFechamento against the VRTE table. A refusal at either step keeps the dialog
 * open and refocuses the edit. m_refRecusada carries the outcome of the last exit over to the OK
 * handler.
 */
#include "documents/forms/tipo_doc.h"

#include "core/referencia.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/db_field_text.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/font_sizing.h"
#include "store/catalogue.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace diads {

namespace {

// The reference edit holds MM/AAAA, as DTREF of KADDIA.DB.
store::FieldDef campoReferencia()
{
    // The field definition is a copy of the catalogue's DTREF, so the edit takes that field's type
    // and limits; only the mask is replaced.
    store::FieldDef f = *store::tableDef(u"KADDIA.DB").field(u"DTREF");
    // Two month digits, a slash and four year digits, with '_' marking untyped positions.
    f.editMask = QStringLiteral("!99/9999;1;_");
    return f;
}

} // namespace

// cafe and tpDoc only seed m_escolha, which decides from them which kinds are offered; rb_Dia gets
// no caption here because mostrar takes it from the state.
TF_TipoDoc::TF_TipoDoc(bool cafe, int tpDoc, const TabelaVrte &vrte, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_escolha(cafe, tpDoc), m_vrte(vrte), m_prompter(prompter),
      m_ref(new forms::DbEdit(campoReferencia(), prompter, this)),
      m_grupo(new QGroupBox(QStringLiteral(" &Tipo de Declaração "), this)), m_dia(new QRadioButton(m_grupo)),
      m_ds(new QRadioButton(QStringLiteral("D&S-MEE/EPPE"), m_grupo)),
      m_cafe(new QRadioButton(QStringLiteral("&Movimento de Café Cru"), m_grupo)),
      m_botoes(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("F_TipoDoc"));
    setWindowTitle(QStringLiteral("Abrir Documento"));

    m_ref->setObjectName(QStringLiteral("me_Ref"));
    // The width comes from a sample of the mask, so the edit just fits MM/AAAA at the current
    // font.
    forms::fixWidthToSample(m_ref, forms::maskSample(m_ref->inputMask()));
    // Registered with ExitRun::Always, so sairReferencia also sees a text that was left unchanged;
    // its result becomes the edit's value.
    m_ref->setExitRule([this](const QString &digitado) { return me_RefExit(digitado); },
                       forms::DbEdit::ExitRun::Always);
    // textEdited is emitted only for user typing, not for setText, so me_RefChange reacts to
    // keystrokes alone.
    connect(m_ref, &QLineEdit::textEdited, this, &TF_TipoDoc::me_RefChange);
    auto *rotulo = new QLabel(QStringLiteral("Mes de Referência:"), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    rotulo->setBuddy(m_ref);

    m_grupo->setObjectName(QStringLiteral("gb_Tipo"));
    m_dia->setObjectName(QStringLiteral("rb_Dia"));
    m_ds->setObjectName(QStringLiteral("rb_Ds"));
    m_cafe->setObjectName(QStringLiteral("rb_Cafe"));
    // The button ids are the TipoDocumento values, so idClicked hands the kind straight to
    // escolher.
    m_botoes->addButton(m_dia, int(TipoDocumento::Dia));
    m_botoes->addButton(m_ds, int(TipoDocumento::DsMee));
    m_botoes->addButton(m_cafe, int(TipoDocumento::Cafe));
    connect(m_botoes, &QButtonGroup::idClicked, this, [this](int id) {
        // A choice may change the enablement too, so the whole state is redrawn rather than
        // trusting the clicked radio.
        m_escolha.escolher(TipoDocumento(id));
        mostrar();
    });
    auto *radios = new QVBoxLayout(m_grupo);
    radios->addWidget(m_dia);
    radios->addWidget(m_ds);
    radios->addWidget(m_cafe);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    connect(ok, &QPushButton::clicked, this, &TF_TipoDoc::BtnOkClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *referencia = new QHBoxLayout;
    referencia->addWidget(rotulo);
    referencia->addWidget(m_ref);
    referencia->addStretch(1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(referencia);
    layout->addWidget(m_grupo);
    layout->addLayout(botoes);
    // Room for the longest caption rb_Dia takes.
    m_grupo->setMinimumWidth(
        m_grupo->fontMetrics().horizontalAdvance(QStringLiteral("Movimento de Café Cru")) + 60);

    // Runs before the dialog is shown, so the state built from cafe and tpDoc, including rb_Dia's
    // caption, is visible at once.
    mostrar();
    m_ref->setFocus();
}

QString TF_TipoDoc::referencia() const
{
    // Read from the edit on each call, so it reflects whatever has been typed so far.
    return m_ref->typedText();
}

void TF_TipoDoc::mostrar()
{
    // Every widget below is set from this one state, read once per call.
    const EscolhaTipoDocumento::Estado &e = m_escolha.estado();
    m_grupo->setEnabled(e.grupoHabilitado);
    m_dia->setText(e.rotuloDia);
    m_dia->setEnabled(e.diaHabilitado);
    m_ds->setEnabled(e.dsHabilitado);
    m_cafe->setEnabled(e.cafeHabilitado);
    // An exclusive group cannot uncheck its last button.
    m_botoes->setExclusive(false);
    // With escolha Nenhum all three end unchecked, which an exclusive group would not allow.
    m_dia->setChecked(e.escolha == TipoDocumento::Dia);
    m_ds->setChecked(e.escolha == TipoDocumento::DsMee);
    m_cafe->setChecked(e.escolha == TipoDocumento::Cafe);
    m_botoes->setExclusive(true);
}

// Runs each time me_Ref is left; sairReferencia may adjust or refuse the text, and the state is
// redrawn either way.
QVariant TF_TipoDoc::me_RefExit(const QString &digitado)
{
    const EscolhaTipoDocumento::Referencia r = m_escolha.sairReferencia(digitado, m_prompter);
    mostrar();
    // Kept so that an OK click which caused this exit can be dropped by BtnOkClick.
    m_refRecusada = !r.valida;
    if (!r.valida)
        focarReferencia();
    // r.texto, as sairReferencia returned it, goes through the field's type and mask to become the
    // value the edit keeps.
    return forms::fieldValue(m_ref->field(), r.texto, m_ref->editMask());
}

void TF_TipoDoc::me_RefChange()
{
    // Redraws only when alterarReferencia reports a change, so most keystrokes touch no widget.
    if (m_escolha.alterarReferencia(m_ref->typedText(), m_prompter))
        mostrar();
}

void TF_TipoDoc::focarReferencia()
{
    m_ref->setFocus(Qt::OtherFocusReason);
    // With everything selected, the next keystroke replaces the refused text.
    m_ref->selectAll();
}

void TF_TipoDoc::BtnOkClick()
{
    // The click that left a refused reference goes no further.
    if (m_refRecusada && m_ref->hasFocus())
        return;
    // False means confirmar refused; the dialog stays open with the edit focused.
    if (!forms::runGuarded(m_prompter, [this] { m_escolha.confirmar(referencia()); })) {
        focarReferencia();
        return;
    }
    // accept goes through the done override below, which makes the second check.
    accept();
}

void TF_TipoDoc::done(int result)
{
    // Only an accepting close is checked; Cancelar and other rejects reach QDialog::done
    // untouched.
    if (result == QDialog::Accepted &&
        !forms::runGuarded(m_prompter, [this] { m_escolha.verificarFechamento(referencia(), m_vrte); })) {
        focarReferencia();
        return;
    }
    // Reached only when the check passed or the result was not Accepted.
    QDialog::done(result);
}

} // namespace diads
