#pragma once

#include <QString>
#include <QStringList>

namespace diads {
class Progress;
class Prompter;
} // namespace diads

namespace diads::store {

// "Reorganizar Índices": drops and re-creates the keys and indexes of every
// table of the data folder, then packs each table, each opened exclusively. A
// table that is missing or held by another program is reported and the others
// are still handled; "Reorganização Completa." ends it in any case.
class IndexRebuild
{
public:
    IndexRebuild(QString dataFolder, Prompter &prompter, Progress &progress);

    void run();

    // The tables in the order they are handled, as the messages name them.
    static const QStringList &messageNames();

private:
    void indexPhase();
    void packPhase();

    QString m_folder;
    Prompter &m_prompter;
    Progress &m_progress;
};

} // namespace diads::store
