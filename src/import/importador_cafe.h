#pragma once

#include <QString>

namespace diads::carga {

class LeitorCarga;
class LogCarga;

// What the import knows of a coffee declaration once its record "A" passed the
// checks every declaration goes through (registered taxpayer that declares
// coffee, valid reference up to 12/2005, no declaration yet).
struct DeclaracaoCafeCarga
{
    QString inscricao; // with its mask separators
    QString aammRef;   // AAAAMM
};

// Imports the coffee declarations of a load file. The import calls it with the
// reader on the record "A"; it reads the records "B" and "C" that follow, gives
// back (LeitorCarga::devolver) the first line that is not its own, and writes its
// problems to the log. It runs inside the import's savepoint for the
// declaration: a UserError it throws drops the declaration alone.
class ImportadorCafe
{
public:
    virtual ~ImportadorCafe() = default;
    virtual void importar(const DeclaracaoCafeCarga &declaracao, LeitorCarga &leitor, LogCarga &log) = 0;
};

// Without the coffee subsystem: the declaration and its records "B" and "C" are
// skipped with one log line that says so (a problem, so the import does not
// report success).
class CafeIndisponivel : public ImportadorCafe
{
public:
    void importar(const DeclaracaoCafeCarga &declaracao, LeitorCarga &leitor, LogCarga &log) override;
};

} // namespace diads::carga
