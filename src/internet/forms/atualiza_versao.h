#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace diads {

class Prompter;
struct Configuracao;

namespace internet {
class AtualizacaoVersao;
class FtpCurl;
} // namespace internet

// F_AtualizaVersao ("Atualizar Versão"): the progress of a program update. The
// update is internet::AtualizacaoVersao's; when a package was obtained,
// `encerrar` ends the program through the main window's close.
class TF_AtualizaVersao : public QDialog
{
    Q_OBJECT
public:
    TF_AtualizaVersao(const Configuracao &config, Prompter &prompter, std::function<void()> encerrar,
                      QWidget *parent = nullptr);
    ~TF_AtualizaVersao() override;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    std::unique_ptr<internet::FtpCurl> m_ftp;
    std::unique_ptr<internet::AtualizacaoVersao> m_atualizacao;
    QLabel *m_processando;
    QProgressBar *m_progresso;
    QPushButton *m_atualizar;
    QPushButton *m_fechar;
};

} // namespace diads
