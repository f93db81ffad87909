/*
 * Implements the VRTE table's reads and its dialog's checks over the ufir table through the shared
 * Database. Reads are SQL selects. gravar and excluir run their checks first (antesDeGravar,
 * antesDeExcluir), so a refusal throws before anything is written. The documents check looks at
 * both diasimpl and kaddia, which store their months differently.
 */
#include "registry/tabela_vrte.h"

#include "core/referencia.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "store/database.h"
#include "store/table.h"

#include <cmath>

namespace diads {

namespace {

// Refusals of the table's own rules carry the application title; exigir throws with the title
// "Erro" instead.
[[noreturn]] void raise(const char *text)
{
    throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(text));
}

} // namespace

TabelaVrte::TabelaVrte(store::Database &db) : m_db(db) {}

QList<Vrte> TabelaVrte::meses() const
{
    QList<Vrte> result;
    // AAMMREF is AAAAMM text, so ordering by it is chronological: 200112 comes before 200201.
    for (const store::Row &row :
         m_db.select(QStringLiteral("select AAMMREF, VLUFIR from ufir order by AAMMREF")))
        result << Vrte{row.text(u"AAMMREF"), Money::fromVariant(row.value(u"VLUFIR"))};
    return result;
}

std::optional<Money> TabelaVrte::valor(const QString &aammRef) const
{
    const QList<store::Row> rows = m_db.select(QStringLiteral("select VLUFIR from ufir where AAMMREF = :ref"),
                                               {{QStringLiteral("ref"), aammRef}});
    // An empty result means the month has no row. A row whose VLUFIR is null still yields a value,
    // so existe counts it.
    if (rows.isEmpty())
        return std::nullopt;
    return Money::fromVariant(rows.first().value(0));
}

bool TabelaVrte::existe(const QString &aammRef) const
{
    return valor(aammRef).has_value();
}

void TabelaVrte::exigir(const MesReferencia &mes) const
{
    if (!existe(mes.toAAAAMM()))
        throw UserError(QStringLiteral("Erro"), QString::fromUtf8(kMsgVrteNaoRegistrada));
}

bool TabelaVrte::existeDocumentoNoMes(const QString &aammRef) const
{
    const QVariantMap ref{{QStringLiteral("ref"), aammRef}};
    // diasimpl keeps DTREF as AAAAMM and is compared directly. kaddia keeps it as MM/AAAA, so
    // characters 4–7 followed by 1–2 rebuild AAAAMM: "03/2005" becomes "2005" || "03" = "200503".
    // The kaddia select runs only when diasimpl has no hit.
    return !m_db.select(QStringLiteral("select 1 from diasimpl where DTREF = :ref limit 1"), ref).isEmpty() ||
           !m_db.select(QStringLiteral(
                            "select 1 from kaddia where substr(DTREF, 4, 4) || substr(DTREF, 1, 2) = :ref "
                            "limit 1"),
                        ref)
                .isEmpty();
}

void TabelaVrte::antesDeGravar(const Vrte &linha, const std::optional<QString> &mesInicioEdicao) const
{
    // True only when an existing row's month was changed; a new row (nothing) never counts as a
    // change.
    const bool mesMudou = mesInicioEdicao && *mesInicioEdicao != linha.aammRef;
    // Documents are looked up under the month the row had, since that is the month they reference.
    // Editing 200503 to 200504 is refused if 200503 has a document, while a value-only edit of
    // 200503 passes this check.
    if (mesMudou && existeDocumentoNoMes(*mesInicioEdicao))
        raise(kMsgVrteNaoAlterada);
    // The duplicate check runs only for new rows and month changes, so saving an unchanged month
    // does not find its own row.
    if ((!mesInicioEdicao || mesMudou) && existe(linha.aammRef))
        raise(kMsgVrteJaExiste);
    // The ceiling test below is a negated <=, so a NaN value, which compares false with
    // everything, is refused too.
    if (linha.vlUfir.isNull())
        raise(kMsgPreenchaValorVrte);
    // The same ceiling as every amount, so that no typed exponent stores a value
    // no form or report can show.
    if (!(std::abs(linha.vlUfir.value()) <= kValorMaximo))
        raise(kMsgValorNaoPodeExceder);
    // The month is the row's key: a row with a value but no month would be stored
    // with no month at all.
    if (linha.aammRef.isEmpty())
        raise(kMsgReferenciaInvalidaTabela);
}

void TabelaVrte::gravar(const Vrte &linha, const std::optional<QString> &mesInicioEdicao)
{
    antesDeGravar(linha, mesInicioEdicao);
    // The row is re-found by its old month and AAMMREF is rewritten on it, so a month change
    // updates the row in place. A new row, or an old month no longer present, gets a new record.
    store::Table ufir(m_db, u"UFIR.DB");
    std::optional<store::Record> record;
    if (mesInicioEdicao)
        record = ufir.find({*mesInicioEdicao});
    if (!record)
        record = ufir.newRecord();
    record->setValue(u"AAMMREF", linha.aammRef);
    record->setValue(u"VLUFIR", linha.vlUfir.toVariant());
    ufir.post(*record);
}

void TabelaVrte::antesDeExcluir(const QString &aammRef) const
{
    if (existeDocumentoNoMes(aammRef))
        raise(kMsgVrteNaoApagada);
}

void TabelaVrte::excluir(const QString &aammRef)
{
    antesDeExcluir(aammRef);
    // A month with no row deletes nothing and raises no error.
    m_db.exec(QStringLiteral("delete from ufir where AAMMREF = :ref"), {{QStringLiteral("ref"), aammRef}});
}

} // namespace diads
