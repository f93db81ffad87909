#pragma once

#include "core/money.h"
#include "store/record.h"

#include <QList>
#include <QString>

#include <array>

namespace diads::store {
class Database;
}

namespace diads::dia {

// The five value columns of a summary line, in grid order.
enum class ColunaLinha
{
    Contabil,
    Base,
    Imposto,
    Isentos,
    Outros
};
inline constexpr std::array<ColunaLinha, 5> kColunasLinha = {ColunaLinha::Contabil, ColunaLinha::Base,
                                                             ColunaLinha::Imposto, ColunaLinha::Isentos,
                                                             ColunaLinha::Outros};

// The fields of KADDIA2.DB, looked up in the catalogue once (see store::FieldRef).
namespace kaddia2 {
extern const store::FieldRef CDINSCEST, DTREF, NRLINHA;
extern const store::FieldRef VLCONTABIL, VLBASE, VLIMPOSTO, VLISENTOS, VLOUTROS;
// Every reference above, for the test that resolves them all.
QList<const store::FieldRef *> todos();
} // namespace kaddia2

// VLCONTABIL, VLBASE, VLIMPOSTO, VLISENTOS, VLOUTROS.
const store::FieldRef &refColuna(ColunaLinha coluna);
QString campoColuna(ColunaLinha coluna);
// "Vlr. Contábil", "Base Cálculo", "Imposto", "Isentas", "Outros".
QString tituloColuna(ColunaLinha coluna);

// One KADDIA2.DB line of a declaration as a plain value.
class LinhaDia
{
public:
    LinhaDia();
    explicit LinhaDia(store::Record registro);
    // A new line with its key set and the five values empty.
    static LinhaDia nova(const QString &inscricao, const QString &dtref, const QString &numero);

    const store::Record &registro() const { return m_registro; }
    store::Record &registro() { return m_registro; }

    // NRLINHA: the decimal text of the layout's line number.
    QString numero() const { return m_registro.value(kaddia2::NRLINHA).toString(); }
    Money valor(ColunaLinha coluna) const { return Money::fromVariant(m_registro.value(refColuna(coluna))); }
    void setValor(ColunaLinha coluna, const Money &valor)
    {
        m_registro.setValue(refColuna(coluna), valor.toVariant());
    }

    bool operator==(const LinhaDia &other) const { return m_registro == other.m_registro; }

private:
    store::Record m_registro;
};

// The lines of a declaration in line order (NRLINHA as text), all of them or
// those whose number lies between `de` and `ate` (inclusive, as text).
QList<LinhaDia> lerLinhas(store::Database &db, const QString &inscricao, const QString &dtref);
QList<LinhaDia> lerLinhas(store::Database &db, const QString &inscricao, const QString &dtref,
                          const QString &de, const QString &ate);

} // namespace diads::dia
