/*
 * Builds the shared news dialog, with the news in a read-only memo, the "Sempre exibir essas
 * informações" check box and a default OK button, and runs it modally through exibir. The box is
 * ticked before each showing, and its state is read only after exec returns, so the caller gets
 * whatever the user left it at.
 */
#include "shell/forms/novidades.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace diads {

TF_Novidades::TF_Novidades(const QString &name, const QString &caption, const QString &news, QWidget *parent)
    : QDialog(parent), m_exibir(new QCheckBox(QStringLiteral("Sempre exibir essas informações"), this))
{
    setObjectName(name);
    setWindowTitle(caption);

    auto *memo = new QPlainTextEdit(news, this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    m_exibir->setObjectName(QStringLiteral("Chk_Exibir"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Btn_Ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_exibir);
    rodape->addStretch();
    rodape->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addLayout(rodape);
    resize(560, 380);
}

bool TF_Novidades::exibir()
{
    // Ticked on every showing, so the news keeps appearing unless the user unticks the box this
    // time.
    m_exibir->setChecked(true);
    exec();
    return marcado();
}

bool TF_Novidades::marcado() const
{
    return m_exibir->isChecked();
}

} // namespace diads
