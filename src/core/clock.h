#pragma once

#include <QDate>
#include <QDateTime>

namespace diads {

// "Today" for every rule. Never read the system clock elsewhere. The date
// confirmation moves the program's own date (an offset that keeps the time of
// day) instead of the computer's clock; tests and --hoje fix the date.
class Clock
{
public:
    QDateTime now() const;
    QDate today() const { return now().date(); }

    // Shift the program's date to `date`, keeping the running time of day.
    void setToday(const QDate &date);
    // Back to the computer's clock.
    void reset();

private:
    qint64 m_offsetDays = 0;
};

// The process-wide clock.
Clock &clock();

} // namespace diads
