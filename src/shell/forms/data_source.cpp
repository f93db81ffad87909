/*
 * Holds one record, its state and its calculated values, and emits the signals the bound controls
 * listen to. Without a provider, open, insert, close, post and cancel replace the record through
 * replaceRecord(), which recalculates, sets the state and emits recordChanged. setValue() changes
 * one field in place and emits fieldChanged for it and for each calculated field whose value
 * moved. With a provider, those four calls throw, setValue() forwards to the provider, and
 * providerChanged() compares the provider's record with the last copy shown to decide which
 * signals to emit.
 */
#include "shell/forms/data_source.h"

#include "shell/forms/db_field_text.h"
#include "shell/forms/db_guard.h"

#include <stdexcept>

namespace diads::forms {

namespace {

// An exact key is tried first, then a case-insensitive scan in QMap key order. For example, with
// "TOTAL" and "Total" both present, a lookup of "total" finds "TOTAL", which sorts first. A
// missing name gives a null value.
QVariant byName(const QVariantMap &values, const QString &name)
{
    if (const auto it = values.constFind(name); it != values.constEnd())
        return *it;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return {};
}

} // namespace

DataSource::DataSource(const store::TableDef &table, Prompter &prompter, QObject *parent)
    : QObject(parent), m_table(table), m_prompter(prompter)
{
}

DataSource::DataSource(const store::TableDef &table, store::RecordProvider &provider, Prompter &prompter,
                       QObject *parent)
    : QObject(parent), m_table(table), m_prompter(prompter), m_provider(&provider)
{
    connect(&provider, &store::RecordProvider::recordChanged, this, &DataSource::providerChanged);
    // Called once here so that a record the provider already holds is shown at once.
    providerChanged();
}

void DataSource::refuseOverProvider(const char *operation) const
{
    if (m_provider)
        throw std::logic_error(std::string("DataSource::") + operation + ": the provider owns the record");
}

void DataSource::providerChanged()
{
    const store::Record &now = m_provider->record();
    if (now.isValid())
        checkTable(now);
    // A whole-record change happens when the provider has no record or the source was inactive. If
    // it has no record and the source was already inactive, there is nothing to announce.
    const bool whole = !now.isValid() || m_state == State::Inactive;
    if (!now.isValid() && m_state == State::Inactive)
        return;
    QStringList changed;
    if (!whole) {
        // Fields are compared by position. checkTable() has matched the table name, so both
        // records have the same layout.
        for (int i = 0; i < m_table.fields.size(); ++i) {
            if (!sameFieldValue(m_record.value(i), now.value(i)))
                changed << m_table.fields.at(i).name;
        }
    }
    m_record = now;
    changed << recalculate();
    if (whole) {
        // While the provider holds a record the state is Edit; without one it is Inactive.
        setState(now.isValid() ? State::Edit : State::Inactive);
        Q_EMIT recordChanged();
        return;
    }
    // A partial change emits only fieldChanged, record fields first and then calculated ones. The
    // state is left as it is.
    for (const QString &name : std::as_const(changed))
        Q_EMIT fieldChanged(name);
}

void DataSource::checkTable(const store::Record &record) const
{
    // Records are matched to the table by the table's file name alone.
    if (!record.isValid() || record.def().fileName != m_table.fileName)
        throw std::invalid_argument("DataSource: a record of another table");
}

void DataSource::open(const store::Record &record)
{
    refuseOverProvider("open");
    checkTable(record);
    // Clearing the original means a later cancel() cannot return to a record shown before this
    // one.
    m_original = store::Record();
    replaceRecord(record, State::Browse);
}

void DataSource::insert(const store::Record &record)
{
    refuseOverProvider("insert");
    checkTable(record);
    // Cancelling the insertion goes back to what was shown before it.
    m_original = m_state == State::Inactive ? store::Record() : m_record;
    replaceRecord(record, State::Insert);
}

void DataSource::close()
{
    refuseOverProvider("close");
    m_original = store::Record();
    replaceRecord(store::Record(), State::Inactive);
}

// The new values are computed at once, and each calculated field whose value differs from the one
// held before is announced.
void DataSource::setCalculatedFields(const QList<store::FieldDef> &fields, Calculator calculate)
{
    m_calculatedFields = fields;
    m_calculate = std::move(calculate);
    for (const QString &name : recalculate())
        Q_EMIT fieldChanged(name);
}

// A linear, case-insensitive scan; the first match wins.
int DataSource::calculatedIndex(QStringView name) const
{
    for (int i = 0; i < m_calculatedFields.size(); ++i) {
        if (m_calculatedFields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const store::FieldDef *DataSource::fieldDef(QStringView name) const
{
    // Calculated fields are looked up first, so one named like a record field hides that field
    // here and in value().
    if (const int i = calculatedIndex(name); i >= 0)
        return &m_calculatedFields.at(i);
    return m_table.field(name);
}

bool DataSource::isCalculated(QStringView name) const
{
    return calculatedIndex(name) >= 0;
}

QVariant DataSource::value(QStringView name) const
{
    if (m_state == State::Inactive)
        return {};
    // Calculated values are kept under the spelling of the definition, so they are read back by
    // that spelling, not by `name`.
    if (const int i = calculatedIndex(name); i >= 0)
        return m_calculated.value(m_calculatedFields.at(i).name);
    return record().value(name);
}

void DataSource::setValue(QStringView name, const QVariant &value)
{
    if (m_state == State::Inactive)
        throw std::logic_error("DataSource::setValue on an inactive source");
    if (isCalculated(name))
        throw std::logic_error("DataSource::setValue on a calculated field");
    const int field = m_table.fieldIndex(name);
    if (field < 0)
        throw std::out_of_range("no field " + name.toString().toStdString());
    // Over a provider, nothing changes locally and no signal is emitted here. An unchanged value
    // is not handed over, and real changes come back through providerChanged().
    if (m_provider) {
        // The provider announces what its rules kept.
        if (!sameFieldValue(m_provider->record().value(field), value))
            m_provider->setFieldValue(m_table.fields.at(field).name, value);
        return;
    }
    // Moves Browse to Edit and keeps the original for cancel(). In Insert or Edit it does nothing.
    edit();
    const QVariant before = m_record.value(field);
    m_record.setValue(field, value);
    // The comparison uses what the record holds after the store, so a value that ends up equal to
    // the old one emits nothing.
    if (sameFieldValue(before, m_record.value(field)))
        return;
    // Recalculating before emitting lets handlers of the field's signal already read the new
    // calculated values.
    const QStringList calculated = recalculate();
    Q_EMIT fieldChanged(m_table.fields.at(field).name);
    for (const QString &name : calculated)
        Q_EMIT fieldChanged(name);
}

void DataSource::edit()
{
    if (m_state == State::Inactive)
        throw std::logic_error("DataSource::edit on an inactive source");
    // Over a provider the original is never kept, because cancelling belongs to the provider.
    if (m_state != State::Browse || m_provider)
        return;
    m_original = m_record;
    setState(State::Edit);
}

bool DataSource::post()
{
    refuseOverProvider("post");
    // In Browse or Inactive there is nothing to write, and that counts as success.
    if (!isEditing())
        return true;
    // The handler works on a copy: a refusal leaves the record as it was.
    store::Record written = m_record;
    if (m_postHandler && !runGuarded(m_prompter, [&] { m_postHandler(written); }))
        return false;
    m_original = store::Record();
    // The written copy may carry what the handler set (such as the row), and it becomes the shown
    // record.
    replaceRecord(written, State::Browse);
    return true;
}

void DataSource::cancel()
{
    refuseOverProvider("cancel");
    if (m_state == State::Edit) {
        replaceRecord(m_original, State::Browse);
    } else if (m_state == State::Insert) {
        // Cancelling an insertion made while inactive goes back to Inactive with no record.
        replaceRecord(m_original, m_original.isValid() ? State::Browse : State::Inactive);
    } else {
        return;
    }
    // Only Edit and Insert reach this; the other states return earlier with the original
    // untouched.
    m_original = store::Record();
}

QStringList DataSource::recalculate()
{
    QStringList changed;
    // Without a calculator or without a record, every calculated field becomes null.
    const QVariantMap values = m_calculate && m_record.isValid() ? m_calculate(m_record) : QVariantMap();
    // The map is rebuilt from the declared fields only, so extra keys the calculator returns are
    // dropped.
    QVariantMap next;
    for (const store::FieldDef &f : std::as_const(m_calculatedFields)) {
        const QVariant v = byName(values, f.name);
        next.insert(f.name, v);
        if (!sameFieldValue(v, m_calculated.value(f.name)))
            changed << f.name;
    }
    m_calculated = next;
    return changed;
}

void DataSource::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void DataSource::replaceRecord(const store::Record &record, State state)
{
    // The record is recalculated before the state and recordChanged, so listeners see matching
    // values. recordChanged is emitted even when the state did not change.
    m_record = record;
    recalculate();
    setState(state);
    Q_EMIT recordChanged();
}

} // namespace diads::forms
