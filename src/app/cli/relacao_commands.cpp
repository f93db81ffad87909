#include "app/cli/argumentos_midia.h"
#include "app/cli/command_groups.h"

#include "delivery/relacao_midia.h"
#include "reports/tabelas_recibo.h"

namespace diads::cli {

namespace {

// "relacao": the relation of a medium's declarations into a PDF, and its lines
// and totals on stdout.
int relacao(CliContext &c)
{
    const QString pdf = exigirPdf(c);
    const bool enviados = c.takeFlag(QStringLiteral("--enviados"));
    const QString pasta = pastaDaMidia(c);
    c.positional(0, 0, {});
    entrega::EmissaoMidia emissao(c.prompter());
    const auto relacao = emissao.emitirRelacao(
        pasta, enviados ? entrega::ModoRelacao::Enviados : entrega::ModoRelacao::Gravados, impressaoPdf(pdf));
    if (!relacao)
        return Negative;
    for (const reports::LinhaRelacao &l : relacao->linhas)
        c.out() << l.inscricao << '\t' << l.razaoSocial << '\t' << l.periodo << '\t' << l.tipo << '\n';
    for (const auto &[rotulo, total] : reports::itensSumario(relacao->totais))
        c.out() << rotulo << ": " << total << '\n';
    return Ok;
}

// "recibos": one receipt of every declaration of a generated medium (or, with
// --internet, of the archive on a sent one) into a PDF, one line per receipt.
int recibos(CliContext &c)
{
    const QString pdf = exigirPdf(c);
    const bool internet = c.takeFlag(QStringLiteral("--internet"));
    const QString pasta = pastaDaMidia(c);
    c.positional(0, 0, {});
    reports::TabelasRecibo tabelas(c.database());
    entrega::EmissaoMidia emissao(c.prompter());
    const auto emitidos =
        emissao.emitirRecibos(pasta, tabelas, impressaoPdf(pdf),
                              internet ? entrega::ModoRelacao::Enviados : entrega::ModoRelacao::Gravados);
    if (!emitidos)
        return Negative;
    for (const reports::ReciboEmitido &e : *emitidos)
        c.out() << e.titulo << '\t' << e.inscricao << '\t' << e.referencia << '\t' << e.codigo << '\n';
    return Ok;
}

} // namespace

QList<Command> relacaoCommands()
{
    return {
        {QStringLiteral("relacao"),
         QStringLiteral("(--unidade A|B [--enviados] | --pasta DIR) --pdf ARQUIVO"),
         QStringLiteral("grava em PDF a relação dos documentos de um disquete de entrega"), Needs::DataFolder,
         relacao},
        {QStringLiteral("recibos"),
         QStringLiteral("(--unidade A|B [--internet] | --pasta DIR) --pdf ARQUIVO"),
         QStringLiteral("grava em PDF os recibos dos documentos de um disquete de entrega"),
         Needs::DataFolder, recibos},
    };
}

} // namespace diads::cli
