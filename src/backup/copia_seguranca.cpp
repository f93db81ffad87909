/*
 * Backs up the tables of chosen taxpayers to a drive folder or to SEGURANC, and restores such a
 * backup into the data folder. A backup builds empty tables in SEGTMP from the catalogue, copies
 * into them only rows of chosen taxpayers with a reference before 01/2006, checks the free room,
 * and swaps the finished files into the backup place. A restore copies the backup's files into
 * SEGTMP, checks, upgrades and rebuilds them there. It then either swaps them whole into the data
 * folder ("Limpar") or merges them row by row inside one transaction (mesclar). SEGTMP is shared
 * by both paths: prepararStaging empties it but keeps the note of a pending swap onto a medium,
 * which recuperarTroca acts on before each backup or restore.
 */
#include "backup/copia_seguranca.h"

#include "core/paths.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/test_pause.h"
#include "core/user_error.h"
#include "delivery/leitura_midia.h"
#include "delivery/pastas_entrega.h"
#include "delivery/tabelas_entrega.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/file_swap.h"
#include "store/schema_upgrade.h"
#include "store/table_files.h"
#include "store/table_rebuild.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>

#include <stdexcept>

namespace diads::copia {

namespace {

// The one table of a backup beyond the delivery tables; tabelas() appends it last.
const QString kSaidas = QStringLiteral("SAIDAS.DB");
// Compared as a string with AAAAMM values. Both have six digits, so string order is month order:
// "200512" < "200601" <= "200603".
const QString kPrimeiroMes2006 = QStringLiteral("200601");

// The column of each table's taxpayer, and an SQL expression of its reference
// with the value it reaches in 01/2006 (AAAAMM, or the year of an MM/AAAA field:
// one substr per row instead of building AAAAMM).
struct Filtro
{
    const char *tabela;
    const char *inscricao; // nullptr: every row (UFIR.DB)
    // An SQL expression of the reference; nullptr means the table has no reference filter
    // (KADCONTR.DB, UFIR.DB).
    const char *referencia;
    // Compared as a string with `referencia`. For KADDIA.DB the expression yields only the year,
    // so a DTREF of "03/2006" gives "2006" >= "2006" and counts as 2006.
    const char *em2006 = "200601";
};

// Every table of tabelas() has an entry here, since filtro throws for any other name.
constexpr Filtro kFiltros[] = {
    {"CERTIFIC.DB", "NRINSCEST", "AAMMREF"},
    {"DECCAFE.DB", "NRINSCEST", "AAMMREF"},
    {"DIASIMPL.DB", "NRINSCEST", "DTREF"},
    {"MOVCAFE.DB", "NRINSCEST", "AAMMREF"},
    {"KADCONTR.DB", "NRINSCEST", nullptr},
    {"KADDIA.DB", "CDINSCEST", "substr(DTREF,4,4)", "2006"},
    {"KADDIA2.DB", "CDINSCEST", "substr(DTREF,4,4)", "2006"},
    {"UFIR.DB", nullptr, nullptr},
    {"SAIDAS.DB", "CDINSCEST", "AAMMREF"},
};

const Filtro &filtro(const QString &tabela)
{
    for (const Filtro &f : kFiltros) {
        // The name is matched ignoring case, so "saidas.db" finds the SAIDAS.DB entry.
        if (tabela.compare(QString::fromLatin1(f.tabela), Qt::CaseInsensitive) == 0)
            return f;
    }
    // Reached only for a name missing from kFiltros.
    throw std::out_of_range("tabela fora da cópia");
}

QString aaaamm(const QString &referencia)
{
    // An MM/AAAA value is turned into AAAAMM: "03/2005" gives mid(3,4) "2005" plus left(2) "03",
    // that is "200503". A value without a slash is taken as already AAAAMM.
    return referencia.contains(QLatin1Char('/')) ? referencia.mid(3, 4) + referencia.left(2) : referencia;
}

QString pastaSegtmp()
{
    // The staging folder, given as a C: path and mapped to the host by paths().translate.
    return paths().translate(QStringLiteral("C:\\QUOR\\DIA-DS\\SEGTMP"));
}

QString pastaSeguranc()
{
    return paths().translate(QStringLiteral("C:\\QUOR\\DIA-DS\\SEGURANC"));
}

// A swap of backup files onto a medium (any drive but C:, whose backup place is
// the program's own folder) is noted in the staging folder before it starts,
// and the note goes when the swap has ended. Only that note lets a swap record
// on a medium direct a recovery: one found there without it was not written by
// this program and is never followed.
QString notaTroca()
{
    return QDir(pastaSegtmp()).filePath(QStringLiteral("TROCA.MIDIA"));
}

// The medium folder of a pending swap, or nothing.
QString midiaDaNota()
{
    QFile nota(notaTroca());
    // A missing or unreadable note gives an empty string, which callers take as no pending swap.
    return nota.open(QIODevice::ReadOnly) ? QString::fromUtf8(nota.readAll()) : QString();
}

void anotarTroca(const QString &midia)
{
    // QSaveFile replaces the note only on commit, so a failed write leaves the previous note
    // whole.
    QSaveFile nota(notaTroca());
    // A failure in open, write or commit becomes a UserError naming the staging folder.
    if (!nota.open(QIODevice::WriteOnly) || nota.write(midia.toUtf8()) < 0 || !nota.commit())
        throw UserError(
            QStringLiteral("Erro!"),
            QStringLiteral("Não foi possível gravar em %1.").arg(QDir::toNativeSeparators(pastaSegtmp())));
}

// Finishes or undoes a swap this program left cut short at the backup place of
// `unidade`, or on the medium its note names.
void recuperarTroca(QChar unidade, const QString &local)
{
    // On C: the backup place is the program's own folder, so its swap record is recovered in place
    // with no note.
    if (unidade == QLatin1Char('C')) {
        store::FileSwap::recover(local);
        return;
    }
    const QString midia = midiaDaNota();
    // When the note names a folder that is not there now, such as a medium that was taken out,
    // nothing is done and the note stays for a later run.
    if (!midia.isEmpty() && QFileInfo(midia).isDir()) {
        store::FileSwap::recover(midia);
        // The note goes only after recover returned; if recover throws, the note stays.
        QFile::remove(notaTroca());
    }
}

// Swaps the backup files into `local`, noted first when it is a medium.
void trocarArquivos(QChar unidade, const QString &local, const QList<std::pair<QString, QString>> &arquivos)
{
    if (unidade == QLatin1Char('C')) {
        store::FileSwap::replace(local, arquivos);
        return;
    }
    // A record already on the medium is not this program's: the swap, which
    // first completes any record it finds, must not follow it.
    QFile::remove(QDir(local).filePath(store::FileSwap::recordName()));
    // The absolute, cleaned path is noted, so a later recovery finds the same folder whatever the
    // current directory is.
    anotarTroca(QDir::cleanPath(QFileInfo(local).absoluteFilePath()));
    try {
        store::FileSwap::replace(local, arquivos);
    } catch (...) {
        QFile::remove(notaTroca()); // the swap undid itself
        throw;
    }
    QFile::remove(notaTroca());
}

bool disquete(QChar unidade)
{
    // Only A: and B: count as floppies, and copiar requires them to be empty.
    return unidade == QLatin1Char('A') || unidade == QLatin1Char('B');
}

[[noreturn]] void recusarOrigem(QChar unidade)
{
    // Thrown when the copied tables fail a check, before anything in the data folder changes.
    throw UserError(QStringLiteral("Erro!"),
                    QStringLiteral("A cópia de segurança do drive %1 está incompleta ou danificada. Nada foi "
                                   "restaurado.")
                        .arg(CopiaSeguranca::descricaoDoLocal(unidade)));
}

Contagens contar(const QString &pasta)
{
    // Counts each of the nine backup tables, in the order of tabelas().
    store::Database db(pasta);
    Contagens contagens;
    for (const QString &tabela : CopiaSeguranca::tabelas())
        contagens.append({tabela, db.recordCount(tabela)});
    return contagens;
}

QString colunas(const store::TableDef &def)
{
    // Field names in catalogue order. Gravador's placeholders :c0, :c1… and the columns of
    // selecionar follow the same order, so a Row's values can be read by position.
    QStringList nomes;
    for (const store::FieldDef &f : def.fields)
        nomes << f.name;
    return nomes.join(QLatin1Char(','));
}

// Writes rows of one table of the data folder inside the merge's transaction.
class Gravador
{
public:
    // The constructor keeps a reference to the definition store::tableDef returns and builds the
    // statement once for every row it inserts.
    Gravador(store::Database &db, const QString &tabela) : m_db(db), m_def(store::tableDef(tabela))
    {
        QStringList valores;
        for (int i = 0; i < m_def.fields.size(); ++i)
            valores << QStringLiteral(":c%1").arg(i);
        // With three fields the statement is "insert or replace into T (A,B,C) values
        // (:c0,:c1,:c2)". A row whose key already exists is replaced, not refused.
        m_inserir = QStringLiteral("insert or replace into %1 (%2) values (%3)")
                        .arg(m_def.sqlName(), colunas(m_def), valores.join(QLatin1Char(',')));
    }
    void inserir(const store::Row &linha)
    {
        QVariantMap valores;
        // Values are read by position, so `linha` must carry the table's columns in catalogue
        // order, as the rows selected through selecionar do.
        for (int i = 0; i < m_def.fields.size(); ++i)
            valores.insert(QStringLiteral("c%1").arg(i), linha.value(i));
        m_db.exec(m_inserir, valores);
    }

private:
    store::Database &m_db;
    const store::TableDef &m_def;
    QString m_inserir;
};

// A document kind of the merge: its header and the tables of its lines.
struct Documento
{
    // The header table; its taxpayer and reference columns form a document's key.
    const char *cabecalho;
    const char *inscricao;
    const char *referencia;
    // The line tables. Their rows are found by their own taxpayer column (from kFiltros) and by
    // the header's reference column name: MOVCAFE.DB by NRINSCEST and AAMMREF.
    QList<const char *> linhas;
};

const QList<Documento> &documentos()
{
    // KADDIA.DB and KADDIA2.DB use DTREF (MM/AAAA); DIASIMPL.DB has no line tables.
    static const QList<Documento> lista{
        {"KADDIA.DB", "CDINSCEST", "DTREF", {"KADDIA2.DB"}},
        {"DIASIMPL.DB", "NRINSCEST", "DTREF", {}},
        {"DECCAFE.DB", "NRINSCEST", "AAMMREF", {"MOVCAFE.DB", "CERTIFIC.DB"}},
    };
    return lista;
}

// True when every taxpayer that has rows in `tabela` is chosen, as in a "Total"
// backup: the copy then needs no look-up of each row's taxpayer, which is most of
// its cost on a large folder. The distinct values come from the key's index.
bool somenteEscolhidos(store::Database &dados, const QString &tabela, const QString &coluna,
                       const QSet<QString> &escolhidos)
{
    const QString sql =
        QStringLiteral("select distinct %1 from %2").arg(coluna, store::tableDef(tabela).sqlName());
    for (const store::Row &r : dados.select(sql)) {
        // The first unchosen taxpayer ends the scan with false. An empty table gives true.
        if (!escolhidos.contains(r.value(0).toString()))
            return false;
    }
    return true;
}

// Whether `tabela` has rows from 01/2006, which the backup leaves out. Without
// them (and with every taxpayer chosen) the table is copied whole, as stored.
bool temDe2006(store::Database &dados, const QString &tabela, const Filtro &f)
{
    // limit 1: only whether such a row exists matters. For KADDIA.DB the condition reads
    // "substr(DTREF,4,4) >= '2006'".
    return !dados
                .select(QStringLiteral("select 1 from %1 where %2 >= '%3' limit 1")
                            .arg(store::tableDef(tabela).sqlName(), QString::fromLatin1(f.referencia),
                                 QString::fromLatin1(f.em2006)))
                .isEmpty();
}

QString selecionar(const QString &tabela, const QString &onde)
{
    const store::TableDef &def = store::tableDef(tabela);
    // `onde` is inserted as given; "1" selects every row.
    return QStringLiteral("select %1 from %2 where %3").arg(colunas(def), def.sqlName(), onde);
}

} // namespace

QString avisoPosteriores2005()
{
    return QStringLiteral("Os documentos com referência posterior a 12/2005 não foram restaurados. Utilize o "
                          "programa da PAVEX para realizar a restauração destes documentos.");
}

CopiaSeguranca::CopiaSeguranca(Prompter &prompter, Progress &progress)
    : m_prompter(prompter), m_progress(progress),
      m_espacoLivre([](const QString &pasta) { return QStorageInfo(pasta).bytesAvailable(); })
{
}

const QStringList &CopiaSeguranca::tabelas()
{
    // Built on the first call and shared afterwards.
    static const QStringList lista = entrega::tabelasEntrega() + QStringList{kSaidas};
    return lista;
}

QStringList CopiaSeguranca::entradasLista(store::Database &dados)
{
    QStringList entradas;
    for (const store::Row &r :
         dados.select(QStringLiteral("select NRINSCEST, DSRAZAOSOC from kadcontr order by NRINSCEST")))
        entradas << r.text(u"NRINSCEST").leftJustified(12, QLatin1Char(' '), true) + QStringLiteral("   ") +
                        r.text(u"DSRAZAOSOC");
    return entradas;
}

QString CopiaSeguranca::localDaCopia(QChar unidade)
{
    // Upper-cased here as well, so 'c' also means the SEGURANC folder.
    return unidade.toUpper() == QLatin1Char('C') ? pastaSeguranc() : entrega::pastaDaUnidade(unidade);
}

QString CopiaSeguranca::descricaoDoLocal(QChar unidade)
{
    if (unidade.toUpper() != QLatin1Char('C'))
        return paths().describeDrive(unidade);
    return QStringLiteral("C: (pasta %1)").arg(QDir::toNativeSeparators(pastaSeguranc()));
}

QString CopiaSeguranca::prepararStaging()
{
    // SEGURANC is created for every run, whichever drive is chosen.
    QDir().mkpath(pastaSeguranc());
    const QString staging = pastaSegtmp();
    // The note of a swap still pending on a medium that is not there now stays.
    const QString midia = midiaDaNota();
    // Emptying the folder removes the note along with everything else, so it is read just before
    // and written back just after.
    entrega::esvaziarPasta(staging);
    if (!midia.isEmpty())
        anotarTroca(midia);
    return staging;
}

ResultadoCopia CopiaSeguranca::copiar(QChar unidade, const QStringList &inscricoes)
{
    // Upper-cased once, so the checks against 'C' and in disquete() also hold for lower-case
    // input.
    unidade = unidade.toUpper();
    const QString local = localDaCopia(unidade);
    // Only the C: folder is created. A missing drive folder means no medium is there, and the next
    // check refuses it.
    if (unidade == QLatin1Char('C'))
        QDir().mkpath(local);
    if (!QFileInfo(local).isDir())
        throw UserError(QStringLiteral("Erro!"),
                        QStringLiteral("Insira um disquete no drive %1").arg(descricaoDoLocal(unidade)));
    // Any swap left cut short at this place is finished or undone before the place is inspected or
    // written.
    recuperarTroca(unidade, local);
    // A floppy must hold nothing at all, hidden and system entries included.
    if (disquete(unidade) &&
        !QDir(local)
             .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
             .isEmpty())
        throw UserError(
            QStringLiteral("Erro!"),
            QStringLiteral("Insira um disquete vazio no drive %1").arg(descricaoDoLocal(unidade)));

    const QString dadosPasta = paths().dataFolder();
    store::Database dados(dadosPasta);
    const QStringList entradas = entradasLista(dados);
    QStringList escolhidos = inscricoes;
    // An empty list means every taxpayer of the register; those come from the list entries and
    // need no look-up.
    if (escolhidos.isEmpty()) {
        for (const QString &e : entradas)
            escolhidos << e.left(12).trimmed();
    }
    // Every taxpayer of the list exists; only IEs given by the caller are looked up.
    for (const QString &ie : inscricoes) {
        if (dados
                .select(QStringLiteral("select 1 from kadcontr where NRINSCEST = :ins"),
                        {{QStringLiteral("ins"), ie}})
                .isEmpty())
            throw UserError(QStringLiteral("Erro"),
                            QStringLiteral("Não foi possível encontrar o contribuinte") + ie);
    }

    const int maximo = int(entradas.size()) + 17;
    // All three progress phases restart with the same maximum.
    m_progress.start(QStringLiteral("Criando Tabelas no Destino..."), maximo);
    ResultadoCopia resultado;
    resultado.local = local;
    const QString staging = prepararStaging();
    // Built from the catalogue each time, with their keys: nothing of an earlier
    // run or of the data folder's other rows can reach the copy.
    for (const QString &tabela : tabelas()) {
        // The tables are created new in the staging folder, which prepararStaging has just
        // emptied, and copyRows then fills them.
        store::createTableFile(staging, store::tableDef(tabela));
        m_progress.step();
    }
    m_progress.start(QStringLiteral("Copiando Dados..."), maximo);
    const QSet<QString> conjunto(escolhidos.cbegin(), escolhidos.cend());
    for (const QString &tabela : tabelas()) {
        const QString origem = dados.tableFile(tabela);
        // A table the data folder lacks is counted as 0. Its empty staging table still goes into
        // the backup.
        if (origem.isEmpty()) {
            resultado.contagens.append({tabela, 0});
            continue;
        }
        const Filtro &f = filtro(tabela);
        QStringList condicoes;
        // No taxpayer filter is used when the table has no taxpayer column (UFIR.DB) or every
        // taxpayer in it is chosen. The chosen list reaches copyRows only when this condition is
        // used.
        const bool porContribuinte =
            f.inscricao && !somenteEscolhidos(dados, tabela, QString::fromLatin1(f.inscricao), conjunto);
        if (porContribuinte)
            condicoes << QStringLiteral("%1 IN (SELECT key FROM temp.chosen)")
                             .arg(QString::fromLatin1(f.inscricao));
        if (f.referencia && temDe2006(dados, tabela, f))
            condicoes << QStringLiteral("%1 < '%2'")
                             .arg(QString::fromLatin1(f.referencia), QString::fromLatin1(f.em2006));
        // For SAIDAS.DB with unchosen taxpayers and rows from 2006, the condition is "CDINSCEST IN
        // (SELECT key FROM temp.chosen) AND AAMMREF < '200601'".
        resultado.contagens.append(
            {tabela, store::copyRows(origem, QDir(staging).filePath(tabela), store::tableDef(tabela),
                                     condicoes.join(QStringLiteral(" AND ")),
                                     porContribuinte ? escolhidos : QStringList())});
        m_progress.step();
    }
    // What the backup leaves out from 01/2006: documents and monthly outputs.
    for (const char *tabela : {"KADDIA.DB", "DIASIMPL.DB", "DECCAFE.DB", "SAIDAS.DB"}) {
        const Filtro &f = filtro(QString::fromLatin1(tabela));
        if (!dados.hasTable(QString::fromLatin1(tabela)))
            continue;
        const QString sql =
            QStringLiteral("select %1 from %2 where %3 >= '%4'")
                .arg(QString::fromLatin1(f.inscricao), store::tableDef(QString::fromLatin1(tabela)).sqlName(),
                     QString::fromLatin1(f.referencia), QString::fromLatin1(f.em2006));
        for (const store::Row &r : dados.select(sql))
            resultado.ignorados2006 += conjunto.contains(r.value(0).toString()) ? 1 : 0;
    }

    // The new copy is written beside the previous one, which goes only after.
    qint64 necessario = 0;
    for (const QString &tabela : tabelas())
        necessario += QFileInfo(QDir(staging).filePath(tabela)).size();
    // The room check can be replaced through definirEspacoLivre. Refusing here leaves the backup
    // place untouched.
    if (m_espacoLivre(local) < necessario) {
        // Progress is closed before the refusal is thrown.
        m_progress.finish();
        throw UserError(
            QStringLiteral("Erro!"),
            QStringLiteral("Não foi possível efetuar a cópia de segurança das empresas selecionadas, por "
                           "motivo de falta de espaço no drive de destino, selecione um número menor de "
                           "empresas e tente novamente."));
    }
    m_progress.start(QStringLiteral("Copiando Arquivos..."), maximo);
    QList<std::pair<QString, QString>> arquivos;
    for (const QString &tabela : tabelas())
        arquivos.append({tabela, QDir(staging).filePath(tabela)});
    // On a medium the swap is noted first, so a cut-short run can be recovered by the next one.
    trocarArquivos(unidade, local, arquivos);
    m_progress.finish();
    return resultado;
}

void CopiaSeguranca::verificarStaging(QChar unidade, const QString &staging)
{
    // Checked as hostile before anything writes to it, then upgraded and rebuilt.
    QStringList integras;
    // Any problem reported for the copied tables refuses the backup. The tables reported as whole
    // are handed on to the rebuild.
    if (!entrega::problemaTabelas(staging, tabelas(), &integras).isEmpty())
        recusarOrigem(unidade);
    // The upgrade and the rebuild act only on the staging copies; the data folder is still
    // untouched.
    store::SchemaUpgrade(staging).run();
    if (!entrega::reconstruirTabelas(staging, tabelas(), true, integras))
        recusarOrigem(unidade);
    // Every row as the program could have written it, or nothing is restored.
    if (const QString linha = entrega::primeiraLinhaInvalida(staging, tabelas()); !linha.isEmpty())
        throw UserError(
            QStringLiteral("Erro!"),
            QStringLiteral("A cópia de segurança do drive %1 tem um valor inválido em %2. Nada foi "
                           "restaurado.")
                .arg(descricaoDoLocal(unidade))
                .arg(linha));
}

ResultadoRestauracao CopiaSeguranca::restaurar(QChar unidade, ModoRestauracao modo)
{
    unidade = unidade.toUpper();
    const QString local = localDaCopia(unidade);
    if (!QFileInfo(local).isDir())
        throw UserError(QStringLiteral("Erro!"),
                        QStringLiteral("Insira um disquete no drive %1").arg(descricaoDoLocal(unidade)));
    recuperarTroca(unidade, local);
    const bool limpar = modo == ModoRestauracao::Limpar;
    m_progress.start(QStringLiteral("Verificando Arquivos na Origem..."), limpar ? 38 : 19);
    int presentes = 0;
    // File names are matched ignoring case. One table present is enough to go on, and an
    // incomplete set is left to verificarStaging.
    for (const QString &tabela : tabelas())
        presentes += QFileInfo(findEntryNoCase(local, tabela)).isFile() ? 1 : 0;
    if (presentes == 0) {
        m_progress.finish();
        throw UserError(
            QStringLiteral("Erro!"),
            QStringLiteral("Não há cópia de segurança no drive %1").arg(descricaoDoLocal(unidade)));
    }
    const QString staging = prepararStaging();
    // The backup's files are copied first, so the backup place itself is only read.
    entrega::copiarTabelas(local, tabelas(), staging);
    try {
        verificarStaging(unidade, staging);
    } catch (...) {
        // Progress is closed before a refusal propagates. The data folder has not been touched at
        // this point.
        m_progress.finish();
        throw;
    }

    ResultadoRestauracao resultado;
    if (limpar) {
        // Documents from 01/2006 are never in a backup: replacing the tables loses them.
        int posteriores = 0;
        {
            // The block closes this connection before FileSwap replaces the data folder's files.
            store::Database dados(paths().dataFolder());
            for (const Documento &d : documentos()) {
                const QString sql = QStringLiteral("select %1 from %2")
                                        .arg(QString::fromLatin1(d.referencia),
                                             store::tableDef(QString::fromLatin1(d.cabecalho)).sqlName());
                for (const store::Row &r : dados.select(sql))
                    posteriores += aaaamm(r.value(0).toString()) >= kPrimeiroMes2006 ? 1 : 0;
            }
        }
        if (posteriores > 0 &&
            !m_prompter.question(
                QStringLiteral("Atenção"),
                QStringLiteral("A pasta de dados tem %1 documento(s) com referência posterior a 12/2005, que "
                               "não estão na cópia de segurança e serão apagados pela restauração. Deseja "
                               "continuar?")
                    .arg(posteriores))) {
            m_progress.finish();
            resultado.cancelada = true;
            // Declining leaves the data folder as it was; the staging folder keeps the checked
            // copy.
            return resultado;
        }
        m_progress.start(QStringLiteral("Copiando Dados..."), 38);
        QList<std::pair<QString, QString>> arquivos;
        for (const QString &tabela : tabelas())
            arquivos.append({tabela, QDir(staging).filePath(tabela)});
        try {
            // The data folder's tables are replaced by whole files from the staging folder.
            store::FileSwap::replace(paths().dataFolder(), arquivos);
        } catch (...) {
            m_progress.finish();
            throw;
        }
        // Run on the data folder after the swap, as for any data folder.
        store::SchemaUpgrade(paths().dataFolder()).run();
    } else {
        try {
            // Sobrepor merges overwriting, Manter merges keeping. The merge's count of skipped
            // 2006 rows drives the notice below.
            resultado.ignorados2006 = mesclar(staging, modo == ModoRestauracao::Sobrepor);
        } catch (...) {
            m_progress.finish();
            throw;
        }
    }
    m_progress.finish();
    // Counts are read from the data folder as it now is.
    resultado.contagens = contar(paths().dataFolder());
    if (resultado.ignorados2006 > 0)
        m_prompter.information(QStringLiteral("Atenção"), avisoPosteriores2005());
    return resultado;
}

int CopiaSeguranca::mesclar(const QString &staging, bool sobrepor)
{
    m_progress.start(QStringLiteral("Abrindo Arquivos..."), 19);
    store::Database origem(staging);
    store::Database dados(paths().dataFolder());
    const QList<store::Row> contribuintes =
        origem.select(selecionar(QStringLiteral("KADCONTR.DB"), QStringLiteral("1 order by NRINSCEST")));
    // The progress advances one step per taxpayer of the backup.
    m_progress.start(QStringLiteral("Copiando Dados..."), int(contribuintes.size()));

    int ignorados = 0;
    // One transaction: a failure or a dead process leaves the data folder as it was.
    store::Transaction transacao(dados);
    Gravador kadcontr(dados, QStringLiteral("KADCONTR.DB"));
    Gravador saidas(dados, kSaidas);
    for (const store::Row &contribuinte : contribuintes) {
        const QString ie = contribuinte.text(u"NRINSCEST");
        const QVariantMap porIe{{QStringLiteral("ie"), ie}};
        // The taxpayer row goes in with "insert or replace", so it is updated in both merge modes.
        kadcontr.inserir(contribuinte);

        for (const store::Row &s :
             origem.select(selecionar(kSaidas, QStringLiteral("CDINSCEST = :ie")), porIe)) {
            const QString ref = s.text(u"AAMMREF");
            // Outputs from 01/2006 are counted as skipped and never written.
            if (aaaamm(ref) >= kPrimeiroMes2006) {
                ++ignorados;
                continue;
            }
            const QVariantMap chave{{QStringLiteral("ie"), ie}, {QStringLiteral("ref"), ref}};
            // A missing month is inserted. An existing one changes only its VLTTSAI, and only when
            // overwriting.
            if (dados
                    .select(QStringLiteral("select 1 from saidas where CDINSCEST = :ie and AAMMREF = :ref"),
                            chave)
                    .isEmpty())
                saidas.inserir(s);
            else if (sobrepor)
                dados.exec(
                    QStringLiteral("update saidas set VLTTSAI = :v where CDINSCEST = :ie and AAMMREF = :ref"),
                    {{QStringLiteral("ie"), ie},
                     {QStringLiteral("ref"), ref},
                     {QStringLiteral("v"), s.value(u"VLTTSAI")}});
        }

        for (const Documento &d : documentos()) {
            const QString cabecalho = QString::fromLatin1(d.cabecalho);
            // A document's key: its taxpayer and its reference, bound as :ie and :ref.
            const QString naChave =
                QStringLiteral("%1 = :ie and %2 = :ref")
                    .arg(QString::fromLatin1(d.inscricao), QString::fromLatin1(d.referencia));
            const QString sqlName = store::tableDef(cabecalho).sqlName();
            for (const store::Row &doc : origem.select(
                     selecionar(cabecalho, QString::fromLatin1(d.inscricao) + QStringLiteral(" = :ie")),
                     porIe)) {
                const QString ref = doc.text(QString::fromLatin1(d.referencia));
                if (aaaamm(ref) >= kPrimeiroMes2006) {
                    ++ignorados;
                    continue;
                }
                const QVariantMap chave{{QStringLiteral("ie"), ie}, {QStringLiteral("ref"), ref}};
                const bool existe =
                    !dados.select(QStringLiteral("select 1 from %1 where %2").arg(sqlName, naChave), chave)
                         .isEmpty();
                // When keeping, an existing document and all its lines stay as they are.
                if (existe && !sobrepor)
                    continue;
                // When overwriting, the old lines go first and then the header. Each line table is
                // keyed by its own taxpayer column with the header's reference column, for example
                // "delete from … where NRINSCEST = :ie and AAMMREF = :ref".
                if (existe) {
                    for (const char *linhas : d.linhas) {
                        const store::TableDef &def = store::tableDef(QString::fromLatin1(linhas));
                        const Filtro &f = filtro(QString::fromLatin1(linhas));
                        dados.exec(QStringLiteral("delete from %1 where %2 = :ie and %3 = :ref")
                                       .arg(def.sqlName(), QString::fromLatin1(f.inscricao),
                                            QString::fromLatin1(d.referencia)),
                                   chave);
                    }
                    dados.exec(QStringLiteral("delete from %1 where %2").arg(sqlName, naChave), chave);
                }
                // The header goes in before its lines. A new Gravador is built for each document.
                Gravador(dados, cabecalho).inserir(doc);
                for (const char *linhas : d.linhas) {
                    const QString tabela = QString::fromLatin1(linhas);
                    const Filtro &f = filtro(tabela);
                    Gravador gravador(dados, tabela);
                    const QString onde =
                        QStringLiteral("%1 = :ie and %2 = :ref")
                            .arg(QString::fromLatin1(f.inscricao), QString::fromLatin1(d.referencia));
                    // Lines come from the backup with the same key; lines whose header is not in
                    // the backup are not copied.
                    for (const store::Row &linha : origem.select(selecionar(tabela, onde), chave))
                        gravador.inserir(linha);
                }
            }
        }
        m_progress.step();
        // A test hook point between taxpayers, reached while the transaction is still uncommitted.
        pauseForTest("mescla");
    }

    // VRTE: a missing month is added; an existing one changes only when overwriting.
    Gravador ufir(dados, QStringLiteral("UFIR.DB"));
    // Every VRTE month of the backup is merged, with no 01/2006 limit.
    for (const store::Row &v : origem.select(selecionar(QStringLiteral("UFIR.DB"), QStringLiteral("1")))) {
        const QVariantMap mes{{QStringLiteral("ref"), v.text(u"AAMMREF")}};
        if (dados.select(QStringLiteral("select 1 from ufir where AAMMREF = :ref"), mes).isEmpty())
            ufir.inserir(v);
        else if (sobrepor)
            dados.exec(
                QStringLiteral("update ufir set VLUFIR = :v where AAMMREF = :ref"),
                {{QStringLiteral("ref"), v.text(u"AAMMREF")}, {QStringLiteral("v"), v.value(u"VLUFIR")}});
    }
    m_progress.start(QStringLiteral("Fechando Arquivos..."), 1);
    // Only this commit makes the merged rows part of the data folder, all at once.
    transacao.commit();
    // The count of skipped outputs and document headers from 01/2006.
    return ignorados;
}

} // namespace diads::copia
