/*
 * Runs the VRTE table dialog: a DbGrid of UFIR.DB records built from TabelaVrte's months, with
 * buttons for a new row, delete, OK and Cancelar. An edited row reaches the table only through the
 * row-post handler, which hands month and value to TabelaVrte::gravar. Deletion goes through
 * GradeMeses, which calls back into TabelaVrte::excluir and returns the month removed so the grid
 * can be rebuilt near it. OK and the close box post the pending row and keep the dialog open when
 * it is refused, while Cancelar drops it before closing.
 */
#include "registry/forms/ufir.h"

#include "core/money.h"
#include "registry/forms/grade_meses.h"
#include "registry/mes_tabela.h"
#include "shell/forms/db_edit_mask.h"
#include "shell/forms/db_field_text.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/font_sizing.h"
#include "store/catalogue.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace diads {

// m_meses is built on *m_grade, so it depends on m_grade being declared, and thus initialised,
// before it in the class.
TF_Ufir::TF_Ufir(store::Database &db, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_tabela(db), m_grade(new forms::DbGrid(store::tableDef(u"UFIR.DB"), prompter, this)),
      m_meses(*m_grade, store::tableDef(u"UFIR.DB"), prompter)
{
    setObjectName(QStringLiteral("F_Ufir"));
    setWindowTitle(QStringLiteral("Tabela de VRTE"));

    m_grade->setObjectName(QStringLiteral("Grade"));
    m_grade->setColumns({
        GradeMeses::colunaMes(),
        {.field = QStringLiteral("VLUFIR"),
         .caption = QStringLiteral("Valor"),
         .displayWidth = 13,
         .displayFormat = QString::fromLatin1(kFormatoVrteExibicao)},
    });
    // For a row that existed before the edit, its original month is passed along; a new row gets
    // nullopt, so gravar can tell an update from an insert.
    m_grade->setRowPostHandler([this](store::Record &linha, const std::optional<store::Record> &original) {
        m_tabela.gravar({linha.text(u"AAMMREF"), Money::fromVariant(linha.value(u"VLUFIR"))},
                        original ? std::optional<QString>(original->text(u"AAMMREF")) : std::nullopt);
    });

    auto *novo = GradeMeses::botao(QStringLiteral("cb_Novo"), QStringLiteral("Novo"), kDicaNovo, this);
    auto *exclui =
        GradeMeses::botao(QStringLiteral("cb_Exclui"), QStringLiteral("Excluir"), kDicaExcluir, this);
    auto *salva = GradeMeses::botao(QStringLiteral("cb_Salva"), QStringLiteral("OK"), kDicaSalvar, this);
    salva->setDefault(true);
    auto *cancela =
        GradeMeses::botao(QStringLiteral("cb_Cancela"), QStringLiteral("Cancelar"), kDicaCancelar, this);
    connect(novo, &QPushButton::clicked, this, &TF_Ufir::cb_NovoClick);
    connect(exclui, &QPushButton::clicked, this, &TF_Ufir::cb_ExcluiClick);
    connect(salva, &QPushButton::clicked, this, &TF_Ufir::accept);
    connect(cancela, &QPushButton::clicked, this, &TF_Ufir::reject);

    auto *botoes = new QVBoxLayout;
    for (QPushButton *b : {novo, exclui, salva, cancela})
        botoes->addWidget(b);
    botoes->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    forms::keepColumnsWhole(m_grade, 240);

    // An empty month selects the first row, since no stored AAAAMM compares below or equal to the
    // empty string.
    recarregar(QString());
}

void TF_Ufir::recarregar(const QString &mesAtual)
{
    QList<store::Record> linhas;
    int atual = 0;
    // The current row becomes the last one in meses() order whose month is at or below mesAtual;
    // fixed-width AAAAMM strings compare like numbers. With months 202301, 202302, 202305 and
    // mesAtual "202303", atual ends at 1, the 202302 row.
    for (const Vrte &v : m_tabela.meses()) {
        store::Record r(store::tableDef(u"UFIR.DB"));
        r.setValue(u"AAMMREF", v.aammRef);
        r.setValue(u"VLUFIR", v.vlUfir.toVariant());
        if (v.aammRef <= mesAtual)
            atual = int(linhas.size());
        linhas << r;
    }
    m_grade->reload(linhas, atual);
}

void TF_Ufir::cb_NovoClick()
{
    // Focus moves to the grid only when the grid accepted the new row.
    if (m_grade->appendRow(store::Record(store::tableDef(u"UFIR.DB"))))
        m_grade->setFocus();
}

void TF_Ufir::cb_ExcluiClick()
{
    // excluirAtual yields the deleted month, or empty when nothing was deleted. Reloading with
    // that month leaves the cursor on the nearest earlier month, or on the first row when none is
    // earlier.
    const QString mes = m_meses.excluirAtual([&](const QString &mes) { m_tabela.excluir(mes); });
    if (!mes.isEmpty())
        recarregar(mes);
    m_grade->setFocus();
}

void TF_Ufir::accept()
{
    // The dialog closes only once the pending row posts; otherwise focus returns to the grid so
    // the row can be corrected.
    if (m_grade->postPending())
        QDialog::accept();
    else
        m_grade->setFocus();
}

void TF_Ufir::reject()
{
    // Pending edits are discarded first so nothing unposted reaches the table on close.
    m_grade->cancelPending();
    QDialog::reject();
}

void TF_Ufir::closeEvent(QCloseEvent *event)
{
    // The close box posts what is pending; a refused row keeps the dialog open.
    if (m_grade->gridModel().postRow(true))
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace diads
