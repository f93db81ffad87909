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

// VLCONTABIL, VLBASE, VLIMPOSTO, VLISENTOS, VLOUTROS.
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
    QString numero() const { return m_registro.value(2).toString(); }
    Money valor(ColunaLinha coluna) const { return Money::fromVariant(m_registro.value(indice(coluna))); }
    void setValor(ColunaLinha coluna, const Money &valor)
    {
        m_registro.setValue(indice(coluna), valor.toVariant());
    }

    bool operator==(const LinhaDia &other) const { return m_registro == other.m_registro; }

private:
    static int indice(ColunaLinha coluna) { return 3 + static_cast<int>(coluna); }
    store::Record m_registro;
};

// The lines of a declaration in line order (NRLINHA as text), all of them or
// those whose number lies between `de` and `ate` (inclusive, as text).
QList<LinhaDia> lerLinhas(store::Database &db, const QString &inscricao, const QString &dtref);
QList<LinhaDia> lerLinhas(store::Database &db, const QString &inscricao, const QString &dtref,
                          const QString &de, const QString &ate);

} // namespace diads::dia
