#pragma once

#include <QDialog>

namespace diads {

// F_Sobre: the about box (version, date and where to get help).
class TF_Sobre : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Sobre(QWidget *parent = nullptr);
};

} // namespace diads
