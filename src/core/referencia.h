#pragma once

#include <QDate>
#include <QString>

#include <compare>
#include <optional>

namespace diads {

// A reference month. Stored as MM/AAAA in DTREF of KADDIA.DB and KADDIA2.DB and as
// AAAAMM everywhere else; months are ordered (and compared with the period
// thresholds below) in the AAAAMM form, which sorts in calendar order.
class MesReferencia
{
public:
    // An invalid month (year 0, month 0).
    MesReferencia() = default;
    MesReferencia(int year, int month) : m_year(year), m_month(month) {}

    // Strict readers: "MM/AAAA" or "AAAAMM", digits only, month 01..12, year from 0001.
    static std::optional<MesReferencia> fromMMAAAA(const QString &text);
    static std::optional<MesReferencia> fromAAAAMM(const QString &text);
    static MesReferencia fromDate(const QDate &date) { return {date.year(), date.month()}; }

    int year() const { return m_year; }
    int month() const { return m_month; }
    bool isValid() const { return m_month >= 1 && m_month <= 12 && m_year >= 1 && m_year <= 9999; }

    QString toMMAAAA() const;
    QString toAAAAMM() const;
    QDate firstDay() const { return QDate(m_year, m_month, 1); }
    QDate lastDay() const;
    MesReferencia addMonths(int months) const;

    // Calendar order, the order of the AAAAMM texts.
    friend auto operator<=>(const MesReferencia &, const MesReferencia &) = default;

private:
    int m_year = 0;
    int m_month = 0;
};

// The stored-form conversions, by character position, on any text:
// MM/AAAA -> characters 4..7 followed by 1..2; AAAAMM -> 5..6, "/", 1..4.
QString toAAAAMM(const QString &mmaaaa);
QString toMMAAAA(const QString &aaaamm);

// Thresholds (AAAAMM) at which declaration rules change. "After 200112" and "from
// 200201" are the same test for well-formed months.
inline constexpr const char *kAnoMinimoReferencia = "1990";
// DS-MEE/EPPE: employees counted beyond 6 instead of 12; revenue code 1341 refused.
inline constexpr const char *kInicioEmpregadosSeis = "200001";
// DIATIPO (DS, DS Indústria) in KADDIA.DB; DS-MEE/EPPE no longer opened; new quadro C title.
inline constexpr const char *kInicioDiaTipo = "200201";
// 2003 summary-line numbering, help ICMS2004.HLP, coffee CFOP list 2, new estimate ranges.
inline constexpr const char *kInicioLayout2003 = "200301";
// "DS Indústria" offered, with its own revenue code and activity code.
inline constexpr const char *kInicioDsIndustria = "200308";
// Four-digit summary line numbers; coffee CFOP list 3.
inline constexpr const char *kInicioLinhasQuatroDigitos = "200401";
// The first month refused everywhere: declared with the PAVEX program instead.
inline constexpr const char *kInicioPavex = "200601";

// Messages about references, one definition each.
inline constexpr const char *kMsgReferenciaInvalida = "Referência Invalida";
// VRTE and accumulated-outputs tables.
inline constexpr const char *kMsgReferenciaInvalidaTabela =
    "Referência Invalida! Pressione <ESC> ou digite uma referencia valida.";
// Import log, followed by the reference.
inline constexpr const char *kMsgReferenciaInvalidaCarga = "Referencia Invalida - ";
// Relation of documents.
inline constexpr const char *kMsgReferenciaInvalidaRelacao = "Referência Inválida";
// A month that does not form a date.
inline constexpr const char *kMsgReferenciaInvalidaData = "Referência inválida.";
inline constexpr const char *kMsgInformeReferencia = "Informe a referência do documento.";
inline constexpr const char *kMsgPavexDeclarar =
    "Para declarar referências posteriores a 12/2005, utilize o programa da PAVEX.";
inline constexpr const char *kMsgPavexEnviar =
    "Para enviar referências posteriores a 12/2005, utilize o programa da PAVEX.";
// Error line of the pending verification.
inline constexpr const char *kMsgPavexPendencia =
    ". Para declarar referências posteriores a 12/2005, utilize o programa da PAVEX.";
inline constexpr const char *kMsgVrteNaoRegistrada =
    "VRTE não registrada para o mês solicitado. Acesse a tabela de VRTE no menu e informe o valor.";
inline constexpr const char *kBrancoReferencia = "  /    ";

// How NormalizarReferencia treats blanks inside the month and year parts.
enum class BrancosReferencia
{
    Remover, // every blank removed (document forms, diskette generation)
    Aparar   // only blanks at the ends of each part (kind dialog, DUA)
};

// Typed text in the mask layout (two characters, "/", four characters) as MM/AAAA:
// a one-character month gets a leading "0"; a two-character year gets "20" when
// diads::clock() is after 31/12/1999, "19" otherwise. Other texts pass unchanged
// apart from the blanks.
QString NormalizarReferencia(const QString &typed, BrancosReferencia blanks = BrancosReferencia::Remover);

// MM/AAAA with month "01".."12" and a four-digit year from "1990". The caller
// reports a failure with its own message (kMsgReferenciaInvalida and variants).
bool ValidarReferencia(const QString &mmaaaa);

// The cut-off of this system. Blanks count as "0"; "00/0000" (and its normalised
// form "/") is empty and gives nothing (left to the caller). Otherwise the accepted month, or
// UserError{"Erro!", kMsgReferenciaInvalidaData} for a month that does not form a date, or UserError{"Erro!",
// kMsgPavexDeclarar} from 01/2006.
std::optional<MesReferencia> ReferenciaAceita(const QString &mmaaaa);

} // namespace diads
