/*
 * Runs FTP login, upload and download through a single libcurl easy handle on a dedicated worker
 * thread. FtpCurl, on the caller's thread, posts each request to a TrabalhoFtp together with the
 * current generation number. The worker's conexao, progresso and fim signals come back as queued
 * calls and are dropped unless their generation still matches. desconectar and the destructor
 * increase the shared atomic generation; requests still queued then return without doing anything,
 * and the progress callback aborts any transfer in flight. conectar must succeed before enviar or
 * baixar, because without a handle both report failure.
 */
#include "internet/ftp_curl.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMetaObject>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace diads::internet {

// Runs on the worker thread: one libcurl handle, reused from the login to the
// upload so that both use the same control connection.
class TrabalhoFtp : public QObject
{
    Q_OBJECT

public:
    explicit TrabalhoFtp(std::shared_ptr<std::atomic<quint64>> geracao) : m_geracao(std::move(geracao)) {}
    ~TrabalhoFtp() override { liberar(); }

    void conectar(quint64 geracao, const ParametrosFtp &p)
    {
        // A request queued before a later desconectar is stale and is ignored without emitting any
        // signal.
        if (geracao != *m_geracao)
            return;
        liberar();
        m_parametros = p;
        m_curl = curl_easy_init();
        if (!m_curl) {
            Q_EMIT conexao(geracao, false);
            return;
        }
        configurar(geracao);
        // The empty path with NOBODY makes libcurl log in without transferring a body, and the
        // connected handle is kept for the next transfer.
        curl_easy_setopt(m_curl, CURLOPT_URL, url(QString()).constData());
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        const bool ok = curl_easy_perform(m_curl) == CURLE_OK;
        // On failure the handle is dropped, so a later enviar or baixar fails at once.
        if (!ok)
            liberar();
        Q_EMIT conexao(geracao, ok);
    }

    void enviar(quint64 geracao, const QString &arquivo, const QString &nomeRemoto)
    {
        if (geracao != *m_geracao)
            return;
        // No handle (never connected, or the connection failed) means no file is opened and fim
        // reports failure.
        FILE *f = m_curl ? std::fopen(QFile::encodeName(arquivo).constData(), "rb") : nullptr;
        if (!f) {
            Q_EMIT fim(geracao, false);
            return;
        }
        const qint64 tamanho = QFile(arquivo).size();
        m_ultimoProgresso.invalidate();
        configurar(geracao);
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(m_curl, CURLOPT_READDATA, f);
        curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(tamanho));
        curl_easy_setopt(m_curl, CURLOPT_URL, url(nomeRemoto).constData());
        const CURLcode resultado = curl_easy_perform(m_curl);
        std::fclose(f);
        if (resultado == CURLE_OK)
            Q_EMIT progresso(geracao, tamanho, tamanho);
        Q_EMIT fim(geracao, resultado == CURLE_OK);
    }

    void baixar(quint64 geracao, const QString &nomeRemoto, const QString &arquivo)
    {
        if (geracao != *m_geracao)
            return;
        // Data is written to a side file and renamed only on success, so a failed download never
        // leaves a truncated file under the final name. Example: "x.zip" is written as
        // "x.zip.parcial".
        const QString parcial = arquivo + QStringLiteral(".parcial");
        Destino destino{m_curl ? std::fopen(QFile::encodeName(parcial).constData(), "wb") : nullptr, 0};
        if (!destino.arquivo) {
            Q_EMIT fim(geracao, false);
            return;
        }
        m_ultimoProgresso.invalidate();
        configurar(geracao);
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 0L);
        // The size cap is checked twice: this option rejects a size the server announces above the
        // limit, and gravar counts the bytes that actually arrive.
        curl_easy_setopt(m_curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaximoDownload));
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &TrabalhoFtp::gravar);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &destino);
        curl_easy_setopt(m_curl, CURLOPT_URL, url(nomeRemoto).constData());
        const CURLcode resultado = curl_easy_perform(m_curl);
        // The result of fclose counts, because buffered data may fail to reach the disk only when
        // the file is closed.
        const bool fechado = std::fclose(destino.arquivo) == 0;
        bool ok = resultado == CURLE_OK && fechado;
        if (ok) {
            // The old file is removed first because QFile::rename does not overwrite an existing
            // target.
            QFile::remove(arquivo);
            ok = QFile::rename(parcial, arquivo);
        }
        if (!ok)
            QFile::remove(parcial);
        Q_EMIT fim(geracao, ok);
    }

    void liberar()
    {
        if (m_curl)
            curl_easy_cleanup(m_curl);
        m_curl = nullptr;
    }

Q_SIGNALS:
    void conexao(quint64 geracao, bool ok);
    void progresso(quint64 geracao, qint64 feito, qint64 total);
    void fim(quint64 geracao, bool ok);

private:
    QByteArray url(const QString &nomeRemoto) const
    {
        const bool proxy = !m_parametros.proxyHost.isEmpty();
        QUrl u;
        u.setScheme(QStringLiteral("ftp"));
        u.setHost(proxy ? m_parametros.proxyHost : m_parametros.host);
        u.setPort(proxy ? m_parametros.proxyPorta : m_parametros.porta);
        u.setPath(QLatin1Char('/') + nomeRemoto);
        return u.toEncoded();
    }

    void configurar(quint64 geracao)
    {
        // Records the generation that aoAndamento compares with the shared counter.
        m_geracaoAtual = geracao;
        const bool proxy = !m_parametros.proxyHost.isEmpty();
        const QByteArray usuario =
            (proxy ? m_parametros.usuario + QLatin1Char('@') + m_parametros.host : m_parametros.usuario)
                .toUtf8();
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, usuario.constData());
        // libcurl copies string options, so the temporary byte arrays may be destroyed after each
        // call.
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_parametros.senha.toUtf8().constData());
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, 0L);
        // EPSV is turned off. In active mode, FTPPORT "-" lets libcurl choose the local address,
        // while nullptr keeps passive mode.
        curl_easy_setopt(m_curl, CURLOPT_FTP_USE_EPSV, 0L);
        curl_easy_setopt(m_curl, CURLOPT_FTPPORT, m_parametros.passivo ? nullptr : "-");
        curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &TrabalhoFtp::aoAndamento);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    }

    struct Destino
    {
        FILE *arquivo;
        qint64 gravados;
    };

    // A server that sends more than it may is cut off (a short count fails the transfer).
    static size_t gravar(char *dados, size_t, size_t n, void *destino)
    {
        auto *d = static_cast<Destino *>(destino);
        // Bytes are counted before writing, so the chunk that crosses the limit is refused whole.
        // Returning less than n makes libcurl fail the transfer with a write error.
        d->gravados += qint64(n);
        if (d->gravados > kMaximoDownload)
            return 0;
        return std::fwrite(dados, 1, n, d->arquivo);
    }

    static int aoAndamento(void *dados, curl_off_t, curl_off_t, curl_off_t total, curl_off_t feito)
    {
        auto *self = static_cast<TrabalhoFtp *>(dados);
        // A newer generation means the caller disconnected: abort at once.
        if (self->m_geracaoAtual != *self->m_geracao)
            return 1;
        // Progress is throttled to one signal per 100 ms, and the first call after the timer is
        // invalidated always emits. A total of 0 (size unknown) emits nothing.
        if (total > 0 && (!self->m_ultimoProgresso.isValid() || self->m_ultimoProgresso.elapsed() >= 100)) {
            self->m_ultimoProgresso.start();
            Q_EMIT self->progresso(self->m_geracaoAtual, qint64(feito), qint64(total));
        }
        return 0;
    }

    std::shared_ptr<std::atomic<quint64>> m_geracao;
    quint64 m_geracaoAtual = 0;
    ParametrosFtp m_parametros;
    CURL *m_curl = nullptr;
    QElapsedTimer m_ultimoProgresso;
};

FtpCurl::FtpCurl(QObject *parent) : QObject(parent), m_geracao(std::make_shared<std::atomic<quint64>>(1))
{
    static std::once_flag iniciado;
    // curl_global_init must run once per process before any handle is made. call_once ensures this
    // across all instances.
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_trabalho = new TrabalhoFtp(m_geracao);
    m_trabalho->moveToThread(&m_thread);
    // The worker is deleted on its own thread once that thread's event loop ends, and its
    // destructor frees the handle.
    connect(&m_thread, &QThread::finished, m_trabalho, &QObject::deleteLater);
    connect(m_trabalho, &TrabalhoFtp::conexao, this, &FtpCurl::receberConexao, Qt::QueuedConnection);
    connect(m_trabalho, &TrabalhoFtp::progresso, this, &FtpCurl::receberProgresso, Qt::QueuedConnection);
    connect(m_trabalho, &TrabalhoFtp::fim, this, &FtpCurl::receberFim, Qt::QueuedConnection);
    m_thread.start();
}

FtpCurl::~FtpCurl()
{
    // The generation is increased first, so a transfer in progress aborts at its next progress
    // callback. Without that, wait would block until the transfer finished.
    ++*m_geracao;
    m_thread.quit();
    m_thread.wait();
}

void FtpCurl::conectar(const ParametrosFtp &parametros)
{
    // The earlier session is invalidated before the new request is queued with the fresh
    // generation.
    desconectar();
    const quint64 geracao = *m_geracao;
    QMetaObject::invokeMethod(m_trabalho,
                              [t = m_trabalho, geracao, parametros] { t->conectar(geracao, parametros); });
}

void FtpCurl::enviar(const QString &arquivo, const QString &nomeRemoto)
{
    // The generation is captured now; if desconectar runs before the worker takes the request, the
    // request is skipped.
    const quint64 geracao = *m_geracao;
    QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho, geracao, arquivo, nomeRemoto] {
        t->enviar(geracao, arquivo, nomeRemoto);
    });
}

void FtpCurl::baixar(const QString &nomeRemoto, const QString &arquivo)
{
    const quint64 geracao = *m_geracao;
    QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho, geracao, nomeRemoto, arquivo] {
        t->baixar(geracao, nomeRemoto, arquivo);
    });
}

void FtpCurl::desconectar()
{
    ++*m_geracao;
    m_conectado = false;
    // liberar is queued, so it runs only after a transfer already executing has returned, which
    // the increased generation makes it do.
    QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho] { t->liberar(); });
}

void FtpCurl::receberConexao(quint64 geracao, bool ok)
{
    // Results from an abandoned generation are dropped, so the callbacks never see a superseded
    // session.
    if (geracao != *m_geracao)
        return;
    m_conectado = ok;
    if (aoConectar)
        aoConectar(ok);
}

void FtpCurl::receberProgresso(quint64 geracao, qint64 feito, qint64 total)
{
    if (geracao == *m_geracao && aoProgresso)
        aoProgresso(feito, total);
}

void FtpCurl::receberFim(quint64 geracao, bool ok)
{
    if (geracao != *m_geracao)
        return;
    if (ok) {
        if (aoSucesso)
            aoSucesso();
    } else if (aoFalha) {
        aoFalha();
    }
}

} // namespace diads::internet

#include "ftp_curl.moc"
