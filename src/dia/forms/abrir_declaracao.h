#pragma once

#include "core/paths.h"
#include "core/tipo_documento.h"
#include "dia/dados_dua.h"
#include "documents/forms/formularios_documento.h"
#include "registry/contribuinte.h"
#include "shell/forms/main_window.h"
#include "store/database.h"

#include <QString>

#include <functional>
#include <memory>

namespace diads::dia {

// How every declaration form is opened. Included by the open flows of the forms only.

// The form F for the taxpayer `inscricao`, handed a new connection to the data
// folder and the declaration D over it (not open yet: abrirReferencia() opens it).
template <typename F, typename D>
std::unique_ptr<F> novoFormularioDeclaracao(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                                            const QString &inscricao)
{
    auto db = std::make_unique<store::Database>(paths().dataFolder());
    auto declaracao = std::make_unique<D>(*db, inscricao);
    return std::make_unique<F>(std::move(db), std::move(declaracao), documento, ajuda, prompter);
}

// Makes F the form of documents of `tipo`. The hand-over creates it over a
// declaration D, lets `preparar` hand it what the program gives it, puts it in the
// main window with the taxpayer and hands it the chosen month.
template <typename F, typename D>
void registrarFormularioDeclaracao(FormulariosDocumento &formularios, TipoDocumento tipo,
                                   std::function<void(F &form)> preparar = {})
{
    formularios.registrar(
        tipo, [preparar](TF_Princip &principal, const Contribuinte &c, const QString &refMMAAAA) {
            F *form = novoFormularioDeclaracao<F, D>(principal.documento(), principal.ajuda(),
                                                     principal.prompter(), c.nrInscEst)
                          .release();
            if (preparar)
                preparar(*form);
            form->mostrar(principal, c);
            form->abrirReferencia(refMMAAAA);
        });
}

// What the program gives F_Dia and F_Ds: `verificar`, when given, is what
// "Verificar Pendências" runs for the form; `imprimirDua`, when given, what the
// DUA buttons of the payment lines open.
template <typename F>
std::function<void(F &)> prepararDiaDs(std::function<void(F &form)> verificar,
                                       std::function<void(const DadosDua &)> imprimirDua)
{
    return [verificar, imprimirDua](F &form) {
        if (verificar)
            form.setVerificacao([&form, verificar] { verificar(form); });
        if (imprimirDua)
            form.setImpressaoDua(imprimirDua);
    };
}

} // namespace diads::dia
