#pragma once

#include "documents/consulta_documentos.h"
#include "registry/contribuinte.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace diads {

class FormulariosDocumento;
class Prompter;

// F_Consult ("Consultar/Excluir Documentos por Contribuinte"): the documents of
// the chosen taxpayer in the order of listarDocumentos, deleted one at a time
// with what belongs to them, or opened in the form of their kind (the open
// button is enabled only for a row whose kind has a form).
class TF_Consult : public QDialog
{
    Q_OBJECT
public:
    TF_Consult(store::Database &db, Prompter &prompter, const FormulariosDocumento &formularios,
               QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<Contribuinte> contribuinte() const;
    // The grid's selected row; an empty one when there is none.
    LinhaConsulta linhaAtual() const;
    void limparGrade();
    void cbx_ContrChange();
    void atualizarBotoes();
    void BitBtn1Click();
    void BitBtn2Click();

    store::Database &m_db;
    Prompter &m_prompter;
    const FormulariosDocumento &m_formularios;
    QList<Contribuinte> m_contribuintes;
    QComboBox *m_contribuinte;
    QTableWidget *m_grade;
    QPushButton *m_abrir;
};

} // namespace diads
