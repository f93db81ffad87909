/*
 * Maps an ItemCafe to and from store records field by field. deRegistro and preencher walk the
 * record's field list through setValor and valor, which find the thirteen text columns in a
 * member-pointer table and handle DTNOTA, QTSACAS, VLICMSREC and NRSEQ by name. Empty text, an
 * invalid date and an absent number are written as null, and null reads back as empty text, an
 * invalid date, nullopt or 0. A record with any other column throws std::out_of_range.
 */
#include "cafe/item_cafe.h"

#include "store/record.h"

#include <cmath>
#include <stdexcept>
#include <tuple>

namespace diads::cafe {

namespace {

// An invalid QVariant is treated like a null one.
std::optional<double> numero(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

QVariant variante(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant();
}

// Empty text is stored as null, so reading it back gives the same empty QString.
QVariant texto(const QString &t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The text fields by name, in catalogue spelling; null for the others.
QString ItemCafe::*membroTexto(QStringView campo)
{
    struct Par
    {
        const char16_t *nome;
        QString ItemCafe::*membro;
    };
    static const Par pares[] = {{u"NRINSCEST", &ItemCafe::nrInscEst},
                                {u"AAMMREF", &ItemCafe::aammRef},
                                {u"NRNOTA", &ItemCafe::nrNota},
                                {u"NRINSCEST2", &ItemCafe::nrInscEst2},
                                {u"STMOVIMENT", &ItemCafe::stMoviment},
                                {u"SGLIGA", &ItemCafe::sgLiga},
                                {u"TPCAFE", &ItemCafe::tpCafe},
                                {u"CDLOCAL", &ItemCafe::cdLocal},
                                {u"CDCFOP", &ItemCafe::cdCfop},
                                {u"CDCONTROLE", &ItemCafe::cdControle},
                                {u"NRCSIC", &ItemCafe::nrCsic},
                                {u"NRINSCEST3", &ItemCafe::nrInscEst3},
                                {u"CDUF", &ItemCafe::cdUf}};
    // The search is linear and case-insensitive: "nrnota" finds nrNota.
    for (const Par &p : pares) {
        if (campo.compare(QStringView(p.nome), Qt::CaseInsensitive) == 0)
            return p.membro;
    }
    return nullptr;
}

bool igual(QStringView a, const char16_t *b)
{
    return a.compare(QStringView(b), Qt::CaseInsensitive) == 0;
}

} // namespace

ItemCafe ItemCafe::deRegistro(const store::Record &r)
{
    ItemCafe item;
    for (const store::FieldDef &f : r.def().fields)
        item.setValor(f.name, r.value(f.name));
    return item;
}

void ItemCafe::preencher(store::Record &r) const
{
    for (const store::FieldDef &f : r.def().fields)
        r.setValue(f.name, valor(f.name));
}

QVariant ItemCafe::valor(QStringView campo) const
{
    if (QString ItemCafe::*m = membroTexto(campo))
        return texto(this->*m);
    if (igual(campo, u"DTNOTA"))
        return dtNota.isValid() ? QVariant(dtNota) : QVariant();
    if (igual(campo, u"QTSACAS"))
        return variante(qtSacas);
    if (igual(campo, u"VLICMSREC"))
        return variante(vlIcmsRec);
    // NRSEQ is stored as a double.
    if (igual(campo, u"NRSEQ"))
        return double(nrSeq);
    throw std::out_of_range("MOVCAFE.DB has no field " + campo.toString().toStdString());
}

void ItemCafe::setValor(QStringView campo, const QVariant &v)
{
    if (QString ItemCafe::*m = membroTexto(campo))
        this->*m = v.isNull() ? QString() : v.toString();
    else if (igual(campo, u"DTNOTA"))
        dtNota = v.isNull() ? QDate() : v.toDate();
    else if (igual(campo, u"QTSACAS"))
        qtSacas = numero(v);
    else if (igual(campo, u"VLICMSREC"))
        vlIcmsRec = numero(v);
    else if (igual(campo, u"NRSEQ"))
        nrSeq = v.isNull() ? 0 : int(std::lround(v.toDouble()));
    else
        throw std::out_of_range("MOVCAFE.DB has no field " + campo.toString().toStdString());
}

bool ItemCafe::mesmaChave(const ItemCafe &o) const
{
    // The key is these eight fields only, so two items that differ only in CDLOCAL, quantity or
    // nrSeq have the same key.
    return std::tie(nrInscEst, aammRef, dtNota, nrNota, nrInscEst2, stMoviment, sgLiga, tpCafe) ==
           std::tie(o.nrInscEst, o.aammRef, o.dtNota, o.nrNota, o.nrInscEst2, o.stMoviment, o.sgLiga,
                    o.tpCafe);
}

bool ItemCafe::outroDaMesmaNota(const ItemCafe &o) const
{
    // Requiring a different nrSeq keeps an item from matching itself.
    return nrSeq != o.nrSeq && nrNota == o.nrNota && nrInscEst2 == o.nrInscEst2 && stMoviment == o.stMoviment;
}

int ItemCafe::codigoControle() const
{
    bool ok = false;
    // " 12 " gives 12; empty or non-numeric text such as "A1" gives 0, the same as a code of 0.
    const int codigo = cdControle.trimmed().toInt(&ok);
    return ok ? codigo : 0;
}

bool vazioOuZero(const QString &texto)
{
    // "0.00" and blank text count as zero, while "abc" does not, because it fails to parse and is
    // not empty.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v == 0;
}

bool vazioOuZero(const std::optional<double> &valor)
{
    return !valor || *valor == 0;
}

} // namespace diads::cafe
