#pragma once

#include <QDate>
#include <QDialog>

#include <optional>

class QDateEdit;

namespace diads {

// F_Data: confirmation of today's date before a late presentation form is
// chosen. "Ok" moves the program's date (diads::clock()) to the picked date,
// keeping the time of day; the computer's clock is left alone.
class TF_Data : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Data(QWidget *parent = nullptr);

    // Offers `today`, waits for the user; the confirmed date, or nothing.
    std::optional<QDate> confirmar(const QDate &today);

private:
    void btn_okClick();

    QDateEdit *m_data;
};

} // namespace diads
