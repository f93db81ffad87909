/*
 * Reads and writes KadDia.ini through IniFile and applies its [Unidades] section to the run's
 * drive mapping. ler takes each key, falling back to the value of a default-built Configuracao.
 * gravar reloads the file, overwrites the keys it owns, writes only the drives whose folder
 * differs from the file, then saves. lerUnidades is the one filter for drive entries, used when
 * reading, when comparing before writing and when mapping at start. ConfigUnidades moves the
 * dialog's folders into both the Configuracao and Paths, checking all of them before touching
 * either.
 */
#include "shell/configuracao.h"

#include "core/user_error.h"
#include "shell/ini_file.h"

#include <QDir>

namespace diads {

namespace {

const QString kParametros = QStringLiteral("Parametros");
const QString kNovidades = QStringLiteral("Novidades");
const QString kUnidades = QStringLiteral("Unidades");

// The drives [Unidades] maps: one-letter keys with a full path; C: never.
QMap<QChar, QString> lerUnidades(const IniFile &ini)
{
    QMap<QChar, QString> unidades;
    for (const QString &chave : ini.keys(kUnidades)) {
        const QString pasta = ini.readString(kUnidades, chave);
        // A key longer than one character gives a null QChar, which fails isLetter and is dropped;
        // a lowercase key such as a is stored as A.
        const QChar letra = chave.size() == 1 ? chave.at(0).toUpper() : QChar();
        // A relative folder such as pen is skipped, so it never reaches mapDrive.
        if (letra.isLetter() && letra != QLatin1Char('C') && QDir::isAbsolutePath(pasta))
            unidades.insert(letra, QDir::cleanPath(pasta));
    }
    return unidades;
}

} // namespace

QString arquivoConfiguracao()
{
    return findEntryNoCase(paths().programFolder(), QString::fromLatin1(kArquivoConfiguracao));
}

Configuracao Configuracao::ler(const QString &arquivo)
{
    const IniFile ini = IniFile::load(arquivo);
    // The defaults come from a default-constructed Configuracao, so the member initialisers are
    // their only source.
    const Configuracao padrao;
    Configuracao c;
    c.IpServidor = ini.readString(kParametros, QStringLiteral("IpServidor"), padrao.IpServidor);
    c.PortaSocket = ini.readInteger(kParametros, QStringLiteral("PortaSocket"), padrao.PortaSocket);
    c.PortaFtp = ini.readInteger(kParametros, QStringLiteral("PortaFtp"), padrao.PortaFtp);
    c.SocketRetry = ini.readInteger(kParametros, QStringLiteral("SocketRetry"), padrao.SocketRetry);
    c.TimeOutEnvio = ini.readInteger(kParametros, QStringLiteral("TimeOutEnvio"), padrao.TimeOutEnvio);
    c.TimeOutAtualiza =
        ini.readInteger(kParametros, QStringLiteral("TimeOutAtualiza"), padrao.TimeOutAtualiza);
    c.UsarProxy = ini.readBool(kParametros, QStringLiteral("UsarProxy"), padrao.UsarProxy);
    c.IPProxy = ini.readString(kParametros, QStringLiteral("IPProxy"), padrao.IPProxy);
    c.PortaProxy = ini.readInteger(kParametros, QStringLiteral("PortaProxy"), padrao.PortaProxy);
    c.FtpPassivo = ini.readBool(kParametros, QStringLiteral("FtpPassivo"), padrao.FtpPassivo);
    c.Abertura = ini.readBool(kNovidades, QStringLiteral("Abertura"), padrao.Abertura);
    c.Atualiza = ini.readBool(kNovidades, QStringLiteral("Atualiza"), padrao.Atualiza);
    c.Envio = ini.readBool(kNovidades, QStringLiteral("Envio"), padrao.Envio);
    // Drives have no default: a file without [Unidades] gives an empty map.
    c.Unidades = lerUnidades(ini);
    return c;
}

void Configuracao::gravar(const QString &arquivo) const
{
    QString problema;
    IniFile ini = IniFile::load(arquivo, &problema);
    // A load problem means the values were read as defaults; returning here leaves the file
    // untouched, and no error is raised.
    if (!problema.isEmpty())
        return;
    ini.writeString(kParametros, QStringLiteral("IpServidor"), IpServidor);
    ini.writeInteger(kParametros, QStringLiteral("PortaSocket"), PortaSocket);
    ini.writeInteger(kParametros, QStringLiteral("PortaFtp"), PortaFtp);
    ini.writeBool(kParametros, QStringLiteral("FtpPassivo"), FtpPassivo);
    ini.writeBool(kParametros, QStringLiteral("UsarProxy"), UsarProxy);
    ini.writeString(kParametros, QStringLiteral("IPProxy"), IPProxy);
    ini.writeInteger(kParametros, QStringLiteral("PortaProxy"), PortaProxy);
    ini.writeBool(kParametros, QStringLiteral("FtpPassivo"), FtpPassivo);
    ini.writeBool(kNovidades, QStringLiteral("Abertura"), Abertura);
    ini.writeBool(kNovidades, QStringLiteral("Atualiza"), Atualiza);
    ini.writeBool(kNovidades, QStringLiteral("Envio"), Envio);
    // Comparing with the file's filtered drives means an unchanged folder is not rewritten, so its
    // hand-written spelling stays.
    const QMap<QChar, QString> noArquivo = lerUnidades(ini);
    // Only the mappable letters are compared, so other entries in [Unidades] are never written
    // here.
    for (const QChar letra : unidadesMapeaveis()) {
        // A drive unmapped both here and in the file compares equal (both empty) and writes
        // nothing; a drive that was mapped in the file is written with an empty value.
        if (Unidades.value(letra) != noArquivo.value(letra))
            ini.writeString(kUnidades, QString(letra), Unidades.value(letra));
    }
    if (!ini.save(arquivo)) {
        throw UserError(QStringLiteral("Erro"),
                        QStringLiteral("Não foi possível gravar a configuração em %1.")
                            .arg(QDir::toNativeSeparators(arquivo)));
    }
}

bool lerAbertura(const QString &arquivo)
{
    // True when the file or the key is missing.
    return IniFile::load(arquivo).readBool(kNovidades, QStringLiteral("Abertura"), true);
}

QString aplicarUnidades(const QString &arquivo, Paths &destino)
{
    QString problema;
    const IniFile ini = IniFile::load(arquivo, &problema);
    // The problem text completes the sentence after the file name.
    if (!problema.isEmpty()) {
        return QStringLiteral("O arquivo de configuração %1 %2; valem as configurações padrão e ele não será "
                              "regravado.")
            .arg(QDir::toNativeSeparators(arquivo), problema);
    }
    const QMap<QChar, QString> unidades = lerUnidades(ini);
    // This only adds mappings; a drive already mapped in destino but absent from the file stays
    // mapped.
    for (auto it = unidades.cbegin(); it != unidades.cend(); ++it)
        destino.mapDrive(it.key(), it.value());
    return {};
}

QList<QChar> unidadesMapeaveis()
{
    QList<QChar> letras;
    for (const char letra : {'A', 'B', 'D', 'E', 'F', 'G', 'H', 'I', 'J'})
        letras << QLatin1Char(letra);
    return letras;
}

void mapearUnidadeInicial(Configuracao &configuracao, Paths &destino)
{
    const QChar a = QLatin1Char('A');
    // Any A: already in Unidades, which ler only fills from a filtered read, leaves everything as
    // it is.
    if (configuracao.Unidades.contains(a))
        return;
    const QString pasta = destino.root() + QStringLiteral("/A");
    // The folder and any missing parents are created before A: is pointed at it.
    QDir().mkpath(pasta);
    // Adding A: to the configuration makes it differ from the file, so gravar writes A= at the
    // close.
    configuracao.Unidades.insert(a, pasta);
    destino.mapDrive(a, pasta);
}

QMap<QChar, QString> ConfigUnidades::carregar() const
{
    QMap<QChar, QString> pastas;
    for (const QChar letra : unidadesMapeaveis())
        pastas.insert(letra, QDir::toNativeSeparators(m_configuracao.Unidades.value(letra)));
    return pastas;
}

void ConfigUnidades::gravar(const QMap<QChar, QString> &pastas)
{
    // Drives the window does not show stay as the file maps them.
    QMap<QChar, QString> unidades = m_configuracao.Unidades;
    // Removing the window's letters from a copy keeps the other drives as they were while the
    // shown ones are rebuilt from the dialog.
    for (const QChar letra : unidadesMapeaveis())
        unidades.remove(letra);
    QMap<QChar, QString> escolhidas;
    for (const QChar letra : unidadesMapeaveis()) {
        const QString pasta = QDir::fromNativeSeparators(pastas.value(letra).trimmed());
        if (pasta.isEmpty())
            continue;
        // Throwing inside this loop, before any mapDrive or assignment, leaves Paths and the
        // configuration unchanged.
        if (!QDir::isAbsolutePath(pasta))
            throw UserError(
                QStringLiteral("Erro"),
                QStringLiteral("A pasta da unidade %1: deve ser um caminho completo, como /media/pen.")
                    .arg(letra));
        escolhidas.insert(letra, QDir::cleanPath(pasta));
    }
    // Each mappable letter is either mapped or unmapped, so clearing a field unmaps its drive at
    // once.
    for (const QChar letra : unidadesMapeaveis()) {
        if (escolhidas.contains(letra))
            m_destino.mapDrive(letra, escolhidas.value(letra));
        else
            m_destino.unmapDrive(letra);
    }
    // The chosen drives are merged back over the kept ones and the result replaces Unidades.
    unidades.insert(escolhidas);
    m_configuracao.Unidades = unidades;
}

Configuracao &configuracao()
{
    // A function-local static, created on the first call and shared by every caller.
    static Configuracao instancia;
    return instancia;
}

} // namespace diads
