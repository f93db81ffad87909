/*
 * Checks how a delivery medium is read and how the scratch copy of its tables is verified and
 * rebuilt. init fills a temporary database with months of two inscriptions and a VRTE value, then
 * writes a medium to folder A; each slot reads that medium, damages it through estragar first, or
 * copies its tables into pastaQuorTmp and calls VerificarTabelasEntrega. Checksums from
 * test::somas taken before and after prove that a read left the medium's files unchanged, and stat
 * inode numbers tell a table file kept in place from one replaced by a rebuild.
 */
#include "delivery/leitura_midia.h"
#include "delivery/midia_fixture.h"
#include "delivery/pastas_entrega.h"
#include "delivery/tabelas_entrega.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace diads;

class TestTabelasEntrega : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::TempDataFolder> m_dados;
    QString m_midia;

    // Path of one table file inside the medium folder; the name is taken as Latin-1.
    QString arquivo(const char *tabela) const { return QDir(m_midia).filePath(QLatin1String(tabela)); }

    // Applies the damage named by a midiaRuim row to the medium; an unknown name changes nothing,
    // so a misspelt row would leave a usable medium and fail its check.
    void estragar(const QString &estrago)
    {
        if (estrago == QLatin1String("truncada")) {
            QFile f(arquivo("KADDIA2.DB"));
            // Halving the size cuts KADDIA2.DB in the middle, so the file is no longer whole.
            f.resize(f.size() / 2);
        } else if (estrago == QLatin1String("vazia")) {
            // Zero length leaves an existing but empty UFIR.DB.
            QFile(arquivo("UFIR.DB")).resize(0);
        } else if (estrago == QLatin1String("ausente")) {
            QFile::remove(arquivo("CERTIFIC.DB"));
        } else if (estrago == QLatin1String("alheia")) {
            // KADDIA.DB is replaced by a valid database whose KADDIA table has other columns than
            // the catalogue's.
            QFile::remove(arquivo("KADDIA.DB"));
            test::executar(arquivo("KADDIA.DB"), "CREATE TABLE KADDIA (CDINSCEST CHAR(12), OUTRO DOUBLE)");
        } else if (estrago == QLatin1String("nao-sqlite")) {
            QFile f(arquivo("DECCAFE.DB"));
            // Opening WriteOnly truncates DECCAFE.DB, and 4096 'x' bytes are not a database
            // header.
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(4096, 'x'));
        } else if (estrago == QLatin1String("gatilho")) {
            test::executar(arquivo("UFIR.DB"),
                           "CREATE TRIGGER t AFTER INSERT ON UFIR BEGIN DELETE FROM UFIR; END");
        } else if (estrago == QLatin1String("visao")) {
            test::executar(arquivo("KADCONTR.DB"), "CREATE VIEW v AS SELECT * FROM KADCONTR");
        } else if (estrago == QLatin1String("diario-pendente")) {
            // A leftover rollback journal in SQLite's "-journal" naming beside KADDIA.DB; the
            // medium must be refused while it is present.
            QFile f(arquivo("KADDIA.DB") + QStringLiteral("-journal"));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(512, '\x01'));
        } else if (estrago == QLatin1String("chave-incoerente")) {
            // The catalogue's key statement over entries of another shape: the
            // file looks like the store's own, and only the full integrity check
            // sees that its key does not match its rows.
            const QString chave =
                store::createIndexSql(store::tableDef(u"KADCONTR.DB"), QStringLiteral("KADCONTR")).first();
            // writable_schema lets the UPDATE on sqlite_master put the catalogue's statement in as
            // the index's stored text, while the index itself stays built on NRINSCEST and
            // DSRAZAOSOC.
            test::executar(arquivo("KADCONTR.DB"),
                           QStringLiteral("DROP INDEX PrimaryKey; CREATE UNIQUE INDEX PrimaryKey ON KADCONTR "
                                          "(NRINSCEST, DSRAZAOSOC); PRAGMA writable_schema=ON; UPDATE "
                                          "sqlite_master SET sql='%1' WHERE name='PrimaryKey';")
                               .arg(chave)
                               .toUtf8()
                               .constData());
        } else if (estrago == QLatin1String("chave-duplicada")) {
            // Dropping PrimaryKey first lets the INSERT double every KADCONTR row without a
            // uniqueness error.
            test::executar(arquivo("KADCONTR.DB"),
                           "DROP INDEX PrimaryKey; INSERT INTO KADCONTR SELECT * FROM KADCONTR;");
        }
    }

private Q_SLOTS:
    void init()
    {
        m_dados = std::make_unique<test::TempDataFolder>();
        // Two inscriptions with different month counts, so the medium's tables hold rows of both.
        test::gravarMes(m_dados->db(), QStringLiteral("081.234.56-7"), 5);
        test::gravarMes(m_dados->db(), QStringLiteral("082.345.67-8"), 3);
        test::gravarVrte(m_dados->db(), QStringLiteral("200503"), 1.5);
        m_midia = QDir(m_dados->root().path()).filePath(QStringLiteral("A"));
        // The medium is written once here; midiaRuim damages it only after this.
        test::gravarMidia(m_dados->db(), m_midia);
    }
    void cleanup() { m_dados.reset(); }

    // A sound medium reads back with its counts, twice the same, and stays as it was.
    void midiaBoa()
    {
        // Checksums of the medium's files before both reads, compared at the end to show lerMidia
        // wrote nothing there.
        const auto antes = test::somas(m_midia);
        for (int vez = 0; vez < 2; ++vez) {
            // The loop reads twice to show that a second read finds the same counts as the first.
            const entrega::LeituraMidia leitura = entrega::lerMidia(m_midia, true);
            QVERIFY(leitura.utilizavel);
            // Eight tables are counted; at(0), at(4) and at(6) rely on their fixed order,
            // CERTIFIC.DB first.
            QCOMPARE(leitura.contagens.size(), 8);
            QCOMPARE(leitura.contagens.at(0), std::pair(QStringLiteral("CERTIFIC.DB"), 4));
            QCOMPARE(leitura.contagens.at(4), std::pair(QStringLiteral("KADCONTR.DB"), 2));
            QCOMPARE(leitura.contagens.at(6), std::pair(QStringLiteral("KADDIA2.DB"), 8));
        }
        QCOMPARE(test::somas(m_midia), antes);
    }

    // The keys come back only when asked; a rebuild of the same folder twice gives the same tables.
    void chaves()
    {
        const QString pasta = entrega::pastaQuorTmp();
        // The scratch folder is emptied first, so tables left by an earlier slot cannot be checked
        // in place of the fresh copies.
        entrega::esvaziarPasta(pasta);
        entrega::copiarTabelas(m_midia, entrega::tabelasEntrega(), pasta);
        // With false the check succeeds without creating keys, which the loop confirms by finding
        // no index in any copied table.
        QVERIFY(entrega::VerificarTabelasEntrega(pasta, false));
        for (const QString &tabela : entrega::tabelasEntrega()) {
            store::ExclusiveTable t(QDir(pasta).filePath(tabela), store::tableDef(tabela).sqlName());
            QVERIFY2(t.indexNames().isEmpty(), qPrintable(tabela));
        }
        // Run twice with true to show that building the keys again on tables that already have
        // them still succeeds.
        QVERIFY(entrega::VerificarTabelasEntrega(pasta, true));
        QVERIFY(entrega::VerificarTabelasEntrega(pasta, true));
        store::ExclusiveTable cert(QDir(pasta).filePath(QStringLiteral("CERTIFIC.DB")),
                                   QStringLiteral("CERTIFIC"));
        // CERTIFIC.DB ends with two indexes, PrimaryKey and chave2, in this order.
        QCOMPARE(cert.indexNames(), (QStringList{QStringLiteral("PrimaryKey"), QStringLiteral("chave2")}));
        // No file matching tmp_* may remain in the folder after the rebuilds.
        QVERIFY(QDir(pasta).entryList({QStringLiteral("tmp_*")}).isEmpty());
    }

    void midiaRuim_data()
    {
        QTest::addColumn<QString>("estrago");
        // One row per estragar case, each row named after its damage.
        for (const char *estrago : {"truncada", "vazia", "ausente", "alheia", "nao-sqlite", "gatilho",
                                    "visao", "diario-pendente", "chave-duplicada", "chave-incoerente"})
            QTest::newRow(estrago) << QString::fromLatin1(estrago);
    }

    // A damaged or hostile medium is refused, and the medium itself is never changed.
    void midiaRuim()
    {
        QFETCH(QString, estrago);
        estragar(estrago);
        // Checksums are taken after the damage, so the comparison shows that the read itself left
        // the damaged medium alone.
        const auto antes = test::somas(m_midia);
        const entrega::LeituraMidia leitura = entrega::lerMidia(m_midia, true);
        QVERIFY(!leitura.utilizavel);
        // A refused medium reports no counts at all, not the counts of the tables it could read.
        QVERIFY(leitura.contagens.isEmpty());
        QCOMPARE(test::somas(m_midia), antes);
    }

    void mantidaOuReconstruida_data()
    {
        QTest::addColumn<QByteArray>("mudanca");
        QTest::addColumn<bool>("mantida");
        QTest::newRow("forma propria") << QByteArray() << true;
        // Each change makes KADDIA2.DB differ from the store's own form: an extra index, no key,
        // or free pages left by inserting and then deleting a row with a 50000-byte blob.
        QTest::newRow("indice a mais") << QByteArray("CREATE INDEX extra ON KADDIA2 (VLBASE)") << false;
        QTest::newRow("sem chave") << QByteArray("DROP INDEX PrimaryKey") << false;
        QTest::newRow("paginas livres")
            << QByteArray("INSERT INTO KADDIA2 (CDINSCEST) VALUES (zeroblob(50000)); "
                          "DELETE FROM KADDIA2 WHERE length(CDINSCEST) > 12")
            << false;
    }

    // A table already in the store's own form is kept as it is, since the
    // rebuild would write the same; any other is rebuilt from the catalogue.
    // Either way the rows and exactly the catalogue's keys are there afterwards.
    void mantidaOuReconstruida()
    {
        QFETCH(QByteArray, mudanca);
        QFETCH(bool, mantida);
        const QString pasta = entrega::pastaQuorTmp();
        entrega::esvaziarPasta(pasta);
        entrega::copiarTabelas(m_midia, entrega::tabelasEntrega(), pasta);
        const QString k2 = QDir(pasta).filePath(QStringLiteral("KADDIA2.DB"));
        if (!mudanca.isEmpty())
            test::executar(k2, mudanca.constData());
        struct stat antes
        {
        };
        // stat must succeed; the inode number it gives tells, after the check, whether the same
        // file is still there.
        QCOMPARE(::stat(QFile::encodeName(k2).constData(), &antes), 0);
        QVERIFY(entrega::VerificarTabelasEntrega(pasta, true));
        struct stat depois
        {
        };
        QCOMPARE(::stat(QFile::encodeName(k2).constData(), &depois), 0);
        // An unchanged inode means the file was kept; a rebuilt table is a new file under the same
        // name, so its inode differs.
        QCOMPARE(depois.st_ino == antes.st_ino, mantida);
        {
            // Braced so the exclusive table is closed before verificarCopia reads the folder.
            store::ExclusiveTable t(k2, QStringLiteral("KADDIA2"));
            QCOMPARE(t.indexNames(), QStringList{QStringLiteral("PrimaryKey")});
        }
        // Entry 6 is KADDIA2.DB, which must still hold its 8 rows whether it was kept or rebuilt.
        QCOMPARE(entrega::verificarCopia(pasta, true).contagens.value(6),
                 std::pair(QStringLiteral("KADDIA2.DB"), 8));
    }

    // A table file of another shape in the scratch copy is left as it was: only
    // tables whose rebuild succeeded are replaced.
    void trocaSoAposReconstrucao()
    {
        const QString pasta = entrega::pastaQuorTmp();
        entrega::esvaziarPasta(pasta);
        entrega::copiarTabelas(m_midia, entrega::tabelasEntrega(), pasta);
        test::executar(QDir(pasta).filePath(QStringLiteral("KADDIA.DB")),
                       "ALTER TABLE KADDIA ADD COLUMN EXTRA");
        // Renaming VLBASE leaves KADDIA2 without a column the catalogue expects, so its rebuild
        // cannot succeed and the check fails.
        test::executar(QDir(pasta).filePath(QStringLiteral("KADDIA2.DB")),
                       "ALTER TABLE KADDIA2 RENAME COLUMN VLBASE TO VLOUTRA");
        const auto antes = test::somas(pasta).value(QStringLiteral("KADDIA2.DB"));
        QVERIFY(!entrega::VerificarTabelasEntrega(pasta, true));
        // The failed check must not have replaced KADDIA2.DB: its checksum is still the one taken
        // before.
        QCOMPARE(test::somas(pasta).value(QStringLiteral("KADDIA2.DB")), antes);
    }
};

QTEST_GUILESS_MAIN(TestTabelasEntrega)
#include "test_tabelas_entrega.moc"
