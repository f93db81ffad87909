#pragma once

#include "core/user_error.h"
#include "shell/document_form.h"

#include <QList>

#include <optional>

namespace diads::test {

// A declaration form without windows or tables: records what the main window
// asks of it; it can refuse to close silently (stays active) or with an error.
class FakeDocumentForm : public DocumentForm
{
public:
    explicit FakeDocumentForm(TipoDocumento kind, QString reference = {})
        : m_kind(kind), m_reference(std::move(reference))
    {
    }

    TipoDocumento kind() const override { return m_kind; }
    QString reference() const override { return m_reference; }
    bool isActive() const override { return active; }
    void close(bool post) override
    {
        closes << post;
        if (refusal)
            throw *refusal;
        if (!staysOpen)
            active = false;
    }
    void verifyPending() override { ++verifications; }
    void deleteDocument() override { ++deletions; }

    bool active = true;
    bool staysOpen = false;
    std::optional<UserError> refusal;
    QList<bool> closes;
    int verifications = 0;
    int deletions = 0;

private:
    TipoDocumento m_kind;
    QString m_reference;
};

} // namespace diads::test
