/*
 * Loads the ZEB component library for a single call, runs its `GerarMidiaZebEx` entry point and
 * unloads it again. `GerarMidiaZeb` first turns the file list into the library's list text through
 * `montarListaZeb` and checks the output and receipt paths. It then finds the library by its exact
 * platform file name in the given folders and resolves the entry point. It passes fourteen byte
 * strings plus a 255-byte error buffer. A missing library or entry point, an exception raised
 * during the call, or a return value of 1 all become a `UserError` with the caption "Erro".
 */
#include "delivery/componente_zeb.h"

#include "core/cp1252.h"
#include "core/user_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <array>
#include <exception>

namespace diads::entrega {

namespace {

using GerarMidiaZebEx = int (*)(const char *, const char *, const char *, const char *, const char *,
                                const char *, const char *, const char *, const char *, const char *,
                                const char *, const char *, const char *, const char *, char *);

// Shared caption of every error this file raises.
const QString kCaptionErro = QStringLiteral("Erro");

// Shared by the two load failures, a file not found and an entry point not resolved, so both show
// the same text.
[[noreturn]] void naoCarregou()
{
    throw UserError(kCaptionErro,
                    QStringLiteral("Problemas ao tentar carregar GeraMidiaZeb.dll - Não foi possível gerar o "
                                   "arquivo!"));
}

// The library file in one of `pastas`, by its exact platform name; no search path is used.
QString arquivoDaBiblioteca(const QStringList &pastas)
{
    // The per-platform list holds one name, but the loops below would try several in order if more
    // were added.
    const QString base = QString::fromLatin1(kBibliotecaZeb);
#if defined(Q_OS_WIN)
    const QStringList nomes{base + QStringLiteral(".dll")};
#elif defined(Q_OS_MACOS)
    const QStringList nomes{QStringLiteral("lib") + base + QStringLiteral(".dylib")};
#else
    const QStringList nomes{QStringLiteral("lib") + base + QStringLiteral(".so")};
#endif
    // Folder order is priority order: the first folder holding the file wins, and later folders
    // are not looked at.
    for (const QString &pasta : pastas) {
        for (const QString &nome : nomes) {
            const QFileInfo arquivo(QDir(pasta).filePath(nome));
            if (arquivo.isFile())
                return arquivo.absoluteFilePath();
        }
    }
    // An empty string means "not found"; the caller treats it like a library that could not be
    // loaded.
    return {};
}

} // namespace

QStringList pastasComponenteZeb()
{
    const QString programa = QCoreApplication::applicationDirPath();
    // For a program in /opt/x/bin the second folder is /opt/x/lib/dia-ds, because cleanPath folds
    // the "bin/.." away.
    return {programa, QDir::cleanPath(programa + QStringLiteral("/../lib/dia-ds"))};
}

void GerarMidiaZeb(const QList<ArquivoListado> &arquivos, const QString &saida, const QString &recibo,
                   const ParametrosZeb &parametros, const QStringList &pastas)
{
    // An empty list returns before the path checks and before any library is touched.
    if (arquivos.isEmpty())
        return;
    const std::optional<QByteArray> lista = montarListaZeb(arquivos);
    // `montarListaZeb` yields no value when the list cannot be built. A `;` in the output or
    // receipt path is refused with the same message.
    if (!lista || saida.contains(QLatin1Char(';')) || recibo.contains(QLatin1Char(';')))
        throw UserError(kCaptionErro,
                        QStringLiteral("Problema ao tentar gerar o Arquivo: o caminho dos arquivos "
                                       "não pode conter \",\" nem \";\"."));

    const QString arquivo = arquivoDaBiblioteca(pastas);
    if (arquivo.isEmpty())
        naoCarregou();
    QLibrary biblioteca(arquivo);
    // `QLibrary::resolve` loads the library itself when needed and returns null if either the load
    // or the symbol lookup fails.
    const auto gerar = reinterpret_cast<GerarMidiaZebEx>(biblioteca.resolve("GerarMidiaZebEx"));
    if (!gerar) {
        // Unloads before throwing so a library whose entry point was not found is not left loaded.
        biblioteca.unload();
        naoCarregou();
    }

    // The byte arrays live in `args` for the whole call, so the `constData` pointers handed to the
    // library stay valid. Paths use the file-name encoding, and the parameters use Latin-1.
    QList<QByteArray> args{*lista,
                           QFile::encodeName(saida),
                           QFile::encodeName(recibo),
                           parametros.chave.toLatin1(),
                           parametros.sistema.toLatin1(),
                           parametros.chaveAcesso.toLatin1(),
                           parametros.senhaAcesso.toLatin1()};
    // `value(i)` gives an empty string past the end of `complementos`, so there are always exactly
    // seven more arguments, 14 in total.
    for (int i = 0; i < 7; ++i)
        args << parametros.complementos.value(i).toLatin1();
    // Zero-filled, so the buffer reads as an empty text if the library writes nothing.
    std::array<char, 255> erro{};
    int resultado = 1;
    QString falha;
    try {
        // A C++ exception crossing back out of the library is caught here and reported after the
        // library has been unloaded.
        resultado = gerar(args[0].constData(), args[1].constData(), args[2].constData(), args[3].constData(),
                          args[4].constData(), args[5].constData(), args[6].constData(), args[7].constData(),
                          args[8].constData(), args[9].constData(), args[10].constData(),
                          args[11].constData(), args[12].constData(), args[13].constData(), erro.data());
    } catch (const std::exception &e) {
        falha = QString::fromLocal8Bit(e.what());
    } catch (...) {
        falha = QStringLiteral("erro desconhecido");
    }
    // Runs on every path after the call, before any error is raised, so a failing call never
    // leaves the library loaded.
    biblioteca.unload();
    // An exception outranks the return value, whose initial 1 would otherwise also look like a
    // failure.
    if (!falha.isNull())
        throw UserError(kCaptionErro, QStringLiteral("Problema ao tentar gerar o Arquivo: ") + falha);
    // Only 1 counts as failure; any other return value is accepted.
    if (resultado == 1) {
        erro.back() = '\0'; // whatever the library wrote, the text ends inside the buffer
        // The buffer is read as CP1252 up to its first NUL, which the line above guarantees exists
        // at the latest at byte 254.
        throw UserError(kCaptionErro, fromCp1252(QByteArrayView(erro.data())));
    }
}

} // namespace diads::entrega
