/*
 * Implements what the DIA and DS forms share around their payment lines. Each DUA button is
 * created disabled and recorded in m_botoesDua, so setImpressaoDua can switch all of them
 * together. A click posts the pending edits before handing the line's data to the printer.
 * verifyPending runs the program's verification and rereads the record afterwards.
 */
#include "dia/forms/declaracao_dia_ds.h"

#include "documents/documento_declaracao.h"
#include "shell/forms/db_guard.h"

#include <QGridLayout>
#include <QToolButton>

namespace diads::dia {

void TF_DeclaracaoDiaDs::setImpressaoDua(std::function<void(const DadosDua &)> imprimir)
{
    m_imprimirDua = std::move(imprimir);
    // Setting an empty function disables every recorded button again.
    for (QWidget *botao : std::as_const(m_botoesDua))
        botao->setEnabled(bool(m_imprimirDua));
}

QToolButton *TF_DeclaracaoDiaDs::novoBotaoDua(QWidget *pai, const QString &nome, int linha)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(nome);
    botao->setText(QStringLiteral("DUA"));
    botao->setToolTip(QStringLiteral("Imprimir DUA da linha %1").arg(linha));
    // Enabled by setImpressaoDua.
    botao->setEnabled(false);
    m_botoesDua << botao;
    connect(botao, &QToolButton::clicked, this, [this, linha] {
        // Posting comes first, so the DUA data reflects the latest edits; if posting is refused,
        // nothing is printed. Errors from reading the line or printing go through runGuarded with
        // the form's prompter.
        if (m_imprimirDua && gravarPendentes())
            forms::runGuarded(m_prompter, [&] { m_imprimirDua(dadosDua(linha)); });
    });
    return botao;
}

QList<forms::DbLookupCombo::Row> TF_DeclaracaoDiaDs::linhasCodigos(const QList<CodigoReceita> &codigos)
{
    QList<forms::DbLookupCombo::Row> linhas;
    for (const CodigoReceita &c : codigos)
        linhas << forms::DbLookupCombo::Row{c.codigo, {exibirCodigoReceita(c.codigo), c.descricao}};
    return linhas;
}

QGridLayout *TF_DeclaracaoDiaDs::novaGrade(QWidget *parent)
{
    auto *g = new QGridLayout(parent);
    g->setContentsMargins(6, 4, 6, 6);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    return g;
}

void TF_DeclaracaoDiaDs::verifyPending()
{
    // Nothing runs when no declaration is open, when posting the edits is refused, or when no
    // verification was handed over.
    if (!documentoDeclaracao().aberto() || !gravarPendentes() || !m_verificacao)
        return;
    try {
        m_verificacao();
    } catch (...) {
        relerDeclaracao();
        throw;
    }
    relerDeclaracao();
}

} // namespace diads::dia
