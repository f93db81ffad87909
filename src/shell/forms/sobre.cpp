/*
 * Builds the fixed-size about dialog from plain-text labels: a bold title, the version and date
 * from core/versao.h on one row, a grid of help contacts, and a centred OK button that accepts.
 */
#include "shell/forms/sobre.h"

#include "core/versao.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace diads {

namespace {
// Every label is plain text, so no string is taken as markup; bold is applied to a copy of the
// label's own font, which keeps its family and size.
QLabel *rotulo(const QString &name, const QString &text, QWidget *parent, bool negrito = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (negrito) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}
} // namespace

TF_Sobre::TF_Sobre(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Sobre"));
    setWindowTitle(QStringLiteral("Sobre o DIA / DS / Café"));

    auto *titulo = rotulo(
        QStringLiteral("lab_titulo"),
        QStringLiteral("DIA-ICMS / DS MEE-EPPE / DS / DS Indústria / Movimento de Café Cru"), this, true);
    // kVersao is wrapped in QLatin1String and kDataVersao is converted with fromLatin1, so both
    // are read as Latin-1 bytes.
    auto *versao =
        rotulo(QStringLiteral("lab_versao"), QStringLiteral("Versão ") + QLatin1String(kVersao), this);
    auto *data = rotulo(QStringLiteral("lab_data"), QString::fromLatin1(kDataVersao), this);

    auto *contatos = new QGridLayout;
    // The heading spans both grid columns; each row below pairs a topic in column 0 with its
    // contact in column 1.
    contatos->addWidget(rotulo(QStringLiteral("lab_informacoes"), QStringLiteral("Informações:"), this, true),
                        0, 0, 1, 2);
    contatos->addWidget(rotulo(QStringLiteral("lab_suporte"), QStringLiteral("Suporte a Informática:"), this),
                        1, 0);
    contatos->addWidget(rotulo(QStringLiteral("lab_suporteContato"),
                               QStringLiteral("Central de Atendimento da Secretaria de Estado da Fazenda"),
                               this),
                        1, 1);
    contatos->addWidget(
        rotulo(QStringLiteral("lab_orientacao"), QStringLiteral("Orientação ao Contribuinte:"), this), 2, 0);
    contatos->addWidget(
        rotulo(QStringLiteral("lab_agencia"), QStringLiteral("Agência de sua jurisdição"), this), 2, 1);
    // Placed only in column 1, this line continues the contacts listed above it.
    contatos->addWidget(rotulo(QStringLiteral("lab_sitio"),
                               QStringLiteral("Endereços e telefones no sítio da Secretaria na Internet"),
                               this),
                        3, 1);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *versaoData = new QHBoxLayout;
    versaoData->addWidget(versao);
    // The stretch pushes the date to the right edge, opposite the version.
    versaoData->addStretch();
    versaoData->addWidget(data);
    auto *botao = new QHBoxLayout;
    botao->addStretch();
    botao->addWidget(ok);
    botao->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(versaoData);
    layout->addSpacing(12);
    layout->addLayout(contatos);
    layout->addSpacing(12);
    layout->addLayout(botao);
    // Fixing the size to the laid-out hint keeps the user from resizing the box.
    setFixedSize(sizeHint());
}

} // namespace diads
