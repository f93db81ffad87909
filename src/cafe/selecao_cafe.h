#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace diads::cafe {

// A selection window of an item column: the query over a reference table, the
// field searched as the user types (the search edit is as long as that field),
// the field whose value goes into the cell, and the column titles when the
// query's own labels do not serve.
struct SelecaoCafe
{
    QString consulta;
    QString tabela; // holds campoPesquisa
    QString campoPesquisa;
    QString campoValor;
    QStringList titulos;
};

// The selection of the column `campo` for a document of `aammref` (AAAAMM):
// CDCONTROLE, STMOVIMENT, CDLOCAL, SGLIGA, CDCFOP (the code list of the
// month's version: 1 up to 12/2002, 2 up to 12/2003, 3 afterwards) and CDUF;
// nothing for the other columns.
std::optional<SelecaoCafe> selecaoDaColuna(QStringView campo, const QString &aammref);

} // namespace diads::cafe
