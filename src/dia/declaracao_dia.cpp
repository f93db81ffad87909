#include "dia/declaracao_dia.h"

#include "store/catalogue.h"
#include "store/table.h"

namespace diads::dia {

namespace kaddia {

// constinit requires these to be initialised at compile time, so other static initialisers can use
// them without depending on initialisation order.
constinit const store::FieldRef CDINSCEST{u"KADDIA.DB", u"CDINSCEST"};
constinit const store::FieldRef DTREF{u"KADDIA.DB", u"DTREF"};
constinit const store::FieldRef DIATIPO{u"KADDIA.DB", u"DIATIPO"};
constinit const store::FieldRef STTIPO{u"KADDIA.DB", u"STTIPO"};
constinit const store::FieldRef VLDEBPER{u"KADDIA.DB", u"VLDEBPER"};
constinit const store::FieldRef VLDEBOUT{u"KADDIA.DB", u"VLDEBOUT"};
constinit const store::FieldRef VLESTCRED{u"KADDIA.DB", u"VLESTCRED"};
constinit const store::FieldRef VLOUTROS04{u"KADDIA.DB", u"VLOUTROS04"};
constinit const store::FieldRef DSOUTROS04{u"KADDIA.DB", u"DSOUTROS04"};
constinit const store::FieldRef VLCREDPER{u"KADDIA.DB", u"VLCREDPER"};
constinit const store::FieldRef VLCREDOUT{u"KADDIA.DB", u"VLCREDOUT"};
constinit const store::FieldRef VLESTDEB{u"KADDIA.DB", u"VLESTDEB"};
constinit const store::FieldRef VLDEDUC{u"KADDIA.DB", u"VLDEDUC"};
constinit const store::FieldRef VLOUTROS10{u"KADDIA.DB", u"VLOUTROS10"};
constinit const store::FieldRef DSOUTROS10{u"KADDIA.DB", u"DSOUTROS10"};
constinit const store::FieldRef VLSALDCRED{u"KADDIA.DB", u"VLSALDCRED"};
constinit const store::FieldRef VLICMSREC{u"KADDIA.DB", u"VLICMSREC"};
constinit const store::FieldRef VLMESSEG{u"KADDIA.DB", u"VLMESSEG"};
constinit const store::FieldRef VLICMSDIF{u"KADDIA.DB", u"VLICMSDIF"};
constinit const store::FieldRef VLICMSSUB{u"KADDIA.DB", u"VLICMSSUB"};
constinit const store::FieldRef VLICMSFUND{u"KADDIA.DB", u"VLICMSFUND"};
constinit const store::FieldRef VLOUTROS19{u"KADDIA.DB", u"VLOUTROS19"};
constinit const store::FieldRef VLOUTROS20{u"KADDIA.DB", u"VLOUTROS20"};
constinit const store::FieldRef VLOUTROS21{u"KADDIA.DB", u"VLOUTROS21"};
constinit const store::FieldRef VLOUTROS22{u"KADDIA.DB", u"VLOUTROS22"};
constinit const store::FieldRef VLOUTROS23{u"KADDIA.DB", u"VLOUTROS23"};
constinit const store::FieldRef DSOUTROS23{u"KADDIA.DB", u"DSOUTROS23"};
constinit const store::FieldRef VLAGUA{u"KADDIA.DB", u"VLAGUA"};
constinit const store::FieldRef VLENERG{u"KADDIA.DB", u"VLENERG"};
constinit const store::FieldRef VLTELEF{u"KADDIA.DB", u"VLTELEF"};
constinit const store::FieldRef VLALUG{u"KADDIA.DB", u"VLALUG"};
constinit const store::FieldRef VLRETIRADA{u"KADDIA.DB", u"VLRETIRADA"};
constinit const store::FieldRef VLTRIBFED{u"KADDIA.DB", u"VLTRIBFED"};
constinit const store::FieldRef VLCONTPREV{u"KADDIA.DB", u"VLCONTPREV"};
constinit const store::FieldRef VLTRIBMUN{u"KADDIA.DB", u"VLTRIBMUN"};
constinit const store::FieldRef VLBRUFOLHA{u"KADDIA.DB", u"VLBRUFOLHA"};
constinit const store::FieldRef VLOUTROS36{u"KADDIA.DB", u"VLOUTROS36"};
constinit const store::FieldRef VLOUTROS37{u"KADDIA.DB", u"VLOUTROS37"};
constinit const store::FieldRef VLOUTROS38{u"KADDIA.DB", u"VLOUTROS38"};
constinit const store::FieldRef VLOUTROS39{u"KADDIA.DB", u"VLOUTROS39"};
constinit const store::FieldRef DSOUTROS36{u"KADDIA.DB", u"DSOUTROS36"};
constinit const store::FieldRef DSOUTROS37{u"KADDIA.DB", u"DSOUTROS37"};
constinit const store::FieldRef DSOUTROS38{u"KADDIA.DB", u"DSOUTROS38"};
constinit const store::FieldRef DSOUTROS39{u"KADDIA.DB", u"DSOUTROS39"};
constinit const store::FieldRef IC_ATVECO{u"KADDIA.DB", u"IC_ATVECO"};
constinit const store::FieldRef IC_CAMPO49{u"KADDIA.DB", u"IC_CAMPO49"};
constinit const store::FieldRef BONUS{u"KADDIA.DB", u"BONUS"};

namespace {

// Lines 40 to 47 of quadro D.
constinit const store::FieldRef kCdVenc[] = {
    {u"KADDIA.DB", u"CDVENC40"}, {u"KADDIA.DB", u"CDVENC41"}, {u"KADDIA.DB", u"CDVENC42"},
    {u"KADDIA.DB", u"CDVENC43"}, {u"KADDIA.DB", u"CDVENC44"}, {u"KADDIA.DB", u"CDVENC45"},
    {u"KADDIA.DB", u"CDVENC46"}, {u"KADDIA.DB", u"CDVENC47"},
};
constinit const store::FieldRef kDtVenc[] = {
    {u"KADDIA.DB", u"DTVENC40"}, {u"KADDIA.DB", u"DTVENC41"}, {u"KADDIA.DB", u"DTVENC42"},
    {u"KADDIA.DB", u"DTVENC43"}, {u"KADDIA.DB", u"DTVENC44"}, {u"KADDIA.DB", u"DTVENC45"},
    {u"KADDIA.DB", u"DTVENC46"}, {u"KADDIA.DB", u"DTVENC47"},
};
constinit const store::FieldRef kVlVenc[] = {
    {u"KADDIA.DB", u"VLVENC40"}, {u"KADDIA.DB", u"VLVENC41"}, {u"KADDIA.DB", u"VLVENC42"},
    {u"KADDIA.DB", u"VLVENC43"}, {u"KADDIA.DB", u"VLVENC44"}, {u"KADDIA.DB", u"VLVENC45"},
    {u"KADDIA.DB", u"VLVENC46"}, {u"KADDIA.DB", u"VLVENC47"},
};

const store::FieldRef &linhaD(const store::FieldRef (&campos)[8], int linha)
{
    if (linha < 40 || linha > 47)
        throw std::out_of_range("no payment line " + std::to_string(linha));
    return campos[linha - 40];
}

} // namespace

// CDVENC, DTVENC and VLVENC each pick their line from the matching array and share linhaD's range
// check.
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

// Returns 71 pointers: the 47 named fields, then code, due date and value for each line from 40 to
// 47, grouped by line. They point at namespace-scope constants and stay valid for the whole run.
QList<const store::FieldRef *> todos()
{
    QList<const store::FieldRef *> campos{
        &CDINSCEST,  &DTREF,      &DIATIPO,    &STTIPO,     &VLDEBPER,   &VLDEBOUT,   &VLESTCRED,
        &VLOUTROS04, &DSOUTROS04, &VLCREDPER,  &VLCREDOUT,  &VLESTDEB,   &VLDEDUC,    &VLOUTROS10,
        &DSOUTROS10, &VLSALDCRED, &VLICMSREC,  &VLMESSEG,   &VLICMSDIF,  &VLICMSSUB,  &VLICMSFUND,
        &VLOUTROS19, &VLOUTROS20, &VLOUTROS21, &VLOUTROS22, &VLOUTROS23, &DSOUTROS23, &VLAGUA,
        &VLENERG,    &VLTELEF,    &VLALUG,     &VLRETIRADA, &VLTRIBFED,  &VLCONTPREV, &VLTRIBMUN,
        &VLBRUFOLHA, &VLOUTROS36, &VLOUTROS37, &VLOUTROS38, &VLOUTROS39, &DSOUTROS36, &DSOUTROS37,
        &DSOUTROS38, &DSOUTROS39, &IC_ATVECO,  &IC_CAMPO49, &BONUS};
    for (int linha = 40; linha <= 47; ++linha)
        campos << &CDVENC(linha) << &DTVENC(linha) << &VLVENC(linha);
    return campos;
}

} // namespace kaddia

DeclaracaoDia::DeclaracaoDia() : m_registro(store::tableDef(u"KADDIA.DB")) {}

DeclaracaoDia::DeclaracaoDia(store::Record registro) : m_registro(std::move(registro)) {}

// Sets only the key (inscription, and DTREF as MM/AAAA) and the form "original on time". DIATIPO
// stays null, so tipo() is empty and tipoEfetivo() starts from DiaIcms until setTipo is called.
DeclaracaoDia DeclaracaoDia::nova(const QString &inscricao, const MesReferencia &ref)
{
    DeclaracaoDia d;
    d.setTexto(kaddia::CDINSCEST, inscricao);
    d.setTexto(kaddia::DTREF, ref.toMMAAAA());
    d.setForma(FormaApresentacao::OriginalNoPrazo);
    return d;
}

// Looks the record up by the key pair (inscription, DTREF text), in that order. An absent record
// gives nullopt, not an empty declaration.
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

// An empty DTREF, or one fromMMAAAA cannot parse, gives a default-constructed MesReferencia
// instead of an error.
MesReferencia DeclaracaoDia::referencia() const
{
    return MesReferencia::fromMMAAAA(dtref()).value_or(MesReferencia());
}

// A null DIATIPO yields nullopt. Any stored integer is handed to diaTipoFromCode to interpret.
std::optional<DiaTipo> DeclaracaoDia::tipo() const
{
    const QVariant stored = m_registro.value(kaddia::DIATIPO);
    if (stored.isNull())
        return std::nullopt;
    return diaTipoFromCode(stored.toInt());
}

// Stores the enumerator's underlying integer, the same value tipo() reads back through
// diaTipoFromCode.
void DeclaracaoDia::setTipo(DiaTipo tipo)
{
    m_registro.setValue(kaddia::DIATIPO, static_cast<int>(tipo));
}

// An unset type counts as DiaIcms before diaTipoEfetivo adjusts it for the reference month. This
// lets ehDs() and the caption rules work on records that have never had setTipo called.
DiaTipo DeclaracaoDia::tipoEfetivo() const
{
    return diaTipoEfetivo(referencia(), tipo().value_or(DiaTipo::DiaIcms));
}

bool DeclaracaoDia::ehDs() const
{
    return tipoEfetivo() != DiaTipo::DiaIcms;
}

// A null STTIPO is passed on as an empty optional, leaving formaFromSttipo to decide what "no
// form" means.
std::optional<FormaApresentacao> DeclaracaoDia::forma() const
{
    const QVariant stored = m_registro.value(kaddia::STTIPO);
    return formaFromSttipo(stored.isNull() ? std::nullopt : std::optional<int>(stored.toInt()));
}

void DeclaracaoDia::setForma(FormaApresentacao forma)
{
    m_registro.setValue(kaddia::STTIPO, codigo(forma));
}

// An invalid QDate, including a default-constructed one, clears the field to null instead of
// storing an invalid date. The two overloads differ only in how the field is named.
void DeclaracaoDia::setData(QStringView campo, const QDate &data)
{
    m_registro.setValue(campo, data.isValid() ? QVariant(data) : QVariant());
}

void DeclaracaoDia::setData(const store::FieldRef &campo, const QDate &data)
{
    m_registro.setValue(campo, data.isValid() ? QVariant(data) : QVariant());
}

// These give the field name of a line's code, due date or value; like the accessors, numbers
// outside 40..47 throw std::out_of_range.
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
