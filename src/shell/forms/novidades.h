#pragma once

#include <QDialog>

class QCheckBox;

namespace diads {

// Layout shared by the two news windows: a read-only memo with the news, the
// check box "Sempre exibir essas informações" and an OK button.
class TF_Novidades : public QDialog
{
    Q_OBJECT
public:
    // Shows the news modally with the check box ticked; the state of the check
    // box when the window closes, which the caller stores as its news flag.
    bool exibir();

protected:
    TF_Novidades(const QString &name, const QString &caption, const QString &news, QWidget *parent);
    // Whether "Sempre exibir essas informações" is ticked.
    bool marcado() const;

private:
    QCheckBox *m_exibir;
};

} // namespace diads
