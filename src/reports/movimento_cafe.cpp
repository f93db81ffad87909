/*
 * Reads a control document's coffee lines and certificates into ItemCafe and Certificado values,
 * then folds the items into per-situation bag totals for the summary tables. MovimentoCafe is
 * built first. totaisSituacao then walks its items in document order, looking up an item's
 * certificates by NRSEQ and, for codes 7 and 8, the locality's STLOCAL through TabelasRecibo.
 * rotulosSituacaoCafe gives the row labels in the same order as the totals array.
 */
#include "reports/movimento_cafe.h"

#include "cafe/resumo_cafe.h"
#include "cafe/tabelas_cafe.h"
#include "reports/tabelas_recibo.h"

namespace diads::reports {

const QStringList &rotulosSituacaoCafe()
{
    // Built once on first call and shared afterwards; index r holds the label of code r + 1.
    static const QStringList rotulos = {
        QStringLiteral("01 - Tributadas internas (dentro do Varunga)"),
        QStringLiteral("02 - Tributadas interestaduais (de outros Estados)"),
        QStringLiteral("03 - Tributadas para estabelecimento industrial (operação interna)"),
        QStringLiteral("04 - Não tributadas internas (com fim específico de exportação)"),
        QStringLiteral("05 - Não tributadas interestaduais (com fim específico de exportação)"),
        QStringLiteral("06 - Diferidas para estabelecimento industrial exclusivamente exportador do VG"),
        QStringLiteral("07 - Remessa para armazenagem"),
        QStringLiteral("08 - Retorno de armazenagem"),
        QStringLiteral("09 - Devolução"),
        QStringLiteral("10 - Exportação"),
        QStringLiteral("11 - Diferidas"),
        QStringLiteral("12 - Armazém")};
    return rotulos;
}

MovimentoCafe::MovimentoCafe(const ControlDocument &cafe)
{
    itens.reserve(cafe.lines.size());
    for (const store::Record &r : cafe.lines)
        itens << cafe::ItemCafe::deRegistro(r);
    // Certificates are grouped by the NRSEQ they carry, so several certificates of one item
    // accumulate in one list, in document order.
    for (const store::Record &r : cafe.certificates) {
        cafe::Certificado c = cafe::Certificado::deRegistro(r);
        certificados[c.nrSeq] << std::move(c);
    }
}

std::array<TotaisSituacao, kSituacoesCafe> totaisSituacao(const MovimentoCafe &movimento,
                                                          TabelasRecibo &tabelas)
{
    // Value-initialised, so every situation starts at zero bags in all three columns.
    std::array<TotaisSituacao, kSituacoesCafe> totais{};
    for (const cafe::ItemCafe &item : movimento.itens) {
        const int codigo = item.codigoControle();
        // Codes outside 1..12 are dropped before indexing, which keeps totais[codigo - 1] in
        // range.
        if (codigo < 1 || codigo > kSituacoesCafe)
            continue;
        TotaisSituacao &t = totais[std::size_t(codigo - 1)];
        // An item without a bag quantity counts as zero bags.
        const double sacas = item.qtSacas.value_or(0.0);
        const QString mov = item.stMoviment.trimmed();
        // Code 10 puts every item, entry or exit, in the untaxed column before the movement type
        // is even checked.
        if (codigo == 10) {
            t.naoTributadas += sacas;
            continue;
        }
        if (mov == QLatin1String(cafe::kEntrada)) {
            t.entradas += sacas;
            continue;
        }
        // Items whose movement is neither entry nor exit add nothing anywhere.
        if (mov != QLatin1String(cafe::kSaida))
            continue;
        switch (codigo) {
        case 1:
        case 2:
        case 3:
            t.tributadas += sacas;
            break;
        case 4:
        case 5:
        case 11:
        case 12:
            t.naoTributadas += sacas;
            break;
        case 7:
        case 8: {
            // A locality whose STLOCAL is neither value leaves the exit out of every column.
            const QString local = tabelas.stLocal(item.cdLocal);
            if (local == QLatin1String(cafe::kLocalEstado))
                t.tributadas += sacas;
            else if (local == QLatin1String(cafe::kLocalMunicipio))
                t.naoTributadas += sacas;
            break;
        }
        case 9: {
            // QHash::value returns an empty list for an item with no certificates.
            const double certificados =
                cafe::somarCertificados(movimento.certificados.value(item.nrSeq)).valor;
            if (item.vlIcmsRec.value_or(0.0) != 0 || certificados != 0)
                t.tributadas += sacas;
            else
                t.naoTributadas += sacas;
            break;
        }
        default: // 6: exits count nowhere
            break;
        }
    }
    return totais;
}

} // namespace diads::reports
