/*
 * Declares the KADDIA2.DB field references, maps the five value columns to those fields and to
 * their grid titles, and reads a declaration's lines as LinhaDia values that wrap store records.
 */
#include "dia/linha_dia.h"

#include "store/catalogue.h"
#include "store/table.h"

namespace diads::dia {

namespace kaddia2 {

// constinit makes each reference constant-initialised, so code in other files can use it during
// static initialisation without depending on initialisation order.
constinit const store::FieldRef CDINSCEST{u"KADDIA2.DB", u"CDINSCEST"};
constinit const store::FieldRef DTREF{u"KADDIA2.DB", u"DTREF"};
constinit const store::FieldRef NRLINHA{u"KADDIA2.DB", u"NRLINHA"};
constinit const store::FieldRef VLCONTABIL{u"KADDIA2.DB", u"VLCONTABIL"};
constinit const store::FieldRef VLBASE{u"KADDIA2.DB", u"VLBASE"};
constinit const store::FieldRef VLIMPOSTO{u"KADDIA2.DB", u"VLIMPOSTO"};
constinit const store::FieldRef VLISENTOS{u"KADDIA2.DB", u"VLISENTOS"};
constinit const store::FieldRef VLOUTROS{u"KADDIA2.DB", u"VLOUTROS"};

// The list holds the addresses of the namespace-scope constants above, which stay valid for the
// life of the program.
QList<const store::FieldRef *> todos()
{
    return {&CDINSCEST, &DTREF, &NRLINHA, &VLCONTABIL, &VLBASE, &VLIMPOSTO, &VLISENTOS, &VLOUTROS};
}

} // namespace kaddia2

namespace {

QList<LinhaDia> comoLinhas(const QList<store::Record> &registros)
{
    QList<LinhaDia> linhas;
    linhas.reserve(registros.size());
    for (const store::Record &r : registros)
        linhas << LinhaDia(r);
    return linhas;
}

} // namespace

const store::FieldRef &refColuna(ColunaLinha coluna)
{
    switch (coluna) {
    case ColunaLinha::Contabil:
        return kaddia2::VLCONTABIL;
    case ColunaLinha::Base:
        return kaddia2::VLBASE;
    case ColunaLinha::Imposto:
        return kaddia2::VLIMPOSTO;
    case ColunaLinha::Isentos:
        return kaddia2::VLISENTOS;
    case ColunaLinha::Outros:
        // Outros, and any value outside the four earlier cases, falls through to VLOUTROS after
        // the switch; tituloColuna does the same with "Outros".
        break;
    }
    return kaddia2::VLOUTROS;
}

QString campoColuna(ColunaLinha coluna)
{
    return refColuna(coluna).name();
}

QString tituloColuna(ColunaLinha coluna)
{
    switch (coluna) {
    case ColunaLinha::Contabil:
        return QStringLiteral("Vlr. Contábil");
    case ColunaLinha::Base:
        return QStringLiteral("Base Cálculo");
    case ColunaLinha::Imposto:
        return QStringLiteral("Imposto");
    case ColunaLinha::Isentos:
        return QStringLiteral("Isentas");
    case ColunaLinha::Outros:
        break;
    }
    return QStringLiteral("Outros");
}

// The empty record is built from the KADDIA2.DB table definition, so every field exists.
LinhaDia::LinhaDia() : m_registro(store::tableDef(u"KADDIA2.DB")) {}

LinhaDia::LinhaDia(store::Record registro) : m_registro(std::move(registro)) {}

// Only the three key fields are set; the value fields keep whatever the empty record from the
// default constructor holds.
LinhaDia LinhaDia::nova(const QString &inscricao, const QString &dtref, const QString &numero)
{
    LinhaDia linha;
    linha.m_registro.setValue(kaddia2::CDINSCEST, inscricao);
    linha.m_registro.setValue(kaddia2::DTREF, dtref);
    linha.m_registro.setValue(kaddia2::NRLINHA, numero);
    return linha;
}

QList<LinhaDia> lerLinhas(store::Database &db, const QString &inscricao, const QString &dtref)
{
    // The key prefix (inscrição, DTREF) selects all lines of the declaration in key order.
    return comoLinhas(store::Table(db, u"KADDIA2.DB").range({inscricao, dtref}));
}

QList<LinhaDia> lerLinhas(store::Database &db, const QString &inscricao, const QString &dtref,
                          const QString &de, const QString &ate)
{
    // The bounds de and ate apply to the key field after the prefix.
    return comoLinhas(store::Table(db, u"KADDIA2.DB").range({inscricao, dtref}, de, ate));
}

} // namespace diads::dia
