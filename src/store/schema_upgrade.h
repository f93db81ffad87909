#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace diads::store {

// Brings the tables of a data folder written by older versions to the current
// layout. Runs at every start, before anything else opens a table. Each step
// returns true when its table is in shape (or was changed), false when it could
// not be; no step tells the user anything and a failing step leaves its table as
// it was. On an up-to-date folder each step only opens and closes a table.
class SchemaUpgrade
{
public:
    // Runs one statement of a step inside its exclusive transaction; tests wrap
    // it to make a chosen statement fail.
    using Runner = std::function<void(const QString &sql)>;

    explicit SchemaUpgrade(QString dataFolder);

    // The seven steps, in order; failures are ignored.
    void run();

    bool ajustarMotor();
    // Adds `field` with the declared type `type` at the end of `table` when missing.
    bool adicionarCampo(const QString &table, const QString &field, const QString &type);
    // Rebuilds KADDIA2.DB when NRLINHA is not 4 characters wide: new table, copy,
    // drop, rename and key, inside the file in one transaction, so a failure
    // anywhere (or a dead process) leaves the old table whole.
    bool reconstruirKaddia2();
    bool reconstruirKaddia2(const Runner &wrap);

    // The rebuild's statements, in order.
    static QStringList statementsReconstrucao();

private:
    QString m_folder;
};

} // namespace diads::store
