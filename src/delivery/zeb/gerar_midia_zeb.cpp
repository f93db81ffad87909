// GerarMidiaZEB: the transmission-file component, a shared library loaded by name
// for one call. It packs the listed tables and the receipt file into one ZEB
// file (format in docs/zeb.md).

#include "core/cp1252.h"
#include "delivery/arquivo_zeb.h"

#include <QFile>
#include <QMap>

#include <cstring>
#include <exception>

namespace {

constexpr int kFalha = 1;
constexpr int kSucesso = 0;
// The caller's buffer holds 255 characters: at most 254 and the terminating zero.
constexpr qsizetype kMaximoErro = 254;

int falhar(char *erro, const QString &texto)
{
    if (erro) {
        const QByteArray bytes = diads::toCp1252(texto).left(kMaximoErro);
        std::memcpy(erro, bytes.constData(), size_t(bytes.size()));
        erro[bytes.size()] = '\0';
    }
    return kFalha;
}

QString texto(const char *c)
{
    return c ? QString::fromLatin1(c) : QString();
}

} // namespace

// Arguments 4, 6 and 7 are the transmission tool's secrets: accepted and never
// written anywhere. Arguments 5 and 8 to 14 go into the manifest.
extern "C" Q_DECL_EXPORT int GerarMidiaZebEx(const char *lista, const char *saida, const char *recibo,
                                             const char * /*chave*/, const char *sistema,
                                             const char * /*chaveAcesso*/, const char * /*senhaAcesso*/,
                                             const char *p8, const char *p9, const char *p10, const char *p11,
                                             const char *p12, const char *p13, const char *p14, char *erro)
{
    try {
        if (!lista || !saida || !recibo || !*saida || !*recibo)
            return falhar(erro, QStringLiteral("Argumentos incompletos."));
        const std::optional<QList<diads::entrega::ArquivoListado>> arquivos =
            diads::entrega::lerListaZeb(lista);
        if (!arquivos)
            return falhar(erro, QStringLiteral("Lista de arquivos inválida."));
        const QString arquivoSaida = QFile::decodeName(saida);
        const QString arquivoRecibo = QFile::decodeName(recibo);
        if (arquivoSaida.contains(QLatin1Char(';')) || arquivoSaida.contains(QLatin1Char(',')) ||
            arquivoRecibo.contains(QLatin1Char(';')) || arquivoRecibo.contains(QLatin1Char(',')))
            return falhar(erro, QStringLiteral("Caminho inválido."));
        QMap<QString, QString> parametros;
        const char *complementos[] = {p8, p9, p10, p11, p12, p13, p14};
        for (int i = 0; i < 7; ++i)
            parametros.insert(QStringLiteral("%1").arg(8 + i, 2, 10, QLatin1Char('0')),
                              texto(complementos[i]));
        const QString problema = diads::entrega::gravarArquivoZeb(*arquivos, arquivoSaida, arquivoRecibo,
                                                                  texto(sistema), parametros);
        if (!problema.isEmpty())
            return falhar(erro, problema);
        return kSucesso;
    } catch (const std::exception &e) {
        return falhar(erro, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return falhar(erro, QStringLiteral("Erro inesperado."));
    }
}
