#include "shell/inicializacao.h"

#include "core/paths.h"
#include "shell/configuracao.h"
#include "store/data_folder.h"
#include "store/file_swap.h"
#include "store/schema_upgrade.h"

#include <QDir>
#include <QFileInfo>

namespace diads::shell {

QString prepararRaiz(const QString &root)
{
    setPaths(Paths(root));
    return aplicarUnidades();
}

void criarPastaDoPrograma()
{
    QDir().mkpath(paths().programFolder());
}

bool pastaDeDadosExiste()
{
    return QFileInfo(paths().dataFolder()).isDir();
}

void criarPastaDeDados()
{
    store::createDataFolder(paths().dataFolder());
}

void atualizarEsquema()
{
    // A restore cut short is finished or undone before any table is opened.
    store::FileSwap::recover(paths().dataFolder());
    store::SchemaUpgrade(paths().dataFolder()).run();
}

} // namespace diads::shell
