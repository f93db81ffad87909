/*
 * Empties, in KADDIA2 for one declaration, the value columns a DS does not fill. The line range
 * comes from the layout of DTREF, and each update runs as a single SQL statement over the stored
 * lines.
 */
#include "dia/limpar_linhas_ds.h"

#include "dia/layout_linhas.h"
#include "store/database.h"
#include "store/transaction.h"

namespace diads::dia {

namespace {

Layout layoutDe(const QString &dtref)
{
    // A DTREF that fails to parse uses a default MesReferencia instead of raising an error.
    return layoutDaReferencia(MesReferencia::fromMMAAAA(dtref).value_or(MesReferencia()));
}

} // namespace

void LimparEntradasDS(store::Database &db, const QString &inscricao, const QString &dtref)
{
    const Layout layout = layoutDe(dtref);
    // The first layout's clearing range starts at the single character "0".
    const FaixaLinhas faixa = layout == Layout::Ate2002
                                  ? FaixaLinhas{QStringLiteral("0"), QStringLiteral("39")}
                                  : faixaLado(layout, Lado::Entradas);
    // Entry lines keep only VLCONTABIL.
    db.exec(QStringLiteral(
                "update kaddia2 set vlbase = null, vlimposto = null, vlisentos = null, vloutros = null "
                "where cdinscest = :ins and dtref = :ref and nrlinha between :de and :ate"),
            {{QStringLiteral("ins"), inscricao},
             {QStringLiteral("ref"), dtref},
             {QStringLiteral("de"), faixa.de},
             {QStringLiteral("ate"), faixa.ate}});
}

void LimparSaidasDS(store::Database &db, const QString &inscricao, const QString &dtref)
{
    const Layout layout = layoutDe(dtref);
    const FaixaLinhas faixa = faixaLado(layout, Lado::Saidas);
    const QStringList outros = linhasOutros(layout);
    // The transaction is committed only after both statements have run.
    store::Transaction transacao(db);
    db.exec(QStringLiteral("update kaddia2 set vlimposto = null, vlisentos = null "
                           "where cdinscest = :ins and dtref = :ref and nrlinha between :de and :ate"),
            {{QStringLiteral("ins"), inscricao},
             {QStringLiteral("ref"), dtref},
             {QStringLiteral("de"), faixa.de},
             {QStringLiteral("ate"), faixa.ate}});
    // This statement has no line range, so it also reaches entry lines; only the three "Outros"
    // lines of the layout keep VLOUTROS.
    db.exec(QStringLiteral("update kaddia2 set vloutros = null "
                           "where cdinscest = :ins and dtref = :ref and nrlinha not in (:o1, :o2, :o3)"),
            {{QStringLiteral("ins"), inscricao},
             {QStringLiteral("ref"), dtref},
             {QStringLiteral("o1"), outros.at(0)},
             {QStringLiteral("o2"), outros.at(1)},
             {QStringLiteral("o3"), outros.at(2)}});
    transacao.commit();
}

} // namespace diads::dia
