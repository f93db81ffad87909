/*
 * Reads and writes a taxpayer's SAIDAS.DB rows, keyed by taxpayer and AAAAMM month and carrying
 * the month's output total. The start-of-activity date sits in the DtIni column of one of those
 * rows. The free functions access a single date or total directly. SaidasAcumuladas carries the
 * grid's rules: gravar requires a taxpayer and a free month before updating or inserting, excluir
 * deletes a month, and sairDataInicio checks a typed date, stores it and returns the text to show.
 */
#include "registry/saidas_acumuladas.h"

#include "core/prompter.h"
#include "core/referencia.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "store/database.h"
#include "store/table.h"
#include "store/transaction.h"

namespace diads {

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The named binding for the :INS placeholder of the queries below.
QVariantMap ins(const QString &nrInscEst)
{
    return {{QStringLiteral("INS"), nrInscEst}};
}

// A text of the date mask ("dd/mm/yyyy", unfilled positions blank): day and month
// of one or two digits, a four-digit year, blanks around them allowed.
std::optional<QDate> lerData(const QString &texto)
{
    const QStringList parts = texto.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        const QString part = parts.at(i).trimmed();
        // Day and month take one or two digits, and the year exactly four. " 5/ 3/2024" reads as 5
        // March 2024; "31/02/2024" passes the digit checks but is rejected because QDate finds it
        // invalid.
        const qsizetype maxDigits = i < 2 ? 2 : 4;
        if (part.isEmpty() || part.size() > maxDigits || (i == 2 && part.size() != 4))
            return std::nullopt;
        for (QChar c : part) {
            if (!c.isDigit())
                return std::nullopt;
        }
        values[i] = part.toInt();
    }
    // QDate takes year, month and day, the reverse of the typed order.
    const QDate date(values[2], values[1], values[0]);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// An empty string, or the mask's unfilled "  /  /    ", counts as blank.
bool emBranco(const QString &texto)
{
    for (QChar c : texto) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('/') && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

QString exibir(const std::optional<QDate> &data)
{
    return data ? data->toString(kFormatoData) : QString();
}

} // namespace

std::optional<QDate> dataInicioAtividades(store::Database &db, const QString &nrInscEst)
{
    // The query has no ordering, so if several rows carry a date, the first returned is the one
    // used.
    const QList<store::Row> rows = db.select(QStringLiteral("select DtIni from saidas "
                                                            "where CdInscEst = :INS "
                                                            "and DtIni is not null"),
                                             ins(nrInscEst));
    if (rows.isEmpty())
        return std::nullopt;
    const QDate date = rows.first().value(0).toDate();
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

void gravarDataInicioAtividades(store::Database &db, const QString &nrInscEst,
                                const std::optional<QDate> &data)
{
    store::Table saidas(db, u"SAIDAS.DB");
    store::Transaction transaction(db);
    const std::optional<QDate> atual = dataInicioAtividades(db, nrInscEst);
    // Nothing is written when the stored date already equals the new one, including when both are
    // empty.
    if (atual == data)
        return;
    // Since equal values returned above, this runs exactly when an older date exists, and it
    // clears DtIni on every row of the taxpayer.
    if (atual || !data) {
        db.exec(QStringLiteral("update saidas "
                               "set DtIni = null "
                               "where DtIni is not null "
                               "and CdInscEst = :INS"),
                ins(nrInscEst));
    }
    if (data) {
        // The date is stored on the row of its own month, for example 5 March 2024 on "202403".
        // That row is created with a zero total when missing.
        const QString ref = QStringLiteral("%1%2")
                                .arg(data->year(), 4, 10, QLatin1Char('0'))
                                .arg(data->month(), 2, 10, QLatin1Char('0'));
        std::optional<store::Record> row = saidas.find({nrInscEst, ref});
        if (!row) {
            row = saidas.newRecord();
            row->setValue(u"CDINSCEST", nrInscEst);
            row->setValue(u"AAMMREF", ref);
            row->setValue(u"VLTTSAI", 0.0);
        }
        row->setValue(u"DtIni", *data);
        saidas.post(*row);
    }
    transaction.commit();
}

std::optional<Money> totalSaidas(store::Database &db, const QString &nrInscEst, const QString &aammRef)
{
    // nullopt means the month has no row, which antesDeGravar uses as its existence test.
    const QList<store::Row> rows =
        db.select(QStringLiteral("select VLTTSAI from saidas where CDINSCEST = :INS and AAMMREF = :REF"),
                  {{QStringLiteral("INS"), nrInscEst}, {QStringLiteral("REF"), aammRef}});
    if (rows.isEmpty())
        return std::nullopt;
    return Money::fromVariant(rows.first().value(0));
}

void gravarTotalSaidas(store::Database &db, const QString &nrInscEst, const QString &aammRef, double total)
{
    store::Table saidas(db, u"SAIDAS.DB");
    std::optional<store::Record> row = saidas.find({nrInscEst, aammRef});
    if (!row) {
        row = saidas.newRecord();
        row->setValue(u"CDINSCEST", nrInscEst);
        row->setValue(u"AAMMREF", aammRef);
    } else if (!row->isNull(u"VLTTSAI") && row->number(u"VLTTSAI") == total) {
        return; // unchanged: the table is not written
    }
    row->setValue(u"VLTTSAI", total);
    saidas.post(*row);
}

SaidasAcumuladas::SaidasAcumuladas(store::Database &db) : m_db(db) {}

QList<SaidaMes> SaidasAcumuladas::saidas(const QString &nrInscEst) const
{
    QList<SaidaMes> result;
    // Every row whose key begins with the taxpayer, one SaidaMes per month, with a null or invalid
    // DtIni mapped to nullopt.
    for (const store::Record &r : store::Table(m_db, u"SAIDAS.DB").range({nrInscEst})) {
        const QDate dtIni = r.value(u"DtIni").toDate();
        result << SaidaMes{r.text(u"AAMMREF"), Money::fromVariant(r.value(u"VLTTSAI")),
                           dtIni.isValid() ? std::optional<QDate>(dtIni) : std::nullopt};
    }
    return result;
}

void SaidasAcumuladas::exigirContribuinte(const QString &nrInscEst)
{
    // An empty inscription means no taxpayer is chosen; both gravar and excluir stop here before
    // touching the table.
    if (nrInscEst.isEmpty())
        throw UserError(QStringLiteral("Erro"), QString::fromUtf8(kMsgContribuinteNaoSelecionado));
}

void SaidasAcumuladas::antesDeGravar(const QString &nrInscEst, const SaidaMes &linha,
                                     const std::optional<QString> &mesInicioEdicao) const
{
    // The month is part of the row's key: a row without one is never stored.
    if (linha.aammRef.isEmpty())
        throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgReferenciaInvalidaTabela));
    // Keeping a row's month while editing skips the duplicate check. A new row, or an edit that
    // moves to another month, is refused when that month already has a row.
    if (mesInicioEdicao && *mesInicioEdicao == linha.aammRef)
        return;
    if (totalSaidas(m_db, nrInscEst, linha.aammRef))
        throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgSaidaJaExiste));
}

void SaidasAcumuladas::gravar(const QString &nrInscEst, const SaidaMes &linha,
                              const std::optional<QString> &mesInicioEdicao)
{
    exigirContribuinte(nrInscEst);
    antesDeGravar(nrInscEst, linha, mesInicioEdicao);
    store::Table saidas(m_db, u"SAIDAS.DB");
    std::optional<store::Record> row;
    // An edited row is fetched by its old month, so its key is rewritten in place and its other
    // columns, such as DtIni, stay. When no such row is found, a new record is used.
    if (mesInicioEdicao)
        row = saidas.find({nrInscEst, *mesInicioEdicao});
    if (!row)
        row = saidas.newRecord();
    row->setValue(u"CDINSCEST", nrInscEst);
    row->setValue(u"AAMMREF", linha.aammRef);
    row->setValue(u"VLTTSAI", linha.vlTtSai.toVariant());
    saidas.post(*row);
}

void SaidasAcumuladas::excluir(const QString &nrInscEst, const QString &aammRef)
{
    exigirContribuinte(nrInscEst);
    // Removing the row also removes any DtIni it carried.
    m_db.exec(QStringLiteral("delete from saidas where CDINSCEST = :INS and AAMMREF = :REF"),
              {{QStringLiteral("INS"), nrInscEst}, {QStringLiteral("REF"), aammRef}});
}

SaidasAcumuladas::DataInicioDigitada
SaidasAcumuladas::sairDataInicio(const QString &nrInscEst, const QString &digitado, Prompter &prompter)
{
    // Shows the stored date again, or nothing when no taxpayer is chosen, paired with false; the
    // accepted paths below return true.
    const auto restaurar = [&] {
        return DataInicioDigitada{
            nrInscEst.isEmpty() ? QString() : exibir(dataInicioAtividades(m_db, nrInscEst)), false};
    };
    // Blank input is accepted and clears the stored date when a taxpayer is chosen.
    if (emBranco(digitado)) {
        if (!nrInscEst.isEmpty())
            gravarDataInicioAtividades(m_db, nrInscEst, std::nullopt);
        return {QString(), true};
    }
    const std::optional<QDate> data = lerData(digitado);
    if (!data) {
        prompter.error(QStringLiteral("Erro!"), QString::fromUtf8(kMsgDataInicioInvalida));
        return restaurar();
    }
    // Dates before 01/01/2002 are refused with a warning, and the stored value is shown again.
    if (*data < QDate(2002, 1, 1)) {
        prompter.warning(QStringLiteral("Aviso!"), QString::fromUtf8(kMsgDataInicioAnterior));
        return restaurar();
    }
    // Without a taxpayer, the date is accepted and shown but not stored.
    if (!nrInscEst.isEmpty())
        gravarDataInicioAtividades(m_db, nrInscEst, data);
    return {exibir(data), true};
}

} // namespace diads
