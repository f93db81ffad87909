/*
 * TempRoot points the process paths at its temporary directory and resets the clock when built and
 * when destroyed. TempDataFolder builds on it and adds an open Database.
 */
#include "support/temp_root.h"

#include "core/clock.h"
#include "core/paths.h"
#include "store/data_folder.h"

#include <QDir>

namespace diads::test {

TempRoot::TempRoot()
{
    setPaths(Paths(m_dir.path()));
    QDir().mkpath(paths().programFolder());
    clock().reset();
}

TempRoot::~TempRoot()
{
    clock().reset();
}

QString TempRoot::dataFolder() const
{
    return paths().dataFolder();
}

QString TempRoot::programFolder() const
{
    return paths().programFolder();
}

void TempRoot::createDataFolder() const
{
    store::createDataFolder(dataFolder());
}

TempDataFolder::TempDataFolder()
{
    m_root.createDataFolder();
    m_db = std::make_unique<store::Database>(m_root.dataFolder());
}

TempDataFolder::~TempDataFolder()
{
    // Releasing the Database here closes it before m_root removes the temporary directory holding
    // its files.
    m_db.reset();
}

} // namespace diads::test
