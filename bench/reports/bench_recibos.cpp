// Receipts to PDF: one DIA-ICMS receipt page laid out and rendered, and batches
// of receipts (two copies each) into one file, with the process's resident
// memory after each batch to show it stays flat in the number of pages.

#include "reports/pdf_canvas.h"
#include "reports/recibos.h"
#include "reports/tabelas_recibo.h"
#include "store/catalogue.h"
#include "store/data_folder.h"
#include "store/database.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace diads;
using namespace diads::reports;

namespace {

const QString kIe = QStringLiteral("081.234.56-7");

// A folder with the reference tables (the line layouts among them), made once.
struct Referencias
{
    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;
    Referencias()
    {
        const QString pasta = dir.filePath(QStringLiteral("TABELAS"));
        store::createDataFolder(pasta);
        db = std::make_unique<store::Database>(pasta);
    }
};

Referencias &referencias()
{
    static Referencias r;
    return r;
}

// A fully filled DIA-ICMS of 03/2004 with the 62 lines of its layout.
DocumentoImpresso diaCompleta()
{
    ControlDocument doc;
    doc.kind = TipoDocumento::Dia;
    store::Record taxpayer(store::tableDef(u"KADCONTR.DB"));
    taxpayer.setValue(u"NRINSCEST", kIe);
    taxpayer.setValue(u"DSRAZAOSOC", QStringLiteral("Comércio de Alimentos Varunga Ltda"));
    taxpayer.setValue(u"TPDOC", 0);
    doc.taxpayer = taxpayer;
    const store::TableDef &def = store::tableDef(u"KADDIA.DB");
    store::Record dia(def);
    int n = 0;
    for (const store::FieldDef &field : def.fields) {
        ++n;
        if (field.type == store::FieldType::Number)
            dia.setValue(field.name, 1234.56 * n);
        else if (field.type == store::FieldType::Date)
            dia.setValue(field.name, QDate(2004, 4, 10));
        else if (field.type == store::FieldType::Memo)
            dia.setValue(field.name,
                         QStringLiteral("Observações do contribuinte sobre o período. ").repeated(10));
        else
            dia.setValue(field.name, QStringLiteral("Outros %1").arg(n));
    }
    dia.setValue(u"CDINSCEST", kIe);
    dia.setValue(u"DTREF", QStringLiteral("03/2004"));
    dia.setValue(u"STTIPO", 0);
    dia.setValue(u"DIATIPO", 0);
    doc.declaration = dia;
    const store::TableDef &linhaDef = store::tableDef(u"KADDIA2.DB");
    for (const store::Row &row : referencias().db->select(QStringLiteral(
             "select idkaddia2 from defscfop where tpcfop = '1' and dtinicial = '2004-01-01' order by 1"))) {
        store::Record l(linhaDef);
        l.setValue(u"CDINSCEST", kIe);
        l.setValue(u"DTREF", QStringLiteral("03/2004"));
        l.setValue(u"NRLINHA", row.value(0).toString());
        for (const char16_t *campo : {u"VLCONTABIL", u"VLBASE", u"VLIMPOSTO", u"VLISENTOS", u"VLOUTROS"})
            l.setValue(QStringView(campo), 1000.0 + doc.lines.size());
        doc.lines << l;
    }
    return {doc, std::nullopt};
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// One receipt page: layout and rendering into its own PDF file.
void BM_ReciboDiaPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("recibo.pdf"));
    const DocumentoImpresso doc = diaCompleta();
    TabelasRecibo tabelas(*referencias().db);
    for (auto _ : state) {
        PdfCanvas canvas(file);
        imprimirRecibo(canvas, doc, tabelas, 1);
        canvas.finish();
    }
}
BENCHMARK(BM_ReciboDiaPdf)->Unit(benchmark::kMillisecond);

// state.range(0) receipts, two copies each, into one PDF.
void BM_RecibosEmLote(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("recibos.pdf"));
    const DocumentoImpresso doc = diaCompleta();
    TabelasRecibo tabelas(*referencias().db);
    for (auto _ : state) {
        PdfCanvas canvas(file);
        for (int i = 0; i < state.range(0); ++i)
            imprimirRecibo(canvas, doc, tabelas, 2);
        canvas.finish();
        state.counters["rss_mb"] = residentMegabytes();
    }
    state.counters["pages"] = double(2 * state.range(0));
    state.counters["pdf_mb"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RecibosEmLote)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
