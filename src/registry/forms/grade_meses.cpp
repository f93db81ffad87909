/*
 * Adds month handling to a DbGrid used by two windows. It provides a cell rule that turns typed
 * text into stored values, records each row's month when its editing starts, and deletes the
 * current row. The month is captured on rowEditStarted so that excluirAtual deletes the stored row
 * even after its month has been retyped.
 */
#include "registry/forms/grade_meses.h"

#include "registry/mes_tabela.h"
#include "shell/forms/db_edit_mask.h"
#include "shell/forms/db_field_text.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/db_guard.h"
#include "store/catalogue.h"

#include <QPushButton>

namespace diads {

GradeMeses::GradeMeses(forms::DbGrid &grade, const store::TableDef &def, Prompter &prompter)
    : m_grade(grade), m_prompter(prompter)
{
    // def is captured by reference, so it must outlive the grid's editing. AAMMREF goes through
    // digitarMesTabela; every other field goes through its own catalogue mask.
    m_grade.setCellRule([&def](int, const QString &campo, const QString &texto) -> QVariant {
        if (campo == QLatin1String("AAMMREF"))
            return digitarMesTabela(texto);
        const store::FieldDef &field = *def.field(campo);
        return forms::fieldValue(field, texto, forms::EditMask(field.editMask));
    });
    QObject::connect(&m_grade, &forms::DbGrid::rowEditStarted, &m_grade,
                     [this](int linha) { m_mesInicioEdicao = m_grade.record(linha).text(u"AAMMREF"); });
}

forms::DbGridColumn GradeMeses::colunaMes()
{
    return {.field = QStringLiteral("AAMMREF"),
            .caption = QStringLiteral("Data"),
            .displayWidth = 10,
            .editMask = QString::fromLatin1(kMascaraMesTabela),
            .text = [](const QVariant &v) { return exibirMesTabela(v.toString()); }};
}

QString GradeMeses::excluirAtual(const std::function<void(const QString &mes)> &excluir)
{
    const int linha = m_grade.currentRow();
    if (linha < 0)
        return {};
    const bool pendente = m_grade.pendingRow() == linha;
    // A row never stored is only dropped.
    if (pendente && m_grade.gridModel().isPendingInsert()) {
        m_grade.cancelPending();
        return {};
    }
    // An edited row is deleted under its month from before editing. For example, a row stored as
    // 202301 and retyped to 02/2023 deletes 202301.
    const QString mes = pendente ? m_mesInicioEdicao : m_grade.record(linha).text(u"AAMMREF");
    const bool excluido = forms::runGuarded(m_prompter, [&] {
        excluir(mes);
        // cancelPending runs only if excluir did not throw, so a refused delete keeps the row's
        // edits.
        m_grade.cancelPending();
    });
    return excluido ? mes : QString();
}

QPushButton *GradeMeses::botao(const QString &nome, const QString &texto, const char *dica, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setToolTip(QString::fromUtf8(dica));
    return b;
}

} // namespace diads
