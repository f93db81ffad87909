#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;
class QTreeWidget;

namespace diads {

class Progress;
class Prompter;

namespace copia {
class CopiaSeguranca;
}

// F_Copia ("Copia de Segurança"): the backup of every taxpayer or of those chosen
// in lb_Contrib to the drive of Drive, or one of the three restores from it. The
// two groups exclude each other; the drive's label follows the group chosen. A
// refusal is shown and the window stays open; a successful run closes it. The
// work is copia::CopiaSeguranca's.
class TF_Copia : public QDialog
{
    Q_OBJECT
public:
    // `entradas`: the list's entries (IE, three blanks, name).
    TF_Copia(copia::CopiaSeguranca &copia, const QStringList &entradas, Prompter &prompter,
             QWidget *parent = nullptr);

private:
    void opcaoCopia();
    void opcaoRestauracao();
    void OKBtnClick();

    copia::CopiaSeguranca &m_copia;
    Prompter &m_prompter;
    QRadioButton *m_total;
    QRadioButton *m_contr;
    QRadioButton *m_limpa;
    QRadioButton *m_sobrepor;
    QRadioButton *m_nrestaura;
    QTreeWidget *m_lista;
    QComboBox *m_drive;
    QLabel *m_lbDrive;
};

} // namespace diads
