#include "dia/documento_dia.h"

#include "core/clock.h"
#include "core/prompter.h"
#include "core/user_error.h"
#include "dia/campos_dia.h"
#include "dia/estimativa_mee.h"
#include "dia/limpar_linhas_ds.h"
#include "dia/mensagens_dia.h"
#include "dia/multa_atraso.h"
#include "dia/periodos_dia.h"
#include "dia/referencia_digitada.h"
#include "dia/sincronizar_linhas.h"
#include "dia/validacao_valor.h"
#include "dia/vrte_mes.h"
#include "store/database.h"
#include "store/table.h"
#include "store/transaction.h"

#include <QSet>

#include <stdexcept>

namespace diads::dia {

namespace {

// The rounding format passed to every ArredondarValor call below.
const QString kFormato = QString::fromLatin1(kFormatoMoeda);

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Locked for the DS types (also the code and value of line 40).
const QSet<QString> &bloqueadosDs()
{
    // Names are upper case because bloqueado upper-cases the campo before looking it up.
    static const QSet<QString> campos = {
        QStringLiteral("VLDEBPER"),   QStringLiteral("VLDEBOUT"),   QStringLiteral("VLESTCRED"),
        QStringLiteral("VLOUTROS04"), QStringLiteral("VLCREDPER"),  QStringLiteral("VLCREDOUT"),
        QStringLiteral("VLESTDEB"),   QStringLiteral("VLDEDUC"),    QStringLiteral("VLSALDCRED"),
        QStringLiteral("VLICMSREC"),  QStringLiteral("VLMESSEG"),   QStringLiteral("VLICMSFUND"),
        QStringLiteral("VLOUTROS19"), QStringLiteral("VLOUTROS20"), QStringLiteral("CDVENC40"),
        QStringLiteral("VLVENC40")};
    return campos;
}

// The fine's campos of a late presentation form.
const QSet<QString> &camposMulta()
{
    // The campos that alterarForma fills with the late fine; it clears them again when the form
    // goes back on time and CDVENC47 holds the fine code.
    static const QSet<QString> campos = {QStringLiteral("DSOUTROS23"), QStringLiteral("VLOUTROS23"),
                                         QStringLiteral("CDVENC47"), QStringLiteral("DTVENC47"),
                                         QStringLiteral("VLVENC47")};
    return campos;
}

// Emptied when the kind becomes DIA-ICMS.
const QStringList &limposParaDia()
{
    static const QStringList campos = {QStringLiteral("DSOUTROS04"), QStringLiteral("VLOUTROS04"),
                                       QStringLiteral("DSOUTROS10"), QStringLiteral("VLOUTROS10"),
                                       QStringLiteral("VLICMSREC"),  QStringLiteral("CDVENC40"),
                                       QStringLiteral("DTVENC40"),   QStringLiteral("VLVENC40")};
    return campos;
}

// Emptied when the kind becomes DS or DS Indústria (campo 10 included).
const QStringList &limposParaDs()
{
    // Campo 04, VLICMSREC, CDVENC40 and VLVENC40 are missing from this list because alterarTipo
    // refills them right after clearing.
    static const QStringList campos = {
        QStringLiteral("VLDEBPER"),   QStringLiteral("VLDEBOUT"),   QStringLiteral("VLESTCRED"),
        QStringLiteral("VLCREDPER"),  QStringLiteral("VLCREDOUT"),  QStringLiteral("VLESTDEB"),
        QStringLiteral("VLDEDUC"),    QStringLiteral("DSOUTROS10"), QStringLiteral("VLOUTROS10"),
        QStringLiteral("VLSALDCRED"), QStringLiteral("VLMESSEG"),   QStringLiteral("VLICMSFUND"),
        QStringLiteral("VLOUTROS19"), QStringLiteral("VLOUTROS20"), QStringLiteral("DTVENC40")};
    return campos;
}

// Gives the number after a case-insensitive prefix, or -1. For example, "vloutros36" with
// "VLOUTROS" gives 36, while "VLDEBPER" or a bare "CDVENC" gives -1.
int numeroCampo(QStringView campo, QStringView prefixo)
{
    if (!campo.startsWith(prefixo, Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const int n = campo.mid(prefixo.size()).toInt(&ok);
    return ok ? n : -1;
}

QString emMaiusculas(QStringView campo)
{
    return campo.toString().toUpper();
}

} // namespace

// InformacoesComplementares breaks out to the final return, so that title also covers any value
// not listed.
QString tituloPagina(PaginaDia pagina)
{
    switch (pagina) {
    case PaginaDia::QuadrosAB:
        return QStringLiteral("Quadros A e B");
    case PaginaDia::QuadrosCDE:
        return QStringLiteral("Quadros C, D e E");
    case PaginaDia::Entradas:
        return QStringLiteral("Entradas");
    case PaginaDia::Saidas:
        return QStringLiteral("Saídas");
    case PaginaDia::Totais:
        return QStringLiteral("Totais");
    case PaginaDia::InformacoesComplementares:
        break;
    }
    return QStringLiteral("Informações Complementares");
}

DocumentoDia::DocumentoDia(store::Database &db, QString inscricao, QObject *parent)
    : DocumentoDeclaracao(db, std::move(inscricao), parent)
{
}

// Generic setter. Only observations and the free-text campos CDVENCnn and IC_CAMPO49 are stored
// here; for any other campo the value must already match the stored text, otherwise it throws.
void DocumentoDia::setFieldValue(QStringView campo, const QVariant &valor)
{
    exigirAberto();
    const QString texto = valor.toString();
    if (campo.compare(QLatin1String(kCampoObservacoes), Qt::CaseInsensitive) == 0) {
        digitarObservacoes(texto);
        return;
    }
    if (numeroCampo(campo, u"CDVENC") >= 0 || campo.compare(u"IC_CAMPO49", Qt::CaseInsensitive) == 0) {
        digitarTexto(campo, texto);
        return;
    }
    // The radio groups' rules (alterarTipo, alterarForma, escolherAtividade) stored the choice already.
    if (m_declaracao.registro().value(campo).toString() == texto)
        return;
    throw std::logic_error("DocumentoDia: " + campo.toString().toStdString() +
                           " is typed through its own rule");
}

void DocumentoDia::sairReferencia(const QString &digitada)
{
    // Once a declaration is open, leaving the reference field again does nothing; a new month is
    // read only after descartar.
    if (m_aberto)
        return;
    m_foco = FocoDia::Referencia;
    // Both calls count problems into m_erroReferencia, which mudarPagina checks afterwards.
    const MesReferencia ref = referenciaDigitada(digitada, m_textoReferencia, m_erroReferencia);
    m_vrte = vrteExigida(m_db, ref, m_erroReferencia);
    abrir(ref);
    // Focus goes to the kind selector when the month offers kinds and the record has none yet.
    m_foco = temTipo(m_ref) && !m_declaracao.tipo() ? FocoDia::Tipo : FocoDia::Nenhum;
    Q_EMIT alterado();
    Q_EMIT linhasRelidas();
}

void DocumentoDia::abrir(const MesReferencia &ref)
{
    // KADDIA.DB keys by MM/AAAA and DIASIMPL.DB by AAAAMM, so both forms are built below.
    const QString dtref = ref.toMMAAAA();
    // The record and its lines appear together or not at all.
    store::Transaction transacao(m_db);
    std::optional<DeclaracaoDia> existente = DeclaracaoDia::ler(m_db, m_inscricao, dtref);
    if (!existente) {
        // A DS-MEE/EPPE declaration for the same month stops the creation of a DIA record for it.
        if (store::Table(m_db, u"DIASIMPL.DB").find({m_inscricao, ref.toAAAAMM()}))
            throw UserError(u8(kCaptionErro), u8(kMsgJaExisteDs));
        existente = DeclaracaoDia::nova(m_inscricao, ref);
        existente->gravar(m_db);
    }
    const ModeloLinhas modelo = ModeloLinhas::ler(m_db, ref);
    SincronizarLinhas(m_db, m_inscricao, dtref, modelo);
    const QList<CodigoReceita> codigos = lerCodigosReceita(m_db);
    m_ref = ref;
    m_modelo = modelo;
    m_declaracao = *existente;
    m_gravada = m_declaracao;
    lerLinhas();
    transacao.commit();

    m_codigos = codigos;
    // m_aberto is set only after the commit, so a failure anywhere above leaves the document
    // closed.
    m_aberto = true;
    const QString bonus = m_declaracao.texto(u"BONUS");
    // BONUS "B" or "O" restores the earlier choice; any other content means no choice.
    m_selecaoAbono = bonus == QLatin1String("B")   ? AbonoDia::Bonus
                     : bonus == QLatin1String("O") ? AbonoDia::Outros
                                                   : AbonoDia::Nenhum;
    aplicarVisibilidade();

    // Derived descriptions and the stock campos out of season stay in the edited record until it is posted.
    if (temTipo(m_ref)) {
        // These derived changes make m_declaracao differ from m_gravada, so the next
        // gravarRegistro posts them. After April, campos 36 and 37 are emptied here and locked by
        // bloqueado.
        for (int campo = 36; campo <= 39; ++campo)
            m_declaracao.setTexto(QStringLiteral("DSOUTROS%1").arg(campo), descricaoEstoque(m_ref, campo));
        if (m_ref.month() > 4) {
            m_declaracao.limpar(u"VLOUTROS36");
            m_declaracao.limpar(u"VLOUTROS37");
        }
        if (m_declaracao.ehDs())
            m_declaracao.setTexto(u"DSOUTROS04", u8(kDescricaoEstimativa));
    }
}

void DocumentoDia::lerLinhas()
{
    const QString dtref = m_ref.toMMAAAA();
    const FaixaLinhas entradas = faixaLado(layout(), Lado::Entradas);
    const FaixaLinhas saidas = faixaLado(layout(), Lado::Saidas);
    m_entradas = dia::lerLinhas(m_db, m_inscricao, dtref, entradas.de, entradas.ate);
    m_saidas = dia::lerLinhas(m_db, m_inscricao, dtref, saidas.de, saidas.ate);
    // The posted copies start equal to the edited ones, so no row counts as changed right after
    // reading.
    m_entradasGravadas = m_entradas;
    m_saidasGravadas = m_saidas;
}

QString DocumentoDia::textoVrte() const
{
    return u8(kPanelVrte) + formatValue(QStringLiteral("#,##0.0000"), m_vrte);
}

// Checks in order: computed campos, the DS locks, the fine campos when the form is late, then
// stocks 36 and 37 after April in months that offer kinds.
bool DocumentoDia::bloqueado(QStringView campo) const
{
    if (campoCalculado(campo))
        return true;
    const QString nome = emMaiusculas(campo);
    if (m_declaracao.ehDs() && bloqueadosDs().contains(nome))
        return true;
    const std::optional<FormaApresentacao> forma = m_declaracao.forma();
    if (forma && foraDoPrazo(*forma) && camposMulta().contains(nome))
        return true;
    return temTipo(m_ref) && m_ref.month() > 4 &&
           (nome == QLatin1String("VLOUTROS36") || nome == QLatin1String("VLOUTROS37"));
}

bool DocumentoDia::seletorTipoVisivel() const
{
    return temTipo(m_ref);
}

QList<DiaTipo> DocumentoDia::itensTipo() const
{
    return tiposOferecidos(m_ref);
}

QString DocumentoDia::tituloQuadroC() const
{
    return u8(temTipo(m_ref) ? kTituloQuadroC : kTituloQuadroCAntigo);
}

bool DocumentoDia::abonoVisivel() const
{
    // An empty kind also passes, because an empty optional compares unequal to DiaIcms.
    return m_ref.year() >= 2004 && m_ref.month() == 12 && m_declaracao.tipo() != DiaTipo::DiaIcms;
}

bool DocumentoDia::quadroGVisivel() const
{
    // Quadro G shows for October or November from 2004, and not for DS. It stays visible only
    // until 31 December of the reference year by the clock: a 10/2005 declaration shows it up to
    // 31/12/2005.
    return clock().today() <= QDate(m_ref.year(), 12, 31) && m_ref.year() >= 2004 &&
           (m_ref.month() == 10 || m_ref.month() == 11) && m_declaracao.tipo() != DiaTipo::Ds;
}

bool DocumentoDia::campo49Visivel() const
{
    // Campo 49 is hidden only for activity "C"; escolherAtividade then stores "N" in it.
    return m_declaracao.texto(u"IC_ATVECO") != QLatin1String("C");
}

void DocumentoDia::aplicarVisibilidade()
{
    m_abonoLargo = m_selecaoAbono == AbonoDia::Bonus;
}

bool DocumentoDia::mudarPagina(PaginaDia de, PaginaDia para, const QString &textoReferencia,
                               Prompter &prompter)
{
    // Reset so that only errors from this call stop the page change.
    m_erroReferencia = 0;
    sairReferencia(textoReferencia);
    if (!m_aberto || m_erroReferencia != 0)
        return false;
    // Months that offer kinds require one before any page change; the error is counted and focus
    // is sent to the selector.
    if (temTipo(m_ref) && !m_declaracao.tipo()) {
        ++m_erroReferencia;
        m_foco = FocoDia::Tipo;
        throw UserError(u8(kCaptionErroExclamacao), u8(kMsgSelecioneTipo));
    }
    // Totais needs both sides posted. Leaving Saídas posts the exit lines, and each exit post
    // reruns the estimate.
    if (para == PaginaDia::Totais) {
        gravarLinhasAlteradas(Lado::Entradas, prompter);
        gravarLinhasAlteradas(Lado::Saidas, prompter);
    } else if (de == PaginaDia::Saidas) {
        gravarLinhasAlteradas(Lado::Saidas, prompter);
    }
    // The exit-line rule may have changed campos 04, 10, 14 and line 40.
    Q_EMIT alterado();
    return true;
}

bool DocumentoDia::alterarTipo(DiaTipo novo, Prompter &prompter)
{
    exigirAberto();
    const std::optional<DiaTipo> armazenado = m_declaracao.tipo();
    // Choosing the kind already stored changes nothing.
    if (armazenado == novo)
        return true;

    // Switching to DIA-ICMS only clears the DS-derived campos in memory, without confirmation or
    // posting.
    if (novo == DiaTipo::DiaIcms) {
        for (const QString &campo : limposParaDia())
            m_declaracao.limpar(campo);
        m_declaracao.setTipo(novo);
        aplicarVisibilidade();
        Q_EMIT alterado();
        return true;
    }

    // Confirmation is asked only when a kind was already stored, so the first choice goes through
    // directly.
    if (armazenado) {
        const QString texto =
            u8(kMsgConfirmaTipoInicio) +
            u8(citaCodigos900(m_ref) ? kMsgConfirmaTipoCodigos2003 : kMsgConfirmaTipoCodigosAntigos) +
            u8(kMsgConfirmaTipoFim);
        if (!prompter.question(u8(kCaptionConfirma), texto))
            return false;
    }
    // The estimate reads the stored exit lines, and the clearing below re-reads both sides.
    gravarLinhasAlteradas(Lado::Entradas, prompter);
    gravarLinhasAlteradas(Lado::Saidas, prompter);
    // The lines are already posted at this point. A missing estimate throws before the record or
    // m_declaracao is touched.
    const std::optional<double> estimativa = EstimativaMEE(m_db, m_inscricao, m_ref, novo);
    if (!estimativa)
        throw UserError(u8(kCaptionErro), u8(kMsgVrteNaoRegistrada));

    // Built on a copy, so m_declaracao stays unchanged if posting throws.
    DeclaracaoDia d = m_declaracao;
    for (const QString &campo : limposParaDs())
        d.limpar(campo);
    d.setTexto(u"DSOUTROS04", u8(kDescricaoEstimativa));
    const double campo04 = ArredondarValor(kFormato, *estimativa);
    d.setValor(u"VLOUTROS04", Money(campo04));
    const double campo14 = ArredondarValor(kFormato, campo04 - d.valor(u"VLOUTROS10").value());
    d.setValor(u"VLICMSREC", Money(campo14));
    d.setTexto(u"CDVENC40", codigoReceitaLinha40(m_ref, novo));
    d.setValor(u"VLVENC40", Money(campo14));
    d.setTipo(novo);

    // The record and the emptied line columns change together.
    store::Transaction transacao(m_db);
    d.gravar(m_db);
    LimparEntradasDS(m_db, m_inscricao, m_ref.toMMAAAA());
    LimparSaidasDS(m_db, m_inscricao, m_ref.toMMAAAA());
    transacao.commit();

    m_declaracao = d;
    m_gravada = d;
    // Re-read because LimparEntradasDS and LimparSaidasDS changed stored line columns.
    lerLinhas();
    aplicarVisibilidade();
    Q_EMIT alterado();
    Q_EMIT linhasRelidas();
    return true;
}

bool DocumentoDia::alterarForma(FormaApresentacao nova, Prompter &prompter)
{
    exigirAberto();
    if (m_declaracao.forma() == nova)
        return true;

    if (!foraDoPrazo(nova)) {
        if (m_declaracao.texto(u"CDVENC47") == QLatin1String(kCodigoMulta)) {
            for (const QString &campo : camposMulta())
                m_declaracao.limpar(campo);
        }
        m_declaracao.setForma(nova);
        Q_EMIT alterado();
        return true;
    }

    // Cancelling the date confirmation leaves the form as it was.
    const std::optional<QDate> confirmada = confirmarHoje(prompter);
    if (!confirmada)
        return false;
    const QDate hoje = *confirmada;
    // The fine uses the VRTE of the month containing the confirmed date, not of the reference
    // month.
    const std::optional<double> vrte = vrteDoMes(m_db, MesReferencia::fromDate(hoje));
    if (!vrte) {
        throw UserError(u8(kCaptionErro), u8(kMsgVrteNaoRegistradaMes) +
                                              MesReferencia::fromDate(hoje).toMMAAAA() +
                                              QLatin1String(".\r") + u8(kMsgVrteAcesseTabela));
    }

    // Warns when the fine campos held data other than an earlier fine, because they are
    // overwritten below.
    bool algumPreenchido = false;
    for (const QString &campo : camposMulta())
        algumPreenchido = algumPreenchido || !m_declaracao.vazio(campo);
    if (algumPreenchido && m_declaracao.texto(u"CDVENC47") != QLatin1String(kCodigoMulta))
        prompter.warning(u8(kTituloAplicacao), u8(kMsgDadosMultaRemovidos));

    const double multa = ArredondarValor(kFormato, MultaAtraso(m_ref, hoje) * *vrte);
    m_declaracao.setTexto(u"CDVENC47", QString::fromLatin1(kCodigoMulta));
    m_declaracao.setData(u"DTVENC47", vencimentoMulta(hoje));
    m_declaracao.setValor(u"VLVENC47", Money(multa));
    m_declaracao.setTexto(u"DSOUTROS23", u8(kDescricaoMulta));
    m_declaracao.setValor(u"VLOUTROS23", Money(multa));
    m_declaracao.setForma(nova);
    Q_EMIT alterado();
    return true;
}

void DocumentoDia::digitarValor(QStringView campo, const QString &texto, Prompter &prompter)
{
    exigirAberto();
    if (bloqueado(campo))
        return;
    const QString nome = emMaiusculas(campo);
    // Validated before any rule runs, so a refused value leaves the campos it drives as they were.
    const Money valor = lerValorDigitado(texto, nome != QLatin1String("VLVENC47"));
    // Campo 10 and stocks 36 to 39 go through their own rules; every other campo is stored as
    // typed.
    const int outros = numeroCampo(nome, u"VLOUTROS");
    if (outros == 10)
        aplicarCampo10(valor);
    else if (outros >= 36 && outros <= 39)
        regraEstoque(outros, valor, prompter);
    else
        m_declaracao.setValor(nome, valor);
    Q_EMIT alterado();
}

void DocumentoDia::aplicarCampo10(const Money &digitado)
{
    const std::optional<DiaTipo> tipo = m_declaracao.tipo();
    if (m_ref.toAAAAMM() >= QLatin1String("200112") &&
        (tipo == DiaTipo::Ds || tipo == DiaTipo::DsIndustria)) {
        const double valor = ArredondarValor(kFormato, digitado.value());
        const double campo04 = m_declaracao.valor(u"VLOUTROS04").value();
        if (campo04 < valor)
            throw UserError(u8(kCaptionErroExclamacao), u8(kMsgCampo10ExcedeDebito));
        const double campo14 = ArredondarValor(kFormato, campo04 - valor);
        m_declaracao.setValor(u"VLICMSREC", Money(campo14));
        m_declaracao.setValor(u"VLVENC40", Money(campo14));
    }
    // Campo 10 keeps the value as typed, while campo 14 was computed from the rounded one.
    m_declaracao.setValor(u"VLOUTROS10", digitado);
}

void DocumentoDia::regraEstoque(int campo, const Money &valor, Prompter &prompter)
{
    const QString nome = QStringLiteral("VLOUTROS%1").arg(campo);
    bool guardar = true;
    // Empty values, and any value in months without kinds, are stored without asking. In April, 36
    // and 37 are also stored without asking. A refused confirmation stores the campo empty.
    if (!valor.isNull() && temTipo(m_ref)) {
        if (campo == 36 || campo == 37)
            guardar =
                m_ref.month() == 4 || prompter.question(u8(kCaptionConfirma), u8(kMsgConfirmaCampos36e37));
        else
            guardar = prompter.question(u8(kCaptionConfirma), u8(kMsgConfirmaCampos38e39));
    }
    m_declaracao.setValor(nome, guardar ? valor : Money());
}

void DocumentoDia::digitarTexto(QStringView campo, const QString &texto)
{
    exigirAberto();
    if (bloqueado(campo))
        return;
    // Text of blanks only is stored as empty; any other text is kept untrimmed.
    m_declaracao.setTexto(campo, texto.trimmed().isEmpty() ? QString() : texto);
    Q_EMIT alterado();
}

void DocumentoDia::digitarVencimento(int linha, const QString &texto)
{
    exigirAberto();
    const QString campo = DeclaracaoDia::campoVencimento(linha);
    if (bloqueado(campo))
        return;
    if (const std::optional<QDate> data = lerVencimentoDigitado(texto, m_ref, linha < 47))
        m_declaracao.setData(campo, *data);
    else
        m_declaracao.limpar(campo);
    Q_EMIT alterado();
}

void DocumentoDia::digitarObservacoes(const QString &texto)
{
    exigirAberto();
    QString uma = texto;
    // CRLF is replaced first, so it becomes one space instead of two; the result is then cut to
    // kTamanhoObservacoes.
    uma.replace(QLatin1String("\r\n"), QLatin1String(" "));
    uma.replace(QLatin1Char('\r'), QLatin1Char(' '));
    uma.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_declaracao.setTexto(QString::fromLatin1(kCampoObservacoes), uma.left(kTamanhoObservacoes));
    Q_EMIT alterado();
}

void DocumentoDia::abrirListaReceitas(int linha)
{
    exigirAberto();
    const QString campo = DeclaracaoDia::campoCodigo(linha);
    if (bloqueado(campo))
        return;
    // The code is cleared and the record posted at once, if it changed.
    m_declaracao.limpar(campo);
    gravarRegistro();
    Q_EMIT alterado();
}

DadosDua dadosDua(const DeclaracaoDia &declaracao, const QString &inscricao, const MesReferencia &ref,
                  int linha)
{
    const Money valor = declaracao.valor(DeclaracaoDia::campoValorVencimento(linha));
    if (linha == 40 && valor.value() == 0.0 && declaracao.ehDs())
        throw UserError(u8(kCaptionAviso), u8(kMsgDuaNegativo));
    return DadosDua{inscricao, ref.toMMAAAA(), valor.value(),
                    declaracao.texto(DeclaracaoDia::campoCodigo(linha)),
                    textoVencimentoDua(declaracao.data(DeclaracaoDia::campoVencimento(linha)))};
}

DadosDua DocumentoDia::dadosDua(int linha) const
{
    exigirAberto();
    return dia::dadosDua(m_declaracao, m_inscricao, m_ref, linha);
}

void DocumentoDia::entrarAbono()
{
    // Widens the bonus area whatever the current selection.
    m_abonoLargo = true;
    Q_EMIT alterado();
}

void DocumentoDia::selecionarAbono(AbonoDia selecao)
{
    exigirAberto();
    m_foco = FocoDia::Nenhum;
    m_selecaoAbono = selecao;
    const QString descricao = m_declaracao.texto(u"DSOUTROS10");
    // Bonus replaces the campo 10 description only when it is non-empty and does not start with
    // 'B'. Otherwise the bonus text is removed, and Outros moves focus to the description when
    // BONUS holds a letter other than "O".
    if (selecao == AbonoDia::Bonus) {
        if (!descricao.isEmpty() && !descricao.startsWith(QLatin1Char('B')))
            m_declaracao.setTexto(u"DSOUTROS10", u8(kDescricaoBonus));
    } else {
        if (descricao == u8(kDescricaoBonus))
            m_declaracao.limpar(u"DSOUTROS10");
        const QString bonus = m_declaracao.texto(u"BONUS");
        if (selecao == AbonoDia::Outros && !bonus.isEmpty() && bonus != QLatin1String("O"))
            m_foco = FocoDia::DescricaoCampo10;
    }
    aplicarVisibilidade();
    Q_EMIT alterado();
}

void DocumentoDia::sairAbono()
{
    exigirAberto();
    // With no choice the stored BONUS is left as it is; a choice is written and the record posted
    // at once.
    if (m_selecaoAbono == AbonoDia::Nenhum)
        return;
    m_declaracao.setTexto(u"BONUS",
                          m_selecaoAbono == AbonoDia::Bonus ? QStringLiteral("B") : QStringLiteral("O"));
    gravarRegistro();
    Q_EMIT alterado();
}

void DocumentoDia::escolherAtividade(QChar atividade)
{
    exigirAberto();
    const QString anterior = m_declaracao.texto(u"IC_ATVECO");
    if (atividade == QLatin1Char('I') && anterior != QLatin1String("I"))
        m_declaracao.limpar(u"IC_CAMPO49");
    else if (atividade == QLatin1Char('C') && anterior != QLatin1String("C"))
        m_declaracao.setTexto(u"IC_CAMPO49", QStringLiteral("N"));
    m_declaracao.setTexto(u"IC_ATVECO", QString(atividade));
    aplicarVisibilidade();
    Q_EMIT alterado();
}

QStringList DocumentoDia::legendas(Lado lado) const
{
    QStringList legendas;
    for (const DefinicaoLinha &d : m_modelo.lado(lado))
        legendas << d.cfop + QLatin1Char(' ') + d.descricao;
    return legendas;
}

int DocumentoDia::topicoAjuda(Lado lado, int indice) const
{
    const QList<LinhaDia> &l = linhas(lado);
    if (indice < 0 || indice >= l.size())
        return 0;
    const std::optional<DefinicaoLinha> d = m_modelo.linha(l.at(indice).numero());
    return d ? d->cfopInteiro : 0;
}

bool DocumentoDia::colunaEditavel(Lado lado, int indice, ColunaLinha coluna) const
{
    // In a DS, entries allow only Contabil. Exits allow Contabil and Base, and Outros only for
    // lines the model lists in linhasOutros.
    if (!m_declaracao.ehDs())
        return true;
    if (lado == Lado::Entradas)
        return coluna == ColunaLinha::Contabil;
    if (coluna == ColunaLinha::Contabil || coluna == ColunaLinha::Base)
        return true;
    if (coluna != ColunaLinha::Outros || indice < 0 || indice >= m_saidas.size())
        return false;
    return m_modelo.linhasOutros().contains(m_saidas.at(indice).numero());
}

void DocumentoDia::digitarValorLinha(Lado lado, int indice, ColunaLinha coluna, const QString &texto)
{
    exigirAberto();
    QList<LinhaDia> &l = linhasDe(lado);
    if (indice < 0 || indice >= l.size() || !colunaEditavel(lado, indice, coluna))
        return;
    l[indice].setValor(coluna, lerValorDigitado(texto));
    Q_EMIT alterado();
}

void DocumentoDia::gravarLinha(Lado lado, int indice, Prompter &prompter)
{
    exigirAberto();
    // Posts only when the row differs from its posted copy.
    if (indice < 0 || indice >= linhas(lado).size() || linhas(lado).at(indice) == gravadasDe(lado).at(indice))
        return;
    postarLinha(lado, indice, prompter);
    Q_EMIT alterado();
}

void DocumentoDia::cancelarLinha(Lado lado, int indice)
{
    exigirAberto();
    if (indice < 0 || indice >= linhas(lado).size() || linhas(lado).at(indice) == gravadasDe(lado).at(indice))
        return;
    linhasDe(lado)[indice] = gravadasDe(lado).at(indice);
    Q_EMIT alterado();
}

void DocumentoDia::postarLinha(Lado lado, int indice, Prompter &prompter)
{
    LinhaDia &linha = linhasDe(lado)[indice];
    // The posted copy is updated after the post. Exit lines then rerun the estimate, which reads
    // the stored exits.
    store::Table(m_db, u"KADDIA2.DB").post(linha.registro());
    gravadasDe(lado)[indice] = linha;
    if (lado == Lado::Saidas)
        regraLinhaSaida(prompter);
}

void DocumentoDia::gravarLinhasAlteradas(Lado lado, Prompter &prompter)
{
    // Rows are posted one by one, so on the exit side the estimate reruns after each changed row.
    for (int i = 0; i < linhas(lado).size(); ++i) {
        if (!(linhas(lado).at(i) == gravadasDe(lado).at(i)))
            postarLinha(lado, i, prompter);
    }
}

void DocumentoDia::regraLinhaSaida(Prompter &prompter)
{
    if (!m_declaracao.ehDs())
        return;
    const std::optional<double> estimativa =
        EstimativaMEE(m_db, m_inscricao, m_ref, m_declaracao.tipoEfetivo());
    if (!estimativa) {
        prompter.error(u8(kCaptionErro), u8(kMsgVrteNaoRegistrada));
        return;
    }
    const double campo04 = ArredondarValor(kFormato, *estimativa);
    m_declaracao.setValor(u"VLOUTROS04", Money(campo04));
    const Money campo10 = m_declaracao.valor(u"VLOUTROS10");
    if (campo04 >= campo10.value()) {
        aplicarCampo10(campo10);
    } else {
        prompter.warning(u8(kCaptionAviso), u8(kMsgSaidasReduziramLimite));
        aplicarCampo10(Money(campo04));
    }
}

TotaisLado DocumentoDia::totaisLado(Lado lado) const
{
    return totalizarLado(linhas(lado), m_modelo.grupos(lado));
}

void DocumentoDia::gravarRegistro()
{
    // Posts only on a difference; afterwards m_gravada matches again.
    if (m_declaracao == m_gravada)
        return;
    m_declaracao.gravar(m_db);
    m_gravada = m_declaracao;
}

void DocumentoDia::gravar(Prompter &prompter)
{
    exigirAberto();
    // Both line sides and the record are committed together.
    store::Transaction transacao(m_db);
    gravarLinhasAlteradas(Lado::Entradas, prompter);
    gravarLinhasAlteradas(Lado::Saidas, prompter);
    gravarRegistro();
    transacao.commit();
    Q_EMIT alterado();
}

void DocumentoDia::reler()
{
    exigirAberto();
    // If the record is no longer found, the edited values are kept, but the model and lines are
    // still re-read.
    if (auto lida = DeclaracaoDia::ler(m_db, m_inscricao, m_ref.toMMAAAA())) {
        m_declaracao = *lida;
        m_gravada = m_declaracao;
    }
    m_modelo = ModeloLinhas::ler(m_db, m_ref);
    lerLinhas();
    Q_EMIT alterado();
    Q_EMIT linhasRelidas();
}

void DocumentoDia::fechar(bool gravarAntes, Prompter &prompter)
{
    // gravarAntes acts only when a declaration is open.
    if (m_aberto && gravarAntes)
        gravar(prompter);
    descartar();
}

void DocumentoDia::descartar()
{
    if (!m_aberto)
        return;
    // Only the lines and the reference text are reset; m_declaracao and m_ref keep their values
    // until the next abrir.
    m_aberto = false;
    m_textoReferencia = QString::fromLatin1(kBrancoReferencia);
    m_entradas.clear();
    m_saidas.clear();
    m_entradasGravadas.clear();
    m_saidasGravadas.clear();
    Q_EMIT alterado();
}

} // namespace diads::dia
