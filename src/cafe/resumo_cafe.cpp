/*
 * Builds the monthly summary of coffee bags by operation code from a document's items, plus the
 * certificate sums the summary needs. The sums come either from one grouped query on the
 * certificate table or from certificates held in memory, both keyed by item NRSEQ. calcularResumo
 * first counts, per invoice, the items that paid ICMS or hold certificates, then puts each item's
 * bags into the entries, taxed or untaxed column of its code's row. saldo and estoqueFinal reduce
 * the rows to the final stock.
 */
#include "cafe/resumo_cafe.h"

#include "cafe/tabelas_cafe.h"
#include "store/database.h"

#include <cmath>

namespace diads::cafe {

// Row i holds code i+1, so the order must follow the codes.
const std::array<const char *, kCodigosResumo> kRotulosResumo = {
    "01 - Tributadas internas (dentro do Varunga)",
    "02 - Tributadas interestaduais (de outros Estados)",
    "03 - Tributadas p/ estabelecimento industrial (operação interna)",
    "04 - Não tributadas internas (c/ fim específico exportação)",
    "05 - Não tributadas interestaduais (c/ fim específico exportação)",
    "06 - Diferidas p/ estabel. industrial exclusiv. exportador do VG",
    "07 - Remessa para armazenagem",
    "08 - Retorno de armazenagem",
    "09 - Devolução",
    "10 - Exportação",
    "11 - Diferidas",
    "12 - Armazém"};

const std::array<const char *, 4> kCabecalhoResumo = {"Resumo de Operações", "Entradas", "Tributadas",
                                                      "Não Tribut."};

namespace {

enum class Coluna
{
    Nenhuma,
    Entradas,
    Tributadas,
    NaoTributadas
};

// The 0x1f separator keeps the parts from running together, so number "1" with IE "23" differs
// from number "12" with IE "3".
QString chaveNota(const ItemCafe &i)
{
    return i.nrNota + QChar(0x1f) + i.nrInscEst2 + QChar(0x1f) + i.stMoviment;
}

// An item that makes a code-9 exit of its invoice taxed: ICMS paid or a certificate.
bool marcaNota(const ItemCafe &i, const QHash<int, SomaCertificados> &certificados)
{
    return !vazioOuZero(i.vlIcmsRec) || certificados.value(i.nrSeq).quantidade > 0;
}

// Code 10 is untaxed whatever its movement; any other entry goes to Entradas; only exits reach the
// switch, and other kinds count nowhere. Codes 7 and 8 follow the location kind.
Coluna coluna(const ItemCafe &i, const TabelasCafe &tabelas, const QHash<int, SomaCertificados> &certificados,
              const QHash<QString, int> &marcasPorNota)
{
    const int codigo = i.codigoControle();
    const bool entrada = i.stMoviment == QLatin1String(kEntrada);
    const bool saida = i.stMoviment == QLatin1String(kSaida);
    if (codigo == 10)
        return Coluna::NaoTributadas;
    if (entrada)
        return Coluna::Entradas;
    if (!saida)
        return Coluna::Nenhuma;
    switch (codigo) {
    case 1:
    case 2:
    case 3:
        return Coluna::Tributadas;
    case 4:
    case 5:
    case 11:
    case 12:
        return Coluna::NaoTributadas;
    case 7:
    case 8: {
        const QString tipo = tabelas.tipoDoLocal(i.cdLocal);
        if (tipo == QLatin1String(kLocalEstado))
            return Coluna::Tributadas;
        return tipo == QLatin1String(kLocalMunicipio) ? Coluna::NaoTributadas : Coluna::Nenhuma;
    }
    case 9: {
        // The item's own certificates make it taxed by their summed value, while marcaNota counts
        // them by quantity.
        if (!vazioOuZero(i.vlIcmsRec) || certificados.value(i.nrSeq).valor != 0)
            return Coluna::Tributadas;
        // Subtracts the item's own mark. Example: two marking items in the invoice, this one of
        // them: 2 − 1 = 1, so taxed. If only this item marks, by certificates whose values sum to
        // 0, then 1 − 1 = 0 and it is untaxed.
        const int outros = marcasPorNota.value(chaveNota(i)) - (marcaNota(i, certificados) ? 1 : 0);
        return outros > 0 ? Coluna::Tributadas : Coluna::NaoTributadas;
    }
    default:
        return Coluna::Nenhuma;
    }
}

} // namespace

QHash<int, SomaCertificados> somarCertificados(store::Database &db, const QString &inscricao,
                                               const QString &aammref)
{
    QHash<int, SomaCertificados> somas;
    // Items without certificates produce no row and are absent from the hash; value() then yields
    // zero sums.
    const QList<store::Row> linhas = db.select(
        QStringLiteral("select nrseq, sum(vlcertific), count(*) from certific where nrinscest = :ie and "
                       "aammref = :ref group by nrseq"),
        {{QStringLiteral("ie"), inscricao}, {QStringLiteral("ref"), aammref}});
    for (const store::Row &r : linhas)
        somas.insert(int(std::lround(r.value(0).toDouble())), {r.value(1).toDouble(), r.value(2).toInt()});
    return somas;
}

// A certificate without a value adds 0 but is still counted.
SomaCertificados somarCertificados(const QList<Certificado> &doItem)
{
    SomaCertificados s;
    for (const Certificado &c : doItem)
        s.valor += c.vlCertific.value_or(0.0);
    s.quantidade = int(doItem.size());
    return s;
}

QHash<int, SomaCertificados> somarCertificados(const QHash<int, QList<Certificado>> &porItem)
{
    QHash<int, SomaCertificados> somas;
    for (auto it = porItem.cbegin(); it != porItem.cend(); ++it) {
        // Empty lists are left out, as the grouped query yields no row for them.
        if (!it.value().isEmpty())
            somas.insert(it.key(), somarCertificados(it.value()));
    }
    return somas;
}

qint64 ResumoCafe::saldo() const
{
    qint64 s = 0;
    for (const LinhaResumo &l : linhas)
        s += l.entradas - l.tributadas - l.naoTributadas;
    return s;
}

QString ResumoCafe::celula(qint64 total)
{
    return total == 0 ? QString() : QString::number(total);
}

ResumoCafe calcularResumo(const QList<ItemCafe> &itens, const QHash<int, SomaCertificados> &certificados,
                          const TabelasCafe &tabelas)
{
    QHash<QString, int> marcasPorNota;
    for (const ItemCafe &i : itens) {
        if (marcaNota(i, certificados))
            ++marcasPorNota[chaveNota(i)];
    }
    ResumoCafe resumo;
    for (const ItemCafe &i : itens) {
        const int codigo = i.codigoControle();
        // Codes outside 1..12 are skipped, which also keeps the row index in range.
        if (codigo < 1 || codigo > kCodigosResumo)
            continue;
        // Bags are rounded to whole numbers, half away from zero: 10.5 counts 11; no quantity
        // counts 0.
        const qint64 sacas = i.qtSacas ? std::llround(*i.qtSacas) : 0;
        LinhaResumo &linha = resumo.linhas[std::size_t(codigo - 1)];
        switch (coluna(i, tabelas, certificados, marcasPorNota)) {
        case Coluna::Entradas:
            linha.entradas += sacas;
            break;
        case Coluna::Tributadas:
            linha.tributadas += sacas;
            break;
        case Coluna::NaoTributadas:
            linha.naoTributadas += sacas;
            break;
        case Coluna::Nenhuma:
            break;
        }
    }
    return resumo;
}

double estoqueFinal(const std::optional<double> &inicial, const ResumoCafe &resumo)
{
    return inicial.value_or(0.0) + double(resumo.saldo());
}

} // namespace diads::cafe
