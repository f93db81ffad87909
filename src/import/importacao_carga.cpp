/*
 * Reads a load file record by record and stores its DIA-ICMS/DS, DS-MEE/EPPE and coffee
 * declarations in one store transaction. importar resets the run state, loads the reference data,
 * opens the tables inside the transaction and hands control to processar and lerRegistros, which
 * send each record type to importarDia, importarDsMee or importarCafe. Each of these decodes a
 * Cabecalho and runs passosComuns to decide whether the declaration may be stored. It then reads
 * the records that must follow through seguinte and writes inside gravarDeclaracao's savepoint.
 * m_leitor and m_tabelas are set only while importar runs and are shared by every step.
 */
#include "import/importacao_carga.h"

#include "core/cp1252.h"
#include "core/file_sync.h"
#include "core/money.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/tipo_documento.h"
#include "core/user_error.h"
#include "dia/declaracao_dia.h"
#include "dia/estimativa_mee.h"
#include "dia/limpar_linhas_ds.h"
#include "dia/linha_dia.h"
#include "dia/sincronizar_linhas.h"
#include "import/campos_carga.h"
#include "import/importador_cafe.h"
#include "import/leitor_carga.h"
#include "import/log_carga.h"
#include "import/mensagens_carga.h"
#include "store/store_error.h"
#include "store/table.h"
#include "store/transaction.h"

#include <QFile>
#include <QMap>

#include <optional>

namespace diads::carga {

namespace {

QString texto(const char *t)
{
    return QString::fromUtf8(t);
}

// True only when t has exactly largura characters, all ASCII digits: "0A" with largura 2 fails on
// the letter, and "1" fails on length before any character is looked at.
bool digitos(const QString &t, int largura)
{
    if (t.size() != largura)
        return false;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// Calls `fim` when the scope ends, however it ends.
template <typename F> struct AoSair
{
    F fim;
    ~AoSair() { fim(); }
};
// Lets `AoSair fim{lambda}` deduce F from the lambda, whose type cannot be written out.
template <typename F> AoSair(F) -> AoSair<F>;

} // namespace

// The four tables the import writes, built in importar only after the transaction has begun and
// reset by its exit guard.
struct ImportacaoCarga::Tabelas
{
    explicit Tabelas(store::Database &db)
        : kaddia(db, u"KADDIA.DB"), kaddia2(db, u"KADDIA2.DB"), diasimpl(db, u"DIASIMPL.DB"),
          deccafe(db, u"DECCAFE.DB")
    {
    }
    store::Table kaddia, kaddia2, diasimpl, deccafe;
};

// The key and reference of a record "2", "6" or "A", as the line holds them.
struct ImportacaoCarga::Cabecalho
{
    Tipo tipo;
    QString inscricao;
    QString mes;
    QString ano;
    int tipoDeclaracao = 1; // record "2": 1 DIA-ICMS, 2 DS, 3 DS Indústria

    // Positions index the raw line: the inscription is read with the Inscricao conversion at 2,
    // length 9. A coffee record "A" holds the year before the month (year at 11, month at 15), the
    // others the month first (month at 11, year at 13). Month and year are kept as unchecked text;
    // passosComuns validates them.
    Cabecalho(Tipo t, const QByteArray &linha) : tipo(t)
    {
        inscricao = lerCampo(linha, {2, 9, TipoCampo::Inscricao, {}}).valor.toString();
        const bool anoPrimeiro = t == Tipo::Cafe;
        mes = fromCp1252(trecho(linha, anoPrimeiro ? 15 : 11, 2));
        ano = fromCp1252(trecho(linha, anoPrimeiro ? 11 : 13, 4));
        if (t == Tipo::Dia) {
            // Blank or any other character counts as a DIA-ICMS.
            const QByteArrayView pos388 = trecho(linha, 388, 1);
            // Only "2" or "3" change the default; the character minus '0' gives 2 for a DS and 3
            // for a DS Indústria.
            if (pos388 == "2" || pos388 == "3")
                tipoDeclaracao = pos388.front() - '0';
        }
    }
    // Year then month, so mes "03" and ano "2001" give "200103", and references compare in date
    // order as plain text.
    QString aaaamm() const { return ano + mes; }
    // The reference as the log shows it.
    QString mostrada() const { return tipo == Tipo::Dia ? QString(mes + QLatin1Char('/') + ano) : aaaamm(); }
    // A text comparison, which orders references correctly only while mes and ano have two and
    // four characters.
    bool antes2002() const { return aaaamm() < QLatin1String(kInicioDiaTipo); }
    // A DS or DS Indústria: the type is stored, and the estimate fills it, from 01/2002.
    bool ds() const { return tipo == Tipo::Dia && tipoDeclaracao != 1 && !antes2002(); }
    // Converted with toInt, so the values mean something only once passosComuns has checked the
    // digits.
    MesReferencia referencia() const { return {ano.toInt(), mes.toInt()}; }
};

ImportacaoCarga::ImportacaoCarga(store::Database &db, Prompter &prompter, Progress &progress)
    : m_db(db), m_prompter(prompter), m_progress(progress)
{
}

ImportacaoCarga::~ImportacaoCarga() = default;

std::unique_ptr<QFile> ImportacaoCarga::abrir(const QString &arquivo)
{
    auto f = std::make_unique<QFile>(arquivo);
    // An empty name is refused without trying to open it; on success the file is returned already
    // open for reading.
    if (arquivo.isEmpty() || !f->open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Erro"), texto(kMsgProblemasAbrir));
    return f;
}

ImportacaoCarga::Resultado ImportacaoCarga::importar(QIODevice &arquivo, LogCarga &log)
{
    // Reset on every call, so one object can import several files in turn.
    m_parar = false;
    m_posterior2005 = false;
    m_passo = 0;
    std::optional<UnconfirmedSync> naoConfirmada;
    // Whatever stops the file keeps nothing of it, and the log ends saying so.
    const auto falhou = [&log](const QString &motivo) { log.problema(texto(kMsgFalhaImportacao) + motivo); };
    try {
        // Read before the transaction: it then needs only the tables it writes.
        m_referencias = std::make_unique<ReferenciasCarga>(ReferenciasCarga::ler(m_db));
        LeitorCarga leitor(arquivo);
        // Points at the reader on this stack frame; the guard below clears it before the reader
        // goes out of scope.
        m_leitor = &leitor;
        // The total size lets lerRegistros turn the read position into percent steps.
        m_tamanho = arquivo.size();
        m_progress.start(QStringLiteral("Importando..."), 100);
        // Declared after the reader and before the transaction, so it runs after the transaction
        // object is gone and before the reader is destroyed, on success or on a throw alike.
        AoSair fim{[this] {
            m_progress.finish();
            m_leitor = nullptr;
            m_tabelas.reset();
        }};
        store::Transaction transacao(m_db);
        m_tabelas = std::make_unique<Tabelas>(m_db);
        processar(log);
        try {
            transacao.commit();
        } catch (const UnconfirmedSync &e) {
            naoConfirmada = e; // stored: told once the work is over
        }
    } catch (const UserError &e) {
        falhou(e.text());
        throw;
    } catch (const std::exception &e) {
        falhou(QString::fromLocal8Bit(e.what()));
        throw;
    }
    if (naoConfirmada)
        m_prompter.warning(naoConfirmada->caption(), naoConfirmada->text());
    // Set by passosComuns for a reference at or after kInicioPavex; those declarations were
    // skipped with no log line of their own.
    if (m_posterior2005)
        m_prompter.warning(QStringLiteral("Atenção"), texto(kMsgPavexCarga));
    // The count comes from the log, so problems written by ImportadorCafe are included too.
    return {log.problemas(), m_posterior2005};
}

void ImportacaoCarga::processar(LogCarga &log)
{
    // Catching LinhaLonga here rather than in importar lets the transaction still commit what was
    // read before the long line.
    try {
        lerRegistros(log);
    } catch (const LinhaLonga &e) {
        // Nothing after the line is read; what came before it is kept, as at a stop.
        log.problema(e.numero(), texto(kMsgLinhaLonga).arg(LeitorCarga::kMaximoLinha));
    }
}

// The first line must start with '1' or the file is rejected before any record is read; it is then
// handed back so the loop checks it against kCabecalhoCarga. The loop ends at the end of the file,
// at the trailer 'D', at a wrong header, or when seguinte sets m_parar.
void ImportacaoCarga::lerRegistros(LogCarga &log)
{
    LeitorCarga &leitor = *m_leitor;
    if (!leitor.proxima() || leitor.linha().isEmpty() || leitor.linha().front() != '1') {
        log.problema(texto(kMsgFormatoInvalido));
        return;
    }
    leitor.devolver();
    while (!m_parar && leitor.proxima()) {
        // Guards the division. At position 5000 of 20000 bytes feito is 25, and step is called
        // until m_passo reaches 25, so no percent is stepped twice.
        if (m_tamanho > 0) {
            const int feito = int(leitor.posicao() * 100 / m_tamanho);
            for (; m_passo < feito; ++m_passo)
                m_progress.step();
        }
        const QByteArray &linha = leitor.linha();
        if (linha.isEmpty()) {
            log.problema(leitor.numero(), texto(kMsgLinhaVazia));
            continue;
        }
        switch (linha.front()) {
        case '1':
            // A '1' line, first or later, must equal kCabecalhoCarga exactly; any other ends the
            // file and keeps what came before.
            if (linha != kCabecalhoCarga) {
                log.problema(texto(kMsgCabecalhoInvalido));
                return;
            }
            break;
        case '2':
            importarDia(log);
            break;
        case '6':
            importarDsMee(log);
            break;
        case 'A':
            importarCafe(log);
            break;
        // The trailer ends reading even if lines follow it. Each count field of
        // camposRegistro('D') is paired with the kSumarioContagens label at the same index, so
        // that table needs at least as many entries as the field list.
        case 'D': {
            log.sumario(texto(kSumarioFinal));
            const QList<CampoCarga> &contagens = camposRegistro('D');
            for (int i = 0; i < contagens.size(); ++i)
                log.sumario(texto(kSumarioContagens[i]) + lerCampo(linha, contagens.at(i)).valor.toString());
            return;
        }
        default:
            // Any other leading character, such as a '3' or 'B' left over from a refused
            // declaration, is logged and reading goes on.
            log.problema(leitor.numero(), texto(kMsgLinhaIgnorada));
        }
    }
}

// The checks run in a fixed order and the first that fails logs its message and refuses the
// declaration. The order is registration, whether the taxpayer declares this kind, month and year
// format, the PAVEX cutoff, the VRTE, the minimum year, the DS-MEE date rule and an existing
// declaration. Nothing is written here; after a refusal the records that follow reach lerRegistros
// as ignored lines.
bool ImportacaoCarga::passosComuns(const Cabecalho &c, LogCarga &log)
{
    const QString contribuinte = QStringLiteral("O contribuinte ") + c.inscricao;
    const ReferenciasCarga::Contribuinte *cadastro = m_referencias->contribuinte(c.inscricao);
    if (!cadastro) {
        log.problema(contribuinte + texto(kMsgNaoCadastrado));
        return false;
    }
    const char *naoDeclara = nullptr;
    // A DIA before antes2002 is refused unless tpDoc is 0, a DS-MEE unless tpDoc is 1, and coffee
    // when stCafe is "N"; a DIA from then on passes this step whatever tpDoc holds.
    if (c.tipo == Tipo::Dia && c.antes2002() && cadastro->tpDoc != 0)
        naoDeclara = kMsgNaoDeclaraDia;
    else if (c.tipo == Tipo::DsMee && cadastro->tpDoc != 1)
        naoDeclara = kMsgNaoDeclaraDs;
    else if (c.tipo == Tipo::Cafe && cadastro->stCafe == QLatin1String("N"))
        naoDeclara = kMsgNaoDeclaraCafe;
    if (naoDeclara) {
        log.problema(contribuinte + texto(naoDeclara));
        return false;
    }
    const QString invalida =
        texto(c.tipo == Tipo::Cafe ? kMsgReferenciaInvalidaCafe : kMsgReferenciaInvalidaCarga) + c.mostrada();
    // Month "00" or "13" passes the digit check but fails the range; letters or blanks fail
    // digitos.
    if (!digitos(c.mes, 2) || !digitos(c.ano, 4) || c.mes.toInt() < 1 || c.mes.toInt() > 12) {
        log.problema(invalida);
        return false;
    }
    if (c.aaaamm() >= QLatin1String(kInicioPavex)) {
        m_posterior2005 = true;
        return false;
    }
    // A DS from 01/2002 needs the month's VRTE for its estimate: checked before
    // anything is stored, as for a DS-MEE/EPPE.
    const std::optional<double> vrte = m_referencias->vrte(c.aaaamm());
    // A DS-MEE needs a VRTE for the month, a DS needs one that is also non-zero; a DIA-ICMS and
    // coffee skip this check.
    if ((c.tipo == Tipo::DsMee && !vrte) || (c.ds() && (!vrte || *vrte == 0.0))) {
        log.problema(texto(kMsgVrteNaoCadastrada) + c.aaaamm());
        return false;
    }
    // Four checked digits, so the text comparison orders years correctly.
    if (c.ano < QLatin1String(kAnoMinimoReferencia)) {
        log.problema(invalida);
        return false;
    }
    // A DS-MEE/EPPE is accepted only for references before antes2002.
    if (c.tipo == Tipo::DsMee && !c.antes2002()) {
        log.problema(texto(kMsgDsMee2002a));
        log.problema(texto(kMsgDsMee2002b));
        return false;
    }
    if (existe(c)) {
        log.problema(contribuinte + texto(c.tipo == Tipo::Cafe ? kMsgJaPossuiCafe : kMsgJaPossui) +
                     c.mostrada());
        return false;
    }
    return true;
}

// KADDIA is keyed with the reference as "MM/AAAA", DIASIMPL and DECCAFE as "AAAAMM": March 2001 is
// looked up as "03/2001" and as "200103".
bool ImportacaoCarga::existe(const Cabecalho &c)
{
    if (c.tipo == Tipo::Cafe)
        return m_tabelas->deccafe.find({c.inscricao, c.aaaamm()}).has_value();
    // A DIA-ICMS/DS and a DS-MEE/EPPE of the same month exclude each other.
    return m_tabelas->kaddia.find({c.inscricao, QString(c.mes + QLatin1Char('/') + c.ano)}).has_value() ||
           m_tabelas->diasimpl.find({c.inscricao, c.aaaamm()}).has_value();
}

bool ImportacaoCarga::seguinte(char tipo, store::Record &registro, const QString &incompleta,
                               const QString &vazia, bool antes2002, LogCarga &log)
{
    // Three failures differ. End of file and an empty line log and refuse the declaration. A line
    // of another type also sets m_parar, so the file ends after this declaration and keeps what
    // came before; that line is consumed, not handed back.
    LeitorCarga &leitor = *m_leitor;
    if (!leitor.proxima()) {
        log.problema(leitor.numero(), incompleta);
        return false;
    }
    const QByteArray &linha = leitor.linha();
    if (linha.isEmpty()) {
        log.problema(leitor.numero(), vazia);
        return false;
    }
    if (linha.front() != tipo) {
        log.problema(leitor.numero(), incompleta);
        m_parar = true;
        return false;
    }
    // The first option is always true here, unlike for the record '2' of a DS in importarDia.
    const QString erro = preencherRegistro(registro, linha, camposRegistro(tipo), {true, antes2002});
    if (!erro.isEmpty()) {
        log.problema(leitor.numero(), QLatin1Char(' ') + erro);
        return false;
    }
    return true;
}

template <typename Gravar> void ImportacaoCarga::gravarDeclaracao(LogCarga &log, Gravar &&gravar)
{
    // A second Transaction on the same database is this declaration's savepoint; the commit is
    // skipped whenever gravar throws.
    store::Transaction declaracao(m_db);
    try {
        gravar();
        declaracao.commit();
    } catch (const store::StoreError &e) {
        // A key the tables already hold refuses this declaration alone; any
        // other failure of the store ends the file, which then keeps nothing.
        if (e.kind() != store::StoreError::Kind::Constraint)
            throw;
        log.problema(m_leitor->numero(), QStringLiteral(": ") + e.text());
    } catch (const UserError &e) {
        log.problema(m_leitor->numero(), QStringLiteral(": ") + e.text());
    }
}

// Record '2' must be followed by '3' and '4', whose fields fill the same KADDIA record, then by
// any '5' summary lines. Before antes2002 DIATIPO is left unset; from then on it is tipoDeclaracao
// minus one, 0 to 2.
void ImportacaoCarga::importarDia(LogCarga &log)
{
    const QByteArray linha = m_leitor->linha();
    const Cabecalho c(Tipo::Dia, linha);
    if (!passosComuns(c, log))
        return;
    const bool antes2002 = c.antes2002();
    store::Record registro = m_tabelas->kaddia.newRecord();
    // "MM/AAAA", the same form existe looks up in KADDIA.
    registro.setValue(dia::kaddia::DTREF, QString(c.mes + QLatin1Char('/') + c.ano));
    // The fields of a DIA-ICMS only are left unread for a DS, whose type exists from 01/2002.
    const QString erro = preencherRegistro(registro, linha, camposRegistro('2'),
                                           {antes2002 || c.tipoDeclaracao == 1, antes2002});
    if (!erro.isEmpty()) {
        log.problema(m_leitor->numero(), QLatin1Char(' ') + erro);
        return;
    }
    if (!antes2002)
        registro.setValue(dia::kaddia::DIATIPO, c.tipoDeclaracao - 1);
    const QString incompleta = texto(kMsgDiaIncompleta);
    const QString vazia = texto(kMsgDiaLinhaVazia);
    if (!seguinte('3', registro, incompleta, vazia, antes2002, log) ||
        !seguinte('4', registro, incompleta, vazia, antes2002, log))
        return;

    gravarDeclaracao(log, [&] {
        const MesReferencia ref = c.referencia();
        // Read inside the savepoint, so a refused declaration also drops the KADDIA2 lines already
        // appended.
        gravarLinhasResumo(c.inscricao, ref, log);
        dia::DeclaracaoDia d(std::move(registro));
        // For a DS the estimate replaces the computed values. The listed fields are cleared and
        // the rounded estimate goes to VLOUTROS04. The amount due, derived from VLOUTROS04 and
        // VLOUTROS10 and rounded again, is written to VLICMSREC and to due slot 40, whose date is
        // cleared.
        if (c.ds()) {
            namespace k = dia::kaddia;
            const DiaTipo tipo = DiaTipo(c.tipoDeclaracao - 1);
            const std::optional<double> estimativa = dia::EstimativaMEE(
                m_referencias->vrte(c.aaaamm()), dia::receitaSaidas(m_db, c.inscricao, ref),
                m_referencias->faixasEstimativa(), ref, tipo);
            if (!estimativa) // the VRTE was checked above; a failure here is the store's
                throw UserError(QStringLiteral("Erro"), texto(kMsgVrteNaoCadastrada) + c.aaaamm());
            for (const store::FieldRef *f :
                 {&k::VLDEBPER, &k::VLDEBOUT, &k::VLESTCRED, &k::VLCREDPER, &k::VLCREDOUT, &k::VLESTDEB,
                  &k::VLDEDUC, &k::DSOUTROS10, &k::VLOUTROS10, &k::VLSALDCRED, &k::VLMESSEG, &k::VLICMSFUND,
                  &k::VLOUTROS19, &k::VLOUTROS20})
                d.limpar(*f);
            d.setTexto(k::DSOUTROS04, texto(kDescricaoEstimativa));
            d.setValor(k::VLOUTROS04,
                       Money(ArredondarValor(QString::fromLatin1(kFormatoMoeda), *estimativa)));
            const Money recolher(
                ArredondarValor(QString::fromLatin1(kFormatoMoeda),
                                d.valor(k::VLOUTROS04).value() - d.valor(k::VLOUTROS10).value()));
            d.setValor(k::VLICMSREC, recolher);
            d.setTexto(k::CDVENC(40), texto(kCodigoVencimentoDs));
            d.limpar(k::DTVENC(40));
            d.setValor(k::VLVENC(40), recolher);
        }
        store::Record gravado = d.registro();
        m_tabelas->kaddia.post(gravado);
        // Run after the post, inside the same savepoint, so a refusal later in the store rolls
        // these back with the record.
        if (c.ds()) {
            dia::LimparEntradasDS(m_db, c.inscricao, d.dtref());
            dia::LimparSaidasDS(m_db, c.inscricao, d.dtref());
        }
    });
}

// Consumes every '5' line after the '4' and hands back the first line of another type for
// lerRegistros; empty lines are logged without ending the group. The layout depends on whether the
// reference is before kInicioLayout2003. Each line's code must match a line of the month's model,
// which gives its number; an unknown or repeated number drops that line alone.
void ImportacaoCarga::gravarLinhasResumo(const QString &inscricao, const MesReferencia &ref, LogCarga &log)
{
    LeitorCarga &leitor = *m_leitor;
    const LayoutResumo &layout = camposLinhaResumo(ref.toAAAAMM() < QLatin1String(kInicioLayout2003));
    const dia::ModeloLinhas &modelo = m_referencias->modelo(ref);
    const QString dtref = ref.toMMAAAA();
    QMap<QString, store::Record> linhas; // by number, in line order
    while (leitor.proxima()) {
        const QByteArray &linha = leitor.linha();
        if (linha.isEmpty()) {
            log.problema(leitor.numero(), texto(kMsgLinhaVaziaGrupo));
            continue;
        }
        if (linha.front() != '5') {
            leitor.devolver();
            break;
        }
        const ValorCampo codigo = lerCampo(linha, layout.codigo);
        if (!codigo.ok()) {
            log.problema(leitor.numero(), QLatin1Char(' ') + codigo.erro);
            continue;
        }
        const int cdcfop = codigo.valor.toInt();
        const auto &definicoes = modelo.linhas();
        const auto definicao =
            std::find_if(definicoes.cbegin(), definicoes.cend(),
                         [&](const dia::DefinicaoLinha &d) { return d.cfopInteiro == cdcfop; });
        if (definicao == definicoes.cend()) {
            log.problema(leitor.numero(), texto(kMsgResumoInvalido));
            continue;
        }
        const QString numero = definicao->numero();
        if (linhas.contains(numero)) {
            log.problema(leitor.numero(), texto(kMsgResumoRepetido));
            continue;
        }
        store::Record r = dia::LinhaDia::nova(inscricao, dtref, numero).registro();
        const QString erro = preencherRegistro(r, linha, layout.valores);
        if (!erro.isEmpty()) {
            log.problema(leitor.numero(), QLatin1Char(' ') + erro);
            continue;
        }
        linhas.insert(numero, r);
    }

    // The lines follow the layout of the reference as SincronizarLinhas makes
    // them, worked out here before they are written, so each is written once.
    const dia::PlanoSincronizacao plano = dia::planejarSincronizacao(linhas.keys(), modelo);
    for (const QString &numero : plano.removidas)
        linhas.remove(numero);
    // Renumbered records are all taken out before any is reinserted, so a new number equal to
    // another line's old number cannot overwrite that line before it is moved.
    QList<store::Record> movidas;
    for (auto it = plano.renumeradas.cbegin(); it != plano.renumeradas.cend(); ++it) {
        store::Record r = linhas.take(it.key());
        r.setValue(dia::kaddia2::NRLINHA, it.value());
        movidas << r;
    }
    for (store::Record &r : movidas)
        linhas.insert(r.value(dia::kaddia2::NRLINHA).toString(), r);
    // Lines the plan creates are added as new LinhaDia records with no values from the file.
    for (const QString &numero : plano.criadas)
        linhas.insert(numero, dia::LinhaDia::nova(inscricao, dtref, numero).registro());
    // One batch for every line, in the map's key order.
    m_tabelas->kaddia2.appendBatch(linhas.values());
}

// Record '6' takes '7', '8' and '9' in that order into one DIASIMPL record keyed by "AAAAMM".
// antes2002 is passed as true because passosComuns lets through only DS-MEE references before it.
void ImportacaoCarga::importarDsMee(LogCarga &log)
{
    const QByteArray linha = m_leitor->linha();
    const Cabecalho c(Tipo::DsMee, linha);
    if (!passosComuns(c, log))
        return;
    store::Record registro = m_tabelas->diasimpl.newRecord();
    registro.setValue(u"DTREF", c.aaaamm());
    const QString erro = preencherRegistro(registro, linha, camposRegistro('6'));
    if (!erro.isEmpty()) {
        log.problema(m_leitor->numero(), QLatin1Char(' ') + erro);
        return;
    }
    const QString incompleta = texto(kMsgDsIncompleta);
    const QString vazia = texto(kMsgDsLinhaVazia);
    for (char tipo : {'7', '8', '9'})
        if (!seguinte(tipo, registro, incompleta, vazia, true, log))
            return;
    gravarDeclaracao(log, [&] { m_tabelas->diasimpl.post(registro); });
}

void ImportacaoCarga::importarCafe(LogCarga &log)
{
    // The 'A' line stays current in the reader: ImportadorCafe reads it again for the header, then
    // its 'B' and 'C' lines, all in one savepoint.
    const Cabecalho c(Tipo::Cafe, m_leitor->linha());
    if (!passosComuns(c, log))
        return;
    gravarDeclaracao(log, [&] {
        ImportadorCafe(m_db, m_referencias->tabelasCafe(), *m_leitor, log)
            .importar({c.inscricao, c.referencia()});
    });
}

} // namespace diads::carga
