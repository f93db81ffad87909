#pragma once

#include "core/forma_apresentacao.h"
#include "core/money.h"
#include "core/referencia.h"
#include "core/tipo_documento.h"
#include "store/record.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::dia {

// The fields of KADDIA.DB that rules name in code, looked up in the catalogue
// once (see store::FieldRef). Names as the catalogue spells them.
namespace kaddia {
extern const store::FieldRef CDINSCEST, DTREF, DIATIPO, STTIPO;
// Quadro A: debits (01 to 04), credits (06 to 10, 12), campo 14 and the balance.
extern const store::FieldRef VLDEBPER, VLDEBOUT, VLESTCRED, VLOUTROS04, DSOUTROS04;
extern const store::FieldRef VLCREDPER, VLCREDOUT, VLESTDEB, VLDEDUC, VLOUTROS10, DSOUTROS10, VLSALDCRED;
extern const store::FieldRef VLICMSREC, VLMESSEG;
// Quadro B (campos 16 to 23).
extern const store::FieldRef VLICMSDIF, VLICMSSUB, VLICMSFUND, VLOUTROS19, VLOUTROS20, VLOUTROS21, VLOUTROS22,
    VLOUTROS23, DSOUTROS23;
// Quadro C: the month's costs.
extern const store::FieldRef VLAGUA, VLENERG, VLTELEF, VLALUG, VLRETIRADA, VLTRIBFED, VLCONTPREV, VLTRIBMUN,
    VLBRUFOLHA;
// Stocks (campos 36 to 39) and their descriptions.
extern const store::FieldRef VLOUTROS36, VLOUTROS37, VLOUTROS38, VLOUTROS39;
extern const store::FieldRef DSOUTROS36, DSOUTROS37, DSOUTROS38, DSOUTROS39;
// Quadro G and the MEE bonus.
extern const store::FieldRef IC_ATVECO, IC_CAMPO49, BONUS;
// Payment lines 40 to 47 of quadro D: code, due date, value.
const store::FieldRef &CDVENC(int linha);
const store::FieldRef &DTVENC(int linha);
const store::FieldRef &VLVENC(int linha);
// Every reference above, for the test that resolves them all.
QList<const store::FieldRef *> todos();
} // namespace kaddia

// One KADDIA.DB record (a DIA-ICMS, DS or DS Indústria declaration) as a plain
// value, with typed access to its fields by their catalogue names. Money fields
// keep empty distinct from zero. Reading and posting go through the table store
// and throw its StoreError.
class DeclaracaoDia
{
public:
    // An empty record of KADDIA.DB, no key set.
    DeclaracaoDia();
    explicit DeclaracaoDia(store::Record registro);
    // A new declaration as the reference rule creates it: key and STTIPO 0, all else empty.
    static DeclaracaoDia nova(const QString &inscricao, const MesReferencia &ref);
    static std::optional<DeclaracaoDia> ler(store::Database &db, const QString &inscricao,
                                            const QString &dtref);
    // Inserts the record or updates the row it was read from.
    void gravar(store::Database &db);

    const store::Record &registro() const { return m_registro; }

    QString inscricao() const { return texto(u"CDINSCEST"); }
    // DTREF as stored (MM/AAAA).
    QString dtref() const { return texto(u"DTREF"); }
    // Invalid when DTREF is not a well-formed MM/AAAA.
    MesReferencia referencia() const;

    // DIATIPO as stored; nothing when empty (or a code the system never writes).
    std::optional<DiaTipo> tipo() const;
    void setTipo(DiaTipo tipo);
    // What the record is: a DIA-ICMS up to 12/2001 or with an empty kind.
    DiaTipo tipoEfetivo() const;
    // DS or DS Indústria from 01/2002: the estimate fills campos 04, 14 and line 40.
    bool ehDs() const;
    std::optional<FormaApresentacao> forma() const;
    void setForma(FormaApresentacao forma);

    Money valor(QStringView campo) const { return Money::fromVariant(m_registro.value(campo)); }
    Money valor(int indice) const { return Money::fromVariant(m_registro.value(indice)); }
    void setValor(QStringView campo, const Money &valor) { m_registro.setValue(campo, valor.toVariant()); }
    QString texto(QStringView campo) const { return m_registro.value(campo).toString(); }
    void setTexto(QStringView campo, const QString &texto) { m_registro.setValue(campo, texto); }
    QDate data(QStringView campo) const { return m_registro.value(campo).toDate(); }
    void setData(QStringView campo, const QDate &data);
    bool vazio(QStringView campo) const { return m_registro.isNull(campo); }
    void limpar(QStringView campo) { m_registro.clear(campo); }

    // The same through the references of namespace kaddia (no lookup by name).
    Money valor(const store::FieldRef &campo) const { return Money::fromVariant(m_registro.value(campo)); }
    void setValor(const store::FieldRef &campo, const Money &valor)
    {
        m_registro.setValue(campo, valor.toVariant());
    }
    QString texto(const store::FieldRef &campo) const { return m_registro.value(campo).toString(); }
    void setTexto(const store::FieldRef &campo, const QString &texto) { m_registro.setValue(campo, texto); }
    QDate data(const store::FieldRef &campo) const { return m_registro.value(campo).toDate(); }
    void setData(const store::FieldRef &campo, const QDate &data);
    bool vazio(const store::FieldRef &campo) const { return m_registro.isNull(campo); }
    void limpar(const store::FieldRef &campo) { m_registro.setValue(campo, QVariant()); }

    // Fields of payment line 40..47 of quadro D.
    static QString campoCodigo(int linha);
    static QString campoVencimento(int linha);
    static QString campoValorVencimento(int linha);

    bool operator==(const DeclaracaoDia &other) const { return m_registro == other.m_registro; }

private:
    store::Record m_registro;
};

} // namespace diads::dia
