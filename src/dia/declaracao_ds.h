#pragma once

#include "core/forma_apresentacao.h"
#include "core/money.h"
#include "core/referencia.h"
#include "store/record.h"

#include <QDate>
#include <QString>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::dia {

// A field of DIASIMPL.DB: its name and its position in the record, found once.
// Naming a field the catalogue does not have throws std::logic_error, so a
// misspelt name fails in the first test that reaches it instead of reading empty.
struct RefCampoDs
{
    QString nome;
    int indice = -1;
};
RefCampoDs refCampoDs(QStringView nome);

// One DIASIMPL.DB record (a DS-MEE/EPPE declaration) as a plain value, with typed
// access to its fields. Money fields keep empty distinct from zero. Reading and
// posting go through the table store and throw its StoreError.
class DeclaracaoDs
{
public:
    // An empty record of DIASIMPL.DB, no key set.
    DeclaracaoDs();
    explicit DeclaracaoDs(store::Record registro);
    // A new declaration as the reference rule creates it: key and STORIGINAL "0", all else empty.
    static DeclaracaoDs nova(const QString &inscricao, const MesReferencia &ref);
    // By (NRINSCEST, DTREF as AAAAMM).
    static std::optional<DeclaracaoDs> ler(store::Database &db, const QString &inscricao,
                                           const QString &dtref);
    // Inserts the record or updates the row it was read from.
    void gravar(store::Database &db);

    const store::Record &registro() const { return m_registro; }

    QString inscricao() const { return texto(campos().inscricao); }
    // DTREF as stored (AAAAMM).
    QString dtref() const { return texto(campos().dtref); }
    // Invalid when DTREF is not a well-formed AAAAMM.
    MesReferencia referencia() const;
    // STORIGINAL; nothing when empty or not "0".."3".
    std::optional<FormaApresentacao> forma() const;
    void setForma(FormaApresentacao forma);

    Money valor(const RefCampoDs &c) const { return Money::fromVariant(m_registro.value(c.indice)); }
    Money valor(QStringView campo) const { return valor(refCampoDs(campo)); }
    void setValor(const RefCampoDs &c, const Money &v) { m_registro.setValue(c.indice, v.toVariant()); }
    void setValor(QStringView campo, const Money &v) { setValor(refCampoDs(campo), v); }
    QString texto(const RefCampoDs &c) const { return m_registro.value(c.indice).toString(); }
    QString texto(QStringView campo) const { return texto(refCampoDs(campo)); }
    void setTexto(const RefCampoDs &c, const QString &t)
    {
        m_registro.setValue(c.indice, t.isEmpty() ? QVariant() : t);
    }
    void setTexto(QStringView campo, const QString &t) { setTexto(refCampoDs(campo), t); }
    QDate data(const RefCampoDs &c) const { return m_registro.value(c.indice).toDate(); }
    QDate data(QStringView campo) const { return data(refCampoDs(campo)); }
    void setData(const RefCampoDs &c, const QDate &d)
    {
        m_registro.setValue(c.indice, d.isValid() ? QVariant(d) : QVariant());
    }
    bool vazio(const RefCampoDs &c) const { return m_registro.value(c.indice).isNull(); }
    bool vazio(QStringView campo) const { return vazio(refCampoDs(campo)); }
    void limpar(const RefCampoDs &c) { m_registro.setValue(c.indice, QVariant()); }
    void limpar(QStringView campo) { limpar(refCampoDs(campo)); }

    // The fields every rule reads, found once.
    struct Campos
    {
        RefCampoDs inscricao, dtref, forma;
        RefCampoDs receitaAcumulada;                                           // campo 01, VRTE
        RefCampoDs receitaMensal;                                              // campo 02
        RefCampoDs saidasIcms, saidasSubstituicao, saidasOutras, saidasDemais; // 03 to 06
        RefCampoDs entradasSubstituicao, entradasOutras, entradasDemais;       // 10 to 12
        RefCampoDs empregados;                                                 // 16, number
        RefCampoDs deducao20, deducao12, deducaoEnergia, deducaoTransporte;    // 17 to 20
        RefCampoDs deducaoDevolucao, deducaoInicio, deducaoOutras, estorno;    // 21, 22, 23, 25
        RefCampoDs compensacao;                                                // 28
        RefCampoDs custos[9];                                                  // 30 to 38
        RefCampoDs codigos[8], vencimentos[8];                                 // lines 45 to 52
        RefCampoDs valores[8];                                                 // lines 46 to 52 (45: none)
    };
    static const Campos &campos();

    // Fields of payment line 45..52 (line 45 has no value field: it shows campo 29).
    static const RefCampoDs &campoCodigo(int linha) { return campos().codigos[linha - 45]; }
    static const RefCampoDs &campoVencimento(int linha) { return campos().vencimentos[linha - 45]; }
    static const RefCampoDs &campoValorVencimento(int linha) { return campos().valores[linha - 45]; }

    bool operator==(const DeclaracaoDs &other) const { return m_registro == other.m_registro; }

private:
    store::Record m_registro;
};

} // namespace diads::dia
