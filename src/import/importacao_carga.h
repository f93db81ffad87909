#pragma once

#include "import/referencias_carga.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;
class QIODevice;

namespace diads {
class Prompter;
class Progress;
} // namespace diads

namespace diads::store {
class Database;
class Record;
} // namespace diads::store

namespace diads::carga {

class LeitorCarga;
class LogCarga;

// The import of a load file into the data folder: DIA-ICMS/DS with their summary
// lines, DS-MEE/EPPE and (through ImportadorCafe) coffee declarations. It never
// changes a declaration that exists, skips references after 12/2005 (the PAVEX
// notice goes through the Prompter at the end) and writes every problem to the log.
//
// The whole file is one transaction and each declaration a savepoint in it: a
// declaration refused half-way leaves nothing, a stop keeps what came before it,
// and a crash keeps nothing of the file. A StoreError rolls the whole file back
// and is thrown on, after the log's last line says that nothing was stored. A
// line longer than any record stops the file there, as a stop does. A commit
// whose sync the system did not confirm is told through the Prompter (the
// declarations were stored).
class ImportacaoCarga
{
public:
    ImportacaoCarga(store::Database &db, Prompter &prompter, Progress &progress);
    ~ImportacaoCarga();

    // The chosen file opened for reading; UserError{"Erro", "Problemas para abrir
    // este arquivo."} when it cannot be.
    static std::unique_ptr<QFile> abrir(const QString &arquivo);

    struct Resultado
    {
        int problemas = 0;          // log lines other than the final summary
        bool posterior2005 = false; // declarations after 12/2005 were skipped
        bool semProblemas() const { return problemas == 0 && !posterior2005; }
    };
    Resultado importar(QIODevice &arquivo, LogCarga &log);

private:
    enum class Tipo
    {
        Dia,
        DsMee,
        Cafe
    };
    struct Cabecalho; // the key and reference of a record "2", "6" or "A"

    // The records of the file, up to its end or to a line too long.
    void processar(LogCarga &log);
    void lerRegistros(LogCarga &log);
    bool passosComuns(const Cabecalho &c, LogCarga &log);
    bool existe(const Cabecalho &c);
    void importarDia(LogCarga &log);
    void importarDsMee(LogCarga &log);
    void importarCafe(LogCarga &log);
    // Reads the record that must follow (`tipo`) into `registro`; false when it
    // is missing (with the log line of `incompleta`/`vazia`) or holds a value
    // that cannot be converted.
    bool seguinte(char tipo, store::Record &registro, const QString &incompleta, const QString &vazia,
                  bool antes2002, LogCarga &log);
    // Runs `gravar` in a savepoint of its own: a refusal (a UserError, a key the
    // tables hold) rolls back this declaration alone and is logged.
    template <typename Gravar> void gravarDeclaracao(LogCarga &log, Gravar &&gravar);
    void gravarLinhasResumo(const QString &inscricao, const MesReferencia &ref, LogCarga &log);

    struct Tabelas; // the tables written, opened inside the transaction

    store::Database &m_db;
    Prompter &m_prompter;
    Progress &m_progress;
    std::unique_ptr<ReferenciasCarga> m_referencias;
    std::unique_ptr<Tabelas> m_tabelas;
    LeitorCarga *m_leitor = nullptr;
    qint64 m_tamanho = 0;
    int m_passo = 0;
    bool m_parar = false;
    bool m_posterior2005 = false;
};

} // namespace diads::carga
