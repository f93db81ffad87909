#pragma once

#include "core/referencia.h"
#include "store/record_provider.h"

#include <QString>

namespace diads::store {
class Database;
}

namespace diads {

// What the open declaration of every kind (DIA-ICMS/DS, DS-MEE/EPPE, coffee) keeps
// the same way: the taxpayer, the typed reference, whether a month is open, and its
// record shown through the RecordProvider side (an invalid record while none is
// open). Each kind's rules live in its own class; alterado() is how every one of
// them tells the window that values, locks or visibility may have changed, and
// recordChanged() follows it. The Database is not owned and must outlive the document.
class DocumentoDeclaracao : public store::RecordProvider
{
    Q_OBJECT
public:
    const QString &inscricao() const { return m_inscricao; }
    // The reference as last typed and normalised (also after a refusal); blank while closed.
    const QString &textoReferencia() const { return m_textoReferencia; }
    bool aberto() const { return m_aberto; }
    const MesReferencia &referencia() const { return m_ref; }

    const store::Record &record() const final;

    // Forgets the open declaration without storing anything (nothing when none is open).
    virtual void descartar() = 0;

Q_SIGNALS:
    void alterado();

protected:
    DocumentoDeclaracao(store::Database &db, QString inscricao, QObject *parent);

    // The record of the open declaration.
    virtual const store::Record &registroAberto() const = 0;
    // A step that needs an open declaration was called without one: a fault of the caller.
    void exigirAberto() const;

    store::Database &m_db;
    QString m_inscricao;
    QString m_textoReferencia = QString::fromLatin1(kBrancoReferencia);
    bool m_aberto = false;
    MesReferencia m_ref;
};

} // namespace diads
