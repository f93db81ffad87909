/*
 * Builds the rows of a taxpayer's document list from three tables. KADDIA and DIASIMPL rows are
 * merged by month, then coffee rows are appended, each row carrying its reference and a kind label
 * from rotuloConsulta. tipoDaLinha reads that label back into a TipoDocumento by its prefix.
 */
#include "documents/consulta_documentos.h"

#include "core/referencia.h"
#include "store/database.h"

namespace diads {

namespace {

QString rotuloDia(const QString &dtref, const QVariant &diatipo)
{
    // Months up to 200112 are labelled DIA-ICMS whatever DIATIPO holds; the comparison is on
    // fixed-width AAAAMM text, so it follows month order.
    if (toAAAAMM(dtref) <= QLatin1String("200112"))
        return rotuloConsulta(EspecieDocumento::DiaIcms);
    const auto tipo = diaTipoFromCode(diatipo.isNull() ? std::nullopt : std::optional<int>(diatipo.toInt()));
    // A code the system never writes has no label, as in the original list.
    return tipo ? rotuloConsulta(especie(*tipo)) : QString();
}

} // namespace

QList<LinhaConsulta> listarDocumentos(store::Database &db, const QString &nrInscEst)
{
    const QVariantMap ins{{QStringLiteral("ins"), nrInscEst}};
    const QList<store::Row> dia = db.select(
        QStringLiteral("select DTREF, DIATIPO from kaddia where CDINSCEST = :ins order by DTREF"), ins);
    const QList<store::Row> mee =
        db.select(QStringLiteral("select DTREF from diasimpl where NRINSCEST = :ins order by DTREF"), ins);
    const QList<store::Row> cafe =
        db.select(QStringLiteral("select AAMMREF from deccafe where NRINSCEST = :ins order by AAMMREF"), ins);

    QList<LinhaConsulta> linhas;
    linhas.reserve(dia.size() + mee.size() + cafe.size());
    const QString rotuloMee = rotuloConsulta(EspecieDocumento::DsMee);
    qsizetype d = 0;
    qsizetype m = 0;
    while (d < dia.size() || m < mee.size()) {
        bool tomaDia = m >= mee.size();
        if (d < dia.size() && m < mee.size())
            tomaDia = mee.at(m).text(u"DTREF") > toAAAAMM(dia.at(d).text(u"DTREF"));
        if (tomaDia) {
            const QString dtref = dia.at(d).text(u"DTREF");
            linhas << LinhaConsulta{dtref, rotuloDia(dtref, dia.at(d).value(u"DIATIPO"))};
            ++d;
        } else {
            linhas << LinhaConsulta{toMMAAAA(mee.at(m).text(u"DTREF")), rotuloMee};
            ++m;
        }
    }
    // Coffee rows are not merged by month; they always follow the others.
    const QString rotuloCafe = rotuloConsulta(EspecieDocumento::Cafe);
    for (const store::Row &row : cafe)
        linhas << LinhaConsulta{toMMAAAA(row.text(u"AAMMREF")), rotuloCafe};
    return linhas;
}

TipoDocumento tipoDaLinha(const QString &rotulo)
{
    for (EspecieDocumento e :
         {EspecieDocumento::DiaIcms, EspecieDocumento::Ds, EspecieDocumento::DsIndustria}) {
        // Matched by prefix, not equality, so a label with text after the kind still maps.
        if (rotulo.startsWith(rotuloConsulta(e)))
            return TipoDocumento::Dia;
    }
    if (rotulo.startsWith(rotuloConsulta(EspecieDocumento::DsMee)))
        return TipoDocumento::DsMee;
    if (rotulo.startsWith(u"Declaração"))
        return TipoDocumento::Cafe;
    return TipoDocumento::Nenhum;
}

} // namespace diads
