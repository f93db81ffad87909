#include "app/cli/command_groups.h"

#include "core/progress.h"
#include "import/importacao_carga.h"
#include "import/log_carga.h"

#include <QFile>

namespace diads::cli {

namespace {

// importar FILE [--log LOGFILE]: the log on stdout (and in LOGFILE) as the window
// shows it; 0 when it holds only the final summary, 1 with problems or skipped
// references after 12/2005, 2 when the file cannot be opened or stored.
int importar(CliContext &c)
{
    const QString arquivoLog = c.takeOption(QStringLiteral("--log"));
    const QString arquivo = c.positional(1, 1, QStringLiteral("o arquivo de carga")).first();
    std::unique_ptr<QFile> entrada;
    try {
        entrada = carga::ImportacaoCarga::abrir(arquivo);
    } catch (const UserError &e) {
        throw NotFound(e.text());
    }
    QFile log(arquivoLog);
    if (!arquivoLog.isEmpty() && !log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw NotFound(QStringLiteral("Não foi possível criar o arquivo de log %1.").arg(arquivoLog));
    QTextStream gravado(&log);
    carga::LogCarga registro([&](const QString &linha) {
        c.out() << linha << '\n';
        if (log.isOpen())
            gravado << linha << '\n';
    });
    NoProgress progresso;
    carga::ImportacaoCarga importacao(c.database(), c.prompter(), progresso);
    const auto resultado = importacao.importar(*entrada, registro);
    return resultado.semProblemas() ? Ok : Negative;
}

} // namespace

QList<Command> importCommands()
{
    return {{QStringLiteral("importar"), QStringLiteral("ARQUIVO [--log ARQUIVO]"),
             QStringLiteral("importa as declarações de um arquivo de carga"), Needs::DataFolder, importar}};
}

} // namespace diads::cli
