#include "registry/contribuinte.h"

#include "core/tipo_documento.h"
#include "registry/identificacao.h"
#include "store/record.h"

namespace diads {

namespace kadcontr {

namespace {

store::FieldRef campo(QStringView nome)
{
    return store::FieldRef(u"KADCONTR.DB", nome);
}

} // namespace

const store::FieldRef NRINSCEST = campo(u"NRINSCEST"), DSRAZAOSOC = campo(u"DSRAZAOSOC"),
                      NRTELEFONE = campo(u"NRTELEFONE"), NRFAX = campo(u"NRFAX"),
                      NMREPLEGAL = campo(u"NMREPLEGAL"), CDQUALIFIC = campo(u"CDQUALIFIC"),
                      TPDOC = campo(u"TPDOC"), STCAFE = campo(u"STCAFE"), NRCPF = campo(u"NRCPF"),
                      DSENDERECO = campo(u"DSENDERECO"), CDMUNICIP = campo(u"CDMUNICIP"),
                      CNPJ = campo(u"CNPJ");

} // namespace kadcontr

Contribuinte Contribuinte::novo()
{
    Contribuinte c;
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
    r.setValue(TPDOC, tpDoc ? QVariant(*tpDoc) : QVariant());
    r.setValue(STCAFE, stCafe);
    r.setValue(NRCPF, nrCpf);
    r.setValue(DSENDERECO, dsEndereco);
    r.setValue(CDMUNICIP, cdMunicip);
    r.setValue(CNPJ, cnpj);
}

QString Contribuinte::doc() const
{
    return rotuloDocContribuinte(tpDoc.value_or(kTpDocDia), stCafe);
}

QString Contribuinte::descricao() const
{
    return nrInscEst + QLatin1Char(' ') + dsRazaoSoc;
}

const QStringList &qualificacoes()
{
    static const QStringList labels{QStringLiteral("Sócio-Gerente"), QStringLiteral("Titular"),
                                    QStringLiteral("Diretor"), QStringLiteral("Procurador")};
    return labels;
}

} // namespace diads
