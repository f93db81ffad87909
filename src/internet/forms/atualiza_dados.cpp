/*
 * Dialog where an accountant signs in with CPF and current password and may change the password
 * and/or the e-mail on the server. It builds its widgets and a TCP line client aimed at the
 * configured server, and gives the update object `TelaCadastro` callbacks. Those callbacks lock
 * the sign-in fields while busy, move focus to a field and close the dialog when it finishes. The
 * Atualiza button is enabled only when no update is running and both CPF and password are
 * non-blank. Each change re-evaluates it, with a reason shown otherwise.
 */
#include "internet/forms/atualiza_dados.h"

#include "core/texto.h"
#include "internet/atualizacao_cadastro.h"
#include "internet/cliente_linha_tcp.h"
#include "shell/configuracao.h"
#include "shell/forms/disabled_reason.h"
#include "shell/forms/novidades_internet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace diads {

namespace {

// Builds a password field shared by the current, new and confirmation entries, masked and capped
// at the server's password length.
QLineEdit *senha(const char *nome, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(int(internet::kMaximoSenha));
    return e;
}

// The CPF's digits as typed, without the mask's punctuation.
QString digitosDigitados(const QLineEdit *numero)
{
    // Strips the mask's dots and hyphen: "123.456.789-01" gives "12345678901".
    QString cpf = numero->text();
    return cpf.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
}

} // namespace

TF_AtualizaDados::TF_AtualizaDados(Configuracao &config, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_config(config), m_linha(std::make_unique<internet::ClienteLinhaTcp>())
{
    setObjectName(QStringLiteral("F_AtualizaDados"));
    setWindowTitle(QStringLiteral("Atualizar Dados"));

    m_numero = new QLineEdit(this);
    m_numero->setObjectName(QStringLiteral("Ed_Numero"));
    m_numero->setInputMask(QStringLiteral("999.999.999-99;_"));
    // The width fits the full mask plus two characters, so the whole CPF shows.
    m_numero->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("999.999.999-99__")));
    m_senha = senha("Ed_Senha", this);
    m_altSenha = new QCheckBox(QStringLiteral("Alterar Senha"), this);
    m_altSenha->setObjectName(QStringLiteral("ChB_AltSenha"));
    m_labNova = new QLabel(QStringLiteral("Nova :"), this);
    m_labNova->setObjectName(QStringLiteral("Lab_Nova"));
    m_nova = senha("Ed_Nova", this);
    m_labConfirma = new QLabel(QStringLiteral("Confirma :"), this);
    m_labConfirma->setObjectName(QStringLiteral("Lab_Confirma"));
    m_confirma = senha("Ed_Confirma", this);
    m_altEmail = new QCheckBox(QStringLiteral("Alterar E-Mail"), this);
    m_altEmail->setObjectName(QStringLiteral("ChB_AltEMail"));
    m_labEmail = new QLabel(QStringLiteral("E-Mail :"), this);
    m_labEmail->setObjectName(QStringLiteral("Lab_email"));
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("Ed_EMail"));
    m_email->setMaxLength(int(internet::kMaximoEmail));
    m_atualizar = new QPushButton(QStringLiteral("&Atualiza"), this);
    m_atualizar->setObjectName(QStringLiteral("CB_Atualizar"));
    m_atualizar->setDefault(true);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("CB_Cancelar"));

    auto *contador = new QGroupBox(QStringLiteral(" Dados do Contador "), this);
    auto *dados = new QFormLayout(contador);
    dados->addRow(QStringLiteral("CPF :"), m_numero);
    dados->addRow(QStringLiteral("Senha Atual :"), m_senha);
    auto *alteracoes = new QFormLayout;
    alteracoes->addRow(m_altSenha);
    alteracoes->addRow(m_labNova, m_nova);
    alteracoes->addRow(m_labConfirma, m_confirma);
    alteracoes->addRow(m_altEmail);
    alteracoes->addRow(m_labEmail, m_email);
    m_email->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('m')) * 30);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_atualizar);
    botoes->addWidget(fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(contador);
    layout->addLayout(alteracoes);
    layout->addLayout(botoes);

    // The client is aimed at the configured server before the update is built on its conversation.
    m_linha->setServidor(config.IpServidor, quint16(config.PortaSocket));
    internet::TelaCadastro tela;
    // While an update runs, CPF and password are locked and the button state is re-evaluated, so a
    // second update cannot start.
    tela.ocupada = [this](bool ocupada) {
        m_ocupada = ocupada;
        for (QLineEdit *e : {m_numero, m_senha}) {
            e->setReadOnly(ocupada);
            e->setEnabled(!ocupada);
        }
        Ed_NumeroChange();
    };
    tela.foco = [this](internet::CampoCadastro campo) { focar(campo); };
    // Acceptance is deferred to the event loop, so the update's current step returns before the
    // dialog closes.
    tela.concluida = [this] { QTimer::singleShot(0, this, &QDialog::accept); };
    m_atualizacao = std::make_unique<internet::AtualizacaoCadastro>(
        m_linha->conversa(), prompter, internet::temposCadastro(config), std::move(tela));

    connect(m_numero, &QLineEdit::textChanged, this, &TF_AtualizaDados::Ed_NumeroChange);
    connect(m_senha, &QLineEdit::textChanged, this, &TF_AtualizaDados::Ed_NumeroChange);
    connect(m_altSenha, &QCheckBox::clicked, this, &TF_AtualizaDados::ChB_AltSenhaClick);
    connect(m_altEmail, &QCheckBox::clicked, this, &TF_AtualizaDados::ChB_AltEMailClick);
    connect(m_atualizar, &QPushButton::clicked, this, &TF_AtualizaDados::CB_AtualizarClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    // Brings the dependent fields and the button in line with the initial, unchecked boxes and
    // empty entries.
    ChB_AltSenhaClick();
    ChB_AltEMailClick();
    Ed_NumeroChange();
}

TF_AtualizaDados::~TF_AtualizaDados()
{
    // The update goes before the client it uses.
    m_atualizacao.reset();
}

// Runs on each change to CPF or password and from the busy callback. Being busy takes precedence
// over missing input in the reason shown.
void TF_AtualizaDados::Ed_NumeroChange()
{
    const bool preenchidos =
        !removeBlanks(digitosDigitados(m_numero)).isEmpty() && !removeBlanks(m_senha->text()).isEmpty();
    forms::setEnabledOrWhy(m_atualizar,
                           m_ocupada      ? QStringLiteral("Aguarde o fim da atualização em andamento.")
                           : !preenchidos ? QStringLiteral("Informe o CPF e a Senha para atualizar.")
                                          : QString());
}

// Unchecking clears the new password and its confirmation, so no hidden value stays behind.
void TF_AtualizaDados::ChB_AltSenhaClick()
{
    const bool marcado = m_altSenha->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_labNova, m_nova, m_labConfirma, m_confirma})
        w->setEnabled(marcado);
    if (!marcado) {
        m_nova->clear();
        m_confirma->clear();
    }
}

// Unchecking empties the e-mail field for the same reason.
void TF_AtualizaDados::ChB_AltEMailClick()
{
    const bool marcado = m_altEmail->isChecked();
    m_labEmail->setEnabled(marcado);
    m_email->setEnabled(marcado);
    if (!marcado)
        m_email->clear();
}

// Passes the fields as typed (only the CPF loses its punctuation) together with the two flags; the
// update object decides what they require.
void TF_AtualizaDados::CB_AtualizarClick()
{
    internet::DadosCadastro d;
    d.cpf = digitosDigitados(m_numero);
    d.senha = m_senha->text();
    d.alterarSenha = m_altSenha->isChecked();
    d.nova = m_nova->text();
    d.confirma = m_confirma->text();
    d.alterarEmail = m_altEmail->isChecked();
    d.email = m_email->text();
    m_atualizacao->atualizar(d);
}

void TF_AtualizaDados::focar(internet::CampoCadastro campo)
{
    using C = internet::CampoCadastro;
    // With Nenhum no widget is chosen and focus stays where it is.
    QWidget *alvo = nullptr;
    switch (campo) {
    case C::Numero:
        alvo = m_numero;
        break;
    case C::Senha:
        alvo = m_senha;
        break;
    case C::Nova:
        alvo = m_nova;
        break;
    case C::Confirma:
        alvo = m_confirma;
        break;
    case C::EMail:
        alvo = m_email;
        break;
    case C::Nenhum:
        break;
    }
    if (alvo)
        alvo->setFocus();
}

void TF_AtualizaDados::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The news are offered once per dialog, and only after the dialog is on screen, since the
    // single-shot runs when the event loop resumes.
    if (!m_novidadesMostradas) {
        m_novidadesMostradas = true;
        QTimer::singleShot(0, this, &TF_AtualizaDados::mostrarNovidades);
    }
}

void TF_AtualizaDados::mostrarNovidades()
{
    // Shown only when the configuration's Atualiza setting is on.
    if (!m_config.Atualiza)
        return;
    TF_NovidadesInterNet novidades(this, m_config);
    novidades.exibir();
}

// Escape goes through here too, so any way of closing resets the update first.
void TF_AtualizaDados::reject()
{
    // "Fechar" at any time: an update under way ends first.
    m_atualizacao->reiniciar();
    QDialog::reject();
}

} // namespace diads
