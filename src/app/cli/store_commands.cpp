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
    c.out() << kVersao << '\n';
    return Ok;
}

int iniciar(CliContext &c)
{
    if (shell::pastaDeDadosExiste()) {
        shell::atualizarEsquema();
        c.out() << "Pasta de dados existente atualizada: " << paths().dataFolder() << '\n';
        return Ok;
    }
    shell::criarPastaDeDados();
    shell::atualizarEsquema();
    c.out() << "Pasta de dados criada: " << paths().dataFolder() << '\n';
    return Ok;
}

int tabelas(CliContext &c)
{
    int status = Ok;
    for (const store::TableDef &def : store::catalogue()) {
        if (!def.inDataFolder)
            continue;
        try {
            c.out() << def.fileName << ' ' << c.database().recordCount(def.fileName) << '\n';
        } catch (const store::StoreError &e) {
            c.err() << e.caption() << ": " << e.text() << Qt::endl;
            status = Negative;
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
    void warning(const QString &, const QString &text) override { error({}, text); }
    void error(const QString &, const QString &text) override
    {
        m_out << text << '\n';
        failed = true;
    }
    bool question(const QString &, const QString &) override { return false; }
    std::optional<QDate> confirmTodaysDate(const QDate &today) override { return today; }
    bool pendingReport(const QString &, const QStringList &, bool) override { return true; }
    bool failed = false;

private:
    QTextStream &m_out;
};

int reorganizar(CliContext &c)
{
    NoProgress progress;
    LinePrompter lines(c.out());
    store::IndexRebuild(paths().dataFolder(), lines, progress).run();
    return lines.failed ? Negative : Ok;
}

} // namespace

QList<Command> storeCommands()
{
    return {
        {QStringLiteral("versao"), {}, QStringLiteral("mostra a versão do programa"), false, versao},
        {QStringLiteral("iniciar"), {}, QStringLiteral("cria a pasta de dados de uma raiz nova (ou só a atualiza)"), false,
         iniciar},
        {QStringLiteral("tabelas"), {}, QStringLiteral("lista as tabelas da pasta de dados com o número de registros"), true,
         tabelas},
        {QStringLiteral("reorganizar"), {}, QStringLiteral("reconstrói os índices de todas as tabelas"), true, reorganizar},
    };
}

} // namespace diads::cli
