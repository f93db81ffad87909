#include <QDir>
#include <QFile>
#include <QTest>

#include <cstddef>
#include <cstdint>

// A fuzz target's body (fuzz/fuzz_<target>.cpp, linked in), run on its seed
// corpus and on every input the fuzzer found to crash (fuzz/<target>/corpus and
// crashes), so none comes back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

class TestRepeticaoFuzz : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entradas_data();
    void entradas();
};

void TestRepeticaoFuzz::entradas_data()
{
    QTest::addColumn<QString>("arquivo");
    for (const char *pasta : {"corpus", "crashes"}) {
        const QDir dir(QStringLiteral(DIADS_FUZZ_DIR "/") + QString::fromLatin1(pasta));
        for (const QString &nome : dir.entryList(QDir::Files))
            QTest::newRow(qPrintable(QString::fromLatin1(pasta) + QLatin1Char('/') + nome))
                << dir.filePath(nome);
    }
}

void TestRepeticaoFuzz::entradas()
{
    QFETCH(QString, arquivo);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray dados = f.readAll();
    QCOMPARE(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(dados.constData()),
                                    std::size_t(dados.size())),
             0);
}

QTEST_GUILESS_MAIN(TestRepeticaoFuzz)
#include "repeticao_fuzz.moc"
