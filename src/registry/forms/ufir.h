#pragma once

#include "registry/tabela_vrte.h"

#include "registry/forms/grade_meses.h"

#include <QDialog>

class QPushButton;

namespace diads {

class Prompter;

namespace forms {
class DbGrid;
}

// F_Ufir ("Tabela de VRTE"): the grid of UFIR.DB, edited in place, with "Novo",
// "Excluir", "OK" and "Cancelar". The month typing, the before-post and the
// before-delete rules are those of digitarMesTabela and TabelaVrte; a refusal is
// shown and the row stays as it was, still in edit. Closing posts the pending
// row ("Cancelar" drops it).
class TF_Ufir : public QDialog
{
    Q_OBJECT
public:
    TF_Ufir(store::Database &db, Prompter &prompter, QWidget *parent = nullptr);

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void recarregar(const QString &mesAtual);
    void cb_NovoClick();
    void cb_ExcluiClick();

    TabelaVrte m_tabela;
    forms::DbGrid *m_grade;
    GradeMeses m_meses;
};

} // namespace diads
