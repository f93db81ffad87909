#pragma once

#include <QString>
#include <QStringView>

namespace diads {

// The four identification numbers: Inscrição Estadual (IE), CNPJ (older name CGC),
// CPF and RENAVAM. Each check takes the digits of the typed text (see the
// extraction helpers) and says whether the check digits hold. Unfilled mask
// positions read as blanks.

// The modulus-11 digit shared by every rule (and by the coffee certificate
// number): 0 when the weighted sum leaves 0 or 1, else 11 minus the remainder.
int digitoModulo11(int soma);

// IE: 9 characters; a non-digit anywhere makes it invalid.
bool inscricaoEstadualValida(QStringView digitos);
// CPF: 11 characters; a non-digit makes it invalid. Eleven equal digits pass.
bool cpfValido(QStringView digitos);
// CNPJ: 14 characters; a character that is not a digit (a blank) counts as 0, so
// a blank CNPJ passes.
bool cnpjValido(QStringView digitos);
// RENAVAM: no check digit; any entry of up to 9 digits.
bool renavamValido(QStringView digitos);

// Digit extraction: every "." and "-" removed (IE, CPF), and "/" too (CNPJ).
QString digitosInscricao(const QString &texto);
QString digitosCpf(const QString &texto);
QString digitosCnpj(const QString &texto);

// The stored 12-character IE ("081.234.56-7") of 9 digits; empty when `texto`
// is not 9 digits once separators are removed.
QString inscricaoFormatada(const QString &texto);

// Edit masks of the taxpayer register (separators stored) and their blank texts.
inline constexpr const char *kMascaraInscricao = "999\\.999\\.99\\-9;1;_";
inline constexpr const char *kMascaraCnpj = "99\\.999\\.999\\/9999\\-99;1;_";
inline constexpr const char *kMascaraCpf = "999\\.999\\.999\\-99;1;_";
inline constexpr const char *kBrancoInscricao = "   .   .  - ";
inline constexpr const char *kBrancoCnpj = "  .   .   /    -  ";
inline constexpr const char *kBrancoCpf = "   .   .   -  ";

// Edit masks of the DUA screen (digits only).
inline constexpr const char *kMascaraInscricaoDua = "999\\.999\\.99\\-9;0; ";
inline constexpr const char *kMascaraCnpjDua = "99\\.999\\.999\\/9999\\-99;0; ";
inline constexpr const char *kMascaraCpfDua = "999\\.999\\.999\\-99;0; ";
inline constexpr const char *kMascaraRenavamDua = "999999999;0; ";

// Messages of the taxpayer register's exits (raised as errors).
inline constexpr const char *kMsgInscricaoInvalida = "Inscrição Estadual Invalida!";
inline constexpr const char *kMsgRegistroExistente = "Registro já Existente!";
inline constexpr const char *kMsgCnpjInvalido = "CNPJ Invalido!";
inline constexpr const char *kMsgCpfInvalido = "C.P.F. Invalido!";

// The identification type of the DUA screen (lc_Tipo values "1".."4").
enum class TipoIdentificacao
{
    Cpf = 1,
    Cgc = 2,
    InscricaoEstadual = 3,
    Renavam = 4
};

// The mask ed_Ident takes for `tipo`.
QString mascaraDua(TipoIdentificacao tipo);
// The DUA's exit check of ed_Ident (digits only): empty when valid, otherwise
// "CPF Inválido", "GCG Inválido" or "Inscrição Estadual Inválida". The screen runs
// it only when the trimmed text is not empty.
QString mensagemIdentificacaoDua(TipoIdentificacao tipo, const QString &digitos);

} // namespace diads
