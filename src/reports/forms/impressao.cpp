#include "reports/forms/impressao.h"

#include "reports/forms/print_target.h"

#include <QFileDialog>

namespace diads::reports {

std::unique_ptr<Canvas> abrirImpressao(QWidget *parent)
{
    const PrintTarget target = choosePrintTarget(hasDefaultPrinter(), [parent] {
        QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar relatório em PDF"),
                                                    QString(), QStringLiteral("Documento PDF (*.pdf)"));
        if (!file.isEmpty() && !file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            file += QStringLiteral(".pdf");
        return file;
    });
    return openCanvas(target);
}

} // namespace diads::reports
