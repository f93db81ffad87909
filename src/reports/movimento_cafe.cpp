#include "reports/movimento_cafe.h"

#include "reports/tabelas_recibo.h"

namespace diads::reports {

const QStringList &rotulosSituacaoCafe()
{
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

QList<store::Record> certificadosDoItem(const ControlDocument &cafe, const QVariant &nrseq)
{
    QList<store::Record> achados;
    for (const store::Record &c : cafe.certificates) {
        if (c.value(u"NRSEQ").toDouble() == nrseq.toDouble())
            achados << c;
    }
    return achados;
}

std::array<TotaisSituacao, kSituacoesCafe> totaisSituacao(const ControlDocument &cafe, TabelasRecibo &tabelas)
{
    std::array<TotaisSituacao, kSituacoesCafe> totais{};
    for (const store::Record &item : cafe.lines) {
        bool ok = false;
        const int codigo = item.text(u"CDCONTROLE").trimmed().toInt(&ok);
        if (!ok || codigo < 1 || codigo > kSituacoesCafe)
            continue;
        TotaisSituacao &t = totais[std::size_t(codigo - 1)];
        const double sacas = item.number(u"QTSACAS");
        const QString mov = item.text(u"STMOVIMENT").trimmed();
        if (codigo == 10) {
            t.naoTributadas += sacas;
            continue;
        }
        if (mov == QLatin1String("E")) {
            t.entradas += sacas;
            continue;
        }
        if (mov != QLatin1String("S"))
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
            const QString local = tabelas.stLocal(item.text(u"CDLOCAL"));
            if (local == QLatin1String("E"))
                t.tributadas += sacas;
            else if (local == QLatin1String("M"))
                t.naoTributadas += sacas;
            break;
        }
        case 9: {
            double certificados = 0;
            for (const store::Record &c : certificadosDoItem(cafe, item.value(u"NRSEQ")))
                certificados += c.number(u"VLCERTIFIC");
            if (item.number(u"VLICMSREC") != 0 || certificados != 0)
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
