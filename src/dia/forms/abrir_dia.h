#pragma once

#include <functional>

namespace diads {
class FormulariosDocumento;
}

namespace diads::dia {

class TF_Dia;
struct DadosDua;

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
