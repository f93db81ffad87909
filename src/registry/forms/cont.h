#pragma once

#include "registry/cadastro_contribuintes.h"
#include "registry/municipios.h"
#include "shell/forms/data_source.h"
#include "shell/forms/db_edit.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace diads {

class Ajuda;
class Prompter;

// F_Cont ("Cadastro do Contribuinte"): the taxpayer dialog of the register, a
// table of bindings over one KADCONTR.DB record. The exits of the IE, CNPJ and
// CPF edits and the OK rule are those of CadastroContribuintes; OK closes the
// dialog and gravar() then stores the taxpayer (a new one, or the changed one).
class TF_Cont : public QDialog
{
    Q_OBJECT
public:
    TF_Cont(store::Database &db, Prompter &prompter, Ajuda &ajuda, QWidget *parent = nullptr);

    // A new taxpayer: the three masked edits blank, "Sócio-Gerente", no declaration
    // type, coffee unticked.
    void novo();
    // The stored taxpayer `c`, every field but the registration open to change.
    void alterar(const Contribuinte &c);
    // What the dialog holds now.
    Contribuinte contribuinte() const;
    // After OK: stores the taxpayer; a refusal ("Registro já Existente!") is shown
    // and nothing is stored. False when refused.
    bool gravar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // An exit rule of a masked edit: `regra` refuses by throwing; while "Cancelar"
    // has the focus it is skipped when `cancelarDispensa`.
    forms::DbEdit::ExitRule saida(forms::DbEdit *edit, std::function<void(const QString &)> regra,
                                  bool cancelarDispensa);
    // An edit whose exit was refused still holds the focus: the button click that
    // tried to leave it does nothing.
    bool saidaRecusada() const;
    void atualizarUf();
    void BC_OkClick();

    CadastroContribuintes m_cadastro;
    QList<Municipio> m_municipios;
    Ajuda &m_ajuda;
    forms::DataSource m_fonte;
    bool m_novo = true;
    forms::DbEdit *m_inscEst = nullptr;
    QLineEdit *m_uf = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPointer<QWidget> m_recusada;
};

} // namespace diads
