/*
 * Backs the taxpayer register with queries and rules over KADCONTR.DB through a shared
 * store::Database. Reads go through store::Table (lista, buscar, keyed on the registration) or
 * through plain SQL (existe and the delete guards). The exit and OK checks validate the dialog's
 * text and throw UserError on the first failure, leaving storage untouched. incluir, alterar and
 * excluir are the only methods here that write, and excluir checks the referencing tables before
 * it prompts, so a refused delete never reaches the confirmation question.
 */
#include "registry/cadastro_contribuintes.h"

#include "core/prompter.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "registry/identificacao.h"
#include "store/database.h"
#include "store/store_error.h"
#include "store/table.h"

namespace diads {

namespace {

// Each rule refusal goes through here and so carries the application caption; incluir's duplicate
// refusal builds its own UserError with "Erro!" instead.
[[noreturn]] void raise(const char *text)
{
    throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(text));
}

// A masked edit left as its blank text: nothing but separators and blanks.
bool mascaraEmBranco(const QString &texto)
{
    // Any other character, such as a digit, means something was typed. For example,
    // "__.___.___/____-__" counts as blank and "08.___.___/____-__" does not. An empty string
    // never enters the loop and also counts as blank.
    for (QChar c : texto) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('/') && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

} // namespace

CadastroContribuintes::CadastroContribuintes(store::Database &db) : m_db(db) {}

QList<Contribuinte> CadastroContribuintes::lista() const
{
    QList<Contribuinte> result;
    for (const store::Record &r : store::Table(m_db, u"KADCONTR.DB").all())
        result << Contribuinte::fromRecord(r);
    return result;
}

bool CadastroContribuintes::vazio() const
{
    // Asks the store for a count rather than building the list.
    return m_db.recordCount(u"KADCONTR.DB") == 0;
}

std::optional<Contribuinte> CadastroContribuintes::buscar(const QString &nrInscEst) const
{
    // The key lookup uses the registration text as given, mask separators included, so it must
    // match the masked form the register stores.
    const auto found = store::Table(m_db, u"KADCONTR.DB").find({nrInscEst});
    if (!found)
        return std::nullopt;
    return Contribuinte::fromRecord(*found);
}

bool CadastroContribuintes::existe(const QString &nrInscEst) const
{
    // A one-row probe: only whether a row matches matters, not what it holds.
    return !m_db.select(QStringLiteral("select 1 from kadcontr where NRINSCEST = :ins limit 1"),
                        {{QStringLiteral("ins"), nrInscEst}})
                .isEmpty();
}

void CadastroContribuintes::sairInscricao(const QString &textoMascara) const
{
    // Validity is judged on the digits alone, while the uniqueness lookup below uses the masked
    // text. An invalid registration is refused before the store is queried.
    if (!inscricaoEstadualValida(digitosInscricao(textoMascara)))
        raise(kMsgInscricaoInvalida);
    if (existe(textoMascara))
        raise(kMsgRegistroExistente);
}

void CadastroContribuintes::sairCnpj(const QString &textoMascara)
{
    if (!cnpjValido(digitosCnpj(textoMascara)))
        raise(kMsgCnpjInvalido);
}

void CadastroContribuintes::sairCpf(const QString &textoMascara)
{
    if (!cpfValido(digitosCpf(textoMascara)))
        raise(kMsgCpfInvalido);
}

// Checks run in the order of the kMsgPreencha constants and only the first failure is thrown. For
// example, a blank CNPJ together with an empty razão social raises kMsgPreenchaCnpj. Masked fields
// use mascaraEmBranco, while plain text fields only test isEmpty, so a name made of blanks passes.
void CadastroContribuintes::verificarOk(const Contribuinte &c)
{
    if (mascaraEmBranco(c.nrInscEst))
        raise(kMsgPreenchaInscricao);
    if (mascaraEmBranco(c.cnpj))
        raise(kMsgPreenchaCnpj);
    if (c.dsRazaoSoc.isEmpty())
        raise(kMsgPreenchaRazaoSocial);
    if (c.dsEndereco.isEmpty())
        raise(kMsgPreenchaEndereco);
    if (c.cdMunicip.isEmpty())
        raise(kMsgPreenchaMunicipio);
    // Tests whether a type is present at all; a stored value of 0 still counts as chosen.
    if (!c.tpDoc)
        raise(kMsgPreenchaTipoDeclaracao);
    if (c.nmRepLegal.isEmpty())
        raise(kMsgPreenchaRepresentante);
    if (mascaraEmBranco(c.nrCpf))
        raise(kMsgPreenchaCpf);
}

void CadastroContribuintes::incluir(const Contribuinte &c)
{
    store::Table table(m_db, u"KADCONTR.DB");
    // Refused with the caption "Erro!" before any record is created, unlike the exit rule's
    // refusal.
    if (table.find({c.nrInscEst}))
        throw UserError(QStringLiteral("Erro!"), QString::fromUtf8(kMsgRegistroExistente));
    store::Record r = table.newRecord();
    c.toRecord(r);
    table.post(r);
}

void CadastroContribuintes::alterar(const Contribuinte &c)
{
    store::Table table(m_db, u"KADCONTR.DB");
    auto stored = table.find({c.nrInscEst});
    // A missing taxpayer is reported as a StoreError, not a UserError, with the registration in
    // its text.
    if (!stored)
        throw store::StoreError(store::StoreError::Kind::Other, QStringLiteral("KADCONTR.DB"),
                                QStringLiteral("Contribuinte %1 não encontrado.").arg(c.nrInscEst));
    // Overwrites every field that toRecord writes, including NRINSCEST with the same value.
    c.toRecord(*stored);
    table.post(*stored);
}

bool CadastroContribuintes::excluir(const QString &nrInscEst, Prompter &prompter)
{
    const QVariantMap ins{{QStringLiteral("ins"), nrInscEst}};
    // The three guards run in a fixed order, so a taxpayer referenced in every table is refused
    // with the DIA message. kaddia names the column CDINSCEST; the other two tables use NRINSCEST.
    if (!m_db.select(QStringLiteral("select 1 from kaddia where CDINSCEST = :ins limit 1"), ins).isEmpty())
        raise(kMsgExisteDia);
    if (!m_db.select(QStringLiteral("select 1 from diasimpl where NRINSCEST = :ins limit 1"), ins).isEmpty())
        raise(kMsgExisteDs);
    if (!m_db.select(QStringLiteral("select 1 from deccafe where NRINSCEST = :ins limit 1"), ins).isEmpty())
        raise(kMsgExisteDeclaracao);
    // A "no" answer returns false with nothing changed.
    if (!prompter.question(QStringLiteral("Confirma?"), QString::fromUtf8(kMsgConfirmaDelecao)))
        return false;
    // Deletes by SQL rather than through store::Table, so every row with that registration goes.
    m_db.exec(QStringLiteral("delete from kadcontr where NRINSCEST = :ins"), ins);
    return true;
}

} // namespace diads
