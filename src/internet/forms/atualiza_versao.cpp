/*
 * Builds the program-update dialog and connects it to internet::AtualizacaoVersao. The update
 * reports back through a TelaAtualizacao of callbacks that set the status label and the progress
 * bar, and enable or disable both buttons. "Atualizar" starts the update, and closing the window
 * cancels it. When the update asks to end the program, the dialog is accepted on a later
 * event-loop turn and then the supplied encerrar runs. The FtpCurl client is owned here and must
 * outlive the update, which holds a reference to it.
 */
#include "internet/forms/atualiza_versao.h"

#include "internet/atualizacao_versao.h"
#include "internet/ftp_curl.h"
#include "shell/configuracao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace diads {

TF_AtualizaVersao::TF_AtualizaVersao(const Configuracao &config, Prompter &prompter,
                                     std::function<void()> encerrar, QWidget *parent)
    : QDialog(parent), m_ftp(std::make_unique<internet::FtpCurl>())
{
    setObjectName(QStringLiteral("F_AtualizaVersao"));
    setWindowTitle(QStringLiteral("Atualizar Versão"));

    m_processando = new QLabel(QStringLiteral("Pronto"), this);
    m_processando->setObjectName(QStringLiteral("lab_Processando"));
    m_processando->setMinimumWidth(fontMetrics().horizontalAdvance(
        QStringLiteral("Verificando e descompactando os arquivos de aplicativo")));
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("prog_AtuVersao"));
    m_progresso->setRange(0, 100);
    m_atualizar = new QPushButton(QStringLiteral("&Atualizar"), this);
    m_atualizar->setObjectName(QStringLiteral("btn_atualizar"));
    m_atualizar->setDefault(true);
    m_fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    m_fechar->setObjectName(QStringLiteral("btn_fechar"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_atualizar);
    botoes->addWidget(m_fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_processando);
    layout->addWidget(m_progresso);
    layout->addLayout(botoes);

    internet::TelaAtualizacao tela;
    tela.mensagem = [this](const QString &m) { m_processando->setText(m); };
    tela.progresso = [this](qint64 feito, qint64 total) {
        // Thousandths, so that any size fits the bar's range.
        m_progresso->setRange(0, 1000);
        // Example: 3 MB of 12 MB gives 3000/12 = 250, a quarter of the bar. A total of 0 (size
        // unknown) leaves the bar at 0.
        m_progresso->setValue(total > 0 ? int(feito * 1000 / total) : 0);
    };
    tela.ocupada = [this](bool ocupada) {
        m_atualizar->setEnabled(!ocupada);
        m_fechar->setEnabled(!ocupada);
    };
    tela.encerrarPrograma = [this, encerrar = std::move(encerrar)] {
        // The zero-delay timer makes accept and encerrar run after the update's own callback has
        // returned, not inside it.
        QTimer::singleShot(0, this, [this, encerrar] {
            accept();
            if (encerrar)
                encerrar();
        });
    };
    m_atualizacao = std::make_unique<internet::AtualizacaoVersao>(
        *m_ftp, prompter, internet::parametrosAtualizacao(config, arquivoConfiguracao()),
        internet::versaoInstalada(), std::move(tela));

    connect(m_atualizar, &QPushButton::clicked, this, [this] { m_atualizacao->atualizar(); });
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::reject);
}

TF_AtualizaVersao::~TF_AtualizaVersao()
{
    // The update goes before the client it uses.
    m_atualizacao.reset();
}

// The range goes back to 0..100 because the progress callback switched it to 0..1000, so each
// showing starts empty with "Pronto".
void TF_AtualizaVersao::showEvent(QShowEvent *event)
{
    // FormShow
    m_progresso->setRange(0, 100);
    m_progresso->setValue(0);
    m_processando->setText(QStringLiteral("Pronto"));
    QDialog::showEvent(event);
}

void TF_AtualizaVersao::reject()
{
    // FormClose: a transfer under way is abandoned.
    m_atualizacao->cancelar();
    // Esc reaches this override too, so every way of closing cancels the update before the dialog
    // goes.
    QDialog::reject();
}

} // namespace diads
