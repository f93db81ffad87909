/*
 * Reads and deletes a taxpayer's stored document of one kind and reference. Every entry point
 * first builds a Chave holding the reference in the form its tables store, then binds it as :ins
 * and :ref to counts or deletes. conteudoDocumento reports whether the record exists and what
 * belongs to it. excluirDocumento removes the dependent rows and then the record inside one
 * transaction. excluirDaConsulta and eliminarDocumentoAberto ask the user through the Prompter and
 * call it only on yes.
 */
#include "documents/exclusao_documento.h"

#include "core/prompter.h"
#include "core/referencia.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "documents/consulta_documentos.h"
#include "store/database.h"
#include "store/transaction.h"

namespace diads {

namespace {

// The record's table and the keys in their stored forms.
struct Chave
{
    QString ins;
    QString ref; // MM/AAAA in KADDIA.DB, AAAAMM elsewhere
};

// Only the DIA kind keeps the MM/AAAA text as given; DS and coffee tables are matched on the
// toAAAAMM form of the same reference.
Chave chave(const QString &nrInscEst, TipoDocumento tipo, const QString &refMMAAAA)
{
    return {nrInscEst, tipo == TipoDocumento::Dia ? refMMAAAA : toAAAAMM(refMMAAAA)};
}

QVariantMap params(const Chave &k)
{
    return {{QStringLiteral("ins"), k.ins}, {QStringLiteral("ref"), k.ref}};
}

// The first column of the first row as an int; a null result converts to 0, which the callers read
// as no rows.
int contar(store::Database &db, const QString &sql, const Chave &k)
{
    return db.scalar(sql, params(k)).toInt();
}

} // namespace

// A DIA is found by its KADDIA record and counted by its KADDIA2 lines, a DS only by its DIASIMPL
// record, and a coffee declaration by its DECCAFE record plus its items and certificates; Nenhum
// finds nothing.
std::optional<ConteudoDocumento> conteudoDocumento(store::Database &db, const QString &nrInscEst,
                                                   TipoDocumento tipo, const QString &refMMAAAA)
{
    const Chave k = chave(nrInscEst, tipo, refMMAAAA);
    ConteudoDocumento c;
    switch (tipo) {
    case TipoDocumento::Dia: {
        const QList<store::Row> rows = db.select(
            QStringLiteral("select DIATIPO from kaddia where CDINSCEST = :ins and DTREF = :ref"), params(k));
        if (rows.isEmpty())
            return std::nullopt;
        const QVariant code = rows.first().value(0);
        // A null DIATIPO reaches diaTipoFromCode as no code at all.
        const auto stored = diaTipoFromCode(code.isNull() ? std::nullopt : std::optional<int>(code.toInt()));
        const auto mes = MesReferencia::fromMMAAAA(refMMAAAA);
        // When the reference does not parse or the stored code gives no kind, the label falls back
        // to DIA-ICMS; otherwise diaTipoEfetivo decides the kind in force for that month.
        c.rotulo = rotuloConsulta(especie(mes && stored ? diaTipoEfetivo(*mes, *stored) : DiaTipo::DiaIcms));
        c.linhas = contar(
            db, QStringLiteral("select count(*) from kaddia2 where CDINSCEST = :ins and DTREF = :ref"), k);
        return c;
    }
    case TipoDocumento::DsMee:
        if (contar(db,
                   QStringLiteral("select count(*) from diasimpl where NRINSCEST = :ins and DTREF = :ref"),
                   k) == 0)
            return std::nullopt;
        c.rotulo = rotuloConsulta(EspecieDocumento::DsMee);
        return c;
    case TipoDocumento::Cafe:
        if (contar(db,
                   QStringLiteral("select count(*) from deccafe where NRINSCEST = :ins and AAMMREF = :ref"),
                   k) == 0)
            return std::nullopt;
        c.rotulo = rotuloConsulta(EspecieDocumento::Cafe);
        c.itens = contar(
            db, QStringLiteral("select count(*) from movcafe where NRINSCEST = :ins and AAMMREF = :ref"), k);
        c.certificados = contar(
            db, QStringLiteral("select count(*) from certific where NRINSCEST = :ins and AAMMREF = :ref"), k);
        return c;
    case TipoDocumento::Nenhum:
        break;
    }
    return std::nullopt;
}

void excluirDocumento(store::Database &db, const QString &nrInscEst, TipoDocumento tipo,
                      const QString &refMMAAAA)
{
    const Chave k = chave(nrInscEst, tipo, refMMAAAA);
    QStringList statements;
    switch (tipo) {
    case TipoDocumento::Dia:
        statements << QStringLiteral("delete from kaddia2 where CDINSCEST = :ins and DTREF = :ref")
                   << QStringLiteral("delete from kaddia where CDINSCEST = :ins and DTREF = :ref");
        break;
    case TipoDocumento::DsMee:
        statements << QStringLiteral("delete from diasimpl where NRINSCEST = :ins and DTREF = :ref");
        break;
    case TipoDocumento::Cafe:
        statements << QStringLiteral("delete from movcafe where NRINSCEST = :ins and AAMMREF = :ref")
                   << QStringLiteral("delete from certific where NRINSCEST = :ins and AAMMREF = :ref")
                   << QStringLiteral("delete from deccafe where NRINSCEST = :ins and AAMMREF = :ref");
        break;
    // No kind means nothing to delete: it returns without a transaction and without the not-found
    // error.
    case TipoDocumento::Nenhum:
        return;
    }
    // Every table is attached before the transaction starts, so that none has to
    // be detached to make room while it runs.
    for (const QString &sql : statements)
        db.prepare(sql);
    store::Transaction transaction(db);
    // The record goes last: its delete tells whether the document was there.
    for (qsizetype i = 0; i + 1 < statements.size(); ++i)
        db.exec(statements.at(i), params(k));
    // Zero rows from the record's delete means no document: the throw leaves the transaction
    // uncommitted.
    if (db.exec(statements.last(), params(k)) == 0)
        throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgDocumentoNaoEncontrado));
    transaction.commit();
}

bool excluirDaConsulta(store::Database &db, const QString &nrInscEst, const LinhaConsulta &linha,
                       Prompter &prompter)
{
    // The consult grid's blank placeholder row has an empty Ref.
    if (linha.ref.isEmpty())
        return false;
    if (!prompter.question(QStringLiteral("Questão?"), QString::fromUtf8(kMsgExcluirSelecionado)))
        return false;
    // The question comes first, so a row whose label maps to no kind is still asked about, then
    // returns false without deleting.
    const TipoDocumento tipo = tipoDaLinha(linha.tipo);
    if (tipo == TipoDocumento::Nenhum)
        return false;
    excluirDocumento(db, nrInscEst, tipo, linha.ref);
    return true;
}

bool eliminarDocumentoAberto(store::Database &db, const QString &nrInscEst, TipoDocumento tipo,
                             const QString &refMMAAAA, Prompter &prompter)
{
    QString pergunta;
    switch (tipo) {
    case TipoDocumento::Dia:
        pergunta = QStringLiteral("Deseja Eliminar o DIA Ativo?");
        break;
    case TipoDocumento::DsMee:
        pergunta = QStringLiteral("Deseja Eliminar o DS Ativo?");
        break;
    case TipoDocumento::Cafe:
        pergunta = QStringLiteral("Deseja Eliminar a Declaração Ativa?");
        break;
    case TipoDocumento::Nenhum:
        // No open document: nothing is asked.
        return false;
    }
    if (!prompter.question(QStringLiteral("Confirma?"), pergunta))
        return false;
    excluirDocumento(db, nrInscEst, tipo, refMMAAAA);
    return true;
}

} // namespace diads
