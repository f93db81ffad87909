/*
 * Builds a coffee-declaration data folder once and times opening the declaration, its summary, the
 * rules for a new item, the certificate-of-origin lookup and the full verification. Every
 * benchmark first calls preparar(), which points the paths at the root and generates the folder
 * only when its ".completo" marker is missing. Each benchmark then opens its own Database on
 * pasta(). gerar() writes one header, kItens items with two certificates each, and
 * kOutrasDeclaracoes × kCertificadosPorOutra certificates for other taxpayers, with every table
 * appended in batches.
 */
#include "cafe/certificado.h"
#include "cafe/documento_cafe.h"
#include "cafe/item_cafe.h"
#include "cafe/regras_item.h"
#include "cafe/resumo_cafe.h"
#include "cafe/tabelas_cafe.h"
#include "cafe/verificacao_cafe.h"
#include "core/paths.h"
#include "store/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

// The coffee declaration on a folder where one taxpayer's 03/2005 holds 1,000
// items and 2,000 certificates, and 99 other declarations bring the
// certificates to 100,000. Made once under $DIADS_BENCH_CAFE_ROOT (default
// /tmp/dia-ds-bench-cafe).

using namespace diads;
using namespace diads::cafe;

namespace {

// Each item gets two certificates, giving 2,000 for the measured declaration. The other
// declarations add 99 × 1,000 = 99,000.
constexpr int kItens = 1000;
constexpr int kOutrasDeclaracoes = 99;
constexpr int kCertificadosPorOutra = 1000;
const QString kIe = QStringLiteral("081.234.56-7");
// kRef is in AAAAMM form. The benchmarks open the same month as "03/2005".
const QString kRef = QStringLiteral("200503");

QString raiz()
{
    return qEnvironmentVariable("DIADS_BENCH_CAFE_ROOT", QStringLiteral("/tmp/dia-ds-bench-cafe"));
}

QString pasta()
{
    return raiz() + QStringLiteral("/dados");
}

// A valid certificate number made from n (its check digit appended).
QString numeroCertificado(int n)
{
    // The six-digit body is n modulo 1,000,000, zero-padded. For n = 4 it is "000004", and digits
    // 0 to 9 are then tried as the seventh until digitoVerificadorValido accepts one. If none
    // passes, '0' is appended.
    const QString seis = QStringLiteral("%1").arg(n % 1000000, 6, 10, QLatin1Char('0'));
    for (int d = 0; d <= 9; ++d) {
        const QString numero = seis + QString::number(d);
        if (digitoVerificadorValido(numero))
            return numero;
    }
    return seis + QLatin1Char('0');
}

store::Record certificado(store::Table &t, const QString &ie, const QString &ref, int seq,
                          const QString &numero, const QString &mov)
{
    store::Record r = t.newRecord();
    // Every certificate carries the fixed value 100.0 and is written into r by preencher.
    Certificado{ie, ref, seq, numero, 100.0, mov}.preencher(r);
    return r;
}

void gerar(const QString &destino)
{
    store::createDataFolder(destino);
    store::Database db(destino);
    store::Table cabecalhos(db, u"DECCAFE.DB");
    store::Table movimentos(db, u"MOVCAFE.DB");
    store::Table certificados(db, u"CERTIFIC.DB");
    // There is a single header, for kIe in kRef, so the items and certificates below all belong to
    // one declaration.
    store::Record c = cabecalhos.newRecord();
    c.setValue(u"NRINSCEST", kIe);
    c.setValue(u"AAMMREF", kRef);
    c.setValue(u"STORIGINAL", QStringLiteral("0"));
    c.setValue(u"QTGLOBINI", 5000.0);
    cabecalhos.post(c);

    QList<store::Record> itens;
    QList<store::Record> certs;
    for (int i = 1; i <= kItens; ++i) {
        ItemCafe item;
        item.nrInscEst = kIe;
        item.aammRef = kRef;
        item.nrSeq = i;
        // Items share invoice numbers in pairs: i = 1 gives 1, i = 2 and 3 give 2, i = 4 and 5
        // give 3, up to 501 for i = 1,000.
        item.nrNota = QString::number(i / 2 + 1);
        // The day is 1 + i % 28, which stays between 1 and 28 and is always a valid March date.
        item.dtNota = QDate(2005, 3, 1 + i % 28);
        item.nrInscEst2 = QStringLiteral("082000001");
        // Even items are entries ("E") and odd items are exits ("S").
        const bool entrada = i % 2 == 0;
        item.stMoviment = entrada ? QStringLiteral("E") : QStringLiteral("S");
        // cdControle cycles from "01" to "12". For example, i = 11 gives "12" and i = 12 gives
        // "01".
        item.cdControle = QStringLiteral("%1").arg(1 + i % 12, 2, 10, QLatin1Char('0'));
        item.cdLocal = QStringLiteral("56014");
        item.sgLiga = QStringLiteral("AM");
        item.tpCafe = QStringLiteral("T1");
        // Quantities range from 1 to 50 sacks.
        item.qtSacas = 1 + i % 50;
        item.cdCfop = QStringLiteral("1101");
        // Only every third item carries an ICMS value.
        if (i % 3 == 0)
            item.vlIcmsRec = 10.5;
        store::Record r = movimentos.newRecord();
        item.preencher(r);
        itens << r;
        // Two certificates per item: exits of use, entries one origin and one use.
        certs << certificado(certificados, kIe, kRef, i, numeroCertificado(2 * i), item.stMoviment);
        certs << certificado(certificados, kIe, kRef, i, numeroCertificado(2 * i + 1), QStringLiteral("S"));
    }
    movimentos.appendBatch(itens);
    for (int d = 0; d < kOutrasDeclaracoes; ++d) {
        // d = 7 gives "082.007.00-1", so each of the 99 declarations has its own inscrição.
        const QString ie = QStringLiteral("082.%1.00-1").arg(d, 3, 10, QLatin1Char('0'));
        for (int k = 0; k < kCertificadosPorOutra; ++k) {
            // n runs from 10,000 (d = 0, k = 0) to 10,000 + 98,000 + 999 = 108,999.
            const int n = 10000 + d * kCertificadosPorOutra + k;
            // These certificates are filed under 200412, numbered from sequence 1, with odd k
            // marked as exits and even k as entries.
            certs << certificado(certificados, ie, QStringLiteral("200412"), k + 1, numeroCertificado(n),
                                 k % 2 ? QStringLiteral("S") : QStringLiteral("E"));
        }
    }
    // All certificates, those of kIe and of the others, go in one batch after the loops.
    certificados.appendBatch(certs);
}

void preparar()
{
    // As a function-local static, the lambda runs once per process, on the first preparar() call.
    static const bool pronta = [] {
        setPaths(Paths(raiz()));
        QDir().mkpath(paths().programFolder());
        // The marker is written only after gerar() returns. A run stopped mid-generation therefore
        // leaves no marker, and the next run removes the partial folder and starts again.
        if (!QFileInfo::exists(pasta() + QStringLiteral("/.completo"))) {
            QDir(pasta()).removeRecursively();
            gerar(pasta());
            QFile completo(pasta() + QStringLiteral("/.completo"));
            // Opening for writing creates the empty marker file. Only its existence is checked.
            completo.open(QIODevice::WriteOnly);
        }
        return true;
    }();
    Q_UNUSED(pronta);
}

// Opening the declaration: header, 1,000 items, 2,000 certificates, the
// reference tables and the summary.
void BM_AbrirDeclaracao(benchmark::State &state)
{
    preparar();
    // The Database is opened once. Each iteration builds a new DocumentoCafe over it and loads the
    // reference from scratch.
    store::Database db(pasta());
    for (auto _ : state) {
        DocumentoCafe d(db, kIe);
        d.sairReferencia(QStringLiteral("03/2005"));
        // DoNotOptimize on the summary's balance keeps the whole open-and-summarise path from
        // being optimised away.
        benchmark::DoNotOptimize(d.resumo().saldo());
    }
}
BENCHMARK(BM_AbrirDeclaracao)->Unit(benchmark::kMillisecond);

// The summary over the open declaration's 1,000 items (the grouped certificate
// sum and the walk), and the walk alone.
void BM_Resumo(benchmark::State &state)
{
    preparar();
    store::Database db(pasta());
    DocumentoCafe d(db, kIe);
    d.sairReferencia(QStringLiteral("03/2005"));
    const TabelasCafe tabelas = TabelasCafe::ler(db);
    const bool comConsulta = state.range(0) != 0;
    const QHash<int, SomaCertificados> somas = somarCertificados(db, kIe, kRef);
    for (auto _ : state) {
        const ResumoCafe r =
            calcularResumo(d.itens(), comConsulta ? somarCertificados(db, kIe, kRef) : somas, tabelas);
        benchmark::DoNotOptimize(r.saldo());
    }
    state.SetLabel(comConsulta ? "with the grouped certificate sum" : "walk only");
}
BENCHMARK(BM_Resumo)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The rules for one new item of an invoice of its own, against 1,000 stored items.
void BM_VerificarItem(benchmark::State &state)
{
    preparar();
    store::Database db(pasta());
    DocumentoCafe d(db, kIe);
    d.sairReferencia(QStringLiteral("03/2005"));
    const TabelasCafe tabelas = TabelasCafe::ler(db);
    // The new item copies the first stored item, then takes sequence 1,001 and invoice "999999".
    // Neither is used by any generated item, whose sequences stop at 1,000 and invoices at 501.
    ItemCafe novo = d.itens().first();
    novo.nrSeq = kItens + 1;
    novo.nrNota = QStringLiteral("999999");
    novo.stMoviment = QStringLiteral("S");
    novo.cdControle = QStringLiteral("01");
    // The new item's certificates are keyed by its sequence number, the same way the rules receive
    // them.
    QHash<int, QList<Certificado>> certificados;
    certificados[novo.nrSeq] << Certificado{
        kIe, kRef, novo.nrSeq, numeroCertificado(77), 5.0, QStringLiteral("S")};
    for (auto _ : state) {
        const std::optional<RecusaItem> r =
            verificarItem(db, tabelas, {novo, nullptr, d.itens(), certificados, MesReferencia(2005, 3)});
        benchmark::DoNotOptimize(r.has_value());
    }
}
BENCHMARK(BM_VerificarItem)->Unit(benchmark::kMicrosecond);

// The certificate of origin among 100,000 certificates: a number found, one not
// found, and one with leading zeros (several stored forms looked up).
void BM_BuscarOrigem(benchmark::State &state)
{
    preparar();
    store::Database db(pasta());
    // Index 0 is the first certificate of the sixth other declaration (n = 15,000), which is
    // stored. Index 1 (n = 999,998) is above every generated n. Index 2 (n = 4) has a body of
    // "000004" and is item 2's first certificate.
    const QString numeros[] = {numeroCertificado(10000 + 5 * kCertificadosPorOutra),
                               numeroCertificado(999998), numeroCertificado(4)};
    const QString numero = numeros[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(buscarOrigem(db, numero).has_value());
    state.SetLabel(numero.toStdString());
}
// DenseRange(0, 2) registers arguments 0, 1 and 2, which index numeros above.
BENCHMARK(BM_BuscarOrigem)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// VerificarPendenciasCafe without the window.
void BM_Verificacao(benchmark::State &state)
{
    preparar();
    store::Database db(pasta());
    for (auto _ : state)
        benchmark::DoNotOptimize(verificarDeclaracaoCafe(db, kIe, kRef).has_value());
}
BENCHMARK(BM_Verificacao)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
