#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace diads::store {
class Database;
class Record;
} // namespace diads::store

namespace diads::cafe {

struct ItemCafe;

// One certificate of origin ("E") or of use ("S", "EX") of CERTIFIC.DB. The
// number is kept as typed: the stored text is delivered and enters the control
// code; comparisons use its seven digits.
struct Certificado
{
    QString nrInscEst;
    QString aammRef;
    int nrSeq = 0;
    QString nrCertific;
    std::optional<double> vlCertific;
    QString stMoviment;

    static Certificado deRegistro(const store::Record &registro);
    void preencher(store::Record &registro) const;
    bool operator==(const Certificado &) const = default;
};

// The seven digits of a typed certificate number: ".", "-" and blanks removed,
// "0" prefixed up to seven characters. Nothing when more than seven remain or
// any of them is not a digit.
std::optional<QString> numeroNormalizado(const QString &digitado);
// The check digit: the first six digits weighted 7..2, the sum modulo 11 (r);
// 0 when r is 0 or 1, else 11 - r, must equal the seventh.
bool digitoVerificadorValido(const QString &digitado);
// The same certificate: the same seven digits, or the same text when a number does not read.
bool mesmoNumero(const QString &a, const QString &b);

// Writes the item's movement kind into every certificate of the item (by
// NRINSCEST, AAMMREF, NRSEQ), as they are stored with it.
void marcarMovimentoCertificados(store::Database &db, const ItemCafe &item);

// A certificate of origin ("E") found among all documents.
struct OrigemCertificado
{
    QString nrInscEst;
    QString aammRef;
    int nrSeq = 0;
};
// The certificate of origin with this number in any document, compared by its
// seven digits: every stored text of at most seven characters that reads as the
// number counts, found by walking the index on NRCERTIFIC;STMOVIMENT.
std::optional<OrigemCertificado> buscarOrigem(store::Database &db, const QString &numero);

// The duplicate-origin refusal, naming the document that holds the certificate
// found and, when its item exists, the item's invoice. The parts are kept so
// that a log can word it its own way.
struct OrigemUsada
{
    QString nrInscEst;
    QString referencia; // MM/AAAA of the document found
    std::optional<QString> nrNota;
    QString dtNota; // dd/mm/yyyy
    // The message of the windows.
    QString mensagem() const;
};
OrigemUsada origemUsada(store::Database &db, const OrigemCertificado &origem);

// Rules for storing one certificate, in the order they run.
enum class RegraCertificado
{
    Numero = 1,  // number filled and not zero
    Valor,       // value filled and not zero
    Digito,      // check digit
    Repetido,    // the item holds the number already
    OrigemUsada, // an entry's number is the origin of another item
    UmaOrigem    // an entry holds one certificate
};

struct RecusaCertificado
{
    RegraCertificado regra;
    QString texto;
};

// t_CertificBeforePost: the first rule the certificate breaks, or nothing.
// `numeroAnterior` is the number when the edit began (nothing for a new row):
// rules 4 and 5 run on insert and on a change of number only. `doItem`: the
// item's stored certificates. Nothing is written.
std::optional<RecusaCertificado> verificarCertificado(store::Database &db, const Certificado &certificado,
                                                      const std::optional<QString> &numeroAnterior,
                                                      const QList<Certificado> &doItem);

} // namespace diads::cafe
