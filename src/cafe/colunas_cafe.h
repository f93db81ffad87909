#pragma once

#include <array>

namespace diads::cafe {

// A column of the items grid dbg_Cafe: the field and its two-line heading.
struct ColunaCafe
{
    const char16_t *campo;
    const char *titulo1;
    const char *titulo2;
};

// The certificate value column, calculated from the item's certificates.
inline constexpr const char16_t *kCampoValorCertificados = u"calc_VLCertific";

// The grid's columns in order; the form and the command line both read them.
inline constexpr std::array<ColunaCafe, 15> kColunasCafe = {{
    {u"NRNOTA", "Número", "Nota Fiscal"},
    {u"DTNOTA", "Data", "Emissão"},
    {u"NRINSCEST2", "Insc. Estadual", "Origem/Destino"},
    {u"CDCONTROLE", "Situação", "Tributária"},
    {u"STMOVIMENT", "Tipo", "Mov."},
    {u"CDLOCAL", "Município", "UF ou País"},
    {u"SGLIGA", "Liga", ""},
    {u"TPCAFE", "Espécie", ""},
    {u"QTSACAS", "Quant.", "Sacas"},
    {u"CDCFOP", "CFOP", ""},
    {u"NRCSIC", "Número", "CSIC"},
    {kCampoValorCertificados, "Valor", "Certificado"},
    {u"VLICMSREC", "ICMS", "Recolhido"},
    {u"NRINSCEST3", "Insc. Estadual", "Descarga"},
    {u"CDUF", "UF", ""},
}};

} // namespace diads::cafe
