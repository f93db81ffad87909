/*
 * Times registry work on the shared generated folder: listing one taxpayer's documents, deleting
 * and restoring a declaration, and checking a million formatted IE, CNPJ and CPF numbers. The
 * benchmarks that change the folder put it back, the delete within each iteration and the listing
 * after the run, since the folder is shared with other benchmarks.
 */
#include "generated_folder.h"

#include "core/referencia.h"
#include "documents/consulta_documentos.h"
#include "documents/exclusao_documento.h"
#include "registry/identificacao.h"
#include "store/tables.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace diads;
using namespace diads::bench;

namespace {

// A taxpayer of its own, with a document of every kind in every month from
// 01/1990 to 12/2005, added to the generated folder for the run and removed after.
const QString kConsultado = QStringLiteral("099.999.99-0");

void removerDocumentos(store::Database &db)
{
    // Every delete is limited to the rows of kConsultado.
    const QVariantMap ins{{QStringLiteral("ins"), kConsultado}};
    store::Transaction t(db);
    db.exec(QStringLiteral("delete from kaddia where CDINSCEST = :ins"), ins);
    db.exec(QStringLiteral("delete from diasimpl where NRINSCEST = :ins"), ins);
    db.exec(QStringLiteral("delete from deccafe where NRINSCEST = :ins"), ins);
    t.commit();
}

void gravarDocumentos(store::Database &db)
{
    store::Table dia(db, u"KADDIA.DB");
    store::Table mee(db, u"DIASIMPL.DB");
    store::Table cafe(db, u"DECCAFE.DB");
    QList<store::Record> dias, mees, cafes;
    // 16 years of 12 months give 192 records per table, appended in one batch each.
    for (int year = 1990; year <= 2005; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const MesReferencia mes(year, month);
            store::Record d = dia.newRecord();
            d.setValue(u"CDINSCEST", kConsultado);
            // KADDIA takes the toMMAAAA form of the month, the other two tables the toAAAAMM form.
            d.setValue(u"DTREF", mes.toMMAAAA());
            // month % 3 cycles DIATIPO through 1, 2 and 0, e.g. March gives 0.
            d.setValue(u"DIATIPO", month % 3);
            dias << d;
            store::Record m = mee.newRecord();
            m.setValue(u"NRINSCEST", kConsultado);
            m.setValue(u"DTREF", mes.toAAAAMM());
            mees << m;
            store::Record c = cafe.newRecord();
            c.setValue(u"NRINSCEST", kConsultado);
            c.setValue(u"AAMMREF", mes.toAAAAMM());
            cafes << c;
        }
    }
    dia.appendBatch(dias);
    mee.appendBatch(mees);
    cafe.appendBatch(cafes);
}

void BM_ConsultList(benchmark::State &state)
{
    store::Database db(generatedFolder().dataFolder);
    // Removing first clears rows left by a run that stopped before its final cleanup, so the 192
    // documents per table are not duplicated.
    removerDocumentos(db);
    gravarDocumentos(db);
    qsizetype rows = 0;
    for (auto _ : state) {
        const QList<LinhaConsulta> linhas = listarDocumentos(db, kConsultado);
        rows = linhas.size();
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["rows"] = double(rows);
    removerDocumentos(db);
}
BENCHMARK(BM_ConsultList)->Unit(benchmark::kMillisecond);

// Deletes a generated DIA-ICMS with its 62 lines (committed, as the consult
// dialog does); the declaration is put back outside the timing.
void BM_DeleteDia(benchmark::State &state)
{
    store::Database db(generatedFolder().dataFolder);
    store::Table dia(db, u"KADDIA.DB");
    store::Table kaddia2(db, u"KADDIA2.DB");
    int declaration = 0;
    for (auto _ : state) {
        const QString ie = inscricao(declaration % GeneratedFolder::kTaxpayers);
        const QString ref = referencia(declaration);
        // The record and its lines are read outside the timing, so only excluirDocumento is
        // measured; they are what gets written back afterwards.
        state.PauseTiming();
        const std::optional<store::Record> record = dia.find({ie, ref});
        const QList<store::Record> linhas = kaddia2.range({ie, ref});
        if (!record || linhas.size() != GeneratedFolder::kLines) {
            state.SkipWithError("generated declaration missing");
            break;
        }
        state.ResumeTiming();

        excluirDocumento(db, ie, TipoDocumento::Dia, ref);

        state.PauseTiming();
        store::Record back = *record;
        // The rowid is cleared before posting the copy back, and the declaration and its lines go
        // back in one transaction.
        back.setRowId(0);
        store::Transaction t(db);
        dia.post(back);
        kaddia2.appendBatch(linhas);
        t.commit();
        // The index wraps at kDeclarations, so a long run deletes each generated declaration in
        // turn and finds it restored when it comes round again.
        declaration = (declaration + 1) % GeneratedFolder::kDeclarations;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteDia)->Unit(benchmark::kMillisecond);

// A million random numbers of one kind as typed in the register's masks; the
// timing covers digit extraction and the check.
QStringList numeros(int digitos, const QString &mascara)
{
    // A fixed seed yields the same million numbers on every run, so counts of valid numbers are
    // comparable.
    std::mt19937 rng(20040315);
    std::uniform_int_distribution<int> digit(0, 9);
    QStringList result;
    result.reserve(1000000);
    for (int n = 0; n < 1000000; ++n) {
        QString texto = mascara;
        int d = 0;
        for (QChar &c : texto) {
            // Each '9' of the mask becomes a random digit, up to digitos of them, and the
            // punctuation stays; each mask used here has exactly digitos nines, e.g. 9 in
            // "999.999.99-9".
            if (c == QLatin1Char('9') && d < digitos) {
                c = QChar('0' + digit(rng));
                ++d;
            }
        }
        result << texto;
    }
    return result;
}

template <typename Check> void checkMillion(benchmark::State &state, const QStringList &list, Check check)
{
    int valid = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the valid numbers of one pass over the list.
        valid = 0;
        for (const QString &texto : list)
            valid += check(texto) ? 1 : 0;
        benchmark::DoNotOptimize(valid);
    }
    state.counters["valid"] = valid;
}

void BM_CheckIe(benchmark::State &state)
{
    // The static list is built once per process, before the timed loop starts.
    static const QStringList list = numeros(9, QStringLiteral("999.999.99-9"));
    checkMillion(state, list, [](const QString &t) { return inscricaoEstadualValida(digitosInscricao(t)); });
}
BENCHMARK(BM_CheckIe)->Unit(benchmark::kMillisecond);

void BM_CheckCnpj(benchmark::State &state)
{
    static const QStringList list = numeros(14, QStringLiteral("99.999.999/9999-99"));
    checkMillion(state, list, [](const QString &t) { return cnpjValido(digitosCnpj(t)); });
}
BENCHMARK(BM_CheckCnpj)->Unit(benchmark::kMillisecond);

void BM_CheckCpf(benchmark::State &state)
{
    static const QStringList list = numeros(11, QStringLiteral("999.999.999-99"));
    checkMillion(state, list, [](const QString &t) { return cpfValido(digitosCpf(t)); });
}
BENCHMARK(BM_CheckCpf)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
