/*
 * Tests Configuracao, the settings stored in KadDia.ini in the program folder. ler supplies
 * defaults for missing or malformed values. gravar writes back and keeps unknown lines, comments,
 * section order and line endings; missing keys are added, except SocketRetry, TimeOutEnvio and
 * TimeOutAtualiza. The [Unidades] section maps drive letters to folders through aplicarUnidades,
 * ConfigUnidades and mapearUnidadeInicial, which change the global paths. A file that is too large
 * or is not a regular file is read as defaults with a warning and is never overwritten. init gives
 * each test a fresh temporary root with the program folder created.
 */
#include "core/paths.h"
#include "core/user_error.h"
#include "shell/configuracao.h"
#include "shell/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace diads;

class TestConfiguracao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void missingFileGivesDefaults();
    void handWrittenKeysSurviveAStartAndAClose();
    void changedValuesReachTheFile();
    void unknownLinesAndOrderKept();
    void badValuesGiveDefaults_data();
    void badValuesGiveDefaults();
    void aberturaReadAgain_data();
    void aberturaReadAgain();
    void fileFoundWithoutRegardToCase();
    void unwritableFileIsReported();
    void unidadesMapDrives();
    void manyUnidadesKeys();
    void unidadesReadAndWrittenBack();
    void firstStartMapsDriveA();
    void fileThatIsNotAConfigurationFile_data();
    void fileThatIsNotAConfigurationFile();

private:
    // A path inside the program folder. An empty name gives the folder itself.
    QString programFile(const QString &name = QStringLiteral("KadDia.ini")) const;
    void writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("KadDia.ini")) const;
    // An empty array when the file cannot be opened, so a missing file compares as empty content.
    QByteArray readFile() const;

    std::unique_ptr<QTemporaryDir> m_tmp;
};

void TestConfiguracao::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    setPaths(Paths(m_tmp->path()));
    QVERIFY(QDir().mkpath(m_tmp->filePath(QStringLiteral("C/QUOR/DIA-DS"))));
}

void TestConfiguracao::cleanup()
{
    m_tmp.reset();
}

QString TestConfiguracao::programFile(const QString &name) const
{
    return m_tmp->filePath(QStringLiteral("C/QUOR/DIA-DS/") + name);
}

void TestConfiguracao::writeFile(const QByteArray &bytes, const QString &name) const
{
    QFile f(programFile(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray TestConfiguracao::readFile() const
{
    QFile f(programFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestConfiguracao::missingFileGivesDefaults()
{
    const Configuracao c = Configuracao::ler();
    QCOMPARE(c.IpServidor, QString::fromLatin1(kIpServidorPadrao));
    QCOMPARE(c.PortaSocket, 1081);
    QCOMPARE(c.PortaFtp, 21);
    QCOMPARE(c.SocketRetry, 10);
    QCOMPARE(c.TimeOutEnvio, 600);
    QCOMPARE(c.TimeOutAtualiza, 180);
    QCOMPARE(c.UsarProxy, false);
    QCOMPARE(c.IPProxy, QStringLiteral("0.0.0.0"));
    QCOMPARE(c.PortaProxy, 0);
    QCOMPARE(c.FtpPassivo, false);
    QCOMPARE(c.Abertura, true);
    QCOMPARE(c.Atualiza, true);
    QCOMPARE(c.Envio, true);
    // Reading alone never creates the file.
    QVERIFY(!QFile::exists(programFile()));
}

// SocketRetry, TimeOutEnvio and TimeOutAtualiza are only ever set by hand: a
// start and a close keep the value written and never add the missing ones.
void TestConfiguracao::handWrittenKeysSurviveAStartAndAClose()
{
    writeFile("[Parametros]\nSocketRetry=3\n");

    Configuracao c = Configuracao::ler();
    QCOMPARE(c.SocketRetry, 3);
    // These in-memory changes are not written: the file keeps SocketRetry=3 and gains no
    // TimeOutEnvio.
    c.SocketRetry = 5;
    c.TimeOutEnvio = 30;
    c.gravar();

    // Keys missing from the existing section are appended after the ones already there. The
    // missing [Novidades] section is added after a blank line, with LF endings like the file it
    // extends.
    QCOMPARE(readFile(), QByteArray("[Parametros]\n"
                                    "SocketRetry=3\n"
                                    "IpServidor=declaracoes.sefaz.varunga.gov.br\n"
                                    "PortaSocket=1081\n"
                                    "PortaFtp=21\n"
                                    "FtpPassivo=0\n"
                                    "UsarProxy=0\n"
                                    "IPProxy=0.0.0.0\n"
                                    "PortaProxy=0\n"
                                    "\n"
                                    "[Novidades]\n"
                                    "Abertura=1\n"
                                    "Atualiza=1\n"
                                    "Envio=1\n"));
    const Configuracao depois = Configuracao::ler();
    QCOMPARE(depois.SocketRetry, 3);
    QCOMPARE(depois.TimeOutEnvio, 600);
    QCOMPARE(depois.TimeOutAtualiza, 180);
}

void TestConfiguracao::changedValuesReachTheFile()
{
    Configuracao c;
    c.IpServidor = QStringLiteral("servidor.teste");
    c.PortaSocket = 2000;
    c.PortaFtp = 2121;
    c.UsarProxy = true;
    c.IPProxy = QStringLiteral("10.1.2.3");
    c.PortaProxy = 3128;
    c.FtpPassivo = true;
    c.Abertura = false;
    c.Atualiza = false;
    c.Envio = false;
    c.gravar();

    // The comparison covers every field, so each changed value must survive the write and the
    // read.
    QCOMPARE(Configuracao::ler(), c);
}

void TestConfiguracao::unknownLinesAndOrderKept()
{
    // CRLF endings, a leading comment, sections in an unusual order, unknown keys and a [Unidades]
    // section that is not otherwise touched.
    writeFile("; configuração local\r\n"
              "[Novidades]\r\n"
              "Envio=1\r\n"
              "Extra=qualquer\r\n"
              "\r\n"
              "[Parametros]\r\n"
              "PortaProxy=8080\r\n"
              "TimeOutAtualiza=90\r\n"
              "IpServidor=antigo.servidor\r\n"
              "Desconhecida=fica\r\n"
              "\r\n"
              "[Unidades]\r\n"
              "A=/media/disquete\r\n");

    Configuracao c = Configuracao::ler();
    QCOMPARE(c.PortaProxy, 8080);
    QCOMPARE(c.TimeOutAtualiza, 90);
    QCOMPARE(c.IpServidor, QStringLiteral("antigo.servidor"));
    c.Envio = false;
    c.gravar();

    // Envio is changed in place. Missing keys go at the end of their own section, before its blank
    // line. The comment, unknown keys, CRLF endings and [Unidades] stay as they were, and the
    // hand-only keys are not added.
    QCOMPARE(readFile(), QByteArray("; configuração local\r\n"
                                    "[Novidades]\r\n"
                                    "Envio=0\r\n"
                                    "Extra=qualquer\r\n"
                                    "Abertura=1\r\n"
                                    "Atualiza=1\r\n"
                                    "\r\n"
                                    "[Parametros]\r\n"
                                    "PortaProxy=8080\r\n"
                                    "TimeOutAtualiza=90\r\n"
                                    "IpServidor=antigo.servidor\r\n"
                                    "Desconhecida=fica\r\n"
                                    "PortaSocket=1081\r\n"
                                    "PortaFtp=21\r\n"
                                    "FtpPassivo=0\r\n"
                                    "UsarProxy=0\r\n"
                                    "IPProxy=0.0.0.0\r\n"
                                    "\r\n"
                                    "[Unidades]\r\n"
                                    "A=/media/disquete\r\n"));
}

void TestConfiguracao::badValuesGiveDefaults_data()
{
    QTest::addColumn<QByteArray>("text");

    // Each value is neither an integer nor a 0/1 flag: words, units, a decimal and an empty value.
    QTest::newRow("words") << QByteArray("[Parametros]\nPortaSocket=abc\nPortaFtp=vinte\nSocketRetry=x\n"
                                         "TimeOutEnvio=10min\nTimeOutAtualiza=3.5\nUsarProxy=sim\n"
                                         "PortaProxy=?\nFtpPassivo=verdadeiro\n"
                                         "[Novidades]\nAbertura=nao\nAtualiza=\nEnvio=falso\n");
    // A header without "]", a key without "=", an empty key, keys commented with ";" or "#", and
    // control bytes all give defaults.
    QTest::newRow("lines without keys") << QByteArray("lixo\n[Parametros\nPortaSocket 2000\n=1\n"
                                                      "[Novidades]\n;Abertura=0\n#Envio=0\n\x01\x02\n");
    // The explicit length keeps the bytes after the embedded zero, which the plain char*
    // constructor would cut off.
    QTest::newRow("not text at all") << QByteArray("\xff\xfe\x00\x01\x02\x80\x81", 7);
}

void TestConfiguracao::badValuesGiveDefaults()
{
    QFETCH(QByteArray, text);
    writeFile(text);
    // Every row must give exactly a default-constructed Configuracao.
    QCOMPARE(Configuracao::ler(), Configuracao());
}

void TestConfiguracao::aberturaReadAgain_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("abertura");

    QTest::newRow("no file") << QByteArray() << true;
    QTest::newRow("off") << QByteArray("[Novidades]\nAbertura=0\n") << false;
    QTest::newRow("on") << QByteArray("[Novidades]\nAbertura=1\n") << true;
    // Abertura is read only from [Novidades]. The same key in another section is ignored.
    QTest::newRow("other section") << QByteArray("[Parametros]\nAbertura=0\n") << true;
}

void TestConfiguracao::aberturaReadAgain()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, abertura);
    if (!text.isEmpty())
        writeFile(text);
    QCOMPARE(lerAbertura(), abertura);
}

void TestConfiguracao::fileFoundWithoutRegardToCase()
{
    // The file is found under an upper-case name.
    writeFile("[Parametros]\nPortaFtp=2121\n", QStringLiteral("KADDIA.INI"));
    QCOMPARE(Configuracao::ler().PortaFtp, 2121);

    Configuracao c;
    c.PortaFtp = 21;
    c.gravar();
    // gravar rewrites the upper-case file rather than creating KadDia.ini beside it, so only one
    // file exists.
    QCOMPARE(QDir(programFile(QString())).entryList(QDir::Files), QStringList{QStringLiteral("KADDIA.INI")});
    QCOMPARE(Configuracao::ler().PortaFtp, 21);
}

void TestConfiguracao::unwritableFileIsReported()
{
    // With the program folder gone, gravar does not recreate it. It throws a UserError captioned
    // "Erro".
    QVERIFY(QDir(programFile(QString())).removeRecursively());
    try {
        Configuracao().gravar();
        QFAIL("no error");
    } catch (const UserError &e) {
        QCOMPARE(e.caption(), QStringLiteral("Erro"));
        QVERIFY(e.text().startsWith(QStringLiteral("Não foi possível gravar a configuração em ")));
    }
}

void TestConfiguracao::unidadesMapDrives()
{
    const QString disquete = m_tmp->filePath(QStringLiteral("media/disquete"));
    const QString outro = m_tmp->filePath(QStringLiteral("media/outro"));
    // The lower-case key with spaces around "=" is accepted. The key for C: and the two-letter key
    // AB leave C: at the root's C folder. The relative folder for D: is ignored, so D: falls back
    // to root/D.
    writeFile(QStringLiteral("[Unidades]\nA=%1\nb = %2\nC=%3\nAB=%3\nD=relativa/pasta\n")
                  .arg(disquete, outro, m_tmp->filePath(QStringLiteral("fora")))
                  .toUtf8());

    // Reads the file itself and maps the drives into the global paths.
    aplicarUnidades();

    QCOMPARE(paths().translate(QStringLiteral("A:\\")), disquete);
    QCOMPARE(paths().translate(QStringLiteral("B:\\RECIBO.RCB")), outro + QStringLiteral("/RECIBO.RCB"));
    QCOMPARE(paths().translate(QStringLiteral("C:\\QUOR")), m_tmp->filePath(QStringLiteral("C/QUOR")));
    QCOMPARE(paths().translate(QStringLiteral("D:\\")), m_tmp->filePath(QStringLiteral("D")));
}

// A configuration file as large as one may be, every line a drive key: read in
// one pass (searching the file from the top for each key took minutes).
void TestConfiguracao::manyUnidadesKeys()
{
    const QByteArray disquete = m_tmp->filePath(QStringLiteral("disquete")).toUtf8();
    QByteArray text("[Unidades]\n");
    // Fills the file to 100 bytes under IniFile::kMaxSize, so it stays within the size limit. The
    // A: line is last, after thousands of other keys.
    for (int i = 0; text.size() < IniFile::kMaxSize - 100; ++i)
        text += "X" + QByteArray::number(i) + "=/x\n";
    text += "A=" + disquete + "\n";
    writeFile(text);
    // An empty string means no warning.
    QCOMPARE(aplicarUnidades(), QString());
    QCOMPARE(paths().translate(QStringLiteral("A:\\")), QString::fromUtf8(disquete));
}

// The drives the file names are part of the configuration; only a changed one is
// written, so hand-written lines stay as they were.
void TestConfiguracao::unidadesReadAndWrittenBack()
{
    writeFile("[Unidades]\nb = /media/outro\nK=/media/k\nD=relativa\n");
    Configuracao c = Configuracao::ler();
    // The relative D: folder is left out, and the lower-case key is stored as 'B'.
    QCOMPARE(c.Unidades, (QMap<QChar, QString>{{QLatin1Char('B'), QStringLiteral("/media/outro")},
                                               {QLatin1Char('K'), QStringLiteral("/media/k")}}));
    c.gravar();
    // Writing unchanged drives leaves the section byte for byte.
    QVERIFY(readFile().contains("[Unidades]\nb = /media/outro\nK=/media/k\nD=relativa\n"));

    ConfigUnidades unidades(c);
    QMap<QChar, QString> pastas = unidades.carregar();
    QCOMPARE(pastas.value(QLatin1Char('B')), QStringLiteral("/media/outro"));
    // Surrounding spaces and the trailing slash are trimmed before mapping.
    pastas[QLatin1Char('A')] = QStringLiteral(" /media/pen/ ");
    pastas[QLatin1Char('B')].clear();
    unidades.gravar(pastas);
    QCOMPARE(paths().translate(QStringLiteral("A:\\")), QStringLiteral("/media/pen"));
    // A cleared folder unmaps the drive, so B: falls back to the root's B folder.
    QCOMPARE(paths().translate(QStringLiteral("B:\\")), m_tmp->filePath(QStringLiteral("B")));
    c.gravar();
    // The cleared key is written empty under its original spelling, the new A: key is appended,
    // and the untouched lines stay as they were.
    QVERIFY(readFile().contains("[Unidades]\nb=\nK=/media/k\nD=relativa\nA=/media/pen\n"));
    // The empty b key is dropped on reading.
    QCOMPARE(Configuracao::ler().Unidades,
             (QMap<QChar, QString>{{QLatin1Char('A'), QStringLiteral("/media/pen")},
                                   {QLatin1Char('K'), QStringLiteral("/media/k")}}));
}

void TestConfiguracao::firstStartMapsDriveA()
{
    // With no file there are no drives, so mapearUnidadeInicial creates root/A and maps A: to it.
    Configuracao c = Configuracao::ler();
    mapearUnidadeInicial(c);
    const QString a = m_tmp->filePath(QStringLiteral("A"));
    QVERIFY(QFileInfo(a).isDir());
    QCOMPARE(c.Unidades, (QMap<QChar, QString>{{QLatin1Char('A'), a}}));
    QCOMPARE(paths().describeDrive(QLatin1Char('A')),
             QStringLiteral("A: (pasta %1)").arg(QDir::toNativeSeparators(a)));
    c.gravar();
    // The new mapping is written with the absolute path.
    QVERIFY(readFile().contains(QStringLiteral("[Unidades]\nA=%1\n").arg(a).toUtf8()));

    // A drive A: already chosen stays as it is.
    writeFile("[Unidades]\nA=/media/pen\n");
    Configuracao escolhida = Configuracao::ler();
    mapearUnidadeInicial(escolhida);
    QCOMPARE(escolhida.Unidades.value(QLatin1Char('A')), QStringLiteral("/media/pen"));
}

void TestConfiguracao::fileThatIsNotAConfigurationFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("larger than a configuration file") << "large"
                                                      << "maior que 512 KB";
    QTest::newRow("one huge line") << "line"
                                   << "maior que 512 KB";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "não é um arquivo comum";
    QTest::newRow("named pipe") << "fifo"
                                << "não é um arquivo comum";
    QTest::newRow("folder") << "folder"
                            << "não é um arquivo comum";
}

// Read at once as the defaults, with a warning, and never written back: the
// user's file stays exactly as it was.
void TestConfiguracao::fileThatIsNotAConfigurationFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString file = programFile();
    QByteArray content;
    if (kind == QLatin1String("large")) {
        // 600 KB of padding is more than the 512 KB limit named in the warning.
        content = "[Parametros]\nPortaSocket=99\n" + QByteArray(600 * 1024, ';');
        writeFile(content);
    } else if (kind == QLatin1String("line")) {
        // A single 3 MB line, which must be refused by size like the large file.
        content = "[Parametros]\nPortaSocket=" + QByteArray(3 * 1024 * 1024, '9') + "\n";
        writeFile(content);
    } else if (kind == QLatin1String("zero")) {
        // Creates KadDia.ini as a symbolic link to /dev/zero.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    } else if (kind == QLatin1String("fifo")) {
        // mkfifo returns 0 once the named pipe exists at the file's path.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else {
        QVERIFY(QDir().mkpath(file));
    }

    // Given an explicit path, aplicarUnidades returns the warning, with the path in native
    // separators and the reason.
    const QString warning = aplicarUnidades(file);
    QCOMPARE(warning,
             QStringLiteral("O arquivo de configuração %1 %2; valem as configurações padrão e ele não será "
                            "regravado.")
                 .arg(QDir::toNativeSeparators(file), why));
    // The key written in the large file is not read, so the result is all defaults.
    QCOMPARE(Configuracao::ler(file), Configuracao());
    Configuracao mudada;
    mudada.PortaSocket = 1;
    // A changed value is written to check that gravar leaves the file alone.
    mudada.gravar(file);
    // Regular files must keep their exact bytes. Otherwise the path must not have become a plain
    // regular file, except that the link still reports as a symlink.
    if (!content.isEmpty())
        QCOMPARE(readFile(), content);
    else
        QVERIFY(!QFileInfo(file).isFile() || QFileInfo(file).isSymLink());
}

// GUILESS, since only files and settings are exercised, no widgets.
QTEST_GUILESS_MAIN(TestConfiguracao)
#include "test_configuracao.moc"
