/*
 * Sorts a declaration's KADDIA2.DB rows into six origin groups following the month's line layout,
 * summing the five values of each group. somaLado then adds up three of those groups for one side.
 */
#include "reports/resumo_operacoes.h"

#include "dia/linha_dia.h"

#include <QHash>

namespace diads::reports {

ResumoOperacoes resumirOperacoes(const dia::ModeloLinhas &modelo, const QList<store::Record> &linhas)
{
    QHash<QString, const store::Record *> porNumero;
    for (const store::Record &r : linhas)
        porNumero.insert(r.value(dia::kaddia2::NRLINHA).toString().trimmed(), &r);

    ResumoOperacoes resumo;
    const QString origens = QStringLiteral("123567");
    for (const dia::Lado lado : {dia::Lado::Entradas, dia::Lado::Saidas}) {
        for (const dia::DefinicaoLinha &d : modelo.lado(lado)) {
            // The position of the CFOP's first digit in "123567" is the group. For example, "5102"
            // lands in group 3 (exits to the state) and "2102" in group 1; any other first digit
            // is skipped.
            const qsizetype grupo = origens.indexOf(d.cfop.at(0));
            if (grupo < 0)
                continue;
            LinhaResumo linha{d.cfop, {}};
            if (const store::Record *r = porNumero.value(d.numero())) {
                for (std::size_t c = 0; c < dia::kColunasLinha.size(); ++c)
                    linha.valores[c] = r->value(dia::refColuna(dia::kColunasLinha[c])).toDouble();
            }
            GrupoResumo &g = resumo[std::size_t(grupo)];
            for (std::size_t c = 0; c < linha.valores.size(); ++c)
                g.soma[c] += linha.valores[c];
            g.linhas << linha;
        }
    }
    return resumo;
}

ValoresLinha somaLado(const ResumoOperacoes &resumo, bool saidas)
{
    ValoresLinha soma{};
    // Groups 0..2 are the entries and 3..5 the exits, matching the order of origins in
    // resumirOperacoes.
    for (std::size_t g = saidas ? 3 : 0, fim = g + 3; g < fim; ++g) {
        for (std::size_t c = 0; c < soma.size(); ++c)
            soma[c] += resumo[g].soma[c];
    }
    return soma;
}

} // namespace diads::reports
