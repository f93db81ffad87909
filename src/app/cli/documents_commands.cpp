/*
 * Provides the "documentos" and "excluir" commands, both working on one taxpayer's stored
 * documents. "documentos" validates the inscription and checks the registry before listing the
 * consult rows. "excluir" reads the document reference and loads its contents, which both proves
 * it exists and builds the description. It then hands the deletion to excluirDaConsulta with the
 * context's prompter. When that returns false, nothing was deleted: the description goes to stderr
 * and the exit is Negative.
 */
#include "app/cli/command_groups.h"
#include "app/cli/documento_argumentos.h"

#include "core/titulo.h"
#include "core/user_error.h"
#include "documents/consulta_documentos.h"
#include "documents/documento_ref.h"
#include "documents/exclusao_documento.h"
#include "registry/cadastro_contribuintes.h"

namespace diads::cli {

namespace {

// The consult dialog's rows of a taxpayer: "Ref." and "Tipo do Documento".
int documentos(CliContext &c)
{
    const QString texto = c.positional(1, 1, QStringLiteral("informe a inscrição estadual")).first();
    // An unreadable inscription comes back empty, which is reported with the text as typed.
    const QString ie = DocumentoRef::lerInscricao(texto);
    if (ie.isEmpty())
        throw UsageError{QStringLiteral("Inscrição Estadual inválida: %1").arg(texto)};
    // Checked before listing, so an unknown taxpayer gives NotFound instead of an empty listing.
    if (!CadastroContribuintes(c.database()).existe(ie))
        throw NotFound(QStringLiteral("Contribuinte não cadastrado: %1").arg(ie));
    for (const LinhaConsulta &linha : listarDocumentos(c.database(), ie))
        c.out() << linha.ref << '\t' << linha.tipo << '\n';
    return Ok;
}

// Builds excluir's one-line description, for example "<rotulo> 01/2004 de <IE> com 12 linhas" for
// a DIA-ICMS/DS. A coffee declaration adds its item and certificate counts. DS-MEE/EPPE and Nenhum
// keep only the base text.
QString descrever(const DocumentoRef &ref, const ConteudoDocumento &conteudo)
{
    QString text =
        QStringLiteral("%1 %2 de %3").arg(conteudo.rotulo.trimmed(), ref.mes.toMMAAAA(), ref.nrInscEst);
    switch (ref.tipo) {
    case TipoDocumento::Dia:
        return text + QStringLiteral(" com %1 linhas").arg(conteudo.linhas);
    case TipoDocumento::Cafe:
        return text + QStringLiteral(" com %1 itens e %2 certificados")
                          .arg(conteudo.itens)
                          .arg(conteudo.certificados);
    case TipoDocumento::DsMee:
    case TipoDocumento::Nenhum:
        break;
    }
    return text;
}

// Deletes one document with everything that belongs to it, as the consult dialog
// does; only with --sim, otherwise it says what it would delete.
int excluir(CliContext &c)
{
    const DocumentoRef ref = lerDocumento(c);
    const QString mmaaaa = ref.mes.toMMAAAA();
    const std::optional<ConteudoDocumento> conteudo =
        conteudoDocumento(c.database(), ref.nrInscEst, ref.tipo, mmaaaa);
    // No stored content for that IE, kind and month means there is nothing to delete, so the
    // application's not-found message is raised.
    if (!conteudo)
        throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgDocumentoNaoEncontrado));
    const QString descricao = descrever(ref, *conteudo);
    // The row key is the reference plus the untrimmed rotulo, the pair the consult dialog lists. A
    // false result means the prompter did not confirm.
    if (!excluirDaConsulta(c.database(), ref.nrInscEst, {mmaaaa, conteudo->rotulo}, c.prompter())) {
        c.err() << "Nada excluído. Seria excluído: " << descricao << " (confirme com --sim)." << Qt::endl;
        return Negative;
    }
    c.out() << "Excluído: " << descricao << '\n';
    return Ok;
}

} // namespace

QList<Command> documentsCommands()
{
    return {
        {QStringLiteral("documentos"), QStringLiteral("IE"),
         QStringLiteral("lista os documentos de um contribuinte (Ref. e Tipo do Documento)"),
         Needs::DataFolder, documentos},
        {QStringLiteral("excluir"), QStringLiteral("IE MM/AAAA [--tipo dia|ds|cafe] [--sim]"),
         QStringLiteral("exclui um documento com suas linhas, itens e certificados"), Needs::DataFolder,
         excluir},
    };
}

} // namespace diads::cli
