/*
 * Implements the "dua" command, which builds a filled payment document either from typed options
 * (--avulso) or from a due-date line of a stored DIA-ICMS/DS or DS-MEE/EPPE. Tables read from the
 * database check the municipality and revenue codes and feed the form's box rules. The optional
 * boxes are taken from the arguments first, then applied on top of whichever source was built. The
 * document is then printed to the PDF, and its printed boxes are listed on stdout, one per line.
 * Every failure is raised as UsageError, NotFound or UserError, so Ok is returned only after the
 * whole path succeeds.
 */
#include "app/cli/command_groups.h"
#include "app/cli/documento_argumentos.h"

#include "core/titulo.h"
#include "core/user_error.h"
#include "dia/declaracao_dia.h"
#include "dia/documento_dia.h"
#include "dia/documento_ds.h"
#include "dia/vrte_mes.h"
#include "dua/impressao_dua.h"
#include "dua/mensagens_dua.h"
#include "dua/preenchimento_dua.h"
#include "reports/pdf_canvas.h"

#include <QFileInfo>

#include <optional>

namespace diads::cli {

namespace {

using dua::CampoDua;
using dua::PreenchimentoDua;

// An option the form needs.
QString exigir(CliContext &c, const QString &flag)
{
    // An option given with an empty value counts as missing too.
    const QString valor = c.takeOption(flag);
    if (valor.isEmpty())
        throw UsageError{QStringLiteral("informe %1").arg(flag)};
    return valor;
}

// The blank DUA filled from the options, each value through the exit rule of its box.
PreenchimentoDua avulso(CliContext &c, const dua::TabelasDua &tabelas)
{
    PreenchimentoDua p(tabelas);
    p.digitarRazaoSocial(exigir(c, QStringLiteral("--razao")));
    p.digitarEndereco(exigir(c, QStringLiteral("--endereco")));
    const QString municipio = exigir(c, QStringLiteral("--municipio"));
    // The code is checked against the tables first, so an unknown municipality becomes a usage
    // error before it reaches the form's choice.
    if (!tabelas.municipio(municipio))
        throw UsageError{QStringLiteral("município desconhecido: %1").arg(municipio)};
    p.escolherMunicipio(municipio);
    p.sairTelefone(exigir(c, QStringLiteral("--telefone")));
    p.sairReferencia(exigir(c, QStringLiteral("--referencia")));
    p.sairVencimento(exigir(c, QStringLiteral("--vencimento")));
    p.escolherTipo(exigir(c, QStringLiteral("--tipo-id")));
    p.sairIdentificacao(exigir(c, QStringLiteral("--identificacao")));
    // Hyphens are dropped before the lookup, so "1234-5" is compared as "12345" against the table
    // codes.
    const QString receita = exigir(c, QStringLiteral("--receita")).remove(QLatin1Char('-'));
    const bool conhecida = std::any_of(tabelas.receitas.cbegin(), tabelas.receitas.cend(),
                                       [&](const dia::CodigoReceita &r) { return r.codigo == receita; });
    if (!conhecida)
        throw UsageError{QStringLiteral("código de receita desconhecido: %1").arg(receita)};
    p.escolherCodigoReceita(receita);
    // The value goes through the Receita box's exit rule. The credit box is filled only when
    // --credito is given.
    p.sairValor(CampoDua::Receita, exigir(c, QStringLiteral("--valor")));
    const QString credito = c.takeOption(QStringLiteral("--credito"));
    if (!credito.isEmpty())
        p.sairValor(CampoDua::Credito, credito);
    // In the blank form nothing positional may remain.
    c.positional(0, 0, {});
    return p;
}

// The DUA of a due-date line of a stored DIA-ICMS/DS (lines 40 to 47) or
// DS-MEE/EPPE (lines 45 to 52, line 45 holding campo 29).
PreenchimentoDua daLinha(CliContext &c, const dua::TabelasDua &tabelas)
{
    bool ok = false;
    // ok stays false for text that is not a number. It is judged together with the range once the
    // kind is known, because the range depends on it.
    const int linha = exigir(c, QStringLiteral("--linha")).toInt(&ok);
    const DocumentoRef doc = lerDocumento(c);
    if (doc.tipo != TipoDocumento::Dia && doc.tipo != TipoDocumento::DsMee)
        throw UsageError{QStringLiteral("a DUA por linha de vencimento está disponível para a DIA-ICMS/DS "
                                        "(--tipo dia) e a DS-MEE/EPPE (--tipo ds)")};
    const bool ds = doc.tipo == TipoDocumento::DsMee;
    const int primeira = ds ? 45 : 40;
    if (!ok || linha < primeira || linha > primeira + 7)
        throw UsageError{QStringLiteral("--linha deve ser uma linha de vencimento, de %1 a %2")
                             .arg(primeira)
                             .arg(primeira + 7)};
    // Built once and thrown by whichever branch finds no stored declaration.
    const NotFound naoEncontrado(
        QStringLiteral("Documento não encontrado: %1 %2 (%3).")
            .arg(doc.nrInscEst, doc.mes.toMMAAAA(), DocumentoRef::nomeTipo(doc.tipo)));
    if (ds) {
        const std::optional<dia::DeclaracaoDs> declaracao =
            dia::DeclaracaoDs::ler(c.database(), doc.nrInscEst, doc.mes.toAAAAMM());
        if (!declaracao)
            throw naoEncontrado;
        // The DS calculation needs the month's VRTE. When none is stored, 0.0 is used in its
        // place.
        const dia::CalculoDs calculo =
            dia::calcularDs(*declaracao, dia::vrteDoMes(c.database(), doc.mes).value_or(0.0),
                            dia::FaixasDs::ler(c.database()));
        return PreenchimentoDua::daLinha(tabelas,
                                         dia::dadosDua(*declaracao, calculo, doc.nrInscEst, doc.mes, linha));
    }
    const std::optional<dia::DeclaracaoDia> declaracao =
        dia::DeclaracaoDia::ler(c.database(), doc.nrInscEst, doc.mes.toMMAAAA());
    if (!declaracao)
        throw naoEncontrado;
    // The DIA-ICMS/DS line data comes from the declaration alone, with no separate calculation
    // step.
    return PreenchimentoDua::daLinha(tabelas, dia::dadosDua(*declaracao, doc.nrInscEst, doc.mes, linha));
}

// "dua": fills in the payment document, blank (--avulso) or from a due-date line,
// prints its boxes as printed (NN, title, value) and writes both copies to a PDF.
int dua(CliContext &c)
{
    const QString pdf = exigir(c, QStringLiteral("--pdf"));
    const bool ehAvulso = c.takeFlag(QStringLiteral("--avulso"));
    // The boxes the user can still type on either form.
    const std::pair<const char *, CampoDua> opcionais[] = {{"--documento", CampoDua::DocumentoDebito},
                                                           {"--multas", CampoDua::Multas},
                                                           {"--juros", CampoDua::Juros},
                                                           {"--atualizacao", CampoDua::Atualizacao},
                                                           {"--funres", CampoDua::Funres},
                                                           {"--informacoes", CampoDua::Informacoes}};
    // These options are taken before either source is built, so they are already consumed when
    // avulso checks for leftover arguments.
    QList<std::pair<CampoDua, QString>> digitados;
    for (const auto &[flag, campo] : opcionais) {
        const QString v = c.takeOption(QString::fromLatin1(flag));
        if (!v.isEmpty())
            digitados << std::pair{campo, v};
    }

    const dua::TabelasDua tabelas = dua::TabelasDua::ler(c.database());
    // Both sources throw rather than return empty, so p always holds a value below.
    std::optional<PreenchimentoDua> p = ehAvulso ? avulso(c, tabelas) : daLinha(c, tabelas);
    // The document and information texts are always typed. Any other box must be editable on this
    // form, otherwise the FUNRES code message is raised.
    for (const auto &[campo, v] : digitados) {
        if (campo == CampoDua::DocumentoDebito)
            p->digitarDocumentoDebito(v);
        else if (campo == CampoDua::Informacoes)
            p->digitarInformacoes(v);
        else if (!p->editavel(campo))
            throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(dua::kMsgCodigoFunres));
        else
            p->sairValor(campo, v);
    }

    reports::PdfCanvas canvas(pdf);
    // The closure closes the PDF and treats a file of zero size as not written, turning it into a
    // UserError titled "Erro".
    p->imprimir(canvas, c.prompter(), [&] {
        canvas.finish();
        if (QFileInfo(pdf).size() <= 0)
            throw UserError(QStringLiteral("Erro"),
                            QStringLiteral("Não foi possível gravar ") + pdf + QLatin1Char('.'));
    });
    // Each box prints its number as two zero-padded digits (5 becomes "05"). Carriage returns are
    // removed and line feeds become spaces, so a multi-line box stays on one output line.
    for (const dua::CaixaImpressa &caixa : dua::caixasImpressas(p->dua())) {
        QString v = caixa.valor;
        v.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
        c.out() << QStringLiteral("%1").arg(caixa.numero, 2, 10, QLatin1Char('0')) << '\t' << caixa.titulo
                << '\t' << v << '\n';
    }
    return Ok;
}

} // namespace

// Registers "dua" as needing the data folder. Its usage text lists both the due-date-line form and
// the --avulso form.
QList<Command> duaCommands()
{
    return {
        {QStringLiteral("dua"),
         QStringLiteral("IE MM/AAAA [--tipo dia|ds] --linha NN [--documento TEXTO] [--multas V] [--juros V] "
                        "[--atualizacao V] [--funres V] [--informacoes TEXTO] --pdf ARQUIVO | --avulso "
                        "--razao TEXTO --endereco TEXTO --municipio CODIGO --telefone TEXTO --referencia "
                        "MM/AAAA --vencimento DD/MM/AAAA --tipo-id 1..4 --identificacao TEXTO --receita "
                        "CODIGO --valor V [--credito V] [...] --pdf ARQUIVO"),
         QStringLiteral("preenche a DUA (de uma linha de vencimento ou avulsa) e grava em PDF"),
         Needs::DataFolder, dua}};
}

} // namespace diads::cli
