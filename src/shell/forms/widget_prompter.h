#pragma once

#include "core/prompter.h"

class QWidget;

namespace diads {

class TF_Data;

// Prompter of the windows: message boxes over `parent` with the system's
// captions, and the shared date-confirmation window.
class WidgetPrompter : public Prompter
{
public:
    WidgetPrompter(QWidget *parent, TF_Data &data);

    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
    std::optional<QDate> confirmTodaysDate(const QDate &today) override;
    // F_Pend, created for the report and freed afterwards.
    bool pendingReport(const QString &inscricao, const QStringList &lines, bool withCancel) override;

private:
    QWidget *m_parent;
    TF_Data &m_data;
};

} // namespace diads
