/*
 * Implements the commands that work on the program's folders and tables: version, initialization,
 * table counts and index rebuilding. Each handler refuses any positional argument. Its Needs entry
 * decides how much of the root runCli prepares before the handler runs: nothing for versao, the
 * root for iniciar, and an existing data folder for the rest.
 */
#include "app/cli/command_groups.h"

#include "core/paths.h"
#include "core/progress.h"
#include "core/versao.h"
#include "shell/inicializacao.h"
#include "store/tables.h"

namespace diads::cli {

namespace {

int versao(CliContext &c)
{
    c.positional(0, 0, {});
    c.out() << kVersao << '\n';
    return Ok;
}

// An existing data folder only gets its schema updated. Otherwise the program folder is created,
// then the data folder, and then the schema, in that order.
int iniciar(CliContext &c)
{
    c.positional(0, 0, {});
    if (shell::pastaDeDadosExiste()) {
        shell::atualizarEsquema();
        c.out() << "Pasta de dados existente atualizada: " << paths().dataFolder() << '\n';
        return Ok;
    }
    shell::criarPastaDoPrograma();
    shell::criarPastaDeDados();
    shell::atualizarEsquema();
    c.out() << "Pasta de dados criada: " << paths().dataFolder() << '\n';
    return Ok;
}

// A table that cannot be counted gets no line on stdout, only its message.
int tabelas(CliContext &c)
{
    c.positional(0, 0, {});
    int status = Ok;
    // Only tables stored in the data folder are counted. A table that fails does not stop the
    // others, but it makes the whole command return Failure.
    for (const store::TableDef &def : store::catalogue()) {
        if (!def.inDataFolder)
            continue;
        try {
            const int count = c.database().recordCount(def.fileName);
            c.out() << def.fileName << ' ' << count << '\n';
        } catch (const store::StoreError &e) {
            c.err() << e.caption() << ": " << e.text() << Qt::endl;
            status = Failure;
        }
    }
    return status;
}

// The rebuild's messages are its result: one per line on stdout, in order.
class LinePrompter : public Prompter
{
public:
    explicit LinePrompter(QTextStream &out) : m_out(out) {}
    void information(const QString &, const QString &text) override { m_out << text << '\n'; }
    // Warnings are printed and counted as errors, so they make the rebuild fail as well.
    void warning(const QString &, const QString &text) override { error({}, text); }
    void error(const QString &, const QString &text) override
    {
        m_out << text << '\n';
        failed = true;
    }
    // Every question is answered no, today's date is accepted as it is, and a pending report lets
    // the work go on, so the rebuild never waits for input.
    bool question(const QString &, const QString &) override { return false; }
    std::optional<QDate> confirmTodaysDate(const QDate &today) override { return today; }
    bool pendingReport(const QString &, const QStringList &, bool) override { return true; }
    // Set by any warning or error message and read once the rebuild has finished.
    bool failed = false;

private:
    QTextStream &m_out;
};

int reorganizar(CliContext &c)
{
    c.positional(0, 0, {});
    NoProgress progress;
    LinePrompter lines(c.out());
    // Runs over the data folder with no progress display, and every message goes to stdout through
    // the LinePrompter.
    store::IndexRebuild(paths().dataFolder(), lines, progress).run();
    // Any warning or error during the rebuild makes the command a failure, even if the rebuild ran
    // to its end.
    return lines.failed ? Failure : Ok;
}

} // namespace

QList<Command> storeCommands()
{
    return {
        {QStringLiteral("versao"), {}, QStringLiteral("mostra a versão do programa"), Needs::Nothing, versao},
        {QStringLiteral("iniciar"),
         {},
         QStringLiteral("cria a pasta de dados de uma raiz nova (ou só a atualiza)"),
         Needs::Root,
         iniciar},
        {QStringLiteral("tabelas"),
         {},
         QStringLiteral("lista as tabelas da pasta de dados com o número de registros"),
         Needs::DataFolder,
         tabelas},
        {QStringLiteral("reorganizar"),
         {},
         QStringLiteral("reconstrói os índices de todas as tabelas"),
         Needs::DataFolder,
         reorganizar},
    };
}

} // namespace diads::cli
