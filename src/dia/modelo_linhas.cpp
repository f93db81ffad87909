/*
 * Reads the line layout rows (tpcfop '1') from defscfop, either those valid for one reference
 * month or every period at once, and answers questions about them by side and origin. ler and
 * lerPeriodos share one column list, one ordering and one row conversion, so both give rows in the
 * same order. The other methods work only from each row's cfop first character and its line
 * number: entries use origins 1, 2, 3 and exits 5, 6, 7.
 */
#include "dia/modelo_linhas.h"

#include "store/database.h"

#include <algorithm>

namespace diads::dia {

namespace {

QString origens(Lado lado)
{
    // A character's position in this string is the origin index (0 state, 1 other states, 2
    // abroad), which grupos and linhasOutros depend on.
    return lado == Lado::Entradas ? QStringLiteral("123") : QStringLiteral("567");
}

} // namespace

ModeloLinhas::ModeloLinhas(QList<DefinicaoLinha> linhas) : m_linhas(std::move(linhas)) {}

namespace {

const char *const kColunasLayout =
    "select idkaddia2, idkaddia2_ant, cdcfop_a, cdcfop_i, dscfop, dtinicial, dtfinal "
    "from defscfop where tpcfop = '1' ";
// The first row matching a previous number wins the renumbering, so the rows
// come in a fixed order: the table's key.
const char *const kOrdemLayout = "order by dtinicial, dtfinal, cdcfop_i";

DefinicaoLinha definicao(const store::Row &row)
{
    DefinicaoLinha d;
    // Columns are read by position in kColunasLayout; the two dates (columns 5 and 6) are left to
    // lerPeriodos.
    d.id = row.value(0).toInt();
    d.anterior = row.value(1).toString().trimmed();
    d.cfop = row.value(2).toString();
    d.cfopInteiro = row.value(3).toInt();
    d.descricao = row.value(4).toString();
    return d;
}

} // namespace

ModeloLinhas ModeloLinhas::ler(store::Database &db, const MesReferencia &ref)
{
    const QString sql =
        QString::fromLatin1(kColunasLayout) +
        QStringLiteral("and ((dtinicial <= :datai) and ((dtfinal >= :dataf) or (dtfinal is null))) ") +
        QString::fromLatin1(kOrdemLayout);
    // Both bounds get the month's first day, so a row counts when it starts on or before that day
    // and ends on or after it, or has no end.
    const QDate dia = ref.firstDay();
    QList<DefinicaoLinha> linhas;
    for (const store::Row &row :
         db.select(sql, {{QStringLiteral("datai"), dia}, {QStringLiteral("dataf"), dia}}))
        linhas << definicao(row);
    return ModeloLinhas(std::move(linhas));
}

QList<PeriodoDefinicao> ModeloLinhas::lerPeriodos(store::Database &db)
{
    QList<PeriodoDefinicao> periodos;
    for (const store::Row &row :
         db.select(QString::fromLatin1(kColunasLayout) + QString::fromLatin1(kOrdemLayout)))
        periodos << PeriodoDefinicao{row.value(5).toDate(), row.value(6).toDate(), definicao(row)};
    return periodos;
}

QList<DefinicaoLinha> ModeloLinhas::lado(Lado lado) const
{
    const QString aceitas = origens(lado);
    QList<DefinicaoLinha> linhas;
    for (const DefinicaoLinha &d : m_linhas) {
        // Rows with an empty cfop are skipped before at(0) is read.
        if (!d.cfop.isEmpty() && aceitas.contains(d.cfop.at(0)))
            linhas << d;
    }
    // stable_sort keeps the read order among rows with the same number.
    std::stable_sort(linhas.begin(), linhas.end(), [](const DefinicaoLinha &a, const DefinicaoLinha &b) {
        return a.numero() < b.numero();
    });
    return linhas;
}

GruposLado ModeloLinhas::grupos(Lado lado) const
{
    const QString o = origens(lado);
    GruposLado g;
    for (const DefinicaoLinha &d : m_linhas) {
        if (d.cfop.isEmpty())
            continue;
        const QChar c = d.cfop.at(0);
        // A row whose first character belongs to the other side counts in no group.
        if (c == o.at(0))
            ++g.estado;
        else if (c == o.at(1))
            ++g.fora;
        else if (c == o.at(2))
            ++g.exterior;
    }
    return g;
}

QStringList ModeloLinhas::linhasOutros() const
{
    QStringList outros(3);
    for (const DefinicaoLinha &d : lado(Lado::Saidas)) {
        // d comes from lado(Saidas), so its first character is always found and the index is 0, 1
        // or 2.
        const int origem = origens(Lado::Saidas).indexOf(d.cfop.at(0));
        if (d.outrasOperacoes())
            outros[origem] = d.numero();
    }
    return outros;
}

std::optional<DefinicaoLinha> ModeloLinhas::linha(const QString &numero) const
{
    // The first row with that number wins; the caller gets a copy.
    for (const DefinicaoLinha &d : m_linhas) {
        if (d.numero() == numero)
            return d;
    }
    return std::nullopt;
}

} // namespace diads::dia
