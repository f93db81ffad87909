/*
 * Computes the derived fields of a DS declaration from its typed values, the VRTE and the bands.
 * calcularDs fills a CalculoDs with the totals of exits and entries and the employee deduction
 * from the band matching the revenue in VRTE. When the band walk succeeds, it also fills the gross
 * collection, the ICMS and the total due. CalculoDs::valor and campoCalculadoDs find computed
 * fields by their form names through kCalculados.
 */
#include "dia/calculo_ds.h"

#include "dia/declaracao_ds.h"
#include "dia/faixas_ds.h"

#include <algorithm>
#include <cmath>

namespace diads::dia {

namespace {

const QString kFormato = QString::fromLatin1(kFormatoMoeda);

// The most employees counted, whatever the band allows.
double empregadosContados(const DeclaracaoDs &d, OpcoesCalculoDs opcoes)
{
    // Without the limit, the typed count is used as it stands, fractions included.
    const double digitados = d.valor(DeclaracaoDs::campos().empregados).value();
    if (!opcoes.limitarEmpregados)
        return digitados;
    // The cap is tested on the count rounded half to even, but the typed value is returned when
    // under it; e.g. with a cap of 6, 6.4 rounds to 6 and returns 6.4, while 6.6 rounds to 7 and
    // gives 6.
    const double inteiros = roundHalfEven(digitados);
    // dtref is compared as text, so the order holds only when both sides use the same date layout.
    const bool aPartirDe2000 = d.dtref() >= QLatin1String(kInicioEmpregadosSeis);
    if (aPartirDe2000 && inteiros > 6)
        return 6;
    if (!aPartirDe2000 && inteiros > 12)
        return 12;
    return digitados;
}

struct NomeCalculado
{
    const char *nome;
    Money CalculoDs::*campo;
};

// Each form name maps to a member pointer, so valor reads the field without a switch; names
// compare case-insensitively, so "vltotal07" finds total07.
const NomeCalculado kCalculados[] = {{"VLTOTAL07", &CalculoDs::total07},
                                     {"VLENTDED20", &CalculoDs::entradas08},
                                     {"VLENTDED12", &CalculoDs::entradas09},
                                     {"VLTOTAL13", &CalculoDs::total13},
                                     {"VLRECBRU", &CalculoDs::recolhimentoBruto15},
                                     {"VLDEDEMPR", &CalculoDs::deducaoEmpregados16},
                                     {"VLTOTAL24", &CalculoDs::subtotal24},
                                     {"VLTOTAL26", &CalculoDs::total26},
                                     {"VLVALOR27", &CalculoDs::icms27},
                                     {"VLICMSLIQ", &CalculoDs::icmsLiquido29},
                                     {"calc_VLVenc53", &CalculoDs::total53}};

} // namespace

std::optional<Money> CalculoDs::valor(QStringView campo) const
{
    for (const NomeCalculado &c : kCalculados) {
        if (campo.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return this->*c.campo;
    }
    return std::nullopt;
}

bool campoCalculadoDs(QStringView campo)
{
    return std::any_of(std::begin(kCalculados), std::end(kCalculados), [campo](const NomeCalculado &c) {
        return campo.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0;
    });
}

Money CalculoDs::emVrte(const Money &valor) const
{
    if (valor.isNull())
        return valor;
    // A zero VRTE gives zero instead of a division by zero, and a null value stays null.
    return Money(vrte == 0 ? 0.0 : valor.value() / vrte);
}

CalculoDs calcularDs(const DeclaracaoDs &d, double vrte, const FaixasDs &faixas, OpcoesCalculoDs opcoes)
{
    const DeclaracaoDs::Campos &c = DeclaracaoDs::campos();
    auto v = [&d](const RefCampoDs &campo) { return d.valor(campo).value(); };
    CalculoDs r;
    // A NaN or infinite VRTE counts as zero, which then skips every band step below.
    r.vrte = std::isfinite(vrte) ? vrte : 0.0;
    const double V = r.vrte;
    r.receitaVrte = V == 0 ? 0.0 : v(c.receitaMensal) / V;
    const double R = r.receitaVrte;

    r.total07 = Money(v(c.receitaMensal) + v(c.saidasIcms) + v(c.saidasSubstituicao) + v(c.saidasOutras) +
                      v(c.saidasDemais));
    // Entries are recovered from the deductions by their rates: a 20% deduction of 40.00 means
    // 200.00 of entries.
    r.entradas08 = Money(v(c.deducao20) / 0.20);
    // At the 12% rate, 12.00 across the three deductions means 100.00 of entries.
    r.entradas09 = Money((v(c.deducao12) + v(c.deducaoEnergia) + v(c.deducaoTransporte)) / 0.12);
    r.total13 = Money(r.entradas08.value() + r.entradas09.value() + v(c.entradasSubstituicao) +
                      v(c.entradasOutras) + v(c.entradasDemais));

    // Campos 15 and 27 walk the same bands; a walk that fails leaves both empty.
    std::optional<SomaFaixas> soma = SomaFaixas{};
    // With V zero the walk is skipped and a default SomaFaixas is used, so falhou stays false and
    // fields 15 and 27 come out zero.
    if (V != 0)
        soma = faixas.somar(R);
    r.falhou = !soma;

    double deducaoEmpregados = 0;
    if (V != 0) {
        if (const FaixaEmpregados *f = faixas.faixaEmpregados(R))
            deducaoEmpregados =
                V * f->valorPorEmpregado * std::min(empregadosContados(d, opcoes), f->quantidade);
    }
    r.deducaoEmpregados16 = Money(deducaoEmpregados);
    r.subtotal24 =
        Money(deducaoEmpregados + v(c.deducao20) + v(c.deducao12) + v(c.deducaoEnergia) +
              v(c.deducaoTransporte) + v(c.deducaoDevolucao) + v(c.deducaoInicio) + v(c.deducaoOutras));
    r.total26 = Money(r.subtotal24.value() - v(c.estorno));

    // On a failed walk the totals above are kept, but fields 15, 27, 29 and 53 are not filled.
    if (r.falhou)
        return r;
    double bruto = soma->bruto * V;
    if (opcoes.arredondar)
        bruto = ArredondarValor(kFormato, bruto);
    r.recolhimentoBruto15 = Money(bruto);

    double icms27 = 0;
    if (V != 0) {
        double recolhimento = bruto;
        // Limits are compared in VRTE: a collection under the band's minimum is raised to it, and
        // deductions over the maximum are cut to it; e.g. V 2, bruto 10 and a minimum of 8 give 5
        // < 8, so recolhimento is 16.
        if (bruto / V < soma->minimo)
            recolhimento = soma->minimo * V;
        double deducoes = r.total26.value();
        if (deducoes / V > soma->deducaoMaxima)
            deducoes = soma->deducaoMaxima * V;
        icms27 = recolhimento - deducoes;
        if (opcoes.arredondar)
            icms27 = ArredondarValor(kFormato, icms27);
    }
    r.icms27 = Money(icms27);
    const double liquido = icms27 - v(c.compensacao);
    // A compensation larger than the ICMS gives zero, never a negative amount.
    r.icmsLiquido29 = Money(liquido > 0 ? liquido : 0.0);
    double total53 = r.icmsLiquido29.value();
    // The maturity values of fields 46 to 52 are added to the net ICMS to give the total due.
    for (int linha = 46; linha <= 52; ++linha)
        total53 += v(DeclaracaoDs::campoValorVencimento(linha));
    r.total53 = Money(total53);
    return r;
}

} // namespace diads::dia
