#pragma once

#include "core/money.h"
#include "registry/identificacao.h"

#include <QDate>
#include <QString>

#include <optional>

namespace diads::dua {

// An amount as the DUA's edits and the printed form show it: thousands
// separators and 2 decimals ("1.000,00"); empty when not filled.
QString valorDua(const Money &valor);

// The telephone grouped from its last digit, as printed and as the window's
// mask "(999)9999-9999" is given it (a 10-digit number then shows as
// "(27 )3333-4444", none cut): "(27)3333-4444", "(027)3333-4444"; without
// area code "3333-4444"; fewer than eight digits as typed. Empty for a blank
// telephone.
QString telefoneImpresso(const QString &telefone);
// The telephone edit's exit: trimmed and padded on the left with blanks to 10.
QString telefoneDigitado(const QString &texto);

// The identification as printed for its type: CPF "123.456.789-09", CGC
// "12.345.678/0001-95", IE "081.234.56-7", RENAVAM as typed.
QString identificacaoImpressa(const QString &tipo, const QString &digitos);

// Box 13: the bank's municipality code as its first four digits, "-", the fifth.
QString codigoMunicipioImpresso(const QString &cdBanVaru);

// A typed date, "dd/mm/aaaa" or with a two-digit year (taken in the century of
// today); blanks at the ends of each part are allowed. Nothing when it is not a
// date.
std::optional<QDate> lerDataDigitada(const QString &texto);
// A date or reference text with nothing typed: only blanks and "/".
bool semDigitos(const QString &texto);

// The revenue codes for which box 21 (FUNRES) may hold a value. `codigo` in four
// digits ("1210") or as the list shows it ("121-0").
bool codigoFunres(const QString &codigo);

// lc_Tipo's value as an identification type; nothing outside "1".."4".
std::optional<TipoIdentificacao> tipoIdentificacao(const QString &tipo);

} // namespace diads::dua
