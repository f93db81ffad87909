/*
 * Names the eight delivery tables and checks and rebuilds them in a folder. problemaTabelas
 * inspects each file for presence, size and the store's hostile-file check, and optionally
 * collects those that passed a full integrity check. reconstruirTabelas then rebuilds every table
 * from the catalogue, keeping the collected ones. VerificarTabelasEntrega runs the two in that
 * order.
 */
#include "delivery/tabelas_entrega.h"

#include "core/paths.h"
#include "store/catalogue.h"
#include "store/store_error.h"
#include "store/table_rebuild.h"

#include <QFileInfo>

namespace diads::entrega {

const QStringList &tabelasEntrega()
{
    // Built once on the first call; this order is the order of the checks, so it decides which
    // problem is reported first.
    static const QStringList tabelas{QStringLiteral("CERTIFIC.DB"), QStringLiteral("DECCAFE.DB"),
                                     QStringLiteral("DIASIMPL.DB"), QStringLiteral("MOVCAFE.DB"),
                                     QStringLiteral("KADCONTR.DB"), QStringLiteral("KADDIA.DB"),
                                     QStringLiteral("KADDIA2.DB"),  QStringLiteral("UFIR.DB")};
    return tabelas;
}

const QStringList &tabelasZeb()
{
    // The same eight names as tabelasEntrega, with KADDIA2.DB and KADDIA.DB swapped.
    static const QStringList tabelas{QStringLiteral("CERTIFIC.DB"), QStringLiteral("DECCAFE.DB"),
                                     QStringLiteral("DIASIMPL.DB"), QStringLiteral("MOVCAFE.DB"),
                                     QStringLiteral("KADCONTR.DB"), QStringLiteral("KADDIA2.DB"),
                                     QStringLiteral("KADDIA.DB"),   QStringLiteral("UFIR.DB")};
    return tabelas;
}

QString problemaTabelas(const QString &pasta, const QStringList &tabelas, QStringList *integras)
{
    for (const QString &tabela : tabelas) {
        const QFileInfo arquivo(findEntryNoCase(pasta, tabela));
        // The first failing table ends the walk with a short text, e.g. "UFIR.DB vazia" for a
        // zero-byte file; later tables are not examined.
        if (!arquivo.isFile())
            return QStringLiteral("%1 ausente").arg(tabela);
        if (arquivo.size() == 0)
            return QStringLiteral("%1 vazia").arg(tabela);
        bool inteira = false;
        // The full check is requested only when a list was passed; otherwise inteira stays false
        // and nothing is appended.
        if (const QString problema = store::untrustedFileProblem(arquivo.filePath(), store::tableDef(tabela),
                                                                 integras ? &inteira : nullptr);
            !problema.isEmpty())
            return QStringLiteral("%1: %2").arg(tabela, problema);
        if (inteira)
            integras->append(tabela);
    }
    return {};
}

bool VerificarTabelasEntrega(const QString &pasta, bool recriarChaves)
{
    QStringList integras;
    // The && stops at the check, so nothing is rebuilt when any table fails it.
    return problemaTabelas(pasta, tabelasEntrega(), &integras).isEmpty() &&
           reconstruirTabelas(pasta, tabelasEntrega(), recriarChaves, integras);
}

bool reconstruirTabelas(const QString &pasta, const QStringList &tabelas, bool recriarChaves,
                        const QStringList &integras)
{
    // A StoreError from one table ends the loop; the tables before it have already been rebuilt
    // and the later ones are left untouched.
    try {
        // A rebuilt file holds no free pages: it is already packed.
        for (const QString &tabela : tabelas)
            store::rebuildTableFile(findEntryNoCase(pasta, tabela), store::tableDef(tabela), recriarChaves,
                                    integras.contains(tabela));
    } catch (const store::StoreError &) {
        return false;
    }
    return true;
}

} // namespace diads::entrega
