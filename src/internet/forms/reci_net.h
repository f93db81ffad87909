#pragma once

#include "delivery/forms/relac.h"

namespace diads {

// F_ReciNET ("Emitir Recibos - Internet"): one receipt of every declaration of
// the archive on a sent medium, with the Internet reception block.
class TF_ReciNET : public JanelaMidia
{
    Q_OBJECT
public:
    TF_ReciNET(store::Database &dados, Prompter &prompter, QWidget *parent = nullptr,
               reports::Impressao impressao = {});

private:
    bool emitir(const QString &pastaMidia, const reports::Impressao &impressao) override;

    reports::TabelasRecibo m_tabelas;
};

} // namespace diads
