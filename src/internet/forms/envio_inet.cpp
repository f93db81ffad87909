/*
 * Builds the window that sends declarations from a drive, and connects it to
 * internet::EnvioDeclaracoes, which performs the send. The constructor creates the TCP line client
 * and the FTP client, and points the line at the host and socket port from the configuration. It
 * then hands the send a TelaEnvio of callbacks that update the message, the progress bar and the
 * busy state. Enviar is enabled only when a CPF and a password are typed and no send is under way.
 * A finished send accepts the dialog, and every way of closing calls reiniciar on the send first.
 */
#include "internet/forms/envio_inet.h"

#include "core/prompter.h"
#include "internet/cliente_linha_tcp.h"
#include "internet/envio_declaracoes.h"
#include "internet/ftp_curl.h"
#include "internet/parametros_envio.h"
#include "shell/configuracao.h"
#include "shell/forms/disabled_reason.h"
#include "shell/forms/novidades_internet.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace diads {

TF_EnvioiNET::TF_EnvioiNET(store::Database &dados, Configuracao &config, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_config(config), m_prompter(prompter),
      m_linha(std::make_unique<internet::ClienteLinhaTcp>()), m_ftp(std::make_unique<internet::FtpCurl>())
{
    setObjectName(QStringLiteral("F_EnvioiNET"));
    setWindowTitle(QStringLiteral("Enviar Declarações do Disquete"));

    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("dc_Drive"));
    for (char letra = 'A'; letra <= 'Z'; ++letra) {
        if (letra != 'C')
            m_drive->addItem(QStringLiteral("%1:").arg(QLatin1Char(letra)));
    }
    m_msg = new QLabel(QStringLiteral("Pronto"), this);
    m_msg->setObjectName(QStringLiteral("LB_Msg"));
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("Prog_Envio"));
    m_progresso->setRange(0, 100);
    m_progresso->setValue(0);
    m_numero = new QLineEdit(this);
    m_numero->setObjectName(QStringLiteral("ed_Numero"));
    // With this mask text() still returns the '.' and '-' separators, which is why avaliarEnviar
    // and CB_EnviarClick strip them.
    m_numero->setInputMask(QStringLiteral("999.999.999-99;_"));
    m_numero->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("999.999.999-99__")));
    m_senha = new QLineEdit(this);
    m_senha->setObjectName(QStringLiteral("ed_Senha"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_enviar = new QPushButton(QStringLiteral("&Enviar"), this);
    m_enviar->setObjectName(QStringLiteral("CB_Enviar"));
    m_enviar->setDefault(true);
    m_fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    m_fechar->setObjectName(QStringLiteral("CB_Cancelar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Drive :"), m_drive);
    campos->addRow(QStringLiteral("CPF :"), m_numero);
    campos->addRow(QStringLiteral("Senha :"), m_senha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_enviar);
    botoes->addWidget(m_fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(m_msg);
    layout->addWidget(m_progresso);
    layout->addLayout(botoes);

    const internet::ParametrosEnvio parametros = internet::parametrosEnvio(config);
    m_linha->setServidor(parametros.host, parametros.portaSocket);
    internet::TelaEnvio tela;
    tela.mensagem = [this](const QString &m) { m_msg->setText(m); };
    tela.progresso = [this](qint64 feito, qint64 total) {
        // The bar counts in thousandths so that any size fits its range.
        m_progresso->setRange(0, 1000);
        // Example: 250 KB of 1000 KB gives 250 thousandths, a quarter of the bar. A total of 0
        // leaves the bar at 0.
        m_progresso->setValue(total > 0 ? int(feito * 1000 / total) : 0);
    };
    // While busy, both fields are frozen and Enviar is re-evaluated, so its disabled reason
    // becomes the wait message.
    tela.ocupada = [this](bool ocupada) {
        m_ocupada = ocupada;
        m_numero->setReadOnly(ocupada);
        m_senha->setReadOnly(ocupada);
        m_numero->setEnabled(!ocupada);
        m_senha->setEnabled(!ocupada);
        avaliarEnviar();
    };
    // Deferred so the dialog closes after the send's callback returns, not inside it.
    tela.concluida = [this] { QTimer::singleShot(0, this, &QDialog::accept); };
    m_envio = std::make_unique<internet::EnvioDeclaracoes>(dados, m_linha->conversa(), *m_ftp, prompter,
                                                           parametros, std::move(tela));

    connect(m_numero, &QLineEdit::textChanged, this, &TF_EnvioiNET::avaliarEnviar);
    connect(m_senha, &QLineEdit::textChanged, this, &TF_EnvioiNET::avaliarEnviar);
    connect(m_enviar, &QPushButton::clicked, this, &TF_EnvioiNET::CB_EnviarClick);
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::reject);
    // Run once here so Enviar starts disabled, showing the reason to fill in the CPF and password.
    avaliarEnviar();
}

TF_EnvioiNET::~TF_EnvioiNET()
{
    // The send goes before the clients it uses.
    m_envio.reset();
}

void TF_EnvioiNET::avaliarEnviar()
{
    QString cpf = m_numero->text();
    cpf.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    // After the separators are removed, text that is only whitespace counts as empty.
    const bool preenchidos = !cpf.trimmed().isEmpty() && !m_senha->text().trimmed().isEmpty();
    // Busy takes precedence over empty fields. An empty reason enables the button.
    forms::setEnabledOrWhy(m_enviar, m_ocupada      ? QStringLiteral("Aguarde o fim do envio em andamento.")
                                     : !preenchidos ? QStringLiteral("Informe o CPF e a Senha para enviar.")
                                                    : QString());
}

void TF_EnvioiNET::CB_EnviarClick()
{
    QString cpf = m_numero->text();
    cpf.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    // The CPF is trimmed but the password is passed as typed. The drive is the combo text, for
    // example "A:".
    m_envio->enviar(m_drive->currentText(), cpf.trimmed(), m_senha->text());
}

void TF_EnvioiNET::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_novidadesMostradas) {
        m_novidadesMostradas = true;
        // Queued so that the news window opens after the dialog is on screen, and the flag makes
        // this happen only on the first show.
        QTimer::singleShot(0, this, &TF_EnvioiNET::mostrarNovidades);
    }
}

void TF_EnvioiNET::mostrarNovidades()
{
    // Nothing is shown when the configuration's Envio flag is off. The news window lives on the
    // stack only for the call to exibir.
    if (!m_config.Envio)
        return;
    TF_NovidadesInterNet novidades(this, m_config);
    novidades.exibir();
}

void TF_EnvioiNET::closeEvent(QCloseEvent *event)
{
    // Together with reject, this means the title-bar close also ends a send under way, just as
    // "Fechar" does.
    m_envio->reiniciar();
    QDialog::closeEvent(event);
}

void TF_EnvioiNET::reject()
{
    // "Fechar" during a send ends it first.
    m_envio->reiniciar();
    QDialog::reject();
}

} // namespace diads
