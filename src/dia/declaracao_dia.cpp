#include "dia/declaracao_dia.h"

#include "store/catalogue.h"
#include "store/table.h"

namespace diads::dia {

namespace {

const store::TableDef &kaddia()
{
    static const store::TableDef &def = store::tableDef(u"KADDIA.DB");
    return def;
}

} // namespace

DeclaracaoDia::DeclaracaoDia() : m_registro(kaddia()) {}

DeclaracaoDia::DeclaracaoDia(store::Record registro) : m_registro(std::move(registro)) {}

DeclaracaoDia DeclaracaoDia::nova(const QString &inscricao, const MesReferencia &ref)
{
    DeclaracaoDia d;
    d.setTexto(u"CDINSCEST", inscricao);
    d.setTexto(u"DTREF", ref.toMMAAAA());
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
    const QVariant stored = m_registro.value(u"DIATIPO");
    if (stored.isNull())
        return std::nullopt;
    return diaTipoFromCode(stored.toInt());
}

void DeclaracaoDia::setTipo(DiaTipo tipo)
{
    m_registro.setValue(u"DIATIPO", static_cast<int>(tipo));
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
    const QVariant stored = m_registro.value(u"STTIPO");
    return formaFromSttipo(stored.isNull() ? std::nullopt : std::optional<int>(stored.toInt()));
}

void DeclaracaoDia::setForma(FormaApresentacao forma)
{
    m_registro.setValue(u"STTIPO", codigo(forma));
}

void DeclaracaoDia::setData(QStringView campo, const QDate &data)
{
    m_registro.setValue(campo, data.isValid() ? QVariant(data) : QVariant());
}

QString DeclaracaoDia::campoCodigo(int linha)
{
    return QStringLiteral("CDVENC%1").arg(linha);
}

QString DeclaracaoDia::campoVencimento(int linha)
{
    return QStringLiteral("DTVENC%1").arg(linha);
}

QString DeclaracaoDia::campoValorVencimento(int linha)
{
    return QStringLiteral("VLVENC%1").arg(linha);
}

} // namespace diads::dia
