/*
 * Implements DeclaracaoDs over the DIASIMPL.DB table definition. Each field reference is resolved
 * by name against the catalogue, and the ones the rules use are cached in a static Campos built on
 * the first call of campos(). Records are found by key (inscription, AAAAMM reference) and posted
 * back through store::Table. nova fills the key and the on-time original form, while referencia
 * and forma parse the stored text and yield an invalid month or nothing when it does not parse.
 */
#include "dia/declaracao_ds.h"

#include "store/catalogue.h"
#include "store/table.h"

#include <stdexcept>

namespace diads::dia {

namespace {

const store::TableDef &diasimpl()
{
    // The definition is looked up on the first call only and kept as a reference for every later
    // call.
    static const store::TableDef &def = store::tableDef(u"DIASIMPL.DB");
    return def;
}

DeclaracaoDs::Campos encontrarCampos()
{
    DeclaracaoDs::Campos c;
    c.inscricao = refCampoDs(u"NRINSCEST");
    c.dtref = refCampoDs(u"DTREF");
    c.forma = refCampoDs(u"STORIGINAL");
    c.receitaAcumulada = refCampoDs(u"VLRECEITA");
    c.receitaMensal = refCampoDs(u"VLRECMEN");
    c.saidasIcms = refCampoDs(u"VLSAIICMS");
    c.saidasSubstituicao = refCampoDs(u"VLSAISUBS");
    c.saidasOutras = refCampoDs(u"VLSAIOUT");
    c.saidasDemais = refCampoDs(u"VLSAIOUT2");
    c.entradasSubstituicao = refCampoDs(u"VLENTSUBS");
    c.entradasOutras = refCampoDs(u"VLENTOUT");
    c.entradasDemais = refCampoDs(u"VLENTOUT2");
    c.empregados = refCampoDs(u"QTEMPREG");
    c.deducao20 = refCampoDs(u"VLDEDAQ20");
    c.deducao12 = refCampoDs(u"VLDEDAQ12");
    c.deducaoEnergia = refCampoDs(u"VLDEDEN12");
    c.deducaoTransporte = refCampoDs(u"VLDEDSE12");
    c.deducaoDevolucao = refCampoDs(u"VLDEDDEV");
    c.deducaoInicio = refCampoDs(u"VLDEDINI");
    c.deducaoOutras = refCampoDs(u"VLOUTRAS23");
    c.estorno = refCampoDs(u"VLDEDEST");
    c.compensacao = refCampoDs(u"VLCOMPICMS");
    const char *custos[] = {"VLAGUA",    "VLENERG",    "VLTELEF",   "VLALUG",    "VLRETIRADA",
                            "VLTRIBFED", "VLCONTPREV", "VLTRIBMUN", "VLBRUFOLHA"};
    for (int i = 0; i < 9; ++i)
        c.custos[i] = refCampoDs(QString::fromLatin1(custos[i]));
    for (int linha = 45; linha <= 52; ++linha) {
        c.codigos[linha - 45] = refCampoDs(QStringLiteral("CDVENC%1").arg(linha));
        c.vencimentos[linha - 45] = refCampoDs(QStringLiteral("DTVENC%1").arg(linha));
        if (linha > 45)
            c.valores[linha - 45] = refCampoDs(QStringLiteral("VLVENC%1").arg(linha));
    }
    return c;
}

} // namespace

RefCampoDs refCampoDs(QStringView nome)
{
    const int indice = diasimpl().fieldIndex(nome);
    if (indice < 0)
        throw std::logic_error("DIASIMPL.DB has no field " + nome.toString().toStdString());
    // The stored name is the one from the catalogue entry, not the argument as passed.
    return {diasimpl().fields.at(indice).name, indice};
}

const DeclaracaoDs::Campos &DeclaracaoDs::campos()
{
    // Function-local static: built on the first call. If building throws, it stays unbuilt and the
    // next call tries again.
    static const Campos c = encontrarCampos();
    return c;
}

DeclaracaoDs::DeclaracaoDs() : m_registro(diasimpl()) {}

DeclaracaoDs::DeclaracaoDs(store::Record registro) : m_registro(std::move(registro)) {}

DeclaracaoDs DeclaracaoDs::nova(const QString &inscricao, const MesReferencia &ref)
{
    DeclaracaoDs d;
    d.setTexto(campos().inscricao, inscricao);
    // This table stores DTREF as AAAAMM, unlike KADDIA.DB's MM/AAAA.
    d.setTexto(campos().dtref, ref.toAAAAMM());
    d.setForma(FormaApresentacao::OriginalNoPrazo);
    return d;
}

std::optional<DeclaracaoDs> DeclaracaoDs::ler(store::Database &db, const QString &inscricao,
                                              const QString &dtref)
{
    // The key order is (NRINSCEST, DTREF), and dtref must already be in AAAAMM.
    if (auto registro = store::Table(db, u"DIASIMPL.DB").find({inscricao, dtref}))
        return DeclaracaoDs(std::move(*registro));
    return std::nullopt;
}

void DeclaracaoDs::gravar(store::Database &db)
{
    store::Table(db, u"DIASIMPL.DB").post(m_registro);
}

MesReferencia DeclaracaoDs::referencia() const
{
    // A DTREF that does not parse yields a default-constructed MesReferencia.
    return MesReferencia::fromAAAAMM(dtref()).value_or(MesReferencia());
}

std::optional<FormaApresentacao> DeclaracaoDs::forma() const
{
    return formaFromStoriginal(texto(campos().forma));
}

void DeclaracaoDs::setForma(FormaApresentacao forma)
{
    setTexto(campos().forma, storiginal(forma));
}

} // namespace diads::dia
