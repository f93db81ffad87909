#include "shell/forms/font_sizing.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QWidget>

#include <algorithm>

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

// Widens a window at its first show so that its title reads whole.
class TitleKeeper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            const Qt::WindowType type = window->windowType();
            if (window->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
                !window->property(kWidened).toBool()) {
                window->setProperty(kWidened, true);
                widen(window);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr const char *kWidened = "diads_widenedForTitle";

    static void widen(QWidget *window)
    {
        if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        int width = std::min(wholeTitleWidth(window), window->maximumWidth());
        if (const QScreen *screen = window->screen())
            width = std::min(width, screen->availableGeometry().width());
        if (window->width() < width)
            window->resize(width, window->height());
    }
};

class WholeScrollArea : public QScrollArea
{
public:
    WholeScrollArea(QWidget *contents, QWidget *parent) : QScrollArea(parent)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        // Tab goes from field to field; the area itself is no stop on the way.
        setFocusPolicy(Qt::NoFocus);
        setWidget(contents);
    }

    QSize sizeHint() const override
    {
        // Room for the vertical scroll bar, so that a window cut short in height
        // scrolls only in height.
        return widget()->sizeHint() +
               QSize(2 * frameWidth() + verticalScrollBar()->sizeHint().width(), 2 * frameWidth());
    }

    QSize minimumSizeHint() const override
    {
        // As narrow as the contents with a scroll bar beside them, as short as a few lines.
        const int bar = verticalScrollBar()->sizeHint().width();
        return QSize(std::min(widget()->minimumSizeHint().width(), 20 * fontMetrics().averageCharWidth()) +
                         bar,
                     6 * fontMetrics().height()) +
               QSize(2 * frameWidth(), 2 * frameWidth());
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QScrollArea::showEvent(event);
        if (m_shown || event->spontaneous())
            return;
        m_shown = true;
        // A dialog opens at most two thirds of the screen high: this one opens whole
        // when it fits (a main window keeps the size its user gave it).
        QWidget *dialog = window();
        if (dialog->windowType() != Qt::Dialog ||
            (dialog->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        QSize size = dialog->sizeHint().expandedTo(dialog->size());
        if (const QScreen *screen = dialog->screen())
            size =
                size.boundedTo(screen->availableGeometry().size() - (dialog->frameSize() - dialog->size()));
        dialog->resize(size.expandedTo(dialog->minimumSizeHint()));
    }

private:
    bool m_shown = false;
};

} // namespace

void followFonts(QWidget *widget, std::function<void()> adjust)
{
    adjust();
    new FontFollower(widget, std::move(adjust));
}

QString maskSample(const QString &qtInputMask)
{
    QString sample;
    const QString mask = qtInputMask.section(QLatin1Char(';'), 0, 0);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '<':
        case '>':
        case '!':
        case '{':
        case '}':
        case '[':
        case ']':
            break;
        case '\\':
            if (i + 1 < mask.size())
                sample += mask.at(++i);
            break;
        case 'A':
        case 'a':
        case 'X':
        case 'x':
            sample += QLatin1Char('W');
            break;
        case 'N':
        case 'n':
        case '9':
        case '0':
        case 'D':
        case 'd':
        case '#':
        case 'H':
        case 'h':
        case 'B':
        case 'b':
            sample += QLatin1Char('0');
            break;
        default:
            sample += c;
        }
    }
    return sample;
}

int lineEditWidth(const QLineEdit *edit, const QString &sample)
{
    // QLineEdit's own hint is 17 'x' inside the style's frame and margins: the
    // sample takes the place of the 'x's, with room for the cursor after it.
    const QFontMetrics fm = edit->fontMetrics();
    return edit->QLineEdit::sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')) +
           fm.horizontalAdvance(sample) + 2;
}

void fixWidthToSample(QLineEdit *edit, const QString &sample)
{
    followFonts(edit, [edit, sample] { edit->setFixedWidth(lineEditWidth(edit, sample)); });
}

void keepColumnsWhole(QTableView *grid, int height)
{
    followFonts(grid, [grid, height] {
        const QHeaderView *header = grid->horizontalHeader();
        const int columns = grid->model()->columnCount();
        int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < columns; ++c) {
            // A last column stretched to the grid's width asks for its caption and contents.
            const bool stretched = c == columns - 1 && header->stretchLastSection();
            width += stretched ? std::max(header->sectionSizeHint(c),
                                          static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(c))
                               : grid->columnWidth(c);
        }
        grid->setMinimumSize(width, height);
    });
}

QScrollArea *scrollArea(QWidget *contents, QWidget *parent)
{
    return new WholeScrollArea(contents, parent);
}

int wholeTitleWidth(const QWidget *window)
{
    // The window system draws the title in a font of its own, near the program's:
    // the bar also holds the icon and three buttons of about a line's height each.
    const QFontMetrics fm = window->fontMetrics();
    return fm.horizontalAdvance(window->windowTitle()) + 6 * fm.height();
}

void keepTitlesWhole()
{
    qApp->installEventFilter(new TitleKeeper(qApp));
}

} // namespace diads::forms
