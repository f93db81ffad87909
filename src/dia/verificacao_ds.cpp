/*
 * Verifies one DS declaration held in memory. VerificacaoDs takes a loaded copy, keeps an
 * untouched m_original, and runs executar once. executar adds errors and then observations to
 * m_relatorio in a fixed order, and it writes the declaration back only when its own corrections
 * changed it. The public functions run the read and the verification through verificarNaTransacao.
 * The shorter overload reads the band tables first.
 */
#include "dia/verificacao_ds.h"

#include "core/clock.h"
#include "core/money.h"
#include "dia/calculo_ds.h"
#include "dia/declaracao_ds.h"
#include "dia/mensagens_dia.h"
#include "dia/mensagens_ds.h"
#include "dia/multa_atraso.h"
#include "dia/periodos_dia.h"
#include "dia/verificacao_mensagens.h"
#include "dia/verificacao_vencimentos.h"
#include "dia/vrte_mes.h"
#include "store/database.h"

#include <algorithm>
#include <cmath>

namespace diads::dia {

namespace {

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

// More than nine digits before the decimal separator.
constexpr double kLimite = 1000000000.0;
// Revenue in VRTE is compared to the fourth decimal.
constexpr double kToleranciaVrte = 0.0001;

QString dataTexto(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

class VerificacaoDs
{
public:
    VerificacaoDs(store::Database &db, DeclaracaoDs declaracao, const FaixasDs &faixas)
        : m_db(db), m_d(std::move(declaracao)), m_original(m_d), m_faixas(faixas), m_ref(m_d.referencia()),
          m_hoje(clock().today())
    {
    }

    RelatorioPendencias executar()
    {
        const std::optional<double> vrte = vrteDoMes(m_db, m_ref);
        // A VRTE of zero counts as missing, so receitas never divides by zero, and calcularDs gets
        // 0.0 instead.
        const bool comVrte = vrte && *vrte != 0;
        // Rules 5 to 7 divide campo 02 by the VRTE of the month: without it the month is named instead.
        if (!comVrte)
            erro({u8(kPendVrteNaoRegistrada) + m_ref.toMMAAAA()});
        // DTREF is AAAAMM text, so comparing the strings follows month order.
        if (m_d.dtref() >= QLatin1String(kInicioDiaTipo))
            erro(linhas(kPendDsEncerrada));
        const std::optional<FormaApresentacao> forma = m_d.forma();
        const bool atrasada = forma && foraDoPrazo(*forma);
        if (atrasada)
            multaDaLinha52();

        const DeclaracaoDs::Campos &c = DeclaracaoDs::campos();
        if (std::any_of(std::begin(c.custos), std::end(c.custos),
                        [this](const RefCampoDs &f) { return m_d.vazio(f); }))
            erro(linhas(kPendCustosEmBranco));

        // The calculation runs after multaDaLinha52, so it sees the declaration with the fine
        // already set.
        const CalculoDs calculo = calcularDs(m_d, comVrte ? *vrte : 0.0, m_faixas, kCalculoVerificacao);
        if (comVrte)
            receitas(*vrte);
        if (m_d.dtref() >= QLatin1String(kInicioEmpregadosSeis)) {
            for (int linha = 45; linha <= 52; ++linha) {
                if (m_d.texto(DeclaracaoDs::campoCodigo(linha)) == QLatin1String(kCodigoExtinto))
                    erro({u8(kPendCodigo1341)});
            }
        }
        // Each computed campo is checked against the nine-digit limit. For example, 999999999.99
        // passes and 1000000000.00 is reported.
        limite(calculo.entradas08, kPendEntradas20Limite);
        limite(calculo.entradas09, kPendEntradas12Limite);
        limite(calculo.recolhimentoBruto15, kPendRecolhimentoBrutoLimite);
        limite(calculo.deducaoEmpregados16, kPendDeducaoEmpregadosLimite);
        limite(calculo.icms27, kPendIcmsRecolherLimite);
        limite(calculo.icmsLiquido29, kPendIcmsLiquidoLimite);
        limite(calculo.total53, kPendTotalIcmsLimite);
        const QList<LinhaPagamento> pagamento = linhasPagamento(calculo);
        vencimentosIncompletos(pagamento, m_relatorio);
        // The window check applies only when the form is known and on time. With no form it gets
        // false.
        vencimentosForaDaJanela(pagamento, m_ref, forma && !foraDoPrazo(*forma), m_relatorio);
        vencimentosRepetidos(pagamento, m_relatorio);

        if (atrasada)
            observacao(linhas(kObsAtraso));
        if (m_d.valor(c.deducaoInicio).value() != 0)
            observacao(linhas(kObsCampo22));
        vencimentosForaDoPadrao();

        // An already-correct declaration compares equal to m_original, so nothing is written.
        if (!(m_d == m_original))
            m_d.gravar(m_db);
        return m_relatorio;
    }

private:
    void erro(const QStringList &l) { m_relatorio.erro(l); }
    void observacao(const QStringList &l) { m_relatorio.observacao(l); }
    void limite(const Money &valor, const char *mensagem)
    {
        if (valor.value() >= kLimite)
            erro({u8(mensagem)});
    }

    // Late presentation forms carry the fine of today's month on line 52.
    void multaDaLinha52()
    {
        const std::optional<double> multa = multaEmReais(m_db, m_ref, m_hoje);
        if (!multa) {
            erro({u8(kPendVrteNaoRegistrada) + MesReferencia::fromDate(m_hoje).toMMAAAA()});
            return;
        }
        const RefCampoDs &codigo = DeclaracaoDs::campoCodigo(52);
        const RefCampoDs &vencimento = DeclaracaoDs::campoVencimento(52);
        const RefCampoDs &valor = DeclaracaoDs::campoValorVencimento(52);
        // Each of the three fields is set only where it differs, which leaves an up-to-date fine
        // unchanged.
        if (m_d.texto(codigo) != QLatin1String(kCodigoMulta))
            m_d.setTexto(codigo, QString::fromLatin1(kCodigoMulta));
        if (m_d.data(vencimento) != vencimentoMulta(m_hoje))
            m_d.setData(vencimento, vencimentoMulta(m_hoje));
        if (!m_d.valor(valor).agrees(Money(*multa)))
            m_d.setValor(valor, Money(*multa));
    }

    // Campo 01 against campo 02 in VRTE.
    void receitas(double vrte)
    {
        const DeclaracaoDs::Campos &c = DeclaracaoDs::campos();
        // Monthly revenue is converted to VRTE. For example, 3000 with a VRTE of 1.5 gives 2000.
        // An accumulated value of 1999.9998 then exceeds the tolerance by 0.0001 and is reported.
        const double s = m_d.valor(c.receitaMensal).value() / vrte;
        const double acumulada = m_d.valor(c.receitaAcumulada).value();
        // Because this is an else-if, excess accumulation is checked only when the monthly value
        // is not above the accumulated one.
        if (s - acumulada > kToleranciaVrte)
            erro(linhas(kPendReceitaMensalSuperior));
        else if (acumulada - s > kReceitaAcumuladaMaxima)
            erro({u8(kPendReceitaAcumuladaExcedida)});
        // In January the accumulated value may not exceed the month's by the tolerance or more,
        // whatever the earlier tests found.
        if (m_ref.month() == 1 && acumulada - s >= kToleranciaVrte)
            erro(linhas(kPendJaneiro));
    }

    // Lines 45 to 52; line 45 holds campo 29.
    QList<LinhaPagamento> linhasPagamento(const CalculoDs &calculo) const
    {
        QList<LinhaPagamento> linhas;
        for (int linha = 45; linha <= 52; ++linha) {
            linhas << LinhaPagamento{linha, m_d.texto(DeclaracaoDs::campoCodigo(linha)),
                                     m_d.data(DeclaracaoDs::campoVencimento(linha)),
                                     linha == 45
                                         ? std::fabs(calculo.icmsLiquido29.value()) < 0.01
                                         : m_d.valor(DeclaracaoDs::campoValorVencimento(linha)).value() == 0};
        }
        return linhas;
    }

    void vencimentosForaDoPadrao()
    {
        const QDate inicio = inicioDoMesApos(m_ref, 2);
        const QDate fim = inicioDoMesApos(m_ref, 7);
        for (int linha = 45; linha <= 52; ++linha) {
            const QDate vencimento = m_d.data(DeclaracaoDs::campoVencimento(linha));
            // Only valid dates from inicio up to, but not including, fim are noted. Blank dates
            // are skipped.
            if (vencimento.isValid() && vencimento >= inicio && vencimento < fim) {
                observacao({u8(kObsVencimentoForaDoPadrao[0]) + dataTexto(vencimento) +
                            u8(kObsVencimentoForaDoPadrao[1])});
            }
        }
    }

    store::Database &m_db;
    DeclaracaoDs m_d;
    const DeclaracaoDs m_original;
    const FaixasDs &m_faixas;
    const MesReferencia m_ref;
    const QDate m_hoje;
    RelatorioPendencias m_relatorio{kTotalObservacoesSimplificada};
};

} // namespace

// Reading, correcting and writing share one transaction, and a missing declaration yields nullopt.
std::optional<RelatorioPendencias> verificarDeclaracaoDs(store::Database &db, const QString &inscricao,
                                                         const QString &dtref, const FaixasDs &faixas)
{
    return verificarNaTransacao(
        db, [&] { return DeclaracaoDs::ler(db, inscricao, dtref); },
        [&](DeclaracaoDs declaracao) { return VerificacaoDs(db, std::move(declaracao), faixas).executar(); });
}

std::optional<RelatorioPendencias> verificarDeclaracaoDs(store::Database &db, const QString &inscricao,
                                                         const QString &dtref)
{
    // The band tables are read on every call, so a batch should pass them to the four-argument
    // overload.
    return verificarDeclaracaoDs(db, inscricao, dtref, FaixasDs::ler(db));
}

ResultadoVerificacao VerificarPendenciasSimplificada(store::Database &db, const QString &inscricao,
                                                     const QString &dtref, bool interativo,
                                                     Prompter &prompter)
{
    // apresentarResultado also receives nullopt when the declaration does not exist.
    return apresentarResultado(verificarDeclaracaoDs(db, inscricao, dtref), inscricao, interativo, prompter);
}

} // namespace diads::dia
