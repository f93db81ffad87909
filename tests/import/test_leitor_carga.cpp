/*
 * Tests the load-file line reader and the fixed-position field parser with QtTest data tables. The
 * line tests wrap in-memory bytes in a QBuffer and call proxima() until it returns false,
 * collecting linha() after each call and checking that numero() and posicao() follow along.
 * linhaDevolvida checks that devolver() makes the next proxima() repeat the current line.
 * linhaLonga feeds a second line longer than kMaximoLinha, from a buffer or a generated sequential
 * device, and expects LinhaLonga on two calls in a row. campos runs lerCampo on one-field lines of
 * each TipoCampo and compares value and error text.
 */
#include "import/campos_carga.h"
#include "import/leitor_carga.h"

#include <QBuffer>
#include <QDate>
#include <QtTest>

#include <memory>

using namespace diads::carga;

// Each *_data slot fills the table that QtTest runs its namesake slot over, once per row.
class TestLeitorCarga : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linhas_data();
    void linhas();
    void linhaDevolvida();
    void linhaLonga_data();
    void linhaLonga();
    void campos_data();
    void campos();
};

void TestLeitorCarga::linhas_data()
{
    // Each row pairs raw file bytes with the lines expected from the reader: line ends are
    // removed, every other byte is kept, trailing blanks included.
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QList<QByteArray>>("linhas");

    QTest::newRow("LF") << QByteArray("1a\n2b \n") << QList<QByteArray>{"1a", "2b "};
    // LF and CR LF both end a line and only the end is stripped, so both blanks of "2b  " survive.
    QTest::newRow("CR LF") << QByteArray("1a\r\n2b  \r\n") << QList<QByteArray>{"1a", "2b  "};
    QTest::newRow("last line without its end") << QByteArray("1a\n2b") << QList<QByteArray>{"1a", "2b"};
    // An empty line is still a line, so "\n\r\n1\n" gives three lines, and the final LF adds no
    // empty fourth.
    QTest::newRow("empty lines kept") << QByteArray("\n\r\n1\n") << QList<QByteArray>{"", "", "1"};
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{};
    // The reader works on bytes: 0xE9 is neither decoded nor replaced here.
    QTest::newRow("Windows-1252 bytes pass unchanged")
        << QByteArray("2Caf\xe9\n") << QList<QByteArray>{QByteArray("2Caf\xe9")};
    // Exactly kMaximoLinha bytes is the longest line still accepted; linhaLonga covers one byte
    // more.
    const QByteArray longa(LeitorCarga::kMaximoLinha, 'x');
    QTest::newRow("the longest line allowed, CR LF")
        << QByteArray("1\r\n" + longa + "\r\n2") << QList<QByteArray>{"1", longa, "2"};
    QTest::newRow("the longest line allowed, last without its end")
        << QByteArray("1\n" + longa) << QList<QByteArray>{"1", longa};
    // Many of them: their ends fall across the read buffer's.
    QByteArray muitas;
    // Lengths cycle through kMaximoLinha, kMaximoLinha-1 and kMaximoLinha-2, and ends alternate,
    // e.g. i=4 gives kMaximoLinha-1 'e' bytes and LF, i=1 gives kMaximoLinha-1 'b' bytes and CR
    // LF, so line ends land at varied offsets.
    QList<QByteArray> todas;
    for (int i = 0; i < 40; ++i) {
        todas << QByteArray(LeitorCarga::kMaximoLinha - i % 3, char('a' + i % 26));
        muitas += todas.last() + (i % 2 ? "\r\n" : "\n");
    }
    QTest::newRow("long lines across the buffer") << muitas << todas;
}

void TestLeitorCarga::linhas()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(QList<QByteArray>, linhas);
    QBuffer buffer(&arquivo);
    buffer.open(QIODevice::ReadOnly);
    LeitorCarga leitor(buffer);
    QList<QByteArray> lidas;
    // numero() must equal the count read so far, so the first line is number 1 and each proxima()
    // adds exactly one.
    while (leitor.proxima()) {
        lidas << leitor.linha();
        QCOMPARE(leitor.numero(), lidas.size());
    }
    QCOMPARE(lidas, linhas);
    // posicao() must reach the file's size after the last line, whether the file ends with a line
    // end or not, and is 0 for the empty file.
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

namespace {

// A file of one line and then `tamanho` bytes without a line end (the bytes are
// made as they are read), counting what was read.
class LinhaSemFim : public QIODevice
{
public:
    // Opens itself read-only on construction, so it can be handed to the reader at once.
    explicit LinhaSemFim(qint64 tamanho) : m_tamanho(tamanho) { open(QIODevice::ReadOnly); }
    // Sequential, as a pipe would be, so it is consumed only by reading.
    bool isSequential() const override { return true; }
    qint64 lidos() const { return m_lidos; }

protected:
    // Serves "1\n" and then 'x' bytes until tamanho of them have gone; m_lidos counts the prefix
    // too, so tamanho 5 yields 7 bytes in all and then 0.
    qint64 readData(char *data, qint64 maximo) override
    {
        static const QByteArray inicio("1\n");
        qint64 n = 0;
        for (; n < maximo && m_lidos < m_tamanho + inicio.size(); ++n, ++m_lidos)
            data[n] = m_lidos < inicio.size() ? inicio.at(m_lidos) : 'x';
        return n;
    }
    // Read-only: every write fails with -1.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Number of 'x' bytes after the "1\n" prefix.
    qint64 m_tamanho;
    // Bytes served so far, prefix included; checked by the test to bound how far the reader went.
    qint64 m_lidos = 0;
};

} // namespace

// A line longer than any record is refused with its number as soon as the
// reader has seen that much of it, and nothing after it is read.
void TestLeitorCarga::linhaLonga_data()
{
    // tamanho is the length of the second line; when depois is not empty it follows that line in a
    // QBuffer, when empty the generated LinhaSemFim is used instead.
    QTest::addColumn<qint64>("tamanho");
    QTest::addColumn<QByteArray>("depois");
    // kMaximoLinha + 1 is the shortest refused length, tried with LF, with CR LF, and as the last
    // line without an end.
    QTest::newRow("one byte too long") << qint64(LeitorCarga::kMaximoLinha + 1) << QByteArray("\n2\n");
    QTest::newRow("one byte too long, CR LF") << qint64(LeitorCarga::kMaximoLinha + 1) << QByteArray("\r\n");
    QTest::newRow("too long and the last line") << qint64(LeitorCarga::kMaximoLinha + 1) << QByteArray();
    // 64 MiB with no line end checks that the reader stops early instead of holding the whole
    // line.
    QTest::newRow("64 MB without a line end") << qint64(64) * 1024 * 1024 << QByteArray();
}

void TestLeitorCarga::linhaLonga()
{
    QFETCH(qint64, tamanho);
    QFETCH(QByteArray, depois);
    std::unique_ptr<QIODevice> arquivo;
    QByteArray bytes;
    if (depois.isEmpty()) {
        arquivo = std::make_unique<LinhaSemFim>(tamanho);
    } else {
        bytes = "1\n" + QByteArray(tamanho, 'x') + depois;
        arquivo = std::make_unique<QBuffer>(&bytes);
        arquivo->open(QIODevice::ReadOnly);
    }
    LeitorCarga leitor(*arquivo);
    // The first line "1" reads normally.
    QVERIFY(leitor.proxima());
    for (int vez = 0; vez < 2; ++vez) { // and again at the next call
        try {
            leitor.proxima();
            QFAIL("the line was read");
        } catch (const LinhaLonga &e) {
            QCOMPARE(e.numero(), 2);
        }
    }
    QCOMPARE(leitor.numero(), 1);
    // However much the generated device offers, at most 131072 bytes may have been taken from it;
    // the count is printed if the check fails.
    if (auto *semFim = dynamic_cast<LinhaSemFim *>(arquivo.get()))
        QVERIFY2(semFim->lidos() <= 2 * 64 * 1024, qPrintable(QString::number(semFim->lidos())));
}

void TestLeitorCarga::campos_data()
{
    // linha holds an 'x' and then the field; tipo is the TipoCampo as int, valor the expected
    // QVariant and erro the expected message, empty when none.
    QTest::addColumn<QByteArray>("linha");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("erro");

    // QtTest columns hold int, so the enum is cast here and cast back in campos().
    const auto t = [](TipoCampo k) { return int(k); };
    // Valor is in cents: 00000012345 over 11 characters gives 12345 / 100 = 123.45.
    QTest::newRow("amount in cents") << QByteArray("x00000012345") << t(TipoCampo::Valor) << 11
                                     << QVariant(123.45) << QString();
    // 99999999999 does not fit a 32-bit int, so the parse must be wider: 99999999999 / 100 =
    // 999999999.99.
    QTest::newRow("amount of 11 digits (beyond 32 bits)")
        << QByteArray("x99999999999") << t(TipoCampo::Valor) << 11 << QVariant(999999999.99) << QString();
    QTest::newRow("negative amount") << QByteArray("x-0000012345") << t(TipoCampo::Valor) << 11
                                     << QVariant(-123.45) << QString();
    QTest::newRow("leading blanks") << QByteArray("x      12345") << t(TipoCampo::Valor) << 11
                                    << QVariant(123.45) << QString();
    // Leading blanks are accepted but a trailing one is an error, and the message quotes the raw
    // field.
    QTest::newRow("trailing blank") << QByteArray("x1234567890 ") << t(TipoCampo::Valor) << 11 << QVariant()
                                    << QStringLiteral("'1234567890 ' não é um valor inteiro válido");
    QTest::newRow("blank amount") << QByteArray("x           ") << t(TipoCampo::Valor) << 11 << QVariant()
                                  << QStringLiteral("'           ' não é um valor inteiro válido");
    // A line that ends before the field gives an empty field, quoted as ''.
    QTest::newRow("line ends before the field") << QByteArray("x") << t(TipoCampo::Valor) << 11 << QVariant()
                                                << QStringLiteral("'' não é um valor inteiro válido");
    // Receita has four decimals, 1234567 / 10000 = 123.4567, and its error speaks of floating
    // point instead of integer.
    QTest::newRow("gross revenue in ten-thousandths")
        << QByteArray("x0000001234567") << t(TipoCampo::Receita) << 13 << QVariant(123.4567) << QString();
    QTest::newRow("gross revenue not a number")
        << QByteArray("x00000012345a6") << t(TipoCampo::Receita) << 13 << QVariant()
        << QStringLiteral("'00000012345a6' não é um valor de ponto flutuante válido");
    // Text is decoded from Windows-1252 (0xE9 becomes é) and trailing blanks are dropped: 8 bytes
    // give "Café a".
    QTest::newRow("text: trailing blanks dropped") << QByteArray("xCaf\xe9 a  ") << t(TipoCampo::Texto) << 8
                                                   << QVariant(QStringLiteral("Caf\u00e9 a")) << QString();
    // A text of only blanks gives an invalid QVariant and no error.
    QTest::newRow("text: all blank is empty")
        << QByteArray("x    ") << t(TipoCampo::Texto) << 4 << QVariant() << QString();
    // Inscricao returns its 9 digits masked 3.3.2-1: 081234567 becomes 081.234.56-7.
    QTest::newRow("IE with its mask") << QByteArray("x081234567") << t(TipoCampo::Inscricao) << 9
                                      << QVariant(QStringLiteral("081.234.56-7")) << QString();
    QTest::newRow("due code") << QByteArray("x1333") << t(TipoCampo::CodigoVencimento) << 4
                              << QVariant(QStringLiteral("1333")) << QString();
    // A due code of all zeros means none: no value and no error.
    QTest::newRow("due code none") << QByteArray("x0000") << t(TipoCampo::CodigoVencimento) << 4 << QVariant()
                                   << QString();
    // DataVencimento is DDMMAAAA, 15042005 being 15 April 2005; all zeros means none, and an
    // impossible date is quoted as DD/MM/AAAA.
    QTest::newRow("due date") << QByteArray("x15042005") << t(TipoCampo::DataVencimento) << 8
                              << QVariant(QDate(2005, 4, 15)) << QString();
    QTest::newRow("due date none") << QByteArray("x00000000") << t(TipoCampo::DataVencimento) << 8
                                   << QVariant() << QString();
    QTest::newRow("due date invalid") << QByteArray("x32132005") << t(TipoCampo::DataVencimento) << 8
                                      << QVariant() << QStringLiteral("'32/13/2005' não é uma data válida");
    // DataNota is read the other way round, AAAAMMDD.
    QTest::newRow("issue date AAAAMMDD") << QByteArray("x20050317") << t(TipoCampo::DataNota) << 8
                                         << QVariant(QDate(2005, 3, 17)) << QString();
    // Forma returns the digit 4 as 3, and refuses 5.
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
    // The field starts at position 2, counted from 1, so the leading 'x' is never part of it; the
    // last member of the spec is left default.
    const ValorCampo v = lerCampo(linha, {2, largura, TipoCampo(tipo), {}});
    // Error and value are compared separately: an error row expects an invalid QVariant, and the
    // "none" rows expect neither value nor error.
    QCOMPARE(v.erro, erro);
    QCOMPARE(v.valor, valor);
}

QTEST_GUILESS_MAIN(TestLeitorCarga)
#include "test_leitor_carga.moc"
