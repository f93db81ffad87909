/*
 * Runs the pending verification over every declaration stored for one month and gathers a report
 * for each declaration verified. Each pass reads all of the month's keys first and reads the
 * tables the month shares once. It then verifies one inscrição at a time inside a single
 * transaction committed after the loop. verificarMes wraps both passes in a further transaction
 * and sorts the joined result.
 */
#include "dia/verificacao_mes.h"

#include "dia/faixas_ds.h"
#include "dia/verificacao_dia.h"
#include "dia/verificacao_ds.h"
#include "store/database.h"
#include "store/transaction.h"

namespace diads::dia {

QList<VerificacaoDeclaracao> verificarMesDia(store::Database &db, const MesReferencia &mes)
{
    // kaddia keys its month as MM/AAAA text, while diasimpl below uses AAAAMM.
    const QString dtref = mes.toMMAAAA();
    // The keys are read whole first: each verification writes to the same table.
    const QList<store::Row> chaves = db.select(
        QStringLiteral("select cdinscest, diatipo from kaddia where dtref = :ref order by cdinscest"),
        {{QStringLiteral("ref"), dtref}});
    const ModeloLinhas modelo = ModeloLinhas::ler(db, mes);
    // Each verification keeps its own all-or-nothing savepoint; the month is
    // committed once, so the disk is synced once instead of once per declaration.
    store::Transaction transacao(db);
    QList<VerificacaoDeclaracao> verificadas;
    verificadas.reserve(chaves.size());
    for (const store::Row &chave : chaves) {
        const QString inscricao = chave.value(0).toString();
        const QVariant codigo = chave.value(1);
        // A null or unknown DIATIPO counts as DIA-ICMS before diaTipoEfetivo adapts it to the
        // month; the type is used only to label the entry.
        const DiaTipo tipo = diaTipoEfetivo(
            mes, diaTipoFromCode(codigo.isNull() ? std::nullopt : std::optional<int>(codigo.toInt()))
                     .value_or(DiaTipo::DiaIcms));
        // A declaration for which no report comes back adds no entry.
        if (std::optional<RelatorioPendencias> relatorio =
                verificarDeclaracaoDia(db, inscricao, dtref, modelo))
            verificadas << VerificacaoDeclaracao{inscricao, especie(tipo), std::move(*relatorio)};
    }
    transacao.commit();
    return verificadas;
}

QList<VerificacaoDeclaracao> verificarMesDs(store::Database &db, const MesReferencia &mes)
{
    const QString dtref = mes.toAAAAMM();
    const QList<store::Row> chaves =
        db.select(QStringLiteral("select nrinscest from diasimpl where dtref = :ref order by nrinscest"),
                  {{QStringLiteral("ref"), dtref}});
    const FaixasDs faixas = FaixasDs::ler(db);
    store::Transaction transacao(db);
    QList<VerificacaoDeclaracao> verificadas;
    verificadas.reserve(chaves.size());
    for (const store::Row &chave : chaves) {
        const QString inscricao = chave.value(0).toString();
        if (std::optional<RelatorioPendencias> relatorio =
                verificarDeclaracaoDs(db, inscricao, dtref, faixas))
            verificadas << VerificacaoDeclaracao{inscricao, EspecieDocumento::DsMee, std::move(*relatorio)};
    }
    transacao.commit();
    return verificadas;
}

QList<VerificacaoDeclaracao> verificarMes(store::Database &db, const MesReferencia &mes)
{
    // The outer transaction makes the two passes a single commit for the month.
    store::Transaction transacao(db);
    QList<VerificacaoDeclaracao> todas = verificarMesDia(db, mes);
    todas << verificarMesDs(db, mes);
    transacao.commit();
    // Sorted after joining, since each pass is ordered only within its own kind.
    ordenarPorInscricao(todas);
    return todas;
}

} // namespace diads::dia
