// libFuzzer target: archives from outside (a medium sent over the Internet, a
// ZEB file, an update package) unpacked by extrairZip, the ZEB manifest read
// back, and the input as a ZEB file list. An archive that breaks a rule leaves
// the folder empty; one that is unpacked leaves only bare file names within the
// limit. A file list read back is made again into the same list.

#include "delivery/arquivo_zeb.h"
#include "delivery/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace diads::entrega;

namespace {

void exigir(bool condicao)
{
    if (!condicao)
        std::abort();
}

// Small, so that an archive that unpacks to much is refused quickly.
constexpr qint64 kLimite = 1024 * 1024;

void lerLista(const QByteArray &bytes)
{
    const std::optional<QList<ArquivoListado>> lista = lerListaZeb(bytes);
    if (!lista)
        return;
    exigir(!lista->isEmpty());
    for (const ArquivoListado &a : *lista)
        exigir(a.tipo == QLatin1String("DB") || a.tipo == QLatin1String("MB"));
    const std::optional<QByteArray> montada = montarListaZeb(*lista);
    exigir(montada.has_value());
    const std::optional<QList<ArquivoListado>> relida = lerListaZeb(*montada);
    exigir(relida.has_value() && relida->size() == lista->size());
    for (qsizetype i = 0; i < lista->size(); ++i)
        exigir(relida->at(i).caminho == lista->at(i).caminho && relida->at(i).tipo == lista->at(i).tipo);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    lerLista(bytes);

    static QTemporaryDir raiz;
    const QString arquivo = QDir(raiz.path()).filePath(QStringLiteral("entrada.zip"));
    const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("saida"));
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    {
        QFile f(arquivo);
        exigir(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    const bool extraido = extrairZip(arquivo, pasta, kLimite);
    const QFileInfoList escritos =
        QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (!extraido) {
        exigir(escritos.isEmpty());
    } else {
        exigir(escritos.size() <= kMaximoEntradas);
        qint64 total = 0;
        for (const QFileInfo &e : escritos) {
            exigir(e.isFile() && !e.isSymLink() && nomeSimples(e.fileName()));
            total += e.size();
        }
        exigir(total <= kLimite);
    }

    if (const std::optional<ManifestoZeb> manifesto = lerManifestoZeb(arquivo)) {
        for (const ManifestoZeb::Arquivo &a : manifesto->arquivos)
            exigir(nomeSimples(a.nome) && a.tamanho >= 0);
    }
    return 0;
}
