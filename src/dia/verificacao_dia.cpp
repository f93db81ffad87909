#include "dia/verificacao_dia.h"

#include "core/clock.h"
#include "core/money.h"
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
#include "dia/verificacao_janela.h"
#include "store/database.h"
#include "store/transaction.h"

#include <array>

namespace diads::dia {

namespace {

const QString kFormato = QString::fromLatin1(kFormatoMoeda);
// More than nine digits before the decimal separator.
constexpr double kLimite = 1000000000.0;

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

template <std::size_t N> QStringList linhas(const char *const (&textos)[N])
{
    QStringList l;
    for (const char *t : textos)
        l << u8(t);
    return l;
}

QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool aPartirDe(const MesReferencia &ref, const char *aaaamm)
{
    return ref.toAAAAMM() >= QLatin1String(aaaamm);
}

class Verificacao
{
public:
    Verificacao(store::Database &db, DeclaracaoDia declaracao)
        : m_db(db), m_d(std::move(declaracao)), m_original(m_d), m_inscricao(m_d.inscricao()),
          m_dtref(m_d.dtref()), m_ref(m_d.referencia()), m_hoje(clock().today())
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

    void ajustarTexto(QStringView campo, const QString &valor)
    {
        if (m_d.texto(campo) != valor)
            m_d.setTexto(campo, valor);
    }
    // "Where it differs": an empty field always differs.
    void ajustarValor(QStringView campo, double valor)
    {
        if (m_d.valor(campo).toOptional() != valor)
            m_d.setValor(campo, Money(valor));
    }
    // "Unless they agree": empty counts as zero.
    void ajustarSeDiscorda(QStringView campo, double valor)
    {
        if (!m_d.valor(campo).agrees(Money(valor)))
            m_d.setValor(campo, Money(valor));
    }
    void esvaziar(QStringView campo)
    {
        if (!m_d.vazio(campo))
            m_d.limpar(campo);
    }
    double valor(QStringView campo) const { return m_d.valor(campo).value(); }
    bool preenchido(QStringView campo) const { return !m_d.vazio(campo); }

    // A
    void referenciaECamposDerivados()
    {
        if (aPartirDe(m_ref, kInicioPavex))
            erro({u8(kMsgPavexPendencia)});
        if (!temTipo(m_ref))
            return;
        for (int campo = 36; campo <= 39; ++campo)
            ajustarTexto(QStringLiteral("DSOUTROS%1").arg(campo), descricaoEstoque(m_ref, campo));
        if (m_d.vazio(u"DIATIPO"))
            erro({u8(kPendTipoDocumento)});
    }

    // B: DS and DS Indústria from 01/2002.
    void regrasDs()
    {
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
            ajustarValor(u"VLOUTROS04", ArredondarValor(kFormato, *estimativa));
        else
            erro({u8(kPendVrteNaoRegistrada) + m_ref.toMMAAAA()});
        ajustarTexto(u"CDVENC40", codigoReceitaLinha40(m_ref, tipo));
        ajustarValor(u"VLICMSREC", ArredondarValor(kFormato, valor(u"VLOUTROS04") - valor(u"VLOUTROS10")));
        ajustarValor(u"VLVENC40", valor(u"VLICMSREC"));
    }

    // C: presentation forms 2 and 3 carry the fine of today's month.
    void apresentacaoEmAtraso()
    {
        const std::optional<double> multa = multaEmReais(m_db, m_ref, m_hoje);
        if (!multa) {
            erro({u8(kPendVrteNaoRegistrada) + MesReferencia::fromDate(m_hoje).toMMAAAA()});
            return;
        }
        const QString descricao = u8(kDescricaoMulta);
        if (m_d.texto(u"DSOUTROS23").compare(descricao, Qt::CaseInsensitive) != 0)
            m_d.setTexto(u"DSOUTROS23", descricao);
        ajustarSeDiscorda(u"VLOUTROS23", *multa);
        ajustarTexto(u"CDVENC47", QString::fromLatin1(kCodigoMulta));
        if (m_d.data(u"DTVENC47") != vencimentoMulta(m_hoje))
            m_d.setData(u"DTVENC47", vencimentoMulta(m_hoje));
        ajustarSeDiscorda(u"VLVENC47", *multa);
    }

    // D
    void registro(const TotaisDia &t)
    {
        static const std::array<const char16_t *, 9> custos = {u"VLAGUA",     u"VLENERG",    u"VLTELEF",
                                                               u"VLALUG",     u"VLRETIRADA", u"VLTRIBFED",
                                                               u"VLCONTPREV", u"VLTRIBMUN",  u"VLBRUFOLHA"};
        for (const char16_t *campo : custos) {
            if (m_d.vazio(campo)) {
                erro(linhas(kPendCustosEmBranco));
                break;
            }
        }
        if (temTipo(m_ref) && m_ref.month() == 4 && (m_d.vazio(u"VLOUTROS36") || m_d.vazio(u"VLOUTROS37")))
            erro(linhas(kPendEstoquesAbril));

        if (valor(u"VLOUTROS19") == 0 && valor(u"VLOUTROS20") == 0) {
            if (!amountsAgree(t.vlTotIcms, valor(u"VLICMSREC") + t.vlTot24))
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
                if (m_d.texto(DeclaracaoDia::campoCodigo(linha)) == QLatin1String(kCodigoExtinto))
                    erro({u8(kPendCodigo1341)});
            }
        }
        if (t.vlTotIcms >= kLimite)
            erro({u8(kPendCampo48Limite)});

        vencimentosIncompletos();
        vencimentosForaDaJanela();
        vencimentosRepetidos();
    }

    void vencimentosIncompletos()
    {
        for (int linha = 40; linha <= 47; ++linha) {
            const bool semCodigo = m_d.texto(DeclaracaoDia::campoCodigo(linha)).isEmpty();
            const bool semData = m_d.vazio(DeclaracaoDia::campoVencimento(linha));
            const bool semValor = valor(DeclaracaoDia::campoValorVencimento(linha)) == 0;
            // Line 40 of a DS holds campo 14, which may be zero: then the line needs no date.
            if (linha == 40 && m_d.ehDs() && semValor)
                continue;
            const bool vazia = semCodigo && semData && semValor;
            const bool completa = !semCodigo && !semData && !semValor;
            if (!vazia && !completa) {
                erro({u8(kPendVencimentoIncompleto[0]) + QString::number(linha) +
                      u8(kPendVencimentoIncompleto[1])});
            }
        }
    }

    void vencimentosForaDaJanela()
    {
        const std::optional<FormaApresentacao> forma = m_d.forma();
        const bool linha47NoPrazo = forma && !foraDoPrazo(*forma);
        for (int linha = 40; linha <= 47; ++linha) {
            if (linha == 47 && !linha47NoPrazo)
                continue;
            const QDate vencimento = m_d.data(DeclaracaoDia::campoVencimento(linha));
            if (vencimento.isValid() && !vencimentoNaJanela(m_ref, vencimento))
                erro({u8(kPendVencimentoInvalido[0]) + data(vencimento) + u8(kPendVencimentoInvalido[1])});
        }
    }

    void vencimentosRepetidos()
    {
        for (int i = 40; i <= 46; ++i) {
            const QString codigo = m_d.texto(DeclaracaoDia::campoCodigo(i));
            if (codigo.isEmpty())
                continue;
            const QDate vencimento = m_d.data(DeclaracaoDia::campoVencimento(i));
            for (int j = i + 1; j <= 47; ++j) {
                if (m_d.texto(DeclaracaoDia::campoCodigo(j)) == codigo &&
                    m_d.data(DeclaracaoDia::campoVencimento(j)) == vencimento) {
                    erro({u8(kPendVencimentosIguais[0]) + QString::number(i) + u8(kPendVencimentosIguais[1]) +
                              QString::number(j) + u8(kPendVencimentosIguais[2]),
                          u8(kPendVencimentosIguais[3])});
                }
            }
        }
    }

    // E. The sides are taken from the layout's ranges of line numbers rather than
    // by count (the first 22 or 31 lines as entries, the next as exits). With the
    // layouts delivered (22 and 22 lines up to 12/2002, 31 and 31 from 01/2003) the
    // two agree, since the lines are ordered as text and every entry number sorts
    // before every exit number; when a layout holds another number of lines on a
    // side, a count would add exit lines to the entries (or the reverse) and
    // compare the wrong sums with campos 01 and 06.
    void linhasDoQuadroF()
    {
        const ModeloLinhas modelo = ModeloLinhas::ler(m_db, m_ref);
        SincronizarLinhas(m_db, m_inscricao, m_dtref, modelo);
        const Layout layout = layoutDaReferencia(m_ref);
        const FaixaLinhas entradas = faixaLado(layout, Lado::Entradas);
        const FaixaLinhas saidas = faixaLado(layout, Lado::Saidas);
        for (const LinhaDia &linha : lerLinhas(m_db, m_inscricao, m_dtref)) {
            const QString numero = linha.numero();
            SomaColunas *soma = entradas.contem(numero) ? &m_somaEntradas
                                : saidas.contem(numero) ? &m_somaSaidas
                                                        : nullptr;
            if (!soma)
                continue;
            for (std::size_t c = 0; c < kColunasLinha.size(); ++c)
                (*soma)[c] += linha.valor(kColunasLinha[c]).value();
        }
        for (int lado = 0; lado < 2; ++lado) {
            const SomaColunas &soma = lado == 0 ? m_somaEntradas : m_somaSaidas;
            for (std::size_t c = 0; c < soma.size(); ++c) {
                if (soma[c] >= kLimite)
                    erro({u8(kPendTotalLinhas[lado][c])});
            }
        }
    }

    // F1 to F5
    void quadroGEBonus()
    {
        const QDate fimDoAno(m_ref.year(), 12, 31);
        if (m_hoje > fimDoAno) {
            esvaziar(u"IC_ATVECO");
            esvaziar(u"IC_CAMPO49");
        } else if (m_ref.year() >= 2004 && m_ref.month() == 11 && m_d.tipo() != DiaTipo::Ds) {
            if (m_d.vazio(u"IC_ATVECO"))
                erro({u8(kPendAtividadeEconomica)});
            else if (m_d.vazio(u"IC_CAMPO49"))
                erro({u8(kPendCampo49)});
        }
        if (m_ref.year() >= 2004 && m_ref.month() == 12) {
            const QString bonus = u8(kDescricaoBonus);
            if (m_d.texto(u"BONUS") == QLatin1String("B"))
                ajustarTexto(u"DSOUTROS10", bonus);
            if (m_d.texto(u"DSOUTROS10") == bonus && bonusMeeExcede(valor(u"VLOUTROS10"), valor(u"VLOUTROS04")))
                erro(linhas(kPendBonusMee));
        }
    }

    // F6 to F14
    void observacoes(const TotaisDia &t)
    {
        if (m_d.tipo() == DiaTipo::DsIndustria && m_ref.year() >= 2004) {
            observacao(linhas(kObsEnquadramentoGlobal));
            observacao(linhas(kObsTransferencias));
        }
        const std::optional<FormaApresentacao> forma = m_d.forma();
        if (forma && foraDoPrazo(*forma))
            observacao(linhas(kObsAtraso));
        if (temTipo(m_ref)) {
            if (m_ref.month() != 4 && (preenchido(u"VLOUTROS36") || preenchido(u"VLOUTROS37")))
                observacao(linhas(kObsCampos36e37));
            if (preenchido(u"VLOUTROS38") || preenchido(u"VLOUTROS39"))
                observacao(linhas(kObsCampos38e39));
        }
        const double aRecolher = t.vlTotDeb - t.vlTotCred;
        if (!amountsAgree(valor(u"VLICMSREC"), aRecolher > 0 ? aRecolher : 0))
            observacao(linhas(kObsCampo14));
        const double saldoCredor = t.vlTotCred - t.vlTotDeb;
        if (!amountsAgree(valor(u"VLMESSEG"), saldoCredor > 0 ? saldoCredor : 0))
            observacao(linhas(kObsCampo15));

        const QDate inicio = inicioDoMesApos(m_ref, 2);
        const QDate fim = inicioDoMesApos(m_ref, 7);
        for (int linha = 40; linha <= 47; ++linha) {
            const QDate vencimento = m_d.data(DeclaracaoDia::campoVencimento(linha));
            if (vencimento.isValid() && vencimento >= inicio && vencimento < fim) {
                observacao({u8(kObsVencimentoForaDoPadrao[0]) + data(vencimento) +
                            u8(kObsVencimentoForaDoPadrao[1])});
            }
        }
        const auto imposto = static_cast<std::size_t>(ColunaLinha::Imposto);
        if (!amountsAgree(m_somaSaidas[imposto], valor(u"VLDEBPER")))
            observacao(linhas(kObsTotalSaidas));
        if (!amountsAgree(m_somaEntradas[imposto], valor(u"VLCREDPER")))
            observacao(linhas(kObsTotalEntradas));
    }

    store::Database &m_db;
    DeclaracaoDia m_d;
    const DeclaracaoDia m_original;
    const QString m_inscricao;
    const QString m_dtref;
    const MesReferencia m_ref;
    const QDate m_hoje;
    RelatorioPendencias m_relatorio;
    SomaColunas m_somaEntradas{};
    SomaColunas m_somaSaidas{};
};

} // namespace

int contarVendasPreenchidas(store::Database &db, const QString &inscricao, const QString &dtref, Layout layout)
{
    const QStringList vendas = linhasVendas(layout);
    const QList<store::Row> rows = db.select(QString::fromLatin1(kQueVerSaidas),
                                             {{QStringLiteral("vendas1"), vendas.at(0)},
                                              {QStringLiteral("vendas2"), vendas.at(1)},
                                              {QStringLiteral("vendas3"), vendas.at(2)},
                                              {QStringLiteral("inscricao"), inscricao},
                                              {QStringLiteral("ref"), dtref}});
    return rows.isEmpty() ? 0 : rows.first().value(u"QT").toInt();
}

std::optional<RelatorioPendencias> verificarDeclaracaoDia(store::Database &db, const QString &inscricao,
                                                          const QString &dtref)
{
    store::Transaction transacao(db);
    std::optional<DeclaracaoDia> declaracao = DeclaracaoDia::ler(db, inscricao, dtref);
    if (!declaracao)
        return std::nullopt;
    RelatorioPendencias relatorio = Verificacao(db, std::move(*declaracao)).executar();
    transacao.commit();
    return relatorio;
}

ResultadoVerificacao VerificarPendenciasDIA(store::Database &db, const QString &inscricao, const QString &dtref,
                                            bool interativo, JanelaPendencias &janela)
{
    ResultadoVerificacao resultado;
    const std::optional<RelatorioPendencias> relatorio = verificarDeclaracaoDia(db, inscricao, dtref);
    if (!relatorio) {
        resultado.encontrada = false;
        return resultado;
    }
    resultado.ContadorErros = relatorio->contadorErros();
    resultado.ContadorObservacoes = relatorio->contadorObservacoes();
    resultado.linhas = relatorio->linhas();
    resultado.aceito = apresentarPendencias(janela, inscricao, *relatorio, interativo);
    return resultado;
}

} // namespace diads::dia
