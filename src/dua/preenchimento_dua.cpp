/*
 * Holds one DUA being filled in, the lookup tables and a flag telling whether it came from a
 * declaration's due-date line. The window calls a setter as each input is left. Every setter first
 * asks editavel and silently ignores a locked field, then validates. A refusal throws UserError
 * through recusar before anything is stored. Amount setters recompute the total. Printing runs the
 * free verificarImpressao on the DUA, draws both copies, calls the optional completion and only
 * then confirms.
 */
#include "dua/preenchimento_dua.h"

#include "core/prompter.h"
#include "core/referencia.h"
#include "core/texto.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "dia/mensagens_dia.h"
#include "dua/formatos_dua.h"
#include "dua/impressao_dua.h"
#include "dua/mensagens_dua.h"
#include "registry/identificacao.h"

namespace diads::dua {

namespace {

// noreturn lets callers dereference an optional right after a refusal check.
[[noreturn]] void recusar(const char *mensagem)
{
    throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(mensagem));
}

// Blank means empty after trimBlanks, so text of only blanks counts as missing.
bool vazio(const QString &texto)
{
    return trimBlanks(texto).isEmpty();
}

// The due dates a reference month accepts: from its first day up to the first
// day of the seventh month after it, exclusive (03/2004: 01/03/2004 to 30/09/2004).
bool dentroDaJanela(const QDate &vencimento, const MesReferencia &mes)
{
    // The lower bound is inclusive and the upper exclusive: for 03/2004, 01/10/2004 is refused.
    return vencimento >= mes.firstDay() && vencimento < mes.firstDay().addMonths(7);
}

// Empty when the text is not a valid MM/AAAA; callers then skip every check against the reference.
std::optional<MesReferencia> referenciaDe(const QString &mmaaaa)
{
    return MesReferencia::fromMMAAAA(mmaaaa);
}

} // namespace

PreenchimentoDua::PreenchimentoDua(TabelasDua tabelas) : PreenchimentoDua(std::move(tabelas), false) {}

PreenchimentoDua::PreenchimentoDua(TabelasDua tabelas, bool daLinha)
    : m_tabelas(std::move(tabelas)), m_daLinha(daLinha)
{
    // The total is computed even for the empty DUA, so box 20 starts consistent with the amounts.
    m_dua.total = totalDua(m_dua);
}

// Checks only that the due date is not before the reference month's first day, not the upper end
// of the window. A missing or unreadable reference skips that check.
void PreenchimentoDua::verificarLinha(const dia::DadosDua &dados)
{
    if (semDigitos(dados.vencimento))
        recusar(kMsgPreenchaVencimento);
    if (vazio(dados.codigo))
        recusar(kMsgPreenchaCodigo);
    if (dados.valor == 0.0)
        recusar(kMsgPreenchaValorReceita);
    const std::optional<QDate> vencimento = lerDataDigitada(dados.vencimento);
    if (!vencimento)
        recusar(kMsgVencimentoInvalidoAbertura);
    const std::optional<MesReferencia> mes = referenciaDe(dados.referencia);
    if (mes && *vencimento < mes->firstDay())
        recusar(kMsgVencimentoAntesReferenciaAbertura);
}

PreenchimentoDua PreenchimentoDua::daLinha(TabelasDua tabelas, const dia::DadosDua &dados)
{
    verificarLinha(dados);
    // Built unlocked so escolherContribuinte, and the escolherMunicipio it calls, pass editavel.
    // m_daLinha is set only at the end; set earlier, both would return without filling anything.
    PreenchimentoDua p(std::move(tabelas), false);
    // An unknown registration leaves the taxpayer boxes blank.
    p.escolherContribuinte(dados.inscricao);
    p.m_dua.codigoReceita = dados.codigo;
    p.m_dua.referencia = dados.referencia;
    p.m_dua.vencimento = dados.vencimento;
    p.m_dua.receita = Money(dados.valor);
    p.m_dua.total = totalDua(p.m_dua);
    p.m_daLinha = true;
    return p;
}

// On a line DUA, Receita and Credito fall to default and stay locked. Funres follows the current
// revenue code.
bool PreenchimentoDua::editavel(CampoDua campo) const
{
    if (!m_daLinha)
        return true;
    switch (campo) {
    case CampoDua::DocumentoDebito:
    case CampoDua::Multas:
    case CampoDua::Juros:
    case CampoDua::Atualizacao:
    case CampoDua::Informacoes:
        return true;
    case CampoDua::Funres:
        return codigoFunres(m_dua.codigoReceita);
    default:
        return false;
    }
}

void PreenchimentoDua::escolherContribuinte(const QString &nrInscEst)
{
    if (!editavel(CampoDua::RazaoSocial))
        return;
    const Contribuinte *c = m_tabelas.contribuinte(nrInscEst);
    if (!c)
        return;
    // Table texts are cut to the box lengths, like typed ones.
    m_dua.razaoSocial = c->dsRazaoSoc.left(kMaxRazaoSocial);
    m_dua.endereco = c->dsEndereco.left(kMaxEndereco);
    m_dua.cdMunicipio.clear();
    escolherMunicipio(c->cdMunicip);
    m_dua.telefone = telefoneDigitado(c->nrTelefone);
    // The type is stored as the enum's number in text, matching what escolherTipo receives.
    m_dua.tipo = QString::number(int(TipoIdentificacao::InscricaoEstadual));
    m_dua.identificacao = digitosInscricao(c->nrInscEst);
}

void PreenchimentoDua::digitarRazaoSocial(const QString &texto)
{
    if (editavel(CampoDua::RazaoSocial))
        m_dua.razaoSocial = texto.left(kMaxRazaoSocial);
}

void PreenchimentoDua::digitarEndereco(const QString &texto)
{
    if (editavel(CampoDua::Endereco))
        m_dua.endereco = texto.left(kMaxEndereco);
}

// An unknown code empties all four municipality fields together, so name, UF and bank code never
// disagree.
void PreenchimentoDua::escolherMunicipio(const QString &cdMunicip)
{
    if (!editavel(CampoDua::Municipio))
        return;
    const Municipio *m = m_tabelas.municipio(cdMunicip);
    m_dua.cdMunicipio = m ? m->cdMunicip : QString();
    m_dua.municipio = m ? m->nmMunicip : QString();
    m_dua.uf = m ? m->cdUf : QString();
    m_dua.codigoMunicipio = m ? m->cdBanVaru : QString();
}

void PreenchimentoDua::sairTelefone(const QString &texto)
{
    if (editavel(CampoDua::Telefone))
        m_dua.telefone = telefoneDigitado(texto);
}

void PreenchimentoDua::digitarInformacoes(const QString &texto)
{
    if (editavel(CampoDua::Informacoes))
        m_dua.informacoes = texto.left(kMaxInformacoes);
}

void PreenchimentoDua::sairReferencia(const QString &texto)
{
    if (!editavel(CampoDua::Referencia))
        return;
    // Text with no digits, such as a bare mask, clears the reference.
    if (semDigitos(texto)) {
        m_dua.referencia.clear();
        return;
    }
    // Example: "03/2004" becomes "01/03/2004", which parses, and "03/2004" is stored back.
    const std::optional<QDate> data = lerDataDigitada(QStringLiteral("01/") + texto);
    if (!data)
        recusar(kMsgReferenciaInvalidaRelacao); // "Referência Inválida", as the relation says it
    m_dua.referencia = MesReferencia::fromDate(*data).toMMAAAA();
}

void PreenchimentoDua::sairVencimento(const QString &texto)
{
    if (!editavel(CampoDua::Vencimento))
        return;
    if (semDigitos(texto)) {
        m_dua.vencimento.clear();
        return;
    }
    const std::optional<QDate> data = lerDataDigitada(texto);
    if (!data)
        recusar(dia::kMsgVencimentoInvalido);
    // The window applies only while the stored reference parses; without one, any valid date is
    // accepted.
    const std::optional<MesReferencia> mes = referenciaDe(m_dua.referencia);
    if (mes && !dentroDaJanela(*data, *mes))
        recusar(dia::kMsgVencimentoInvalido);
    m_dua.vencimento = data->toString(QStringLiteral("dd/MM/yyyy"));
}

void PreenchimentoDua::escolherTipo(const QString &tipo)
{
    if (editavel(CampoDua::Tipo))
        m_dua.tipo = tipo;
}

void PreenchimentoDua::sairIdentificacao(const QString &texto)
{
    if (!editavel(CampoDua::Identificacao))
        return;
    // The identification is checked only when it is not blank and the type is recognised;
    // otherwise it is stored as typed.
    const std::optional<TipoIdentificacao> tipo = tipoIdentificacao(m_dua.tipo);
    if (!vazio(texto) && tipo) {
        const QString mensagem = mensagemIdentificacaoDua(*tipo, texto);
        // An empty message means the identification passed.
        if (!mensagem.isEmpty())
            throw UserError(QString::fromUtf8(kTituloAplicacao), mensagem);
    }
    m_dua.identificacao = texto;
}

void PreenchimentoDua::escolherCodigoReceita(const QString &codigo)
{
    if (editavel(CampoDua::CodigoReceita))
        m_dua.codigoReceita = codigo;
}

void PreenchimentoDua::digitarDocumentoDebito(const QString &texto)
{
    if (editavel(CampoDua::DocumentoDebito))
        m_dua.documentoDebito = texto.left(kMaxDocumentoDebito);
}

// Receita, and any non-amount field, lands on the revenue amount.
Money &PreenchimentoDua::valor(CampoDua campo)
{
    switch (campo) {
    case CampoDua::Multas:
        return m_dua.multas;
    case CampoDua::Juros:
        return m_dua.juros;
    case CampoDua::Atualizacao:
        return m_dua.atualizacao;
    case CampoDua::Credito:
        return m_dua.credito;
    case CampoDua::Funres:
        return m_dua.funres;
    default:
        return m_dua.receita;
    }
}

void PreenchimentoDua::sairValor(CampoDua campo, const QString &texto)
{
    if (!editavel(campo))
        return;
    Money lido;
    // A blank text stores a default Money, which empties the box.
    if (!vazio(texto)) {
        const std::optional<double> v = parseMoney(texto);
        if (!v)
            recusar(kMsgFormatoNumerico);
        if (*v < 0)
            recusar(dia::kMsgValorNegativo);
        // Accepted amounts are rounded by kFormatoMoeda before storing.
        lido = Money(ArredondarValor(QString::fromLatin1(kFormatoMoeda), *v));
    }
    valor(campo) = lido;
    // Recomputed only after a value is accepted; a refusal leaves both the amount and the total as
    // they were.
    m_dua.total = totalDua(m_dua);
}

void verificarImpressao(Dua &dua)
{
    // Works on a copy written back only at the end, so any refusal leaves the DUA untouched. The
    // first failing check decides the message.
    Dua d = dua;
    if (vazio(d.razaoSocial))
        recusar(kMsgPreenchaRazaoSocial);
    if (vazio(d.endereco))
        recusar(kMsgPreenchaEndereco);
    if (vazio(d.cdMunicipio))
        recusar(kMsgPreenchaMunicipio);
    if (vazio(d.uf))
        recusar(kMsgPreenchaUf);
    if (semDigitos(d.referencia))
        recusar(kMsgPreenchaReferencia);
    if (semDigitos(d.vencimento))
        recusar(kMsgPreenchaDataVencimento);
    if (vazio(d.tipo))
        recusar(kMsgPreenchaTipo);
    if (vazio(d.identificacao))
        recusar(kMsgPreenchaIdentificacao);
    if (vazio(d.codigoReceita))
        recusar(kMsgPreechaCodigoReceita);
    if (vazio(d.codigoMunicipio))
        recusar(kMsgPreenchaCodigoMunicipio);

    // Normalised before parsing, so the MM/AAAA read below is the trimmed form.
    d.referencia = NormalizarReferencia(d.referencia, BrancosReferencia::Aparar);
    const std::optional<MesReferencia> mes = referenciaDe(d.referencia);
    if (!ValidarReferencia(d.referencia) || !mes)
        recusar(kMsgReferenciaInvalida);

    const std::optional<QDate> vencimento = lerDataDigitada(d.vencimento);
    if (!vencimento)
        recusar(dia::kMsgVencimentoInvalido);
    d.vencimento = vencimento->toString(QStringLiteral("dd/MM/yyyy"));
    // Before the window check so a too-early date gets its own message. Example for 03/2004:
    // 15/02/2004 gives kMsgVencimentoAntesReferencia, and 01/10/2004 gives kMsgVencimentoInvalido.
    if (*vencimento < mes->firstDay())
        recusar(kMsgVencimentoAntesReferencia);
    if (!dentroDaJanela(*vencimento, *mes))
        recusar(dia::kMsgVencimentoInvalido);

    const std::optional<TipoIdentificacao> tipo = tipoIdentificacao(d.tipo);
    if (!tipo)
        recusar(kMsgTipoIdentificacao);

    for (const QChar c : d.identificacao) {
        // Only ASCII digits pass; blanks inside the identification are refused here.
        if (!c.isDigit() || c.unicode() > 0x7f)
            recusar(kMsgIdentificacaoInvalida);
    }

    switch (*tipo) {
    case TipoIdentificacao::Cpf:
        if (!cpfValido(d.identificacao))
            recusar(kMsgCpfIdentificacao);
        break;
    case TipoIdentificacao::Cgc:
        if (!cnpjValido(d.identificacao))
            recusar(kMsgCgcIdentificacao);
        break;
    case TipoIdentificacao::InscricaoEstadual:
        if (!inscricaoEstadualValida(d.identificacao))
            recusar(kMsgInscricaoIdentificacao);
        break;
    case TipoIdentificacao::Renavam:
        // A RENAVAM only has to pass the digit check above.
        break;
    }

    // A non-zero FUNRES beside a code that takes none is refused, even if it was typed while a
    // FUNRES code was chosen.
    if (d.funres.value() != 0.0 && !codigoFunres(d.codigoReceita))
        recusar(kMsgCodigoFunres);

    if (d.receita.isNull())
        recusar(kMsgPreenchaValorReceita);

    // Recomputed from the checked copy. A credit larger than the other amounts makes it negative,
    // and the DUA is then refused.
    d.total = totalDua(d);
    if (d.total.value() < 0)
        recusar(kMsgTotalNegativo);
    dua = d;
}

void PreenchimentoDua::verificarImpressao()
{
    dua::verificarImpressao(m_dua);
}

void PreenchimentoDua::imprimir(reports::Canvas &canvas, Prompter &prompter,
                                const std::function<void()> &concluir)
{
    // The checks come first, so a refusal throws before anything is drawn; the message is shown
    // only if drawing and concluir did not throw.
    verificarImpressao();
    imprimirDua(canvas, m_dua);
    if (concluir)
        concluir();
    prompter.information(QString::fromUtf8(kCaptionAtencao), QString::fromUtf8(kMsgDuaImpresso));
}

} // namespace diads::dua
