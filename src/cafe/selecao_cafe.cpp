/*
 * Maps a grid column name, ignoring case, to the lookup that offers its values: the query, the
 * table file name, two field names and, for CFOP only, column headings. Only the CFOP lookup
 * depends on the month, which picks the version of the code table; an unknown column gives
 * nothing.
 */
#include "cafe/selecao_cafe.h"

namespace diads::cafe {

namespace {

// The CFOP list of a month: its version of the code table.
int versaoCfop(const QString &aammref)
{
    // Compared as text, so the order holds only when every value has the same width and digit
    // layout; each bound is inclusive.
    if (aammref <= QLatin1String("200212"))
        return 1;
    if (aammref <= QLatin1String("200312"))
        return 2;
    return 3;
}

} // namespace

std::optional<SelecaoCafe> selecaoDaColuna(QStringView campo, const QString &aammref)
{
    // Case-insensitive, so "cdcfop" and "CDCFOP" select the same lookup.
    const auto e = [&](QStringView nome) { return campo.compare(nome, Qt::CaseInsensitive) == 0; };
    if (e(u"CDCONTROLE"))
        return SelecaoCafe{QStringLiteral("select * from Codigos"),
                           QStringLiteral("CODIGOS.DB"),
                           QStringLiteral("CDControle"),
                           QStringLiteral("CDControle"),
                           {}};
    if (e(u"STMOVIMENT"))
        return SelecaoCafe{QStringLiteral("select * from Moviment"),
                           QStringLiteral("MOVIMENT.DB"),
                           QStringLiteral("CDMOVIMENT"),
                           QStringLiteral("CDMOVIMENT"),
                           {}};
    // The only lookup with an explicit order, by description; the others keep the table's order.
    if (e(u"CDLOCAL"))
        return SelecaoCafe{QStringLiteral("select DSLocal, SGLocal from Locais order by DSLocal"),
                           QStringLiteral("LOCAIS.DB"),
                           QStringLiteral("DSLocal"),
                           QStringLiteral("SGLOCAL"),
                           {}};
    if (e(u"SGLIGA"))
        return SelecaoCafe{QStringLiteral("select * from Ligas"),
                           QStringLiteral("LIGAS.DB"),
                           QStringLiteral("SGLiga"),
                           QStringLiteral("SGLiga"),
                           {}};
    if (e(u"CDCFOP"))
        return SelecaoCafe{
            // The substituted number comes from versaoCfop, so it can only be 1, 2 or 3.
            QStringLiteral("select CDCFOP, DSCFOP from CFOP where VSCFOP=%1").arg(versaoCfop(aammref)),
            QStringLiteral("CFOP.DB"),
            QStringLiteral("CDCFOP"),
            QStringLiteral("CDCFOP"),
            {QStringLiteral("Código"), QStringLiteral("Descrição")}};
    if (e(u"CDUF"))
        return SelecaoCafe{QStringLiteral("select DSLOCAL,SGLOCAL from ESTADOS"),
                           QStringLiteral("ESTADOS.DB"),
                           QStringLiteral("DSLOCAL"),
                           QStringLiteral("SGLOCAL"),
                           {}};
    return std::nullopt;
}

} // namespace diads::cafe
