/*
 * Generates a delivery medium for a reference month. `montarLista` reads the month's DIA, DS and
 * Café declarations into `m_entradas`, and `gerar` works on indices into that list, so
 * `montarLista` must run first. `gerar` checks the drive, verifies each chosen document with its
 * pendency report, then rebuilds the delivery tables in the work folder with only the chosen rows.
 * Those tables are either copied to the drive through `GravacaoMidia` or, in ZEB mode, handed with
 * a receipt file to the ZEB component, which writes one file on the drive. Receipts and relation
 * are printed afterwards through the callbacks set by `definirImpressao`. Every step goes through
 * `passo`, which is also where a pending cancellation request is asked about.
 */
#include "delivery/geracao/geracao_disquete.h"

#include "cafe/verificacao_cafe.h"
#include "core/cp1252.h"
#include "core/paths.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/user_error.h"
#include "delivery/pastas_entrega.h"
#include "delivery/tabelas_entrega.h"
#include "dia/verificacao_dia.h"
#include "dia/verificacao_ds.h"
#include "documents/relatorio_pendencias.h"
#include "reports/canvas.h"
#include "reports/recibos.h"
#include "reports/relacao_documentos.h"
#include "reports/tabelas_recibo.h"
#include "shell/configuracao.h"
#include "shell/ini_file.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/table_files.h"
#include "store/table_rebuild.h"
#include "store/transaction.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <stdexcept>

namespace diads::entrega {

namespace {

// Caption of this file's own errors; the ZEB component's errors use "Erro".
const QString kErro = QStringLiteral("Erro!");

TipoDocumento tipoDa(const EntradaGeracao &e)
{
    return tipoDocumento(e.especie);
}

// Every species except Café reads the VRTE, so choosing any of them makes `copiarDocumentos` copy
// UFIR.DB.
bool usaVrte(const EntradaGeracao &e)
{
    return e.especie != EspecieDocumento::Cafe;
}

QString mensagemPendencias(const EntradaGeracao &e, const QString &mmaaaa)
{
    // DS and Café have their own wording; every other type is reported as a DIA.
    switch (tipoDa(e)) {
    case TipoDocumento::DsMee:
        return QStringLiteral("Pendências foram encontradas na DS ") + e.inscricao +
               QStringLiteral(" do mes ") + mmaaaa +
               QStringLiteral(": Não é possivel gerar o disquete enquanto existirem pendencias.");
    case TipoDocumento::Cafe:
        return QStringLiteral("Pendências foram encontradas na Declaração ") + e.inscricao +
               QStringLiteral(" do mês ") + mmaaaa +
               QStringLiteral(": Não é possivel gerar o disquete enquanto existirem pendências.");
    default:
        return QStringLiteral("Pendências foram encontradas no DIA ") + e.inscricao +
               QStringLiteral(" do mes ") + mmaaaa +
               QStringLiteral(": Não é possivel gerar o disquete enquanto existirem pendências.");
    }
}

std::optional<FormaApresentacao> formaDo(const store::Record &declaracao, TipoDocumento tipo)
{
    // DIA stores the form as a number, where a null value becomes "no code". The other types store
    // it as text in STORIGINAL.
    if (tipo == TipoDocumento::Dia) {
        const QVariant v = declaracao.value(u"STTIPO");
        return formaFromSttipo(v.isNull() ? std::nullopt : std::optional<int>(v.toInt()));
    }
    return formaFromStoriginal(declaracao.text(u"STORIGINAL"));
}

// Raised after the work folder is emptied, for any `std::runtime_error` while building or writing
// the medium.
[[noreturn]] void falhaDeGravacao(QChar unidade)
{
    throw UserError(kErro,
                    QStringLiteral("Não foi possível gravar no drive %1. O disquete não foi gerado e o "
                                   "que já estava gravado foi removido.")
                        .arg(paths().describeDrive(unidade)));
}

} // namespace

QString EntradaGeracao::texto() const
{
    // The inscription is padded or cut to 12 characters, so "123" becomes "123" plus nine spaces,
    // and the names start in one column.
    return rotuloGeracao(especie) + inscricao.leftJustified(12, QLatin1Char(' '), true) + QLatin1Char(' ') +
           razaoSocial;
}

QString pastaTrabalho()
{
    // Windows-style paths mapped through `paths()` to the local layout.
    return paths().translate(QStringLiteral("C:\\QUOR\\DIA-DS\\TEMP"));
}

QString arquivoRecibo()
{
    return paths().translate(QStringLiteral("C:\\QUOR\\DIA-DS\\RECIBO.RCB"));
}

QStringList linhasRecibo(const MesReferencia &mes, const QList<DocumentoGerado> &documentos)
{
    QStringList linhas{
        QStringLiteral("MÊS DE REFERÊNCIA: ") + mes.toMMAAAA(),
        QStringLiteral("INSCRIÇÃO    DOCUMENTO  TIPO                CONTROLE    RAZÃO SOCIAL"),
        QStringLiteral("------------ ---------- ------------------- ----------- --------------------------"),
    };
    for (const DocumentoGerado &d : documentos) {
        const QString forma = d.forma ? textoCurto(*d.forma).toUpper() : QString();
        // Every column is padded and cut to its width (12, 11, 19), so a long value cannot shift
        // the ones after it.
        linhas << d.inscricao.leftJustified(12, QLatin1Char(' '), true) + QLatin1Char(' ') +
                      rotuloGeracao(d.entrada.especie).leftJustified(11, QLatin1Char(' '), true) +
                      forma.leftJustified(19, QLatin1Char(' '), true) + QLatin1Char(' ') + d.codigo +
                      QLatin1Char(' ') + d.entrada.texto().mid(22, 26);
    }
    linhas << QString() << QStringLiteral("Apontamos o recebimento do arquivo descrito acima. Para sua")
           << QStringLiteral("maior segurança quanto à entrega de seus documentos, recomendamos")
           << QStringLiteral("verificar na caixa postal que V.Sa. escolheu quando da transmissão")
           << QStringLiteral("do arquivo, os recibos definitivos dos documentos recebidos.") << QString()
           << QStringLiteral("Comprovante de transmissão representativo de documentos(sem valor")
           << QStringLiteral("fiscal). Este comprovante será substituído pelo recibo definitivo após")
           << QStringLiteral("o processamento das informações.") << QString();
    return linhas;
}

// Only the first four fields are read; `complementos` keep their defaults. A missing key keeps the
// current value, because it is the fallback of `readString`.
ParametrosZeb lerParametrosZeb()
{
    ParametrosZeb p;
    const IniFile ini = IniFile::load(arquivoConfiguracao());
    const auto ler = [&ini](const char *chave, QString &valor) {
        valor = ini.readString(QStringLiteral("ZEB"), QString::fromLatin1(chave), valor);
    };
    ler("Chave", p.chave);
    ler("Sistema", p.sistema);
    ler("ChaveAcesso", p.chaveAcesso);
    ler("SenhaAcesso", p.senhaAcesso);
    return p;
}

GeracaoDisquete::GeracaoDisquete(store::Database &dados, Prompter &prompter, Progress &progress,
                                 ModoGeracao modo)
    : m_dados(dados), m_prompter(prompter), m_progress(progress), m_modo(modo)
{
}

GeracaoDisquete::~GeracaoDisquete() = default;

QString GeracaoDisquete::montarLista(const QString &digitada)
{
    // Blanks are removed before the year check. For "03/2006", `mid(3)` is "2006", which is above
    // 2005, so the list is refused.
    const QString ref = NormalizarReferencia(digitada, BrancosReferencia::Remover);
    if (ref.mid(3).toInt() > 2005)
        throw UserError(kErro, QString::fromUtf8(kMsgPavexEnviar));
    m_entradas.clear();
    // An unparsable reference gives an invalid month, which skips the queries and leaves the list
    // empty.
    m_mes = MesReferencia::fromMMAAAA(ref).value_or(MesReferencia());
    if (m_mes.isValid()) {
        const QVariantMap mmaaaa{{QStringLiteral("ref"), m_mes.toMMAAAA()}};
        const QVariantMap aaaamm{{QStringLiteral("ref"), m_mes.toAAAAMM()}};
        // DIATIPO may be null, so it is kept as a QVariant and interpreted per taxpayer below.
        QHash<QString, QVariant> dia;
        for (const store::Row &r : m_dados.select(
                 QStringLiteral("select CDINSCEST, DIATIPO from kaddia where DTREF = :ref"), mmaaaa))
            dia.insert(r.value(0).toString(), r.value(1));
        QSet<QString> ds;
        for (const store::Row &r :
             m_dados.select(QStringLiteral("select NRINSCEST from diasimpl where DTREF = :ref"), aaaamm))
            ds.insert(r.value(0).toString());
        QSet<QString> cafe;
        for (const store::Row &r :
             m_dados.select(QStringLiteral("select NRINSCEST from deccafe where AAMMREF = :ref"), aaaamm))
            cafe.insert(r.value(0).toString());
        // Entries follow inscription order and, per taxpayer, DIA then DS then Café; a taxpayer
        // with all three gets three entries. Declarations of taxpayers absent from kadcontr are
        // not listed.
        for (const store::Row &r : m_dados.select(
                 QStringLiteral("select NRINSCEST, DSRAZAOSOC from kadcontr order by NRINSCEST"))) {
            const QString ie = r.value(0).toString();
            const QString razao = r.value(1).toString();
            if (const auto it = dia.constFind(ie); it != dia.cend()) {
                const std::optional<int> codigo =
                    it->isNull() ? std::nullopt : std::optional<int>(it->toInt());
                // A missing or unknown code counts as `DiaIcms`, then `diaTipoEfetivo` adjusts the
                // type for the month.
                const DiaTipo tipo =
                    diaTipoEfetivo(m_mes, diaTipoFromCode(codigo).value_or(DiaTipo::DiaIcms));
                m_entradas.append({especie(tipo), ie, razao});
            }
            if (ds.contains(ie))
                m_entradas.append({EspecieDocumento::DsMee, ie, razao});
            if (cafe.contains(ie))
                m_entradas.append({EspecieDocumento::Cafe, ie, razao});
        }
    }
    // Also shown when the month exists but none of its declarations has a taxpayer in kadcontr.
    if (m_entradas.isEmpty())
        m_prompter.information(QStringLiteral("Informação"),
                               QStringLiteral("Mes de Referência não encontrado!"));
    return ref;
}

QStringList GeracaoDisquete::textosLista() const
{
    QStringList textos;
    for (const EntradaGeracao &e : m_entradas)
        textos << e.texto();
    return textos;
}

QList<int> GeracaoDisquete::escolhidas(const PedidoGeracao &pedido) const
{
    QList<int> indices;
    for (int i = 0; i < m_entradas.size(); ++i) {
        // Indices outside the list never match, and duplicates in `selecionadas` count once,
        // because the loop walks the list itself.
        if (pedido.grupoInteiro || pedido.selecionadas.contains(i))
            indices << i;
    }
    return indices;
}

void GeracaoDisquete::passo()
{
    // The step comes first, and its event pump may be what delivers a new cancellation request.
    m_progress.step();
    if (!m_cancelar)
        return;
    if (m_prompter.question(QStringLiteral("Atenção"),
                            QStringLiteral("Deseja realmente cancelar a geração do disquete!"))) {
        m_prompter.error(QStringLiteral("Atenção"), QStringLiteral("Geração do Disquete não esta completa!"));
        // A confirmed cancellation leaves `gerar` as `GeracaoCancelada`, through its cleanup
        // handlers.
        throw GeracaoCancelada{};
    }
    // A refusal clears the request so the run goes on; a later Cancelar asks again.
    m_cancelar = false;
}

QString GeracaoDisquete::prepararTabelas()
{
    const QString trabalho = pastaTrabalho();
    // Emptied first, so no table of an earlier run reaches the medium.
    esvaziarPasta(trabalho);
    // Made from the catalogue: nothing but the chosen documents can reach the medium.
    for (const QString &tabela : tabelasEntrega()) {
        store::createTableFile(trabalho, store::tableDef(tabela));
        passo();
    }
    return trabalho;
}

void GeracaoDisquete::copiarDocumentos(const QString &trabalho, const QList<EntradaGeracao> &escolhas)
{
    // Inscriptions are grouped by type, because each delivery table below belongs to one type.
    QStringList dia, ds, cafe, todos;
    bool vrte = false;
    for (const EntradaGeracao &e : escolhas) {
        switch (tipoDa(e)) {
        case TipoDocumento::DsMee:
            ds << e.inscricao;
            break;
        case TipoDocumento::Cafe:
            cafe << e.inscricao;
            break;
        default:
            dia << e.inscricao;
        }
        todos << e.inscricao;
        vrte = vrte || usaVrte(e);
    }
    // The rows of each delivery table that belong to the chosen documents: those of
    // their taxpayers for the month. The month's text is MesReferencia's, made of
    // digits; the taxpayers are bound values.
    const QString mmaaaa = m_mes.toMMAAAA();
    const QString aaaamm = m_mes.toAAAAMM();
    struct Tabela
    {
        const char *nome;
        QString onde;
        const QStringList *inscricoes;
        qsizetype esperados; // -1: any number
    };
    const QString porMesDia =
        QStringLiteral("CDINSCEST IN (SELECT key FROM temp.chosen) AND DTREF = '%1'").arg(mmaaaa);
    const QString porMes = QStringLiteral("NRINSCEST IN (SELECT key FROM temp.chosen) AND %1 = '%2'");
    const QList<Tabela> tabelas{
        {"KADCONTR.DB", QStringLiteral("NRINSCEST IN (SELECT key FROM temp.chosen)"), &todos,
         QSet<QString>(todos.cbegin(), todos.cend()).size()},
        {"KADDIA.DB", porMesDia, &dia, dia.size()},
        {"KADDIA2.DB", porMesDia, &dia, -1},
        {"DIASIMPL.DB", porMes.arg(QStringLiteral("DTREF"), aaaamm), &ds, ds.size()},
        {"DECCAFE.DB", porMes.arg(QStringLiteral("AAMMREF"), aaaamm), &cafe, cafe.size()},
        {"MOVCAFE.DB", porMes.arg(QStringLiteral("AAMMREF"), aaaamm), &cafe, -1},
        {"CERTIFIC.DB", porMes.arg(QStringLiteral("AAMMREF"), aaaamm), &cafe, -1},
    };
    for (const Tabela &t : tabelas) {
        const QString nome = QString::fromLatin1(t.nome);
        // A type with no chosen document skips its tables entirely, including the count check.
        if (t.inscricoes->isEmpty())
            continue;
        const int copiados = store::copyRows(m_dados.tableFile(nome), QDir(trabalho).filePath(nome),
                                             store::tableDef(nome), t.onde, *t.inscricoes);
        // A count that differs becomes a `runtime_error`, which `gerar` reports as a failed write.
        if (t.esperados >= 0 && copiados != t.esperados)
            throw std::runtime_error("documento ausente");
        passo();
    }
    // The VRTE of the month, once, for the documents that read it.
    if (vrte) {
        // UFIR has no taxpayer filter and no count check; it copies every row of the month.
        store::copyRows(m_dados.tableFile(u"UFIR.DB"), QDir(trabalho).filePath(QStringLiteral("UFIR.DB")),
                        store::tableDef(u"UFIR.DB"), QStringLiteral("AAMMREF = '%1'").arg(aaaamm));
    }
}

ResultadoGeracao GeracaoDisquete::gerar(const PedidoGeracao &pedido)
{
    m_cancelar = false;
    // Upper-cased, so "a" is accepted as A.
    const QChar unidade = pedido.unidade.toUpper();
    if (unidade != QLatin1Char('A') && unidade != QLatin1Char('B'))
        throw UserError(kErro, QStringLiteral("O Drive tem que ser A: ou B:"));
    // The whole group of an empty list is no choice either.
    const QList<int> indices = escolhidas(pedido);
    if (!m_mes.isValid() || indices.isEmpty())
        throw UserError(kErro, QStringLiteral("Dados Incompletos para geração."));

    const QString pasta = pastaDaUnidade(unidade);
    // The same message serves for no disc and for a disc that is not empty.
    const QString semDisco =
        QStringLiteral("Insira um disco formatado no drive %1!").arg(paths().describeDrive(unidade));
    if (estadoUnidade(pasta) == EstadoUnidade::SemDisco)
        throw UserError(kErro, semDisco);
    // Leftovers of an interrupted recording are removed before the writability and emptiness
    // checks.
    removerGravacaoInterrompida(pasta);
    if (!unidadeGravavel(pasta))
        throw UserError(kErro, QStringLiteral("Não é possível gravar no drive %1. Verifique se o disco está "
                                              "protegido contra gravação.")
                                   .arg(paths().describeDrive(unidade)));
    // Checked after the cleanup above, so only other files make the disc count as not empty.
    if (estadoUnidade(pasta) != EstadoUnidade::Vazia)
        throw UserError(kErro, semDisco);

    QList<EntradaGeracao> escolhas;
    for (int i : indices)
        escolhas << m_entradas.at(i);
    const qsizetype n = escolhas.size();
    const QString mmaaaa = m_mes.toMMAAAA();
    const QString aaaamm = m_mes.toAAAAMM();
    // Every stage uses this maximum, so one bar covers the whole run. Three documents give 68.
    const int maximo = int(2 * n + 62);

    ResultadoGeracao resultado;
    resultado.pastaMidia = pasta;
    m_progress.start(QStringLiteral("Verificando Pendencias..."), maximo);
    // Each chosen document is verified and its report shown in list order, the
    // corrections written in one transaction (synced once, not once per
    // document). A report closed without OK stops there: the documents after it
    // are neither verified nor corrected.
    bool recusada = false;
    try {
        const dia::ModeloLinhas modelo = dia::ModeloLinhas::ler(m_dados, m_mes);
        // DS ranges are read only once, and only when a DS document is chosen.
        std::optional<dia::FaixasDs> faixas;
        store::Transaction transacao(m_dados);
        for (const EntradaGeracao &e : std::as_const(escolhas)) {
            std::optional<RelatorioPendencias> relatorio;
            switch (tipoDa(e)) {
            case TipoDocumento::DsMee:
                if (!faixas)
                    faixas = dia::FaixasDs::ler(m_dados);
                relatorio = dia::verificarDeclaracaoDs(m_dados, e.inscricao, aaaamm, *faixas);
                break;
            case TipoDocumento::Cafe:
                relatorio = cafe::verificarDeclaracaoCafe(m_dados, e.inscricao, aaaamm);
                break;
            default:
                relatorio = dia::verificarDeclaracaoDia(m_dados, e.inscricao, mmaaaa, modelo);
            }
            passo();
            const ResultadoVerificacao r = apresentarResultado(relatorio, e.inscricao, false, m_prompter);
            const bool erros = r.contadorErros > 0;
            // A document with pendencies is reported, but the loop goes on and verifies the rest
            // before refusing.
            if (erros) {
                m_prompter.error(QStringLiteral("Atenção!"), mensagemPendencias(e, mmaaaa));
                recusada = true;
            }
            // A report closed without OK keeps the corrections made so far. The dialog closes only
            // if that document had no errors.
            if (!r.aceito) {
                transacao.commit();
                m_progress.finish();
                resultado.situacao = ResultadoGeracao::Situacao::Interrompida;
                resultado.fecharDialogo = !erros;
                return resultado;
            }
        }
        transacao.commit();
    } catch (...) {
        m_progress.finish();
        throw;
    }
    // Returned before the work folder or the drive are touched; the dialog stays open.
    if (recusada) {
        m_progress.finish();
        resultado.situacao = ResultadoGeracao::Situacao::Pendencias;
        resultado.fecharDialogo = false;
        return resultado;
    }

    QList<reports::DocumentoImpresso> impressos;
    const QString trabalho = pastaTrabalho();
    try {
        m_progress.start(QStringLiteral("Copiando Arquivos..."), maximo);
        prepararTabelas();
        m_progress.start(QStringLiteral("Copiando Dados..."), maximo);
        // Each document as the data folder holds it after its verification.
        for (const EntradaGeracao &e : std::as_const(escolhas)) {
            std::optional<reports::DocumentoImpresso> doc =
                reports::lerDocumentoImpresso(m_dados, tipoDa(e), e.inscricao, m_mes);
            if (!doc)
                throw std::runtime_error("documento ausente");
            const store::Record &declaracao = doc->registros.declaration;
            const QString inscricao =
                declaracao.text(tipoDa(e) == TipoDocumento::Dia ? u"CDINSCEST" : u"NRINSCEST");
            resultado.documentos.append(
                {e, inscricao, formaDo(declaracao, tipoDa(e)), reports::controlCode(doc->registros)});
            // Kept only when receipts are requested; the document is moved into the print list.
            if (pedido.recibos)
                impressos.append(std::move(*doc));
            passo();
        }
        copiarDocumentos(trabalho, escolhas);

        m_progress.start(QStringLiteral("Fechando Arquivos..."), maximo);
        if (m_modo == ModoGeracao::Disquete) {
            GravacaoMidia gravacao(pasta, m_copia);
            for (const QString &tabela : tabelasEntrega()) {
                gravacao.copiar(QDir(trabalho).filePath(tabela), tabela);
                passo();
            }
            // Reached only after every table is copied; an exception before it skips `concluir`.
            gravacao.concluir();
        } else {
            const QString recibo = arquivoRecibo();
            QSaveFile rcb(recibo);
            QByteArray texto;
            for (const QString &linha : linhasRecibo(m_mes, resultado.documentos))
                texto += toCp1252(linha) + "\r\n";
            // `QSaveFile` writes to a temporary file and replaces the receipt only on commit, so a
            // failure leaves no half-written receipt.
            if (!rcb.open(QIODevice::WriteOnly) || rcb.write(texto) != texto.size() || !rcb.commit())
                throw std::runtime_error("recibo");

            m_progress.start(QStringLiteral("Gerando arquivo para transmissão com ZEB..."), maximo);
            // Waits `m_esperaZebMs` while pumping events every 20 ms; with 0 the timer has already
            // expired and there is no pause.
            const QDeadlineTimer espera(m_esperaZebMs);
            while (!espera.hasExpired()) {
                m_progress.idle();
                QThread::msleep(20);
            }
            GravacaoMidia gravacao(pasta, m_copia);
            gravacao.adotar(QString::fromLatin1(kArquivoZeb));
            const QString zeb = QDir(pasta).filePath(QString::fromLatin1(kArquivoZeb));
            QList<ArquivoListado> arquivos;
            for (const QString &tabela : tabelasZeb())
                arquivos.append({QDir(trabalho).filePath(tabela), QStringLiteral("DB")});
            // Its `UserError` passes through the catch-all below, which empties the work folder
            // and rethrows it unchanged.
            GerarMidiaZeb(arquivos, zeb, recibo, m_parametrosZeb, m_pastasComponente);
            // Success is a file on the drive, whatever the component answered.
            if (QFileInfo(zeb).size() <= 0)
                throw UserError(QStringLiteral("Erro"),
                                QStringLiteral("Problema ao tentar gerar o Arquivo: %1 não foi gravado.")
                                    .arg(QString::fromLatin1(kArquivoZeb)));
            gravacao.concluir();
        }
    } catch (const std::runtime_error &) {
        esvaziarPasta(trabalho);
        m_progress.finish();
        falhaDeGravacao(unidade);
    } catch (...) {
        esvaziarPasta(trabalho);
        m_progress.finish();
        throw;
    }

    // The medium is complete: now the receipts, then the relation of the folder
    // just written (the work folder's tables in ZEB mode).
    if (m_abrirImpressao) {
        // Print errors are shown, but the medium is already complete and the run is still reported
        // as a success.
        try {
            if (!impressos.isEmpty()) {
                m_progress.start(QStringLiteral("Imprimindo Recibos..."), maximo);
                // A null canvas, when no destination was chosen, skips the receipts without an
                // error.
                if (reports::Canvas *canvas = m_abrirImpressao(Impresso::Recibos)) {
                    reports::TabelasRecibo tabelas(m_dados);
                    for (const reports::DocumentoImpresso &doc : std::as_const(impressos)) {
                        reports::imprimirRecibo(*canvas, doc, tabelas, 2);
                        m_progress.step();
                    }
                }
            }
            if (pedido.relacao) {
                m_progress.start(QStringLiteral("Emitindo Relação do Disquete..."), maximo);
                if (reports::Canvas *canvas = m_abrirImpressao(Impresso::Relacao))
                    reports::imprimirRelacao(*canvas, m_modo == ModoGeracao::Zeb ? trabalho : pasta);
            }
        } catch (const UserError &e) {
            m_prompter.error(e.caption(), e.text());
        }
    }
    // Nothing printed may still be open when success is reported.
    if (m_fecharImpressao) {
        try {
            m_fecharImpressao();
        } catch (const UserError &e) {
            m_prompter.error(e.caption(), e.text());
        }
    }
    // Also emptied on success, after printing, since the relation in ZEB mode needs its tables.
    esvaziarPasta(trabalho);
    // A last stage with a maximum of 1, so the single step fills the bar.
    m_progress.start(QStringLiteral("Finalizado!"), 1);
    m_progress.step();
    m_progress.finish();
    m_prompter.information(QStringLiteral("Informação"),
                           QStringLiteral("Geração do disquete realizada com sucesso!"));
    return resultado;
}

} // namespace diads::entrega
