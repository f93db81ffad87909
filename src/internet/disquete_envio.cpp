/*
 * Checks a diskette for sending and builds or checks the send archive. verificarDisquete shows an
 * error at the first problem it finds: a bad drive letter, a missing folder, a missing delivery
 * table, a foreign entry, a wrong file count, or tables that cannot be opened. On success it also
 * returns a SHA-256 sum of each root entry. criarArquivoEnvio zips the delivery tables from the
 * QuorTmp folder, plus adc.db when there is one; arquivoEnvioValido unpacks a copy of an archive
 * there to test it. Both leave that folder empty when they finish, except on a missing table.
 */
#include "internet/disquete_envio.h"

#include "core/file_sync.h"
#include "core/paths.h"
#include "core/prompter.h"
#include "delivery/leitura_midia.h"
#include "delivery/pastas_entrega.h"
#include "delivery/tabelas_entrega.h"
#include "delivery/zip_archive.h"
#include "internet/gravacao_disquete.h"
#include "shell/adc.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace diads::internet {

namespace {

const QString kErro = QStringLiteral("Erro");

QString baseMaiuscula(const QString &nome)
{
    // Everything before the first dot: "Tabela.DB" and "tabela.PX" both give "TABELA", so
    // companion files match their table.
    return nome.section(QLatin1Char('.'), 0, 0).toUpper();
}

bool recusar(Prompter &prompter, const QString &texto)
{
    prompter.error(kErro, texto);
    return false;
}

} // namespace

QByteArray somaArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    // An unreadable file gives an empty sum instead of failing the check.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

QFileInfoList entradasDaRaiz(const QString &raiz)
{
    // Hidden and system entries are listed too, so they face the same checks as the others.
    return QDir(raiz).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                    QDir::Name);
}

std::optional<DisqueteEnvio> verificarDisquete(const QString &unidade, Prompter &prompter)
{
    // Only the first character counts, upper-cased: "a:" gives 'A'. An empty text gives a null
    // QChar, which fails the range test.
    const QString letraTexto = unidade.left(1).toUpper();
    const QChar letra = letraTexto.isEmpty() ? QChar() : letraTexto.at(0);
    if (letra < QLatin1Char('A') || letra > QLatin1Char('Z')) {
        recusar(prompter, letraTexto + QStringLiteral(": não é um drive válido."));
        return std::nullopt;
    }
    const QString raiz = entrega::pastaDaUnidade(letra);
    if (!QFileInfo(raiz).isDir()) {
        recusar(prompter, QStringLiteral("Insira um disquete no drive %1").arg(paths().describeDrive(letra)));
        return std::nullopt;
    }
    // Runs before the listing, so the checks see the entries left after it.
    retomarGravacaoInterrompida(raiz, prompter);
    const QFileInfoList lista = entradasDaRaiz(raiz);
    QStringList nomes;
    for (const QFileInfo &e : lista)
        nomes << e.fileName().toUpper();
    QStringList bases;
    for (const QString &tabela : entrega::tabelasEntrega()) {
        // Names are compared upper-cased, so the case used on the diskette does not matter.
        if (!nomes.contains(tabela.toUpper())) {
            recusar(prompter,
                    QStringLiteral(
                        "O disquete não possui todas as tabelas necessárias para o Envio das Declarações."));
            return std::nullopt;
        }
        bases << baseMaiuscula(tabela);
    }
    int arquivos = 0;
    for (const QFileInfo &e : lista) {
        // Every entry, folders included, must share its base name with a delivery table.
        if (!bases.contains(baseMaiuscula(e.fileName()))) {
            recusar(prompter,
                    QStringLiteral("O disquete possui arquivos incompatíveis para o Envio das Declarações."));
            return std::nullopt;
        }
        // Folders and names starting with a dot pass the name check but do not count toward
        // kArquivosDisquete.
        if (e.isFile() && !e.fileName().startsWith(QLatin1Char('.')))
            ++arquivos;
    }
    if (arquivos != kArquivosDisquete) {
        recusar(prompter,
                QStringLiteral(
                    "O disquete não possui todos os arquivos necessários para o Envio das Declarações."));
        return std::nullopt;
    }

    DisqueteEnvio disquete{raiz, {}};
    // Sums are keyed by the name as found on the diskette and are taken before the tables are
    // opened.
    for (const QFileInfo &e : lista)
        disquete.somas.insert(e.fileName(), somaArquivo(e.filePath()));
    // Everything after this reads the copy; the diskette is only read.
    if (!entrega::lerMidia(raiz, false).utilizavel) {
        recusar(prompter, QStringLiteral("Não foi possível abrir as tabelas do disquete."));
        return std::nullopt;
    }
    return disquete;
}

bool criarArquivoEnvio(const QString &arquivo, const QString &pastaAdc)
{
    const QString copia = entrega::pastaQuorTmp();
    QStringList arquivos;
    for (const QString &tabela : entrega::tabelasEntrega()) {
        const QString caminho = QDir(copia).filePath(tabela);
        // A missing table returns before the folder is emptied, and no archive is made.
        if (!QFileInfo(caminho).isFile())
            return false;
        arquivos << caminho;
    }
    const QString adc = findEntryNoCase(pastaAdc, QStringLiteral("adc.db"));
    if (QFileInfo(adc).isFile()) {
        const QString destino = QDir(copia).filePath(QStringLiteral("adc.db"));
        // QFile::copy does not overwrite, so an earlier copy of adc.db is removed first.
        QFile::remove(destino);
        if (!QFile::copy(adc, destino))
            return false;
        arquivos << destino;
    }
    // The archive's folder is created when it is missing.
    QDir().mkpath(QFileInfo(arquivo).path());
    const bool ok = entrega::criarZip(arquivo, arquivos);
    // The copies are removed whether or not the zip succeeded.
    entrega::esvaziarPasta(copia);
    return ok;
}

bool arquivoEnvioValido(const QString &arquivo)
{
    const QString pasta = entrega::pastaQuorTmp();
    // Emptied first, so files left by an earlier run cannot decide the check.
    entrega::esvaziarPasta(pasta);
    const QString nome = QFileInfo(arquivo).fileName();
    bool ok = QFile::copy(arquivo, QDir(pasta).filePath(nome));
    if (ok) {
        entrega::DescompactarTemp(nome);
        // The result is whatever temDataHoraConexao finds in the unpacked files; a failed copy
        // gives false without unpacking.
        ok = temDataHoraConexao(pasta);
    }
    entrega::esvaziarPasta(pasta);
    return ok;
}

} // namespace diads::internet
