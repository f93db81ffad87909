#pragma once

#include "core/referencia.h"
#include "documents/relatorio_pendencias.h"
#include "store/transaction.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace diads::dia {

// What both verifications (DIA-ICMS/DS and DS-MEE/EPPE) check the same way.

// A payment line (code, due date, value) as the verification reads it.
struct LinhaPagamento
{
    int numero = 0;
    QString codigo;
    QDate vencimento;      // invalid when empty
    bool semValor = false; // empty or zero
};

// A line is either wholly empty or wholly filled.
void vencimentosIncompletos(const QList<LinhaPagamento> &linhas, RelatorioPendencias &relatorio);
// Every due date inside the window of the reference, except the last line's
// (the fine's) unless `ultimaNoPrazo`.
void vencimentosForaDaJanela(const QList<LinhaPagamento> &linhas, const MesReferencia &ref,
                             bool ultimaNoPrazo, RelatorioPendencias &relatorio);
// No two lines with the same code and due date (two empty dates are the same).
void vencimentosRepetidos(const QList<LinhaPagamento> &linhas, RelatorioPendencias &relatorio);

// Reads a declaration with `ler` and verifies it with `verificar`, in one
// transaction with the corrections the verification posts; nothing when the
// declaration does not exist.
template <typename Ler, typename Verificar>
std::optional<RelatorioPendencias> verificarNaTransacao(store::Database &db, Ler ler, Verificar verificar)
{
    store::Transaction transacao(db);
    auto declaracao = ler();
    if (!declaracao)
        return std::nullopt;
    RelatorioPendencias relatorio = verificar(std::move(*declaracao));
    transacao.commit();
    return relatorio;
}

} // namespace diads::dia
