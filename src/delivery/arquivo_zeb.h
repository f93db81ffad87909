#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace diads::entrega {

// The ZEB file, our own format (see docs/zeb.md): a ZIP archive (deflate) of the
// listed files under their bare names, the receipt file, and the manifest
// MANIFESTO.JSON (format version, system, the parameters that are not secret,
// and each file's name, type, size and SHA-256).

inline constexpr int kVersaoFormatoZeb = 1;
inline constexpr const char *kManifestoZeb = "MANIFESTO.JSON";

// One entry of the component's file list: the file's path and its type ("DB", "MB").
struct ArquivoListado
{
    QString caminho;
    QString tipo;
};

// The file list of the component's first argument: "path,TYPE,0;" per file.
// Nothing when a path holds "," or ";", which the list cannot carry.
std::optional<QByteArray> montarListaZeb(const QList<ArquivoListado> &arquivos);
// The list read back; nothing when an entry is not exactly path, "DB" or "MB",
// "0" (so a path with "," or ";" is refused) or the list is empty.
std::optional<QList<ArquivoListado>> lerListaZeb(const QByteArray &lista);

// Writes the ZEB file `saida` from the listed files and `recibo`, with
// `parametros` (name → value) in the manifest. The file is written under a
// temporary name and renamed when complete. Empty on success, otherwise the
// reason.
QString gravarArquivoZeb(const QList<ArquivoListado> &arquivos, const QString &saida, const QString &recibo,
                         const QString &sistema, const QMap<QString, QString> &parametros);

struct ManifestoZeb
{
    struct Arquivo
    {
        QString nome;
        QString tipo; // "DB", "MB" or "RCB"
        qint64 tamanho = 0;
        QByteArray sha256; // hexadecimal
    };
    int versao = 0;
    QString sistema;
    QMap<QString, QString> parametros;
    QList<Arquivo> arquivos;
};

// The manifest of a ZEB file, after unpacking it into a scratch folder and
// checking that every file it names is there with its size and SHA-256; nothing
// otherwise.
std::optional<ManifestoZeb> lerManifestoZeb(const QString &arquivoZeb);

} // namespace diads::entrega
