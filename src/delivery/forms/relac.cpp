/*
 * `JanelaMidia` builds the drive picker shared by `TF_Relac` and `TF_Recib`. OK and Visualizar
 * both call `imprimirPor`, with either the test `Impressao` or the window's print or preview from
 * `ImpressaoJanela`. `imprimirPor` turns the chosen drive letter into its folder and calls the
 * subclass's `emitir`, closing the window only when that reports a print. The two subclasses
 * differ only in their titles, their PDF names and the `EmissaoMidia` call that `emitir` makes.
 */
#include "delivery/forms/relac.h"

#include "delivery/pastas_entrega.h"
#include "internet/gravacao_disquete.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace diads {

JanelaMidia::JanelaMidia(const QString &titulo, const QString &tituloPdf, const QString &relatorioPdf,
                         Prompter &prompter, reports::Impressao impressao, QWidget *parent)
    : QDialog(parent), m_emissao(prompter), m_prompter(prompter),
      m_impressora(this,
                   [tituloPdf, relatorioPdf] {
                       return reports::ArquivoPdf{
                           tituloPdf, reports::nomeArquivoPdf(relatorioPdf, {reports::dataDoArquivoPdf()})};
                   }),
      m_impressaoTeste(std::move(impressao))
{
    setWindowTitle(titulo);
    auto *rotulo = new QLabel(QStringLiteral("Drive:"), this);
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive"));
    // Ten entries, A: to J:.
    for (char letra = 'A'; letra <= 'J'; ++letra)
        m_drive->addItem(QStringLiteral("%1:").arg(QLatin1Char(letra)));
    rotulo->setBuddy(m_drive);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto *visualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    visualizar->setObjectName(QStringLiteral("VisualizarBtn"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("CancelBtn"));

    auto *unidade = new QHBoxLayout;
    unidade->addWidget(rotulo);
    unidade->addWidget(m_drive, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton *b : {ok, visualizar, cancelar})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(unidade);
    layout->addLayout(botoes);

    connect(ok, &QPushButton::clicked, this,
            [this] { imprimirPor(m_impressaoTeste ? m_impressaoTeste : m_impressora.impressao()); });
    connect(visualizar, &QPushButton::clicked, this,
            [this] { imprimirPor(m_impressaoTeste ? m_impressaoTeste : m_impressora.visualizacao()); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    // FormShow
    m_drive->setCurrentIndex(0);
}

void JanelaMidia::imprimirPor(const reports::Impressao &impressao)
{
    // The letter is taken from the combo text such as "C:", then used both to resume recording on
    // that drive and to find its folder.
    const QChar letra = entrega::letraDaUnidade(m_drive->currentText());
    internet::retomarGravacaoNaUnidade(letra, m_prompter);
    const QString pasta = entrega::pastaDaUnidade(letra);
    // Stays open on a refusal or a cancelled print, so another drive can be tried.
    if (emitir(pasta, impressao))
        accept();
}

TF_Relac::TF_Relac(entrega::ModoRelacao modo, Prompter &prompter, QWidget *parent,
                   reports::Impressao impressao)
    : JanelaMidia(modo == entrega::ModoRelacao::Enviados ? QStringLiteral("Emitir Relação - Internet")
                                                         : QStringLiteral("Emitir Relação"),
                  QStringLiteral("Salvar a relação em PDF"), QStringLiteral("relacao"), prompter,
                  std::move(impressao), parent),
      m_modo(modo)
{
    setObjectName(QStringLiteral("F_Relac"));
}

bool TF_Relac::emitir(const QString &pastaMidia, const reports::Impressao &impressao)
{
    // A returned value means something was printed; no value means refused or cancelled.
    return m_emissao.emitirRelacao(pastaMidia, m_modo, impressao).has_value();
}

TF_Recib::TF_Recib(store::Database &dados, Prompter &prompter, QWidget *parent, reports::Impressao impressao)
    : JanelaMidia(QStringLiteral("Emitir Recibos"), QStringLiteral("Salvar os recibos em PDF"),
                  QStringLiteral("recibos"), prompter, std::move(impressao), parent),
      m_tabelas(dados)
{
    setObjectName(QStringLiteral("F_Recib"));
}

bool TF_Recib::emitir(const QString &pastaMidia, const reports::Impressao &impressao)
{
    // Receipts need the program's table layouts, held in `m_tabelas` for the window's lifetime.
    return m_emissao.emitirRecibos(pastaMidia, m_tabelas, impressao).has_value();
}

} // namespace diads
