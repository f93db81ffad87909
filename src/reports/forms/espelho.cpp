/*
 * A dialog that collects which declarations to mirror and hands them to EmissaoEspelhos for
 * printing or preview. Three radio buttons pick the mode (by month, by taxpayer, by document), two
 * multi-select lists offer taxpayers and documents, and checkboxes pick the kinds. Typing in a
 * field or clicking a list item selects that field's mode, and choosing a mode clears the
 * selections of the lists it does not use. The document list is refilled from the checked kinds
 * and me_RefDoc's month whenever a kind is toggled or a month field is left. OK and Visualizar
 * gather the same selection and differ only in the action given to EmissaoEspelhos::imprimir. Any
 * UserError is shown through the prompter and leaves the dialog open.
 */
#include "reports/forms/espelho.h"

#include "core/prompter.h"
#include "core/user_error.h"
#include "reports/forms/impressao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace diads {

namespace {

// The mask allows MM/AAAA. The width fits one extra digit plus 16 pixels, so the whole month
// shows.
QLineEdit *mesEdit(const QString &nome)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(nome);
    edit->setInputMask(QStringLiteral("99/9999"));
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00000")) + 16);
    return edit;
}

// A fixed-pitch font lines up the columns inside each item's text under the space-separated
// headings above the list.
QListWidget *lista(const QString &nome)
{
    auto *l = new QListWidget;
    l->setObjectName(nome);
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    QFont fixa = l->font();
    fixa.setFamily(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    l->setFont(fixa);
    return l;
}

} // namespace

// Members are built in declaration order, so m_tabelas exists before m_emissao receives it. The
// m_impressao callback reads rb_Periodo and me_MMAARef only when a PDF name is needed, after the
// body has created them.
TF_Espelho::TF_Espelho(store::Database &db, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_tabelas(db), m_emissao(db, m_tabelas),
      m_impressao(this, [this] {
          // The mirrors of a month are named after it; any other choice after the day.
          const QString parte = rb_Periodo->isChecked() ? me_MMAARef->text() : reports::dataDoArquivoPdf();
          return reports::ArquivoPdf{QStringLiteral("Salvar os espelhos em PDF"),
                                     reports::nomeArquivoPdf(QStringLiteral("espelhos"), {parte})};
      })
{
    setObjectName(QStringLiteral("F_Espelho"));
    setWindowTitle(QStringLiteral("Parâmetros para Emissão de Espelho das Declarações"));

    rb_Periodo = new QRadioButton(QStringLiteral("Por Mês:"));
    rb_Contr = new QRadioButton(QStringLiteral("Por Contribuinte"));
    rb_Doc = new QRadioButton(QStringLiteral("Documento Específico"));
    me_MMAARef = mesEdit(QStringLiteral("me_MMAARef"));
    me_RefDoc = mesEdit(QStringLiteral("me_RefDoc"));
    lb_Contr = lista(QStringLiteral("lb_Contr"));
    lb_Doc = lista(QStringLiteral("lb_Doc"));
    cbx_DIA = new QCheckBox(QStringLiteral("DIA - ICMS"));
    cbx_DS2002 = new QCheckBox(QStringLiteral("DS"));
    cbx_DSIND = new QCheckBox(QStringLiteral("DS Indústria"));
    cbx_DS = new QCheckBox(QStringLiteral("DS-MEE/EPPE"));
    cbx_CAFE = new QCheckBox(QStringLiteral("CAFÉ"));

    auto *grade = new QGridLayout;
    grade->addWidget(rb_Periodo, 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Mês de Referência :")), 0, 1);
    grade->addWidget(me_MMAARef, 0, 2);
    grade->addWidget(rb_Contr, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("Insc. Estadual    Razão Social")), 2, 0, 1, 3);
    grade->addWidget(lb_Contr, 3, 0, 1, 3);
    grade->addWidget(rb_Doc, 4, 0);
    grade->addWidget(new QLabel(QStringLiteral("Mês de Referência :")), 4, 1);
    grade->addWidget(me_RefDoc, 4, 2);
    grade->addWidget(new QLabel(QStringLiteral("Insc. Estadual    Mês Ref.   Tipo")), 5, 0, 1, 3);
    grade->addWidget(lb_Doc, 6, 0, 1, 3);

    auto *tipos = new QGroupBox(QStringLiteral("Tipo de Declaração  "));
    auto *tiposLayout = new QVBoxLayout(tipos);
    for (QCheckBox *c : {cbx_DIA, cbx_DS2002, cbx_DSIND, cbx_DS, cbx_CAFE}) {
        tiposLayout->addWidget(c);
        // Every kind checkbox, not only DIA, refills the document list through cbx_DIAClick.
        connect(c, &QCheckBox::clicked, this, &TF_Espelho::cbx_DIAClick);
    }

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("CancelBtn"));
    auto *config = new QPushButton(QStringLiteral("Impressora"));
    config->setObjectName(QStringLiteral("config"));
    auto *visualizar = new QPushButton(QStringLiteral("Visualizar"));
    visualizar->setObjectName(QStringLiteral("VisualizarBtn"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {ok, visualizar, cancelar, config})
        botoes->addWidget(b);

    auto *corpo = new QHBoxLayout;
    corpo->addLayout(grade, 1);
    corpo->addWidget(tipos, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(corpo);
    layout->addLayout(botoes);

    // Both buttons go through OKBtnClick, one with the print action and one with the preview
    // action.
    connect(ok, &QPushButton::clicked, this, [this] { OKBtnClick(m_impressao.impressao()); });
    connect(visualizar, &QPushButton::clicked, this, [this] { OKBtnClick(m_impressao.visualizacao()); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(config, &QPushButton::clicked, this, [this] { m_impressao.configurar(); });
    // Leaving either month field normalizes it and refills the document list, which always uses
    // me_RefDoc's month, even when me_MMAARef is the field left.
    connect(me_MMAARef, &QLineEdit::editingFinished, this, [this] { me_RefDocExit(me_MMAARef); });
    connect(me_RefDoc, &QLineEdit::editingFinished, this, [this] { me_RefDocExit(me_RefDoc); });
    // textEdited fires only on the user's typing and not on setText, so normalizing a field does
    // not change the mode.
    connect(me_MMAARef, &QLineEdit::textEdited, rb_Periodo, [this] { rb_Periodo->setChecked(true); });
    connect(me_RefDoc, &QLineEdit::textEdited, rb_Doc, [this] { rb_Doc->setChecked(true); });
    connect(lb_Contr, &QListWidget::itemClicked, rb_Contr, [this] { rb_Contr->setChecked(true); });
    connect(lb_Doc, &QListWidget::itemClicked, rb_Doc, [this] { rb_Doc->setChecked(true); });
    // The by-month mode uses neither list, so both selections are cleared.
    connect(rb_Periodo, &QRadioButton::clicked, this, [this] {
        lb_Contr->clearSelection();
        lb_Doc->clearSelection();
    });
    connect(rb_Contr, &QRadioButton::clicked, lb_Doc, &QListWidget::clearSelection);
    connect(rb_Doc, &QRadioButton::clicked, lb_Contr, &QListWidget::clearSelection);

    // FormShow
    lb_Contr->addItems(m_emissao.linhasContribuintes());
    rb_Periodo->setChecked(true);
    me_MMAARef->setFocus();
}

reports::EspeciesEspelho TF_Espelho::especies() const
{
    return {cbx_DIA->isChecked(), cbx_DS2002->isChecked(), cbx_DSIND->isChecked(), cbx_DS->isChecked(),
            cbx_CAFE->isChecked()};
}

void TF_Espelho::me_RefDocExit(QLineEdit *edit)
{
    // On refusal the typed text stays, focus returns to the field and the document list is not
    // refreshed.
    try {
        edit->setText(reports::EmissaoEspelhos::sairMes(edit->text()));
    } catch (const UserError &e) {
        m_prompter.error(e.caption(), e.text());
        edit->setFocus();
        return;
    }
    cbx_DIAClick();
}

void TF_Espelho::cbx_DIAClick()
{
    lb_Doc->clear();
    lb_Doc->addItems(m_emissao.linhasDocumentos(especies(), me_RefDoc->text()));
}

void TF_Espelho::OKBtnClick(const reports::Impressao &impressao)
{
    reports::SelecaoEspelho selecao;
    // Taxpayer mode wins over document mode, and by-month is the fallback when neither radio is
    // checked.
    selecao.modo = rb_Contr->isChecked() ? reports::ModoEspelho::Contribuinte
                   : rb_Doc->isChecked() ? reports::ModoEspelho::Documento
                                         : reports::ModoEspelho::Periodo;
    selecao.mes = me_MMAARef->text();
    selecao.especies = especies();
    // Selected lines are passed as their displayed text.
    for (int i = 0; i < lb_Contr->count(); ++i) {
        if (lb_Contr->item(i)->isSelected())
            selecao.contribuintes << lb_Contr->item(i)->text();
    }
    for (int i = 0; i < lb_Doc->count(); ++i) {
        if (lb_Doc->item(i)->isSelected())
            selecao.documentos << lb_Doc->item(i)->text();
    }
    // Only in by-month mode is the month normalized and checked; in the other modes selecao.mes
    // keeps the field's raw text.
    if (selecao.modo == reports::ModoEspelho::Periodo) {
        // The month is checked before the printer is chosen.
        try {
            me_MMAARef->setText(reports::EmissaoEspelhos::normalizarMes(selecao.mes));
        } catch (const UserError &e) {
            m_prompter.error(e.caption(), e.text());
            me_MMAARef->setFocus();
            return;
        }
        // The month is read back from the field so the selection carries the normalized text.
        selecao.mes = me_MMAARef->text();
    }
    try {
        // Errors raised while printing are shown, and the dialog stays open for another try.
        m_emissao.imprimir(impressao, selecao, m_prompter);
    } catch (const UserError &e) {
        m_prompter.error(e.caption(), e.text());
    }
}

} // namespace diads
