#include "app/cli/command_groups.h"

#include "delivery/leitura_midia.h"
#include "delivery/pastas_entrega.h"

#include <QDir>
#include <QFileInfo>

namespace diads::cli {

namespace {

// The medium's folder: --unidade A|B (or any mapped drive) or --pasta DIR.
QString pastaDaMidia(CliContext &c)
{
    const QString unidade = c.takeOption(QStringLiteral("--unidade"));
    const QString pasta = c.takeOption(QStringLiteral("--pasta"));
    if (unidade.isEmpty() == pasta.isEmpty())
        throw UsageError{QStringLiteral("informe --unidade ou --pasta")};
    QString local = pasta;
    if (!unidade.isEmpty()) {
        const QChar letra = entrega::letraDaUnidade(unidade);
        if (letra.isNull() || letra == QLatin1Char('C'))
            throw UsageError{QStringLiteral("unidade inválida: %1").arg(unidade)};
        local = entrega::pastaDaUnidade(letra);
    }
    if (!QFileInfo(local).isDir())
        throw NotFound(QStringLiteral("Não há disco em %1.").arg(QDir::toNativeSeparators(local)));
    return local;
}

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
