/*
 * Builds fixed-width load files and a seeded data folder for the import benchmarks. Numeric fields
 * go through campo and taxpayer numbers through inscricaoCarga, so the files and the folder agree
 * on the taxpayer of each index. Each file has a header record starting with "1", CRLF-ended
 * records and a D trailer that carries record counts.
 */
#include "carga_gerada.h"

#include "store/data_folder.h"
#include "store/database.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace diads::bench {

namespace {

QByteArray campo(qint64 n, int largura)
{
    // Pads on the left with zeros, e.g. campo(42, 5) gives "00042"; a wider number is not
    // truncated, so it comes out longer than the field.
    return QByteArray::number(n).rightJustified(largura, '0');
}

// Record "2" of 388 characters: every amount filled, two descriptions.
QByteArray registro2(int i)
{
    // The parts add up to 388 characters (17 here, then 33, 30, 55, 30, 99, 123 and the final 1)
    // as long as inscricaoCarga(i) stays nine digits.
    QByteArray l = "2" + inscricaoCarga(i) + "012004" + "1";
    for (int k = 0; k < 3; ++k)
        l += campo(1000 + i + k, 11);
    l += QByteArray("Outros debitos").leftJustified(30, ' ');
    for (int k = 0; k < 5; ++k)
        l += campo(2000 + k, 11);
    l += QByteArray("Outros creditos").leftJustified(30, ' ');
    for (int k = 0; k < 9; ++k)
        l += campo(3000 + k, 11);
    for (int k = 0; k < 3; ++k)
        l += QByteArray("Descricao").leftJustified(30, ' ') + campo(4000 + k, 11);
    return l + "1";
}

QByteArray registro3()
{
    QByteArray l = "3";
    for (int k = 0; k < 9; ++k)
        l += campo(500 + k, 11);
    for (int k = 0; k < 6; ++k)
        l += QByteArray("Estoque").leftJustified(30, ' ') + campo(600 + k, 11);
    return l;
}

QByteArray registro4()
{
    QByteArray l = "4";
    for (int k = 0; k < 8; ++k)
        l += (k == 0 ? QByteArray("1210") + "15022004" + campo(12345, 11)
                     : QByteArray("0000") + "00000000" + campo(0, 11));
    return l;
}

// Codes of the 2004 layout (cdcfop_i), entries then exits.
const int kCodigos[] = {1250, 1300, 1350, 1400, 1450, 5100, 5250, 5300, 5350, 5400,
                        6100, 6250, 6300, 6350, 6400, 7100, 7200, 7250, 7300, 7350};

} // namespace

QByteArray inscricaoCarga(int i)
{
    // Gives nine digits with no leading zero for i up to 899999999, e.g. i = 7 gives "100000007".
    return campo(100000000 + i, 9);
}

QByteArray cargaDia2004(int declaracoes, int linhas)
{
    QByteArray a = "1Arquivo de carga DIA-ICMS/DS/CAFE\r\n";
    // Each declaration takes 925 bytes of records 2 to 4 with their CRLFs plus 62 per summary
    // line, so this slightly overestimates; the cast keeps the product out of int overflow.
    a.reserve(qsizetype(declaracoes) * (1000 + 60 * linhas));
    // Records 3 and 4 do not depend on the declaration, so they are built once and appended to
    // every one.
    const QByteArray r3 = registro3() + "\r\n";
    const QByteArray r4 = registro4() + "\r\n";
    for (int i = 0; i < declaracoes; ++i) {
        a += registro2(i) + "\r\n" + r3 + r4;
        for (int k = 0; k < linhas; ++k) {
            a += "5" + campo(kCodigos[k % 20], 4);
            for (int v = 0; v < 5; ++v)
                a += campo(100000 + i + v, 11);
            a += "\r\n";
        }
    }
    // The count is three fixed records and linhas lines per declaration plus the header and this
    // trailer: 2 declarations of 10 lines give 2 × 13 + 2 = 28.
    a += "D" + campo(declaracoes * (3 + linhas) + 2, 5) + campo(declaracoes, 5) + "00000000000000000000\r\n";
    return a;
}

QByteArray cargaCafe(int itens, int porDeclaracao)
{
    QByteArray a = "1Arquivo de carga DIA-ICMS/DS/CAFE\r\n";
    a.reserve(qsizetype(itens) * 120);
    int declaracoes = 0;
    for (int i = 0; i < itens; ++i) {
        // porDeclaracao must be at least 1, being the divisor; item 0 always opens the first
        // declaration.
        if (i % porDeclaracao == 0)
            a += "A" + inscricaoCarga(declaracoes++) + "200501" + "1" + campo(10000, 7) + "\r\n";
        const bool entrada = i % 2 == 0;
        a += "B" + campo(i + 1, 7) + "20050110" + QByteArray("123456789").leftJustified(15, ' ') + "56014" +
             campo(10, 4) + "AM" + "ARA" + (entrada ? "1101" : "5101") + (entrada ? "E " : "S ") + "01" +
             QByteArray(17, ' ') + campo(0, 11) + QByteArray(17, ' ') + "\r\n";
        if (entrada)
            a += "C" + campo(i + 1, 7) + campo(100000, 11) + "\r\n";
    }
    // For an even itens the count works out like this: 4 items, 2 per declaration give 4 B + 2 C +
    // 2 A + header and trailer = 10.
    a += "D" + campo(itens * 3 / 2 + declaracoes + 2, 5) + "00000" + "00000" + campo(declaracoes, 5) +
         "0000000000\r\n";
    return a;
}

QString pastaComContribuintes(const QString &pasta, int contribuintes, bool cafe)
{
    const QString modelo = pasta + QStringLiteral("/modelo-%1%2").arg(contribuintes).arg(cafe ? "-cafe" : "");
    // The model is built only when its folder is absent, so later runs of the same size and kind
    // reuse it.
    if (!QDir(modelo).exists()) {
        store::createDataFolder(modelo);
        store::Database db(modelo);
        store::Transaction t(db);
        sqlite3_stmt *stmt = db.prepare(QStringLiteral("insert into kadcontr (NRINSCEST, DSRAZAOSOC, TPDOC, "
                                                       "STCAFE) values (:ie, 'Contribuinte', 0, :cafe)"));
        for (int i = 0; i < contribuintes; ++i) {
            const QByteArray d = inscricaoCarga(i);
            const QByteArray ie = d.left(3) + "." + d.mid(3, 3) + "." + d.mid(6, 2) + "-" + d.right(1);
            // SQLITE_TRANSIENT makes SQLite copy ie, which is destroyed at the end of each pass.
            sqlite3_bind_text(stmt, 1, ie.constData(), int(ie.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, cafe ? "S" : "N", 1, SQLITE_STATIC);
            db.step(stmt, QStringLiteral("KADCONTR.DB"));
            sqlite3_reset(stmt);
        }
        t.commit();
    }
    const QString copia = pasta + QStringLiteral("/copia");
    // Removing the old copy first keeps files of an earlier run out of this one.
    QDir(copia).removeRecursively();
    QDir().mkpath(copia);
    for (const QString &arquivo : QDir(modelo).entryList(QDir::Files))
        QFile::copy(modelo + QLatin1Char('/') + arquivo, copia + QLatin1Char('/') + arquivo);
    return copia;
}

} // namespace diads::bench
