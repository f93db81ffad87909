#pragma once

#include <QString>

#include <optional>

namespace diads {

class MesReferencia;

// The kind chosen when a document is opened; each has its form and table.
enum class TipoDocumento
{
    Nenhum = 0,
    Dia = 1,   // DIA-ICMS, DS, DS Indústria: F_Dia, KADDIA.DB
    DsMee = 2, // DS-MEE/EPPE: F_Ds, DIASIMPL.DB
    Cafe = 3   // raw-coffee movement: F_Cafe, DECCAFE.DB
};

// DIATIPO of a KADDIA.DB record (Short).
enum class DiaTipo
{
    DiaIcms = 0,
    Ds = 1,
    DsIndustria = 2
};

// Every concrete declaration kind, as lists, receipts and reports name them.
enum class EspecieDocumento
{
    DiaIcms,
    Ds,
    DsIndustria,
    DsMee,
    Cafe
};

// DIATIPO as stored: null (no value) and 0 are DIA-ICMS; a code the system never
// writes gives nothing.
std::optional<DiaTipo> diaTipoFromCode(std::optional<int> code);

// What a KADDIA.DB record is: up to 12/2001 always a DIA-ICMS, whatever DIATIPO holds.
DiaTipo diaTipoEfetivo(const MesReferencia &ref, DiaTipo stored);

EspecieDocumento especie(DiaTipo tipo);
TipoDocumento tipoDocumento(EspecieDocumento especie);

// Radio group " Tipo " of the DIA-ICMS form: "DIA-ICMS", "DS", "DS Indústria".
QString rotuloRadio(DiaTipo tipo);
// Consult list: "DIA - ICMS", "DS      ", "DS Indústria", "DS - MEE/EPPE",
// "Declaração Movimento de Café".
QString rotuloConsulta(EspecieDocumento especie);
// Generation list, 9 characters: "DIA-ICMS ", "DS       ", "DS Ind.  ", "DS-MEE   ", "CAFÉ     ".
QString rotuloGeracao(EspecieDocumento especie);
// Short label: "DIA-ICMS", "DS      ", "DS Ind. " (8 characters), "DS-MEE", "CAFÉ".
QString rotuloCurto(EspecieDocumento especie);

// TPDOC of KADCONTR.DB (Short): the declarations a taxpayer files.
inline constexpr int kTpDocDia = 0;
inline constexpr int kTpDocDsMee = 1;
// Radio group rg_TipoEmp.
inline constexpr const char *kRotuloTpDocDia = "&DIA-ICMS e DS e DS Indústria";
inline constexpr const char *kRotuloTpDocDsMee = "D&S-MEE/EPPE (Até 2001)";

// The "Doc." column of register lists: "DS-MEE" when TPDOC is not 0, "DIA e DS"
// otherwise, followed by "/CAFÉ" when STCAFE is "S".
QString rotuloDocContribuinte(int tpdoc, const QString &stcafe);

} // namespace diads
