/*
 * Caches reference tables, each read on first request and then held for the life of the object.
 */
#include "reports/tabelas_recibo.h"

#include "store/database.h"
#include "store/table.h"

namespace diads::reports {

const dia::ModeloLinhas &TabelasRecibo::modelo(const MesReferencia &ref)
{
    const QString chave = ref.toAAAAMM();
    auto it = m_modelos.find(chave);
    if (it == m_modelos.end())
        it = m_modelos.insert(chave,
                              ref.isValid() ? dia::ModeloLinhas::ler(m_dados, ref) : dia::ModeloLinhas());
    return it.value();
}

const dia::FaixasDs &TabelasRecibo::faixas()
{
    if (!m_faixas)
        m_faixas = dia::FaixasDs::ler(m_dados);
    return *m_faixas;
}

QString TabelasRecibo::stLocal(const QString &cdLocal)
{
    if (!m_locais) {
        QHash<QString, QString> locais;
        for (const store::Record &r : store::Table(m_dados, u"LOCAIS.DB").all()) {
            const QString sigla = r.text(u"SGLOCAL").trimmed();
            // Where several rows share a trimmed SGLOCAL, the first one read is kept.
            if (!locais.contains(sigla))
                locais.insert(sigla, r.text(u"STLOCAL").trimmed());
        }
        m_locais = std::move(locais);
    }
    // The code is trimmed here as the keys were, so padded codes still match.
    return m_locais->value(cdLocal.trimmed());
}

} // namespace diads::reports
