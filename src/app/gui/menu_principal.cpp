/*
 * Connects each main-window action to a handler that builds a subsystem window on the stack, runs
 * it modally, and lets it go when the handler returns. Most handlers open their own
 * store::Database on the data folder, so the connection lasts only as long as that window is open.
 * The document forms share one FormulariosDocumento held by shared_ptr. The Abrir and
 * ConsultarDocumentos handlers capture it, so the DIA, DS and café registrations stay alive after
 * conectarMenus returns. Every handler captures principal by reference, so principal must outlive
 * all of these connections.
 */
#include "app/gui/menu_principal.h"

#include "backup/copia_seguranca.h"
#include "backup/forms/copia.h"
#include "cafe/forms/abrir_cafe.h"
#include "core/paths.h"
#include "delivery/forms/gerar.h"
#include "delivery/forms/relac.h"
#include "dia/forms/abrir_dia.h"
#include "dia/forms/abrir_ds.h"
#include "dia/forms/dia.h"
#include "dia/forms/ds.h"
#include "dia/verificacao_dia.h"
#include "dia/verificacao_ds.h"
#include "documents/forms/abrir_documento.h"
#include "documents/forms/consult.h"
#include "documents/forms/formularios_documento.h"
#include "dua/forms/dua_form.h"
#include "import/forms/import_form.h"
#include "internet/forms/atualiza_dados.h"
#include "internet/forms/atualiza_versao.h"
#include "internet/forms/coni_net.h"
#include "internet/forms/envio_inet.h"
#include "internet/forms/reci_net.h"
#include "registry/forms/saidas.h"
#include "registry/forms/ufir.h"
#include "reports/forms/espelho.h"
#include "shell/configuracao.h"
#include "shell/forms/config_internet_form.h"
#include "shell/forms/main_window.h"
#include "shell/forms/prog.h"
#include "store/database.h"
#include "store/index_rebuild.h"

#include <memory>

namespace diads::gui {

void conectarMenus(TF_Princip &principal)
{
    // The static pointer lives for the whole run. The first click creates the dialog, parented to
    // principal, and each later click runs exec() again on that same object.
    principal.conectar(AcaoPrincipal::Configuracoes, [&principal] {
        // Created on first use and kept for the rest of the run.
        static TF_ConfigInternet *dialogo = nullptr;
        if (!dialogo)
            dialogo = new TF_ConfigInternet(configuracao(), principal.prompter(), &principal);
        dialogo->exec();
    });

    principal.conectar(
        AcaoPrincipal::ReorganizarIndices,
        [&principal] {
            // The IndexRebuild is a temporary. It is built, run, and destroyed within this one
            // statement, so it holds nothing between clicks.
            store::IndexRebuild(paths().dataFolder(), principal.prompter(), principal.progresso()).run();
        },
        TF_Princip::Guarda::SemDocumento);

    // The declaration forms register here how a document of their kind is opened.
    auto formularios = std::make_shared<FormulariosDocumento>(principal);
    // Both the DIA and DS registrations receive this printer. Each call opens its own Database,
    // reads the DUA tables, and fills the form from the line's data with daLinha before showing
    // it.
    const auto imprimirDua = [&principal](const dia::DadosDua &dados) {
        // The line's checks refuse before the window opens; the form shows the message.
        store::Database db(paths().dataFolder());
        TF_Dua dua(dua::PreenchimentoDua::daLinha(dua::TabelasDua::ler(db), dados), principal.prompter(), {},
                   &principal);
        dua.exec();
    };
    // The DIA form's check receives the form's database, taxpayer registration and reference. The
    // DS check below receives the reference converted with toAAAAMM() instead.
    dia::registrarFormularioDia(
        *formularios,
        [&principal](dia::TF_Dia &form) {
            dia::VerificarPendenciasDIA(form.database(), form.declaracao().inscricao(), form.reference(),
                                        true, principal.prompter());
        },
        imprimirDua);
    dia::registrarFormularioDs(
        *formularios,
        [&principal](dia::TF_Ds &form) {
            dia::VerificarPendenciasSimplificada(form.database(), form.declaracao().inscricao(),
                                                 form.declaracao().referencia().toAAAAMM(), true,
                                                 principal.prompter());
        },
        imprimirDua);
    // The café form is registered with neither a pending-items check nor a DUA printer.
    cafe::registrarFormularioCafe(*formularios);

    // Abrir1, SB_Abrir and Ctrl+A; the open flow closes the open document itself.
    principal.conectar(AcaoPrincipal::Abrir,
                       [&principal, formularios] { abrirDocumento(*formularios, principal.prompter()); });

    principal.conectar(
        AcaoPrincipal::ConsultarDocumentos,
        [&principal, formularios] {
            store::Database db(paths().dataFolder());
            // The consultation gets the shared forms registry, so a document picked there opens
            // through the same forms as the Abrir action.
            TF_Consult consulta(db, principal.prompter(), *formularios, &principal);
            consulta.exec();
        },
        TF_Princip::Guarda::SemDocumento);

    principal.conectar(AcaoPrincipal::TabelaVrte, [&principal] {
        store::Database db(paths().dataFolder());
        TF_Ufir ufir(db, principal.prompter(), &principal);
        ufir.exec();
    });

    // The blank payment document, for any payer.
    principal.conectar(AcaoPrincipal::PreencherDua, [&principal] {
        store::Database db(paths().dataFolder());
        // Unlike imprimirDua, this builds PreenchimentoDua from the tables alone, with no line
        // data, so the form starts blank.
        TF_Dua dua(dua::PreenchimentoDua(dua::TabelasDua::ler(db)), principal.prompter(), {}, &principal);
        dua.exec();
    });

    principal.conectar(
        AcaoPrincipal::EmitirEspelho,
        [&principal] {
            store::Database db(paths().dataFolder());
            TF_Espelho espelho(db, principal.prompter(), &principal);
            espelho.exec();
        },
        TF_Princip::Guarda::SemDocumento);

    // The relation and the receipts of a delivery medium, read into QUOR.TMP.
    for (const auto &[acao, modo] :
         {std::pair{AcaoPrincipal::EmitirRelacaoDisquete, entrega::ModoRelacao::Gravados},
          std::pair{AcaoPrincipal::EmitirRelacaoEnviados, entrega::ModoRelacao::Enviados}}) {
        // modo is captured by value because the pair it comes from belongs to the braced list,
        // which is gone once the loop ends. The same holds for the generation loop below.
        principal.conectar(acao, [&principal, modo] {
            TF_Relac relacao(modo, principal.prompter(), &principal);
            relacao.exec();
        });
    }
    principal.conectar(AcaoPrincipal::EmitirRecibos, [&principal] {
        store::Database db(paths().dataFolder());
        TF_Recib recibos(db, principal.prompter(), &principal);
        recibos.exec();
    });

    principal.conectar(
        AcaoPrincipal::CopiaSeguranca,
        [&principal] {
            // The inner block destroys the Database as soon as the entry list is read, so it is
            // not held open while the backup window runs.
            QStringList entradas;
            {
                store::Database db(paths().dataFolder());
                entradas = copia::CopiaSeguranca::entradasLista(db);
            }
            copia::CopiaSeguranca logica(principal.prompter(), principal.progresso());
            TF_Copia janela(logica, entradas, principal.prompter(), &principal);
            janela.exec();
        },
        TF_Princip::Guarda::SemDocumento);

    // The open document is closed first: the generation verifies and copies it.
    for (const auto &[acao, modo] : {std::pair{AcaoPrincipal::GerarDisquete, entrega::ModoGeracao::Disquete},
                                     std::pair{AcaoPrincipal::GerarDisqueteZeb, entrega::ModoGeracao::Zeb}}) {
        // Both generation modes share one handler shape and the SemDocumento guard; only modo
        // differs.
        principal.conectar(
            acao,
            [&principal, modo] {
                store::Database db(paths().dataFolder());
                TF_Gerar gerar(db, modo, principal.prompter(), &principal);
                gerar.exec();
            },
            TF_Princip::Guarda::SemDocumento);
    }

    principal.conectar(
        AcaoPrincipal::EnviarDeclaracoes,
        [&principal] {
            store::Database db(paths().dataFolder());
            TF_EnvioiNET envio(db, configuracao(), principal.prompter(), &principal);
            envio.exec();
        },
        TF_Princip::Guarda::SemDocumento);

    // Nothing local is written: the password and e-mail live at the server.
    principal.conectar(AcaoPrincipal::AtualizarDados, [&principal] {
        TF_AtualizaDados dados(configuracao(), principal.prompter(), &principal);
        dados.exec();
    });

    // Created on first use and kept; an update obtained ends the program through the
    // main window's close (pending edits posted, configuration written).
    principal.conectar(AcaoPrincipal::ObterNovaVersao, [&principal] {
        // This uses the same create-once pattern as the configuration dialog. The callback given
        // to the dialog closes principal, which is how an obtained update ends the program.
        static TF_AtualizaVersao *dialogo = nullptr;
        if (!dialogo)
            dialogo = new TF_AtualizaVersao(
                configuracao(), principal.prompter(), [&principal] { principal.close(); }, &principal);
        dialogo->exec();
    });

    principal.conectar(AcaoPrincipal::ConsultarDadosEnviados, [&principal] {
        store::Database db(paths().dataFolder());
        TF_ConiNet consulta(db, &principal);
        consulta.exec();
    });
    principal.conectar(AcaoPrincipal::EmitirRecibosInternet, [&principal] {
        store::Database db(paths().dataFolder());
        TF_ReciNET recibos(db, principal.prompter(), &principal);
        recibos.exec();
    });

    principal.conectar(
        AcaoPrincipal::ImportarDocumentos,
        [&principal] {
            // The import help file is set only while the import window is open. Afterwards ajustar
            // sets the help back to match whatever document is currently open.
            principal.ajuda().setArquivo(QStringLiteral("Help\\IMPORTAR.HLP"));
            TF_Import importacao(paths().dataFolder(), principal.prompter(), principal.progresso(),
                                 &principal);
            importacao.exec();
            principal.ajuda().ajustar(principal.documento());
        },
        TF_Princip::Guarda::SemDocumento);

    principal.conectar(AcaoPrincipal::Saidas, [&principal] {
        // The taxpayer of the open DIA-ICMS/DS comes chosen.
        const DocumentoAberto &documento = principal.documento();
        // Thanks to short-circuit evaluation, formulario() is dereferenced only when a document is
        // open. For a closed document or any kind other than Dia, an empty string is passed, so no
        // taxpayer is preselected.
        const bool dia = documento.documentoAberto() && documento.formulario()->kind() == TipoDocumento::Dia;
        store::Database db(paths().dataFolder());
        TF_Saidas saidas(db, principal.prompter(), dia ? documento.inscEst() : QString(), &principal);
        saidas.exec();
    });
}

} // namespace diads::gui
