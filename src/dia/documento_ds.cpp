/*
 * Keeps one taxpayer's open DS declaration in memory and applies the entry rules of its window.
 * sairReferencia() opens the record for a typed month, or creates it, inside one transaction; the
 * editing members then require it open through exigirAberto(). Each edit changes m_declaracao and
 * calls mudou(), which recomputes m_calculo from the record, the month's VRTE and the bands read
 * at opening, then emits alterado(). gravar() posts only when the record differs from m_gravada,
 * the copy as last posted or read, and descartar() closes without writing.
 */
#include "dia/documento_ds.h"

#include "core/prompter.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "dia/mensagens_dia.h"
#include "dia/mensagens_ds.h"
#include "dia/multa_atraso.h"
#include "dia/periodos_dia.h"
#include "dia/referencia_digitada.h"
#include "dia/validacao_valor.h"
#include "dia/vrte_mes.h"
#include "store/database.h"
#include "store/table.h"
#include "store/transaction.h"

#include <stdexcept>

namespace diads::dia {

namespace {

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

const QString kCodigoMultaTexto = QString::fromLatin1(kCodigoMulta);

// Indexed by month - 1 in mesesAnteriores(), so month 3 gives "MAR".
const char *const kMesesAbreviados[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                        "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

} // namespace

DocumentoDs::DocumentoDs(store::Database &db, QString inscricao, QObject *parent)
    : DocumentoDeclaracao(db, std::move(inscricao), parent)
{
}

// Only the revenue-code lists are routed from here; every other field must already hold the value,
// so a control writing something new is treated as a programming error.
void DocumentoDs::setFieldValue(QStringView campo, const QVariant &valor)
{
    exigirAberto();
    const QString texto = valor.toString();
    if (campo.startsWith(u"CDVENC", Qt::CaseInsensitive)) {
        digitarTexto(campo, texto);
        return;
    }
    // The exit rules and alterarForma stored the value already.
    if (m_declaracao.registro().value(campo).toString() == texto)
        return;
    throw std::logic_error("DocumentoDs: " + campo.toString().toStdString() +
                           " is typed through its own rule");
}

// Once open, the reference is fixed and every later exit returns at once. referenciaDigitada()
// keeps the normalised text and may itself count a refusal.
void DocumentoDs::sairReferencia(const QString &digitada, Prompter &prompter)
{
    if (m_aberto)
        return;
    m_foco = FocoDs::Referencia;
    const MesReferencia ref = referenciaDigitada(digitada, m_textoReferencia, m_erroReferencia);
    // Months at or after kInicioDiaTipo belong to the DIA form, so this document refuses them and
    // counts the refusal.
    if (ref.toAAAAMM() >= QLatin1String(kInicioDiaTipo)) {
        ++m_erroReferencia;
        throw UserError(u8(kCaptionErroExclamacao), u8(kMsgFormatoDsEncerrado));
    }
    // The VRTE is fetched before opening but stored only after abrir() succeeds, so a refused open
    // leaves m_vrte unchanged.
    const double vrte = vrteExigida(m_db, ref, m_erroReferencia);
    try {
        abrir(ref);
    } catch (const UserError &) {
        ++m_erroReferencia;
        throw;
    }
    m_vrte = vrte;
    m_foco = FocoDs::Nenhum;
    mudou(&prompter);
}

// Members are assigned only after commit, so a throw here leaves the document as it was.
void DocumentoDs::abrir(const MesReferencia &ref)
{
    const QString aaaamm = ref.toAAAAMM();
    // A refused creation leaves nothing behind: the checks and the new record share one transaction.
    store::Transaction transacao(m_db);
    std::optional<DeclaracaoDs> existente = DeclaracaoDs::ler(m_db, m_inscricao, aaaamm);
    if (!existente) {
        // With no DS record for the month, a DIA record for the same month in KADDIA.DB blocks
        // creating one.
        if (store::Table(m_db, u"KADDIA.DB").find({m_inscricao, ref.toMMAAAA()}))
            throw UserError(u8(kCaptionErro), u8(kMsgJaExisteDia));
        // Takes the latest accumulated revenue of the year up to this month, e.g. for 03/2001 the
        // range "200100" to "200103". Above kReceitaAcumuladaMaxima the new record is refused.
        const QList<store::Row> anterior = m_db.select(
            QStringLiteral(
                "select vlreceita from diasimpl where nrinscest = :ins and dtref between :de and :ate "
                "order by dtref desc limit 1"),
            {{QStringLiteral("ins"), m_inscricao},
             {QStringLiteral("de"), QString(QString::number(ref.year()) + QStringLiteral("00"))},
             {QStringLiteral("ate"), aaaamm}});
        if (!anterior.isEmpty() && anterior.first().value(0).toDouble() > kReceitaAcumuladaMaxima)
            throw UserError(u8(kCaptionErro), u8(kMsgReceitaAcumuladaExcedida));
        existente = DeclaracaoDs::nova(m_inscricao, ref);
        existente->gravar(m_db);
    }
    FaixasDs faixas = FaixasDs::ler(m_db);
    QList<CodigoReceita> codigos = lerCodigosReceita(m_db);
    transacao.commit();

    m_ref = ref;
    m_declaracao = std::move(*existente);
    m_gravada = m_declaracao;
    m_faixas = std::move(faixas);
    m_codigos = std::move(codigos);
    m_aberto = true;
}

// Each page change starts with a zero refusal count. When already open, sairReferencia returns at
// once and the change is allowed. Otherwise it allows the change only if the open succeeded
// without a counted refusal; a thrown refusal propagates.
bool DocumentoDs::mudarPagina(const QString &textoReferencia, Prompter &prompter)
{
    m_erroReferencia = 0;
    sairReferencia(textoReferencia, prompter);
    return m_aberto && m_erroReferencia == 0;
}

QString DocumentoDs::textoVrte() const
{
    return u8(kPanelVrte) + formatValue(QStringLiteral("#,##0.0000"), m_vrte);
}

// Calculated fields come from the last recalculation, with an empty Money when the calculation has
// no value for them; the others come from the record.
Money DocumentoDs::valorCampo(const CampoDs &campo) const
{
    if (campo.calculado())
        return m_calculo.valor(campo.campo).value_or(Money());
    return m_declaracao.valor(campo.campo);
}

bool DocumentoDs::linha52Bloqueada() const
{
    const std::optional<FormaApresentacao> forma = m_declaracao.forma();
    return forma && foraDoPrazo(*forma);
}

bool DocumentoDs::bloqueado(QStringView campo) const
{
    if (campoCalculadoDs(campo))
        return true;
    const bool linha52 = campo.compare(u"CDVENC52", Qt::CaseInsensitive) == 0 ||
                         campo.compare(u"DTVENC52", Qt::CaseInsensitive) == 0 ||
                         campo.compare(u"VLVENC52", Qt::CaseInsensitive) == 0;
    return linha52 && linha52Bloqueada();
}

bool DocumentoDs::alterarForma(FormaApresentacao nova, Prompter &prompter)
{
    exigirAberto();
    // Choosing the current form again changes nothing and reports success.
    if (m_declaracao.forma() == nova)
        return true;

    const RefCampoDs &codigo = DeclaracaoDs::campoCodigo(52);
    const RefCampoDs &vencimento = DeclaracaoDs::campoVencimento(52);
    const RefCampoDs &valor = DeclaracaoDs::campoValorVencimento(52);
    if (!foraDoPrazo(nova)) {
        if (m_declaracao.texto(codigo) == kCodigoMultaTexto) {
            m_declaracao.limpar(codigo);
            m_declaracao.limpar(vencimento);
            m_declaracao.limpar(valor);
        }
        m_declaracao.setForma(nova);
        mudou(&prompter);
        return true;
    }

    // Declining the date returns false before anything changed. A missing fine for the confirmed
    // day throws with that day's month, also before any change.
    const std::optional<QDate> confirmada = confirmarHoje(prompter);
    if (!confirmada)
        return false;
    const QDate hoje = *confirmada;
    const std::optional<double> multa = multaEmReais(m_db, m_ref, hoje);
    if (!multa) {
        throw UserError(u8(kCaptionErro), u8(kMsgVrteNaoRegistradaMes) +
                                              MesReferencia::fromDate(hoje).toMMAAAA() +
                                              QLatin1String(".\r") + u8(kMsgVrteAcesseTabelaDs));
    }
    const bool preenchida =
        !m_declaracao.vazio(codigo) || !m_declaracao.vazio(vencimento) || !m_declaracao.vazio(valor);
    if (preenchida && m_declaracao.texto(codigo) != kCodigoMultaTexto)
        prompter.warning(u8(kTituloAplicacao), u8(kMsgDadosCampo52Removidos));
    m_declaracao.setTexto(codigo, kCodigoMultaTexto);
    m_declaracao.setData(vencimento, vencimentoMulta(hoje));
    m_declaracao.setValor(valor, Money(*multa));
    m_declaracao.setForma(nova);
    mudou(&prompter);
    return true;
}

void DocumentoDs::digitarValor(QStringView campo, const QString &texto, Prompter &prompter)
{
    exigirAberto();
    if (bloqueado(campo))
        return;
    const RefCampoDs ref = refCampoDs(campo);
    // The accumulated-revenue field is read with four decimals; every other money field with two.
    const bool emVrte = ref.indice == DeclaracaoDs::campos().receitaAcumulada.indice;
    m_declaracao.setValor(ref, lerValorDigitado(texto, true, emVrte ? 4 : 2));
    mudou(&prompter);
}

void DocumentoDs::digitarTexto(QStringView campo, const QString &texto)
{
    exigirAberto();
    if (bloqueado(campo))
        return;
    // Blank or whitespace-only text stores an empty value; other text is stored as typed,
    // untrimmed.
    m_declaracao.setTexto(campo, texto.trimmed().isEmpty() ? QString() : texto);
    mudou(nullptr);
}

void DocumentoDs::digitarVencimento(int linha, const QString &texto)
{
    exigirAberto();
    const RefCampoDs &campo = DeclaracaoDs::campoVencimento(linha);
    if (bloqueado(campo.nome))
        return;
    // The last argument tells the parser whether the line is below 52. Text that yields no date
    // empties the field.
    if (const std::optional<QDate> data = lerVencimentoDigitado(texto, m_ref, linha < 52))
        m_declaracao.setData(campo, *data);
    else
        m_declaracao.limpar(campo);
    mudou(nullptr);
}

void DocumentoDs::abrirListaReceitas(int linha)
{
    exigirAberto();
    const RefCampoDs &campo = DeclaracaoDs::campoCodigo(linha);
    if (bloqueado(campo.nome))
        return;
    // The emptied code is posted at once, before the list is shown.
    m_declaracao.limpar(campo);
    gravar();
    mudou(nullptr);
}

DadosDua dadosDua(const DeclaracaoDs &declaracao, const CalculoDs &calculo, const QString &inscricao,
                  const MesReferencia &ref, int linha)
{
    if (linha < 45 || linha > 52)
        throw std::out_of_range("dadosDua: payment lines are 45 to 52");
    const Money valor =
        linha == 45 ? calculo.icmsLiquido29 : declaracao.valor(DeclaracaoDs::campoValorVencimento(linha));
    return DadosDua{inscricao, ref.toMMAAAA(), valor.value(),
                    declaracao.texto(DeclaracaoDs::campoCodigo(linha)),
                    textoVencimentoDua(declaracao.data(DeclaracaoDs::campoVencimento(linha)))};
}

DadosDua DocumentoDs::dadosDua(int linha) const
{
    exigirAberto();
    return dia::dadosDua(m_declaracao, m_calculo, m_inscricao, m_ref, linha);
}

QList<MesAnteriorDs> DocumentoDs::mesesAnteriores()
{
    exigirAberto();
    // Posts first so the query below sees this month's current values.
    gravar();
    const QString ano = QString::number(m_ref.year());
    QList<MesAnteriorDs> meses;
    // Every month of the reference year from January up to the reference, oldest first; rows whose
    // dtref is not a valid month are skipped.
    for (const store::Row &r : m_db.select(
             QStringLiteral("select dtref, vlrecmen from diasimpl where nrinscest = :ins and dtref between "
                            ":de and :ate order by dtref"),
             {{QStringLiteral("ins"), m_inscricao},
              {QStringLiteral("de"), QString(ano + QStringLiteral("01"))},
              {QStringLiteral("ate"), m_ref.toAAAAMM()}})) {
        const std::optional<MesReferencia> mes = MesReferencia::fromAAAAMM(r.value(0).toString());
        if (!mes)
            continue;
        MesAnteriorDs linha;
        linha.mes = QString::fromLatin1(kMesesAbreviados[mes->month() - 1]) + QLatin1Char('/') +
                    QString::number(mes->year());
        linha.receita = Money::fromVariant(r.value(1));
        linha.vrte = vrteDoMes(m_db, *mes).value_or(0.0);
        // Revenue in VRTE, e.g. 1000.00 at a VRTE of 1.5 gives 666.67; a month without a VRTE
        // counts as 0 instead of dividing by zero.
        linha.receitaVrte = linha.vrte == 0 ? 0.0 : linha.receita.value() / linha.vrte;
        meses << linha;
    }
    return meses;
}

double DocumentoDs::totalMesesAnteriores(const QList<MesAnteriorDs> &meses)
{
    double total = 0;
    for (const MesAnteriorDs &m : meses)
        total += m.receitaVrte;
    return total;
}

void DocumentoDs::gravar()
{
    exigirAberto();
    // Unchanged records are not written; after a write the snapshot matches again.
    if (m_declaracao == m_gravada)
        return;
    m_declaracao.gravar(m_db);
    m_gravada = m_declaracao;
}

void DocumentoDs::reler()
{
    exigirAberto();
    // When no record is found, the in-memory values stay as they were, but the calculation is
    // still refreshed.
    if (auto lida = DeclaracaoDs::ler(m_db, m_inscricao, m_ref.toAAAAMM())) {
        m_declaracao = *lida;
        m_gravada = m_declaracao;
    }
    mudou(nullptr);
}

void DocumentoDs::fechar(bool gravarAntes)
{
    if (m_aberto && gravarAntes)
        gravar();
    descartar();
}

// Closing twice is harmless. The record stays in memory, while the reference text returns to the
// blank mask for the next month.
void DocumentoDs::descartar()
{
    if (!m_aberto)
        return;
    m_aberto = false;
    m_textoReferencia = QString::fromLatin1(kBrancoReferencia);
}

void DocumentoDs::recalcular(Prompter *prompter)
{
    // The error is shown only when a prompter is passed; calls with nullptr recompute silently and
    // leave m_calculo.falhou for the window to read.
    m_calculo = calcularDs(m_declaracao, m_vrte, m_faixas);
    // Shown once for the change that met it; the window's refreshes read the result.
    if (m_calculo.falhou && prompter)
        prompter->error(u8(kTituloAplicacao), u8(kMsgErroRecolhimentoBruto));
}

void DocumentoDs::mudou(Prompter *prompter)
{
    recalcular(prompter);
    Q_EMIT alterado();
}

} // namespace diads::dia
