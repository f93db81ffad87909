/*
 * Implements the "controle", "recibo" and "espelho" commands. Each takes its options off the
 * CliContext before reading positional arguments, loads what it needs through the context's
 * database, and either prints a stored control code or draws receipts or mirrors into a PdfCanvas
 * that terminarPdf finishes. Only after the PDF is finished does it print one tab-separated line
 * per emitted item on stdout. A document that cannot be found is reported as NotFound, and bad
 * option values are reported as UsageError.
 */
#include "app/cli/argumentos_midia.h"
#include "app/cli/command_groups.h"
#include "app/cli/documento_argumentos.h"

#include "core/user_error.h"
#include "reports/control_document.h"
#include "reports/emissao_espelhos.h"
#include "reports/pdf_canvas.h"
#include "reports/recibos.h"
#include "reports/tabelas_recibo.h"

#include <QFileInfo>

namespace diads::cli {

namespace {

// Shared by controle and recibo, so both name a missing document the same way: its IE, its month
// as MM/AAAA and its type's name.
QString documentoNaoEncontrado(const DocumentoRef &doc)
{
    return QStringLiteral("Documento não encontrado: %1 %2 (%3).")
        .arg(doc.nrInscEst, doc.mes.toMMAAAA(), DocumentoRef::nomeTipo(doc.tipo));
}

// The control code printed on the document's receipts, over its tables as stored.
int controle(CliContext &c)
{
    const DocumentoRef doc = lerDocumento(c);
    // An empty result means there is no such stored document for this type, IE and month, and it
    // is reported as NotFound.
    const auto code = reports::storedControlCode(c.database(), doc.tipo, doc.nrInscEst, doc.mes);
    if (!code)
        throw NotFound(documentoNaoEncontrado(doc));
    c.out() << *code << '\n';
    return Ok;
}

// "recibo": the delivery receipt of a stored document, one job per copy, into a PDF.
int recibo(CliContext &c)
{
    const QString pdf = exigirPdf(c);
    const QString vias = c.takeOption(QStringLiteral("--vias"));
    // An absent --vias means one copy. Any value other than exactly "1" or "2" is refused, so "02"
    // and " 2" are usage errors.
    if (!vias.isEmpty() && vias != QLatin1String("1") && vias != QLatin1String("2"))
        throw UsageError{QStringLiteral("--vias deve ser 1 ou 2")};
    const DocumentoRef doc = lerDocumento(c);
    // The stored document is read before any PDF is opened, so a missing document leaves no output
    // file behind.
    const auto documento = reports::lerDocumentoImpresso(c.database(), doc.tipo, doc.nrInscEst, doc.mes);
    if (!documento)
        throw NotFound(documentoNaoEncontrado(doc));
    reports::TabelasRecibo tabelas(c.database());
    reports::PdfCanvas canvas(pdf);
    const int copias = vias == QLatin1String("2") ? 2 : 1;
    // All copies go into one call, which returns a single ReciboEmitido. The loop below therefore
    // prints the same line once per copy.
    const reports::ReciboEmitido emitido = reports::imprimirRecibo(canvas, *documento, tabelas, copias);
    // Called before anything is printed, so stdout lists receipts only once the PDF has been
    // written.
    terminarPdf(canvas, pdf);
    for (int via = 0; via < copias; ++via) {
        c.out() << emitido.titulo << '\t' << emitido.inscricao << '\t' << emitido.referencia << '\t'
                << emitido.codigo << '\n';
    }
    return Ok;
}

// --tipos dia,dia-ds,dia-dsind,ds,cafe (all when absent).
reports::EspeciesEspelho lerEspecies(const QString &texto)
{
    // An absent --tipos selects all five kinds.
    if (texto.isEmpty())
        return {true, true, true, true, true};
    reports::EspeciesEspelho e;
    // Only the named kinds are set, and naming a kind twice is harmless. "dia-ds" sets the ds
    // field and "ds" sets dsMee. An empty item, as in "dia,", matches no name and is a usage
    // error.
    for (const QString &nome : texto.split(QLatin1Char(','))) {
        if (nome == QLatin1String("dia"))
            e.dia = true;
        else if (nome == QLatin1String("dia-ds"))
            e.ds = true;
        else if (nome == QLatin1String("dia-dsind"))
            e.dsIndustria = true;
        else if (nome == QLatin1String("ds"))
            e.dsMee = true;
        else if (nome == QLatin1String("cafe"))
            e.cafe = true;
        else
            throw UsageError{QStringLiteral("tipo desconhecido: %1").arg(nome)};
    }
    return e;
}

// A month of --de/--ate, checked as the mirror window checks its month.
MesReferencia lerMes(const QString &texto)
{
    // The typed month goes through mesNaMascara and then normalizarMes before parsing as MM/AAAA.
    // Any month that still fails to parse is a usage error.
    const auto mes = MesReferencia::fromMMAAAA(reports::EmissaoEspelhos::normalizarMes(mesNaMascara(texto)));
    if (!mes)
        throw UsageError{QStringLiteral("mês inválido: %1").arg(texto)};
    return *mes;
}

// "espelho": the mirrors of a month (or of a range of months), of the chosen
// kinds and, when named, only of those taxpayers, into one PDF.
int espelho(CliContext &c)
{
    const QString pdf = exigirPdf(c);
    const QString mes = c.takeOption(QStringLiteral("--mes"));
    const QString de = c.takeOption(QStringLiteral("--de"));
    const QString ate = c.takeOption(QStringLiteral("--ate"));
    // Exactly one form must be given. Both forms together, neither form, or only one of --de and
    // --ate is an error. For example, "--mes 01/2004 --de 02/2004" makes both sides of the first
    // test false, so the test is equal and the command fails.
    if (mes.isEmpty() == (de.isEmpty() && ate.isEmpty()) || de.isEmpty() != ate.isEmpty())
        throw UsageError{QStringLiteral("informe --mes MM/AAAA ou --de MM/AAAA --ate MM/AAAA")};
    reports::SelecaoEspelho selecao;
    selecao.especies = lerEspecies(c.takeOption(QStringLiteral("--tipos")));
    QStringList inscricoes;
    // Allows up to 1000 inscriptions. Each one is normalized by lerInscricao, and an empty result
    // marks it invalid.
    for (const QString &ie : c.positional(0, 1000, QStringLiteral("IE..."))) {
        const QString lida = DocumentoRef::lerInscricao(ie);
        if (lida.isEmpty())
            throw UsageError{QStringLiteral("inscrição estadual inválida: %1").arg(ie)};
        inscricoes << lida;
    }

    reports::TabelasRecibo tabelas(c.database());
    reports::EmissaoEspelhos emissao(c.database(), tabelas);
    // A single month with no taxpayers named uses the period mode with the masked month as typed.
    // Every other case builds an explicit document list in document mode.
    if (!mes.isEmpty() && inscricoes.isEmpty()) {
        selecao.modo = reports::ModoEspelho::Periodo;
        selecao.mes = mesNaMascara(mes);
    } else {
        // The window's document list, narrowed to the months and taxpayers asked for.
        const MesReferencia primeiro = lerMes(mes.isEmpty() ? de : mes);
        // With --mes, both ends of the range are the same month, so the range covers exactly one
        // month.
        const MesReferencia ultimo = mes.isEmpty() ? lerMes(ate) : primeiro;
        selecao.modo = reports::ModoEspelho::Documento;
        // The list lines are read at fixed columns: the IE is the first 12 characters, trimmed,
        // and the month is the 7 characters from offset 14. Lines whose month does not parse are
        // dropped. Every other line is kept when it falls within the range and, if IEs were given,
        // belongs to one of them.
        for (const QString &linha : emissao.linhasDocumentos(selecao.especies, {})) {
            const auto ref = MesReferencia::fromMMAAAA(linha.mid(14, 7));
            const bool doContribuinte = inscricoes.isEmpty() || inscricoes.contains(linha.left(12).trimmed());
            if (ref && *ref >= primeiro && *ref <= ultimo && doContribuinte)
                selecao.documentos << linha;
        }
    }
    reports::PdfCanvas canvas(pdf);
    // Draws the selected mirrors through the context's prompter. Only the mirrors actually emitted
    // come back and are echoed below.
    const QList<reports::EspelhoEmitido> emitidos = emissao.imprimir(canvas, selecao, c.prompter());
    terminarPdf(canvas, pdf);
    for (const reports::EspelhoEmitido &e : emitidos)
        c.out() << e.titulo << '\t' << e.inscricao << '\t' << e.referencia << '\n';
    return Ok;
}

} // namespace

// Every entry needs the data folder, so runCli prepares and checks it before running any of these
// handlers.
QList<Command> reportsCommands()
{
    return {
        {QStringLiteral("controle"), QStringLiteral("IE MM/AAAA [--tipo dia|ds|cafe]"),
         QStringLiteral("mostra o código de controle dos recibos do documento"), Needs::DataFolder, controle},
        {QStringLiteral("recibo"),
         QStringLiteral("IE MM/AAAA [--tipo dia|ds|cafe] [--vias 1|2] --pdf ARQUIVO"),
         QStringLiteral("grava em PDF o recibo de entrega do documento"), Needs::DataFolder, recibo},
        {QStringLiteral("espelho"),
         QStringLiteral("(--mes MM/AAAA | --de MM/AAAA --ate MM/AAAA) [--tipos dia,dia-ds,dia-dsind,ds,cafe] "
                        "[IE...] --pdf ARQUIVO"),
         QStringLiteral("grava em PDF os espelhos das declarações selecionadas"), Needs::DataFolder,
         espelho}};
}

} // namespace diads::cli
