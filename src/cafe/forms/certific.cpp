/*
 * Runs the certificate dialog for the item the document has in edit. recarregar fills the grid
 * from DocumentoCafe::certificados for the pending item's nrSeq, and novaLinha appends a row
 * carrying that item's key. Posting a row hands it to gravarCertificado, and the navigator's
 * delete goes through excluirCertificado under runGuarded; either one sets m_alterou. Fechar drops
 * an untouched new row and accepts only when the pending row posts, while Cancelar rejects without
 * posting.
 */
#include "cafe/forms/certific.h"

#include "cafe/documento_cafe.h"
#include "cafe/forms/ajuda_cafe.h"
#include "cafe/mensagens_cafe.h"
#include "shell/forms/db_grid.h"
#include "shell/forms/db_guard.h"
#include "shell/forms/db_navigator.h"
#include "store/catalogue.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace diads::cafe {

namespace {

// An empty value cell reaches gravarCertificado as nullopt, not as 0.
std::optional<double> valorDe(const store::Record &r)
{
    const QVariant v = r.value(u"VLCERTIFIC");
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

} // namespace

TF_Certific::TF_Certific(DocumentoCafe &documento, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_documento(documento), m_prompter(prompter),
      m_grade(new forms::DbGrid(store::tableDef(u"CERTIFIC.DB"), prompter, this)),
      m_navegador(
          new forms::DbNavigator({forms::DbNavigator::Botao::Primeiro, forms::DbNavigator::Botao::Anterior,
                                  forms::DbNavigator::Botao::Proximo, forms::DbNavigator::Botao::Ultimo,
                                  forms::DbNavigator::Botao::Excluir, forms::DbNavigator::Botao::Gravar,
                                  forms::DbNavigator::Botao::Cancelar},
                                 this))
{
    setObjectName(QStringLiteral("F_Certific"));
    setWindowTitle(QString::fromUtf8(kTituloCertificados));
    setModal(true);

    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setColumns(
        {{.field = QStringLiteral("NRCERTIFIC"),
          .caption = QStringLiteral("Número do Certificado"),
          .displayWidth = 22},
         {.field = QStringLiteral("VLCERTIFIC"), .caption = QStringLiteral("Valor"), .displayWidth = 16}});
    // original is present only when an existing row was edited, and its old NRCERTIFIC goes with
    // the new one; a new row passes none. m_alterou is set only after gravarCertificado returns.
    m_grade->setRowPostHandler([this](store::Record &linha, const std::optional<store::Record> &original) {
        std::optional<QString> anterior;
        if (original)
            anterior = original->text(u"NRCERTIFIC");
        m_documento.gravarCertificado(anterior, linha.text(u"NRCERTIFIC"), valorDe(linha));
        m_alterou = true;
    });
    m_grade->installEventFilter(this);

    m_navegador->setObjectName(QStringLiteral("DBNavigator1"));
    m_navegador->navegar(*m_grade);
    // Only delete, post and cancel need the dialog; the other buttons fall through to the empty
    // default.
    connect(m_navegador, &forms::DbNavigator::acionado, this, [this](forms::DbNavigator::Botao b) {
        switch (b) {
        case forms::DbNavigator::Botao::Excluir:
            excluir();
            break;
        case forms::DbNavigator::Botao::Gravar:
            m_grade->postPending();
            break;
        case forms::DbNavigator::Botao::Cancelar:
            m_grade->cancelPending();
            break;
        default:
            break;
        }
    });

    // With autoDefault off, Enter typed in the grid does not press Fechar or Cancelar.
    auto *ok = new QPushButton(QStringLiteral("Fechar"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TF_Certific::fechar);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BitBtn1"));
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, &TF_Certific::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_navegador);
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);

    // Sizes the dialog to about 50 average characters by 16 lines of the current font.
    const QFontMetrics fm = fontMetrics();
    resize(fm.averageCharWidth() * 50, fm.height() * 16);
    // Filling at construction means a dialog for an item without certificates opens on a new row.
    recarregar();
}

store::Record TF_Certific::registro(const Certificado &c) const
{
    store::Record r(store::tableDef(u"CERTIFIC.DB"));
    c.preencher(r);
    return r;
}

void TF_Certific::recarregar()
{
    QList<store::Record> linhas;
    for (const Certificado &c : m_documento.certificados(m_documento.itemPendente().nrSeq))
        linhas << registro(c);
    // currentRow is -1 when the grid has no current row, so max turns that into 0.
    m_grade->reload(linhas, std::max(m_grade->currentRow(), 0));
    // An empty list would leave nothing to type into, so a new row is added.
    if (linhas.isEmpty())
        novaLinha();
}

void TF_Certific::novaLinha()
{
    // The new certificate copies the pending item's registration, month, sequence and movement,
    // which is how it belongs to that item.
    const ItemCafe &item = m_documento.itemPendente();
    Certificado c;
    c.nrInscEst = item.nrInscEst;
    c.aammRef = item.aammRef;
    c.nrSeq = item.nrSeq;
    c.stMoviment = item.stMoviment;
    m_grade->appendRow(registro(c));
}

// Blank-after-trim text counts as untouched, so "   " with no value is empty, but a value of 0 is
// not.
bool TF_Certific::linhaNovaVazia() const
{
    if (!m_grade->gridModel().isPendingInsert())
        return false;
    const store::Record r = m_grade->record(m_grade->pendingRow());
    return r.text(u"NRCERTIFIC").trimmed().isEmpty() && r.value(u"VLCERTIFIC").isNull();
}

void TF_Certific::excluir()
{
    const int linha = m_grade->currentRow();
    if (linha < 0)
        return;
    // A new row that was never stored is just dropped: no document call and no m_alterou.
    if (m_grade->gridModel().isPendingInsert()) {
        m_grade->cancelPending();
    } else {
        // The pending edit is cancelled first so the number read is the stored one, not a
        // half-typed change. When runGuarded reports failure, the grid is not reloaded and
        // m_alterou is left as it was.
        m_grade->cancelPending();
        const QString numero = m_grade->record(linha).text(u"NRCERTIFIC");
        if (!forms::runGuarded(m_prompter, [&] { m_documento.excluirCertificado(numero); }))
            return;
        m_alterou = true;
    }
    // Reloading from the document shows the deletion and adds a new row when the last certificate
    // went.
    recarregar();
}

void TF_Certific::fechar()
{
    // An untouched new row is cancelled so closing does not try to store an empty certificate; any
    // other pending row must post, and a refusal keeps the dialog open.
    if (linhaNovaVazia())
        m_grade->cancelPending();
    if (m_grade->postPending())
        accept();
}

bool TF_Certific::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride is accepted for F1 so no window shortcut takes the key before the grid's
    // KeyPress. Help is emitted only on KeyPress, so one press gives one signal.
    if (watched == m_grade &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_F1) {
            event->accept();
            if (event->type() == QEvent::KeyPress && m_grade->currentIndex().isValid())
                Q_EMIT ajudaPedida(
                    topicoAjudaCafe(m_grade->gridModel().column(m_grade->currentIndex().column()).field));
            return true;
        }
        // Down on the last row adds a new one, as the grid's table did.
        if (tecla == Qt::Key_Down && event->type() == QEvent::KeyPress && !m_grade->isEditingCell() &&
            m_grade->currentRow() == m_grade->rowCount() - 1 && !linhaNovaVazia()) {
            if (m_grade->postPending())
                novaLinha();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Certific::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the grid each time the dialog is shown.
    m_grade->setFocus(Qt::OtherFocusReason);
}

} // namespace diads::cafe
