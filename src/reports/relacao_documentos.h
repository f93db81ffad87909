#pragma once

#include "core/tipo_documento.h"

#include <QList>
#include <QString>

#include <utility>

namespace diads::reports {

class Canvas;

inline constexpr const char *kMsgErroAcessoRelacao = "Erro ao Acessar os arquivos no Drive Selecionado";

// One line of the relation: a declaration held in the delivery tables.
struct LinhaRelacao
{
    QString inscricao;   // as stored
    QString razaoSocial; // DSRAZAOSOC of its taxpayer
    QString periodo;     // MM/AAAA
    QString tipo;        // "DIA-ICMS - Orig. no prazo", "DS Ind.  - Ret. fora do prazo", ...
    EspecieDocumento especie = EspecieDocumento::DiaIcms;
};

struct TotaisRelacao
{
    int contribuintes = 0; // every taxpayer of KADCONTR.DB, with or without declarations
    int dia = 0;
    int dsMee = 0;
    int cafe = 0;
    int ds = 0;
    int dsIndustria = 0;
};

// The relation of the declarations of a folder's delivery tables ("Relação de
// Documentos gravados no Disquete"): taxpayers in key order and, for each, its
// DIA-ICMS/DS/DS Indústria, then its DS-MEE/EPPE, then its coffee declarations.
struct RelacaoDocumentos
{
    QList<LinhaRelacao> linhas;
    TotaisRelacao totais;
};

// The summary's items in print order, two to a line: "Total de Contribuintes",
// "Total de DIA-ICMS's"; "Total de DS-MEE's", "Total de CAFE's"; "Total de DS's",
// "Total de DS Indústria's".
QList<std::pair<QString, int>> itensSumario(const TotaisRelacao &totais);

// Reads the relation of the delivery tables in `pasta` (KADCONTR.DB, KADDIA.DB,
// DIASIMPL.DB, DECCAFE.DB), changing nothing. Tables that cannot be read throw
// UserError (application title, kMsgErroAcessoRelacao).
RelacaoDocumentos lerRelacao(const QString &pasta);

// Draws `relacao` as one portrait job "Relação de Documentos no Disquete": the page
// header and the column header on every page, one line per declaration, and the
// summary box, which starts a new page when it would cross the bottom of the grid.
void desenharRelacao(Canvas &canvas, const RelacaoDocumentos &relacao);

// Printing the relation (folder): reads the relation of `pasta` and prints it on
// `canvas` (a printer, a PDF file or the recording canvas). Nothing is printed
// when the tables cannot be read (UserError as lerRelacao). Returns what was
// printed.
RelacaoDocumentos imprimirRelacao(Canvas &canvas, const QString &pasta);

} // namespace diads::reports
