/*
 * Stores and reads the connection date and time in a one-record Adc.db table, and reads the
 * Adicional key of an adc.ini, each given the folder that holds it. Writing recreates the table
 * and posts one new record. The two readers share lerCampo, which takes the first record's
 * DtHrConexao, and turn any StoreError into false or an invalid QDateTime.
 */
#include "shell/adc.h"

#include "core/paths.h"
#include "shell/ini_file.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/store_error.h"
#include "store/table.h"
#include "store/table_files.h"

namespace diads {

namespace {

const QString kAdc = QStringLiteral("Adc.db");
const QString kDtHrConexao = QStringLiteral("DtHrConexao");

QVariant lerCampo(const QString &pasta)
{
    store::Database db(pasta);
    const QList<store::Record> registros = store::Table(db, kAdc).all();
    // A table with no records gives a null QVariant, so an empty table reads the same as an
    // unfilled field.
    return registros.isEmpty() ? QVariant() : registros.first().value(kDtHrConexao);
}

} // namespace

bool gravarDataHoraConexao(const QString &pasta, const QDateTime &dataHora)
{
    try {
        store::createTableFile(pasta, store::tableDef(kAdc), {}, /*replace*/ true);
        store::Database db(pasta);
        store::Table tabela(db, kAdc);
        store::Record registro = tabela.newRecord();
        registro.setValue(kDtHrConexao, dataHora);
        tabela.post(registro);
        return true;
    } catch (const store::StoreError &) {
        return false;
    }
}

bool temDataHoraConexao(const QString &pasta)
{
    try {
        return !lerCampo(pasta).isNull();
    } catch (const store::StoreError &) {
        return false;
    }
}

QDateTime lerDataHoraConexao(const QString &pasta)
{
    try {
        return lerCampo(pasta).toDateTime();
    } catch (const store::StoreError &) {
        return {};
    }
}

QString lerAdicional(const QString &pasta)
{
    return IniFile::load(findEntryNoCase(pasta, QStringLiteral("adc.ini")))
        .readString(QStringLiteral("Parametros"), QStringLiteral("Adicional"));
}

} // namespace diads
