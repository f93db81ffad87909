#include "app/cli/cafe_commands.h"
#include "app/cli/command_groups.h"
#include "app/cli/documento_argumentos.h"
#include "app/cli/ds_commands.h"
#include "app/cli/relatorio_cli.h"

#include "cafe/verificacao_cafe.h"
#include "dia/exibicao_dia.h"
#include "dia/verificacao_dia.h"
#include "dia/verificacao_mes.h"
#include "documents/documento_ref.h"

namespace diads::cli {

namespace {

// "mostrar IE MM/AAAA [--tipo dia|ds|cafe]": the stored DIA-ICMS/DS declaration
// (or DS-MEE/EPPE, or coffee declaration) as its form shows it. It changes nothing.
int mostrar(CliContext &c)
{
    const DocumentoRef doc = lerDocumento(c);
    if (doc.tipo == TipoDocumento::DsMee)
        return mostrarDs(c, doc);
    if (doc.tipo == TipoDocumento::Cafe)
        return mostrarCafe(c, doc);
    if (doc.tipo != TipoDocumento::Dia)
        throw UsageError{QStringLiteral("tipo de documento sem formulário nesta versão")};
    for (const QString &linha : dia::exibirDeclaracao(c.database(), doc.nrInscEst, doc.mes))
        c.out() << linha << '\n';
    return Ok;
}

// "verificar --mes MM/AAAA": every declaration of the month of every kind, each
// as a summary line (IE, kind, errors, observations) followed by its report,
// then the counts.
int verificarMes(CliContext &c, const QString &texto)
{
    c.positional(0, 0, {});
    const std::optional<MesReferencia> mes =
        MesReferencia::fromMMAAAA(NormalizarReferencia(mesNaMascara(texto)));
    if (!mes)
        throw UsageError{QStringLiteral("Referência inválida: %1 (MM/AAAA)").arg(texto)};
    int comErros = 0;
    QList<VerificacaoDeclaracao> verificadas = dia::verificarMes(c.database(), *mes);
    verificadas << cafe::verificarMesCafe(c.database(), *mes);
    ordenarPorInscricao(verificadas);
    for (const VerificacaoDeclaracao &v : verificadas) {
        c.out() << v.inscricao << '\t' << rotuloCurto(v.especie).trimmed()
                << "\tErros: " << v.relatorio.contadorErros()
                << "\tObservações: " << v.relatorio.contadorObservacoes() << '\n';
        for (const QString &linha : v.relatorio.linhas())
            c.out() << linha << '\n';
        if (v.relatorio.contadorErros() > 0)
            ++comErros;
    }
    c.out() << "Declarações de " << mes->toMMAAAA() << ": " << verificadas.size()
            << "\tcom erros: " << comErros << "\tsem erros: " << verificadas.size() - comErros << '\n';
    return comErros > 0 ? Negative : Ok;
}

// "verificar IE MM/AAAA [--tipo dia|ds|cafe]": the pending verification of one
// DIA-ICMS/DS (or DS-MEE/EPPE, or coffee declaration) as diskette generation
// runs it (corrections posted), printed as the report window lists it. Exit 1 when it has errors, 2
// when it does not exist.
int verificar(CliContext &c)
{
    const QString mes = c.takeOption(QStringLiteral("--mes"));
    if (!mes.isEmpty())
        return verificarMes(c, mes);
    const DocumentoRef doc = lerDocumento(c);
    if (doc.tipo == TipoDocumento::DsMee)
        return verificarDs(c, doc);
    if (doc.tipo == TipoDocumento::Cafe)
        return verificarCafe(c, doc);
    if (doc.tipo != TipoDocumento::Dia)
        throw UsageError{QStringLiteral("tipo de documento sem verificação nesta versão")};
    return imprimirRelatorio(c, dia::verificarDeclaracaoDia(c.database(), doc.nrInscEst, doc.mes.toMMAAAA()),
                             QStringLiteral("Não existe DIA-ICMS/DS de %1 na referência %2.")
                                 .arg(doc.nrInscEst, doc.mes.toMMAAAA()));
}

} // namespace

QList<Command> diaCommands()
{
    return {
        {QStringLiteral("mostrar"), QStringLiteral("IE MM/AAAA [--tipo dia|ds|cafe]"),
         QStringLiteral("mostra a DIA-ICMS/DS (DS-MEE/EPPE, café) gravada como o formulário a exibe"),
         Needs::DataFolder, mostrar},
        {QStringLiteral("verificar"), QStringLiteral("IE MM/AAAA [--tipo dia|ds|cafe] | --mes MM/AAAA"),
         QStringLiteral(
             "verifica pendências da declaração (corrige os campos derivados); --mes: todas do mês"),
         Needs::DataFolder, verificar},
    };
}

} // namespace diads::cli
