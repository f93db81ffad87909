// The document list with control codes of 500 declarations, a complete send of
// a 1.44 MB diskette to the simulated server on loopback with the waits at zero,
// and the documents of one transfer among 500,000 recorded.

#include "generated_folder.h"
#include "private_root.h"
#include "prompter_silencioso.h"

#include "core/paths.h"
#include "delivery/leitura_midia.h"
#include "delivery/pastas_entrega.h"
#include "delivery/tabelas_entrega.h"
#include "internet/cliente_linha_tcp.h"
#include "internet/consulta_envios.h"
#include "internet/documentos_envio.h"
#include "internet/envio_declaracoes.h"
#include "internet/ftp_curl.h"
#include "store/tables.h"
#include "store/transaction.h"
#include "support/servidor_simulado.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace diads;
using namespace diads::bench;

namespace {

// A delivery medium in `pasta` with the first `declaracoes` DIA-ICMS of the
// generated folder, their 62 lines each and their taxpayers.
qint64 gravarMidia(const QString &dados, const QString &pasta, int declaracoes)
{
    // Clearing the folder first leaves only the tables written below, so each call rebuilds the
    // medium from nothing.
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    qint64 bytes = 0;
    for (const QString &tabela : entrega::tabelasEntrega()) {
        const store::TableDef &def = store::tableDef(tabela);
        store::createTableFile(pasta, def);
        QString onde;
        // The rowid limits take the first rows of each table: declaracoes declarations and
        // taxpayers, and kLines lines per declaration, e.g. 500 × 62 = 31000 lines; other tables
        // get an empty condition.
        if (tabela == QLatin1String("KADDIA.DB") || tabela == QLatin1String("KADCONTR.DB"))
            onde = QStringLiteral("rowid <= %1").arg(declaracoes);
        else if (tabela == QLatin1String("KADDIA2.DB"))
            onde = QStringLiteral("rowid <= %1").arg(declaracoes * GeneratedFolder::kLines);
        store::copyRows(findEntryNoCase(dados, tabela), QDir(pasta).filePath(tabela), def, onde);
        // The summed file sizes become the bytes counter of BM_EnvioCompleto.
        bytes += QFileInfo(QDir(pasta).filePath(tabela)).size();
    }
    return bytes;
}

void BM_ListaDocumentos500(benchmark::State &state)
{
    const QString dados = generatedFolder().dataFolder;
    QTemporaryDir dir;
    const QString pasta = QDir(dir.path()).filePath(QStringLiteral("A"));
    gravarMidia(dados, pasta, 500);
    store::Database disquete(pasta);
    store::Database contribuintes(dados);
    for (auto _ : state) {
        const QList<internet::DocumentoEnvio> lista = internet::listarDocumentos(disquete, contribuintes);
        if (lista.size() != 500 || lista.first().codigoControle.isEmpty())
            state.SkipWithError("lista incompleta");
    }
}

// About 1.44 MB of tables: 212 declarations of 62 lines.
constexpr int kDeclaracoesDisquete = 212;

void BM_EnvioCompleto(benchmark::State &state)
{
    const QString dados = generatedFolder().dataFolder;
    // Points the process paths at the private copy, so the data folder opened below is that copy
    // and not the shared generated one.
    privateRoot();
    test::ServidorSimulado servidor(QStringLiteral(DIADS_SERVIDOR_SIMULADO),
                                    {QStringLiteral("--conta"), QStringLiteral("12345678901:segredo")});
    // Without a running server there is nothing to send to, so the benchmark stops before timing
    // anything.
    if (!servidor.pronto()) {
        state.SkipWithError("servidor simulado não iniciou");
        return;
    }
    internet::ParametrosEnvio p;
    p.host = QStringLiteral("127.0.0.1");
    p.portaSocket = servidor.portaLinha;
    p.ftp = {
        p.host, servidor.portaFtp, QStringLiteral("FTPSendXKqrs"), QStringLiteral("qUoRxVaLtEmNpz"), true, {},
        0};
    internet::ClienteLinhaTcp linha;
    linha.setServidor(p.host, p.portaSocket);
    internet::FtpCurl ftp;
    // Says why a send did not end well.
    struct PrompterDoEnvio : PrompterSilencioso
    {
        QString ultimo;
        void warning(const QString &, const QString &t) override { ultimo = t; }
        void error(const QString &, const QString &t) override { ultimo = t; }
    } prompter;
    store::Database db(paths().dataFolder());
    internet::EnvioDeclaracoes envio(db, linha.conversa(), ftp, prompter, p);
    const QString disquete = entrega::pastaDaUnidade(QLatin1Char('A'));
    qint64 bytes = 0;
    for (auto _ : state) {
        // The medium is rewritten outside the timing, so each iteration times one send of the same
        // 212 declarations.
        state.PauseTiming();
        bytes = gravarMidia(dados, disquete, kDeclaracoesDisquete);
        state.ResumeTiming();
        // aguardarFim is only called when enviar returns true; the outcome is checked either way.
        if (envio.enviar(QStringLiteral("A"), QStringLiteral("12345678901"), QStringLiteral("segredo")))
            internet::aguardarFim(envio);
        if (envio.desfecho() != internet::DesfechoEnvio::Enviado) {
            state.SkipWithError(qPrintable(QStringLiteral("envio não concluído: ") + prompter.ultimo));
            break;
        }
    }
    // Holds the medium size of the last iteration, about 1.44 MB with 212 declarations.
    state.counters["bytes"] = double(bytes);
}

// 5,000 transfers of 100 documents each: what F_ConiNet's grid shows for one.
void BM_DocumentosDoProtocolo(benchmark::State &state)
{
    constexpr int kProtocolos = 5000;
    constexpr int kDocumentos = 100;
    QTemporaryDir dir;
    for (const char16_t *tabela : {u"PROTOCS.DB", u"DOCSTRAN.DB"})
        store::createTableFile(dir.path(), store::tableDef(QStringView(tabela)));
    store::Database db(dir.path());
    {
        store::Transaction t(db);
        // Protocol numbers 1 to 5000 come from a recursive CTE, all with the same remaining
        // values.
        db.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                               "insert into protocs select i, '2005-04-12', '09:00:00', '09:05:00', 2 from n")
                    .arg(kProtocolos));
        // i runs from 0 to 499999 giving protocol i / 100 + 1 and number 81234567 + i % 100, so i
        // = 250 gives protocol 3, number 81234617, and each protocol gets exactly 100 rows.
        db.exec(
            QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                           "insert into docstran select i / %2 + 1, 81234567 + i % %2, 1 + i % 5, 200503, "
                           "1, 123456789 from n")
                .arg(kProtocolos * kDocumentos - 1)
                .arg(kDocumentos));
        t.commit();
    }
    if (db.recordCount(u"DOCSTRAN.DB") != kProtocolos * kDocumentos)
        state.SkipWithError("DOCSTRAN.DB incompleto");
    int protocolo = 0;
    for (auto _ : state) {
        // Cycles through protocols 1, 2, … 5000 and back to 1, so consecutive iterations query
        // different protocols.
        protocolo = protocolo % kProtocolos + 1;
        const auto linhas = internet::documentosTransferidos(db, protocolo);
        // documentosTransferidos returns an optional; an empty result or one with other than 100
        // rows flags the run.
        if (!linhas || linhas->size() != kDocumentos)
            state.SkipWithError("documentos incompletos");
    }
    state.counters["linhas"] = double(db.recordCount(u"DOCSTRAN.DB"));
}

} // namespace

BENCHMARK(BM_DocumentosDoProtocolo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaDocumentos500)->Unit(benchmark::kMillisecond);
// Each iteration performs a full send, so the count is fixed at five instead of being left to the
// library.
BENCHMARK(BM_EnvioCompleto)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // The Qt application object is created before any benchmark runs and lives until they all
    // finish.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
