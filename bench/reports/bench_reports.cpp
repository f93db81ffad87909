// Control code of a DIA-ICMS with 62 lines (in memory, and read from its tables),
// and laying out and rendering a one-page report to PDF.

#include "reports/boxed_section.h"
#include "reports/control_document.h"
#include "reports/label_value.h"
#include "reports/memo_block.h"
#include "reports/pdf_canvas.h"
#include "reports/report_job.h"
#include "reports/standard_header.h"
#include "reports/value_formats.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/table.h"
#include "store/table_files.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

using namespace diads;
using namespace diads::reports;

namespace {

const QString kIe = QStringLiteral("081.234.56-7");
// kRef is the same month that BM_ControlCodeDia62Stored asks for with MesReferencia(2004, 2).
const QString kRef = QStringLiteral("02/2004");

// A fully filled DIA-ICMS: every money field, texts, payment rows and a memo.
ControlDocument diaWith62Lines()
{
    ControlDocument doc;
    doc.kind = TipoDocumento::Dia;
    store::Record taxpayer(store::tableDef(u"KADCONTR.DB"));
    taxpayer.setValue(u"NRINSCEST", kIe);
    taxpayer.setValue(u"DSRAZAOSOC", QStringLiteral("Comércio de Alimentos Varunga Ltda"));
    taxpayer.setValue(u"NMREPLEGAL", QStringLiteral("José da Silva"));
    taxpayer.setValue(u"NRTELEFONE", QStringLiteral("02733334444"));
    taxpayer.setValue(u"CDQUALIFIC", 1);
    taxpayer.setValue(u"TPDOC", 0);
    taxpayer.setValue(u"STCAFE", QStringLiteral("N"));
    taxpayer.setValue(u"DSENDERECO", QStringLiteral("Rua das Palmeiras, 123 - Centro"));
    taxpayer.setValue(u"CDMUNICIP", QStringLiteral("01234"));
    taxpayer.setValue(u"CNPJ", QStringLiteral("12.345.678/0001-90"));
    doc.taxpayer = taxpayer;

    const store::TableDef &diaDef = store::tableDef(u"KADDIA.DB");
    store::Record dia(diaDef);
    // n is the 1-based position of the field, so numeric fields all differ: the third field, if
    // numeric, holds 1234.56 × 3 = 3703.68.
    int n = 0;
    for (const store::FieldDef &field : diaDef.fields) {
        ++n;
        switch (field.type) {
        case store::FieldType::Number:
            dia.setValue(field.name, 1234.56 * n);
            break;
        case store::FieldType::Date:
            dia.setValue(field.name, QDate(2004, 3, 10));
            break;
        case store::FieldType::Alpha:
            dia.setValue(field.name, QStringLiteral("Outros débitos %1").arg(n));
            break;
        // Fields of any other type are left unset by this loop.
        default:
            break;
        }
    }
    // Key and type fields are written after the loop so its generic values do not stay in them.
    dia.setValue(u"CDINSCEST", kIe);
    dia.setValue(u"DTREF", kRef);
    dia.setValue(u"STTIPO", 0);
    dia.setValue(u"DIATIPO", 0);
    // Six copies of the sentence, 270 characters in all.
    dia.setValue(u"DSOBSER", QStringLiteral("Observações do contribuinte sobre o período. ").repeated(6));
    doc.declaration = dia;

    // 62 lines numbered 1010 to 1071, each amount raised by the line index so no two lines are
    // alike.
    for (int line = 0; line < 62; ++line) {
        store::Record row(store::tableDef(u"KADDIA2.DB"));
        row.setValue(u"CDINSCEST", kIe);
        row.setValue(u"DTREF", kRef);
        row.setValue(u"NRLINHA", QString::number(1010 + line));
        row.setValue(u"VLCONTABIL", 15432.17 + line);
        row.setValue(u"VLBASE", 12000.5 + line);
        row.setValue(u"VLIMPOSTO", 2040.09 + line);
        row.setValue(u"VLISENTOS", 310.0 + line);
        row.setValue(u"VLOUTROS", 81.33 + line);
        doc.lines << row;
    }
    return doc;
}

void BM_ControlCodeDia62InMemory(benchmark::State &state)
{
    // The document is built once, outside the timing.
    const ControlDocument doc = diaWith62Lines();
    for (auto _ : state)
        benchmark::DoNotOptimize(controlCode(doc));
}
BENCHMARK(BM_ControlCodeDia62InMemory)->Unit(benchmark::kMicrosecond);

void BM_ControlCodeDia62Stored(benchmark::State &state)
{
    QTemporaryDir dir;
    // The work file is set before any Database is opened in this benchmark.
    store::Database::setWorkFile(dir.filePath(QStringLiteral("conexao.db")));
    const QString folder = dir.filePath(QStringLiteral("tabelas"));
    QDir().mkpath(folder);
    for (const char *table : {"KADCONTR.DB", "KADDIA.DB", "KADDIA2.DB"})
        store::createTableFile(folder, store::tableDef(QString::fromLatin1(table)));
    const ControlDocument doc = diaWith62Lines();
    {
        store::Database db(folder);
        store::Record taxpayer = *doc.taxpayer;
        store::Table(db, u"KADCONTR.DB").post(taxpayer);
        store::Record dia = doc.declaration;
        store::Table(db, u"KADDIA.DB").post(dia);
        store::Table(db, u"KADDIA2.DB").appendBatch(doc.lines);
    }
    store::Database db(folder);
    // The in-memory code of the same document is the value every stored result must equal.
    const QString expected = controlCode(doc);
    for (auto _ : state) {
        const auto code = storedControlCode(db, TipoDocumento::Dia, kIe, MesReferencia(2004, 2));
        // A stored code that differs from the in-memory one flags the run instead of timing a
        // wrong result.
        if (code != expected)
            state.SkipWithError("stored code differs from the in-memory one");
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(BM_ControlCodeDia62Stored)->Unit(benchmark::kMicrosecond);

// One page laid out like a receipt: header, identification, two boxes of rows,
// the memo block and the footer boxes.
void BM_OnePageReportToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("recibo.pdf"));
    const QString memo = QStringLiteral("Observações do contribuinte sobre o período. ").repeated(10);
    // A new canvas per iteration writes the same file again, so creating and finishing the file
    // are inside the timing.
    for (auto _ : state) {
        PdfCanvas canvas(file);
        beginReport(canvas, ReportKind::DiaReceipt);
        drawStandardHeader(canvas,
                           QStringLiteral("Recibo do DIA-ICMS - Documento de Informação e Apuração do ICMS"),
                           HeaderVersion::With);
        drawSection(canvas, {0, 15, 200, 30}, QStringLiteral("Identificação do Contribuinte"));
        // The font is set back to 7 after each section heading, before the labels and rows beneath
        // it.
        canvas.setFont(7);
        drawLabelValue(canvas, 2, 30, 18, QStringLiteral("Contribuinte"),
                       QStringLiteral("Comércio Varunga Ltda"));
        drawLabelValue(canvas, 2, 30, 20, QStringLiteral("Inscrição Estadual"), kIe);
        drawLabelValue(canvas, 2, 30, 22, QStringLiteral("Referência"), kRef);
        canvas.drawText({2, 24}, QStringLiteral("Forma de Apresentação"));
        canvas.drawText({30, 24}, presentationFormText(FormaApresentacao::OriginalNoPrazo));
        // Two boxes side by side, x 0 to 100 and 101 to 200, both from y 33 to 67.
        for (const GridRect box : {GridRect{0, 33, 100, 67}, GridRect{101, 33, 200, 67}}) {
            drawSection(canvas, box, QStringLiteral("A)Apuração do Imposto"));
            canvas.setFont(7);
            const SectionRows rows{box.x1 + 2, box.x1 + 90, box.x2 - 1};
            // Fifteen rows at y 35, 37, … 63, labelled "01" to "15" with zero padding, with
            // amounts from 1234.56 to 15 × 1234.56 = 18518.40.
            for (int i = 0; i < 15; ++i)
                drawSectionRow(canvas, rows, 35 + 2 * i,
                               QStringLiteral("%1 - Débito do Período").arg(i + 1, 2, 10, QLatin1Char('0')),
                               formatMoney(1234.56 * (i + 1)));
        }
        drawSection(canvas, {0, 108, 200, 122}, QStringLiteral("E) Informações Complementares"));
        canvas.setFont(7);
        drawMemoBlock(canvas, memo);
        // The two footer boxes split the width around x 100 and run from y 157 to 200.
        drawSection(canvas, {1, 157, 99, 200}, QStringLiteral("Declaração do Contribuinte"), 9);
        drawSection(canvas, {101, 157, 200, 200}, QStringLiteral("Recepção - Carimbo da repartição"), 9);
        canvas.endJob();
        canvas.finish();
    }
}
BENCHMARK(BM_OnePageReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace
