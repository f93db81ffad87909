#pragma once

#include "dia/layout_linhas.h"
#include "dia/linha_dia.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QTableWidget;

namespace diads {
class Prompter;
namespace forms {
class DbGrid;
}
} // namespace diads

namespace diads::dia {

class DocumentoDia;

// The page "Entradas" or "Saídas" of F_Dia: the lines of one side in the data grid
// (Grade1 / Grade2) beside the caption grid (DescLab / descLab2, headed "CFOP")
// whose row i describes line i, kept aligned as the data grid scrolls, and the
// group markers Est1..Est3 / Est4..Est6 at the first row of each origin. Cells
// follow the editing rules of the declaration's kind; typed values, posted lines
// and Esc go to the document; F1 asks for the help topic of the line's CFOP.
// Lines are never added here.
class PaginaLinhas : public QWidget
{
    Q_OBJECT
public:
    PaginaLinhas(Lado lado, DocumentoDia &documento, Prompter &prompter, QWidget *parent = nullptr);

    Lado lado() const { return m_lado; }
    forms::DbGrid *grade() const { return m_grade; }
    QTableWidget *legendas() const { return m_legendas; }

    // The lines and captions as the document holds them (after it read them again).
    void recarregar();
    // The kind changed which cells may be edited.
    void atualizarBloqueios();
    // Takes an open cell edit and posts the pending line; false when refused.
    bool postar();

Q_SIGNALS:
    // F1 on a line: its help topic (cdcfop_i).
    void ajudaPedida(int topico);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int indiceDaLinha(const QString &numero) const;
    void posicionarMarcadores();
    void seguirRolagem(int valor);
    // Row heights and column widths from the fonts the controls have.
    void ajustarMedidas();

    Lado m_lado;
    DocumentoDia &m_documento;
    Prompter &m_prompter;
    forms::DbGrid *m_grade;
    QTableWidget *m_legendas;
    QLabel *m_cfop;
    QWidget *m_espacoCabecalho; // beside the "CFOP" heading, over the group markers
    QWidget *m_faixa;           // the column of group markers
    std::array<QLabel *, 3> m_marcadores{};
    std::array<QFrame *, 3> m_barras{};
    QFrame *m_barraFinal;
};

} // namespace diads::dia
