/*
 * Moves the program's date by a whole-day offset from the system clock, and clock() hands out one
 * shared instance.
 */
#include "core/clock.h"

namespace diads {

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime().addDays(m_offsetDays);
}

void Clock::setToday(const QDate &date)
{
    m_offsetDays = QDate::currentDate().daysTo(date);
}

void Clock::reset()
{
    m_offsetDays = 0;
}

Clock &clock()
{
    static Clock instance;
    return instance;
}

} // namespace diads
