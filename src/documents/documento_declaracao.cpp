/*
 * Implements the shared base of the open declarations: forwards alterado() to recordChanged(),
 * returns one shared empty record while closed, and throws std::logic_error naming the concrete
 * class when a step that needs an open declaration runs without one.
 */
#include "documents/documento_declaracao.h"

#include <stdexcept>

namespace diads {

DocumentoDeclaracao::DocumentoDeclaracao(store::Database &db, QString inscricao, QObject *parent)
    : store::RecordProvider(parent), m_db(db), m_inscricao(std::move(inscricao))
{
    connect(this, &DocumentoDeclaracao::alterado, this, &store::RecordProvider::recordChanged);
}

const store::Record &DocumentoDeclaracao::record() const
{
    static const store::Record nenhum;
    return m_aberto ? registroAberto() : nenhum;
}

void DocumentoDeclaracao::exigirAberto() const
{
    if (!m_aberto)
        throw std::logic_error(std::string(metaObject()->className()) + ": no declaration is open");
}

} // namespace diads
