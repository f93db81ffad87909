#pragma once

#include "store/database.h"

#include <QTemporaryDir>

#include <memory>

namespace diads::test {

// A root of its own for one test: the process paths point at it, the program
// folder exists, and (on request) a fresh data folder is made in it.
class TempRoot
{
public:
    TempRoot();
    ~TempRoot();

    QString path() const { return m_dir.path(); }
    QString dataFolder() const;
    QString programFolder() const;
    // Creates the data folder with every table (reference rows included).
    void createDataFolder() const;

private:
    QTemporaryDir m_dir;
};

// A temporary root with a fresh data folder (reference rows included) and the
// folder's Database open on it, closed before the root is removed.
class TempDataFolder
{
public:
    TempDataFolder();
    ~TempDataFolder();

    const TempRoot &root() const { return m_root; }
    store::Database &db() { return *m_db; }

private:
    TempRoot m_root;
    std::unique_ptr<store::Database> m_db;
};

} // namespace diads::test
