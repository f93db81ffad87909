#include "delivery/relacao_midia.h"

#include "core/prompter.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "delivery/leitura_midia.h"
#include "delivery/pastas_entrega.h"
#include "reports/reemitir_recibos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace diads::entrega {

namespace {

UserError erro(const char *texto)
{
    return UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(texto));
}

// Empties QUOR.TMP when the work with a medium ends, however it ends.
struct LimpezaQuorTmp
{
    ~LimpezaQuorTmp() { esvaziarPasta(pastaQuorTmp()); }
};

} // namespace

ArquivoEnviado descompactarEnviado(const QString &pastaMidia, std::chrono::milliseconds espera)
{
    const QStringList arquivos =
        QDir(pastaMidia)
            .entryList({QStringLiteral("*.QUO")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    if (arquivos.isEmpty())
        throw erro(kMsgSemArquivosInternet);
    const QString arquivo = arquivos.first();
    const QString pasta = pastaQuorTmp();
    esvaziarPasta(pasta);
    const QString copia = QDir(pasta).filePath(arquivo);
    for (int tentativa = 0; tentativa < 3 && !QFileInfo::exists(copia); ++tentativa) {
        if (!QFile::copy(QDir(pastaMidia).filePath(arquivo), copia)) {
            QFile::remove(copia);
            QThread::msleep(static_cast<unsigned long>(espera.count()));
        }
    }
    if (!QFileInfo::exists(copia)) {
        esvaziarPasta(pasta);
        throw erro(kMsgArquivosInacessiveis);
    }
    DescompactarTemp(arquivo);
    return {arquivo, arquivo.left(3) + QLatin1Char('.') + arquivo.mid(3, 3)};
}

bool prepararMidia(const QString &pastaMidia, ModoRelacao modo, std::chrono::milliseconds espera)
{
    if (modo == ModoRelacao::Gravados)
        return lerMidia(pastaMidia, true).utilizavel;
    descompactarEnviado(pastaMidia, espera);
    return verificarCopia(pastaQuorTmp(), true).utilizavel;
}

bool EmissaoMidia::usarMidia(const QString &pastaMidia, ModoRelacao modo, const char *inutilizavel,
                             const std::function<bool(const QString &)> &imprimir)
{
    const LimpezaQuorTmp limpeza;
    try {
        if (!prepararMidia(pastaMidia, modo, m_espera))
            throw erro(inutilizavel);
        return imprimir(pastaQuorTmp());
    } catch (const UserError &e) {
        // Nothing of the medium stays behind once the failure is shown.
        esvaziarPasta(pastaQuorTmp());
        m_prompter.error(e.caption(), e.text());
    }
    return false;
}

std::optional<reports::RelacaoDocumentos>
EmissaoMidia::emitirRelacao(const QString &pastaMidia, ModoRelacao modo, const reports::Impressao &impressao)
{
    reports::RelacaoDocumentos relacao;
    const bool impresso =
        usarMidia(pastaMidia, modo, reports::kMsgErroAcessoRelacao, [&](const QString &pasta) {
            // Read before printing, so the preview draws it as often as it likes.
            relacao = reports::lerRelacao(pasta);
            return impressao(
                [&relacao](reports::Canvas &canvas) { reports::desenharRelacao(canvas, relacao); });
        });
    return impresso ? std::optional(relacao) : std::nullopt;
}

std::optional<QList<reports::ReciboEmitido>> EmissaoMidia::emitirRecibos(const QString &pastaMidia,
                                                                         reports::TabelasRecibo &tabelas,
                                                                         const reports::Impressao &impressao)
{
    QList<reports::ReciboEmitido> emitidos;
    const bool impresso =
        usarMidia(pastaMidia, ModoRelacao::Gravados, reports::kMsgErroAcessoDrive, [&](const QString &pasta) {
            return impressao([&](reports::Canvas &canvas) {
                emitidos = reports::ReemitirRecibos(canvas, pasta, false, tabelas);
            });
        });
    return impresso ? std::optional(emitidos) : std::nullopt;
}

} // namespace diads::entrega
