#pragma once

#include <QString>

#include <memory>

namespace diads {
class Ajuda;
class DocumentoAberto;
class FormulariosDocumento;
class Prompter;
} // namespace diads

namespace diads::cafe {

class TF_Cafe;

// F_Cafe for the taxpayer `inscricao`, handed a connection to the data folder and
// the declaration over it (not open yet: abrirReferencia() opens it).
std::unique_ptr<TF_Cafe> novoFormularioCafe(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                                            const QString &inscricao);

// Makes F_Cafe the form of coffee declarations, handed over as F_Dia and F_Ds
// are: F_TipoDoc's coffee choice, Abrir and F_Consult open it; "Verificar
// Pendências" runs VerificarPendenciasCafe through the main window's Prompter,
// and F1 opens the topics of the coffee help file.
void registrarFormularioCafe(FormulariosDocumento &formularios);

} // namespace diads::cafe
