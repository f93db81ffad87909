#pragma once

#include "cafe/certificado.h"
#include "cafe/item_cafe.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace diads::store {
class Database;
}

namespace diads::cafe {

struct TabelasCafe;

// The operation codes 1..12, each a row of the summary.
inline constexpr int kCodigosResumo = 12;
// The row labels of the summary grid, code 1 first.
extern const std::array<const char *, kCodigosResumo> kRotulosResumo;
// The fixed row of Grade and the caption above its last two columns.
extern const std::array<const char *, 4> kCabecalhoResumo;
inline constexpr const char *kTituloSaidas = "Saídas";

// The certificates of one item: the sum of their values and how many.
struct SomaCertificados
{
    double valor = 0;
    int quantidade = 0;
};
// The certificates of a document by the items' NRSEQ, in one grouped query.
QHash<int, SomaCertificados> somarCertificados(store::Database &db, const QString &inscricao,
                                               const QString &aammref);
// The same sums from certificates held in memory.
SomaCertificados somarCertificados(const QList<Certificado> &doItem);
QHash<int, SomaCertificados> somarCertificados(const QHash<int, QList<Certificado>> &porItem);

// One row of the summary: bags in, taxed out, untaxed out.
struct LinhaResumo
{
    qint64 entradas = 0;
    qint64 tributadas = 0;
    qint64 naoTributadas = 0;
    bool operator==(const LinhaResumo &) const = default;
};

// The monthly operations summary (Grade), by operation code.
struct ResumoCafe
{
    std::array<LinhaResumo, kCodigosResumo> linhas{};

    // Entries less exits over every row.
    qint64 saldo() const;
    // A cell as the grid shows it: empty for 0, else the plain number.
    static QString celula(qint64 total);
};

// Walks the items once: codes 0 and above 12 count nowhere; a code-9 exit is
// taxed when it or another item of its invoice paid ICMS or holds a certificate.
ResumoCafe calcularResumo(const QList<ItemCafe> &itens, const QHash<int, SomaCertificados> &certificados,
                          const TabelasCafe &tabelas);

// QTGLOBFIM: the initial stock (empty counts 0) plus the summary's balance.
double estoqueFinal(const std::optional<double> &inicial, const ResumoCafe &resumo);

} // namespace diads::cafe
