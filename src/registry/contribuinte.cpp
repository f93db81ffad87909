#include "registry/contribuinte.h"

#include "core/tipo_documento.h"
#include "registry/identificacao.h"
#include "store/record.h"

namespace diads {

namespace kadcontr {

// Each reference pairs table and field name. constinit guarantees they are initialised statically,
// before any dynamic initialisation that might use them.
constinit const store::FieldRef NRINSCEST{u"KADCONTR.DB", u"NRINSCEST"};
constinit const store::FieldRef DSRAZAOSOC{u"KADCONTR.DB", u"DSRAZAOSOC"};
constinit const store::FieldRef NRTELEFONE{u"KADCONTR.DB", u"NRTELEFONE"};
constinit const store::FieldRef NRFAX{u"KADCONTR.DB", u"NRFAX"};
constinit const store::FieldRef NMREPLEGAL{u"KADCONTR.DB", u"NMREPLEGAL"};
constinit const store::FieldRef CDQUALIFIC{u"KADCONTR.DB", u"CDQUALIFIC"};
constinit const store::FieldRef TPDOC{u"KADCONTR.DB", u"TPDOC"};
constinit const store::FieldRef STCAFE{u"KADCONTR.DB", u"STCAFE"};
constinit const store::FieldRef NRCPF{u"KADCONTR.DB", u"NRCPF"};
constinit const store::FieldRef DSENDERECO{u"KADCONTR.DB", u"DSENDERECO"};
constinit const store::FieldRef CDMUNICIP{u"KADCONTR.DB", u"CDMUNICIP"};
constinit const store::FieldRef CNPJ{u"KADCONTR.DB", u"CNPJ"};

QList<const store::FieldRef *> todos()
{
    // A reference missing from this list escapes the test that resolves them all.
    return {&NRINSCEST, &DSRAZAOSOC, &NRTELEFONE, &NRFAX,      &NMREPLEGAL, &CDQUALIFIC,
            &TPDOC,     &STCAFE,     &NRCPF,      &DSENDERECO, &CDMUNICIP,  &CNPJ};
}

} // namespace kadcontr

Contribuinte Contribuinte::novo()
{
    Contribuinte c;
    // The masked edits start from their blank mask text rather than empty, which mascaraEmBranco
    // still treats as unfilled.
    c.nrInscEst = QString::fromLatin1(kBrancoInscricao);
    c.cnpj = QString::fromLatin1(kBrancoCnpj);
    c.nrCpf = QString::fromLatin1(kBrancoCpf);
    return c;
}

Contribuinte Contribuinte::fromRecord(const store::Record &r)
{
    using namespace kadcontr;
    Contribuinte c;
    c.nrInscEst = r.value(NRINSCEST).toString();
    c.dsRazaoSoc = r.value(DSRAZAOSOC).toString();
    c.nrTelefone = r.value(NRTELEFONE).toString();
    c.nrFax = r.value(NRFAX).toString();
    c.nmRepLegal = r.value(NMREPLEGAL).toString();
    c.cdQualific = r.value(CDQUALIFIC).toInt();
    // A null TPDOC leaves tpDoc empty; calling toInt on it would give 0 and make a type look
    // chosen.
    if (!r.isNull(TPDOC))
        c.tpDoc = r.value(TPDOC).toInt();
    c.stCafe = r.value(STCAFE).toString();
    c.nrCpf = r.value(NRCPF).toString();
    c.dsEndereco = r.value(DSENDERECO).toString();
    c.cdMunicip = r.value(CDMUNICIP).toString();
    c.cnpj = r.value(CNPJ).toString();
    return c;
}

void Contribuinte::toRecord(store::Record &r) const
{
    using namespace kadcontr;
    r.setValue(NRINSCEST, nrInscEst);
    r.setValue(DSRAZAOSOC, dsRazaoSoc);
    r.setValue(NRTELEFONE, nrTelefone);
    r.setValue(NRFAX, nrFax);
    r.setValue(NMREPLEGAL, nmRepLegal);
    r.setValue(CDQUALIFIC, cdQualific);
    // An empty tpDoc is stored as a null variant, which fromRecord reads back as empty.
    r.setValue(TPDOC, tpDoc ? QVariant(*tpDoc) : QVariant());
    r.setValue(STCAFE, stCafe);
    r.setValue(NRCPF, nrCpf);
    r.setValue(DSENDERECO, dsEndereco);
    r.setValue(CDMUNICIP, cdMunicip);
    r.setValue(CNPJ, cnpj);
}

QString Contribuinte::doc() const
{
    // With no type chosen, the column is labelled as for kTpDocDia.
    return rotuloDocContribuinte(tpDoc.value_or(kTpDocDia), stCafe);
}

QString Contribuinte::descricao() const
{
    return nrInscEst + QLatin1Char(' ') + dsRazaoSoc;
}

const QStringList &qualificacoes()
{
    // The list index is the stored CDQUALIFIC, so the default cdQualific of 0 selects
    // "Sócio-Gerente".
    static const QStringList labels{QStringLiteral("Sócio-Gerente"), QStringLiteral("Titular"),
                                    QStringLiteral("Diretor"), QStringLiteral("Procurador")};
    return labels;
}

} // namespace diads
