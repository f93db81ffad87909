#include "shell/forms/font_sizing.h"

#include <QEvent>
#include <QWidget>

namespace diads::forms {

namespace {

class FontFollower : public QObject
{
public:
    FontFollower(QWidget *widget, std::function<void()> adjust) : QObject(widget), m_adjust(std::move(adjust))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            m_adjust();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_adjust;
};

} // namespace

void followFonts(QWidget *widget, std::function<void()> adjust)
{
    adjust();
    new FontFollower(widget, std::move(adjust));
}

} // namespace diads::forms
