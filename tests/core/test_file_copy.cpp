/*
 * Tests copyFile in temporary folders. One case copies a multi-megabyte file to the same file
 * system or, when /dev/shm is writable, to another one, then compares contents and permission
 * bits. The other case checks that an existing target or a missing source makes the call fail
 * without changing or creating the target. The two helpers read and write whole files.
 */
#include "core/file_copy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace diads;

namespace {

QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    // An unreadable file yields a marker text instead of empty bytes, so a missing target never
    // compares equal to real data.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void gravar(const QString &arquivo, const QByteArray &dados)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

} // namespace

class TestFileCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copia_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::newRow("mesmo sistema de arquivos") << QString();
        // Another file system: the kernel's copy is refused and QFile::copy does it.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            QTest::newRow("outro sistema de arquivos") << QStringLiteral("/dev/shm");
    }

    // The copy is whole, byte for byte, with the source's permissions; the
    // source stays as it was.
    void copia()
    {
        QFETCH(QString, destino);
        QTemporaryDir pasta;
        // An empty column puts the target folder inside the source's temporary folder, on the same
        // file system; otherwise the folder is created under the given path.
        QTemporaryDir outra(destino.isEmpty() ? pasta.path() + QStringLiteral("/b-XXXXXX")
                                              : destino + QStringLiteral("/diads-XXXXXX"));
        // 3 MiB + 17 bytes is no multiple of any power of two above one, so a copy in power-of-two
        // blocks ends with a partial block; the pattern i*7 mod 251 has a period of 251, so blocks
        // of those sizes do not repeat.
        QByteArray dados(3 * 1024 * 1024 + 17, '\0');
        for (int i = 0; i < dados.size(); ++i)
            dados[i] = char(i * 7 % 251);
        const QString origem = QDir(pasta.path()).filePath(QStringLiteral("KADDIA2.DB"));
        gravar(origem, dados);
        // A specific mode, so that matching permission bits on the target show they were carried
        // over from the source.
        QFile::setPermissions(origem, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const QString alvo = QDir(outra.path()).filePath(QStringLiteral("KADDIA2.DB"));
        QVERIFY(copyFile(origem, alvo));
        QCOMPARE(ler(alvo), dados);
        QCOMPARE(ler(origem), dados);
        QCOMPARE(QFile::permissions(alvo) & 0x0777, QFile::permissions(origem) & 0x0777);
    }

    // An existing target is never overwritten nor removed; a missing source
    // leaves nothing behind.
    void recusas()
    {
        QTemporaryDir pasta;
        const QString origem = QDir(pasta.path()).filePath(QStringLiteral("origem"));
        const QString alvo = QDir(pasta.path()).filePath(QStringLiteral("alvo"));
        gravar(origem, "novo");
        gravar(alvo, "antigo");
        // The target already holds "antigo"; the call must return false and leave those bytes in
        // place.
        QVERIFY(!copyFile(origem, alvo));
        QCOMPARE(ler(alvo), QByteArray("antigo"));

        const QString outro = QDir(pasta.path()).filePath(QStringLiteral("outro"));
        QVERIFY(!copyFile(QDir(pasta.path()).filePath(QStringLiteral("ausente")), outro));
        // A failed copy from a missing source must not leave an empty target file behind.
        QVERIFY(!QFileInfo::exists(outro));
    }
};

QTEST_GUILESS_MAIN(TestFileCopy)
#include "test_file_copy.moc"
