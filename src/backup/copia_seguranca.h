#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace diads {
class Progress;
class Prompter;
} // namespace diads

namespace diads::store {
class Database;
}

namespace diads::copia {

// The three restores of "Restauração".
enum class ModoRestauracao
{
    Limpar,   // "Limpar Banco de Dados antes da Restauração": the tables are replaced
    Sobrepor, // "Sobrepor Documentos já Existentes": merge, overwriting
    Manter    // "Não Restaurar Documentos já Existentes": merge, keeping
};

// Each table of a backup (the eight delivery tables and SAIDAS.DB) with its
// record count.
using Contagens = QList<std::pair<QString, int>>;

struct ResultadoCopia
{
    Contagens contagens;   // of the new backup
    QString local;         // the backup place
    int ignorados2006 = 0; // records from 01/2006 left out
};

struct ResultadoRestauracao
{
    Contagens contagens;    // of the data folder afterwards
    int ignorados2006 = 0;  // records of the backup from 01/2006 not restored
    bool cancelada = false; // the 2006 warning was declined: nothing changed
};

// "Copia de Segurança": backups of chosen taxpayers (references before 01/2006
// only, the whole VRTE table) to a drive (a folder: A:, B: or any drive mapped in
// [Unidades]) or to the backup folder SEGURANC when C: is chosen, and the three
// restores. Everything is staged in SEGTMP, built there from the catalogue and
// checked there; the backup place and the data folder change only by swapping
// whole files at the end (store::FileSwap), so a failure or a dead process
// leaves the previous backup, and the data folder, in their old or new state.
class CopiaSeguranca
{
public:
    // Free bytes of the file system holding a folder (tests give their own).
    using EspacoLivre = std::function<qint64(const QString &pasta)>;

    CopiaSeguranca(Prompter &prompter, Progress &progress);
    void definirEspacoLivre(EspacoLivre espaco) { m_espacoLivre = std::move(espaco); }

    // The nine tables of a backup, in the order they are listed.
    static const QStringList &tabelas();
    // Entries of lb_Contrib: NRINSCEST (12 characters), three blanks, DSRAZAOSOC,
    // in NRINSCEST order.
    static QStringList entradasLista(store::Database &dados);
    // Where a backup on `unidade` goes.
    static QString localDaCopia(QChar unidade);
    // How messages name it: "A: (pasta /media/pen)".
    static QString descricaoDoLocal(QChar unidade);

    // Backup of `inscricoes` (every taxpayer of the register when empty). Throws
    // UserError for a refusal (disk missing or not empty, a taxpayer not found,
    // not enough room); nothing then changes at the backup place.
    ResultadoCopia copiar(QChar unidade, const QStringList &inscricoes);

    // Restore from `unidade`. Throws UserError for a refusal (no backup there, a
    // damaged or incomplete one); nothing then changes in the data folder.
    // "Limpar" first warns when the data folder holds documents from 01/2006,
    // which no backup holds and the restore would remove.
    ResultadoRestauracao restaurar(QChar unidade, ModoRestauracao modo);

private:
    QString prepararStaging();
    void verificarStaging(QChar unidade, const QString &staging);
    int mesclar(const QString &staging, bool sobrepor);

    Prompter &m_prompter;
    Progress &m_progress;
    EspacoLivre m_espacoLivre;
};

// The notice after a restore that left out records from 01/2006.
QString avisoPosteriores2005();

} // namespace diads::copia
