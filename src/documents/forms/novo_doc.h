#pragma once

#include "core/tipo_documento.h"
#include "registry/cadastro_contribuintes.h"
#include "registry/tabela_vrte.h"

#include <QDialog>

#include <optional>

class QPushButton;

namespace diads {

class Ajuda;

namespace forms {
class DbGrid;
}

// F_NovoDoc ("Novo Documento", "Abrir Documento" while a document is being
// opened): the taxpayer register (grid of KADCONTR.DB with "&Novo", "&Alterar" and
// "&Excluir" through F_Cont) and the choice of the taxpayer, kind and month of
// the document to open ("&OK", through F_TipoDoc). "&OK", "&Alterar" and
// "&Excluir" are enabled exactly while the register is not empty.
class TF_NovoDoc : public QDialog
{
    Q_OBJECT
public:
    TF_NovoDoc(store::Database &db, Prompter &prompter, Ajuda &ajuda, QWidget *parent = nullptr);

    // After the window closed: the kind chosen when it closed with OK (Nenhum
    // otherwise), the reference typed (MM/AAAA) and the taxpayer.
    TipoDocumento tipo() const;
    const QString &referencia() const { return m_referencia; }
    const std::optional<Contribuinte> &contribuinte() const { return m_contribuinte; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Shows the register again, the cursor on `inscricao` (or where it was).
    void atualizar(const QString &inscricao = {});
    std::optional<Contribuinte> selecionado() const;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CB_OkClick();

    store::Database &m_db;
    CadastroContribuintes m_cadastro;
    TabelaVrte m_vrte;
    Prompter &m_prompter;
    Ajuda &m_ajuda;
    forms::DbGrid *m_grade;
    QPushButton *m_ok;
    QPushButton *m_alterar;
    QPushButton *m_excluir;
    TipoDocumento m_tipo = TipoDocumento::Nenhum;
    QString m_referencia;
    std::optional<Contribuinte> m_contribuinte;
};

} // namespace diads
