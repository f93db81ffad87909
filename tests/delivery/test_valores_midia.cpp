/*
 * Checks that one bad value in row 1 of a delivery table makes every way of reading the medium
 * refuse it, and that primeiraLinhaInvalida names the table, row and field. Each row writes a
 * medium in A, changes one field with an UPDATE, and then packs all the delivery tables into the
 * archive 000123.QUO in B. The generated medium and the sent one therefore carry the same rows and
 * must get the same verdict.
 */
#include "delivery/leitura_midia.h"
#include "delivery/midia_fixture.h"
#include "delivery/pastas_entrega.h"
#include "delivery/relacao_midia.h"
#include "support/temp_root.h"

#include <QDir>
#include <QTest>

using namespace diads;
using entrega::ModoRelacao;

// The rows of a delivery medium pass the catalogue's checks before the medium
// is read, listed or printed, whether generated or sent as an archive.
class TestValoresMidia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valores_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("onde");
        // The only row with an empty location: a plain decimal in a value field is accepted by
        // every reader.
        QTest::newRow("como gravada") << "KADDIA.DB"
                                      << "VLOUTROS10 = 12.5" << QString();
        QTest::newRow("referência binária") << "KADDIA.DB"
                                            << "DTREF = x'00ff'"
                                            << "KADDIA.DB, registro 1 (DTREF)";
        QTest::newRow("texto em valor") << "KADDIA.DB"
                                        << "VLOUTROS10 = 'abc'"
                                        << "KADDIA.DB, registro 1 (VLOUTROS10)";
        // 1e309 is beyond the range of a double, so the value stored is infinity.
        QTest::newRow("infinito no café") << "MOVCAFE.DB"
                                          << "VLICMSREC = 1e309"
                                          << "MOVCAFE.DB, registro 1 (VLICMSREC)";
        QTest::newRow("linha sem inscrição") << "KADDIA2.DB"
                                             << "CDINSCEST = NULL"
                                             << "KADDIA2.DB, registro 1 (CDINSCEST)";
        // printf pads 'x' to a 40000-character text.
        QTest::newRow("observações largas") << "KADDIA.DB"
                                            << "DSOBSER = printf('%40000s', 'x')"
                                            << "KADDIA.DB, registro 1 (DSOBSER)";
        // The month written as MM/AAAA text, which this row expects to be refused for AAMMREF.
        QTest::newRow("mês do certificado") << "CERTIFIC.DB"
                                            << "AAMMREF = '03/2005'"
                                            << "CERTIFIC.DB, registro 1 (AAMMREF)";
    }

    void valores()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, mudanca);
        QFETCH(QString, onde);
        test::TempDataFolder dados;
        test::gravarMes(dados.db(), QStringLiteral("081.234.56-7"), 3);
        const QString raiz = dados.root().path();
        const QString gravada = QDir(raiz).filePath(QStringLiteral("A"));
        const QString enviada = QDir(raiz).filePath(QStringLiteral("B"));
        test::gravarMidia(dados.db(), gravada);
        // rowid 1 is the row the expected locations call "registro 1"; the table's SQL name comes
        // from the catalogue.
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = 1")
                                .arg(store::tableDef(tabela).sqlName(), mudanca);
        test::executar(QDir(gravada).filePath(tabela), sql.toUtf8().constData());
        QStringList arquivos;
        for (const QString &t : entrega::tabelasEntrega())
            arquivos << QDir(gravada).filePath(t);
        QDir().mkpath(enviada);
        // The archive is made from the tables already changed, so the sent medium carries the same
        // bad value.
        QVERIFY(entrega::criarZip(QDir(enviada).filePath(QStringLiteral("000123.QUO")), arquivos));

        const auto antes = test::somas(gravada);
        QCOMPARE(entrega::lerMidia(gravada, true).utilizavel, onde.isEmpty());
        // Both values of lerMidia's second argument must give the same verdict.
        QCOMPARE(entrega::lerMidia(gravada, false).utilizavel, onde.isEmpty());
        // The location is looked up in pastaQuorTmp, which the reads above are expected to leave
        // holding the medium's copy; an empty string means no invalid row.
        QCOMPARE(entrega::primeiraLinhaInvalida(entrega::pastaQuorTmp(), entrega::tabelasEntrega()), onde);
        QCOMPARE(test::somas(gravada), antes);
        // The relation and the receipts read a sent medium through the same checks.
        QCOMPARE(
            entrega::prepararMidia(enviada, ModoRelacao::Enviados, std::chrono::milliseconds(0)).utilizavel,
            onde.isEmpty());
        QCOMPARE(
            entrega::prepararMidia(gravada, ModoRelacao::Gravados, std::chrono::milliseconds(0)).utilizavel,
            onde.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestValoresMidia)
#include "test_valores_midia.moc"
