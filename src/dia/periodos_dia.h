#pragma once

#include "core/referencia.h"
#include "core/tipo_documento.h"

#include <QDate>
#include <QList>
#include <QString>

// The reference switches of the DIA-ICMS/DS record and the small derived values
// that follow from the reference and the kind alone.

namespace diads::dia {

// From 01/2002: the kind (DIATIPO) is asked and required, DS types exist and
// campos 36 to 39 are stock values with descriptions set by the system.
bool temTipo(const MesReferencia &ref);
// From 08/2003: "DS Indústria" is offered, with revenue code 1546 on line 40.
bool ofereceDsIndustria(const MesReferencia &ref);
// From 01/2000: revenue code 1341 is no longer accepted.
bool recusaCodigo1341(const MesReferencia &ref);
// From 01/2003: messages cite the codes 5.900, 6.900 and 7.900 (5.90, 6.90, 7.90 before).
bool citaCodigos900(const MesReferencia &ref);

// Items of the kind selector: DIA-ICMS and DS, and DS Indústria from 08/2003.
QList<DiaTipo> tiposOferecidos(const MesReferencia &ref);

// Revenue code of line 40 of a DS type: "1546" for DS Indústria from 08/2003,
// "1333" otherwise.
QString codigoReceitaLinha40(const MesReferencia &ref, DiaTipo tipo);

// Description of stock campo 36..39 from 01/2002: "Valor Estoque Inicial (AAAA-1)",
// "Valor Estoque Final (AAAA-1)", "Valor Estoque Inicial (AAAA)", "Valor Estoque Final (AAAA)".
QString descricaoEstoque(const MesReferencia &ref, int campo);

// First day of the month `meses` months after the reference month.
QDate inicioDoMesApos(const MesReferencia &ref, int meses);
// Due dates of lines 40 to 46: from the first day of the reference month up to,
// not including, the first day of the seventh month after it.
bool vencimentoNaJanela(const MesReferencia &ref, const QDate &vencimento);

} // namespace diads::dia
