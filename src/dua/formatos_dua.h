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

// The telephone as printed: "(" + area code + ") " + the rest with "-" before its
// last four characters. The area code is the first three characters of the text
// padded on the left with blanks to 10, so both telephone masks of the register
// print well: 10 digits "(027) 333-4444", 11 digits "(027) 3334-4444". Empty
// for a blank telephone.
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
