#pragma once

#include "delivery/tabelas_entrega.h"
#include "delivery/zip_archive.h"
#include "store/tables.h"
#include "support/registros.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace diads::test {

// A delivery medium in `pasta`: the eight delivery tables with the rows of the
// data folder's, as a generation leaves them.
inline void gravarMidia(store::Database &dados, const QString &pasta)
{
    QDir().mkpath(pasta);
    for (const QString &tabela : entrega::tabelasEntrega()) {
        const store::TableDef &def = store::tableDef(tabela);
        store::createTableFile(pasta, def);
        store::copyRows(dados.tableFile(tabela), QDir(pasta).filePath(tabela), def);
    }
}

// A medium sent over the Internet: the delivery tables of the data folder packed
// into the archive `arquivo` (as "000123.QUO") in `unidade`, built in `trabalho`.
inline bool gravarArquivoEnviado(store::Database &dados, const QString &trabalho, const QString &unidade,
                                 const QString &arquivo)
{
    gravarMidia(dados, trabalho);
    QStringList arquivos;
    for (const QString &tabela : entrega::tabelasEntrega())
        arquivos << QDir(trabalho).filePath(tabela);
    QDir().mkpath(unidade);
    return entrega::criarZip(QDir(unidade).filePath(arquivo), arquivos);
}

// One taxpayer with a DIA-ICMS of `linhas` lines, a DS-MEE/EPPE, a coffee
// declaration with items and certificates, and the month's VRTE.
inline void gravarMes(store::Database &db, const QString &ie, int linhas = 5)
{
    gravarContribuinte(db, contribuinte(ie));
    gravarDia(db, ie, QStringLiteral("03/2005"), 0, linhas);
    gravarDsMee(db, ie, QStringLiteral("200503"));
    gravarCafe(db, ie, QStringLiteral("200503"), 2, 2);
}

// SHA-256 of every file of a folder, by name, to show it was left untouched.
inline QMap<QString, QByteArray> somas(const QString &pasta)
{
    QMap<QString, QByteArray> resultado;
    const QDir dir(pasta);
    for (const QString &nome : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile f(dir.filePath(nome));
        f.open(QIODevice::ReadOnly);
        resultado.insert(nome, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return resultado;
}

// Runs one statement straight on a table file.
inline void executar(const QString &arquivo, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace diads::test
