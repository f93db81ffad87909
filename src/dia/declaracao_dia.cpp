#include "dia/declaracao_dia.h"

#include "store/catalogue.h"
#include "store/table.h"

#include <vector>

namespace diads::dia {

namespace kaddia {

namespace {

store::FieldRef campo(QStringView nome)
{
    return store::FieldRef(u"KADDIA.DB", nome);
}

// Lines 40 to 47 of quadro D.
std::vector<store::FieldRef> linhasD(const char *prefixo)
{
    std::vector<store::FieldRef> campos;
    for (int linha = 40; linha <= 47; ++linha)
        campos.push_back(campo(QString(QString::fromLatin1(prefixo) + QString::number(linha))));
    return campos;
}

const std::vector<store::FieldRef> kCdVenc = linhasD("CDVENC");
const std::vector<store::FieldRef> kDtVenc = linhasD("DTVENC");
const std::vector<store::FieldRef> kVlVenc = linhasD("VLVENC");

const store::FieldRef &linhaD(const std::vector<store::FieldRef> &campos, int linha)
{
    if (linha < 40 || linha > 47)
        throw std::out_of_range("no payment line " + std::to_string(linha));
    return campos[std::size_t(linha - 40)];
}

} // namespace

const store::FieldRef CDINSCEST = campo(u"CDINSCEST"), DTREF = campo(u"DTREF"), DIATIPO = campo(u"DIATIPO"),
                      STTIPO = campo(u"STTIPO");
const store::FieldRef VLDEBPER = campo(u"VLDEBPER"), VLDEBOUT = campo(u"VLDEBOUT"),
                      VLESTCRED = campo(u"VLESTCRED"), VLOUTROS04 = campo(u"VLOUTROS04"),
                      DSOUTROS04 = campo(u"DSOUTROS04");
const store::FieldRef VLCREDPER = campo(u"VLCREDPER"), VLCREDOUT = campo(u"VLCREDOUT"),
                      VLESTDEB = campo(u"VLESTDEB"), VLDEDUC = campo(u"VLDEDUC"),
                      VLOUTROS10 = campo(u"VLOUTROS10"), DSOUTROS10 = campo(u"DSOUTROS10"),
                      VLSALDCRED = campo(u"VLSALDCRED");
const store::FieldRef VLICMSREC = campo(u"VLICMSREC"), VLMESSEG = campo(u"VLMESSEG");
const store::FieldRef VLICMSDIF = campo(u"VLICMSDIF"), VLICMSSUB = campo(u"VLICMSSUB"),
                      VLICMSFUND = campo(u"VLICMSFUND"), VLOUTROS19 = campo(u"VLOUTROS19"),
                      VLOUTROS20 = campo(u"VLOUTROS20"), VLOUTROS21 = campo(u"VLOUTROS21"),
                      VLOUTROS22 = campo(u"VLOUTROS22"), VLOUTROS23 = campo(u"VLOUTROS23"),
                      DSOUTROS23 = campo(u"DSOUTROS23");
const store::FieldRef VLAGUA = campo(u"VLAGUA"), VLENERG = campo(u"VLENERG"), VLTELEF = campo(u"VLTELEF"),
                      VLALUG = campo(u"VLALUG"), VLRETIRADA = campo(u"VLRETIRADA"),
                      VLTRIBFED = campo(u"VLTRIBFED"), VLCONTPREV = campo(u"VLCONTPREV"),
                      VLTRIBMUN = campo(u"VLTRIBMUN"), VLBRUFOLHA = campo(u"VLBRUFOLHA");
const store::FieldRef VLOUTROS36 = campo(u"VLOUTROS36"), VLOUTROS37 = campo(u"VLOUTROS37"),
                      VLOUTROS38 = campo(u"VLOUTROS38"), VLOUTROS39 = campo(u"VLOUTROS39");
const store::FieldRef DSOUTROS36 = campo(u"DSOUTROS36"), DSOUTROS37 = campo(u"DSOUTROS37"),
                      DSOUTROS38 = campo(u"DSOUTROS38"), DSOUTROS39 = campo(u"DSOUTROS39");
const store::FieldRef IC_ATVECO = campo(u"IC_ATVECO"), IC_CAMPO49 = campo(u"IC_CAMPO49"),
                      BONUS = campo(u"BONUS");

const store::FieldRef &CDVENC(int linha)
{
    return linhaD(kCdVenc, linha);
}

const store::FieldRef &DTVENC(int linha)
{
    return linhaD(kDtVenc, linha);
}

const store::FieldRef &VLVENC(int linha)
{
    return linhaD(kVlVenc, linha);
}

} // namespace kaddia

DeclaracaoDia::DeclaracaoDia() : m_registro(kaddia::CDINSCEST.table()) {}

DeclaracaoDia::DeclaracaoDia(store::Record registro) : m_registro(std::move(registro)) {}

DeclaracaoDia DeclaracaoDia::nova(const QString &inscricao, const MesReferencia &ref)
{
    DeclaracaoDia d;
    d.setTexto(kaddia::CDINSCEST, inscricao);
    d.setTexto(kaddia::DTREF, ref.toMMAAAA());
    d.setForma(FormaApresentacao::OriginalNoPrazo);
    return d;
}

std::optional<DeclaracaoDia> DeclaracaoDia::ler(store::Database &db, const QString &inscricao,
                                                const QString &dtref)
{
    const store::Table tabela(db, u"KADDIA.DB");
    if (auto registro = tabela.find({inscricao, dtref}))
        return DeclaracaoDia(std::move(*registro));
    return std::nullopt;
}

void DeclaracaoDia::gravar(store::Database &db)
{
    store::Table(db, u"KADDIA.DB").post(m_registro);
}

MesReferencia DeclaracaoDia::referencia() const
{
    return MesReferencia::fromMMAAAA(dtref()).value_or(MesReferencia());
}

std::optional<DiaTipo> DeclaracaoDia::tipo() const
{
    const QVariant stored = m_registro.value(kaddia::DIATIPO);
    if (stored.isNull())
        return std::nullopt;
    return diaTipoFromCode(stored.toInt());
}

void DeclaracaoDia::setTipo(DiaTipo tipo)
{
    m_registro.setValue(kaddia::DIATIPO, static_cast<int>(tipo));
}

DiaTipo DeclaracaoDia::tipoEfetivo() const
{
    return diaTipoEfetivo(referencia(), tipo().value_or(DiaTipo::DiaIcms));
}

bool DeclaracaoDia::ehDs() const
{
    return tipoEfetivo() != DiaTipo::DiaIcms;
}

std::optional<FormaApresentacao> DeclaracaoDia::forma() const
{
    const QVariant stored = m_registro.value(kaddia::STTIPO);
    return formaFromSttipo(stored.isNull() ? std::nullopt : std::optional<int>(stored.toInt()));
}

void DeclaracaoDia::setForma(FormaApresentacao forma)
{
    m_registro.setValue(kaddia::STTIPO, codigo(forma));
}

void DeclaracaoDia::setData(QStringView campo, const QDate &data)
{
    m_registro.setValue(campo, data.isValid() ? QVariant(data) : QVariant());
}

void DeclaracaoDia::setData(const store::FieldRef &campo, const QDate &data)
{
    m_registro.setValue(campo, data.isValid() ? QVariant(data) : QVariant());
}

QString DeclaracaoDia::campoCodigo(int linha)
{
    return kaddia::CDVENC(linha).name();
}

QString DeclaracaoDia::campoVencimento(int linha)
{
    return kaddia::DTVENC(linha).name();
}

QString DeclaracaoDia::campoValorVencimento(int linha)
{
    return kaddia::VLVENC(linha).name();
}

} // namespace diads::dia
