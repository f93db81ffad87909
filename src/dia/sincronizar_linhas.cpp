/*
 * Brings a declaration's stored lines in KADDIA2 into line with the layout valid for its
 * reference. planejarSincronizacao works out, from the old numbers alone, which lines are removed,
 * renumbered or created. SincronizarLinhas reads the declaration's rows, applies that plan in one
 * transaction and returns it. Nothing is written when the plan is empty.
 */
#include "dia/sincronizar_linhas.h"

#include "dia/linha_dia.h"
#include "store/table.h"
#include "store/transaction.h"

#include <QSet>

namespace diads::dia {

PlanoSincronizacao planejarSincronizacao(const QStringList &atuais, const ModeloLinhas &modelo)
{
    QSet<QString> doModelo;
    QHash<QString, QString> novoPorAnterior;
    for (const DefinicaoLinha &d : modelo.linhas()) {
        doModelo.insert(d.numero());
        // Only the first layout row with a given previous number is kept, which is why the layout
        // is read in key order.
        if (!d.anterior.isEmpty() && !novoPorAnterior.contains(d.anterior))
            novoPorAnterior.insert(d.anterior, d.numero());
    }

    // Each target number gets the old lines that land on it, in line order.
    QStringList destinos;
    QHash<QString, QStringList> candidatas;
    for (const QString &antigo : atuais) {
        // A line with no renumbering row keeps its own number.
        const QString novo = novoPorAnterior.value(antigo, antigo);
        if (!candidatas.contains(novo))
            destinos << novo;
        candidatas[novo] << antigo;
    }

    PlanoSincronizacao plano;
    QSet<QString> finais;
    for (const QString &novo : destinos) {
        const QStringList &linhas = candidatas.value(novo);
        const QString vencedora = linhas.contains(novo) ? novo : linhas.first();
        for (const QString &antigo : linhas) {
            if (antigo != vencedora)
                plano.removidas << antigo;
        }
        // Even a winner is removed when its target number is not in the layout.
        if (!doModelo.contains(novo)) {
            plano.removidas << vencedora;
            continue;
        }
        finais.insert(novo);
        if (vencedora != novo)
            plano.renumeradas.insert(vencedora, novo);
    }
    // Layout numbers that no line ended on are created empty, each only once.
    for (const DefinicaoLinha &d : modelo.linhas()) {
        if (!finais.contains(d.numero())) {
            plano.criadas << d.numero();
            finais.insert(d.numero());
        }
    }
    return plano;
}

PlanoSincronizacao SincronizarLinhas(store::Database &db, const QString &inscricao, const QString &dtref)
{
    // An unparsable dtref gives an empty layout, under which every stored line is removed.
    const auto ref = MesReferencia::fromMMAAAA(dtref);
    return SincronizarLinhas(db, inscricao, dtref, ref ? ModeloLinhas::ler(db, *ref) : ModeloLinhas());
}

PlanoSincronizacao SincronizarLinhas(store::Database &db, const QString &inscricao, const QString &dtref,
                                     const ModeloLinhas &modelo)
{
    store::Table tabela(db, u"KADDIA2.DB");
    const QList<store::Record> registros = tabela.range({inscricao, dtref});
    QStringList atuais;
    QHash<QString, store::Record> porNumero;
    for (const store::Record &r : registros) {
        atuais << r.value(2).toString();
        porNumero.insert(atuais.last(), r);
    }

    const PlanoSincronizacao plano = planejarSincronizacao(atuais, modelo);
    // An empty plan returns before any transaction is opened.
    if (plano.vazio())
        return plano;

    // Moved lines leave their old rows first, so no new number meets an old one.
    store::Transaction transacao(db);
    for (const QString &antigo : plano.removidas)
        tabela.remove(porNumero.value(antigo));
    for (auto it = plano.renumeradas.cbegin(); it != plano.renumeradas.cend(); ++it)
        tabela.remove(porNumero.value(it.key()));
    QList<store::Record> novas;
    for (auto it = plano.renumeradas.cbegin(); it != plano.renumeradas.cend(); ++it) {
        store::Record r = porNumero.value(it.key());
        // The copy keeps every value except its row id, which is cleared, and field 2, which takes
        // the new line number.
        r.setRowId(0);
        r.setValue(2, it.value());
        novas << r;
    }
    for (const QString &numero : plano.criadas)
        novas << LinhaDia::nova(inscricao, dtref, numero).registro();
    tabela.appendBatch(novas);
    transacao.commit();
    return plano;
}

} // namespace diads::dia
