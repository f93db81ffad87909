#include "shell/configuracao.h"

#include "core/user_error.h"
#include "shell/ini_file.h"

#include <QDir>

namespace diads {

namespace {

const QString kParametros = QStringLiteral("Parametros");
const QString kNovidades = QStringLiteral("Novidades");
const QString kUnidades = QStringLiteral("Unidades");

} // namespace

QString arquivoConfiguracao()
{
    return findEntryNoCase(paths().programFolder(), QString::fromLatin1(kArquivoConfiguracao));
}

Configuracao Configuracao::ler(const QString &arquivo)
{
    const IniFile ini = IniFile::load(arquivo);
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
    return c;
}

void Configuracao::gravar(const QString &arquivo) const
{
    QString problema;
    IniFile ini = IniFile::load(arquivo, &problema);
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
    if (!ini.save(arquivo)) {
        throw UserError(QStringLiteral("Erro"),
                        QStringLiteral("Não foi possível gravar a configuração em %1.")
                            .arg(QDir::toNativeSeparators(arquivo)));
    }
}

bool lerAbertura(const QString &arquivo)
{
    return IniFile::load(arquivo).readBool(kNovidades, QStringLiteral("Abertura"), true);
}

QString aplicarUnidades(const QString &arquivo, Paths &destino)
{
    QString problema;
    const IniFile ini = IniFile::load(arquivo, &problema);
    if (!problema.isEmpty()) {
        return QStringLiteral("O arquivo de configuração %1 %2; valem as configurações padrão e ele não será "
                              "regravado.")
            .arg(QDir::toNativeSeparators(arquivo), problema);
    }
    for (const QString &chave : ini.keys(kUnidades)) {
        const QString pasta = ini.readString(kUnidades, chave);
        if (chave.size() == 1 && QDir::isAbsolutePath(pasta))
            destino.mapDrive(chave.at(0), pasta);
    }
    return {};
}

Configuracao &configuracao()
{
    static Configuracao instancia;
    return instancia;
}

} // namespace diads
