#include "import/campos_carga.h"
#include "import/leitor_carga.h"

#include <QBuffer>
#include <QDate>
#include <QtTest>

using namespace diads::carga;

class TestLeitorCarga : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linhas_data();
    void linhas();
    void linhaDevolvida();
    void campos_data();
    void campos();
};

void TestLeitorCarga::linhas_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QList<QByteArray>>("linhas");

    QTest::newRow("LF") << QByteArray("1a\n2b \n") << QList<QByteArray>{"1a", "2b "};
    QTest::newRow("CR LF") << QByteArray("1a\r\n2b  \r\n") << QList<QByteArray>{"1a", "2b  "};
    QTest::newRow("last line without its end") << QByteArray("1a\n2b") << QList<QByteArray>{"1a", "2b"};
    QTest::newRow("empty lines kept") << QByteArray("\n\r\n1\n") << QList<QByteArray>{"", "", "1"};
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("Windows-1252 bytes pass unchanged")
        << QByteArray("2Caf\xe9\n") << QList<QByteArray>{QByteArray("2Caf\xe9")};
    const QByteArray longa(300 * 1024, 'x'); // longer than the read buffer
    QTest::newRow("line longer than the buffer")
        << QByteArray("1\n" + longa + "\n2") << QList<QByteArray>{"1", longa, "2"};
}

void TestLeitorCarga::linhas()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(QList<QByteArray>, linhas);
    QBuffer buffer(&arquivo);
    buffer.open(QIODevice::ReadOnly);
    LeitorCarga leitor(buffer);
    QList<QByteArray> lidas;
    while (leitor.proxima()) {
        lidas << leitor.linha();
        QCOMPARE(leitor.numero(), lidas.size());
    }
    QCOMPARE(lidas, linhas);
    QCOMPARE(leitor.posicao(), qint64(arquivo.size()));
}

void TestLeitorCarga::linhaDevolvida()
{
    QByteArray arquivo("1\n2\n3\n");
    QBuffer buffer(&arquivo);
    buffer.open(QIODevice::ReadOnly);
    LeitorCarga leitor(buffer);
    QVERIFY(leitor.proxima());
    QVERIFY(leitor.proxima());
    leitor.devolver();
    QVERIFY(leitor.proxima());
    QCOMPARE(leitor.linha(), QByteArray("2"));
    QCOMPARE(leitor.numero(), 2);
    QVERIFY(leitor.proxima());
    QCOMPARE(leitor.numero(), 3);
    QVERIFY(!leitor.proxima());
}

void TestLeitorCarga::campos_data()
{
    QTest::addColumn<QByteArray>("linha");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("erro");

    const auto t = [](TipoCampo k) { return int(k); };
    QTest::newRow("amount in cents") << QByteArray("x00000012345") << t(TipoCampo::Valor) << 11
                                     << QVariant(123.45) << QString();
    QTest::newRow("amount of 11 digits (beyond 32 bits)")
        << QByteArray("x99999999999") << t(TipoCampo::Valor) << 11 << QVariant(999999999.99) << QString();
    QTest::newRow("negative amount") << QByteArray("x-0000012345") << t(TipoCampo::Valor) << 11
                                     << QVariant(-123.45) << QString();
    QTest::newRow("leading blanks") << QByteArray("x      12345") << t(TipoCampo::Valor) << 11
                                    << QVariant(123.45) << QString();
    QTest::newRow("trailing blank") << QByteArray("x1234567890 ") << t(TipoCampo::Valor) << 11 << QVariant()
                                    << QStringLiteral("'1234567890 ' não é um valor inteiro válido");
    QTest::newRow("blank amount") << QByteArray("x           ") << t(TipoCampo::Valor) << 11 << QVariant()
                                  << QStringLiteral("'           ' não é um valor inteiro válido");
    QTest::newRow("line ends before the field") << QByteArray("x") << t(TipoCampo::Valor) << 11 << QVariant()
                                                << QStringLiteral("'' não é um valor inteiro válido");
    QTest::newRow("gross revenue in ten-thousandths")
        << QByteArray("x0000001234567") << t(TipoCampo::Receita) << 13 << QVariant(123.4567) << QString();
    QTest::newRow("gross revenue not a number")
        << QByteArray("x00000012345a6") << t(TipoCampo::Receita) << 13 << QVariant()
        << QStringLiteral("'00000012345a6' não é um valor de ponto flutuante válido");
    QTest::newRow("text: trailing blanks dropped") << QByteArray("xCaf\xe9 a  ") << t(TipoCampo::Texto) << 8
                                                   << QVariant(QStringLiteral("Caf\u00e9 a")) << QString();
    QTest::newRow("text: all blank is empty")
        << QByteArray("x    ") << t(TipoCampo::Texto) << 4 << QVariant() << QString();
    QTest::newRow("IE with its mask") << QByteArray("x081234567") << t(TipoCampo::Inscricao) << 9
                                      << QVariant(QStringLiteral("081.234.56-7")) << QString();
    QTest::newRow("due code") << QByteArray("x1333") << t(TipoCampo::CodigoVencimento) << 4
                              << QVariant(QStringLiteral("1333")) << QString();
    QTest::newRow("due code none") << QByteArray("x0000") << t(TipoCampo::CodigoVencimento) << 4 << QVariant()
                                   << QString();
    QTest::newRow("due date") << QByteArray("x15042005") << t(TipoCampo::DataVencimento) << 8
                              << QVariant(QDate(2005, 4, 15)) << QString();
    QTest::newRow("due date none") << QByteArray("x00000000") << t(TipoCampo::DataVencimento) << 8
                                   << QVariant() << QString();
    QTest::newRow("due date invalid") << QByteArray("x32132005") << t(TipoCampo::DataVencimento) << 8
                                      << QVariant() << QStringLiteral("'32/13/2005' não é uma data válida");
    QTest::newRow("issue date AAAAMMDD") << QByteArray("x20050317") << t(TipoCampo::DataNota) << 8
                                         << QVariant(QDate(2005, 3, 17)) << QString();
    QTest::newRow("form") << QByteArray("x4") << t(TipoCampo::Forma) << 1 << QVariant(3) << QString();
    QTest::newRow("form out of range") << QByteArray("x5") << t(TipoCampo::Forma) << 1 << QVariant()
                                       << QStringLiteral("'5' não é uma forma de apresentação válida");
    QTest::newRow("quantity") << QByteArray("x0012") << t(TipoCampo::Quantidade) << 4 << QVariant(12.0)
                              << QString();
}

void TestLeitorCarga::campos()
{
    QFETCH(QByteArray, linha);
    QFETCH(int, tipo);
    QFETCH(int, largura);
    QFETCH(QVariant, valor);
    QFETCH(QString, erro);
    const ValorCampo v = lerCampo(linha, {2, largura, TipoCampo(tipo), {}});
    QCOMPARE(v.erro, erro);
    QCOMPARE(v.valor, valor);
}

QTEST_GUILESS_MAIN(TestLeitorCarga)
#include "test_leitor_carga.moc"
