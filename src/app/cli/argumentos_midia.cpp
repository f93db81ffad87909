/*
 * Helpers shared by CLI commands for choosing the medium's folder and for writing reports into a
 * PDF. Their options must be taken before the command calls positional(), which refuses any
 * leftover "--" argument.
 */
#include "app/cli/argumentos_midia.h"

#include "core/user_error.h"
#include "delivery/pastas_entrega.h"
#include "internet/gravacao_disquete.h"
#include "reports/pdf_canvas.h"

#include <QDir>
#include <QFileInfo>

namespace diads::cli {

QString pastaDaMidia(CliContext &c)
{
    const QString unidade = c.takeOption(QStringLiteral("--unidade"));
    const QString pasta = c.takeOption(QStringLiteral("--pasta"));
    // Both empty or both set are refused, so exactly one of the two options is in use.
    if (unidade.isEmpty() == pasta.isEmpty())
        throw UsageError{QStringLiteral("informe --unidade ou --pasta")};
    QString local = pasta;
    if (!unidade.isEmpty()) {
        const QChar letra = entrega::letraDaUnidade(unidade);
        // A null letter means the text named no drive; drive C is refused explicitly.
        if (letra.isNull() || letra == QLatin1Char('C'))
            throw UsageError{QStringLiteral("unidade inválida: %1").arg(unidade)};
        local = entrega::pastaDaUnidade(letra);
    }
    if (!QFileInfo(local).isDir())
        throw NotFound(QStringLiteral("Não há disco em %1.").arg(QDir::toNativeSeparators(local)));
    // Any interrupted recording on the medium is resumed before the folder is returned to the
    // command.
    internet::retomarGravacaoInterrompida(local, c.prompter());
    return local;
}

QString exigirPdf(CliContext &c)
{
    const QString pdf = c.takeOption(QStringLiteral("--pdf"));
    if (pdf.isEmpty())
        throw UsageError{QStringLiteral("informe --pdf")};
    return pdf;
}

void terminarPdf(reports::PdfCanvas &canvas, const QString &pdf)
{
    canvas.finish();
    // A size of zero covers both a file that was never created and one that is empty.
    if (QFileInfo(pdf).size() <= 0)
        throw UserError(QStringLiteral("Erro"),
                        QStringLiteral("Não foi possível gravar ") + pdf + QLatin1Char('.'));
}

reports::Impressao impressaoPdf(const QString &pdf)
{
    // The file name is captured by value, and the canvas is only created when the returned
    // function is called.
    return [pdf](const reports::Desenho &desenho) {
        reports::PdfCanvas canvas(pdf);
        desenho(canvas);
        terminarPdf(canvas, pdf);
        return true;
    };
}

} // namespace diads::cli
