#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace diads {

class Prompter;
struct Configuracao;

namespace store {
class Database;
}

namespace internet {
class ClienteLinhaTcp;
class EnvioDeclaracoes;
class FtpCurl;
} // namespace internet

// F_EnvioiNET ("Enviar Declarações do Disquete"): the drive, the accountant's
// CPF and password, the progress of a send. The send itself is
// internet::EnvioDeclaracoes'; closing the window ends a send under way and
// waits for the FTP thread.
class TF_EnvioiNET : public QDialog
{
    Q_OBJECT
public:
    TF_EnvioiNET(store::Database &dados, Configuracao &config, Prompter &prompter, QWidget *parent = nullptr);
    ~TF_EnvioiNET() override;

    // FormShow's news window, shown once the window is on screen.
    void mostrarNovidades();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void avaliarEnviar();
    void CB_EnviarClick();

    Configuracao &m_config;
    Prompter &m_prompter;
    std::unique_ptr<internet::ClienteLinhaTcp> m_linha;
    std::unique_ptr<internet::FtpCurl> m_ftp;
    std::unique_ptr<internet::EnvioDeclaracoes> m_envio;
    QComboBox *m_drive;
    QLabel *m_msg;
    QProgressBar *m_progresso;
    QLineEdit *m_numero;
    QLineEdit *m_senha;
    QPushButton *m_enviar;
    QPushButton *m_fechar;
    bool m_ocupada = false;
    bool m_novidadesMostradas = false;
};

} // namespace diads
