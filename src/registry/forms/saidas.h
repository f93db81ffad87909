#pragma once

#include "registry/contribuinte.h"
#include "registry/saidas_acumuladas.h"

#include "registry/forms/grade_meses.h"

#include <QDialog>

class QComboBox;

namespace diads {

namespace forms {
class DbEdit;
class DbGrid;
} // namespace forms

// F_Saidas ("Saídas Acumuladas no Ano"): per taxpayer, the monthly totals of
// SAIDAS.DB in a grid edited in place and the start date of activity. The rules
// are those of SaidasAcumuladas; the start date's exit also runs when the dialog
// closes. Closing posts the pending row ("Cancelar" drops it).
class TF_Saidas : public QDialog
{
    Q_OBJECT
public:
    // `inscricaoInicial`: the taxpayer chosen at first (that of the open DIA-ICMS/DS
    // form), or empty.
    TF_Saidas(store::Database &db, Prompter &prompter, const QString &inscricaoInicial = {},
              QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString inscricao() const;
    void cbx_contrChange(int index);
    // Shows the chosen taxpayer's rows again, the current one on `mesAtual`.
    void recarregar(const QString &mesAtual);
    void mostrarDataInicio();
    QVariant ed_DtIniExit(const QString &digitado);
    bool exigirContribuinte();
    void cb_NovoClick();
    void cb_ExcluiClick();

    store::Database &m_db;
    SaidasAcumuladas m_saidas;
    Prompter &m_prompter;
    QList<Contribuinte> m_contribuintes;
    QComboBox *m_contribuinte;
    forms::DbEdit *m_dtIni;
    forms::DbGrid *m_grade;
    int m_indiceAtual = -1;
    GradeMeses m_meses;
};

} // namespace diads
