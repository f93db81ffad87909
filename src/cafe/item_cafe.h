#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace diads::store {
class Record;
struct TableDef;
} // namespace diads::store

namespace diads::cafe {

// One movement item of MOVCAFE.DB as a plain value. Empty texts compare equal
// whether stored as null or as "", so two items with the same empty fields are
// the same item.
struct ItemCafe
{
    QString nrInscEst;
    QString aammRef;
    QDate dtNota;
    QString nrNota;
    QString nrInscEst2;
    QString stMoviment;
    QString sgLiga;
    QString tpCafe;
    QString cdLocal;
    std::optional<double> qtSacas;
    QString cdCfop;
    QString cdControle;
    QString nrCsic;
    std::optional<double> vlIcmsRec;
    QString nrInscEst3;
    QString cdUf;
    int nrSeq = 0;

    static ItemCafe deRegistro(const store::Record &registro);
    // Fills every field of a MOVCAFE.DB record (the row it was read from kept).
    void preencher(store::Record &registro) const;

    // A field by its MOVCAFE.DB name, as the record holds it (null when empty);
    // std::out_of_range for a name the table lacks.
    QVariant valor(QStringView campo) const;
    void setValor(QStringView campo, const QVariant &valor);

    // The eight values that identify an item (the primary key).
    bool mesmaChave(const ItemCafe &outro) const;
    // Another item of the same invoice: other NRSEQ, same NRNOTA, NRINSCEST2 and STMOVIMENT.
    bool outroDaMesmaNota(const ItemCafe &outro) const;
    // CDCONTROLE read as an integer (0 when it does not read as one).
    int codigoControle() const;
    bool operator==(const ItemCafe &) const = default;
};

// A text that is blank, or that reads as the number 0. Text that does not read
// as a number is neither.
bool vazioOuZero(const QString &texto);
// A number that has no value or is 0.
bool vazioOuZero(const std::optional<double> &valor);

} // namespace diads::cafe
