#pragma once

#include "core/tipo_documento.h"

#include <QString>

#include <optional>

namespace diads {
class Prompter;
struct LinhaConsulta;
} // namespace diads
namespace diads::store {
class Database;
}

namespace diads {

// What a document holds besides its record: KADDIA2.DB lines of a DIA-ICMS/DS,
// MOVCAFE.DB items and CERTIFIC.DB certificates of a coffee declaration.
struct ConteudoDocumento
{
    QString rotulo; // the consult list's label
    int linhas = 0;
    int itens = 0;
    int certificados = 0;
};

// The document of a taxpayer, kind and reference (MM/AAAA), or nothing.
std::optional<ConteudoDocumento> conteudoDocumento(store::Database &db, const QString &nrInscEst,
                                                   TipoDocumento tipo, const QString &refMMAAAA);

// Deletes the document with everything that belongs to it (every line of the
// declaration; every item and certificate of a coffee declaration) in one
// transaction: a failure or a killed process leaves it whole or gone. A missing
// record throws {"DIA/DS/CAFÉ", "Documento não encontrado"} and deletes nothing.
void excluirDocumento(store::Database &db, const QString &nrInscEst, TipoDocumento tipo,
                      const QString &refMMAAAA);

// "Excluir" of the consult dialog for the selected row (an empty "Ref." does
// nothing): asks "Deseja excluir o documento Selecionado?" (caption "Questão?")
// and deletes on yes. True when deleted; the caller rebuilds the list.
bool excluirDaConsulta(store::Database &db, const QString &nrInscEst, const LinhaConsulta &linha,
                       Prompter &prompter);

// "Eliminar" of the open document: asks "Deseja Eliminar o DIA Ativo?", "Deseja
// Eliminar o DS Ativo?" or "Deseja Eliminar a Declaração Ativa?" (caption
// "Confirma?") and deletes on yes as above. True when deleted: the form then
// closes without posting.
bool eliminarDocumentoAberto(store::Database &db, const QString &nrInscEst, TipoDocumento tipo,
                             const QString &refMMAAAA, Prompter &prompter);

inline constexpr const char *kMsgDocumentoNaoEncontrado = "Documento não encontrado";
inline constexpr const char *kMsgExcluirSelecionado = "Deseja excluir o documento Selecionado?";

} // namespace diads
