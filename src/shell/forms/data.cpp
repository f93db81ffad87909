/*
 * A fixed-width dialog with a date picker, first set to clock().today(). confirmar() sets the
 * picker to the date given and runs the dialog modally. "Ok" writes the picked date into the
 * program clock before accepting, so on acceptance the clock and the returned value hold the same
 * date. Cancel, Esc or the close box return nothing and leave the clock unchanged.
 */
#include "shell/forms/data.h"

#include "core/clock.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace diads {

TF_Data::TF_Data(QWidget *parent) : QDialog(parent), m_data(new QDateEdit(clock().today(), this))
{
    setObjectName(QStringLiteral("F_Data"));
    setWindowTitle(QStringLiteral("Confirme a data de hoje"));

    auto *aviso =
        new QLabel(QStringLiteral("Confirme se a data abaixo é realmente a data de hoje, se não for, "
                                  "informe a data correta."),
                   this);
    aviso->setWordWrap(true);
    auto *rotulo = new QLabel(QStringLiteral("Data de hoje"), this);
    m_data->setObjectName(QStringLiteral("dtp_datahoje"));
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_data->setCalendarPopup(true);
    rotulo->setBuddy(m_data);

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btn_ok"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btn_cancelar"));
    connect(ok, &QPushButton::clicked, this, &TF_Data::btn_okClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(aviso);
    layout->addWidget(rotulo);
    layout->addWidget(m_data);
    layout->addLayout(botoes);
    setFixedWidth(360);
}

std::optional<QDate> TF_Data::confirmar(const QDate &today)
{
    // Setting the date on every call means a date picked on an earlier run is not offered again.
    m_data->setDate(today);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_data->date();
}

void TF_Data::btn_okClick()
{
    // The clock moves before accept(), so it already holds the new date when confirmar() returns
    // it.
    clock().setToday(m_data->date());
    accept();
}

} // namespace diads
