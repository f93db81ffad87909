#include "registry/contribuinte.h"

#include "core/tipo_documento.h"
#include "registry/identificacao.h"
#include "store/record.h"

namespace diads {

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
    Contribuinte c;
    c.nrInscEst = r.text(u"NRINSCEST");
    c.dsRazaoSoc = r.text(u"DSRAZAOSOC");
    c.nrTelefone = r.text(u"NRTELEFONE");
    c.nrFax = r.text(u"NRFAX");
    c.nmRepLegal = r.text(u"NMREPLEGAL");
    c.cdQualific = r.value(u"CDQUALIFIC").toInt();
    if (!r.isNull(u"TPDOC"))
        c.tpDoc = r.value(u"TPDOC").toInt();
    c.stCafe = r.text(u"STCAFE");
    c.nrCpf = r.text(u"NRCPF");
    c.dsEndereco = r.text(u"DSENDERECO");
    c.cdMunicip = r.text(u"CDMUNICIP");
    c.cnpj = r.text(u"CNPJ");
    return c;
}

void Contribuinte::toRecord(store::Record &r) const
{
    r.setValue(u"NRINSCEST", nrInscEst);
    r.setValue(u"DSRAZAOSOC", dsRazaoSoc);
    r.setValue(u"NRTELEFONE", nrTelefone);
    r.setValue(u"NRFAX", nrFax);
    r.setValue(u"NMREPLEGAL", nmRepLegal);
    r.setValue(u"CDQUALIFIC", cdQualific);
    r.setValue(u"TPDOC", tpDoc ? QVariant(*tpDoc) : QVariant());
    r.setValue(u"STCAFE", stCafe);
    r.setValue(u"NRCPF", nrCpf);
    r.setValue(u"DSENDERECO", dsEndereco);
    r.setValue(u"CDMUNICIP", cdMunicip);
    r.setValue(u"CNPJ", cnpj);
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
