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

class TF_Ds;
struct DadosDua;

// F_Ds for the taxpayer `inscricao`, handed a connection to the data folder and
// the declaration over it (not open yet: abrirReferencia() opens it).
std::unique_ptr<TF_Ds> novoFormularioDs(DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter,
                                        const QString &inscricao);

// Makes F_Ds the form of DS-MEE/EPPE documents, handed over as F_Dia is
// (registrarFormularioDia): `verificar` is what "Verificar Pendências" runs,
// `imprimirDua` what the DUA buttons of lines 45 to 52 open.
void registrarFormularioDs(FormulariosDocumento &formularios, std::function<void(TF_Ds &form)> verificar = {},
                           std::function<void(const DadosDua &)> imprimirDua = {});

} // namespace diads::dia
