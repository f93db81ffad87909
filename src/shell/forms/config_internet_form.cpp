/*
 * Builds the settings dialog from three group boxes (proxy, FTP, a folder per drive) and a button
 * row, and moves data between those widgets and two configuration objects made from the same
 * Configuracao. showEvent loads the proxy fields and the folder map into the widgets whenever the
 * program shows the dialog. The drive combo decides which entry of m_pastas the single folder edit
 * shows; the edit's text is saved into the map before the entry is switched. done() writes both
 * objects back on every close, accepted or rejected. A UserError from either write goes to the
 * prompter and the dialog stays open.
 */
#include "shell/forms/config_internet_form.h"

#include "core/prompter.h"
#include "core/user_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace diads {

namespace {

// The check boxes' captions run on in a label below them, indented to the text.
QLabel *continuacao(const QString &texto, QCheckBox *caixa, QWidget *parent)
{
    // The indent is the check box's icon width plus 6 pixels: a 16-pixel icon gives an indent of
    // 22.
    auto *rotulo = new QLabel(texto, parent);
    rotulo->setIndent(caixa->iconSize().width() + 6);
    return rotulo;
}

} // namespace

TF_ConfigInternet::TF_ConfigInternet(Configuracao &configuracao, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_regras(configuracao), m_unidades(configuracao), m_prompter(prompter),
      m_proxy(new QCheckBox(QStringLiteral("Usar um servidor proxy, estas configurações não se"), this)),
      m_endereco(new QLineEdit(this)), m_porta(new QLineEdit(this)),
      m_ftpPassivo(new QCheckBox(QStringLiteral("Usar FTP passivo, uso recomendado em redes que"), this)),
      m_unidade(new QComboBox(this)), m_pastaUnidade(new QLineEdit(this))
{
    setObjectName(QStringLiteral("F_ConfigInternet"));
    setWindowTitle(QStringLiteral("Configurações"));

    m_proxy->setObjectName(QStringLiteral("chb_Proxy"));
    m_endereco->setObjectName(QStringLiteral("edi_Endereco"));
    m_porta->setObjectName(QStringLiteral("edi_Porta"));
    m_ftpPassivo->setObjectName(QStringLiteral("chb_FtpPassivo"));

    auto *grupoProxy = new QGroupBox(QStringLiteral(" Servidor Proxy "), this);
    auto *rotuloEndereco = new QLabel(QStringLiteral("Endereço :"), grupoProxy);
    rotuloEndereco->setBuddy(m_endereco);
    auto *rotuloPorta = new QLabel(QStringLiteral("Porta :"), grupoProxy);
    rotuloPorta->setBuddy(m_porta);
    auto *layoutProxy = new QGridLayout(grupoProxy);
    layoutProxy->addWidget(m_proxy, 0, 0, 1, 2);
    layoutProxy->addWidget(continuacao(QStringLiteral("aplicam a conexões dial-up."), m_proxy, grupoProxy), 1,
                           0, 1, 2);
    layoutProxy->addWidget(rotuloEndereco, 2, 0);
    layoutProxy->addWidget(m_endereco, 2, 1);
    layoutProxy->addWidget(rotuloPorta, 3, 0);
    layoutProxy->addWidget(m_porta, 3, 1);

    auto *grupoFtp = new QGroupBox(QStringLiteral(" FTP "), this);
    auto *layoutFtp = new QVBoxLayout(grupoFtp);
    layoutFtp->addWidget(m_ftpPassivo);
    layoutFtp->addWidget(continuacao(QStringLiteral("possuam Firewall."), m_ftpPassivo, grupoFtp));

    m_unidade->setObjectName(QStringLiteral("cb_Unidade"));
    // Each mappable letter becomes an item shown as "A:" whose data is the bare letter, which
    // unidadeEscolhida() reads back.
    for (const QChar letra : unidadesMapeaveis())
        m_unidade->addItem(QString(letra) + QLatin1Char(':'), letra);
    m_pastaUnidade->setObjectName(QStringLiteral("edi_PastaUnidade"));
    auto *procurar = new QPushButton(QStringLiteral("&Procurar..."), this);
    procurar->setObjectName(QStringLiteral("btn_Procurar"));
    auto *grupoUnidades = new QGroupBox(QStringLiteral(" Unidades "), this);
    auto *layoutUnidades = new QGridLayout(grupoUnidades);
    layoutUnidades->addWidget(new QLabel(QStringLiteral("Pasta de cada unidade (de um pen drive, o ponto "
                                                        "de montagem):"),
                                         grupoUnidades),
                              0, 0, 1, 3);
    layoutUnidades->addWidget(m_unidade, 1, 0);
    layoutUnidades->addWidget(m_pastaUnidade, 1, 1);
    layoutUnidades->addWidget(procurar, 1, 2);
    layoutUnidades->setColumnStretch(1, 1);
    // This is connected only after the items are added. Filling the combo moves its index from -1
    // to 0, and that must not call mostrarUnidade() before any folders are loaded.
    connect(m_unidade, &QComboBox::currentIndexChanged, this, [this] { mostrarUnidade(); });
    connect(procurar, &QPushButton::clicked, this, [this] { procurarPasta(); });

    auto *atualizar = new QPushButton(QStringLiteral("&Atualizar"), this);
    atualizar->setObjectName(QStringLiteral("btn_atualizar"));
    atualizar->setDefault(true);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("btn_fechar"));
    // Both buttons end in done(), so "&Fechar" saves too. The two differ only in the result code.
    connect(atualizar, &QPushButton::clicked, this, &QDialog::accept);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(atualizar);
    botoes->addWidget(fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupoProxy);
    layout->addWidget(grupoFtp);
    layout->addWidget(grupoUnidades);
    layout->addLayout(botoes);
}

QChar TF_ConfigInternet::unidadeEscolhida() const
{
    // With no current item, currentData() is an invalid QVariant and this gives a null QChar.
    return m_unidade->currentData().toChar();
}

// For example, switching from A: to B: with a folder typed stores that text under A: and then
// shows B:'s entry. The edit is left empty when the map has nothing for B:.
void TF_ConfigInternet::mostrarUnidade()
{
    // The folder typed for the drive shown before is kept until the dialog closes.
    if (!m_mostrada.isNull())
        m_pastas.insert(m_mostrada, m_pastaUnidade->text());
    m_mostrada = unidadeEscolhida();
    m_pastaUnidade->setText(m_pastas.value(m_mostrada));
}

void TF_ConfigInternet::procurarPasta()
{
    // The current text is the starting folder only when it exists and is absolute. A relative name
    // is not resolved against the working directory; the home folder is used instead.
    const QString atual = QDir::fromNativeSeparators(m_pastaUnidade->text().trimmed());
    const QString pasta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Pasta da unidade %1:").arg(unidadeEscolhida()),
        QDir(atual).exists() && QDir::isAbsolutePath(atual) ? atual : QDir::homePath());
    // An empty result means the chooser was cancelled, and the typed text stays as it was.
    if (!pasta.isEmpty())
        m_pastaUnidade->setText(QDir::toNativeSeparators(pasta));
}

void TF_ConfigInternet::showEvent(QShowEvent *event)
{
    // Restoring a minimised window must not overwrite what is being typed.
    if (!event->spontaneous()) {
        // Every show by the program reloads the saved values, so text typed in an earlier showing
        // and then refused is discarded.
        const ConfigInternet::Campos campos = m_regras.carregar();
        m_proxy->setChecked(campos.usarProxy);
        m_endereco->setText(campos.endereco);
        m_porta->setText(campos.porta);
        m_ftpPassivo->setChecked(campos.ftpPassivo);
        m_pastas = m_unidades.carregar();
        // Clearing the shown drive first keeps mostrarUnidade() from saving the old edit text into
        // the freshly loaded map.
        m_mostrada = QChar();
        // setCurrentIndex(0) on a combo already at 0 emits no signal, so the folder is shown
        // directly in that case.
        if (m_unidade->currentIndex() == 0)
            mostrarUnidade();
        else
            m_unidade->setCurrentIndex(0);
    }
    QDialog::showEvent(event);
}

void TF_ConfigInternet::done(int result)
{
    try {
        // The proxy fields are written first. If they are refused, the folders are not written
        // either.
        m_regras.gravar(
            {m_proxy->isChecked(), m_endereco->text(), m_porta->text(), m_ftpPassivo->isChecked()});
        // The same merge as in mostrarUnidade(), so the folder in the edit is saved even if the
        // drive was never switched.
        if (!m_mostrada.isNull())
            m_pastas.insert(m_mostrada, m_pastaUnidade->text());
        m_unidades.gravar(m_pastas);
    } catch (const UserError &e) {
        m_prompter.error(e.caption(), e.text());
        // Returning without QDialog::done keeps the dialog open, even for "&Fechar" or Esc, until
        // the values are accepted.
        return;
    }
    QDialog::done(result);
}

} // namespace diads
