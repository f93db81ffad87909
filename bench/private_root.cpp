/*
 * Gives the process one temporary root holding a copy of the generated data folder. The copy is
 * made on the first call and reused by later calls, which only point the paths back at it.
 */
#include "private_root.h"

#include "core/paths.h"
#include "generated_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace diads::bench {

QString privateRoot()
{
    static QTemporaryDir dir(generatedFolder().root + QStringLiteral("-copia-XXXXXX"));
    static const QString root = [] {
        const QString origem = generatedFolder().dataFolder;
        setPaths(Paths(dir.path()));
        QDir().mkpath(paths().programFolder());
        const QString destino = paths().dataFolder();
        QDir().mkpath(destino);
        for (const QString &nome : QDir(origem).entryList(QDir::Files)) {
            // Journal files are left out, so only the database files are copied.
            if (!nome.endsWith(QLatin1String("-journal")))
                QFile::copy(QDir(origem).filePath(nome), QDir(destino).filePath(nome));
        }
        return dir.path();
    }();
    setPaths(Paths(root));
    return root;
}

} // namespace diads::bench
