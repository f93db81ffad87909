#include "dia/linha_dia.h"

#include "store/catalogue.h"
#include "store/table.h"

namespace diads::dia {

namespace {

const store::TableDef &kaddia2()
{
    static const store::TableDef &def = store::tableDef(u"KADDIA2.DB");
    return def;
}

QList<LinhaDia> comoLinhas(const QList<store::Record> &registros)
{
    QList<LinhaDia> linhas;
    linhas.reserve(registros.size());
    for (const store::Record &r : registros)
        linhas << LinhaDia(r);
    return linhas;
}

} // namespace

QString campoColuna(ColunaLinha coluna)
{
    switch (coluna) {
    case ColunaLinha::Contabil:
        return QStringLiteral("VLCONTABIL");
    case ColunaLinha::Base:
        return QStringLiteral("VLBASE");
    case ColunaLinha::Imposto:
        return QStringLiteral("VLIMPOSTO");
    case ColunaLinha::Isentos:
        return QStringLiteral("VLISENTOS");
    case ColunaLinha::Outros:
        break;
    }
    return QStringLiteral("VLOUTROS");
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

LinhaDia::LinhaDia() : m_registro(kaddia2()) {}

LinhaDia::LinhaDia(store::Record registro) : m_registro(std::move(registro)) {}

LinhaDia LinhaDia::nova(const QString &inscricao, const QString &dtref, const QString &numero)
{
    LinhaDia linha;
    linha.m_registro.setValue(0, inscricao);
    linha.m_registro.setValue(1, dtref);
    linha.m_registro.setValue(2, numero);
    return linha;
}

QList<LinhaDia> lerLinhas(store::Database &db, const QString &inscricao, const QString &dtref)
{
    return comoLinhas(store::Table(db, u"KADDIA2.DB").range({inscricao, dtref}));
}

QList<LinhaDia> lerLinhas(store::Database &db, const QString &inscricao, const QString &dtref,
                          const QString &de, const QString &ate)
{
    return comoLinhas(store::Table(db, u"KADDIA2.DB").range({inscricao, dtref}, de, ate));
}

} // namespace diads::dia
