#pragma once

#include "reports/emissao_espelhos.h"
#include "reports/forms/impressao.h"
#include "reports/tabelas_recibo.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace diads {

class Prompter;

// F_Espelho ("Parâmetros para Emissão de Espelho das Declarações"): chooses the
// declarations by month, by taxpayer or one by one, and the kinds, and prints one
// mirror each through EmissaoEspelhos, on the printer "Impressora" chose (the
// default printer or a PDF file otherwise) or in a preview ("Visualizar"). A
// refusal keeps the window open.
class TF_Espelho : public QDialog
{
    Q_OBJECT
public:
    TF_Espelho(store::Database &db, Prompter &prompter, QWidget *parent = nullptr);

private:
    void me_RefDocExit(QLineEdit *edit);
    void cbx_DIAClick();
    void OKBtnClick(const reports::Impressao &impressao);
    reports::EspeciesEspelho especies() const;

    Prompter &m_prompter;
    reports::TabelasRecibo m_tabelas;
    reports::EmissaoEspelhos m_emissao;
    reports::ImpressaoJanela m_impressao;
    QRadioButton *rb_Periodo, *rb_Contr, *rb_Doc;
    QLineEdit *me_MMAARef, *me_RefDoc;
    QListWidget *lb_Contr, *lb_Doc;
    QCheckBox *cbx_DIA, *cbx_DS2002, *cbx_DSIND, *cbx_DS, *cbx_CAFE;
};

} // namespace diads
