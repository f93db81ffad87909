#pragma once

#include "reports/paginas_canvas.h"

#include <QDialog>
#include <QList>

class QScrollArea;

namespace diads::reports {

class FolhasVisualizadas;

// The print preview ("Visualizar Impressão", dg_Visualizar): the recorded pages one
// below the other, each on its own sheet in its own orientation, enlarged or
// reduced at will; "Imprimir" asks for the print and the window closes once it is
// done.
class TF_Visualizar : public QDialog
{
    Q_OBJECT
public:
    TF_Visualizar(QList<PaginaGravada> paginas, int resolution, QWidget *parent = nullptr);
    ~TF_Visualizar() override;

    const QList<PaginaGravada> &paginas() const;

Q_SIGNALS:
    void imprimirPedido();

private:
    FolhasVisualizadas *m_folhas;
    QScrollArea *m_rolagem;
};

} // namespace diads::reports
