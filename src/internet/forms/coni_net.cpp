/*
 * Builds a read-only dialog for transfers sent over the Internet: a combo of recorded protocols
 * and a five-column grid of the documents of the chosen one. The combo is filled once, in the
 * constructor, from internet::protocolosEnviados, and each item carries its protocol number as
 * item data. Choosing an item runs cbx_ContrChange, which reads that protocol's documents from the
 * database and rewrites the grid.
 */
#include "internet/forms/coni_net.h"

#include "internet/consulta_envios.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace diads {

TF_ConiNet::TF_ConiNet(store::Database &dados, QWidget *parent) : QDialog(parent), m_dados(dados)
{
    setObjectName(QStringLiteral("F_ConiNet"));
    setWindowTitle(QStringLiteral("Consultar Dados Enviados via Internet"));

    auto *rotulo = new QLabel(QStringLiteral("Protocolo :"), this);
    m_protocolos = new QComboBox(this);
    m_protocolos->setObjectName(QStringLiteral("cbx_Contr"));
    rotulo->setBuddy(m_protocolos);
    // The width is taken from a sample entry so that a full protocol line fits without being cut.
    m_protocolos->setMinimumContentsLength(
        QStringLiteral("000.000 - 00/00/0000 - 00:00:00 - 00:00:00 - 2 - Transferência Concluída").size());

    m_grade = new QTableWidget(1, 5, this);
    m_grade->setObjectName(QStringLiteral("Grade"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Insc. Estadual"),
                                        QStringLiteral("Referência"), QStringLiteral("Tipo"),
                                        QStringLiteral("Controle")});
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grade->horizontalHeader()->setStretchLastSection(true);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);

    auto *protocolo = new QHBoxLayout;
    protocolo->addWidget(rotulo);
    protocolo->addWidget(m_protocolos, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(protocolo);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);

    // FormShow: the headings are written and PROTOCS.DB is read; nothing is chosen yet.
    for (const internet::ProtocoloEnviado &p : internet::protocolosEnviados(m_dados))
        m_protocolos->addItem(p.exibicao, p.numero);
    m_protocolos->setCurrentIndex(-1);

    // The signal is connected only after filling, because the first addItem moves the index from
    // -1 to 0. Connecting earlier would run a query the user never asked for.
    connect(m_protocolos, &QComboBox::currentIndexChanged, this, &TF_ConiNet::cbx_ContrChange);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 90, fontMetrics().height() * 20);
}

void TF_ConiNet::cbx_ContrChange()
{
    // currentData is the protocol number stored by addItem. A failed read (empty optional) is
    // shown the same as a transfer without documents.
    const QList<internet::DocumentoTransferido> documentos =
        internet::documentosTransferidos(m_dados, m_protocolos->currentData().toInt())
            .value_or(QList<internet::DocumentoTransferido>{});
    // One empty row when the transfer has no documents, as the grid shows it.
    m_grade->clearContents();
    // Example: 3 documents give 3 rows, while 0 documents give 1 row that clearContents left
    // blank.
    m_grade->setRowCount(std::max<qsizetype>(1, documentos.size()));
    for (qsizetype linha = 0; linha < documentos.size(); ++linha) {
        const internet::DocumentoTransferido &d = documentos[linha];
        int coluna = 0;
        // This order must match the header labels set in the constructor.
        for (const QString &texto : {d.documento, d.inscricao, d.referencia, d.tipo, d.controle})
            m_grade->setItem(int(linha), coluna++, new QTableWidgetItem(texto));
    }
}

} // namespace diads
