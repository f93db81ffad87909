/*
 * Builds the list of declarations in a folder's delivery tables and prints it as a paged grid.
 * lerRelacao walks KADCONTR.DB in key order and, for each taxpayer, the matching rows of
 * KADDIA.DB, DIASIMPL.DB and DECCAFE.DB, adding one line and one count per row. desenharRelacao
 * then lays those lines out, repeating the page and column headers on each page, and ends with the
 * summary box. imprimirRelacao calls the two in that order, so a read that fails throws before any
 * print job begins.
 */
#include "reports/relacao_documentos.h"

#include "core/forma_apresentacao.h"
#include "core/referencia.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "reports/canvas.h"
#include "reports/report_job.h"
#include "reports/standard_header.h"
#include "store/database.h"
#include "store/store_error.h"
#include "store/table.h"

#include <memory>

namespace diads::reports {

namespace {

// The first line of a page and the last grid row a taxpayer's first line may start on.
constexpr int kPrimeiraLinha = 25;
constexpr int kUltimoInicio = 190;
// Each grid row is 3 tall. A taxpayer starting at 190 gets rows at 190, 193 and 196, ending at
// 199. A fourth row would end at 202 and goes to the next page.
constexpr int kAlturaLinha = 3;
// Nothing in the grid may go below 200.
constexpr int kFimGrade = 200;
// The summary's box is 13 tall: the title row, then three item rows at +4, +7 and +10. From y =
// 187 it ends exactly at 200; from 188 it moves to a new page.
constexpr int kAlturaSumario = 13;

// The kind before the form's short text; "DS Ind. " keeps its blank, so the
// text reads "DS Ind.  - ...".
QString prefixoTipo(EspecieDocumento especie)
{
    // DiaIcms, and any value this switch does not list, falls through to the DIA-ICMS text after
    // it.
    switch (especie) {
    case EspecieDocumento::Ds:
        return QStringLiteral("DS");
    case EspecieDocumento::DsIndustria:
        return QStringLiteral("DS Ind. ");
    case EspecieDocumento::DsMee:
        return QStringLiteral("DS-MEE");
    case EspecieDocumento::Cafe:
        return QStringLiteral("CAFÉ");
    case EspecieDocumento::DiaIcms:
        break;
    }
    return QStringLiteral("DIA-ICMS");
}

// A form code outside 0..3 prints no kind text; the declaration still counts.
QString textoTipo(EspecieDocumento especie, std::optional<FormaApresentacao> forma)
{
    return forma ? prefixoTipo(especie) + QStringLiteral(" - ") + textoCurto(*forma) : QString();
}

// A null field becomes nullopt, so the code decoders can tell a missing DIATIPO or STTIPO from a
// stored 0.
std::optional<int> inteiro(const QVariant &valor)
{
    return valor.isNull() ? std::nullopt : std::optional<int>(valor.toInt());
}

// Adds one to the kind's total; it is called once for each line appended, so the totals match the
// lines.
void contar(TotaisRelacao &totais, EspecieDocumento especie)
{
    switch (especie) {
    case EspecieDocumento::DiaIcms:
        ++totais.dia;
        break;
    case EspecieDocumento::Ds:
        ++totais.ds;
        break;
    case EspecieDocumento::DsIndustria:
        ++totais.dsIndustria;
        break;
    case EspecieDocumento::DsMee:
        ++totais.dsMee;
        break;
    case EspecieDocumento::Cafe:
        ++totais.cafe;
        break;
    }
}

// All read failures of the relation map to this one message, whichever table failed.
UserError erroAcesso()
{
    return UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgErroAcessoRelacao));
}

// Redrawn on every new page; the four column boxes run from row 17 down to kPrimeiraLinha, at the
// same x limits desenharLinha uses.
void desenharCabecalho(Canvas &canvas)
{
    drawStandardHeader(canvas, QStringLiteral("Relação de Documentos gravados no Disquete"),
                       HeaderVersion::Without);
    canvas.setFont(9, FontStyle::Regular);
    canvas.setPen(PenStyle::Solid);
    for (const auto &[x1, x2] : {std::pair{0, 20}, {20, 120}, {120, 150}, {150, 200}})
        canvas.drawRect({x1, 17}, {x2, kPrimeiraLinha});
    canvas.drawText({2, 18}, QStringLiteral("Incrição"));
    canvas.drawText({2, 21}, QStringLiteral("Estadual"));
    canvas.drawText({22, 21}, QStringLiteral("Razão Social"));
    canvas.drawText({122, 21}, QStringLiteral("Período"));
    canvas.drawText({152, 21}, QStringLiteral("Tipo"));
}

// Each of the four cells gets its own box, so a line's boxes close the grid row by row.
void desenharLinha(Canvas &canvas, const LinhaRelacao &linha, int y)
{
    canvas.setFont(8, FontStyle::Regular);
    const std::pair<int, int> colunas[] = {{0, 20}, {20, 120}, {120, 150}, {150, 200}};
    const QString *textos[] = {&linha.inscricao, &linha.razaoSocial, &linha.periodo, &linha.tipo};
    for (int i = 0; i < 4; ++i) {
        canvas.drawRect({colunas[i].first, y}, {colunas[i].second, y + kAlturaLinha});
        canvas.drawText({colunas[i].first + 2, y, 0, 1}, *textos[i]);
    }
}

// Items alternate between x = 10 and x = 110, two to a row: item 0 goes to (10, y+4), item 1 to
// (110, y+4), item 2 to (10, y+7). Each value is drawn 50 further right after ": ".
void desenharSumario(Canvas &canvas, const TotaisRelacao &totais, int y)
{
    canvas.setFont(10, FontStyle::Regular);
    canvas.drawRect({0, y}, {200, y + kAlturaSumario});
    canvas.drawText({2, y, 0, 1}, QStringLiteral("Sumário dos Documentos Gravados no Disquete"));
    y += 4;
    canvas.setFont(8, FontStyle::Regular);
    const QList<std::pair<QString, int>> itens = itensSumario(totais);
    for (qsizetype i = 0; i < itens.size(); ++i) {
        const int x = i % 2 == 0 ? 10 : 110;
        const int linha = y + int(i / 2) * 3;
        canvas.drawText({x, linha}, itens[i].first);
        canvas.drawText({x + 50, linha}, QStringLiteral(": ") + QString::number(itens[i].second));
    }
}

} // namespace

QList<std::pair<QString, int>> itensSumario(const TotaisRelacao &totais)
{
    return {{QStringLiteral("Total de Contribuintes"), totais.contribuintes},
            {QStringLiteral("Total de DIA-ICMS's"), totais.dia},
            {QStringLiteral("Total de DS-MEE's"), totais.dsMee},
            {QStringLiteral("Total de CAFE's"), totais.cafe},
            {QStringLiteral("Total de DS's"), totais.ds},
            {QStringLiteral("Total de DS Indústria's"), totais.dsIndustria}};
}

// Any store error while opening or reading becomes UserError, and the lines read so far are
// dropped with it. Other exceptions pass through unchanged.
RelacaoDocumentos lerRelacao(const QString &pasta)
{
    RelacaoDocumentos relacao;
    try {
        store::Database db(pasta);
        // All four tables are opened before any row is read, so a folder missing one of them fails
        // before any line is built.
        for (const char16_t *tabela : {u"KADCONTR.DB", u"KADDIA.DB", u"DIASIMPL.DB", u"DECCAFE.DB"})
            db.use(QStringView(tabela));
        const store::Table dia(db, u"KADDIA.DB");
        const store::Table dsMee(db, u"DIASIMPL.DB");
        const store::Table cafe(db, u"DECCAFE.DB");
        for (const store::Record &contribuinte : store::Table(db, u"KADCONTR.DB").all()) {
            // Counted before its declarations are read, so a taxpayer with no rows still adds to
            // the total.
            ++relacao.totais.contribuintes;
            // Kept as a QVariant so the same value serves as the range key in all three tables.
            const QVariant inscricao = contribuinte.value(u"NRINSCEST");
            const QString razaoSocial = contribuinte.value(u"DSRAZAOSOC").toString();
            auto acrescentar = [&](EspecieDocumento especie, const QString &periodo,
                                   std::optional<FormaApresentacao> forma) {
                relacao.linhas.append(
                    {inscricao.toString(), razaoSocial, periodo, textoTipo(especie, forma), especie});
                contar(relacao.totais, especie);
            };
            for (const store::Record &r : dia.range({inscricao})) {
                // A DIATIPO the system never writes counts as the DIA-ICMS it was before DIATIPO existed.
                const DiaTipo tipo = diaTipoFromCode(inteiro(r.value(u"DIATIPO"))).value_or(DiaTipo::DiaIcms);
                // DTREF of KADDIA.DB goes in as stored, while the DS-MEE and coffee periods below
                // are converted with toMMAAAA.
                acrescentar(especie(tipo), r.value(u"DTREF").toString(),
                            formaFromSttipo(inteiro(r.value(u"STTIPO"))));
            }
            for (const store::Record &r : dsMee.range({inscricao}))
                acrescentar(EspecieDocumento::DsMee, toMMAAAA(r.value(u"DTREF").toString()),
                            formaFromStoriginal(r.value(u"STORIGINAL").toString()));
            for (const store::Record &r : cafe.range({inscricao}))
                acrescentar(EspecieDocumento::Cafe, toMMAAAA(r.value(u"AAMMREF").toString()),
                            formaFromStoriginal(r.value(u"STORIGINAL").toString()));
        }
    } catch (const store::StoreError &) {
        throw erroAcesso();
    }
    return relacao;
}

// Starts the DocumentList job, a portrait job titled "Relação de Documentos no Disquete", and ends
// it after the summary.
void desenharRelacao(Canvas &canvas, const RelacaoDocumentos &relacao)
{
    beginReport(canvas, ReportKind::DocumentList);
    desenharCabecalho(canvas);
    int y = kPrimeiraLinha;
    auto novaPagina = [&] {
        canvas.newPage();
        desenharCabecalho(canvas);
        y = kPrimeiraLinha;
    };
    for (qsizetype i = 0; i < relacao.linhas.size(); ++i) {
        const LinhaRelacao &linha = relacao.linhas[i];
        // A taxpayer's lines start on a page with room for three; any further line
        // that would cross the bottom goes to the next page too.
        const bool primeiraDoContribuinte = i == 0 || relacao.linhas[i - 1].inscricao != linha.inscricao;
        if ((primeiraDoContribuinte && y > kUltimoInicio) || y + kAlturaLinha > kFimGrade)
            novaPagina();
        desenharLinha(canvas, linha, y);
        y += kAlturaLinha;
    }
    // The summary stays right under the last line unless its 13 rows would pass kFimGrade.
    if (y + kAlturaSumario > kFimGrade)
        novaPagina();
    desenharSumario(canvas, relacao.totais, y);
    canvas.endJob();
}

// The relation is read completely before anything is drawn, so a UserError leaves the canvas
// without a begun job.
RelacaoDocumentos imprimirRelacao(Canvas &canvas, const QString &pasta)
{
    RelacaoDocumentos relacao = lerRelacao(pasta);
    desenharRelacao(canvas, relacao);
    return relacao;
}

} // namespace diads::reports
