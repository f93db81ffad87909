/*
 * Drives GeracaoDisquete over a temporary data folder. montarLista builds a month's entries and
 * must run before gerar. gerar takes a PedidoGeracao (drive letter, selected indexes or the whole
 * group, receipts) and then refuses with a UserError, stops on pending errors, or writes the
 * delivery tables, or a ZEB archive, into the drive's folder. The prompter's messages are compared
 * as "kind|caption|text" strings. Hooks for copying, printing, the component folders and the ZEB
 * wait replace those steps in individual tests, and the last slot loads the ZEB library directly.
 */
#include "core/cp1252.h"
#include "core/paths.h"
#include "core/progress.h"
#include "core/user_error.h"
#include "delivery/arquivo_zeb.h"
#include "delivery/geracao/geracao_disquete.h"
#include "delivery/geracao_fixture.h"
#include "delivery/leitura_midia.h"
#include "delivery/pastas_entrega.h"
#include "delivery/tabelas_entrega.h"
#include "delivery/zip_archive.h"
#include "reports/control_document.h"
#include "reports/pdf_canvas.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace diads;
using namespace diads::entrega;

namespace {

// Two taxpayer inscriptions used by most slots.
const QString kIeA = QStringLiteral("081.234.56-7");
const QString kIeB = QStringLiteral("082.345.67-8");

// Asks to cancel when the generation reaches step `n`.
class ProgressoCancelando : public Progress
{
public:
    // Must be set before a step reaches cancelarNoPasso, because step() dereferences it then.
    GeracaoDisquete *geracao = nullptr;
    // -1 never matches, since passos starts at 0 and only grows; falhas resets it to -1 for the
    // later successful run.
    int cancelarNoPasso = -1;
    int passos = 0;
    void start(const QString &, int) override {}
    // Counts every step of the generation and asks for cancellation exactly when the count equals
    // cancelarNoPasso.
    void step() override
    {
        if (++passos == cancelarNoPasso)
            geracao->pedirCancelamento();
    }
    void finish() override {}
};

// pastaDaUnidade maps a drive letter to a folder, and creating that folder puts an empty disk in
// the drive.
QString unidade(QChar letra)
{
    const QString pasta = pastaDaUnidade(letra);
    QDir().mkpath(pasta);
    return pasta;
}

// Runs f and returns the UserError's caption and text joined by "|", or an empty string when
// nothing is thrown. Other exceptions pass through.
QString mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const UserError &e) {
        return e.caption() + QLatin1Char('|') + e.text();
    }
    return {};
}

// Every value of the DIA-ICMS of `ie` and of its lines, in stored order.
QVariantList registrosDia(store::Database &db, const QString &ie)
{
    // Reads kaddia, then kaddia2, both in rowid order, and flattens every column value into one
    // list, so any value that changed makes two snapshots differ.
    QVariantList valores;
    for (const char *tabela : {"kaddia", "kaddia2"}) {
        for (const store::Row &r :
             db.select(QStringLiteral("select * from %1 where CDINSCEST = :ie order by rowid")
                           .arg(QLatin1String(tabela)),
                       {{QStringLiteral("ie"), ie}})) {
            for (int i = 0; i < r.size(); ++i)
                valores << r.value(i);
        }
    }
    return valores;
}

// Turns the reader's table and count pairs into a map for comparison. A repeated table name would
// keep its last count.
QMap<QString, int> contagens(const LeituraMidia &l)
{
    QMap<QString, int> m;
    for (const auto &[tabela, n] : l.contagens)
        m.insert(tabela, n);
    return m;
}

} // namespace

class TestGeracaoDisquete : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh data folder per slot, removed again in cleanup.
    void init() { m_dados = std::make_unique<test::TempDataFolder>(); }
    void cleanup() { m_dados.reset(); }

    // A taxpayer with the three kinds of a month lists three entries, in the
    // order DIA-ICMS, DS-MEE, coffee; each entry has its fixed-width label.
    void lista()
    {
        store::Database &db = m_dados->db();
        test::gravarContribuinte(db, test::contribuinte(kIeB));
        test::gravarContribuinte(db, test::contribuinte(kIeA));
        test::gravarCafe(db, kIeA, QStringLiteral("200403"));
        test::gravarDsMee(db, kIeA, QStringLiteral("200403"));
        test::gravarDia(db, kIeA, QStringLiteral("03/2004"), 0);
        test::gravarDia(db, kIeB, QStringLiteral("03/2004"), 2);
        test::gravarDia(db, kIeB, QStringLiteral("04/2004"), 1);
        test::FakePrompter p;
        NoProgress progresso;
        GeracaoDisquete g(db, p, progresso, ModoGeracao::Disquete);
        // " 3/2004" is normalised and returned as "03/2004". The 04/2004 DIA stays out, and kIeA's
        // entries come first although kIeB was recorded first. kIeB's DIA with stored code 2 lists
        // as "DS Ind." under its nine-character label.
        QCOMPARE(g.montarLista(QStringLiteral(" 3/2004")), QStringLiteral("03/2004"));
        QCOMPARE(g.textosLista(), (QStringList{
                                      QStringLiteral("DIA-ICMS 081.234.56-7 Comércio 081.234.56-7"),
                                      QStringLiteral("DS-MEE   081.234.56-7 Comércio 081.234.56-7"),
                                      QStringLiteral("CAFÉ     081.234.56-7 Comércio 081.234.56-7"),
                                      QStringLiteral("DS Ind.  082.345.67-8 Comércio 082.345.67-8"),
                                  }));
        QVERIFY(p.messages.isEmpty());

        // A month without documents empties the list and only informs, without throwing.
        g.montarLista(QStringLiteral("05/2004"));
        QVERIFY(g.entradas().isEmpty());
        QCOMPARE(p.messages,
                 QStringList{QStringLiteral("Information|Informação|Mes de Referência não encontrado!")});
        // A month after 12/2005 throws a UserError instead.
        QCOMPARE(mensagem([&] { g.montarLista(QStringLiteral("01/2006")); }),
                 QStringLiteral(
                     "Erro!|Para enviar referências posteriores a 12/2005, utilize o programa da PAVEX."));
    }

    // Refusals before anything is verified or written; the drive stays as it was.
    void recusas_data()
    {
        QTest::addColumn<QChar>("letra");
        QTest::addColumn<bool>("montar");
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("disco"); // "", "ausente", or a file to put on it
        QTest::addColumn<QString>("esperada");
        // The message for a request that selects nothing.
        const QString incompletos = QStringLiteral("Erro!|Dados Incompletos para geração.");
        // %1: the drive as messages name it, with its folder.
        const QString formatado = QStringLiteral("Erro!|Insira um disco formatado no drive %1!");
        // Drive C is refused whatever else the request holds.
        QTest::newRow("drive C") << QChar('C') << true << true << ""
                                 << "Erro!|O Drive tem que ser A: ou B:";
        QTest::newRow("nothing chosen") << QChar('A') << true << false << "" << incompletos;
        // grupoInteiro without a list built by montarLista still counts as incomplete data.
        QTest::newRow("whole group before the list") << QChar('A') << false << true << "" << incompletos;
        QTest::newRow("no disk") << QChar('B') << true << true << "ausente" << formatado;
        // Any entry already on the drive, even an empty foreign file or a hidden one, makes the
        // disk count as not formatted.
        QTest::newRow("a foreign file") << QChar('A') << true << true << "carta.txt" << formatado;
        QTest::newRow("a hidden file") << QChar('A') << true << true << ".oculto" << formatado;
    }
    void recusas()
    {
        QFETCH(QChar, letra);
        QFETCH(bool, montar);
        QFETCH(bool, grupo);
        QFETCH(QString, disco);
        QFETCH(QString, esperada);
        store::Database &db = m_dados->db();
        test::gravarContribuinte(db, test::contribuinte(kIeA));
        test::gravarDiaGeracao(db, kIeA);
        const QString pasta = pastaDaUnidade(letra);
        // "ausente" leaves the folder uncreated, which is a drive without a disk.
        if (disco != QLatin1String("ausente"))
            QDir().mkpath(pasta);
        if (!disco.isEmpty() && disco != QLatin1String("ausente")) {
            QFile f(QDir(pasta).filePath(disco));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Snapshot of the drive, to prove the refusal left it unchanged.
        const QStringList antes = test::conteudo(pasta);
        test::FakePrompter p;
        NoProgress progresso;
        GeracaoDisquete g(db, p, progresso, ModoGeracao::Disquete);
        if (montar)
            g.montarLista(test::kMesGeracao);
        PedidoGeracao pedido;
        pedido.unidade = letra;
        pedido.grupoInteiro = grupo;
        // The expected text gets the drive's description in place of %1, as the message shows it.
        QCOMPARE(mensagem([&] { g.gerar(pedido); }),
                 esperada.replace(QStringLiteral("%1"), paths().describeDrive(letra)));
        QCOMPARE(test::conteudo(pasta), antes);
        QVERIFY(p.messages.isEmpty()); // nothing was verified
    }

    // A medium of two taxpayers: the chosen documents only, the taxpayer and the
    // month's VRTE once each, the control codes of the data folder's documents;
    // read back whole. "Para o grupo inteiro" after the list takes every entry.
    void gravaEle()
    {
        store::Database &db = m_dados->db();
        test::gravarContribuinte(db, test::contribuinte(kIeA));
        test::gravarContribuinte(db, test::contribuinte(kIeB));
        test::gravarContribuinte(db, test::contribuinte(QStringLiteral("083.456.78-9")));
        // Two VRTE months are stored, but only 200403 belongs to the generated month, so UFIR.DB
        // gets one row.
        test::gravarVrte(db, QStringLiteral("200403"), 1.5);
        test::gravarVrte(db, QStringLiteral("200402"), 1.4);
        test::gravarDiaGeracao(db, kIeA);
        test::gravarCafeGeracao(db, kIeA, 2, 3);
        test::gravarDiaGeracao(db, kIeB);
        // The 02/2004 DIA must not reach KADDIA.DB, which ends with two rows, one per taxpayer.
        test::gravarDia(db, kIeA, QStringLiteral("02/2004"), 0, 5); // another month stays out
        const QString pasta = unidade('A');
        test::FakePrompter p;
        NoProgress progresso;
        GeracaoDisquete g(db, p, progresso, ModoGeracao::Disquete);
        g.montarLista(test::kMesGeracao);
        PedidoGeracao pedido;
        pedido.grupoInteiro = true;
        const ResultadoGeracao r = g.gerar(pedido);
        QCOMPARE(r.situacao, ResultadoGeracao::Situacao::Gerada);
        QCOMPARE(p.messages.last(),
                 QStringLiteral("Information|Informação|Geração do disquete realizada com sucesso!"));
        QCOMPARE(r.documentos.size(), 3);
        const MesReferencia mes = *MesReferencia::fromMMAAAA(test::kMesGeracao);
        // The documents come in this order: kIeA's DIA, kIeA's coffee, then kIeB's DIA. Each
        // carries the control code stored for it.
        QCOMPARE(r.documentos.at(0).codigo, *reports::storedControlCode(db, TipoDocumento::Dia, kIeA, mes));
        QCOMPARE(r.documentos.at(1).codigo, *reports::storedControlCode(db, TipoDocumento::Cafe, kIeA, mes));
        QCOMPARE(r.documentos.at(2).codigo, *reports::storedControlCode(db, TipoDocumento::Dia, kIeB, mes));

        QStringList tabelas = tabelasEntrega();
        tabelas.sort();
        // The drive holds exactly the eight delivery tables, and the work folder is left empty.
        QCOMPARE(test::conteudo(pasta), tabelas);
        QVERIFY(test::conteudo(pastaTrabalho()).isEmpty());
        const int linhas =
            db.scalar(QStringLiteral("select count(*) from kaddia2 where DTREF = '03/2004'")).toInt();
        QVERIFY(linhas > 0);
        const LeituraMidia l = lerMidia(pasta, true);
        QVERIFY(l.utilizavel);
        // Three certificates and two items from gravarCafeGeracao, two taxpayers because the third
        // has no document, and no DS-MEE row.
        const QMap<QString, int> esperado{
            {QStringLiteral("CERTIFIC.DB"), 3},     {QStringLiteral("DECCAFE.DB"), 1},
            {QStringLiteral("DIASIMPL.DB"), 0},     {QStringLiteral("MOVCAFE.DB"), 2},
            {QStringLiteral("KADCONTR.DB"), 2},     {QStringLiteral("KADDIA.DB"), 2},
            {QStringLiteral("KADDIA2.DB"), linhas}, {QStringLiteral("UFIR.DB"), 1}};
        QCOMPARE(contagens(l), esperado);
    }

    // The receipts' file is written and closed before success is reported.
    void recibosAntesDoSucesso()
    {
        store::Database &db = m_dados->db();
        test::gravarContribuinte(db, test::contribuinte(kIeA));
        test::gravarDiaGeracao(db, kIeA);
        unidade('A');
        const QString pdf = QDir(m_dados->root().path()).filePath(QStringLiteral("recibos.pdf"));
        // Inspects the PDF at the moment the success message is shown: it must open and end with
        // %%EOF once trimmed.
        struct PrompterDoSucesso : test::FakePrompter
        {
            QString arquivo;
            bool inteiro = false;
            void information(const QString &caption, const QString &text) override
            {
                QFile f(arquivo);
                inteiro = f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("%%EOF");
                FakePrompter::information(caption, text);
            }
        } p;
        p.arquivo = pdf;
        NoProgress progresso;
        GeracaoDisquete g(db, p, progresso, ModoGeracao::Disquete);
        std::unique_ptr<reports::PdfCanvas> canvas;
        // The first callback creates a PdfCanvas on the file and hands it out. The second destroys
        // the canvas.
        g.definirImpressao(
            [&](GeracaoDisquete::Impresso) {
                canvas = std::make_unique<reports::PdfCanvas>(pdf);
                return canvas.get();
            },
            [&] { canvas.reset(); });
        g.montarLista(test::kMesGeracao);
        PedidoGeracao pedido;
        // Only entry 0, kIeA's DIA, with receipts printed.
        pedido.selecionadas = {0};
        pedido.recibos = true;
        QCOMPARE(g.gerar(pedido).situacao, ResultadoGeracao::Situacao::Gerada);
        QCOMPARE(p.messages.last(),
                 QStringLiteral("Information|Informação|Geração do disquete realizada com sucesso!"));
        QVERIFY(p.inteiro);
    }

    // Pending errors refuse the generation with the entry's message; a report
    // with only observations goes on with OK and stops everything with Cancelar:
    // the first document stays verified, and those after it are neither
    // verified nor corrected.
    void pendencias_data()
    {
        QTest::addColumn<bool>("erros");
        QTest::addColumn<bool>("respostaRelatorio");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<bool>("fechar");
        // With errors, kIeA's empty quadro C gives Pendencias and the dialog stays open. With
        // observations only, OK generates and Cancelar interrupts, and both close the dialog.
        QTest::newRow("errors") << true << true << int(ResultadoGeracao::Situacao::Pendencias) << false;
        QTest::newRow("observations, OK") << false << true << int(ResultadoGeracao::Situacao::Gerada) << true;
        QTest::newRow("observations, Cancelar")
            << false << false << int(ResultadoGeracao::Situacao::Interrompida) << true;
    }
    void pendencias()
    {
        QFETCH(bool, erros);
        QFETCH(bool, respostaRelatorio);
        QFETCH(int, situacao);
        QFETCH(bool, fechar);
        store::Database &db = m_dados->db();
        test::gravarContribuinte(db, test::contribuinte(kIeA));
        test::gravarContribuinte(db, test::contribuinte(kIeB));
        const QString kIeC = QStringLiteral("083.456.78-9");
        test::gravarContribuinte(db, test::contribuinte(kIeC));
        // kIeA's DIA carries either an error or a single observation, never both. B and C are
        // clean.
        test::gravarDiaGeracao(db, kIeA, !erros, erros);
        test::gravarDiaGeracao(db, kIeB);
        test::gravarDiaGeracao(db, kIeC);
        // A stock description the verification writes back.
        db.exec(QStringLiteral("update kaddia set DSOUTROS36 = 'outra'"));
        const QVariantList antesA = registrosDia(db, kIeA);
        const QVariantList antesB = registrosDia(db, kIeB);
        const QVariantList antesC = registrosDia(db, kIeC);
        const QString pasta = unidade('A');
        test::FakePrompter p;
        // The single answer given to the verification report.
        p.reportAnswers = {respostaRelatorio};
        NoProgress progresso;
        GeracaoDisquete g(db, p, progresso, ModoGeracao::Disquete);
        g.montarLista(test::kMesGeracao);
        PedidoGeracao pedido;
        pedido.selecionadas = {0, 1, 2};
        const ResultadoGeracao r = g.gerar(pedido);
        QCOMPARE(int(r.situacao), situacao);
        QCOMPARE(r.fecharDialogo, fechar);
        // kIeA's DIA is verified in every row.
        QVERIFY(registrosDia(db, kIeA) != antesA);
        // After Cancelar only kIeA's report was shown, and B and C stay untouched.
        if (r.situacao == ResultadoGeracao::Situacao::Interrompida) {
            QCOMPARE(p.messages, QStringList{QStringLiteral("Report|") + kIeA});
            QCOMPARE(registrosDia(db, kIeB), antesB);
            QCOMPARE(registrosDia(db, kIeC), antesC);
        } else {
            // Otherwise the last document is verified too, even when kIeA's errors end up refusing
            // the generation.
            QVERIFY(registrosDia(db, kIeC) != antesC);
        }
        QVERIFY(p.messages.contains(QStringLiteral("Report|") + kIeA));
        if (erros)
            QVERIFY(p.messages.contains(QStringLiteral("Error|Atenção!|Pendências foram encontradas no DIA "
                                                       "081.234.56-7 do mes 03/2004: Não é possivel gerar o "
                                                       "disquete enquanto existirem pendências.")));
        // Nothing reaches the drive unless the generation succeeded.
        if (r.situacao != ResultadoGeracao::Situacao::Gerada)
            QVERIFY(test::conteudo(pasta).isEmpty());
    }

    // A write failure, a confirmed cancellation or a read-only drive leave the
    // drive empty, with a clear message, and a later generation succeeds.
    void falhas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("write failure") << "falha";
        QTest::newRow("cancelled while copying") << "cancelada";
        QTest::newRow("read-only drive") << "somente-leitura";
    }
    void falhas()
    {
        QFETCH(QString, caso);
        store::Database &db = m_dados->db();
        test::gravarContribuinte(db, test::contribuinte(kIeA));
        test::gravarDiaGeracao(db, kIeA);
        const QString pasta = unidade('A');
        test::FakePrompter p;
        ProgressoCancelando progresso;
        GeracaoDisquete g(db, p, progresso, ModoGeracao::Disquete);
        progresso.geracao = &g;
        g.montarLista(test::kMesGeracao);
        PedidoGeracao pedido;
        pedido.grupoInteiro = true;
        QString esperada;
        int copias = 0; // outlives the copy function, which runs in gerar() below
        if (caso == QLatin1String("falha")) {
            // The first two copies go through copiarSincronizado. The third call makes the count 3
            // and fails without copying.
            g.definirCopia([&copias](const QString &origem, const QString &destino) {
                return ++copias < 3 && copiarSincronizado(origem, destino);
            });
            esperada =
                QStringLiteral("Erro!|Não foi possível gravar no drive %1. O disquete não foi gerado e o que "
                               "já estava gravado foi removido.")
                    .arg(paths().describeDrive(QLatin1Char('A')));
        } else if (caso == QLatin1String("cancelada")) {
            // After the verification, the tables, the document, its three tables
            // and two files copied onto the drive.
            progresso.cancelarNoPasso = 1 + 8 + 1 + 3 + 2;
        } else {
            // The folder loses write permission and is marked immutable with chattr. If chattr
            // fails and the folder is still writable, the slot is skipped.
            QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner);
            if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), pasta}) != 0 &&
                QFileInfo(pasta).isWritable())
                QSKIP("no way to make a folder read-only here");
            esperada =
                QStringLiteral("Erro!|Não é possível gravar no drive %1. Verifique se o disco está protegido "
                               "contra gravação.")
                    .arg(paths().describeDrive(QLatin1Char('A')));
        }
        // A confirmed cancellation throws GeracaoCancelada, not a UserError. It is caught inside,
        // so mensagem returns empty in that case.
        bool cancelada = false;
        const QString m = mensagem([&] {
            try {
                g.gerar(pedido);
            } catch (const GeracaoCancelada &) {
                cancelada = true;
            }
        });
        // Permissions are restored before any check, so a failing check cannot leave an immutable
        // folder behind.
        if (caso == QLatin1String("somente-leitura")) {
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), pasta});
            QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        if (caso == QLatin1String("cancelada")) {
            QVERIFY(cancelada);
            // The last two prompts are the cancel confirmation and the warning that the generation
            // is incomplete.
            QCOMPARE(p.messages.mid(p.messages.size() - 2),
                     (QStringList{
                         QStringLiteral("Question|Atenção|Deseja realmente cancelar a geração do disquete!"),
                         QStringLiteral("Error|Atenção|Geração do Disquete não esta completa!")}));
        } else {
            QCOMPARE(m, esperada);
        }
        // In every case the drive ends empty and success is never announced.
        QVERIFY(test::conteudo(pasta).isEmpty());
        QVERIFY(!p.messages.contains(
            QStringLiteral("Information|Informação|Geração do disquete realizada com sucesso!")));

        // Clearing the copy hook and the cancel step lets the same GeracaoDisquete generate a
        // medium that can be read.
        g.definirCopia({});
        progresso.cancelarNoPasso = -1;
        QCOMPARE(g.gerar(pedido).situacao, ResultadoGeracao::Situacao::Gerada);
        QVERIFY(lerMidia(pasta, true).utilizavel);
    }

    // ZEB mode: the receipt file's exact lines, the ZEB file written to the chosen
    // drive (B:, while A: stays empty), its manifest read back without any secret,
    // and its tables usable.
    void zeb()
    {
        store::Database &db = m_dados->db();
        test::gravarContribuinte(db, test::contribuinte(kIeA));
        test::gravarContribuinte(db, test::contribuinte(kIeB));
        test::gravarVrte(db, QStringLiteral("200403"), 1.5);
        test::gravarDiaGeracao(db, kIeA);
        test::gravarCafeGeracao(db, kIeA);
        test::gravarDiaGeracao(db, kIeB);
        // With STORIGINAL '1', the coffee line of the receipt below reads "RET. NO PRAZO" while
        // the DIA reads "ORIG. NO PRAZO".
        db.exec(QStringLiteral("update deccafe set STORIGINAL = '1'"));
        const QString a = unidade('A');
        const QString b = unidade('B');
        test::FakePrompter p;
        NoProgress progresso;
        GeracaoDisquete g(db, p, progresso, ModoGeracao::Zeb);
        // DIADS_ZEB_DIR is a build-time macro naming the folder that holds the component.
        g.definirPastasComponente({QStringLiteral(DIADS_ZEB_DIR)});
        // A wait of zero keeps the ZEB run from pausing.
        g.definirEsperaZeb(0);
        g.montarLista(test::kMesGeracao);
        PedidoGeracao pedido;
        pedido.unidade = QLatin1Char('B');
        // Entries 0 and 1 are kIeA's DIA and coffee, so kIeB's DIA stays out.
        pedido.selecionadas = {0, 1};
        QCOMPARE(g.gerar(pedido).situacao, ResultadoGeracao::Situacao::Gerada);

        const MesReferencia mes = *MesReferencia::fromMMAAAA(test::kMesGeracao);
        const QString codigoDia = *reports::storedControlCode(db, TipoDocumento::Dia, kIeA, mes);
        const QString codigoCafe = *reports::storedControlCode(db, TipoDocumento::Cafe, kIeA, mes);
        QFile rcb(arquivoRecibo());
        QVERIFY(rcb.open(QIODevice::ReadOnly));
        const QByteArray bytes = rcb.readAll();
        const QStringList esperado{
            QStringLiteral("MÊS DE REFERÊNCIA: 03/2004"),
            QStringLiteral("INSCRIÇÃO    DOCUMENTO  TIPO                CONTROLE    RAZÃO SOCIAL"),
            QStringLiteral(
                "------------ ---------- ------------------- ----------- --------------------------"),
            QStringLiteral("081.234.56-7 DIA-ICMS   ORIG. NO PRAZO      ") + codigoDia +
                QStringLiteral(" Comércio 081.234.56-7"),
            QStringLiteral("081.234.56-7 CAFÉ       RET. NO PRAZO       ") + codigoCafe +
                QStringLiteral(" Comércio 081.234.56-7"),
            QString(),
            QStringLiteral("Apontamos o recebimento do arquivo descrito acima. Para sua"),
            QStringLiteral("maior segurança quanto à entrega de seus documentos, recomendamos"),
            QStringLiteral("verificar na caixa postal que V.Sa. escolheu quando da transmissão"),
            QStringLiteral("do arquivo, os recibos definitivos dos documentos recebidos."),
            QString(),
            QStringLiteral("Comprovante de transmissão representativo de documentos(sem valor"),
            QStringLiteral("fiscal). Este comprovante será substituído pelo recibo definitivo após"),
            QStringLiteral("o processamento das informações."),
            QString(),
        };
        // The receipt is CP1252 text with CRLF after every line, including the final empty one.
        QCOMPARE(bytes, toCp1252(QString(esperado.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));

        QVERIFY(test::conteudo(a).isEmpty());
        // Only DIADSCAFE.ZEB goes to B, A stays empty, and the work folder is cleared.
        QCOMPARE(test::conteudo(b), QStringList{QStringLiteral("DIADSCAFE.ZEB")});
        QVERIFY(test::conteudo(pastaTrabalho()).isEmpty());
        const std::optional<ManifestoZeb> m =
            lerManifestoZeb(QDir(b).filePath(QStringLiteral("DIADSCAFE.ZEB")));
        QVERIFY(m);
        QCOMPARE(m->versao, 1);
        QCOMPARE(m->sistema, QStringLiteral("DIA"));
        QCOMPARE(m->parametros.value(QStringLiteral("08")), QStringLiteral("1"));
        QCOMPARE(m->parametros.value(QStringLiteral("12")), QStringLiteral("VG"));
        // The component's file list order: KADDIA2.DB before KADDIA.DB.
        QStringList nomes;
        for (const auto &a : m->arquivos)
            nomes << a.nome;
        QCOMPARE(nomes, QStringList({QStringLiteral("CERTIFIC.DB"), QStringLiteral("DECCAFE.DB"),
                                     QStringLiteral("DIASIMPL.DB"), QStringLiteral("MOVCAFE.DB"),
                                     QStringLiteral("KADCONTR.DB"), QStringLiteral("KADDIA2.DB"),
                                     QStringLiteral("KADDIA.DB"), QStringLiteral("UFIR.DB"),
                                     QStringLiteral("RECIBO.RCB")}));
        // The last listed file is RECIBO.RCB, and its recorded size equals the receipt bytes read
        // above.
        QCOMPARE(m->arquivos.last().tamanho, qint64(bytes.size()));

        QTemporaryDir dentro;
        QVERIFY(extrairZip(QDir(b).filePath(QStringLiteral("DIADSCAFE.ZEB")), dentro.path()));
        for (const QString &nome : QDir(dentro.path()).entryList(QDir::Files)) {
            QFile f(QDir(dentro.path()).filePath(nome));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray conteudo = f.readAll();
            // Every extracted file is searched for three byte strings that must not appear. A
            // failure names the file.
            for (const char *segredo : {"YQ_TDNMWKZO", "VEZ-IV-EZIR", "LMHI#db#SHAPL"})
                QVERIFY2(!conteudo.contains(segredo), qPrintable(nome));
        }
        const LeituraMidia l = lerMidia(dentro.path(), true);
        QVERIFY(l.utilizavel);
        // One KADDIA row and one DECCAFE row, since only kIeA's two documents were chosen.
        QCOMPARE(contagens(l).value(QStringLiteral("KADDIA.DB")), 1);
        QCOMPARE(contagens(l).value(QStringLiteral("DECCAFE.DB")), 1);
    }

    // Without the component the Part's message, and nothing on the drive.
    void zebSemComponente()
    {
        store::Database &db = m_dados->db();
        test::gravarContribuinte(db, test::contribuinte(kIeA));
        test::gravarDiaGeracao(db, kIeA);
        const QString a = unidade('A');
        test::FakePrompter p;
        NoProgress progresso;
        GeracaoDisquete g(db, p, progresso, ModoGeracao::Zeb);
        // The root folder holds no component, so loading it fails with a UserError and nothing is
        // written.
        g.definirPastasComponente({m_dados->root().path()});
        g.definirEsperaZeb(0);
        g.montarLista(test::kMesGeracao);
        PedidoGeracao pedido;
        pedido.grupoInteiro = true;
        QCOMPARE(
            mensagem([&] { g.gerar(pedido); }),
            QStringLiteral(
                "Erro|Problemas ao tentar carregar GeraMidiaZeb.dll - Não foi possível gerar o arquivo!"));
        QVERIFY(test::conteudo(a).isEmpty());
    }

    // The component itself: a list whose paths hold "," or ";" is refused, and
    // its error text never passes 254 bytes and the terminating zero.
    void componente()
    {
        // Loads the component library from DIADS_ZEB_DIR without going through GeracaoDisquete.
        QLibrary biblioteca(QStringLiteral(DIADS_ZEB_DIR "/libGerarMidiaZEB.so"));
        using Funcao = int (*)(const char *, const char *, const char *, const char *, const char *,
                               const char *, const char *, const char *, const char *, const char *,
                               const char *, const char *, const char *, const char *, char *);
        // The entry point takes fourteen input strings and a caller-owned error buffer, and
        // returns 1 here on every refusal.
        const auto gerar = reinterpret_cast<Funcao>(biblioteca.resolve("GerarMidiaZebEx"));
        QVERIFY(gerar);
        QTemporaryDir pasta;
        const QByteArray saida = QFile::encodeName(pasta.filePath(QStringLiteral("X.ZEB")));
        const QByteArray recibo = QFile::encodeName(pasta.filePath(QStringLiteral("R.RCB")));
        // Fixes every argument except the file list and the error buffer.
        const auto chamar = [&](const QByteArray &lista, char *erro) {
            return gerar(lista.constData(), saida.constData(), recibo.constData(), "a", "DIA", "b", "c", "1",
                         "7", "2", "5", "VG", "", "", erro);
        };
        // A comma in a path, a semicolon in a path, an unknown type "XX" and an empty list are
        // each refused with a non-empty message.
        for (const QByteArray &lista :
             {QByteArray("/tmp/a,b/KADDIA.DB,DB,0;"), QByteArray("/tmp/a;b/KADDIA.DB,DB,0;"),
              QByteArray("/tmp/KADDIA.DB,XX,0;"), QByteArray()}) {
            std::array<char, 300> erro;
            // Filling with '#' makes any byte written past the terminator visible.
            erro.fill('#');
            QCOMPARE(chamar(lista, erro.data()), 1);
            QVERIFY(qstrlen(erro.data()) > 0);
        }
        // A missing file whose name makes the message long.
        const QByteArray longo = QFile::encodeName(pasta.filePath(QString(240, QLatin1Char('x')))) + ",DB,0;";
        std::array<char, 300> erro;
        erro.fill('#');
        QCOMPARE(chamar(longo, erro.data()), 1);
        QCOMPARE(qstrlen(erro.data()), size_t(254));
        QCOMPARE(erro[255], '#');
        // A refused call creates no output file.
        QVERIFY(!QFileInfo::exists(QString::fromUtf8(saida)));
        biblioteca.unload();
    }

private:
    // Recreated by init and destroyed by cleanup for each slot.
    std::unique_ptr<test::TempDataFolder> m_dados;
};

// The receipts are drawn with fonts: a QGuiApplication.
QTEST_MAIN(TestGeracaoDisquete)
#include "test_geracao_disquete.moc"
