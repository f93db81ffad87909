/*
 * Builds a row of tool buttons that take no focus, one for each requested Botao in the order
 * given; each click emits acionado with its Botao. aparencia() supplies each button's object name,
 * tooltip and standard style icon, and the buttons are kept by Botao for botao(). navegar() turns
 * the four moving values into row changes on a DbGrid, and the remaining values are left to
 * whoever connects to acionado.
 */
#include "shell/forms/db_navigator.h"

#include "shell/forms/db_grid.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace diads::forms {

namespace {

struct Aparencia
{
    const char *nome;
    const char *dica;
    QStyle::StandardPixmap icone;
};

Aparencia aparencia(DbNavigator::Botao b)
{
    using B = DbNavigator::Botao;
    switch (b) {
    case B::Primeiro:
        return {"nbFirst", "Primeiro registro", QStyle::SP_MediaSkipBackward};
    case B::Anterior:
        return {"nbPrior", "Registro anterior", QStyle::SP_MediaSeekBackward};
    case B::Proximo:
        return {"nbNext", "Próximo registro", QStyle::SP_MediaSeekForward};
    case B::Ultimo:
        return {"nbLast", "Último registro", QStyle::SP_MediaSkipForward};
    case B::Inserir:
        return {"nbInsert", "Inserir registro", QStyle::SP_FileDialogNewFolder};
    case B::Excluir:
        return {"nbDelete", "Excluir registro", QStyle::SP_TrashIcon};
    case B::Gravar:
        return {"nbPost", "Gravar", QStyle::SP_DialogApplyButton};
    case B::Cancelar:
        return {"nbCancel", "Cancelar", QStyle::SP_DialogCancelButton};
    }
    // Reached only by a value outside the switch; it gives empty texts and a custom-base icon.
    return {"", "", QStyle::SP_CustomBase};
}

} // namespace

DbNavigator::DbNavigator(const QList<Botao> &botoes, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const Botao b : botoes) {
        const Aparencia a = aparencia(b);
        auto *botao = new QToolButton(this);
        botao->setObjectName(QString::fromLatin1(a.nome));
        botao->setToolTip(QString::fromUtf8(a.dica));
        botao->setIcon(style()->standardIcon(a.icone));
        // The grid keeps the focus, and with it its pending row.
        botao->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(botao);
        // If a Botao is requested twice, two buttons are made, but the map keeps only the later
        // one.
        m_botoes.insert(b, botao);
        connect(botao, &QToolButton::clicked, this, [this, b] { Q_EMIT acionado(b); });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DbNavigator::navegar(DbGrid &grade)
{
    // The grid is the connection's context, so the connection ends when the grid is destroyed; the
    // lambda holds the grid by reference.
    connect(this, &DbNavigator::acionado, &grade, [&grade](Botao b) {
        // An empty grid gives ultima = -1, and every button is then ignored.
        const int ultima = grade.rowCount() - 1;
        if (ultima < 0)
            return;
        // With no current row (-1), moves count from row 0: Proximo goes to row 1 and Anterior
        // stays on 0.
        const int atual = std::max(grade.currentRow(), 0);
        switch (b) {
        case Botao::Primeiro:
            grade.setCurrentRow(0);
            break;
        case Botao::Anterior:
            grade.setCurrentRow(std::max(atual - 1, 0));
            break;
        case Botao::Proximo:
            grade.setCurrentRow(std::min(atual + 1, ultima));
            break;
        case Botao::Ultimo:
            grade.setCurrentRow(ultima);
            break;
        // Inserir, Excluir, Gravar and Cancelar change nothing here.
        default:
            break;
        }
    });
}

} // namespace diads::forms
