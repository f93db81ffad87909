/*
 * Builds and checks ZEB delivery files. The file list passed to the component is written and read
 * back as "path,TYPE,0;" entries. gravarArquivoZeb hashes each listed file and the receipt, writes
 * a JSON manifest in a scratch folder, and zips everything into the output. lerManifestoZeb
 * unpacks a ZEB, reads the manifest and checks every named file against its recorded size and
 * SHA-256.
 */
#include "delivery/arquivo_zeb.h"

#include "delivery/zip_archive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

namespace diads::entrega {

namespace {

bool separadorNoCaminho(const QString &caminho)
{
    // An empty path is refused too, because the reader rejects an empty path field.
    return caminho.isEmpty() || caminho.contains(QLatin1Char(',')) || caminho.contains(QLatin1Char(';'));
}

std::optional<QByteArray> sha256(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return std::nullopt;
    // toHex gives lowercase hex. A manifest hash in uppercase would therefore not match in
    // lerManifestoZeb.
    return hash.result().toHex();
}

} // namespace

std::optional<QByteArray> montarListaZeb(const QList<ArquivoListado> &arquivos)
{
    QByteArray lista;
    for (const ArquivoListado &a : arquivos) {
        if (separadorNoCaminho(a.caminho))
            return std::nullopt;
        // {"/d/X.DB", "DB"} adds "/d/X.DB,DB,0;". The path goes through the local 8-bit file-name
        // encoding, which decodeName reverses on reading.
        lista += QFile::encodeName(a.caminho) + ',' + a.tipo.toLatin1() + ",0;";
    }
    return lista;
}

std::optional<QList<ArquivoListado>> lerListaZeb(const QByteArray &lista)
{
    QList<ArquivoListado> arquivos;
    // "a,DB,0;" splits into "a,DB,0" and an empty last piece. An empty piece in the middle
    // ("a,DB,0;;") fails the three-field check.
    const QList<QByteArray> entradas = lista.split(';');
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        // The list ends with ";": only the piece after the last one may be empty.
        if (entradas.at(i).isEmpty() && i == entradas.size() - 1)
            break;
        const QList<QByteArray> campos = entradas.at(i).split(',');
        if (campos.size() != 3 || campos.at(0).isEmpty() || (campos.at(1) != "DB" && campos.at(1) != "MB") ||
            campos.at(2) != "0")
            return std::nullopt;
        arquivos.append({QFile::decodeName(campos.at(0)), QString::fromLatin1(campos.at(1))});
    }
    // An empty input splits into one empty piece, which is skipped, so it is refused here.
    if (arquivos.isEmpty())
        return std::nullopt;
    return arquivos;
}

QString gravarArquivoZeb(const QList<ArquivoListado> &arquivos, const QString &saida, const QString &recibo,
                         const QString &sistema, const QMap<QString, QString> &parametros)
{
    QList<std::pair<QString, QString>> incluidos; // path, type
    for (const ArquivoListado &a : arquivos)
        incluidos.append({a.caminho, a.tipo});
    // The receipt goes last and is typed RCB, a type that the file list never carries.
    incluidos.append({recibo, QStringLiteral("RCB")});

    QJsonArray lista;
    QStringList caminhos;
    for (const auto &[caminho, tipo] : std::as_const(incluidos)) {
        const QFileInfo info(caminho);
        // A directory, a missing file and an unreadable file are all reported as not found.
        const std::optional<QByteArray> soma = info.isFile() ? sha256(caminho) : std::nullopt;
        if (!soma)
            return QStringLiteral("Arquivo não encontrado: %1").arg(info.fileName());
        // Only the bare name is stored, because the archive holds the files under their bare
        // names.
        lista.append(QJsonObject{{QStringLiteral("nome"), info.fileName()},
                                 {QStringLiteral("tipo"), tipo},
                                 {QStringLiteral("tamanho"), info.size()},
                                 {QStringLiteral("sha256"), QString::fromLatin1(*soma)}});
        caminhos << caminho;
    }
    QJsonObject valores;
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        valores.insert(it.key(), it.value());
    const QJsonObject manifesto{{QStringLiteral("formato"), kVersaoFormatoZeb},
                                {QStringLiteral("sistema"), sistema},
                                {QStringLiteral("parametros"), valores},
                                {QStringLiteral("arquivos"), lista}};

    // The scratch folder, with the manifest in it, is deleted when this function returns, after
    // criarZip has used it.
    QTemporaryDir rascunho;
    if (!rascunho.isValid())
        return QStringLiteral("Não foi possível criar a pasta temporária.");
    const QString caminhoManifesto = rascunho.filePath(QString::fromLatin1(kManifestoZeb));
    QSaveFile f(caminhoManifesto);
    // The manifest is written under a temporary name and appears only on commit, so a failed write
    // leaves no partial manifest.
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(manifesto).toJson()) < 0 || !f.commit())
        return QStringLiteral("Não foi possível gravar o manifesto.");
    caminhos << caminhoManifesto;
    if (!criarZip(saida, caminhos))
        return QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QFileInfo(saida).fileName());
    // An empty string means success.
    return {};
}

std::optional<ManifestoZeb> lerManifestoZeb(const QString &arquivoZeb)
{
    QTemporaryDir pasta;
    // The archive is unpacked into a scratch folder that is removed on return, so only the parsed
    // manifest is kept.
    if (!pasta.isValid() || !extrairZip(arquivoZeb, pasta.path()))
        return std::nullopt;
    QFile f(pasta.filePath(QString::fromLatin1(kManifestoZeb)));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Unparseable JSON gives an empty object, so versao is 0 and the check at the end refuses it.
    const QJsonObject json = QJsonDocument::fromJson(f.readAll()).object();
    ManifestoZeb m;
    m.versao = json.value(QStringLiteral("formato")).toInt();
    m.sistema = json.value(QStringLiteral("sistema")).toString();
    const QJsonObject parametros = json.value(QStringLiteral("parametros")).toObject();
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        m.parametros.insert(it.key(), it.value().toString());
    const QDir dir(pasta.path());
    for (const QJsonValue &v : json.value(QStringLiteral("arquivos")).toArray()) {
        const QJsonObject o = v.toObject();
        ManifestoZeb::Arquivo a{o.value(QStringLiteral("nome")).toString(),
                                o.value(QStringLiteral("tipo")).toString(),
                                o.value(QStringLiteral("tamanho")).toInteger(-1),
                                o.value(QStringLiteral("sha256")).toString().toLatin1()};
        const QString arquivo = dir.filePath(a.nome);
        // The name must pass nomeSimples before it is used as a path inside the folder. The file
        // must then match both the recorded size and the hash.
        if (!nomeSimples(a.nome) || !QFileInfo(arquivo).isFile() || QFileInfo(arquivo).size() != a.tamanho ||
            sha256(arquivo) != a.sha256)
            return std::nullopt;
        m.arquivos.append(a);
    }
    // The version is checked only after every file has been checked, and a manifest that lists no
    // files is refused.
    if (m.versao != kVersaoFormatoZeb || m.arquivos.isEmpty())
        return std::nullopt;
    return m;
}

} // namespace diads::entrega
