/*
 * Runs the open command: it closes the current document, shows the taxpayer list over a database
 * of the data folder, and passes the chosen taxpayer, kind and reference to the form of that kind.
 * Each step that yields nothing ends the command quietly.
 */
#include "documents/forms/abrir_documento.h"

#include "core/paths.h"
#include "core/prompter.h"
#include "documents/forms/formularios_documento.h"
#include "documents/forms/novo_doc.h"
#include "shell/forms/main_window.h"
#include "store/database.h"

namespace diads {

void abrirDocumento(const FormulariosDocumento &formularios, Prompter &prompter)
{
    TF_Princip &principal = formularios.principal();
    if (!principal.documento().fecharExigindoNenhum())
        return;
    store::Database db(paths().dataFolder());
    TF_NovoDoc lista(db, prompter, principal.ajuda(), &principal);
    lista.setWindowTitle(QStringLiteral("Abrir Documento"));
    lista.exec();
    // Nenhum covers both Cancelar in the list and an OK whose kind dialog was cancelled.
    if (lista.tipo() == TipoDocumento::Nenhum)
        return;
    // Kinds whose form is not in this build are not opened, and the user is told so.
    if (!formularios.possui(lista.tipo())) {
        prompter.information(
            QStringLiteral("Informação"),
            QStringLiteral("Este tipo de documento ainda não pode ser aberto nesta versão do programa."));
        return;
    }
    formularios.abrir(lista.tipo(), *lista.contribuinte(), lista.referencia());
}

} // namespace diads
