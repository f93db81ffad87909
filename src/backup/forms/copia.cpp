/*
 * Builds the backup dialog and runs the chosen operation when OK is pressed. The five radio
 * buttons sit in two group boxes but share one exclusive QButtonGroup. A copy option routes to
 * opcaoCopia and a restore option to opcaoRestauracao, and these set the drive label and the state
 * of the taxpayer list. OKBtnClick reads the drive letter and either copies the selected
 * inscrições or restores in the chosen mode through CopiaSeguranca. A UserError is shown through
 * the Prompter and leaves the dialog open; success or a normal return from the copy accepts it.
 */
#include "backup/forms/copia.h"

#include "backup/copia_seguranca.h"
#include "core/prompter.h"
#include "core/user_error.h"
#include "internet/gravacao_disquete.h"
#include "shell/forms/font_sizing.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace diads {

namespace {

// Creates a radio button owned by `parent`, with an object name from an ASCII literal.
QRadioButton *opcao(const char *nome, const QString &texto, QWidget *parent)
{
    auto *b = new QRadioButton(texto, parent);
    b->setObjectName(QLatin1String(nome));
    return b;
}

} // namespace

TF_Copia::TF_Copia(copia::CopiaSeguranca &copia, const QStringList &entradas, Prompter &prompter,
                   QWidget *parent)
    : QDialog(parent), m_copia(copia), m_prompter(prompter)
{
    setObjectName(QStringLiteral("F_Copia"));
    setWindowTitle(QStringLiteral("Copia de Segurança"));

    auto *grupoCopia = new QGroupBox(QStringLiteral("Cópia"), this);
    m_total = opcao("rb_Total", QStringLiteral("Total"), grupoCopia);
    m_contr = opcao("rb_Contr", QStringLiteral("Por Contribuinte"), grupoCopia);
    auto *layoutCopia = new QVBoxLayout(grupoCopia);
    layoutCopia->addWidget(m_total);
    layoutCopia->addWidget(m_contr);

    auto *grupoRestauracao = new QGroupBox(QStringLiteral("Restauração"), this);
    m_limpa =
        opcao("rb_Limpa", QStringLiteral("Limpar Banco de Dados antes da Restauração"), grupoRestauracao);
    m_sobrepor = opcao("rb_Sobrepor", QStringLiteral("Sobrepor Documentos já Existentes"), grupoRestauracao);
    m_nrestaura =
        opcao("rb_NRestaura", QStringLiteral("Não Restaurar Documentos já Existentes"), grupoRestauracao);
    auto *layoutRestauracao = new QVBoxLayout(grupoRestauracao);
    for (QRadioButton *b : {m_limpa, m_sobrepor, m_nrestaura})
        layoutRestauracao->addWidget(b);

    // The five options exclude each other across both groups.
    auto *opcoes = new QButtonGroup(this);
    for (QRadioButton *b : {m_total, m_contr, m_limpa, m_sobrepor, m_nrestaura})
        opcoes->addButton(b);
    // toggled fires on the button being switched off as well. The `on` test makes each change run
    // its handler once, for the newly checked button.
    connect(m_total, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            opcaoCopia();
    });
    connect(m_contr, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            opcaoCopia();
    });
    for (QRadioButton *b : {m_limpa, m_sobrepor, m_nrestaura}) {
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                opcaoRestauracao();
        });
    }

    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(QStringLiteral("lb_Contrib"));
    m_lista->setHeaderLabels({QStringLiteral("Insc. Est."), QStringLiteral(" Razão Social")});
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const QString &entrada : entradas) {
        // Each entry is the IE in its first 12 characters, three blanks, then the name. For
        // "123456789012   NOME", column 0 gets "123456789012" and column 1 gets "NOME".
        auto *item = new QTreeWidgetItem(m_lista, {entrada.left(12), entrada.mid(15)});
        // The whole entry stays on the item. OKBtnClick reads only the text of column 0.
        item->setData(0, Qt::UserRole, entrada);
    }
    // The inscrições whole, at the font the list ends up with.
    forms::followFonts(m_lista, [this] { m_lista->resizeColumnToContents(0); });

    m_lbDrive = new QLabel(this);
    m_lbDrive->setObjectName(QStringLiteral("lb_Drive"));
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive"));
    // Ten drives, "A:" through "J:". Index 0 is "A:".
    for (char letra = 'A'; letra <= 'J'; ++letra)
        m_drive->addItem(QStringLiteral("%1:").arg(QLatin1Char(letra)));
    m_lbDrive->setBuddy(m_drive);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok, &QPushButton::clicked, this, &TF_Copia::OKBtnClick);
    connect(cancelar, &QPushButton::clicked, this, &TF_Copia::reject);

    auto *grupos = new QHBoxLayout;
    grupos->addWidget(grupoCopia);
    grupos->addWidget(grupoRestauracao, 1);
    auto *unidade = new QHBoxLayout;
    unidade->addWidget(m_lbDrive);
    unidade->addWidget(m_drive);
    unidade->addStretch(1);
    unidade->addWidget(ok);
    unidade->addWidget(cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grupos);
    layout->addWidget(m_lista, 1);
    layout->addLayout(unidade);

    // When shown: "Total" chosen (the whole list selected), drive A:.
    m_total->setChecked(true);
    opcaoCopia();
    m_drive->setCurrentIndex(0);
}

void TF_Copia::opcaoCopia()
{
    m_lbDrive->setText(QStringLiteral("Drive Destino"));
    // The list can be used only for "Por Contribuinte". Under "Total" it is disabled but fully
    // selected, and that selection stays in place when the user switches from "Total" to "Por
    // Contribuinte".
    m_lista->setEnabled(m_contr->isChecked());
    if (m_total->isChecked())
        m_lista->selectAll();
}

void TF_Copia::opcaoRestauracao()
{
    m_lbDrive->setText(QStringLiteral("Drive Origem"));
    // A restore works on no particular taxpayer, so any selection is dropped.
    m_lista->clearSelection();
    m_lista->setEnabled(false);
}

void TF_Copia::OKBtnClick()
{
    // "C:" gives 'C'. Every combo item has a letter first.
    const QChar unidade = m_drive->currentText().at(0);
    try {
        // The button group always has one option checked after the constructor, so the else branch
        // means one of the three restore options.
        if (m_total->isChecked() || m_contr->isChecked()) {
            QStringList inscricoes;
            // Column 0 holds the IE padded to 12 characters, and trimming removes the padding.
            for (const QTreeWidgetItem *item : m_lista->selectedItems())
                inscricoes << item->text(0).trimmed();
            // "Por Contribuinte" with nothing chosen copies nobody's documents.
            if (m_contr->isChecked() && inscricoes.isEmpty())
                return;
            // Runs with the chosen drive before the copy starts. If it throws a UserError, no copy
            // takes place.
            internet::retomarGravacaoNaUnidade(unidade, m_prompter);
            // "Total" passes an empty list instead of the selected items, even though all of them
            // are selected.
            m_copia.copiar(unidade, m_total->isChecked() ? QStringList() : inscricoes);
        } else {
            // "Não Restaurar Documentos já Existentes" is the only remaining case, so it maps to
            // Manter.
            const copia::ModoRestauracao modo = m_limpa->isChecked()      ? copia::ModoRestauracao::Limpar
                                                : m_sobrepor->isChecked() ? copia::ModoRestauracao::Sobrepor
                                                                          : copia::ModoRestauracao::Manter;
            // A cancelled restore returns without accept(), and the dialog stays open.
            if (m_copia.restaurar(unidade, modo).cancelada)
                return;
        }
    } catch (const UserError &e) {
        // The refusal is shown with its own caption, and returning here skips accept(), so the
        // user can change the options and retry.
        m_prompter.error(e.caption(), e.text());
        return;
    }
    accept();
}

} // namespace diads
