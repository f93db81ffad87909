#pragma once

#include "reports/canvas.h"
#include "reports/forms/arquivo_pdf.h"
#include "reports/impressao_relatorio.h"

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace diads::reports {

// Where the program prints: the default printer, or, with no printer installed,
// a PDF file the user names in a save dialog titled and started as `arquivo`
// says, in the documents folder. Nothing (nullptr) when the user cancels the dialog.
std::unique_ptr<Canvas> abrirImpressao(QWidget *parent, const ArquivoPdf &arquivo);

// The printing of a window: its "Impressora" button, its prints and its print
// preview ("Visualizar"), all through one printer set-up.
class ImpressaoJanela
{
public:
    // `arquivo` names the PDF file of a print with no printer, from what is printed then.
    ImpressaoJanela(QWidget *janela, std::function<ArquivoPdf()> arquivo);
    ~ImpressaoJanela();

    // "Impressora": the print dialog. Once it is accepted, later prints and
    // previews of the window go to the printer and page chosen there.
    void configurar();
    // The canvas of one print: a job of its own on the chosen printer, otherwise
    // abrirImpressao. Nothing when the user cancelled.
    std::unique_ptr<Canvas> abrirCanvas();

    // As a report's Impressao: draws on abrirCanvas() and ends the print.
    bool imprimir(const Desenho &desenho);
    // As a report's Impressao: the print preview (TF_Visualizar "dg_Visualizar") of
    // the report on the paper of the chosen or default printer, each page in its
    // own orientation; "Imprimir" there prints as imprimir() does. True when it was
    // printed from there. An error of the drawing or of the print is thrown (the
    // preview closed).
    bool visualizar(const Desenho &desenho);

    Impressao impressao()
    {
        return [this](const Desenho &d) { return imprimir(d); };
    }
    Impressao visualizacao()
    {
        return [this](const Desenho &d) { return visualizar(d); };
    }

private:
    // A printer with the chosen set-up, or the default printer.
    std::unique_ptr<QPrinter> novaImpressora() const;

    QWidget *m_janela;
    std::function<ArquivoPdf()> m_arquivo;
    std::unique_ptr<QPrinter> m_impressora; // as the print dialog left it
    bool m_escolhida = false;
};

} // namespace diads::reports
