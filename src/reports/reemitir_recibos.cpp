/*
 * Reissues every receipt stored in a folder. contextoInternet builds the internet footer context
 * from the folder's additional data and connection date-time. ReemitirRecibos opens the folder, or
 * QUOR.TMP under the Windows folder for internet delivery, and registers the delivery tables. It
 * then walks the taxpayers of KADCONTR.DB and prints one copy of each declaration of each kind
 * keyed by that taxpayer's inscription, collecting what was printed.
 */
#include "reports/reemitir_recibos.h"

#include "core/paths.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "shell/adc.h"
#include "store/database.h"
#include "store/store_error.h"
#include "store/table.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace diads::reports {

namespace {

// Every table is registered before any is read, so a missing or unreadable one fails at opening,
// inside the try below.
const char16_t *const kTabelasEntrega[] = {u"KADCONTR.DB", u"KADDIA.DB",  u"KADDIA2.DB", u"DIASIMPL.DB",
                                           u"UFIR.DB",     u"DECCAFE.DB", u"MOVCAFE.DB", u"CERTIFIC.DB"};

UserError erroAcesso()
{
    return UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgErroAcessoDrive));
}

} // namespace

ContextoInternet contextoInternet(const QString &pasta, const QString &protocolo)
{
    // The date-time is set only when Adc.db exists, found by a case-insensitive name lookup;
    // otherwise it keeps its default.
    ContextoInternet c{true, lerAdicional(pasta), protocolo};
    if (QFileInfo::exists(findEntryNoCase(pasta, QStringLiteral("Adc.db")))) {
        const QDateTime dataHora = lerDataHoraConexao(pasta);
        // An unreadable table gives the zero date-time of the original program.
        c.dataHora = dataHora.isValid() ? dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                        : QStringLiteral("30/12/1899 00:00:00");
    }
    return c;
}

QList<ReciboEmitido> ReemitirRecibos(Canvas &canvas, const QString &pasta, bool viaInternet,
                                     TabelasRecibo &tabelas, const QString &protocolo)
{
    QString origem = pasta;
    ContextoInternet internet;
    if (viaInternet) {
        origem = QDir(paths().windowsFolder()).filePath(QStringLiteral("QUOR.TMP"));
        // Created first so the database is opened on a folder that exists.
        QDir().mkpath(origem);
        internet = contextoInternet(origem, protocolo);
    }

    std::unique_ptr<store::Database> db;
    try {
        db = std::make_unique<store::Database>(origem);
        for (const char16_t *tabela : kTabelasEntrega)
            db->use(QStringView(tabela));
    } catch (const store::StoreError &) {
        // Only failures while opening and registering tables become the drive-access error; store
        // errors raised by later reads are not converted.
        throw erroAcesso();
    }

    QList<ReciboEmitido> emitidos;
    const std::pair<TipoDocumento, const char16_t *> tabelasDocumento[] = {
        {TipoDocumento::Dia, u"KADDIA.DB"},
        {TipoDocumento::DsMee, u"DIASIMPL.DB"},
        {TipoDocumento::Cafe, u"DECCAFE.DB"}};
    // Receipts come grouped by taxpayer, and within each taxpayer in the order DIA, DS, CAFE.
    for (const store::Record &contribuinte : store::Table(*db, u"KADCONTR.DB").all()) {
        const QVariant inscricao = contribuinte.value(u"NRINSCEST");
        for (const auto &[tipo, tabela] : tabelasDocumento) {
            for (const store::Record &declaracao :
                 store::Table(*db, QStringView(tabela)).range({inscricao})) {
                // One copy per declaration, each reading its lines, taxpayer and VRTE from the
                // same database.
                emitidos << imprimirRecibo(canvas, documentoImpresso(*db, tipo, declaracao), tabelas, 1,
                                           internet);
            }
        }
    }
    return emitidos;
}

} // namespace diads::reports
