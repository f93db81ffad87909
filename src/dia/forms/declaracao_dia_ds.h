#pragma once

#include "dia/codigos_receita.h"
#include "dia/dados_dua.h"
#include "dia/forms/formulario_declaracao.h"
#include "shell/forms/db_lookup_combo.h"

#include <functional>

class QGridLayout;
class QToolButton;

namespace diads::dia {

// What F_Dia and F_Ds share beyond every declaration form: the payment lines,
// whose code lists offer the revenue codes and whose DUA buttons hand a line to
// the payment document, and the verification the program hands them.
class TF_DeclaracaoDiaDs : public TF_Declaracao
{
    Q_OBJECT
public:
    // Run by "Verificar Pendências" between posting the pending edits and reading the record again.
    void setVerificacao(std::function<void()> verificacao) { m_verificacao = std::move(verificacao); }
    // What the DUA button of a payment line runs with the line's data, after
    // posting the pending edits; the buttons are enabled once it is set.
    void setImpressaoDua(std::function<void(const DadosDua &)> imprimir);

    // DocumentForm: posts the pending edits, runs the verification and reads the
    // record again (also when the verification failed: it posts its corrections).
    void verifyPending() override;

protected:
    using TF_Declaracao::TF_Declaracao;

    // The DUA button `nome` of payment line `linha`, in `pai`.
    QToolButton *novoBotaoDua(QWidget *pai, const QString &nome, int linha);
    // The rows of a payment line's code list.
    static QList<forms::DbLookupCombo::Row> linhasCodigos(const QList<CodigoReceita> &codigos);
    // The grid of a quadro: its rows close together, as the forms always had them.
    static QGridLayout *novaGrade(QWidget *parent);

    // The declaration's data of payment line `linha` (a refusal is a UserError).
    virtual DadosDua dadosDua(int linha) const = 0;
    // The declaration's record read again.
    virtual void relerDeclaracao() = 0;

private:
    std::function<void()> m_verificacao;
    std::function<void(const DadosDua &)> m_imprimirDua;
    QList<QWidget *> m_botoesDua;
};

} // namespace diads::dia
