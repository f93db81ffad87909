#pragma once

#include "core/tipo_documento.h"

#include <QString>

namespace diads {

// What the main window needs from the open declaration form (F_Dia, F_Ds or
// F_Cafe). The form is an MDI child of the main window; DocumentoAberto keeps a
// pointer to it from the moment it is handed its reference until it is closed,
// so a form never deletes itself on its own: closing its window runs
// FecharDocumento, which calls close() below.
class DocumentForm
{
public:
    virtual ~DocumentForm() = default;

    // TipoDocumento::Dia, DsMee or Cafe.
    virtual TipoDocumento kind() const = 0;
    // Reference month of the record as MM/AAAA; empty while no record is open.
    virtual QString reference() const = 0;
    // True while the form's main table (T_DIA, t_DiaSimpl or t_DecCafe) is active.
    virtual bool isActive() const = 0;

    // Deactivates the form's tables (posting pending edits only when `post`),
    // disables and blanks its reference edit and schedules its window for deletion
    // (deleteLater, so the object stays valid until control returns). A table
    // that refuses to close either throws UserError or leaves isActive() true;
    // the form then stays open.
    virtual void close(bool post) = 0;

    // "Verificar Pendências" of the open record: posts pending edits, runs the
    // interactive verification of its kind and puts the record back in edit mode.
    virtual void verifyPending() = 0;
    // "Eliminar": asks for confirmation, deletes the record with what belongs to
    // it and closes the document through DocumentoAberto.
    virtual void deleteDocument() = 0;
};

} // namespace diads
