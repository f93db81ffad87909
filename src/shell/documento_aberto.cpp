/*
 * Keeps the open-document state and emits alterado after each change. abrir and referenciaAberta
 * fill the state in. fecharDocumento clears it first, then asks the form to close; when the form
 * throws or stays active, situacao and restaurar roll the texts and items back, and the form is
 * forgotten only when it did close. abrir asserts that no form is held, so a previous one must
 * have been closed before a new one is handed over.
 */
#include "shell/documento_aberto.h"

namespace diads {

DocumentoAberto::DocumentoAberto(QObject *parent) : QObject(parent) {}

bool DocumentoAberto::documentoAberto() const
{
    return m_form && m_form->isActive();
}

void DocumentoAberto::abrir(DocumentForm &form, const QString &inscEst, const QString &razSoc)
{
    Q_ASSERT(!m_form);
    m_form = &form;
    m_inscEst = inscEst;
    m_razSoc = razSoc;
    m_fechandoDocumento = false;
    Q_EMIT alterado();
}

void DocumentoAberto::referenciaAberta(const QString &dtRef)
{
    m_dtRef = dtRef;
    m_itensHabilitados = true;
    Q_EMIT alterado();
}

DocumentoAberto::Situacao DocumentoAberto::situacao() const
{
    return {m_inscEst, m_razSoc, m_dtRef, m_itensHabilitados};
}

void DocumentoAberto::restaurar(const Situacao &situacao)
{
    m_inscEst = situacao.inscEst;
    m_razSoc = situacao.razSoc;
    m_dtRef = situacao.dtRef;
    m_itensHabilitados = situacao.itensHabilitados;
    Q_EMIT alterado();
}

void DocumentoAberto::fecharDocumento()
{
    const Situacao anterior = situacao();
    m_inscEst.clear();
    m_razSoc.clear();
    m_dtRef.clear();
    m_itensHabilitados = false;
    // FechandoDocumento is not rolled back by restaurar, so after a refused close it stays set
    // until the next abrir.
    m_fechandoDocumento = true;
    Q_EMIT alterado();
    if (!m_form)
        return;

    // A document that stays open keeps showing its taxpayer and keeps its items,
    // so that the user can correct it and close it again.
    try {
        m_form->close(m_gravarAoFechar);
    } catch (...) {
        restaurar(anterior);
        throw;
    }
    // A form may refuse without throwing; m_form then stays set, so documentoAberto() stays true
    // and fecharExigindoNenhum returns false.
    if (m_form->isActive()) {
        restaurar(anterior);
        return;
    }
    m_form = nullptr;
    Q_EMIT alterado();
}

bool DocumentoAberto::fecharExigindoNenhum()
{
    fecharDocumento();
    return !documentoAberto();
}

} // namespace diads
