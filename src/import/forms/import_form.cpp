/*
 * Runs the two-page import window. Avançar, or choosing a file in the chooser, stores the path in
 * m_arquivo and switches to page Ok. Concluir opens the file and the data folder, runs
 * ImportacaoCarga with its log lines streamed into the read-only text, then appends how many
 * declarations each table gained. A UserError is shown through the prompter. The Prompter and
 * Progress are held by reference and must outlive the window.
 */
#include "import/forms/import_form.h"

#include "core/prompter.h"
#include "core/user_error.h"
#include "import/forms/escolha_arquivo.h"
#include "import/importacao_carga.h"
#include "import/log_carga.h"
#include "import/mensagens_carga.h"
#include "store/database.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>
#include <exception>

namespace diads {

namespace {

QPushButton *botao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The declarations the data folder holds, by kind: DIA-ICMS (with DS and DS
// Indústria), DS-MEE/EPPE, coffee.
std::array<int, 3> contarDeclaracoes(store::Database &db)
{
    // The order, KADDIA, DIASIMPL and DECCAFE, matches the summary line's DIA-ICMS, DS-MEE/EPPE
    // and Café.
    return {store::Table(db, u"KADDIA.DB").count(), store::Table(db, u"DIASIMPL.DB").count(),
            store::Table(db, u"DECCAFE.DB").count()};
}

} // namespace

TF_Import::TF_Import(QString pastaDados, Prompter &prompter, Progress &progresso, QWidget *parent)
    : QDialog(parent), m_pastaDados(std::move(pastaDados)), m_prompter(prompter), m_progresso(progresso),
      m_paginas(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("F_Import"));
    setWindowTitle(QStringLiteral("Importar Arquivo"));
    m_paginas->setObjectName(QStringLiteral("nb_Doc"));

    auto *origem = new QWidget(m_paginas);
    origem->setObjectName(QStringLiteral("Origem"));
    m_escolha = new carga::EscolhaArquivo(carga::EscolhaArquivo::pastaInicial(), origem);
    m_escolha->setObjectName(QStringLiteral("lb_Arq"));
    auto *avancar = botao("cb_Avancar", QStringLiteral("Avançar >>"), origem);
    avancar->setDefault(true);
    auto *cancelar = botao("cb_Cancelar", QStringLiteral("Cancelar"), origem);
    auto *botoesOrigem = new QHBoxLayout;
    botoesOrigem->addStretch(1);
    botoesOrigem->addWidget(avancar);
    botoesOrigem->addWidget(cancelar);
    auto *layoutOrigem = new QVBoxLayout(origem);
    layoutOrigem->addWidget(new QLabel(QStringLiteral("Selecione o Arquivo para Importar"), origem));
    layoutOrigem->addWidget(m_escolha, 1);
    layoutOrigem->addLayout(botoesOrigem);

    auto *ok = new QWidget(m_paginas);
    ok->setObjectName(QStringLiteral("Ok"));
    m_log = new QPlainTextEdit(ok);
    m_log->setObjectName(QStringLiteral("mm_Log"));
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_voltar = botao("cb_Voltar", QStringLiteral("<< Voltar"), ok);
    m_conclui = botao("cb_Conclui", QStringLiteral("Concluir"), ok);
    m_cancel = botao("cb_cancel", QStringLiteral("Cancelar"), ok);
    auto *botoesOk = new QHBoxLayout;
    botoesOk->addStretch(1);
    for (QPushButton *b : {m_voltar, m_conclui, m_cancel})
        botoesOk->addWidget(b);
    auto *layoutOk = new QVBoxLayout(ok);
    layoutOk->addWidget(new QLabel(QStringLiteral("Pressione Concluir para Importar o arquivo"), ok));
    m_lbArquivo = new QLabel(ok);
    m_lbArquivo->setObjectName(QStringLiteral("lb_Arquivo"));
    m_lbArquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lbArquivo->setWordWrap(true);
    layoutOk->addWidget(m_lbArquivo);
    layoutOk->addWidget(m_log, 1);
    layoutOk->addLayout(botoesOk);

    m_paginas->addWidget(origem);
    m_paginas->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas);
    // Ninety widths of 'x' by thirty lines, so the size follows the font.
    resize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 90, fontMetrics().height() * 30);

    connect(avancar, &QPushButton::clicked, this, &TF_Import::cb_AvancarClick);
    // Choosing a file in the chooser does the same as clicking Avançar.
    connect(m_escolha, &carga::EscolhaArquivo::arquivoEscolhido, this, &TF_Import::cb_AvancarClick);
    connect(cancelar, &QPushButton::clicked, this, &TF_Import::reject);
    connect(m_voltar, &QPushButton::clicked, this, &TF_Import::cb_VoltarClick);
    connect(m_conclui, &QPushButton::clicked, this, &TF_Import::cb_ConcluiClick);
    connect(m_cancel, &QPushButton::clicked, this, &TF_Import::reject);
}

void TF_Import::cb_AvancarClick()
{
    // Nothing chosen, or a folder, gives empty, and the window stays on Origem with an error.
    m_arquivo = m_escolha->arquivo();
    if (m_arquivo.isEmpty()) {
        m_prompter.error(QStringLiteral("Erro"), QString::fromUtf8(carga::kMsgEscolhaArquivo));
        return;
    }
    m_lbArquivo->setText(QDir::toNativeSeparators(m_arquivo));
    m_paginas->setCurrentIndex(1);
}

void TF_Import::cb_VoltarClick()
{
    m_paginas->setCurrentIndex(0);
}

void TF_Import::cb_ConcluiClick()
{
    // One import per opening.
    m_conclui->setEnabled(false);
    // Voltar stays disabled even after a failure, so another file cannot be chosen in this
    // opening.
    m_voltar->setEnabled(false);
    try {
        const std::unique_ptr<QFile> arquivo = carga::ImportacaoCarga::abrir(m_arquivo);
        store::Database db(m_pastaDados);
        // An import only adds declarations, so what it stored is what the tables gained.
        const std::array<int, 3> antes = contarDeclaracoes(db);
        // Each log line is appended to m_log as the import produces it.
        carga::LogCarga log([this](const QString &linha) { m_log->appendPlainText(linha); });
        std::exception_ptr erro;
        // A UserError from the import is held rather than thrown, so the counts of what was stored
        // before the failure are still shown. Other exceptions pass through.
        try {
            carga::ImportacaoCarga(db, m_prompter, m_progresso).importar(*arquivo, log);
        } catch (const UserError &) {
            erro = std::current_exception();
        }
        try {
            // With 3 KADDIA rows before and 5 after, the line reads "2 DIA-ICMS".
            const std::array<int, 3> depois = contarDeclaracoes(db);
            m_log->appendPlainText(QStringLiteral("Importadas: %1 DIA-ICMS, %2 DS-MEE/EPPE, %3 Café")
                                       .arg(depois[0] - antes[0])
                                       .arg(depois[1] - antes[1])
                                       .arg(depois[2] - antes[2]));
        } catch (const UserError &) {
            // The import's own failure is the one to report.
            if (!erro)
                throw;
        }
        // The import's error is rethrown only after the summary has been written.
        if (erro)
            std::rethrow_exception(erro);
    } catch (const UserError &e) {
        m_prompter.error(e.caption(), e.text());
    }
    // Cancelar becomes Fechar whether or not the import failed, since Concluir cannot be pressed
    // again.
    m_cancel->setText(QStringLiteral("Fechar"));
}

} // namespace diads
