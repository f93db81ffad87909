#pragma once

#include "store/record.h"
#include "store/record_provider.h"

#include <QObject>
#include <QVariantMap>

#include <functional>

namespace diads {
class Prompter;
}

namespace diads::forms {

// The one record a form shows and edits, and the controls' link to it. Made for
// one table of the catalogue (so that controls can be bound before a record is
// there); the form opens it with a record of that table read through the store, sets the calculated fields
// and the post handler (logic that validates and writes through store::Table), and binds controls to field
// names (without regard to case). Changing a field of a record in Browse puts it in Edit; post() runs the
// handler on a copy, so a refusal leaves the record and the state as they were; cancel() restores the record
// as it was when editing began. Refusals are shown through the prompter.
//
// Made over a store::RecordProvider, the source holds no record of its own: it
// shows the provider's record (Edit while there is one, Inactive otherwise),
// hands every changed value to the provider and tells its controls which fields
// changed when the provider announces a change. Opening, posting and cancelling
// are then the provider's business.
class DataSource : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert
    };
    Q_ENUM(State)

    // Values of the calculated fields for a record, by field name.
    using Calculator = std::function<QVariantMap(const store::Record &record)>;
    // Validates and writes the record (it may set what the store sets, like the
    // row it was written to); throws UserError to refuse.
    using PostHandler = std::function<void(store::Record &record)>;

    DataSource(const store::TableDef &table, Prompter &prompter, QObject *parent = nullptr);
    // Over the record of `provider`, which must outlive the source.
    DataSource(const store::TableDef &table, store::RecordProvider &provider, Prompter &prompter,
               QObject *parent = nullptr);

    const store::TableDef &table() const { return m_table; }
    Prompter &prompter() const { return m_prompter; }

    // Shows `record` in Browse, dropping any pending change. Throws
    // std::invalid_argument for a record of another table. open(), insert(),
    // close(), post() and cancel() throw std::logic_error over a provider.
    void open(const store::Record &record);
    // Starts a new record; cancel() goes back to the record shown before.
    void insert(const store::Record &record);
    void close();

    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    const store::Record &record() const { return m_provider ? m_provider->record() : m_record; }

    // Fields computed from the record after every change; recomputed at once.
    void setCalculatedFields(const QList<store::FieldDef> &fields, Calculator calculate);
    void setPostHandler(PostHandler handler) { m_postHandler = std::move(handler); }

    // The definition of a field of the record or of a calculated field; null when
    // there is no such field.
    const store::FieldDef *fieldDef(QStringView name) const;
    bool isCalculated(QStringView name) const;

    // A field of the record or a calculated field; null when inactive.
    QVariant value(QStringView name) const;
    // Stores a value in a field of the record, entering Edit from Browse (over a
    // provider: hands it to the provider, whose UserError propagates). Throws
    // std::logic_error when inactive or for a calculated field, std::out_of_range
    // for an unknown field.
    void setValue(QStringView name, const QVariant &value);

    void edit();
    // Nothing to do outside Edit and Insert. False when the handler refused.
    bool post();
    void cancel();

Q_SIGNALS:
    // The whole record was replaced (open, insert, post, cancel, close).
    void recordChanged();
    // One field of the record, or a calculated field, holds a new value.
    void fieldChanged(const QString &field);
    void stateChanged(diads::forms::DataSource::State state);

private:
    int calculatedIndex(QStringView name) const;
    // Recomputes the calculated fields; the names of those whose value changed.
    QStringList recalculate();
    void setState(State state);
    void replaceRecord(const store::Record &record, State state);
    void checkTable(const store::Record &record) const;
    void refuseOverProvider(const char *operation) const;
    // The provider announced a change: the fields that differ from what was shown.
    void providerChanged();

    const store::TableDef &m_table;
    Prompter &m_prompter;
    store::RecordProvider *m_provider = nullptr;
    store::Record m_record;   // over a provider: the record as last shown, to tell what changed
    store::Record m_original; // as it was at edit() or before insert()
    State m_state = State::Inactive;
    QList<store::FieldDef> m_calculatedFields;
    Calculator m_calculate;
    QVariantMap m_calculated;
    PostHandler m_postHandler;
};

} // namespace diads::forms
