#include "internet/gravacao_disquete.h"

#include "core/file_sync.h"
#include "core/paths.h"
#include "core/prompter.h"
#include "core/test_pause.h"
#include "core/user_error.h"
#include "delivery/gravacao_midia.h"
#include "delivery/pastas_entrega.h"
#include "delivery/tabelas_entrega.h"
#include "internet/disquete_envio.h"
#include "internet/registro_transferencia.h"
#include "internet/trava_envio.h"
#include "store/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <cstdio>
#include <optional>
#include <utility>

namespace diads::internet {

namespace {

const QString kTemporario = QStringLiteral(".gravando");
// The mark of a write-back under way; a name no delivery medium uses.
const QString kMarca = QStringLiteral(".diads-envio-marca");
const QByteArray kCabecalho = "DIA/DS/CAFE envio";
const QRegularExpression kNomeArquivo(QStringLiteral("^[0-9]{6}\\.quo$"));
constexpr qint64 kMaximoMarca = 4096;

// What the mark says: the archive, its SHA-256 and the files it replaces,
// each with the SHA-256 it had when it was packed.
struct Marca
{
    QString arquivo;
    QByteArray soma;
    QMap<QString, QByteArray> tabelas;
};

bool renomear(const QString &de, const QString &para)
{
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

bool escreverMarca(const QString &raiz, const Marca &marca)
{
    QByteArray texto = kCabecalho + '\n' + marca.arquivo.toLatin1() + ' ' + marca.soma.toHex() + '\n';
    for (auto it = marca.tabelas.cbegin(); it != marca.tabelas.cend(); ++it)
        texto += it.key().toLatin1() + ' ' + it.value().toHex() + '\n';
    const QString final = QDir(raiz).filePath(kMarca);
    const QString temporario = final + kTemporario;
    QFile f(temporario);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto) == texto.size();
    f.close();
    ok = ok && f.error() == QFileDevice::NoError && syncFile(temporario) && renomear(temporario, final) &&
         syncFolder(raiz);
    QFile::remove(temporario);
    return ok;
}

// The mark of `raiz`, when there is one in the form this program writes: an
// archive named by six digits and only delivery tables, so that a mark found
// on a medium can name nothing else to remove.
std::optional<Marca> lerMarca(const QString &raiz)
{
    QFile f(QDir(raiz).filePath(kMarca));
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaximoMarca)
        return std::nullopt;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    if (linhas.size() < 3 || linhas.first() != kCabecalho || !linhas.last().isEmpty())
        return std::nullopt;
    const QList<QByteArray> arquivo = linhas.at(1).split(' ');
    if (arquivo.size() != 2 || !kNomeArquivo.match(QString::fromLatin1(arquivo.first())).hasMatch() ||
        arquivo.last().size() != 64)
        return std::nullopt;
    Marca marca{QString::fromLatin1(arquivo.first()), QByteArray::fromHex(arquivo.last()), {}};
    for (qsizetype i = 2; i + 1 < linhas.size(); ++i) {
        const QList<QByteArray> partes = linhas.at(i).split(' ');
        const QString tabela = QString::fromLatin1(partes.first());
        const QByteArray somaTabela = QByteArray::fromHex(partes.value(1));
        if (partes.size() != 2 || somaTabela.size() != 32 || somaTabela.toHex() != partes.at(1) ||
            !entrega::tabelasEntrega().contains(tabela, Qt::CaseInsensitive) ||
            marca.tabelas.contains(tabela))
            return std::nullopt;
        marca.tabelas.insert(tabela, somaTabela);
    }
    if (marca.soma.toHex() != arquivo.last())
        return std::nullopt;
    return marca;
}

// Brings the write-back of `marca` to its end from a whole copy in `origem`:
// the archive reaches its name (the diskette's own when it is already whole),
// then the replaced files go, then the mark.
bool concluir(const QString &raiz, const Marca &marca, const QString &origem)
{
    const QDir dir(raiz);
    const QString final = dir.filePath(marca.arquivo);
    const QString temporario = final + kTemporario;
    if (somaArquivo(final) != marca.soma) {
        // Before the archive reaches its name the diskette may still go back:
        // a table changed since it was packed is never replaced.
        for (auto it = marca.tabelas.cbegin(); it != marca.tabelas.cend(); ++it) {
            const QString tabela = dir.filePath(it.key());
            if (QFileInfo::exists(tabela) && somaArquivo(tabela) != it.value())
                return false;
        }
        if (somaArquivo(temporario) != marca.soma &&
            (!entrega::copiarSincronizado(origem, temporario) || somaArquivo(temporario) != marca.soma))
            return false;
        pauseForTest("envio-copia");
        if (!renomear(temporario, final) || !syncFolder(raiz))
            return false;
    }
    pauseForTest("envio-renomeado");
    bool primeira = true;
    for (const QString &tabela : marca.tabelas.keys()) {
        const QString caminho = dir.filePath(tabela);
        if (!QFileInfo::exists(caminho))
            continue;
        if (failForTest("envio-remover") || !QFile::remove(caminho))
            return false;
        if (std::exchange(primeira, false))
            pauseForTest("envio-remocao");
    }
    QFile::remove(temporario);
    if (!syncFolder(raiz))
        return false;
    pauseForTest("envio-tabelas");
    return QFile::remove(dir.filePath(kMarca)) && syncFolder(raiz) && somaArquivo(final) == marca.soma;
}

// Takes back a write-back whose archive never reached its name (so nothing was
// removed): its temporary archive, then its mark.
bool desfazer(const QString &raiz, const Marca &marca)
{
    const QDir dir(raiz);
    if (QFileInfo::exists(dir.filePath(marca.arquivo)))
        return false;
    QFile::remove(dir.filePath(marca.arquivo + kTemporario));
    return syncFolder(raiz) && QFile::remove(dir.filePath(kMarca)) && syncFolder(raiz);
}

// Where this program keeps a whole copy of the archive of `marca`, if anywhere.
QString copiaLocal(const Marca &marca)
{
    for (const QString &pasta : {paths().windowsFolder(), pastaEnviados()}) {
        const QString copia = QDir(pasta).filePath(marca.arquivo);
        if (somaArquivo(copia) == marca.soma)
            return copia;
    }
    return {};
}

} // namespace

namespace {

// The mark of the write-back of `arquivo` over `disquete`: the one an earlier
// try of the same send left, or a new one when the root still holds only the
// packed files, unchanged. Nullopt when neither holds.
std::optional<Marca> marcar(const QString &arquivo, const DisqueteEnvio &disquete)
{
    const QString nome = QFileInfo(arquivo).fileName();
    const QByteArray soma = somaArquivo(arquivo);
    if (soma.isEmpty())
        return std::nullopt;
    std::optional<Marca> marca = lerMarca(disquete.raiz);
    if (marca && (marca->arquivo != nome || marca->soma != soma))
        return std::nullopt;
    // Only the packed files, unchanged (those not yet removed), beside this
    // write-back's own files: its mark, the archive under either name.
    const QDir dir(disquete.raiz);
    const QString temporario = dir.filePath(nome + kTemporario);
    for (const QFileInfo &e : entradasDaRaiz(disquete.raiz)) {
        const QString caminho = e.filePath();
        if (caminho == temporario || (marca && caminho == dir.filePath(kMarca)) ||
            (marca && caminho == dir.filePath(nome) && somaArquivo(caminho) == soma))
            continue;
        if (!e.isFile() || !disquete.somas.contains(e.fileName()) ||
            somaArquivo(caminho) != disquete.somas.value(e.fileName()))
            return std::nullopt;
    }
    if (marca)
        return marca;
    QFile::remove(temporario);
    marca = Marca{nome, soma, disquete.somas};
    if (!escreverMarca(disquete.raiz, *marca))
        return std::nullopt;
    pauseForTest("envio-marca");
    return marca;
}

// Whether the server's confirmation of the send of `marca` is recorded;
// nullopt when the register cannot be read.
std::optional<bool> transferenciaConfirmada(const Marca &marca)
{
    try {
        store::Database dados(paths().dataFolder());
        return situacaoTransferencia(dados, marca.arquivo.left(6).toInt()) ==
               SituacaoTransferencia::Concluida;
    } catch (const UserError &) {
        return std::nullopt;
    }
}

} // namespace

bool marcarGravacao(const QString &arquivo, const DisqueteEnvio &disquete)
{
    return marcar(arquivo, disquete).has_value();
}

void desmarcarGravacao(const QString &arquivo, const DisqueteEnvio &disquete)
{
    const std::optional<Marca> marca = lerMarca(disquete.raiz);
    if (marca && marca->arquivo == QFileInfo(arquivo).fileName())
        desfazer(disquete.raiz, *marca);
}

bool gravarArquivoNoDisquete(const QString &arquivo, const DisqueteEnvio &disquete)
{
    const std::optional<Marca> marca = marcar(arquivo, disquete);
    return marca && concluir(disquete.raiz, *marca, arquivo);
}

RetomadaGravacao retomarGravacaoInterrompida(const QString &raiz, Prompter &prompter)
{
    const QDir dir(raiz);
    const std::optional<Marca> marca = lerMarca(raiz);
    if (!marca) {
        // What a write-back leaves under its temporary names before its mark is whole.
        QFile::remove(dir.filePath(kMarca + kTemporario));
        for (const QString &nome : dir.entryList({QStringLiteral("*") + kTemporario}, QDir::Files)) {
            if (kNomeArquivo.match(nome.chopped(kTemporario.size())).hasMatch())
                QFile::remove(dir.filePath(nome));
        }
        return RetomadaGravacao::Nenhuma;
    }
    if (envioEmAndamento(marca->arquivo.left(6).toInt()))
        return RetomadaGravacao::Nenhuma;
    // The mark is written before the archive is sent; the record of the
    // server's confirmation decides whether the diskette goes forward.
    const std::optional<bool> confirmada = transferenciaConfirmada(*marca);
    if (!confirmada)
        return RetomadaGravacao::Nenhuma;
    const QString final = dir.filePath(marca->arquivo);
    const QString origem = *confirmada ? copiaLocal(*marca) : QString();
    const QString aviso =
        QStringLiteral("A gravação do arquivo %1 no disquete havia sido interrompida").arg(marca->arquivo);
    if (origem.isEmpty()) {
        // A send never confirmed, not a write-back of this program's, or one
        // whose copy is gone: only one that never renamed the archive (so
        // removed nothing) is undone.
        const bool comecada = QFileInfo::exists(final + kTemporario);
        if (!desfazer(raiz, *marca))
            return RetomadaGravacao::Nenhuma;
        // A send cut before its confirmation changed nothing the user can see.
        if (comecada)
            prompter.warning(
                QStringLiteral("Atenção"),
                aviso + QStringLiteral(" e foi desfeita: o disquete tem as tabelas de antes do envio."));
        return RetomadaGravacao::Desfeita;
    }
    const bool concluida = concluir(raiz, *marca, origem);
    const QString guardado = QDir::toNativeSeparators(guardarEmEnviados(origem));
    // A diskette changed since it was packed, or one that cannot be written,
    // goes back while the archive has not reached its name.
    if (!concluida && desfazer(raiz, *marca)) {
        prompter.warning(QStringLiteral("Atenção"),
                         aviso +
                             QStringLiteral(" e foi desfeita: o disquete manteve as suas tabelas.\rO arquivo "
                                            "enviado foi guardado em %1.")
                                 .arg(guardado));
        return RetomadaGravacao::Desfeita;
    }
    if (!concluida) {
        prompter.error(
            QStringLiteral("Erro"),
            aviso + QStringLiteral(" e não pôde ser concluída.\rO arquivo enviado está guardado em %1.")
                        .arg(guardado));
        return RetomadaGravacao::Falhou;
    }
    prompter.warning(
        QStringLiteral("Atenção"),
        aviso + QStringLiteral(" e foi concluída.\rO arquivo enviado foi guardado em %1.").arg(guardado));
    return RetomadaGravacao::Concluida;
}

void retomarGravacaoNaUnidade(QChar letra, Prompter &prompter)
{
    // C: holds the program, never a diskette.
    if (letra.isNull() || letra.toUpper() == QLatin1Char('C'))
        return;
    const QString pasta = entrega::pastaDaUnidade(letra);
    if (QFileInfo(pasta).isDir())
        retomarGravacaoInterrompida(pasta, prompter);
}

QString pastaEnviados()
{
    const QString pasta = QDir(paths().programFolder()).filePath(QStringLiteral("ENVIADOS"));
    QDir().mkpath(pasta);
    return pasta;
}

QString guardarEmEnviados(const QString &arquivo)
{
    const QString destino = QDir(pastaEnviados()).filePath(QFileInfo(arquivo).fileName());
    if (QFileInfo(arquivo).absoluteFilePath() == QFileInfo(destino).absoluteFilePath())
        return destino;
    QFile::remove(destino);
    return QFile::rename(arquivo, destino) ? destino : arquivo;
}

} // namespace diads::internet
