/*
 * Checks coffee declarations for pending issues using only their header. verificarDeclaracaoCafe
 * builds the report, VerificarPendenciasCafe passes it to apresentarResultado, and
 * verificarMesCafe runs the check over every declaration of one month.
 */
#include "cafe/verificacao_cafe.h"

#include "cafe/cabecalho_cafe.h"
#include "cafe/mensagens_cafe.h"
#include "store/database.h"

namespace diads::cafe {

std::optional<RelatorioPendencias> verificarDeclaracaoCafe(store::Database &db, const QString &inscricao,
                                                           const QString &aammref)
{
    const std::optional<store::Record> cabecalho = lerCabecalho(db, inscricao, aammref);
    if (!cabecalho)
        return std::nullopt;
    RelatorioPendencias relatorio;
    // An initial stock that quantidade does not give is an error, while a missing final stock is
    // not checked for its sign.
    const std::optional<double> inicial = quantidade(*cabecalho, u"QTGLOBINI");
    const std::optional<double> final = quantidade(*cabecalho, u"QTGLOBFIM");
    if (!inicial)
        relatorio.erro({QString::fromUtf8(kPendEstoqueInicial)});
    if (final && *final < 0)
        relatorio.erro({QString::fromUtf8(kPendEstoqueNegativo)});
    // An aammref that fromAAAAMM cannot read skips the comparison with the previous month, so only
    // the two stock checks apply.
    if (const std::optional<MesReferencia> mes = MesReferencia::fromAAAAMM(aammref)) {
        const std::optional<store::Record> anterior =
            lerCabecalho(db, inscricao, mes->addMonths(-1).toAAAAMM());
        // Both sides count 0 when missing, so a previous final of 0 against a missing initial
        // stock raises no observation.
        if (anterior && quantidade(*anterior, u"QTGLOBFIM").value_or(0.0) != inicial.value_or(0.0))
            relatorio.observacao({QString::fromUtf8(kObsEstoqueAnterior)});
    }
    return relatorio;
}

ResultadoVerificacao VerificarPendenciasCafe(store::Database &db, const QString &inscricao,
                                             const QString &aammref, bool interativo, Prompter &prompter)
{
    return apresentarResultado(verificarDeclaracaoCafe(db, inscricao, aammref), inscricao, interativo,
                               prompter);
}

QList<VerificacaoDeclaracao> verificarMesCafe(store::Database &db, const MesReferencia &mes)
{
    const QString aammref = mes.toAAAAMM();
    // The query returns one row per declaration of the month, already sorted by inscrição, and the
    // result keeps that order.
    const QList<store::Row> chaves =
        db.select(QStringLiteral("select nrinscest from deccafe where aammref = :ref order by nrinscest"),
                  {{QStringLiteral("ref"), aammref}});
    QList<VerificacaoDeclaracao> verificadas;
    verificadas.reserve(chaves.size());
    for (const store::Row &chave : chaves) {
        const QString inscricao = chave.value(0).toString();
        // An inscrição whose header lerCabecalho does not return is left out of the list instead
        // of being reported.
        if (std::optional<RelatorioPendencias> relatorio = verificarDeclaracaoCafe(db, inscricao, aammref))
            verificadas << VerificacaoDeclaracao{inscricao, EspecieDocumento::Cafe, std::move(*relatorio)};
    }
    return verificadas;
}

} // namespace diads::cafe
