#pragma once

#include "shell/config_internet.h"
#include "shell/configuracao.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace diads {

class Prompter;

// F_ConfigInternet ("Configurações"): the proxy and passive-FTP settings and the
// folder of each drive (A:, B: and the backup drives; a USB stick's mount point,
// typed or chosen with "Procurar..."). It shows the configuration each time it is
// shown and copies itself back each time it closes, by "&Atualizar", "&Fechar",
// Esc or the close box. A refused port or folder is reported through the
// prompter and the dialog stays open as typed. Created on first use and kept for
// the rest of the run.
class TF_ConfigInternet : public QDialog
{
    Q_OBJECT
public:
    TF_ConfigInternet(Configuracao &configuracao, Prompter &prompter, QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QChar unidadeEscolhida() const;
    void mostrarUnidade();
    void procurarPasta();

    ConfigInternet m_regras;
    ConfigUnidades m_unidades;
    Prompter &m_prompter;
    QCheckBox *m_proxy;
    QLineEdit *m_endereco;
    QLineEdit *m_porta;
    QCheckBox *m_ftpPassivo;
    QComboBox *m_unidade;
    QLineEdit *m_pastaUnidade;
    QMap<QChar, QString> m_pastas; // as typed, drive by drive
    QChar m_mostrada;              // the drive whose folder the edit shows
};

} // namespace diads
