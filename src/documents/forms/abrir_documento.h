#pragma once

namespace diads {

class FormulariosDocumento;
class Prompter;

// "&Abrir..." (Abrir1, SB_Abrir, Ctrl+A): FecharDocumento, stopping while a
// document stays open; the list window F_NovoDoc as "Abrir Documento" on the data
// folder; then, when a taxpayer, a kind and a month were chosen, the hand-over
// to the form of the kind.
void abrirDocumento(const FormulariosDocumento &formularios, Prompter &prompter);

} // namespace diads
