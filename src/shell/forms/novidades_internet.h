#pragma once

#include "shell/forms/novidades.h"

namespace diads {

struct Configuracao;

// F_NovidadesInterNet: the news about sending through the Internet, shown by
// the send window and by the update-data window. When it closes, the state of
// its check box becomes the news flag of its owner in `config`: Envio when the
// owner is the send window (F_EnvioiNET, whatever the case), Atualiza otherwise.
class TF_NovidadesInterNet : public TF_Novidades
{
    Q_OBJECT
public:
    explicit TF_NovidadesInterNet(QWidget *parent = nullptr);
    TF_NovidadesInterNet(QWidget *parent, Configuracao &config);

    void done(int r) override;

private:
    Configuracao &m_config;
};

} // namespace diads
