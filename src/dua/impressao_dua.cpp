/*
 * Draws the two copies of the DUA payment form and lists its boxes. The fixed table kCaixas gives
 * each of the 21 boxes its outline and value anchor, relative to a copy's top row. valorDaCaixa
 * turns a Dua into the text of each box. desenharCopia draws the header, every box and its value
 * at a given top row. desenharDua places two copies kDistanciaCopias apart, and imprimirDua wraps
 * them in one report job. linhasInformacoes wraps the box 06 memo with a width measure the caller
 * passes in, so it can run without a canvas.
 */
#include "dua/impressao_dua.h"

#include "dia/codigos_receita.h"
#include "dua/formatos_dua.h"
#include "reports/canvas.h"
#include "reports/report_job.h"
#include "reports/standard_header.h"

namespace diads::dua {

using reports::Canvas;
using reports::FontStyle;
using reports::GridPoint;
using reports::PenStyle;

namespace {

enum class Alinhamento
{
    Esquerda,
    // Esquerda starts the value at vx; Direita ends it at vx through drawTextRight.
    Direita // at the column x of the value
};

// One box of a copy: its outline, title and where its value goes (rows relative
// to the copy's top).
struct Caixa
{
    int numero;
    const char *titulo;
    // Outline corners in grid units; the y values are added to the copy's top row.
    int x1, y1, x2, y2;
    // Shaded boxes are filled light grey, and their title gets the same background.
    bool sombreada;
    // Anchor of the value. Box 07 is skipped before its anchor is read, so its 0,0 is never used.
    int vx, vy;
    Alinhamento alinhamento;
    // Font size and style of the value only; titles always use size 4 regular.
    int tamanho;
    FontStyle estilo;
};

// Short aliases that keep each table row on one line.
constexpr FontStyle R = FontStyle::Regular;
constexpr FontStyle B = FontStyle::Bold;
constexpr Alinhamento E = Alinhamento::Esquerda;
constexpr Alinhamento D = Alinhamento::Direita;

// In number order; the title printed is "NN - " + titulo.
const Caixa kCaixas[] = {
    {1, "NOME OU RAZÃO SOCIAL", 1, 8, 130, 13, false, 2, 9, E, 9, R},
    {2, "ENDEREÇO", 1, 13, 130, 18, false, 2, 14, E, 8, R},
    {3, "MUNICÍPIO", 1, 18, 90, 23, false, 2, 19, E, 9, R},
    {4, "UF", 90, 18, 100, 23, false, 92, 19, E, 9, R},
    {5, "TELEFONE", 100, 18, 130, 23, false, 102, 19, E, 9, R},
    {6, "INFORMAÇÕES COMPLEMENTARES", 1, 23, 70, 63, false, 2, kInformacoesPrimeiraLinha, E, 6, R},
    {7, "CARIMBO DO CONTRIBUINTE", 70, 23, 130, 63, false, 0, 0, E, 9, R},
    {8, "REFERÊNCIA (MÊS/ANO)", 130, 8, 170, 13, false, 132, 9, E, 9, R},
    {9, "DATA DE VENCIMENTO", 170, 8, 200, 13, true, 172, 9, E, 9, R},
    {10, "TIPO", 130, 13, 140, 18, false, 132, 14, E, 9, R},
    {11, "IDENTIFICAÇÃO (N° CPF, CGC, I. EST., RENAVAM)", 140, 13, 200, 18, false, 142, 14, E, 9, R},
    {12, "CÓDIGO DA RECEITA", 130, 18, 150, 23, true, 132, 19, E, 9, R},
    {13, "CÓDIGO DO MUNICÍPIO", 150, 18, 200, 23, false, 152, 19, E, 9, R},
    {14, "N° DOCUMENTO DO DÉBITO", 130, 23, 200, 28, false, 132, 24, E, 9, R},
    {15, "VALOR DA RECEITA", 130, 28, 200, 33, false, 199, 29, D, 9, B},
    {16, "MULTAS", 130, 33, 200, 38, false, 199, 34, D, 9, R},
    {17, "JUROS", 130, 38, 200, 43, false, 199, 39, D, 9, R},
    {18, "ATUALIZAÇÃO", 130, 43, 200, 48, false, 199, 44, D, 9, R},
    {19, "VALOR DO CRÉDITO", 130, 48, 200, 53, false, 199, 49, D, 9, R},
    {20, "TOTAL A RECOLHER", 130, 53, 200, 58, false, 199, 54, D, 9, B},
    {21, "VALOR DO FUNRES - 5%", 130, 58, 200, 63, false, 199, 59, D, 9, R},
};

// Box 07 falls to default and yields an empty string. Box 06 yields the raw memo here, while
// desenharCopia wraps it instead of calling this.
QString valorDaCaixa(int numero, const Dua &d)
{
    switch (numero) {
    case 1:
        return d.razaoSocial;
    case 2:
        return d.endereco;
    case 3:
        return d.municipio;
    case 4:
        return d.uf;
    case 5:
        return telefoneImpresso(d.telefone);
    case 6:
        return d.informacoes;
    case 8:
        return d.referencia;
    case 9:
        return d.vencimento;
    case 10:
        return d.tipo;
    case 11:
        return identificacaoImpressa(d.tipo, d.identificacao);
    case 12:
        return dia::exibirCodigoReceita(d.codigoReceita);
    case 13:
        return codigoMunicipioImpresso(d.codigoMunicipio);
    case 14:
        return d.documentoDebito;
    case 15:
        return valorDua(d.receita);
    case 16:
        return valorDua(d.multas);
    case 17:
        return valorDua(d.juros);
    case 18:
        return valorDua(d.atualizacao);
    case 19:
        return valorDua(d.credito);
    case 20:
        return valorDua(d.total);
    case 21:
        return valorDua(d.funres);
    default:
        return {};
    }
}

// Zero-padded to two digits: 5 gives "05", 21 stays "21".
QString numeroCaixa(int numero)
{
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

// topo is added to every row, so the same table draws the first copy at 0 and the second at
// kDistanciaCopias.
void desenharCopia(Canvas &canvas, const Dua &dua, int topo)
{
    canvas.setFont(10, FontStyle::Bold);
    canvas.drawText({11, topo + 1}, QString::fromUtf8(reports::kGoverno));
    canvas.setFont(10, FontStyle::Regular);
    canvas.drawText({11, topo + 4}, QString::fromUtf8(reports::kSecretaria));
    canvas.setFont(12, FontStyle::Bold);
    canvas.drawTextRight({200, topo + 2}, QStringLiteral("DOCUMENTO ÚNICO de ARRECADAÇÃO - DUA"));

    canvas.setPen(PenStyle::Solid);
    for (const Caixa &c : kCaixas) {
        const GridPoint de{c.x1, topo + c.y1};
        const GridPoint ate{c.x2, topo + c.y2};
        // The fill comes before drawRect so the outline is drawn over the grey.
        if (c.sombreada)
            canvas.fillRect(de, ate, reports::kLightGrey);
        canvas.drawRect(de, ate);
        // The text background follows the box, so the title does not paint a white strip across a
        // shaded box.
        canvas.setTextBackground(c.sombreada ? reports::kLightGrey : reports::kWhite);
        canvas.setFont(4, FontStyle::Regular);
        canvas.drawText({c.x1 + 1, topo + c.y1, 0, 2},
                        numeroCaixa(c.numero) + QStringLiteral(" - ") + QString::fromUtf8(c.titulo));
        // The taxpayer's stamp box gets its title only; its area stays empty.
        if (c.numero == 7)
            continue;
        canvas.setFont(c.tamanho, c.estilo);
        // The memo is wrapped to kInformacoesLargura scaled by canvas.unitX(). Line k goes at row
        // topo + 30 + 2k, so the 15th line (k = 14) sits at topo + 58, inside the box that ends at
        // row 63.
        if (c.numero == 6) {
            const auto largura = [&canvas](const QString &t) { return canvas.textWidth(t); };
            const QStringList linhas =
                linhasInformacoes(dua.informacoes, kInformacoesLargura * canvas.unitX(), largura);
            for (qsizetype k = 0; k < linhas.size(); ++k)
                canvas.drawText({c.vx, topo + c.vy + kInformacoesPasso * int(k)}, linhas.at(k));
            continue;
        }
        const QString valor = valorDaCaixa(c.numero, dua);
        // An empty value draws nothing, which leaves the box blank.
        if (valor.isEmpty())
            continue;
        if (c.alinhamento == Alinhamento::Direita)
            canvas.drawTextRight({c.vx, topo + c.vy}, valor);
        else
            canvas.drawText({c.vx, topo + c.vy}, valor);
    }
    // Resets the background so the footer text is not drawn on grey.
    canvas.setTextBackground(reports::kWhite);

    canvas.setFont(7, FontStyle::Regular);
    canvas.drawText({130, topo + 65}, QStringLiteral("AUTENTICAÇÃO MECÂNICA"));
    // Dotted line at row 79, just above the second copy's top row at 80.
    canvas.setPen(PenStyle::Dotted);
    canvas.drawLine({0, topo + 79}, {200, topo + 79});
    canvas.setPen(PenStyle::Solid);
}

} // namespace

// Same titles and values as printed, except box 06 holds the unwrapped memo.
QList<CaixaImpressa> caixasImpressas(const Dua &dua)
{
    QList<CaixaImpressa> caixas;
    for (const Caixa &c : kCaixas)
        caixas << CaixaImpressa{c.numero, QString::fromUtf8(c.titulo), valorDaCaixa(c.numero, dua)};
    return caixas;
}

QStringList linhasInformacoes(const QString &memo, int larguraMaxima,
                              const std::function<int(const QString &)> &largura)
{
    QStringList impressas;
    const auto acrescentar = [&](const QString &linha) {
        // Lines beyond kInformacoesMaxLinhas are dropped silently.
        if (impressas.size() < kInformacoesMaxLinhas)
            impressas << linha;
    };
    QString texto = memo;
    // "\r\n" is replaced before a lone '\r'; in the other order each CRLF would become two breaks
    // and add a blank line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &original : texto.split(QLatin1Char('\n'))) {
        QString linha;
        // Control characters become blanks, so they neither print nor count oddly in the width.
        for (const QChar c : original)
            linha += c.unicode() < 0x20 ? QLatin1Char(' ') : c;
        // Cut at the last blank that keeps the line inside the box, or inside a
        // word that alone is wider than the box.
        while (largura(linha) > larguraMaxima && impressas.size() < kInformacoesMaxLinhas) {
            // cabe is the longest prefix that fits, but at least one character, so the loop
            // advances even when one character is wider than the box.
            qsizetype cabe = 1;
            while (cabe < linha.size() && largura(linha.left(cabe + 1)) <= larguraMaxima)
                ++cabe;
            // Example: for "AB CDEF" with "AB CD" fitting, cabe is 5. The blank search backwards
            // from index 5 finds index 2, so "AB" is printed and "CDEF" goes on. A blank found
            // only at index 0, or none at all, cuts at cabe, inside the word.
            const qsizetype branco = linha.lastIndexOf(QLatin1Char(' '), cabe);
            const qsizetype corte = branco > 0 ? branco : cabe;
            acrescentar(linha.left(corte));
            // trimmed drops the blank left at the cut.
            linha = linha.mid(corte).trimmed();
        }
        acrescentar(linha);
    }
    // Trailing blank lines are removed; an empty memo gives one empty piece that is removed here,
    // so the result is an empty list.
    while (!impressas.isEmpty() && impressas.last().trimmed().isEmpty())
        impressas.removeLast();
    return impressas;
}

void desenharDua(Canvas &canvas, const Dua &dua)
{
    desenharCopia(canvas, dua, 0);
    desenharCopia(canvas, dua, kDistanciaCopias);
}

void imprimirDua(Canvas &canvas, const Dua &dua)
{
    // beginReport opens the job and endJob closes it; desenharDua draws both copies in between.
    reports::beginReport(canvas, reports::ReportKind::Dua);
    desenharDua(canvas, dua);
    canvas.endJob();
}

} // namespace diads::dua
