#include "app/cli/argumentos_midia.h"
#include "app/cli/command_groups.h"

#include "delivery/leitura_midia.h"

namespace diads::cli {

namespace {

int lerDisquete(CliContext &c)
{
    const bool semChaves = c.takeFlag(QStringLiteral("--sem-chaves"));
    const QString pasta = pastaDaMidia(c);
    c.positional(0, 0, {});
    const entrega::LeituraMidia leitura = entrega::lerMidia(pasta, !semChaves);
    for (const auto &[tabela, registros] : leitura.contagens)
        c.out() << tabela << ' ' << registros << '\n';
    c.out() << (leitura.utilizavel ? "Tabelas utilizáveis." : "Tabelas inutilizáveis.") << '\n';
    return leitura.utilizavel ? Ok : Negative;
}

} // namespace

QList<Command> deliveryCommands()
{
    return {
        {QStringLiteral("ler-disquete"), QStringLiteral("(--unidade A|B | --pasta DIR) [--sem-chaves]"),
         QStringLiteral("verifica as tabelas de um disquete de entrega e conta seus registros"),
         Needs::DataFolder, lerDisquete},
    };
}

} // namespace diads::cli
