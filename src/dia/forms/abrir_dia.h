#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace diads {
class Ajuda;
class DocumentoAberto;
class FormulariosDocumento;
class Prompter;
} // namespace diads

namespace diads::dia {

class TF_Dia;
struct DadosDua;

// F_Dia for the taxpayer `inscricao`, handed a connection to the data folder and
// the declaration over it (not open yet: abrirReferencia() opens it).
std::unique_ptr<TF_Dia> novoFormularioDia(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                                          const QString &inscricao);

// Makes F_Dia the form of DIA-ICMS/DS documents. The hand-over creates it as a
// maximised MDI child of the main window, hands it the taxpayer (InscEst,
// RazSoc) and the chosen month, and runs its reference rule once. `verificar`,
// when given, is what "Verificar Pendências" runs for the form between posting
// its edits and going back to editing; `imprimirDua`, when given, what the DUA
// buttons of the payment lines open.
void registrarFormularioDia(FormulariosDocumento &formularios,
                            std::function<void(TF_Dia &form)> verificar = {},
                            std::function<void(const DadosDua &)> imprimirDua = {});

} // namespace diads::dia
