#include "app/cli/command_groups.h"
#include "app/cli/documento_argumentos.h"

#include "core/money.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "registry/cadastro_contribuintes.h"
#include "registry/mes_tabela.h"
#include "registry/tabela_vrte.h"

namespace diads::cli {

namespace {

// One line per taxpayer, in the register's order: IE, razão social, "Doc.".
int contribuintes(CliContext &c)
{
    c.positional(0, 0, {});
    for (const Contribuinte &t : CadastroContribuintes(c.database()).lista())
        c.out() << t.nrInscEst << '\t' << t.dsRazaoSoc << '\t' << t.doc() << '\n';
    return Ok;
}

// The value column as typed in the grid: decimal comma; empty is not filled.
Money lerValor(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    const std::optional<double> valor = parseMoney(texto);
    if (!valor)
        throw UserError(QString::fromUtf8(kTituloAplicacao),
                        QStringLiteral("'%1' não é um valor de ponto flutuante válido.").arg(texto));
    return Money(*valor);
}

// "vrte": one line per month. "vrte definir MM/AAAA VALOR": a new month is a new
// row, an existing month changes its value, under the grid's rules.
int vrte(CliContext &c)
{
    const QStringList &args = c.positional(0, 3, {});
    if (!args.isEmpty() && (args.first() != QLatin1String("definir") || args.size() != 3))
        throw UsageError{QStringLiteral("use 'vrte' ou 'vrte definir MM/AAAA VALOR'")};
    TabelaVrte tabela(c.database());
    if (args.isEmpty()) {
        for (const Vrte &v : tabela.meses())
            c.out() << exibirMesTabela(v.aammRef) << '\t'
                    << formatValue(QString::fromLatin1(kFormatoVrteExibicao), v.vlUfir) << '\n';
        return Ok;
    }
    const QString aammRef = digitarMesTabela(mesNaMascara(args.at(1)));
    const Money valor = lerValor(args.at(2));
    const std::optional<QString> mesInicioEdicao =
        tabela.existe(aammRef) ? std::optional<QString>(aammRef) : std::nullopt;
    tabela.gravar({aammRef, valor}, mesInicioEdicao);
    c.out() << exibirMesTabela(aammRef) << '\t'
            << formatValue(QString::fromLatin1(kFormatoVrteExibicao), valor) << '\n';
    return Ok;
}

} // namespace

QList<Command> registryCommands()
{
    return {
        {QStringLiteral("contribuintes"),
         {},
         QStringLiteral("lista os contribuintes: inscrição, razão social e documentos"),
         Needs::DataFolder,
         contribuintes},
        {QStringLiteral("vrte"), QStringLiteral("[definir MM/AAAA VALOR]"),
         QStringLiteral("lista a tabela de VRTE, ou grava o valor de um mês"), Needs::DataFolder, vrte},
    };
}

} // namespace diads::cli
