#pragma once

#include <QString>

#include <exception>

namespace diads {

// A refusal the user can correct. Thrown by logic, caught at a window's event
// boundary (or a CLI command's), shown with its caption; nothing is stored.
class UserError : public std::exception
{
public:
    UserError(QString caption, QString text)
        : m_caption(std::move(caption)), m_text(std::move(text)), m_what(m_text.toUtf8())
    {
    }

    const QString &caption() const { return m_caption; }
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_caption;
    QString m_text;
    QByteArray m_what;
};

} // namespace diads
