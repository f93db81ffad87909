/*
 * Implements "ler-disquete", which checks a delivery medium's tables and counts their records, and
 * "gerar-disquete", which builds the month's delivery disk or ZEB file. gerarDisquete drives
 * entrega::GeracaoDisquete in order: it builds the month's list, either prints it or picks the
 * entries, sets the ZEB parameters and the print callbacks, then generates. The PDF canvases are
 * created on demand by a callback, and they are owned here so they outlive the generation. A PDF
 * that was requested but came out empty turns a successful generation into an error.
 */
#include "app/cli/argumentos_midia.h"
#include "app/cli/command_groups.h"

#include "core/progress.h"
#include "delivery/geracao/geracao_disquete.h"
#include "delivery/leitura_midia.h"
#include "delivery/pastas_entrega.h"
#include "internet/gravacao_disquete.h"
#include "reports/pdf_canvas.h"

#include <QDir>
#include <QFileInfo>

#include <limits>
#include <memory>

namespace diads::cli {

namespace {

int lerDisquete(CliContext &c)
{
    // Taken before pastaDaMidia and positional(), so that neither of them sees the flag.
    const bool semChaves = c.takeFlag(QStringLiteral("--sem-chaves"));
    const QString pasta = pastaDaMidia(c);
    c.positional(0, 0, {});
    const entrega::LeituraMidia leitura = entrega::lerMidia(pasta, !semChaves);
    for (const auto &[tabela, registros] : leitura.contagens)
        c.out() << tabela << ' ' << registros << '\n';
    c.out() << (leitura.utilizavel ? "Tabelas utilizáveis." : "Tabelas inutilizáveis.") << '\n';
    // The counts are printed either way; only the exit status depends on whether the tables can be
    // used.
    return leitura.utilizavel ? Ok : Negative;
}

bool ehDia(EspecieDocumento e)
{
    // These three kinds answer to ":dia"; ":ds" matches only DsMee, and ":cafe" matches only Cafe.
    return e == EspecieDocumento::DiaIcms || e == EspecieDocumento::Ds || e == EspecieDocumento::DsIndustria;
}

// Keeps only digits, so inscriptions compare equal regardless of punctuation; for example,
// "08.123.456-7" and "081234567" match.
QString soDigitos(const QString &texto)
{
    QString d;
    for (const QChar ch : texto) {
        if (ch.isDigit())
            d += ch;
    }
    return d;
}

// The entries named by "IE" (every document of the taxpayer) or "IE:dia|ds|cafe".
QList<int> selecionar(const QList<entrega::EntradaGeracao> &entradas, const QStringList &nomes)
{
    QList<int> indices;
    for (const QString &nome : nomes) {
        const QString ie = nome.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon, so "IE:dia:x" gives "dia:x", which is refused as a
        // type.
        const QString tipo = nome.section(QLatin1Char(':'), 1);
        if (!tipo.isEmpty() && tipo != QLatin1String("dia") && tipo != QLatin1String("ds") &&
            tipo != QLatin1String("cafe"))
            throw UsageError{QStringLiteral("tipo inválido: %1 (dia, ds ou cafe)").arg(tipo)};
        bool achou = false;
        for (int i = 0; i < entradas.size(); ++i) {
            const entrega::EntradaGeracao &e = entradas.at(i);
            // An argument with no digits never matches, which ends in NotFound below.
            if (soDigitos(e.inscricao) != soDigitos(ie) || soDigitos(ie).isEmpty())
                continue;
            if ((tipo == QLatin1String("dia") && !ehDia(e.especie)) ||
                (tipo == QLatin1String("ds") && e.especie != EspecieDocumento::DsMee) ||
                (tipo == QLatin1String("cafe") && e.especie != EspecieDocumento::Cafe))
                continue;
            achou = true;
            // The indices keep the order of their first match, and an entry named twice is added
            // only once.
            if (!indices.contains(i))
                indices << i;
        }
        // Every name must select at least one entry of the month, or nothing is generated.
        if (!achou)
            throw NotFound(QStringLiteral("Documento não encontrado no mês: %1").arg(nome));
    }
    return indices;
}

int gerarDisquete(CliContext &c)
{
    const bool listar = c.takeFlag(QStringLiteral("--listar"));
    const bool zeb = c.takeFlag(QStringLiteral("--zeb"));
    const bool todos = c.takeFlag(QStringLiteral("--todos"));
    const QString unidade = c.takeOption(QStringLiteral("--unidade"));
    const QString recibos = c.takeOption(QStringLiteral("--recibos"));
    const QString relacao = c.takeOption(QStringLiteral("--relacao"));
    // The first argument is the month; any further arguments are the document names.
    const QStringList args =
        c.positional(1, std::numeric_limits<qsizetype>::max(), QStringLiteral("MM/AAAA e documentos"));
    if (!listar && todos == (args.size() > 1))
        throw UsageError{QStringLiteral("informe --todos ou as inscrições dos documentos")};

    NoProgress progresso;
    entrega::GeracaoDisquete geracao(c.database(), c.prompter(), progresso,
                                     zeb ? entrega::ModoGeracao::Zeb : entrega::ModoGeracao::Disquete);
    geracao.montarLista(args.first());
    if (listar) {
        for (const QString &texto : geracao.textosLista())
            c.out() << texto << '\n';
        // An empty list for the month exits with Negative, even though it was printed.
        return geracao.entradas().isEmpty() ? Negative : Ok;
    }

    entrega::PedidoGeracao pedido;
    // The drive is checked by the generation itself, with its message.
    pedido.unidade = unidade.isEmpty() ? QChar(QLatin1Char('A')) : entrega::letraDaUnidade(unidade);
    // A letter that cannot be recognised becomes '?' and is passed on; the interrupted-recording
    // check runs only for a real letter.
    if (pedido.unidade.isNull())
        pedido.unidade = QLatin1Char('?');
    else
        internet::retomarGravacaoNaUnidade(pedido.unidade, c.prompter());
    pedido.grupoInteiro = todos;
    if (!todos)
        pedido.selecionadas = selecionar(geracao.entradas(), args.mid(1));
    pedido.recibos = !recibos.isEmpty();
    pedido.relacao = !relacao.isEmpty();
    geracao.definirParametrosZeb(entrega::lerParametrosZeb());
    geracao.definirEsperaZeb(0);
    // Owned here rather than by the callback, so the canvases survive until the file-size check
    // after gerar.
    std::unique_ptr<reports::PdfCanvas> pdfRecibos;
    std::unique_ptr<reports::PdfCanvas> pdfRelacao;
    // The first callback creates the canvas for the requested document kind and returns a raw
    // pointer; the second finishes whichever canvases were created.
    geracao.definirImpressao(
        [&](entrega::GeracaoDisquete::Impresso impresso) -> reports::Canvas * {
            const bool ehRecibo = impresso == entrega::GeracaoDisquete::Impresso::Recibos;
            std::unique_ptr<reports::PdfCanvas> &pdf = ehRecibo ? pdfRecibos : pdfRelacao;
            pdf = std::make_unique<reports::PdfCanvas>(ehRecibo ? recibos : relacao);
            return pdf.get();
        },
        // The files are whole before the success message.
        [&] {
            for (reports::PdfCanvas *pdf : {pdfRecibos.get(), pdfRelacao.get()})
                if (pdf)
                    pdf->finish();
        });
    const entrega::ResultadoGeracao r = geracao.gerar(pedido);
    if (r.situacao != entrega::ResultadoGeracao::Situacao::Gerada)
        return Negative;
    // Only PDFs that were asked for are checked; a size of zero means the file is missing or
    // empty.
    for (const QString &arquivo : {recibos, relacao}) {
        if (arquivo.isEmpty())
            continue;
        if (QFileInfo(arquivo).size() <= 0)
            throw UserError(QStringLiteral("Erro"),
                            QStringLiteral("Não foi possível gravar ") + arquivo + QLatin1Char('.'));
    }
    // Each generated document is printed as the first 21 characters of its entry text, followed by
    // its code.
    for (const entrega::DocumentoGerado &d : r.documentos)
        c.out() << d.entrada.texto().left(21) << ' ' << d.codigo << '\n';
    return Ok;
}

} // namespace

QList<Command> deliveryCommands()
{
    return {
        {QStringLiteral("ler-disquete"), QStringLiteral("(--unidade A|B | --pasta DIR) [--sem-chaves]"),
         QStringLiteral("verifica as tabelas de um disquete de entrega e conta seus registros"),
         Needs::DataFolder, lerDisquete},
        {QStringLiteral("gerar-disquete"),
         QStringLiteral(
             "MM/AAAA [--unidade A|B] [--zeb] (--todos | IE[:dia|ds|cafe]...) [--recibos FILE.pdf] "
             "[--relacao FILE.pdf] | MM/AAAA --listar"),
         QStringLiteral("gera o disquete de entrega (ou o arquivo ZEB) com os documentos do mês"),
         Needs::DataFolder, gerarDisquete},
    };
}

} // namespace diads::cli
