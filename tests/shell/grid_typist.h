#pragma once

#include "shell/forms/db_grid.h"

#include <QApplication>
#include <QHash>
#include <QScrollBar>
#include <QTest>

namespace diads::test {

// A fast typist at a DbGrid: clicks go to the grid's viewport, keys to whatever
// has the focus, and the event loop never runs between them, as it does not for
// someone who types at once after clicking. The window must be active.
//
// Steps: "click" (the target cell), "scroll" (the scroll bar brought to the
// target row), "esc", "enter", "tab", "backtab", "down", "up"; anything else is
// text typed one character at a time.
inline void typeInGrid(forms::DbGrid &grid, const QModelIndex &target, const QStringList &steps)
{
    static const QHash<QString, Qt::Key> keys{
        {QStringLiteral("esc"), Qt::Key_Escape}, {QStringLiteral("enter"), Qt::Key_Return},
        {QStringLiteral("tab"), Qt::Key_Tab},    {QStringLiteral("backtab"), Qt::Key_Backtab},
        {QStringLiteral("down"), Qt::Key_Down},  {QStringLiteral("up"), Qt::Key_Up}};
    for (const QString &step : steps) {
        if (step == QLatin1String("click")) {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(target).center());
        } else if (step == QLatin1String("scroll")) {
            QScrollBar *bar = grid.verticalScrollBar();
            bar->setValue(bar->value() + grid.visualRect(target).bottom() - grid.viewport()->height() + 1);
        } else if (keys.contains(step)) {
            const Qt::Key key = keys.value(step);
            QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        } else {
            for (const QChar c : step)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
}

} // namespace diads::test
