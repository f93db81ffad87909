/*
 * Implements the "copia" and "restaura" commands on top of copia::CopiaSeguranca. Each command
 * takes its options, then calls positional() to check what is left, and only then starts the work.
 * Both commands print one line per table with its record count.
 */
#include "app/cli/command_groups.h"

#include "backup/copia_seguranca.h"
#include "core/progress.h"
#include "delivery/pastas_entrega.h"
#include "internet/gravacao_disquete.h"

#include <QDir>

#include <limits>

namespace diads::cli {

namespace {

// Shared by both commands: --unidade is required, and a text that letraDaUnidade cannot turn into
// a letter is a usage error.
QChar unidade(CliContext &c)
{
    const QString texto = c.takeOption(QStringLiteral("--unidade"));
    if (texto.isEmpty())
        throw UsageError{QStringLiteral("informe --unidade")};
    const QChar letra = entrega::letraDaUnidade(texto);
    if (letra.isNull())
        throw UsageError{QStringLiteral("unidade inválida: %1").arg(texto)};
    return letra;
}

void imprimir(CliContext &c, const copia::Contagens &contagens)
{
    for (const auto &[tabela, registros] : contagens)
        c.out() << tabela << ' ' << registros << '\n';
}

int copiaCmd(CliContext &c)
{
    const QChar letra = unidade(c);
    // Any interrupted recording on that drive is resumed before a new copy is written there.
    internet::retomarGravacaoNaUnidade(letra, c.prompter());
    // Between zero and any number of inscriptions may follow; as the command's summary says, none
    // means every taxpayer.
    const QStringList inscricoes =
        c.positional(0, std::numeric_limits<qsizetype>::max(), QStringLiteral("inscrições estaduais"));
    NoProgress progresso;
    copia::CopiaSeguranca copia(c.prompter(), progresso);
    const copia::ResultadoCopia r = copia.copiar(letra, inscricoes);
    imprimir(c, r.contagens);
    c.out() << "Cópia gravada em " << QDir::toNativeSeparators(r.local) << '\n';
    if (r.ignorados2006 > 0)
        c.out() << "Registros com referência posterior a 12/2005 não copiados: " << r.ignorados2006 << '\n';
    return Ok;
}

int restauraCmd(CliContext &c)
{
    const QChar letra = unidade(c);
    const QString modoTexto = c.takeOption(QStringLiteral("--modo"));
    // Called after --modo has been taken, so any extra word or unknown option is a usage error.
    c.positional(0, 0, {});
    copia::ModoRestauracao modo;
    if (modoTexto == QLatin1String("limpar"))
        modo = copia::ModoRestauracao::Limpar;
    else if (modoTexto == QLatin1String("sobrepor"))
        modo = copia::ModoRestauracao::Sobrepor;
    else if (modoTexto == QLatin1String("manter"))
        modo = copia::ModoRestauracao::Manter;
    else
        throw UsageError{QStringLiteral("informe --modo limpar|sobrepor|manter")};
    // Replacing the data folder is never done without being asked for.
    if (modo == copia::ModoRestauracao::Limpar && !c.yes())
        throw UsageError{
            QStringLiteral("--modo limpar substitui as tabelas da pasta de dados: confirme com --sim")};
    NoProgress progresso;
    copia::CopiaSeguranca copia(c.prompter(), progresso);
    const copia::ResultadoRestauracao r = copia.restaurar(letra, modo);
    // A restoration cancelled through the prompter exits with Negative, and no counts are printed.
    if (r.cancelada)
        return Negative;
    imprimir(c, r.contagens);
    return Ok;
}

} // namespace

QList<Command> backupCommands()
{
    return {
        {QStringLiteral("copia"), QStringLiteral("--unidade X [IE...]"),
         QStringLiteral("faz a cópia de segurança de todos os contribuintes (ou dos informados)"),
         Needs::DataFolder, copiaCmd},
        {QStringLiteral("restaura"), QStringLiteral("--unidade X --modo limpar|sobrepor|manter [--sim]"),
         QStringLiteral("restaura uma cópia de segurança"), Needs::DataFolder, restauraCmd},
    };
}

} // namespace diads::cli
