/*
 * Reads a delivery medium into the scratch folder QUOR.TMP and prints from it. For a sent medium,
 * descompactarEnviado copies the first .QUO archive, unpacks it and deletes everything but the
 * delivery tables, their journals, adc.ini and a valid Adc.db. prepararMidia then checks that
 * copy; for a generated medium it reads the medium through lerMidia instead. usarMidia wraps that
 * step and the caller's printing callback, turns any UserError into a message through the
 * Prompter, and relies on a guard object to empty QUOR.TMP on every exit. emitirRelacao and
 * emitirRecibos differ only in what their callbacks read and draw.
 */
#include "delivery/relacao_midia.h"

#include "core/prompter.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "delivery/leitura_midia.h"
#include "delivery/pastas_entrega.h"
#include "delivery/tabelas_entrega.h"
#include "reports/reemitir_recibos.h"
#include "store/catalogue.h"
#include "store/table_rebuild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace diads::entrega {

namespace {

// Every refusal raised here carries the application title as its caption.
UserError erro(const char *texto)
{
    return UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(texto));
}

// Removes from the unpacked archive in `pasta` everything but what a sent
// medium carries.
void guardarSoEntrega(const QString &pasta)
{
    QStringList aceitos;
    for (const QString &tabela : tabelasEntrega()) {
        // Names are upper-cased so the test below ignores case; e.g. KADDIA.DB admits KADDIA.DB,
        // KADDIA.DB-JOURNAL and KADDIA.DB-WAL.
        aceitos << tabela.toUpper();
        for (const char *sufixo : {"-JOURNAL", "-WAL"})
            aceitos << tabela.toUpper() + QLatin1String(sufixo);
    }
    aceitos << QStringLiteral("ADC.INI");
    const QDir dir(pasta);
    for (const QFileInfo &entrada :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString nome = entrada.fileName().toUpper();
        // Adc.db is kept only when it is a regular file that passes the hostile-file check against
        // its catalogue definition; one that fails is deleted like any other stray entry.
        const bool adc =
            nome == QStringLiteral("ADC.DB") && entrada.isFile() &&
            store::untrustedFileProblem(entrada.filePath(), store::tableDef(u"Adc.db")).isEmpty();
        if (adc || (aceitos.contains(nome) && entrada.isFile()))
            continue;
        // A symbolic link to a folder is removed as a link, so the folder it points to is left
        // alone.
        if (entrada.isDir() && !entrada.isSymLink())
            QDir(entrada.filePath()).removeRecursively();
        else
            QFile::remove(entrada.filePath());
    }
}

// Empties QUOR.TMP when the work with a medium ends, however it ends.
struct LimpezaQuorTmp
{
    // As a destructor it runs on a normal return and on any exception, including ones that are not
    // UserError.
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
    // Emptied first so that nothing left by an earlier medium is taken for part of this one.
    esvaziarPasta(pasta);
    const QString copia = QDir(pasta).filePath(arquivo);
    // Each failed copy removes any partial file, so the existence test cannot end the loop early,
    // and then waits espera. With the default three seconds, a medium that never copies costs
    // about nine seconds of waiting.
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
    // DescompactarTemp reports nothing; if the archive did not unpack, only the .QUO copy or its
    // .Zip rename is left, and guardarSoEntrega removes it, leaving no delivery table in QUOR.TMP.
    DescompactarTemp(arquivo);
    guardarSoEntrega(pasta);
    // The protocol comes from the name: "ABC123XY.QUO" gives "ABC.123".
    return {arquivo, arquivo.left(3) + QLatin1Char('.') + arquivo.mid(3, 3)};
}

MidiaPreparada prepararMidia(const QString &pastaMidia, ModoRelacao modo, std::chrono::milliseconds espera)
{
    // A generated medium is read through lerMidia from the medium folder itself, and it has no
    // protocol.
    if (modo == ModoRelacao::Gravados)
        return {lerMidia(pastaMidia, true).utilizavel, {}};
    const ArquivoEnviado enviado = descompactarEnviado(pastaMidia, espera);
    // For a sent medium, the unpacked tables are checked in QUOR.TMP, and the protocol is passed
    // on for the receipts.
    return {verificarCopia(pastaQuorTmp(), true).utilizavel, enviado.protocolo};
}

bool EmissaoMidia::usarMidia(const QString &pastaMidia, ModoRelacao modo, const char *inutilizavel,
                             const std::function<bool(const QString &, const QString &)> &imprimir)
{
    // Declared before the try so it empties QUOR.TMP after the callback returns as well as after
    // any failure.
    const LimpezaQuorTmp limpeza;
    try {
        const MidiaPreparada midia = prepararMidia(pastaMidia, modo, m_espera);
        if (!midia.utilizavel)
            throw erro(inutilizavel);
        // The callback runs while the tables are still in QUOR.TMP; its result becomes
        // usarMidia's, so a cancelled print gives false with no message.
        return imprimir(pastaQuorTmp(), midia.protocolo);
    } catch (const UserError &e) {
        // Nothing of the medium stays behind once the failure is shown.
        esvaziarPasta(pastaQuorTmp());
        // After the message is shown, the call falls through and reports false.
        m_prompter.error(e.caption(), e.text());
    }
    return false;
}

std::optional<reports::RelacaoDocumentos>
EmissaoMidia::emitirRelacao(const QString &pastaMidia, ModoRelacao modo, const reports::Impressao &impressao)
{
    reports::RelacaoDocumentos relacao;
    const bool impresso = usarMidia(pastaMidia, modo, reports::kMsgErroAcessoRelacao,
                                    [&](const QString &pasta, const QString &) {
                                        // Read before printing, so the preview draws it as often as it likes.
                                        relacao = reports::lerRelacao(pasta);
                                        return impressao([&relacao](reports::Canvas &canvas) {
                                            // The drawing only reads relacao, so repeated preview
                                            // passes draw the same data.
                                            reports::desenharRelacao(canvas, relacao);
                                        });
                                    });
    return impresso ? std::optional(relacao) : std::nullopt;
}

std::optional<QList<reports::ReciboEmitido>> EmissaoMidia::emitirRecibos(const QString &pastaMidia,
                                                                         reports::TabelasRecibo &tabelas,
                                                                         const reports::Impressao &impressao,
                                                                         ModoRelacao modo)
{
    QList<reports::ReciboEmitido> emitidos;
    // Only a sent medium gets the Internet reception block and a protocol.
    const bool internet = modo == ModoRelacao::Enviados;
    const bool impresso = usarMidia(
        pastaMidia, modo, reports::kMsgErroAcessoDrive, [&](const QString &pasta, const QString &protocolo) {
            return impressao([&](reports::Canvas &canvas) {
                // The canvas callback may run more than once, and each run replaces emitidos, so
                // the list returned comes from the last drawing.
                emitidos = reports::ReemitirRecibos(canvas, pasta, internet, tabelas, protocolo);
            });
        });
    return impresso ? std::optional(emitidos) : std::nullopt;
}

} // namespace diads::entrega
