/*
 * Decides whether a taxpayer stays within the yearly MEE revenue limit for a reference month.
 * EnquadramentoMEE opens a transaction and runs one Enquadramento. executar first stores the
 * monthly totals that the DS declarations give into the outputs table. It then sums the months
 * before the reference and compares them with each year's limit, prorated when activity began that
 * year. The commit is reached only when executar returns normally.
 */
#include "dia/enquadramento_mee.h"

#include "core/money.h"
#include "dia/limites_mee.h"
#include "dia/receita_bruta_ds.h"
#include "registry/saidas_acumuladas.h"
#include "store/transaction.h"

namespace diads::dia {

namespace {

class Enquadramento
{
public:
    Enquadramento(store::Database &db, const QString &inscricao, const MesReferencia &ref, DiaTipo tipo)
        : m_db(db), m_inscricao(inscricao), m_ref(ref), m_tipo(tipo)
    {
    }

    int executar()
    {
        armazenar(m_ref);
        // The reference month's own total is already stored before this early return, so a
        // reference up to kInicioDiaTipo still records it.
        if (m_ref.toAAAAMM() <= QLatin1String(kInicioDiaTipo))
            return kEnquadrado;
        m_inicio = dataInicioAtividades(m_db, m_inscricao);
        // Activity starting in or after the reference month leaves no earlier month to check.
        if (m_inicio && MesReferencia::fromDate(*m_inicio) >= m_ref)
            return kEnquadrado;

        // The summed months end at the month before the reference. For 01/2003 all of 2002 is
        // summed and an excess gives kExcedeuAnoAnterior; for 05/2003 January to April 2003 are
        // summed and an excess gives kExcedeuAnoCorrente.
        const MesReferencia anterior = m_ref.addMonths(-1);
        const int ano = anterior.year();
        const int ultimoMes = anterior.month();
        const std::optional<double> total = totalDoAno(ano, ultimoMes);
        // A month without a total makes the result that year, which is distinct from kEnquadrado
        // and the negative codes.
        if (!total)
            return ano;
        int resultado = kEnquadrado;
        if (*total > limite(ano))
            resultado = ultimoMes == 12 ? kExcedeuAnoAnterior : kExcedeuAnoCorrente;

        // Only while the current year is still within its limit is the complete previous year
        // checked too. This is skipped when the summed year is 2002, for January references
        // (already a whole year) and in the first year of activity.
        if (ano != 2002 && m_ref.month() != 1 && !comecouEm(ano) && resultado == kEnquadrado) {
            const std::optional<double> totalAnterior = totalDoAno(ano - 1, 12);
            if (!totalAnterior)
                return ano - 1;
            resultado = *totalAnterior > limite(ano - 1) ? kExcedeuAnoAnterior : kEnquadrado;
        }
        return resultado;
    }

private:
    // A month's total as the DS of that month gives it, when all three "Outros" lines are filled.
    void armazenar(const MesReferencia &mes)
    {
        const ReceitaBruta receita = ReceitaBrutaDS(m_db, m_inscricao, mes);
        if (receita.contagem == 3)
            gravarTotalSaidas(m_db, m_inscricao, mes.toAAAAMM(), receita.soma);
    }

    bool comecouEm(int ano) const { return m_inicio && m_inicio->year() == ano; }

    double limite(int ano) const
    {
        double valor = LimiteAnualMEE(m_db, m_ref, ano, m_tipo);
        if (comecouEm(ano))
            valor = LimiteProporcional(*m_inicio, valor);
        return ArredondarValor(QString::fromLatin1(kFormatoMoeda), valor);
    }

    // The months of `ano` from the start month (or January) to `ultimoMes`, each
    // stored first; nothing when one of them has no row.
    std::optional<double> totalDoAno(int ano, int ultimoMes)
    {
        // In the year activity began, the sum starts at the start month, matching the prorated
        // limit.
        const int primeiroMes = comecouEm(ano) ? m_inicio->month() : 1;
        // All months are stored before any is read, so totals derived from DS declarations are
        // present for the second loop.
        for (int mes = primeiroMes; mes <= ultimoMes; ++mes)
            armazenar(MesReferencia(ano, mes));
        double total = 0;
        for (int mes = primeiroMes; mes <= ultimoMes; ++mes) {
            const std::optional<Money> doMes =
                totalSaidas(m_db, m_inscricao, MesReferencia(ano, mes).toAAAAMM());
            if (!doMes)
                return std::nullopt;
            total += doMes->value();
        }
        return total;
    }

    store::Database &m_db;
    QString m_inscricao;
    MesReferencia m_ref;
    DiaTipo m_tipo;
    std::optional<QDate> m_inicio;
};

} // namespace

int EnquadramentoMEE(store::Database &db, const QString &inscricao, const MesReferencia &ref, DiaTipo tipo)
{
    store::Transaction transacao(db);
    const int resultado = Enquadramento(db, inscricao, ref, tipo).executar();
    transacao.commit();
    return resultado;
}

} // namespace diads::dia
