#pragma once

#include "shell/forms/novidades.h"

namespace diads {

// F_NovidadesInterNet: the news about sending through the Internet, shown by
// the send window (its answer becomes the news flag Envio) and by the
// update-data window (news flag Atualiza).
class TF_NovidadesInterNet : public TF_Novidades
{
    Q_OBJECT
public:
    explicit TF_NovidadesInterNet(QWidget *parent = nullptr);
};

} // namespace diads
