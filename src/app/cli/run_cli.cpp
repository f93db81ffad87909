#include "app/cli/command.h"

#include "core/clock.h"
#include "core/paths.h"
#include "shell/inicializacao.h"
#include "store/store_error.h"

#include <QDate>

namespace diads::cli {

namespace {

void printHelp(QTextStream &out)
{
    out << "Uso: dia-ds-cli [--raiz PASTA] [--hoje DD/MM/AAAA] [--sim] COMANDO [ARGUMENTOS]\n\n"
        << "  --raiz PASTA       raiz dos dados (padrão: $DIADS_ROOT ou $XDG_DATA_HOME/dia-ds)\n"
        << "  --hoje DD/MM/AAAA  data de hoje para as regras\n"
        << "  --sim              responde sim às perguntas de confirmação\n\n"
        << "Comandos:\n";
    for (const Command &c : commands())
        out << "  " << QString(c.name + QLatin1Char(' ') + c.usage).leftJustified(40) << ' ' << c.summary << '\n';
    out << "\nSaída 0: sucesso; 1: resultado negativo (erros, recusa); 2: uso incorreto ou falha.\n";
    out.flush();
}

} // namespace

int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    QString root;
    QString today;
    bool yes = false;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString flag = args.takeFirst();
        if (flag == QLatin1String("--help")) {
            printHelp(out);
            return Ok;
        }
        if (flag == QLatin1String("--sim")) {
            yes = true;
            continue;
        }
        if ((flag != QLatin1String("--raiz") && flag != QLatin1String("--hoje")) || args.isEmpty()) {
            err << "Opção inválida: " << flag << Qt::endl;
            printHelp(err);
            return Failure;
        }
        (flag == QLatin1String("--raiz") ? root : today) = args.takeFirst();
    }
    if (args.isEmpty()) {
        printHelp(err);
        return Failure;
    }
    const QString name = args.takeFirst();
    const auto it = std::find_if(commands().cbegin(), commands().cend(), [&](const Command &c) { return c.name == name; });
    if (it == commands().cend()) {
        err << "Comando desconhecido: " << name << Qt::endl;
        return Failure;
    }
    if (!today.isEmpty()) {
        const QDate date = QDate::fromString(today, QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid()) {
            err << "Data inválida em --hoje: " << today << Qt::endl;
            return Failure;
        }
        clock().setToday(date);
    }
    // --sim may also follow the command's own arguments.
    yes = args.removeAll(QStringLiteral("--sim")) > 0 || yes;

    try {
        if (it->needsDataFolder) {
            shell::prepararRaiz(root.isEmpty() ? Paths::defaultRoot() : root);
            if (!shell::pastaDeDadosExiste()) {
                err << "Erro: não há pasta de dados em " << paths().dataFolder()
                    << ". Crie-a com 'dia-ds-cli iniciar'." << Qt::endl;
                return Failure;
            }
            shell::atualizarEsquema();
        } else if (!root.isEmpty() || name != QLatin1String("versao")) {
            shell::prepararRaiz(root.isEmpty() ? Paths::defaultRoot() : root);
        }
        CliContext context(args, out, err, yes);
        const int status = it->run(context);
        out.flush();
        return status;
    } catch (const UsageError &e) {
        err << e.text << "\nUso: dia-ds-cli " << it->name << ' ' << it->usage << Qt::endl;
        return Failure;
    } catch (const store::StoreError &e) {
        err << e.caption() << ": " << e.text() << Qt::endl;
        return Failure;
    } catch (const UserError &e) {
        err << e.caption() << ": " << e.text() << Qt::endl;
        return Negative;
    }
}

} // namespace diads::cli
