#pragma once

#include <QString>

#include <optional>

namespace diads {

// Presentation form of a declaration: STTIPO (Short) of KADDIA.DB, STORIGINAL (the
// digit as text) of DIASIMPL.DB and DECCAFE.DB. The late forms carry the
// late-filing fine.
enum class FormaApresentacao
{
    OriginalNoPrazo = 0,
    RetificadoraNoPrazo = 1,
    OriginalForaDoPrazo = 2,
    RetificadoraForaDoPrazo = 3
};

// A stored STTIPO; nothing for null or a code outside 0..3.
std::optional<FormaApresentacao> formaFromSttipo(std::optional<int> sttipo);
// A stored STORIGINAL ("0".."3"); nothing for anything else.
std::optional<FormaApresentacao> formaFromStoriginal(const QString &storiginal);
inline int codigo(FormaApresentacao forma)
{
    return static_cast<int>(forma);
}
// The STORIGINAL text: "0".."3".
QString storiginal(FormaApresentacao forma);

// Radio group "Forma de Apresentação": "Original no prazo", ...
QString textoLongo(FormaApresentacao forma);
// Lists and receipts: "Orig. no prazo", "Ret. no prazo", "Orig. fora do prazo", "Ret. fora do prazo".
QString textoCurto(FormaApresentacao forma);
bool foraDoPrazo(FormaApresentacao forma);
bool retificadora(FormaApresentacao forma);

} // namespace diads
