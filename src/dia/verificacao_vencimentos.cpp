/*
 * Checks the payment lines of a declaration in three independent passes. Each pass adds one error
 * line to the report per finding, built from the vencimento texts with the line number or the date
 * inserted.
 */
#include "dia/verificacao_vencimentos.h"

#include "dia/periodos_dia.h"
#include "dia/verificacao_mensagens.h"

namespace diads::dia {

namespace {

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

} // namespace

void vencimentosIncompletos(const QList<LinhaPagamento> &linhas, RelatorioPendencias &relatorio)
{
    for (const LinhaPagamento &l : linhas) {
        const bool semCodigo = l.codigo.isEmpty();
        const bool semData = !l.vencimento.isValid();
        const bool vazia = semCodigo && semData && l.semValor;
        const bool completa = !semCodigo && !semData && !l.semValor;
        if (!vazia && !completa)
            relatorio.erro({u8(kPendVencimentoIncompleto[0]) + QString::number(l.numero) +
                            u8(kPendVencimentoIncompleto[1])});
    }
}

void vencimentosForaDaJanela(const QList<LinhaPagamento> &linhas, const MesReferencia &ref,
                             bool ultimaNoPrazo, RelatorioPendencias &relatorio)
{
    for (int i = 0; i < linhas.size(); ++i) {
        if (i == linhas.size() - 1 && !ultimaNoPrazo)
            continue;
        const QDate &vencimento = linhas.at(i).vencimento;
        // Empty dates are left to vencimentosIncompletos, so this pass does not report them.
        if (vencimento.isValid() && !vencimentoNaJanela(ref, vencimento))
            relatorio.erro({u8(kPendVencimentoInvalido[0]) +
                            vencimento.toString(QStringLiteral("dd/MM/yyyy")) +
                            u8(kPendVencimentoInvalido[1])});
    }
}

void vencimentosRepetidos(const QList<LinhaPagamento> &linhas, RelatorioPendencias &relatorio)
{
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaPagamento &a = linhas.at(i);
        if (a.codigo.isEmpty())
            continue;
        for (int j = i + 1; j < linhas.size(); ++j) {
            const LinhaPagamento &b = linhas.at(j);
            // Each pair is compared once, with j after i: lines numbered 1, 2 and 3 sharing code
            // and date give three errors, for the pairs 1-2, 1-3 and 2-3.
            if (b.codigo == a.codigo && b.vencimento == a.vencimento) {
                relatorio.erro({u8(kPendVencimentosIguais[0]) + QString::number(a.numero) +
                                    u8(kPendVencimentosIguais[1]) + QString::number(b.numero) +
                                    u8(kPendVencimentosIguais[2]),
                                u8(kPendVencimentosIguais[3])});
            }
        }
    }
}

} // namespace diads::dia
