/*
 * Writes a delivery medium onto a drive folder so that an incomplete one can always be recognised.
 * A mark file is created and synced first, each file is copied under a name carrying the shared
 * prefix, then all are renamed, the folder is synced and the mark is removed last. GravacaoMidia
 * keeps the temporary and final names in parallel lists, plus adopted names, and its destructor
 * abandons everything unless concluir finished. The free functions inspect a drive (empty,
 * writable, cut short) and clear what an interrupted run left there.
 */
#include "delivery/gravacao_midia.h"

#include "core/file_sync.h"
#include "core/paths.h"
#include "core/test_pause.h"
#include "delivery/tabelas_entrega.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace diads::entrega {

namespace {

// Every name the generation writes before the medium is complete starts so; no
// other program uses it, so such files are always the generation's own.
const QString kPrefixo = QStringLiteral(".diads-gravando-");
const QString kMarca = kPrefixo + QStringLiteral("marca");
const QString kSonda = kPrefixo + QStringLiteral("sonda");

// Hidden and system entries are included, so a drive holding only hidden files is Ocupada and
// hidden leftovers are found by the cleanup.
constexpr QDir::Filters kTudo = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

bool renomear(const QString &de, const QString &para)
{
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

bool criarSincronizado(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The content is 12 bytes, so success needs every byte written.
    const bool escrito = f.write("DIA/DS/CAFE\n") == 12;
    f.close();
    // Closing before reading error() surfaces buffered write failures; the file must then also be
    // synced.
    return escrito && f.error() == QFileDevice::NoError && syncFile(arquivo);
}

} // namespace

EstadoUnidade estadoUnidade(const QString &pasta)
{
    // A missing path, or one that is not a folder, counts as no disk.
    if (!QFileInfo(pasta).isDir())
        return EstadoUnidade::SemDisco;
    return QDir(pasta).entryList(kTudo).isEmpty() ? EstadoUnidade::Vazia : EstadoUnidade::Ocupada;
}

bool unidadeGravavel(const QString &pasta)
{
    const QString sonda = QDir(pasta).filePath(kSonda);
    const bool ok = criarSincronizado(sonda);
    QFile::remove(sonda);
    // The drive passes only if the probe was written and synced and could then be removed; a probe
    // that stays counts as not writable.
    return ok && !QFileInfo::exists(sonda);
}

bool gravacaoInterrompida(const QString &pasta)
{
    return QFileInfo::exists(QDir(pasta).filePath(kMarca));
}

void removerGravacaoInterrompida(const QString &pasta)
{
    const QDir dir(pasta);
    // The mark is checked before the loop, which removes every other prefixed name but keeps the
    // mark itself.
    const bool marcada = gravacaoInterrompida(pasta);
    for (const QString &nome : dir.entryList(kTudo)) {
        if (nome.startsWith(kPrefixo) && nome != kMarca)
            QFile::remove(dir.filePath(nome));
    }
    if (!marcada)
        return;
    // Only with the mark present are these real names removed, because the drive was empty when
    // that generation began.
    QStringList nossos = tabelasEntrega();
    nossos << QString::fromLatin1(kArquivoZeb)
           << QString::fromLatin1(kArquivoZeb) + QStringLiteral(".parcial");
    for (const QString &nome : std::as_const(nossos)) {
        const QString arquivo = findEntryNoCase(pasta, nome);
        if (QFileInfo(arquivo).isFile())
            QFile::remove(arquivo);
    }
    // The removals are synced before the mark goes, and again after it, so the mark never leaves
    // storage before the files it guards.
    syncFolder(pasta);
    QFile::remove(dir.filePath(kMarca));
    syncFolder(pasta);
}

bool copiarSincronizado(const QString &origem, const QString &destino)
{
    // QFile::copy does not overwrite, so any old destination is removed first.
    QFile::remove(destino);
    // The size comparison catches a short copy that still reported success.
    const bool ok = QFile::copy(origem, destino) && syncFile(destino) &&
                    QFileInfo(destino).size() == QFileInfo(origem).size();
    if (!ok)
        QFile::remove(destino);
    return ok;
}

GravacaoMidia::GravacaoMidia(QString pasta, Copia copia)
    : m_pasta(std::move(pasta)), m_copia(std::move(copia))
{
    // An empty Copia falls back to copiarSincronizado.
    if (!m_copia)
        m_copia = copiarSincronizado;
    // The mark is on stable storage before any file of the medium is.
    if (!criarSincronizado(QDir(m_pasta).filePath(kMarca)) || !syncFolder(m_pasta)) {
        // The constructor throws here, so the destructor never runs; a partial mark is removed
        // now.
        QFile::remove(QDir(m_pasta).filePath(kMarca));
        throw std::runtime_error("marca");
    }
}

GravacaoMidia::~GravacaoMidia()
{
    if (!m_concluida)
        abandonar();
}

void GravacaoMidia::copiar(const QString &origem, const QString &nome)
{
    // The temporary name is the prefix plus the final name, so removerGravacaoInterrompida
    // recognises it after a dead process.
    const QString temporario = QDir(m_pasta).filePath(kPrefixo + nome);
    // Both names are recorded before copying, so abandonar also removes the partial file of a
    // failed copy.
    m_temporarios << temporario;
    m_nomes << nome;
    if (!m_copia(origem, temporario))
        throw std::runtime_error("copia");
    if (m_temporarios.size() == 1)
        pauseForTest("midia-copia");
}

void GravacaoMidia::adotar(const QString &nome)
{
    m_adotados << nome;
}

void GravacaoMidia::concluir()
{
    // The copies are synced before any rename, so no real name appears over unsynced data.
    if (!syncFolder(m_pasta))
        throw std::runtime_error("sync");
    for (qsizetype i = 0; i < m_temporarios.size(); ++i) {
        // On failure, some files may already carry their final names; the destructor's abandonar
        // removes both kinds.
        if (!renomear(m_temporarios.at(i), QDir(m_pasta).filePath(m_nomes.at(i))))
            throw std::runtime_error("rename");
        if (i == 0)
            pauseForTest("midia-renomeia");
    }
    if (!syncFolder(m_pasta))
        throw std::runtime_error("sync");
    pauseForTest("midia-marca");
    // m_concluida is set only after the mark is gone and synced, so any earlier throw leaves the
    // destructor to abandon.
    if (!QFile::remove(QDir(m_pasta).filePath(kMarca)) || !syncFolder(m_pasta))
        throw std::runtime_error("marca");
    m_concluida = true;
}

void GravacaoMidia::abandonar()
{
    const QDir dir(m_pasta);
    for (const QString &t : std::as_const(m_temporarios))
        QFile::remove(t);
    // Final names are removed whether or not their rename happened, since the drive was empty when
    // writing began.
    for (const QStringList *nomes : {&m_nomes, &m_adotados}) {
        for (const QString &nome : *nomes)
            QFile::remove(dir.filePath(nome));
    }
    // This removes the mark last, along with any leftover delivery tables.
    removerGravacaoInterrompida(m_pasta);
    m_temporarios.clear();
    m_nomes.clear();
    m_adotados.clear();
    // This stops the destructor from repeating the cleanup.
    m_concluida = true;
}

} // namespace diads::entrega
