/*
 * Tests creating and unpacking delivery archives on real files. Archives made by criarZip go back
 * and forth through extrairZip, while arquivoCom and arquivoComModo write archives directly with
 * libzip, so that entry names, sizes and Unix file types the program never writes can be fed to
 * extrairZip. Each slot works inside its own TempRoot and checks what is left on disk as well as
 * the result: the older archive after a failed creation, and nothing at all after a refused
 * extraction.
 */
#include "delivery/pastas_entrega.h"
#include "delivery/zip_archive.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <zip.h>

using namespace diads;

namespace {

using Entradas = QList<std::pair<QByteArray, QByteArray>>;

void escrever(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An archive with the given entry names and contents, written by libzip
// itself, so names the program would never write can be tried.
void arquivoCom(const QString &caminho, const Entradas &entradas)
{
    int erro = 0;
    // ZIP_TRUNCATE starts from an empty archive even when the path already exists.
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    QVERIFY(z);
    for (const auto &[nome, conteudo] : entradas) {
        // zip_source_buffer with freep 1 takes ownership of the buffer and frees it with free, so
        // a malloc'd copy is handed over instead of the QByteArray's own data.
        auto *copia = static_cast<char *>(malloc(size_t(conteudo.size())));
        memcpy(copia, conteudo.constData(), size_t(conteudo.size()));
        zip_source_t *s = zip_source_buffer(z, copia, zip_uint64_t(conteudo.size()), 1);
        // ZIP_FL_OVERWRITE only replaces an entry of exactly the same name; names that differ only
        // in case, as in the "repetido" row, remain separate entries.
        QVERIFY(zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) >= 0);
    }
    // Nothing reaches the file until zip_close, which must return 0.
    QCOMPARE(zip_close(z), 0);
}

// An archive of one entry whose external attributes give it the Unix file `modo`.
void arquivoComModo(const QString &caminho, const QByteArray &nome, const QByteArray &conteudo, quint32 modo)
{
    // The archive first gets its single entry and is then reopened to set that entry's attributes.
    arquivoCom(caminho, {{nome, conteudo}});
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), 0, &erro);
    QVERIFY(z);
    // Entry index 0 is the only one; for ZIP_OPSYS_UNIX the mode sits in the high 16 bits of the
    // external attributes, hence the shift.
    QCOMPARE(zip_file_set_external_attributes(z, 0, 0, ZIP_OPSYS_UNIX, modo << 16), 0);
    QCOMPARE(zip_close(z), 0);
}

} // namespace

class TestZip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Files go in under their bare names, deflated, and come back byte for byte.
    void idaEVolta()
    {
        test::TempRoot raiz;
        const QDir dir(raiz.path());
        QDir().mkpath(dir.filePath(QStringLiteral("origem/sub")));
        // 200000 'a' bytes plus a random number: deflate must shrink this below a tenth of its
        // size, and the random tail makes the content differ from run to run.
        const QByteArray grande =
            QByteArray(200000, 'a') + QByteArray::number(QRandomGenerator::global()->generate());
        escrever(dir.filePath(QStringLiteral("origem/KADDIA.DB")), grande);
        escrever(dir.filePath(QStringLiteral("origem/sub/UFIR.DB")), "vrte");
        const QString zip = dir.filePath(QStringLiteral("000123.quo"));
        // UFIR.DB comes from a subfolder, yet the listing below expects it unpacked under its bare
        // name.
        QVERIFY(entrega::criarZip(zip, {dir.filePath(QStringLiteral("origem/KADDIA.DB")),
                                        dir.filePath(QStringLiteral("origem/sub/UFIR.DB"))}));
        QVERIFY(QFileInfo(zip).size() < grande.size() / 10);
        // No file with the ".parcial" suffix may remain beside the archive after a successful
        // creation.
        QVERIFY(!QFileInfo::exists(zip + QStringLiteral(".parcial")));
        QDir().mkpath(dir.filePath(QStringLiteral("destino")));
        QVERIFY(entrega::extrairZip(zip, dir.filePath(QStringLiteral("destino"))));
        // Hidden files are listed too, so a scratch file left by the unpacking would fail the
        // comparison.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("destino"))).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("KADDIA.DB"), QStringLiteral("UFIR.DB")}));
        QCOMPARE(ler(dir.filePath(QStringLiteral("destino/KADDIA.DB"))), grande);
    }

    // Entries named like the unpacking's own scratch files still come out each
    // with its own content.
    void nomesDeRascunho()
    {
        test::TempRoot raiz;
        const QDir dir(raiz.path());
        const QString zip = dir.filePath(QStringLiteral("rascunho.zip"));
        // The leading dot makes the first entry a hidden file on Unix, which is why the listing
        // below asks for QDir::Hidden.
        arquivoCom(zip, {{".descompactando-1", "primeira"}, {"KADDIA.DB", "segunda"}});
        const QString destino = dir.filePath(QStringLiteral("destino"));
        QDir().mkpath(destino);
        QVERIFY(entrega::extrairZip(zip, destino));
        QCOMPARE(QDir(destino).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral(".descompactando-1"), QStringLiteral("KADDIA.DB")}));
        QCOMPARE(ler(QDir(destino).filePath(QStringLiteral(".descompactando-1"))), QByteArray("primeira"));
        QCOMPARE(ler(QDir(destino).filePath(QStringLiteral("KADDIA.DB"))), QByteArray("segunda"));
    }

    // A failed creation leaves no archive and keeps an older one.
    void criacaoFalha()
    {
        test::TempRoot raiz;
        const QDir dir(raiz.path());
        const QString zip = dir.filePath(QStringLiteral("a.zip"));
        // An older archive whose content "anterior" must survive both failed creations.
        escrever(zip, "anterior");
        escrever(dir.filePath(QStringLiteral("X.DB")), "x");
        QDir().mkpath(dir.filePath(QStringLiteral("outra")));
        escrever(dir.filePath(QStringLiteral("outra/x.db")), "y");
        // The second file does not exist, so the creation fails.
        QVERIFY(!entrega::criarZip(
            zip, {dir.filePath(QStringLiteral("X.DB")), dir.filePath(QStringLiteral("falta"))}));
        // X.DB and x.db differ only in case, so as bare names in one archive they clash, and the
        // creation is refused.
        QVERIFY(!entrega::criarZip(
            zip, {dir.filePath(QStringLiteral("X.DB")), dir.filePath(QStringLiteral("outra/x.db"))}));
        QCOMPARE(ler(zip), QByteArray("anterior"));
        // No partial file may be left in the root either.
        QCOMPARE(QDir(raiz.path()).entryList({QStringLiteral("*.parcial")}), QStringList());
    }

    void hostil_data()
    {
        QTest::addColumn<Entradas>("entradas");
        QTest::addColumn<qint64>("limite");
        using L = Entradas;
        // The program's own limit, used by the rows whose refusal depends on names, not on size.
        const qint64 normal = entrega::kLimiteDescompactado;
        QTest::newRow("sobe") << L{{"KADDIA.DB", "ok"}, {"../evil", "x"}} << normal;
        QTest::newRow("pasta") << L{{"KADDIA.DB", "ok"}, {"sub/evil", "x"}} << normal;
        QTest::newRow("absoluto") << L{{"/tmp/evil", "x"}} << normal;
        QTest::newRow("barra-invertida") << L{{"..\\evil", "x"}} << normal;
        // A drive-letter form with no separator after the colon.
        QTest::newRow("unidade") << L{{"C:evil", "x"}} << normal;
        QTest::newRow("controle") << L{{"evil\n", "x"}} << normal;
        // Two names that are equal when case is ignored.
        QTest::newRow("repetido") << L{{"KADDIA.DB", "a"}, {"kaddia.db", "b"}} << normal;
        // 64 MiB of zeros deflate to a few dozen kilobytes.
        QTest::newRow("bomba") << L{{"KADDIA.DB", QByteArray(64 * 1024 * 1024, '\0')}}
                               << qint64(16 * 1024 * 1024);
        // Each 600-byte entry is under the 1000-byte limit, but together they make 1200, so the
        // limit applies to the sum.
        QTest::newRow("soma") << L{{"A.DB", QByteArray(600, 'a')}, {"B.DB", QByteArray(600, 'b')}}
                              << qint64(1000);
    }

    // A hostile archive is refused whole: nothing is written anywhere.
    void hostil()
    {
        QFETCH(Entradas, entradas);
        QFETCH(qint64, limite);
        test::TempRoot raiz;
        const QDir dir(raiz.path());
        const QString zip = dir.filePath(QStringLiteral("hostil.zip"));
        arquivoCom(zip, entradas);
        const QString destino = dir.filePath(QStringLiteral("alvo/dentro"));
        QDir().mkpath(destino);
        // The root is listed before the extraction to show that nothing was created beside the
        // destination either.
        const QStringList antes = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY(!entrega::extrairZip(zip, destino, limite));
        QVERIFY(QDir(destino).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        // The parent folder must still hold only the destination, so an entry such as "../evil"
        // did not land there.
        QCOMPARE(
            QDir(dir.filePath(QStringLiteral("alvo"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("dentro")});
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), antes);
        // The absolute-path row must not have written to /tmp.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/evil")));
    }

    void tipoDeEntrada_data()
    {
        QTest::addColumn<quint32>("modo");
        QTest::addColumn<bool>("aceita");
        // Modes in octal: 0100000 is the regular-file type, 0120000 a symbolic link, 040000 a
        // directory, 010000 a FIFO and 020000 a character device; 0644 alone carries no type bits
        // and is accepted as a file.
        QTest::newRow("arquivo") << quint32(0100644) << true;
        QTest::newRow("sem tipo") << quint32(0644) << true;
        QTest::newRow("atalho") << quint32(0120777) << false;
        QTest::newRow("pasta") << quint32(040755) << false;
        QTest::newRow("fila") << quint32(010644) << false;
        QTest::newRow("dispositivo") << quint32(020644) << false;
    }

    // Only regular files unpack: a symbolic link (its target as content) is
    // refused like any other entry that is not a file, and nothing is written.
    void tipoDeEntrada()
    {
        QFETCH(quint32, modo);
        QFETCH(bool, aceita);
        test::TempRoot raiz;
        const QDir dir(raiz.path());
        const QString zip = dir.filePath(QStringLiteral("modo.zip"));
        // The content is a path, as a symbolic-link entry stores its target.
        arquivoComModo(zip, "KADDIA.DB", "/etc/passwd", modo);
        const QString destino = dir.filePath(QStringLiteral("destino"));
        QDir().mkpath(destino);
        QCOMPARE(entrega::extrairZip(zip, destino), aceita);
        // System entries are listed too, so a link, FIFO or device that had been created would
        // show up.
        QCOMPARE(
            QDir(destino).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            aceita ? QStringList{QStringLiteral("KADDIA.DB")} : QStringList());
        if (aceita)
            QCOMPARE(ler(QDir(destino).filePath(QStringLiteral("KADDIA.DB"))), QByteArray("/etc/passwd"));
    }

    // DescompactarTemp renames the file to ".Zip" and unpacks it into QUOR.TMP.
    void descompactarTemp()
    {
        test::TempRoot raiz;
        const QString tmp = entrega::pastaQuorTmp();
        escrever(QDir(raiz.path()).filePath(QStringLiteral("UFIR.DB")), "vrte");
        QVERIFY(entrega::criarZip(QDir(tmp).filePath(QStringLiteral("000042.quo")),
                                  {QDir(raiz.path()).filePath(QStringLiteral("UFIR.DB"))}));
        // The archive is already in pastaQuorTmp under its bare name; after the call both the
        // renamed .Zip file and the unpacked UFIR.DB are there.
        entrega::DescompactarTemp(QStringLiteral("000042.quo"));
        QVERIFY(QFileInfo::exists(QDir(tmp).filePath(QStringLiteral("000042.Zip"))));
        QCOMPARE(ler(QDir(tmp).filePath(QStringLiteral("UFIR.DB"))), QByteArray("vrte"));
        entrega::DescompactarTemp(QStringLiteral("../000042.quo")); // not a bare name: nothing happens
    }
};

QTEST_GUILESS_MAIN(TestZip)
#include "test_zip.moc"
