#pragma once

#include "reports/control_field_set.h"

namespace diads::reports {

// The field sets a control code runs over, one per dataset of a document.
struct ControlFieldSets
{
    ControlFieldSet taxpayer;    // KADCONTR.DB
    ControlFieldSet dia;         // KADDIA.DB
    ControlFieldSet diaLine;     // each KADDIA2.DB row
    ControlFieldSet dsMee;       // DIASIMPL.DB
    ControlFieldSet cafe;        // DECCAFE.DB
    ControlFieldSet cafeItem;    // each MOVCAFE.DB row
    ControlFieldSet certificate; // each CERTIFIC.DB row
};

// The field sets of the printed receipts and of diskette generation (the code on
// the receipts and in the receipt file). The send over the Internet builds its
// own sets.
const ControlFieldSets &receiptControlFields();

} // namespace diads::reports
