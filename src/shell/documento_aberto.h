#pragma once

#include "shell/document_form.h"

#include <QObject>
#include <QString>

namespace diads {

// The open-document context of the main window: which declaration form is open,
// the status texts shown for it (InscEst, RazSoc, P_DTRef), whether the items
// that need a document (Eliminar, Fechar, Verifica, SB_Verifica) are enabled,
// and the flags FechandoDocumento and GravarAoFechar read by the document forms.
// The form is not owned: it disposes of its own window when closed.
class DocumentoAberto : public QObject
{
    Q_OBJECT
public:
    explicit DocumentoAberto(QObject *parent = nullptr);

    const QString &inscEst() const { return m_inscEst; }
    const QString &razSoc() const { return m_razSoc; }
    const QString &dtRef() const { return m_dtRef; }
    bool itensHabilitados() const { return m_itensHabilitados; }

    // Set while a document is being closed and until the next one is handed over;
    // the reference exit rules of the forms do nothing while it is set.
    bool fechandoDocumento() const { return m_fechandoDocumento; }
    // Document tables post pending edits as they close only while this is set;
    // cleared for the instant in which a deleted or refused document is closed.
    bool gravarAoFechar() const { return m_gravarAoFechar; }
    void setGravarAoFechar(bool gravar) { m_gravarAoFechar = gravar; }

    // The form handed a reference, open or not; null when there is none.
    DocumentForm *formulario() const { return m_form; }
    // DocumentoAberto: a form exists and its main table is active.
    bool documentoAberto() const;

    // Hands the chosen taxpayer and the new form over (after FecharDocumento has
    // forgotten any previous one): shows the taxpayer, clears FechandoDocumento.
    void abrir(DocumentForm &form, const QString &inscEst, const QString &razSoc);
    // The form's reference exit rule opened the record of `dtRef` (MM/AAAA).
    void referenciaAberta(const QString &dtRef);

    // FecharDocumento: clears the status texts, disables the document items, sets
    // FechandoDocumento, then closes the form (posting while GravarAoFechar is set)
    // and forgets it. A form that refuses to close stays open with its status
    // texts and items back as they were; a UserError of the form propagates.
    void fecharDocumento();
    // "Close, then require no document": true when no document stays open.
    bool fecharExigindoNenhum();

Q_SIGNALS:
    // Any status text, the items' state or the open form changed.
    void alterado();

private:
    struct Situacao
    {
        QString inscEst;
        QString razSoc;
        QString dtRef;
        bool itensHabilitados = false;
    };
    Situacao situacao() const;
    void restaurar(const Situacao &situacao);

    DocumentForm *m_form = nullptr;
    QString m_inscEst;
    QString m_razSoc;
    QString m_dtRef;
    bool m_itensHabilitados = false;
    bool m_fechandoDocumento = false;
    bool m_gravarAoFechar = true;
};

} // namespace diads
