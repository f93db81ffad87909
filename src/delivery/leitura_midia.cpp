/*
 * Reads a delivery medium through a scratch copy. lerMidia refuses a marked medium, empties
 * QUOR.TMP, copies the delivery tables with any -journal or -wal file beside them, and passes the
 * copy to verificarCopia. That function checks integrity, upgrades the schema, rebuilds the
 * tables, checks row values against the catalogue and counts records. Any failed step returns an
 * unusable result with empty counts.
 */
#include "delivery/leitura_midia.h"

#include "core/file_copy.h"
#include "core/paths.h"
#include "delivery/gravacao_midia.h"
#include "delivery/pastas_entrega.h"
#include "delivery/tabelas_entrega.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/row_check.h"
#include "store/schema_upgrade.h"
#include "store/store_error.h"

#include <QDir>
#include <QFileInfo>

namespace diads::entrega {

void copiarTabelas(const QString &origem, const QStringList &tabelas, const QString &destino)
{
    for (const QString &tabela : tabelas) {
        const QString arquivo = findEntryNoCase(origem, tabela);
        // A table absent from the medium is skipped, not an error; the verification later judges
        // the set.
        if (!QFileInfo(arquivo).isFile())
            continue;
        const QString alvo = QDir(destino).filePath(tabela);
        copyFile(arquivo, alvo);
        // A table's journal or WAL file travels with it, keeping the copy in the state the
        // database file depends on.
        for (const char *sufixo : {"-journal", "-wal"}) {
            if (QFileInfo::exists(arquivo + QLatin1String(sufixo)))
                copyFile(arquivo + QLatin1String(sufixo), alvo + QLatin1String(sufixo));
        }
    }
}

QString primeiraLinhaInvalida(const QString &pasta, const QStringList &tabelas)
{
    try {
        // Tables are checked in the given order, and only the first bad row is reported.
        for (const QString &tabela : tabelas) {
            if (const auto linha =
                    store::firstInvalidRow(QDir(pasta).filePath(tabela), store::tableDef(tabela)))
                return QStringLiteral("%1, registro %2 (%3)").arg(tabela).arg(linha->row).arg(linha->field);
        }
    } catch (const store::StoreError &e) {
        // A store error makes the result non-empty too, so callers treat it as a failure.
        return e.text();
    }
    return {};
}

LeituraMidia lerMidia(const QString &pastaMidia, bool recriarChaves)
{
    LeituraMidia leitura;
    // A medium whose writing was cut short may hold every table and still be incomplete.
    if (gravacaoInterrompida(pastaMidia))
        return leitura;
    const QString pasta = pastaQuorTmp();
    esvaziarPasta(pasta);
    copiarTabelas(pastaMidia, tabelasEntrega(), pasta);
    return verificarCopia(pasta, recriarChaves);
}

LeituraMidia verificarCopia(const QString &pasta, bool recriarChaves)
{
    LeituraMidia leitura;
    // Nothing writes to a file before it passed the checks of a hostile file.
    QStringList integras;
    // problemaTabelas also collects the tables it found intact, which reconstruirTabelas then
    // receives.
    if (!problemaTabelas(pasta, tabelasEntrega(), &integras).isEmpty())
        return leitura;
    store::SchemaUpgrade(pasta).run();
    if (!reconstruirTabelas(pasta, tabelasEntrega(), recriarChaves, integras) ||
        !primeiraLinhaInvalida(pasta, tabelasEntrega()).isEmpty())
        return leitura;
    try {
        store::Database db(pasta);
        for (const QString &tabela : tabelasEntrega())
            leitura.contagens.append({tabela, db.recordCount(tabela)});
    } catch (const store::StoreError &) {
        // Counts gathered before the error are dropped, keeping contagens empty whenever
        // utilizavel is false.
        leitura.contagens.clear();
        return leitura;
    }
    leitura.utilizavel = true;
    return leitura;
}

} // namespace diads::entrega
