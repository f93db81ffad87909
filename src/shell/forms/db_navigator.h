#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

class QToolButton;

namespace diads::forms {

class DbGrid;

// A record navigator: a row of buttons over the rows of a grid. First, prior,
// next and last move the grid's cursor (posting the pending row, as the grid
// does); the other buttons are the window's: it connects to acionado(), since
// inserting, deleting, posting and cancelling go through its document.
class DbNavigator : public QWidget
{
    Q_OBJECT
public:
    enum class Botao
    {
        Primeiro,
        Anterior,
        Proximo,
        Ultimo,
        Inserir,
        Excluir,
        Gravar,
        Cancelar
    };
    Q_ENUM(Botao)

    // The buttons shown, in this order.
    DbNavigator(const QList<Botao> &botoes, QWidget *parent = nullptr);

    // Moves `grade` with the four moving buttons.
    void navegar(DbGrid &grade);
    QToolButton *botao(Botao b) const { return m_botoes.value(b); }

Q_SIGNALS:
    void acionado(diads::forms::DbNavigator::Botao botao);

private:
    QMap<Botao, QToolButton *> m_botoes;
};

} // namespace diads::forms
