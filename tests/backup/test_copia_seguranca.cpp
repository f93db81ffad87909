/*
 * Exercises the backup and restore logic directly. A fake prompter's queued answers stand in for
 * the user, and its recorded messages are checked. Before each test, init builds a fresh temporary
 * data folder with two taxpayers, two VRTE months, two outputs and a declaration dated 01/2006;
 * cleanup drops it, so no test sees another's changes. Drive letters are folders created under the
 * temporary root. Each test makes a backup, then changes the data or the backup, and checks the
 * result through record counts, single values, folder sums and the UserError texts.
 */
#include "backup/copia_fixture.h"
#include "backup/copia_seguranca.h"
#include "core/paths.h"
#include "core/progress.h"
#include "support/fake_prompter.h"
#include "support/temp_root.h"

#include <QDir>
#include <QTest>

using namespace diads;
using copia::CopiaSeguranca;
using copia::ModoRestauracao;

class TestCopiaSeguranca : public QObject
{
    Q_OBJECT

private:
    // Recreated in every init, so each test starts from the same data folder; the unique_ptr lets
    // cleanup delete it between tests.
    std::unique_ptr<test::TempDataFolder> m_dados;
    test::FakePrompter m_prompter;
    NoProgress m_progresso;

    store::Database &db() { return m_dados->db(); }
    // Creates the folder for a drive letter under the temporary root and returns its path. A drive
    // whose folder was never made behaves as one with no disk.
    QString unidade(const char *letra) const
    {
        const QString pasta = QDir(m_dados->root().path()).filePath(QLatin1String(letra));
        QDir().mkpath(pasta);
        return pasta;
    }
    // Builds a new object on each call, so state such as an injected free-space function does not
    // carry over between calls.
    CopiaSeguranca copia() { return CopiaSeguranca(m_prompter, m_progresso); }
    QVariant valor(const QString &sql) { return db().scalar(sql); }

private Q_SLOTS:
    void init()
    {
        // Clears the queued answers and recorded messages left by the previous test.
        m_prompter = test::FakePrompter();
        m_dados = std::make_unique<test::TempDataFolder>();
        test::gravarMes(db(), test::kIeA, 4);
        test::gravarMes(db(), test::kIeB, 2);
        test::gravarVrte(db(), QStringLiteral("200503"), 1.5);
        test::gravarVrte(db(), QStringLiteral("200504"), 1.6);
        // One output falls before 2006 and one in 200601; a backup leaves out the latter.
        test::gravarSaidaDe(db(), test::kIeA, QStringLiteral("200503"), 100);
        test::gravarSaidaDe(db(), test::kIeA, QStringLiteral("200601"), 200);
        // This is the only document dated 2006; aviso2006 counts it as "1 documento(s)".
        test::gravarDia(db(), test::kIeA, QStringLiteral("01/2006"), 0, 3);
    }
    void cleanup() { m_dados.reset(); }

    // One taxpayer: its documents, lines, items, certificates and outputs before
    // 01/2006, and every VRTE row; C: goes to the backup folder.
    void copiaPorContribuinte()
    {
        unidade("C");
        // Only kIeA is chosen. Drive C: is not written at its root but at the translated SEGURANC
        // path.
        const copia::ResultadoCopia r = copia().copiar(QLatin1Char('C'), {test::kIeA});
        const QString local = paths().translate(QStringLiteral("C:\\QUOR\\DIA-DS\\SEGURANC"));
        QCOMPARE(QDir(r.local).canonicalPath(), QDir(local).canonicalPath());
        // In contagens order: CERTIFIC 2, DECCAFE 1, DIASIMPL 1, MOVCAFE 2, KADCONTR 1, KADDIA 1,
        // KADDIA2 4, UFIR 2, SAIDAS 1. UFIR keeps both VRTE months even for one taxpayer, and
        // SAIDAS keeps only the 200503 output.
        QCOMPARE(test::contagens(local), (QList<int>{2, 1, 1, 2, 1, 1, 4, 2, 1}));
        // The result pairs each table name with its count, in the same order, so entry 6 is
        // KADDIA2.DB.
        QCOMPARE(r.contagens.at(6), std::pair(QStringLiteral("KADDIA2.DB"), 4));
        QCOMPARE(r.ignorados2006, 2); // the DIA-ICMS of 01/2006 and its month's outputs
        QVERIFY(m_prompter.messages.isEmpty());
        store::ExclusiveTable saidas(QDir(local).filePath(QStringLiteral("SAIDAS.DB")),
                                     QStringLiteral("SAIDAS"));
        // The copied SAIDAS.DB must still carry its primary key index, checked through an
        // exclusive open.
        QVERIFY(saidas.indexNames().contains(QStringLiteral("PrimaryKey")));
        // Nothing may land beside the backup folder at the drive's top level.
        QVERIFY(
            QDir(paths().translate(QStringLiteral("C:\\"))).entryList({QStringLiteral("*.DB")}).isEmpty());
    }

    void recusasDaCopia()
    {
        // With no A folder the call throws UserError; the second call repeats it so the text can
        // be checked.
        QVERIFY_THROWS_EXCEPTION(UserError, copia().copiar(QLatin1Char('A'), {}));
        try {
            copia().copiar(QLatin1Char('A'), {});
        } catch (const UserError &e) {
            QCOMPARE(e.text(), QStringLiteral("Insira um disquete no drive %1")
                                   .arg(paths().describeDrive(QLatin1Char('A'))));
        }
        // Even a single hidden file makes the medium count as not empty.
        QFile f(QDir(unidade("A")).filePath(QStringLiteral(".oculto")));
        f.open(QIODevice::WriteOnly);
        f.close();
        try {
            copia().copiar(QLatin1Char('A'), {});
            QFAIL("disco não vazio aceito");
        } catch (const UserError &e) {
            QCOMPARE(e.text(), QStringLiteral("Insira um disquete vazio no drive %1")
                                   .arg(paths().describeDrive(QLatin1Char('A'))));
        }
        try {
            copia().copiar(QLatin1Char('C'), {QStringLiteral("999.999.99-9")});
            QFAIL("contribuinte inexistente aceito");
        } catch (const UserError &e) {
            // The expected text has the inscription appended directly after the message.
            QCOMPARE(e.text(), QStringLiteral("Não foi possível encontrar o contribuinte999.999.99-9"));
        }
    }

    // Not enough room beside the previous backup: the size message, the previous backup intact.
    void semEspaco()
    {
        const QString local = unidade("D");
        // A first backup of one taxpayer on D:, whose sums serve as the untouched reference.
        copia().copiar(QLatin1Char('D'), {test::kIeA});
        const auto antes = test::somas(local);
        CopiaSeguranca cheia(m_prompter, m_progresso);
        // Reports 1000 bytes free for any path, too little for a backup of everyone.
        cheia.definirEspacoLivre([](const QString &) { return qint64(1000); });
        try {
            cheia.copiar(QLatin1Char('D'), {});
            QFAIL("cópia sem espaço aceita");
        } catch (const UserError &e) {
            QCOMPARE(e.caption(), QStringLiteral("Erro!"));
            QVERIFY(e.text().startsWith(QStringLiteral("Não foi possível efetuar a cópia de segurança")));
        }
        // The failed attempt must leave every file of the previous backup as it was.
        QCOMPARE(test::somas(local), antes);
        // A complete new backup replaces the previous one.
        copia().copiar(QLatin1Char('D'), {});
        // Both taxpayers' register rows are present, and the folder holds exactly the nine table
        // files, with nothing left over from the one-taxpayer backup.
        QCOMPARE(test::contagens(local).at(4), 2);
        QCOMPARE(QDir(local).entryList(QDir::Files).size(), 9);
    }

    // Backup of everyone, then changes, then each restore.
    void idaEVolta_data()
    {
        // The mode travels as an int and is cast back to ModoRestauracao in the test.
        QTest::addColumn<int>("modoIndice");
        QTest::addColumn<double>("vlContabil"); // of line 10 of A's 03/2005 after the restore
        QTest::addColumn<int>("linhasA");       // A's KADDIA2 lines of 03/2005
        QTest::addColumn<QString>("razao");     // A's register row
        QTest::addColumn<bool>("novoFica");     // a declaration made after the backup stays
        QTest::addColumn<int>("certificadosB"); // B's certificates (A's coffee replaced)
        // Limpar puts the backup in place of the data. The changed value returns to 100, the extra
        // line and the later declaration go, and B keeps only the two certificates it had at
        // backup time.
        QTest::newRow("limpar") << int(ModoRestauracao::Limpar) << 100.0 << 4
                                << QStringLiteral("Comércio 081.234.56-7") << false << 2;
        QTest::newRow("sobrepor") << int(ModoRestauracao::Sobrepor) << 100.0 << 4
                                  << QStringLiteral("Comércio 081.234.56-7") << true << 3;
        // Manter keeps the current value 999 and the added line, giving five lines. In every mode,
        // A's register row gets back its backed-up name.
        QTest::newRow("manter") << int(ModoRestauracao::Manter) << 999.0 << 5
                                << QStringLiteral("Comércio 081.234.56-7") << true << 3;
    }

    void idaEVolta()
    {
        QFETCH(int, modoIndice);
        const auto modo = ModoRestauracao(modoIndice);
        QFETCH(double, vlContabil);
        QFETCH(int, linhasA);
        QFETCH(QString, razao);
        QFETCH(bool, novoFica);
        QFETCH(int, certificadosB);
        unidade("B");
        // A backup of everyone to B, taken before any of the changes below.
        copia().copiar(QLatin1Char('B'), {});

        // Each change is one the modes treat differently: changed values, an added line, a renamed
        // register row, a declaration and a certificate made after the backup, and A's deleted
        // certificates.
        db().exec(QStringLiteral("update kaddia2 set VLCONTABIL = 999 where CDINSCEST = :ie"),
                  {{"ie", test::kIeA}});
        db().exec(QStringLiteral("insert into kaddia2 (CDINSCEST, DTREF, NRLINHA, VLCONTABIL) values (:ie, "
                                 "'03/2005', '99', 1)"),
                  {{"ie", test::kIeA}});
        db().exec(QStringLiteral("update kadcontr set DSRAZAOSOC = 'Outro nome' where NRINSCEST = :ie"),
                  {{"ie", test::kIeA}});
        test::gravarDia(db(), test::kIeB, QStringLiteral("05/2005"), 0, 1);
        // A third certificate of B's coffee (another declaration's certificates stay in merges).
        db().exec(
            QStringLiteral("insert into certific (NRINSCEST, AAMMREF, NRSEQ, NRCERTIFIC, STMOVIMENT) values "
                           "(:ie, '200504', 9, '7777777', '01')"),
            {{"ie", test::kIeB}});
        db().exec(QStringLiteral("delete from certific where NRINSCEST = :ie"), {{"ie", test::kIeA}});
        // A single yes for the confirmation the restore may ask for.
        m_prompter.answers = {true};

        const copia::ResultadoRestauracao r = copia().restaurar(QLatin1Char('B'), modo);
        QVERIFY(!r.cancelada);
        store::Database dados(paths().dataFolder());
        QCOMPARE(
            dados
                .scalar(QStringLiteral("select VLCONTABIL from kaddia2 where CDINSCEST = :ie and DTREF = "
                                       "'03/2005' and NRLINHA = '10'"),
                        {{"ie", test::kIeA}})
                .toDouble(),
            vlContabil);
        QCOMPARE(dados
                     .scalar(QStringLiteral("select count(*) from kaddia2 where CDINSCEST = :ie and DTREF = "
                                            "'03/2005'"),
                             {{"ie", test::kIeA}})
                     .toInt(),
                 linhasA);
        QCOMPARE(dados
                     .scalar(QStringLiteral("select DSRAZAOSOC from kadcontr where NRINSCEST = :ie"),
                             {{"ie", test::kIeA}})
                     .toString(),
                 razao);
        QCOMPARE(dados.scalar(QStringLiteral("select count(*) from kaddia where DTREF = '05/2005'")).toInt(),
                 novoFica ? 1 : 0);
        QCOMPARE(dados
                     .scalar(QStringLiteral("select count(*) from certific where NRINSCEST = :ie"),
                             {{"ie", test::kIeB}})
                     .toInt(),
                 certificadosB);
        // A's coffee comes back with its certificates except where kept.
        QCOMPARE(dados
                     .scalar(QStringLiteral("select count(*) from certific where NRINSCEST = :ie"),
                             {{"ie", test::kIeA}})
                     .toInt(),
                 modo == ModoRestauracao::Manter ? 0 : 2);
        // The result holds one count per table, whatever the mode.
        QCOMPARE(r.contagens.size(), 9);
        // SAIDAS.DB keeps its key after every restore.
        store::ExclusiveTable saidas(findEntryNoCase(paths().dataFolder(), QStringLiteral("SAIDAS.DB")),
                                     QStringLiteral("SAIDAS"));
        QVERIFY(saidas.indexNames().contains(QStringLiteral("PrimaryKey")));
    }

    // The VRTE merge: a missing month is added; an existing one changes only with "Sobrepor".
    void mesclaVrte_data()
    {
        QTest::addColumn<int>("modoIndice");
        QTest::addColumn<double>("marco");
        QTest::newRow("sobrepor") << int(ModoRestauracao::Sobrepor) << 1.5;
        QTest::newRow("manter") << int(ModoRestauracao::Manter) << 9.9;
    }
    void mesclaVrte()
    {
        QFETCH(int, modoIndice);
        const auto modo = ModoRestauracao(modoIndice);
        QFETCH(double, marco);
        unidade("B");
        copia().copiar(QLatin1Char('B'), {});
        // March is changed and April deleted after the backup.
        db().exec(QStringLiteral("update ufir set VLUFIR = 9.9 where AAMMREF = '200503'"));
        db().exec(QStringLiteral("delete from ufir where AAMMREF = '200504'"));
        copia().restaurar(QLatin1Char('B'), modo);
        store::Database dados(paths().dataFolder());
        QCOMPARE(dados.scalar(QStringLiteral("select VLUFIR from ufir where AAMMREF = '200503'")).toDouble(),
                 marco);
        // The missing month comes back from the backup in both modes.
        QCOMPARE(dados.scalar(QStringLiteral("select VLUFIR from ufir where AAMMREF = '200504'")).toDouble(),
                 1.6);
    }

    // "Limpar" warns before removing documents from 01/2006; declined, nothing changes.
    void aviso2006()
    {
        unidade("B");
        copia().copiar(QLatin1Char('B'), {});
        const auto antes = test::somas(paths().dataFolder());
        // The user declines the 2006 warning.
        m_prompter.answers = {false};
        const copia::ResultadoRestauracao r = copia().restaurar(QLatin1Char('B'), ModoRestauracao::Limpar);
        QVERIFY(r.cancelada);
        QCOMPARE(m_prompter.messages.size(), 1);
        // Refers to the single document dated 01/2006, written in init.
        QVERIFY(m_prompter.messages.first().contains(QStringLiteral("1 documento(s)")));
        // Declining leaves every file of the data folder unchanged.
        QCOMPARE(test::somas(paths().dataFolder()), antes);
    }

    // A merge that meets records from 01/2006 in a backup leaves them out and says so.
    void mesclaIgnora2006()
    {
        const QString local = unidade("B");
        copia().copiar(QLatin1Char('B'), {});
        // Writes a 02/2006 row straight into the backup file, a row a backup itself would not
        // hold.
        test::executar(QDir(local).filePath(QStringLiteral("KADDIA.DB")),
                       "INSERT INTO KADDIA (CDINSCEST, DTREF, STTIPO) VALUES ('082.345.67-8', '02/2006', 0)");
        // With the data folder's own 2006 row gone, any 2006 row after the restore could only come
        // from the backup.
        db().exec(QStringLiteral("delete from kaddia where DTREF = '01/2006'"));
        const copia::ResultadoRestauracao r = copia().restaurar(QLatin1Char('B'), ModoRestauracao::Sobrepor);
        // Only the injected row is skipped, and the last message is the information notice about
        // later records.
        QCOMPARE(r.ignorados2006, 1);
        QCOMPARE(m_prompter.messages.last(),
                 QStringLiteral("Information|Atenção|") + copia::avisoPosteriores2005());
        store::Database dados(paths().dataFolder());
        QCOMPARE(
            dados.scalar(QStringLiteral("select count(*) from kaddia where DTREF like '%/2006'")).toInt(), 0);
    }

    // An empty drive, a truncated or a foreign backup: refused, the data folder unchanged.
    void origemRuim_data()
    {
        QTest::addColumn<QString>("estrago");
        QTest::addColumn<QString>("mensagem");
        // Only the empty drive has a fixed message; for the other cases the test checks just the
        // caption.
        QTest::newRow("vazia") << "vazia" << QStringLiteral("Não há cópia de segurança no drive %1");
        QTest::newRow("truncada") << "truncada" << QString();
        QTest::newRow("alheia") << "alheia" << QString();
        QTest::newRow("incompleta") << "incompleta" << QString();
    }
    void origemRuim()
    {
        QFETCH(QString, estrago);
        QFETCH(QString, mensagem);
        const QString local = unidade("B");
        if (estrago != QLatin1String("vazia"))
            copia().copiar(QLatin1Char('B'), {});
        if (estrago == QLatin1String("truncada")) {
            QFile f(QDir(local).filePath(QStringLiteral("KADDIA2.DB")));
            // Cuts the file to half its size, leaving an incomplete database.
            f.resize(f.size() / 2);
        } else if (estrago == QLatin1String("alheia")) {
            QFile::remove(QDir(local).filePath(QStringLiteral("KADDIA.DB")));
            // Puts in a valid database file whose KADDIA table has none of the expected columns.
            test::executar(QDir(local).filePath(QStringLiteral("KADDIA.DB")),
                           "CREATE TABLE KADDIA (X CHAR(3))");
        } else if (estrago == QLatin1String("incompleta")) {
            QFile::remove(QDir(local).filePath(QStringLiteral("SAIDAS.DB")));
        }
        const auto antes = test::somas(paths().dataFolder());
        // Only Limpar and Sobrepor are tried. Each attempt gets its own yes answer, so a refusal
        // cannot come from a declined prompt.
        for (ModoRestauracao modo : {ModoRestauracao::Limpar, ModoRestauracao::Sobrepor}) {
            m_prompter.answers = {true};
            try {
                copia().restaurar(QLatin1Char('B'), modo);
                QFAIL("origem ruim aceita");
            } catch (const UserError &e) {
                QCOMPARE(e.caption(), QStringLiteral("Erro!"));
                if (!mensagem.isEmpty())
                    QCOMPARE(e.text(), mensagem.arg(paths().describeDrive(QLatin1Char('B'))));
            }
        }
        // No attempt may have touched the data folder.
        QCOMPARE(test::somas(paths().dataFolder()), antes);
    }

    // A backup holding a row the program could not have written (its last row
    // changed here) is refused whole, naming the table and the row, in every
    // mode; nothing is restored.
    void valorRuim_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("onde");
        // Each row names the table, the SET clause applied to its last row, and the place the
        // error text must name.
        QTest::newRow("referência binária") << "KADDIA.DB"
                                            << "DTREF = x'00ff'"
                                            << "KADDIA.DB, registro 2 (DTREF)";
        QTest::newRow("texto em valor") << "KADDIA.DB"
                                        << "VLOUTROS10 = 'abc'"
                                        << "KADDIA.DB, registro 2 (VLOUTROS10)";
        // 1e309 is beyond the double range, so SQLite stores it as infinity.
        QTest::newRow("infinito") << "KADDIA.DB"
                                  << "VLICMSREC = 1e309"
                                  << "KADDIA.DB, registro 2 (VLICMSREC)";
        QTest::newRow("inscrição nula") << "KADDIA.DB"
                                        << "CDINSCEST = NULL"
                                        << "KADDIA.DB, registro 2 (CDINSCEST)";
        // 100 MB of text in a memo of 360 characters.
        QTest::newRow("observações de 100 MB") << "KADDIA.DB"
                                               << "DSOBSER = replace(hex(zeroblob(50000000)), '00', 'xx')"
                                               << "KADDIA.DB, registro 2 (DSOBSER)";
        // The place gives the record's position: SAIDAS's last row is record 1, while those of
        // KADDIA and UFIR are record 2.
        QTest::newRow("saída infinita") << "SAIDAS.DB"
                                        << "VLTTSAI = -1e309"
                                        << "SAIDAS.DB, registro 1 (VLTTSAI)";
        // Month 13 is out of range for an AAAAMM reference.
        QTest::newRow("mês da VRTE") << "UFIR.DB"
                                     << "AAMMREF = '200513'"
                                     << "UFIR.DB, registro 2 (AAMMREF)";
    }
    void valorRuim()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, mudanca);
        QFETCH(QString, onde);
        const QString local = unidade("B");
        copia().copiar(QLatin1Char('B'), {});
        const store::TableDef &def = store::tableDef(tabela);
        // Changes only the row with the highest rowid, using the table's SQL name taken from its
        // definition.
        test::executar(QDir(local).filePath(tabela),
                       QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT max(rowid) FROM %1)")
                           .arg(def.sqlName(), mudanca)
                           .toUtf8()
                           .constData());
        const auto antes = test::somas(paths().dataFolder());
        // All three modes, Manter included, must refuse the whole backup.
        for (ModoRestauracao modo :
             {ModoRestauracao::Limpar, ModoRestauracao::Sobrepor, ModoRestauracao::Manter}) {
            m_prompter.answers = {true};
            try {
                copia().restaurar(QLatin1Char('B'), modo);
                QFAIL("valor ruim aceito");
            } catch (const UserError &e) {
                QCOMPARE(e.caption(), QStringLiteral("Erro!"));
                QCOMPARE(e.text(),
                         QStringLiteral("A cópia de segurança do drive %2 tem um valor inválido em %1. "
                                        "Nada foi restaurado.")
                             .arg(onde, paths().describeDrive(QLatin1Char('B'))));
            }
        }
        QCOMPARE(test::somas(paths().dataFolder()), antes);
    }

    // A swap record found on a medium was not written by this program: neither
    // a restore nor a backup follows it (it names a file of the medium to
    // remove and a foreign file to put in place of a table).
    void registroAlheio()
    {
        const QString local = unidade("D");
        copia().copiar(QLatin1Char('D'), {});
        const QDir d(local);
        // Writes raw bytes into a file of the medium. The QVERIFY inside returns from the lambda
        // only, not from the test.
        const auto escrever = [&d](const char *nome, const QByteArray &conteudo) {
            QFile f(d.filePath(QLatin1String(nome)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        };
        escrever("OUTRO.TXT", "do usuário");
        escrever("KADDIA.DB.antigo", QByteArray(4096, 'x'));
        // The swap note names the user's file and KADDIA.DB, beside a planted .antigo copy of that
        // table.
        escrever("TROCA.PENDENTE", "trocando\n0 OUTRO.TXT\n1 KADDIA.DB\n");
        // These are the sums before the restore, which must neither remove the user's file nor put
        // the planted file in place of KADDIA.DB.
        const auto antes = test::somas(local);
        const auto restaurada = copia().restaurar(QLatin1Char('D'), ModoRestauracao::Sobrepor);
        QVERIFY(!restaurada.cancelada);
        QCOMPARE(test::somas(local), antes);

        // A new backup on the same medium also ignores the note: the user's file survives and the
        // tables pass the integrity check.
        copia().copiar(QLatin1Char('D'), {});
        QVERIFY(d.exists(QStringLiteral("OUTRO.TXT")));
        QVERIFY(test::integras(local));
        const copia::ResultadoCopia emC = copia().copiar(QLatin1Char('C'), {});
        // The D: backup holds the same counts as a fresh backup on C:, so no table came from the
        // planted file.
        QCOMPARE(test::contagens(local), test::contagens(emC.local));
    }
};

QTEST_GUILESS_MAIN(TestCopiaSeguranca)
#include "test_copia_seguranca.moc"
