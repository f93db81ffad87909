/*
 * Opens print destinations and runs the prints and previews of one window. abrirImpressao uses the
 * default printer, or a PDF file from a save dialog when none is installed. ImpressaoJanela keeps
 * the QPrinter the print dialog configured and, once that dialog has been accepted, builds a new
 * printer with its settings for each print and preview. visualizar first records the drawing into
 * pages, shows them in TF_Visualizar, and lets that dialog's Imprimir button run imprimir with the
 * same drawing.
 */
#include "reports/forms/impressao.h"

#include "reports/forms/print_target.h"
#include "reports/forms/printer_canvas.h"
#include "reports/forms/visualizacao.h"
#include "reports/paginas_canvas.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <exception>

namespace diads::reports {

std::unique_ptr<Canvas> abrirImpressao(QWidget *parent, const ArquivoPdf &arquivo)
{
    // The dialog runs only when there is no default printer. Cancelling it gives an empty name,
    // hence the target None and a null canvas.
    const PrintTarget target = choosePrintTarget(hasDefaultPrinter(), [parent, &arquivo] {
        QString file = QFileDialog::getSaveFileName(parent, arquivo.titulo, caminhoSugeridoPdf(arquivo.nome),
                                                    QStringLiteral("Documento PDF (*.pdf)"));
        // The extension is checked case-insensitively, so "x.PDF" is kept as typed and "x" becomes
        // "x.pdf".
        if (!file.isEmpty() && !file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            file += QStringLiteral(".pdf");
        return file;
    });
    return openCanvas(target);
}

ImpressaoJanela::ImpressaoJanela(QWidget *janela, std::function<ArquivoPdf()> arquivo)
    : m_janela(janela), m_arquivo(std::move(arquivo))
{
}

ImpressaoJanela::~ImpressaoJanela() = default;

void ImpressaoJanela::configurar()
{
    // The configured printer is created on first use and kept, so the dialog reopens on the
    // previous choice.
    if (!m_impressora)
        m_impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialogo(m_impressora.get(), m_janela);
    dialogo.setObjectName(QStringLiteral("dg_SetPrinter"));
    dialogo.setWindowTitle(QStringLiteral("Configurar impressora"));
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile);
    if (dialogo.exec() == QDialog::Accepted)
        m_escolhida = true;
}

std::unique_ptr<QPrinter> ImpressaoJanela::novaImpressora() const
{
    // A fresh printer per call makes each print a separate job. Only the name, output file, page
    // layout, copy count and duplex are carried over from the dialog.
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (m_escolhida) {
        impressora->setPrinterName(m_impressora->printerName());
        impressora->setOutputFileName(m_impressora->outputFileName());
        impressora->setPageLayout(m_impressora->pageLayout());
        impressora->setCopyCount(m_impressora->copyCount());
        impressora->setDuplex(m_impressora->duplex());
    }
    return impressora;
}

std::unique_ptr<Canvas> ImpressaoJanela::abrirCanvas()
{
    // Without a chosen printer, m_arquivo is called at each print, so the suggested name reflects
    // the window's state at that moment.
    if (!m_escolhida)
        return abrirImpressao(m_janela, m_arquivo());
    return std::make_unique<PrinterCanvas>(novaImpressora());
}

bool ImpressaoJanela::imprimir(const Desenho &desenho)
{
    std::unique_ptr<Canvas> canvas = abrirCanvas();
    if (!canvas)
        return false;
    desenho(*canvas);
    // The print is complete once its canvas has ended it.
    canvas.reset();
    return true;
}

bool ImpressaoJanela::visualizar(const Desenho &desenho)
{
    // The pages are drawn for the printer the print would use; a refusal of the
    // drawing is thrown before anything is shown.
    const std::unique_ptr<QPrinter> impressora = novaImpressora();
    // Pages are recorded at the page layout and resolution of the chosen printer, or of the
    // default printer when none was chosen.
    PaginasCanvas paginas(impressora->pageLayout(), impressora->resolution());
    desenho(paginas);
    TF_Visualizar dialogo(paginas.paginas(), paginas.resolution(), m_janela);
    bool impresso = false;
    std::exception_ptr erro;
    QObject::connect(&dialogo, &TF_Visualizar::imprimirPedido, &dialogo, [&] {
        try {
            impresso = imprimir(desenho);
        } catch (...) {
            // No exception crosses the event loop: the preview closes and the caller gets it.
            erro = std::current_exception();
        }
        // A print that was cancelled without error leaves the preview open for another try.
        if (impresso || erro)
            dialogo.accept();
    });
    dialogo.exec();
    if (erro)
        std::rethrow_exception(erro);
    return impresso;
}

} // namespace diads::reports
