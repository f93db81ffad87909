#pragma once

#include "shell/forms/novidades.h"

namespace diads {

// F_NovidadesAbertura: the news of this version, shown at start while the news
// flag Abertura is set.
class TF_NovidadesAbertura : public TF_Novidades
{
    Q_OBJECT
public:
    explicit TF_NovidadesAbertura(QWidget *parent = nullptr);
};

} // namespace diads
