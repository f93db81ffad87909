#pragma once

#include "documents/escolha_tipo_documento.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace diads {

namespace forms {
class DbEdit;
}

// F_TipoDoc ("Abrir Documento"): the reference month and the kind of the document
// to open for one taxpayer. The choices follow the rules of EscolhaTipoDocumento
// as the month is typed; OK runs its confirmation and, while closing with OK, its
// VRTE check, each refusal keeping the dialog open with the edit focused.
class TF_TipoDoc : public QDialog
{
    Q_OBJECT
public:
    // `cafe`: the taxpayer files coffee; `tpDoc`: its declaration type (TPDOC).
    TF_TipoDoc(bool cafe, int tpDoc, const TabelaVrte &vrte, Prompter &prompter, QWidget *parent = nullptr);

    // The kind selected (Nenhum when none) and the text of me_Ref.
    TipoDocumento tipo() const { return m_escolha.tipo(); }
    QString referencia() const;

    void done(int result) override;

private:
    void mostrar();
    QVariant me_RefExit(const QString &digitado);
    void me_RefChange();
    void BtnOkClick();
    void focarReferencia();

    EscolhaTipoDocumento m_escolha;
    const TabelaVrte &m_vrte;
    Prompter &m_prompter;
    forms::DbEdit *m_ref;
    QGroupBox *m_grupo;
    QRadioButton *m_dia;
    QRadioButton *m_ds;
    QRadioButton *m_cafe;
    QButtonGroup *m_botoes;
    bool m_refRecusada = false; // the last exit of me_Ref refused its text
};

} // namespace diads
