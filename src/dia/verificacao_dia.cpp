#include "dia/verificacao_dia.h"

#include "core/clock.h"
#include "core/money.h"
#include "core/prompter.h"
#include "dia/declaracao_dia.h"
#include "dia/enquadramento_mee.h"
#include "dia/estimativa_mee.h"
#include "dia/linha_dia.h"
#include "dia/mensagens_dia.h"
#include "dia/modelo_linhas.h"
#include "dia/multa_atraso.h"
#include "dia/periodos_dia.h"
#include "dia/receita_bruta_ds.h"
#include "dia/sincronizar_linhas.h"
#include "dia/totais_dia.h"
#include "dia/totais_operacoes.h"
#include "dia/verificacao_mensagens.h"
#include "dia/verificacao_vencimentos.h"
#include "store/catalogue.h"
#include "store/database.h"

#include <algorithm>
#include <array>
#include <functional>

namespace diads::dia {

namespace {

const QString kFormato = QString::fromLatin1(kFormatoMoeda);
// More than nine digits before the decimal separator.
constexpr double kLimite = 1000000000.0;

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

QString dataTexto(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool aPartirDe(const MesReferencia &ref, const char *aaaamm)
{
    return ref.toAAAAMM() >= QLatin1String(aaaamm);
}

// The costs of quadro C (campos 25 to 33), in form order.
const std::array<std::reference_wrapper<const store::FieldRef>, 9> &custos()
{
    using namespace kaddia;
    static const std::array<std::reference_wrapper<const store::FieldRef>, 9> c = {
        VLAGUA, VLENERG, VLTELEF, VLALUG, VLRETIRADA, VLTRIBFED, VLCONTPREV, VLTRIBMUN, VLBRUFOLHA};
    return c;
}

// The description of stock campo 36 to 39.
const store::FieldRef &descricaoEstoqueCampo(int campo)
{
    using namespace kaddia;
    static const std::array<std::reference_wrapper<const store::FieldRef>, 4> c = {DSOUTROS36, DSOUTROS37,
                                                                                   DSOUTROS38, DSOUTROS39};
    return c[std::size_t(campo - 36)];
}

class Verificacao
{
public:
    Verificacao(store::Database &db, DeclaracaoDia declaracao, const ModeloLinhas &modelo)
        : m_db(db), m_d(std::move(declaracao)), m_original(m_d), m_modelo(modelo),
          m_inscricao(m_d.inscricao()), m_dtref(m_d.dtref()), m_ref(m_d.referencia()), m_hoje(clock().today())
    {
    }

    RelatorioPendencias executar()
    {
        referenciaECamposDerivados();
        if (m_d.ehDs())
            regrasDs();
        const std::optional<FormaApresentacao> forma = m_d.forma();
        if (forma && foraDoPrazo(*forma))
            apresentacaoEmAtraso();
        // Campos 05 to 48 as the corrections of sections B and C left them.
        const TotaisDia totais = calcularTotais(m_d);
        registro(totais);
        linhasDoQuadroF();
        quadroGEBonus();
        observacoes(totais);
        if (!(m_d == m_original))
            m_d.gravar(m_db);
        return m_relatorio;
    }

private:
    void erro(const QStringList &l) { m_relatorio.erro(l); }
    void observacao(const QStringList &l) { m_relatorio.observacao(l); }

    using Campo = store::FieldRef;
    double valor(const Campo &c) const { return m_d.valor(c).value(); }
    QString texto(const Campo &c) const { return m_d.texto(c); }
    QDate data(const Campo &c) const { return m_d.data(c); }
    bool vazio(const Campo &c) const { return m_d.vazio(c); }

    void ajustarTexto(const Campo &c, const QString &novo)
    {
        if (texto(c) != novo)
            m_d.setTexto(c, novo);
    }
    // "Where it differs": an empty field always differs.
    void ajustarValor(const Campo &c, double novo)
    {
        if (m_d.valor(c).toOptional() != novo)
            m_d.setValor(c, Money(novo));
    }
    // "Unless they agree": empty counts as zero.
    void ajustarSeDiscorda(const Campo &c, double novo)
    {
        if (!m_d.valor(c).agrees(Money(novo)))
            m_d.setValor(c, Money(novo));
    }
    void esvaziar(const Campo &c)
    {
        if (!vazio(c))
            m_d.limpar(c);
    }

    // The reference month (none from 01/2006), the stock descriptions of the period
    // and the kind of document.
    void referenciaECamposDerivados()
    {
        if (aPartirDe(m_ref, kInicioPavex))
            erro({u8(kMsgPavexPendencia)});
        if (!temTipo(m_ref))
            return;
        for (int campo = 36; campo <= 39; ++campo)
            ajustarTexto(descricaoEstoqueCampo(campo), descricaoEstoque(m_ref, campo));
        if (vazio(kaddia::DIATIPO))
            erro({u8(kPendTipoDocumento)});
    }

    // DS and DS Indústria from 01/2002: the exit lines they need, the yearly outputs
    // limit, and the estimate with campo 14 and line 40 derived from it.
    void regrasDs()
    {
        using namespace kaddia;
        const DiaTipo tipo = m_d.tipoEfetivo();
        if (ReceitaBrutaDS(m_db, m_inscricao, m_ref).contagem < 3) {
            erro(QStringList{u8(citaCodigos900(m_ref) ? kPendOutrosCodigos900 : kPendOutrosCodigos90)} +
                 linhas(kPendOutrosResto));
        }
        if (contarVendasPreenchidas(m_db, m_inscricao, m_dtref, layoutDaReferencia(m_ref)) < 3)
            erro(linhas(kPendVendas));

        const int enquadramento = EnquadramentoMEE(m_db, m_inscricao, m_ref, tipo);
        if (enquadramento == kExcedeuAnoAnterior) {
            erro(linhas(kPendExcedeuAnoAnterior));
        } else if (enquadramento == kExcedeuAnoCorrente) {
            erro(linhas(kPendExcedeuAnoCorrente));
        } else if (enquadramento != kEnquadrado) {
            erro({u8(kPendSaidasDoAno[0]) + QString::number(enquadramento) + u8(kPendSaidasDoAno[1]),
                  u8(kPendSaidasDoAno[2]), u8(kPendSaidasDoAno[3])});
        }

        // Without a VRTE for the reference month the revenue cannot be converted:
        // campo 04 keeps its value and the month is named, as late forms name theirs.
        const std::optional<double> estimativa = EstimativaMEE(m_db, m_inscricao, m_ref, tipo);
        if (estimativa)
            ajustarValor(VLOUTROS04, ArredondarValor(kFormato, *estimativa));
        else
            erro({u8(kPendVrteNaoRegistrada) + m_ref.toMMAAAA()});
        ajustarTexto(CDVENC(40), codigoReceitaLinha40(m_ref, tipo));
        // A corrected estimate below the credit typed in campo 10 would make campo 14
        // negative. The verification changes no typed amount unseen: it reports the
        // credit as the form does and leaves campo 14 and line 40 as they were; the
        // user corrects campo 10 in the form.
        const double campo14 = ArredondarValor(kFormato, valor(VLOUTROS04) - valor(VLOUTROS10));
        if (campo14 < 0) {
            erro({u8(". ") + u8(kMsgCampo10ExcedeDebito)});
            return;
        }
        ajustarValor(VLICMSREC, campo14);
        ajustarValor(VLVENC(40), campo14);
    }

    // Late presentation (forms 2 and 3): the fine of today's month in campo 23 and line 47.
    void apresentacaoEmAtraso()
    {
        using namespace kaddia;
        const std::optional<double> multa = multaEmReais(m_db, m_ref, m_hoje);
        if (!multa) {
            erro({u8(kPendVrteNaoRegistrada) + MesReferencia::fromDate(m_hoje).toMMAAAA()});
            return;
        }
        const QString descricao = u8(kDescricaoMulta);
        if (texto(DSOUTROS23).compare(descricao, Qt::CaseInsensitive) != 0)
            m_d.setTexto(DSOUTROS23, descricao);
        ajustarSeDiscorda(VLOUTROS23, *multa);
        ajustarTexto(CDVENC(47), QString::fromLatin1(kCodigoMulta));
        const QDate vencimento = vencimentoMulta(m_hoje);
        if (data(DTVENC(47)) != vencimento)
            m_d.setData(DTVENC(47), vencimento);
        ajustarSeDiscorda(VLVENC(47), *multa);
    }

    // The record itself: costs, April stocks, campo 48 against campo 14 and 24, the
    // nine-digit limits, the extinct revenue code and the payment lines 40 to 47.
    void registro(const TotaisDia &t)
    {
        using namespace kaddia;
        if (std::any_of(custos().cbegin(), custos().cend(),
                        [this](const store::FieldRef &f) { return vazio(f); }))
            erro(linhas(kPendCustosEmBranco));
        if (temTipo(m_ref) && m_ref.month() == 4 && (vazio(VLOUTROS36) || vazio(VLOUTROS37)))
            erro(linhas(kPendEstoquesAbril));

        if (valor(VLOUTROS19) == 0 && valor(VLOUTROS20) == 0) {
            if (!amountsAgree(t.vlTotIcms, valor(VLICMSREC) + t.vlTot24))
                erro({u8(kPendCampo48Soma)});
        } else if (!amountsAgree(t.vlTotIcms, t.vlTot24)) {
            erro({u8(kPendCampo48Igual)});
        }
        if (t.vlTotDeb >= kLimite)
            erro({u8(kPendCampo05Limite)});
        if (t.vlSubTot11 >= kLimite)
            erro({u8(kPendCampo11Limite)});
        if (t.vlTotCred >= kLimite)
            erro({u8(kPendCampo13Limite)});
        if (t.vlTot24 >= kLimite)
            erro({u8(kPendCampo24Limite)});
        if (recusaCodigo1341(m_ref)) {
            for (int linha = 40; linha <= 47; ++linha) {
                if (texto(CDVENC(linha)) == QLatin1String(kCodigoExtinto))
                    erro({u8(kPendCodigo1341)});
            }
        }
        if (t.vlTotIcms >= kLimite)
            erro({u8(kPendCampo48Limite)});

        const QList<LinhaPagamento> pagamento = linhasPagamento();
        // Line 40 of a DS holds campo 14, which may be zero: then the line needs no date.
        QList<LinhaPagamento> completas = pagamento;
        if (m_d.ehDs() && completas.first().semValor)
            completas.removeFirst();
        vencimentosIncompletos(completas, m_relatorio);
        const std::optional<FormaApresentacao> forma = m_d.forma();
        vencimentosForaDaJanela(pagamento, m_ref, forma && !foraDoPrazo(*forma), m_relatorio);
        vencimentosRepetidos(pagamento, m_relatorio);
    }

    // Lines 40 to 47.
    QList<LinhaPagamento> linhasPagamento() const
    {
        using namespace kaddia;
        QList<LinhaPagamento> linhas;
        for (int linha = 40; linha <= 47; ++linha)
            linhas << LinhaPagamento{linha, texto(CDVENC(linha)), data(DTVENC(linha)),
                                     valor(VLVENC(linha)) == 0};
        return linhas;
    }

    // The summary lines: their totals within nine digits. The sides are taken from the layout's ranges of
    // line numbers rather than by count (the first 22 or 31 lines as entries, the next as exits). With the
    // layouts delivered (22 and 22 lines up to 12/2002, 31 and 31 from 01/2003) the
    // two agree, since the lines are ordered as text and every entry number sorts
    // before every exit number; when a layout holds another number of lines on a
    // side, a count would add exit lines to the entries (or the reverse) and
    // compare the wrong sums with campos 01 and 06. Empty values count as zero
    // (SQL sums skip them). SincronizarLinhas runs only when the lines do not
    // match the layout, so a verified declaration is read, not rewritten.
    void linhasDoQuadroF()
    {
        const QVariantMap chave{{QStringLiteral("ins"), m_inscricao}, {QStringLiteral("ref"), m_dtref}};
        QStringList numeros;
        for (const store::Row &row :
             m_db.select(QStringLiteral("select nrlinha from kaddia2 where cdinscest = :ins and dtref = :ref "
                                        "order by nrlinha"),
                         chave))
            numeros << row.value(0).toString();
        if (!planejarSincronizacao(numeros, m_modelo).vazio())
            SincronizarLinhas(m_db, m_inscricao, m_dtref, m_modelo);

        const Layout layout = layoutDaReferencia(m_ref);
        for (int lado = 0; lado < 2; ++lado) {
            const FaixaLinhas faixa = faixaLado(layout, lado == 0 ? Lado::Entradas : Lado::Saidas);
            QVariantMap parametros = chave;
            parametros.insert(QStringLiteral("de"), faixa.de);
            parametros.insert(QStringLiteral("ate"), faixa.ate);
            const QList<store::Row> somas = m_db.select(
                QStringLiteral(
                    "select sum(vlcontabil), sum(vlbase), sum(vlimposto), sum(vlisentos), sum(vloutros) "
                    "from kaddia2 where cdinscest = :ins and dtref = :ref and nrlinha between :de and :ate"),
                parametros);
            SomaColunas &soma = lado == 0 ? m_somaEntradas : m_somaSaidas;
            for (std::size_t c = 0; c < soma.size(); ++c) {
                soma[c] = somas.isEmpty() ? 0.0 : somas.first().value(int(c)).toDouble();
                if (soma[c] >= kLimite)
                    erro({u8(kPendTotalLinhas[lado][c])});
            }
        }
    }

    // Quadro G (economic activity and campo 49, emptied once the year is over) and
    // the MEE bonus of December.
    void quadroGEBonus()
    {
        using namespace kaddia;
        const QDate fimDoAno(m_ref.year(), 12, 31);
        if (m_hoje > fimDoAno) {
            esvaziar(IC_ATVECO);
            esvaziar(IC_CAMPO49);
        } else if (m_ref.year() >= 2004 && m_ref.month() == 11 && m_d.tipo() != DiaTipo::Ds) {
            if (vazio(IC_ATVECO))
                erro({u8(kPendAtividadeEconomica)});
            else if (vazio(IC_CAMPO49))
                erro({u8(kPendCampo49)});
        }
        if (m_ref.year() >= 2004 && m_ref.month() == 12) {
            const QString bonus = u8(kDescricaoBonus);
            if (texto(BONUS) == QLatin1String("B"))
                ajustarTexto(DSOUTROS10, bonus);
            if (texto(DSOUTROS10) == bonus && bonusMeeExcede(valor(VLOUTROS10), valor(VLOUTROS04)))
                erro(linhas(kPendBonusMee));
        }
    }

    // Observations: DS Indústria notes, late presentation, stocks outside April,
    // campos 14 and 15 against the totals, due dates outside the usual months, and
    // the tax of the summary lines against campos 01 and 06.
    void observacoes(const TotaisDia &t)
    {
        using namespace kaddia;
        if (m_d.tipo() == DiaTipo::DsIndustria && m_ref.year() >= 2004) {
            observacao(linhas(kObsEnquadramentoGlobal));
            observacao(linhas(kObsTransferencias));
        }
        const std::optional<FormaApresentacao> forma = m_d.forma();
        if (forma && foraDoPrazo(*forma))
            observacao(linhas(kObsAtraso));
        if (temTipo(m_ref)) {
            if (m_ref.month() != 4 && (!vazio(VLOUTROS36) || !vazio(VLOUTROS37)))
                observacao(linhas(kObsCampos36e37));
            if (!vazio(VLOUTROS38) || !vazio(VLOUTROS39))
                observacao(linhas(kObsCampos38e39));
        }
        const double aRecolher = t.vlTotDeb - t.vlTotCred;
        if (!amountsAgree(valor(VLICMSREC), aRecolher > 0 ? aRecolher : 0))
            observacao(linhas(kObsCampo14));
        const double saldoCredor = t.vlTotCred - t.vlTotDeb;
        if (!amountsAgree(valor(VLMESSEG), saldoCredor > 0 ? saldoCredor : 0))
            observacao(linhas(kObsCampo15));

        const QDate inicio = inicioDoMesApos(m_ref, 2);
        const QDate fim = inicioDoMesApos(m_ref, 7);
        for (int linha = 40; linha <= 47; ++linha) {
            const QDate vencimento = data(DTVENC(linha));
            if (vencimento.isValid() && vencimento >= inicio && vencimento < fim) {
                observacao({u8(kObsVencimentoForaDoPadrao[0]) + dataTexto(vencimento) +
                            u8(kObsVencimentoForaDoPadrao[1])});
            }
        }
        const auto imposto = static_cast<std::size_t>(ColunaLinha::Imposto);
        if (!amountsAgree(m_somaSaidas[imposto], valor(VLDEBPER)))
            observacao(linhas(kObsTotalSaidas));
        if (!amountsAgree(m_somaEntradas[imposto], valor(VLCREDPER)))
            observacao(linhas(kObsTotalEntradas));
    }

    store::Database &m_db;
    DeclaracaoDia m_d;
    const DeclaracaoDia m_original;
    const ModeloLinhas &m_modelo;
    const QString m_inscricao;
    const QString m_dtref;
    const MesReferencia m_ref;
    const QDate m_hoje;
    RelatorioPendencias m_relatorio;
    SomaColunas m_somaEntradas{};
    SomaColunas m_somaSaidas{};
};

} // namespace

int contarVendasPreenchidas(store::Database &db, const QString &inscricao, const QString &dtref,
                            Layout layout)
{
    const QStringList vendas = linhasVendas(layout);
    const QList<store::Row> rows =
        db.select(QString::fromLatin1(kQueVerSaidas), {{QStringLiteral("vendas1"), vendas.at(0)},
                                                       {QStringLiteral("vendas2"), vendas.at(1)},
                                                       {QStringLiteral("vendas3"), vendas.at(2)},
                                                       {QStringLiteral("inscricao"), inscricao},
                                                       {QStringLiteral("ref"), dtref}});
    return rows.isEmpty() ? 0 : rows.first().value(u"QT").toInt();
}

std::optional<RelatorioPendencias> verificarDeclaracaoDia(store::Database &db, const QString &inscricao,
                                                          const QString &dtref, const ModeloLinhas &modelo)
{
    return verificarNaTransacao(
        db, [&] { return DeclaracaoDia::ler(db, inscricao, dtref); },
        [&](DeclaracaoDia declaracao) { return Verificacao(db, std::move(declaracao), modelo).executar(); });
}

std::optional<RelatorioPendencias> verificarDeclaracaoDia(store::Database &db, const QString &inscricao,
                                                          const QString &dtref)
{
    const std::optional<MesReferencia> ref = MesReferencia::fromMMAAAA(dtref);
    return verificarDeclaracaoDia(db, inscricao, dtref, ref ? ModeloLinhas::ler(db, *ref) : ModeloLinhas());
}

ResultadoVerificacao VerificarPendenciasDIA(store::Database &db, const QString &inscricao,
                                            const QString &dtref, bool interativo, Prompter &prompter)
{
    return apresentarResultado(verificarDeclaracaoDia(db, inscricao, dtref), inscricao, interativo, prompter);
}

} // namespace diads::dia
