#pragma once

#include <QWidget>

class QTableWidget;

namespace diads::dia {

class DocumentoDia;

// The page "Totais" of F_Dia: group box "F) Resumo de Operações" with the
// read-only tables sg_Entradas and sg_Saidas, the lines of each side summed by
// origin, filled each time the page is shown.
class PaginaTotais : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaTotais(QWidget *parent = nullptr);

    QTableWidget *entradas() const { return m_entradas; }
    QTableWidget *saidas() const { return m_saidas; }

    void mostrar(const DocumentoDia &documento);

private:
    // Column widths and row heights from the tables' fonts: every caption and
    // amount shows whole.
    void ajustarMedidas();

    QTableWidget *m_entradas;
    QTableWidget *m_saidas;
};

} // namespace diads::dia
