#pragma once

#include "shell/forms/db_grid_column.h"

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace diads {

class Prompter;

namespace forms {
class DbGrid;
}
namespace store {
struct TableDef;
}

// The month grids of the VRTE table and of the accumulated outputs: the "Data"
// column typed as MM/AAAA and stored as AAAAMM (the cell rule on every other
// field is the default reading), the month a row had when its editing began,
// and "Excluir" of the current row.
class GradeMeses
{
public:
    GradeMeses(forms::DbGrid &grade, const store::TableDef &def, Prompter &prompter);

    static forms::DbGridColumn colunaMes();
    // "Excluir": a row never stored is only dropped; otherwise `excluir` runs for
    // the row's month (as it was before its editing began), a refusal shown.
    // Returns the month deleted; empty when none was.
    QString excluirAtual(const std::function<void(const QString &mes)> &excluir);

    // A button of these windows with its object name, caption and hint.
    static QPushButton *botao(const QString &nome, const QString &texto, const char *dica, QWidget *parent);

private:
    forms::DbGrid &m_grade;
    Prompter &m_prompter;
    QString m_mesInicioEdicao; // AAMMREF of the pending row when its editing began
};

} // namespace diads
