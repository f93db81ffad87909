#pragma once

#include "shell/config_internet.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace diads {

class Prompter;

// F_ConfigInternet ("Configurações"): the proxy and passive-FTP settings. It
// shows the configuration each time it is shown and copies itself back each
// time it closes, by "&Atualizar", "&Fechar", Esc or the close box. A refused
// port is reported through the prompter and the dialog stays open as typed.
// Created on first use and kept for the rest of the run.
class TF_ConfigInternet : public QDialog
{
    Q_OBJECT
public:
    TF_ConfigInternet(Configuracao &configuracao, Prompter &prompter, QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ConfigInternet m_regras;
    Prompter &m_prompter;
    QCheckBox *m_proxy;
    QLineEdit *m_endereco;
    QLineEdit *m_porta;
    QCheckBox *m_ftpPassivo;
};

} // namespace diads
