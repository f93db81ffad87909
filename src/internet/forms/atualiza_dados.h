#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace diads {

class Prompter;
struct Configuracao;

namespace internet {
class AtualizacaoCadastro;
class ClienteLinhaTcp;
enum class CampoCadastro;
} // namespace internet

// F_AtualizaDados ("Atualizar Dados"): the accountant's CPF and password, the
// new password and e-mail. The validation and the dialogue with the server are
// internet::AtualizacaoCadastro's; a change made closes the window.
class TF_AtualizaDados : public QDialog
{
    Q_OBJECT
public:
    TF_AtualizaDados(Configuracao &config, Prompter &prompter, QWidget *parent = nullptr);
    ~TF_AtualizaDados() override;

    // FormShow's news window, shown once the window is on screen.
    void mostrarNovidades();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void Ed_NumeroChange();
    void ChB_AltSenhaClick();
    void ChB_AltEMailClick();
    void CB_AtualizarClick();
    void focar(internet::CampoCadastro campo);

    Configuracao &m_config;
    std::unique_ptr<internet::ClienteLinhaTcp> m_linha;
    std::unique_ptr<internet::AtualizacaoCadastro> m_atualizacao;
    QLineEdit *m_numero;
    QLineEdit *m_senha;
    QCheckBox *m_altSenha;
    QLabel *m_labNova;
    QLineEdit *m_nova;
    QLabel *m_labConfirma;
    QLineEdit *m_confirma;
    QCheckBox *m_altEmail;
    QLabel *m_labEmail;
    QLineEdit *m_email;
    QPushButton *m_atualizar;
    bool m_ocupada = false;
    bool m_novidadesMostradas = false;
};

} // namespace diads
