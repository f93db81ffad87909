#pragma once

#include "core/money.h"

#include <QString>

namespace diads::dua {

// The boxes of the payment document that the user fills in, as plain values.
// Texts are held as the window's edits hold them (the reference "MM/AAAA", the due
// date "dd/mm/aaaa", the telephone padded on the left with blanks to 10
// characters, the identification in digits); amounts are empty until typed.
struct Dua
{
    QString razaoSocial;     // 01
    QString endereco;        // 02
    QString cdMunicipio;     // 03, CDMUNICIP of the chosen municipality
    QString municipio;       // 03, its name
    QString uf;              // 04
    QString telefone;        // 05
    QString informacoes;     // 06, at most kMaxInformacoes characters
    QString referencia;      // 08
    QString vencimento;      // 09
    QString tipo;            // 10, "1".."4" (TipoIdentificacao)
    QString identificacao;   // 11
    QString codigoReceita;   // 12, CDICMS in four digits ("1210")
    QString codigoMunicipio; // 13, CDBANVARU of the municipality ("12345")
    QString documentoDebito; // 14
    Money receita;           // 15
    Money multas;            // 16
    Money juros;             // 17
    Money atualizacao;       // 18
    Money credito;           // 19
    Money total;             // 20, computed
    Money funres;            // 21
};

inline constexpr int kMaxRazaoSocial = 46;
inline constexpr int kMaxEndereco = 60;
inline constexpr int kMaxInformacoes = 300;
inline constexpr int kMaxDocumentoDebito = 12;

// The inputs of the window, for its locks.
enum class CampoDua
{
    RazaoSocial,
    Endereco,
    Municipio,
    Telefone,
    Informacoes,
    Referencia,
    Vencimento,
    Tipo,
    Identificacao,
    CodigoReceita,
    DocumentoDebito,
    Receita,
    Multas,
    Juros,
    Atualizacao,
    Credito,
    Funres
};

// Receita + Multas + Juros + Atualização − Crédito, empty amounts counting as 0,
// rounded to the cent.
Money totalDua(const Dua &dua);

} // namespace diads::dua
