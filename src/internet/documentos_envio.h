#pragma once

#include <QList>
#include <QString>

namespace diads::store {
class Database;
}

namespace diads::internet {

// One document of a diskette as the send lists and records it.
struct DocumentoEnvio
{
    QString tipo;       // "DIA", "DS      " (DS, eight characters), "DS Ind.", "DS" (DS-MEE/EPPE), "CAFÉ"
    QString inscricao;  // as stored on the diskette
    QString referencia; // AAAAMM
    QString forma;      // presentation form 0..3
    QString codigoControle;    // as printed
    quint64 valorControle = 0; // the same code as a whole number
};

// Every document of the delivery tables in `disquete`: KADDIA.DB, DIASIMPL.DB
// and DECCAFE.DB, each in key order, with the control code of the send over
// this program's taxpayer record from `dados` (none when the taxpayer is not
// registered here). Throws StoreError when a table cannot be read.
QList<DocumentoEnvio> listarDocumentos(store::Database &disquete, store::Database &dados);

// TPDECLARAC of a document's kind: DIA 1, DS-MEE/EPPE 2, coffee 3, DS 4, DS Indústria 5.
int tipoDeclaracao(const QString &tipo);

} // namespace diads::internet
