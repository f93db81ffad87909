#pragma once

#include <QTemporaryDir>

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

} // namespace diads::test
