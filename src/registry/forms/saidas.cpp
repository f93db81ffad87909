/*
 * Drives the accumulated outputs window: a taxpayer combo, a start-of-activities date and a grid
 * of the chosen taxpayer's monthly totals in SAIDAS.DB. The rows are rebuilt from SaidasAcumuladas
 * after a change of taxpayer, an accepted date or a deletion, and each grid row is posted through
 * m_saidas.gravar. m_indiceAtual moves only after the pending row has posted, so no row is saved
 * under another taxpayer's registration. OK posts what is pending, and Cancelar drops it.
 */
#include "registry/forms/saidas.h"

#include "core/prompter.h"
#include "registry/cadastro_contribuintes.h"
#include "registry/forms/grade_meses.h"
#include "registry/mes_tabela.h"
#include "registry/tabela_vrte.h"
#include "shell/forms/db_edit.h"
#include "shell/forms/db_edit_mask.h"
#include "shell/forms/db_field_text.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/font_sizing.h"
#include "store/catalogue.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace diads {

namespace {

const store::TableDef &saidasDef()
{
    return store::tableDef(u"SAIDAS.DB");
}

} // namespace

TF_Saidas::TF_Saidas(store::Database &db, Prompter &prompter, const QString &inscricaoInicial,
                     QWidget *parent)
    : QDialog(parent), m_db(db), m_saidas(db), m_prompter(prompter),
      m_contribuintes(CadastroContribuintes(db).lista()), m_contribuinte(new QComboBox(this)),
      m_dtIni(new forms::DbEdit(*saidasDef().field(u"DtIni"), prompter, this)),
      m_grade(new forms::DbGrid(saidasDef(), prompter, this)), m_meses(*m_grade, saidasDef(), prompter)
{
    setObjectName(QStringLiteral("F_Saidas"));
    setWindowTitle(QStringLiteral("Saídas Acumuladas no Ano"));

    m_contribuinte->setObjectName(QStringLiteral("cbx_contr"));
    for (const Contribuinte &c : std::as_const(m_contribuintes))
        m_contribuinte->addItem(c.dsRazaoSoc);
    // Nothing is selected at start; the grid stays empty until the combo, or inscricaoInicial
    // below, picks a taxpayer.
    m_contribuinte->setCurrentIndex(-1);
    m_contribuinte->setMinimumContentsLength(40);
    auto *rotuloContribuinte = new QLabel(QStringLiteral("Contribuinte:"), this);
    rotuloContribuinte->setBuddy(m_contribuinte);

    m_dtIni->setObjectName(QStringLiteral("ed_DtIni"));
    m_dtIni->setEditMask(QString::fromLatin1(kMascaraDataInicio));
    forms::fixWidthToSample(m_dtIni, forms::maskSample(m_dtIni->inputMask()));
    // The exit rule's return value is what the edit holds: a QDate, or null when the date is
    // cleared.
    m_dtIni->setExitRule([this](const QString &digitado) { return ed_DtIniExit(digitado); });
    auto *rotuloDtIni = new QLabel(QStringLiteral("Data de Início das Atividades:"), this);
    rotuloDtIni->setBuddy(m_dtIni);

    m_grade->setObjectName(QStringLiteral("grade"));
    m_grade->setColumns({
        GradeMeses::colunaMes(),
        {.field = QStringLiteral("VLTTSAI"), .caption = QStringLiteral("Valor"), .displayWidth = 16},
    });
    // original is the row as it was loaded, letting gravar find the month being replaced; it is
    // empty for a new row. CDINSCEST is set afterwards so the grid's copy carries the taxpayer.
    m_grade->setRowPostHandler([this](store::Record &linha, const std::optional<store::Record> &original) {
        const QDate dtIni = linha.value(u"DtIni").toDate();
        m_saidas.gravar(inscricao(),
                        {linha.text(u"AAMMREF"), Money::fromVariant(linha.value(u"VLTTSAI")),
                         dtIni.isValid() ? std::optional<QDate>(dtIni) : std::nullopt},
                        original ? std::optional<QString>(original->text(u"AAMMREF")) : std::nullopt);
        linha.setValue(u"CDINSCEST", inscricao());
    });
    m_grade->horizontalHeader()->setStretchLastSection(true);
    forms::keepColumnsWhole(m_grade, 220);

    auto *novo = GradeMeses::botao(QStringLiteral("cb_Novo"), QStringLiteral("Novo"), kDicaNovo, this);
    auto *salva = GradeMeses::botao(QStringLiteral("cb_Salva"), QStringLiteral("OK"), kDicaSalvar, this);
    salva->setDefault(true);
    auto *cancela =
        GradeMeses::botao(QStringLiteral("cb_Cancela"), QStringLiteral("Cancelar"), kDicaCancelar, this);
    auto *exclui =
        GradeMeses::botao(QStringLiteral("cb_Exclui"), QStringLiteral("Excluir"), kDicaExcluir, this);
    connect(novo, &QPushButton::clicked, this, &TF_Saidas::cb_NovoClick);
    connect(salva, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(exclui, &QPushButton::clicked, this, &TF_Saidas::cb_ExcluiClick);

    auto *topo = new QGridLayout;
    topo->addWidget(rotuloContribuinte, 0, 0);
    topo->addWidget(m_contribuinte, 0, 1);
    topo->addWidget(rotuloDtIni, 1, 0);
    topo->addWidget(m_dtIni, 1, 1, Qt::AlignLeft);
    topo->setColumnStretch(1, 1);
    auto *botoes = new QVBoxLayout;
    for (QPushButton *b : {novo, salva, cancela, exclui})
        botoes->addWidget(b);
    botoes->addStretch(1);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(m_grade, 1);
    corpo->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(corpo, 1);

    // Connected before the selection loop, so selecting inscricaoInicial loads its rows and date.
    // Should several entries match, the last one ends up selected.
    connect(m_contribuinte, &QComboBox::currentIndexChanged, this, &TF_Saidas::cbx_contrChange);
    for (int i = 0; i < m_contribuintes.size(); ++i) {
        if (!inscricaoInicial.isEmpty() && m_contribuintes.at(i).nrInscEst == inscricaoInicial)
            m_contribuinte->setCurrentIndex(i);
    }
}

QString TF_Saidas::inscricao() const
{
    // An index of -1 means no taxpayer and gives an empty registration.
    return m_indiceAtual >= 0 ? m_contribuintes.at(m_indiceAtual).nrInscEst : QString();
}

void TF_Saidas::cbx_contrChange(int index)
{
    // The pending row belongs to the taxpayer it was typed for.
    if (!m_grade->gridModel().postRow(true)) {
        QSignalBlocker bloqueio(m_contribuinte);
        m_contribuinte->setCurrentIndex(m_indiceAtual);
        return;
    }
    m_indiceAtual = index;
    recarregar(QString());
    mostrarDataInicio();
}

void TF_Saidas::recarregar(const QString &mesAtual)
{
    QList<store::Record> linhas;
    int atual = 0;
    for (const SaidaMes &s : m_saidas.saidas(inscricao())) {
        store::Record r(saidasDef());
        r.setValue(u"CDINSCEST", inscricao());
        r.setValue(u"AAMMREF", s.aammRef);
        r.setValue(u"VLTTSAI", s.vlTtSai.toVariant());
        if (s.dtIni)
            r.setValue(u"DtIni", *s.dtIni);
        // Leaves current the last row, in the order saidas() gives, whose month is not after
        // mesAtual. An empty mesAtual compares below every month, so row 0 stays current. For
        // example, mesAtual 202305 over 202301, 202304, 202306 lands on 202304.
        if (s.aammRef <= mesAtual)
            atual = int(linhas.size());
        linhas << r;
    }
    m_grade->reload(linhas, atual);
}

void TF_Saidas::mostrarDataInicio()
{
    // With no taxpayer, no query is made and the date is cleared.
    const std::optional<QDate> data =
        inscricao().isEmpty() ? std::nullopt : dataInicioAtividades(m_db, inscricao());
    m_dtIni->setValue(data ? QVariant(*data) : QVariant());
}

QVariant TF_Saidas::ed_DtIniExit(const QString &digitado)
{
    const SaidasAcumuladas::DataInicioDigitada resultado =
        m_saidas.sairDataInicio(inscricao(), digitado, m_prompter);
    // A refused date keeps focus in the edit. An accepted one reloads the grid only when a
    // taxpayer is chosen and the pending row posts.
    if (!resultado.aceita)
        m_dtIni->setFocus(Qt::OtherFocusReason);
    else if (!inscricao().isEmpty() && m_grade->gridModel().postRow(true))
        recarregar(resultado.texto.isEmpty() ? QString()
                                             : resultado.texto.mid(6, 4) + resultado.texto.mid(3, 2));
    if (resultado.texto.isEmpty())
        return {};
    return QDate::fromString(resultado.texto, QStringLiteral("dd/MM/yyyy"));
}

bool TF_Saidas::exigirContribuinte()
{
    return forms::runGuarded(m_prompter, [this] { SaidasAcumuladas::exigirContribuinte(inscricao()); });
}

void TF_Saidas::cb_NovoClick()
{
    if (!exigirContribuinte())
        return;
    store::Record linha(saidasDef());
    linha.setValue(u"CDINSCEST", inscricao());
    // The new row is preset with the registration; the grid takes focus only if the row was
    // appended.
    if (m_grade->appendRow(linha))
        m_grade->setFocus();
}

void TF_Saidas::cb_ExcluiClick()
{
    if (!exigirContribuinte())
        return;
    // Reloading at the deleted month makes the row before it current, since the deleted month
    // itself is gone.
    const QString mes = m_meses.excluirAtual([&](const QString &mes) { m_saidas.excluir(inscricao(), mes); });
    if (!mes.isEmpty())
        recarregar(mes);
    // The start date is reread even when nothing was deleted.
    mostrarDataInicio();
    m_grade->setFocus();
}

void TF_Saidas::done(int result)
{
    if (result == QDialog::Accepted) {
        // A pending row that fails to post keeps the dialog open, with focus on the grid.
        if (!m_grade->postPending()) {
            m_grade->setFocus();
            return;
        }
    } else {
        // Cancelling drops the pending row without posting it.
        m_grade->cancelPending();
    }
    // The date edit is committed on both OK and Cancel.
    m_dtIni->commit();
    QDialog::done(result);
}

void TF_Saidas::closeEvent(QCloseEvent *event)
{
    // The close box posts what is pending; a refused row keeps the dialog open.
    if (m_grade->gridModel().postRow(true))
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace diads
