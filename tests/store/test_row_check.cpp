/*
 * Checks firstInvalidRow, which scans a table file and reports the first row whose values do not
 * fit the catalogue's TableDef, naming the row by its place and the offending field. Each test
 * creates an empty table file with createTableFile and writes rows straight through the SQLite C
 * API with executar, so the store's own checks never see them. The data rows mark the edges: text
 * widths, numeric limits, integer and date forms, month references in MM/AAAA and AAAAMM, and the
 * layouts of times and time stamps.
 */
#include "store/row_check.h"
#include "store/table_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace diads;
using namespace diads::store;

namespace {

// Runs one SQL batch on the file. The error text is copied before sqlite3_free, and the result is
// checked only after the handle is closed, so a failed QVERIFY2 leaves no connection open.
void executar(const QString &arquivo, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
    char *erro = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &erro);
    const QByteArray mensagem = erro ? QByteArray(erro) : QByteArray();
    sqlite3_free(erro);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, mensagem.constData());
}

} // namespace

class TestRowCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valores_data()
    {
        // mudanca is the tail of an UPDATE applied to row 2. campo is the field expected to be
        // named, and when it is empty both rows must pass.
        QTest::addColumn<QByteArray>("mudanca");
        QTest::addColumn<QString>("campo");
        // Row 2 of two DIA-ICMS rows written as the program writes them, changed.
        QTest::newRow("como gravado") << QByteArray() << QString();
        QTest::newRow("acentos na largura")
            << QByteArray("SET DSOUTROS04 = replace(printf('%30s', ''), ' ', 'ç')") << QString();
        // DSOBSER accepts 32767 characters, while the 32768 row below is refused, so this pair
        // pins the upper length bound.
        QTest::newRow("observações de 32767")
            << QByteArray("SET DSOBSER = printf('%32767s', 'x')") << QString();
        // -999999999999.99 passes here, while 1e13 fails for VLDEBPER further down; the two rows
        // bracket the allowed magnitude.
        QTest::newRow("negativo no limite") << QByteArray("SET VLSALDCRED = -999999999999.99") << QString();
        QTest::newRow("referência binária") << QByteArray("SET DTREF = x'00ff'") << QStringLiteral("DTREF");
        QTest::newRow("mês 13") << QByteArray("SET DTREF = '13/2005'") << QStringLiteral("DTREF");
        QTest::newRow("referência AAAAMM") << QByteArray("SET DTREF = '200504'") << QStringLiteral("DTREF");
        QTest::newRow("texto em valor")
            << QByteArray("SET VLOUTROS10 = 'abc'") << QStringLiteral("VLOUTROS10");
        // 1e309 overflows a double, so SQLite stores it as infinity, and the check must refuse it
        // like any value out of range.
        QTest::newRow("infinito") << QByteArray("SET VLICMSREC = 1e309") << QStringLiteral("VLICMSREC");
        QTest::newRow("menos infinito")
            << QByteArray("SET VLICMSREC = -1e309") << QStringLiteral("VLICMSREC");
        QTest::newRow("além do limite") << QByteArray("SET VLDEBPER = 1e13") << QStringLiteral("VLDEBPER");
        QTest::newRow("menor inteiro")
            << QByteArray("SET VLDEBPER = -9223372036854775808") << QStringLiteral("VLDEBPER");
        QTest::newRow("inscrição nula") << QByteArray("SET CDINSCEST = NULL") << QStringLiteral("CDINSCEST");
        QTest::newRow("inscrição vazia") << QByteArray("SET CDINSCEST = ''") << QStringLiteral("CDINSCEST");
        QTest::newRow("observações de 32768")
            << QByteArray("SET DSOBSER = printf('%32768s', 'x')") << QStringLiteral("DSOBSER");
        QTest::newRow("texto largo") << QByteArray("SET CDVENC40 = '12345'") << QStringLiteral("CDVENC40");
        QTest::newRow("texto binário")
            << QByteArray("SET DSOUTROS10 = x'41'") << QStringLiteral("DSOUTROS10");
        QTest::newRow("inteiro fracionário") << QByteArray("SET STTIPO = 1.5") << QStringLiteral("STTIPO");
        QTest::newRow("inteiro curto largo")
            << QByteArray("SET DIATIPO = 40000") << QStringLiteral("DIATIPO");
        QTest::newRow("data inexistente")
            << QByteArray("SET DTVENC40 = '2005-02-30'") << QStringLiteral("DTVENC40");
        QTest::newRow("data em número")
            << QByteArray("SET DTVENC41 = 20050410") << QStringLiteral("DTVENC41");
        QTest::newRow("data com hora")
            << QByteArray("SET DTVENC40 = '2005-04-10 00:00:00'") << QStringLiteral("DTVENC40");
        QTest::newRow("ano zero") << QByteArray("SET DTREF = '04/0000'") << QStringLiteral("DTREF");
        QTest::newRow("referência nula") << QByteArray("SET DTREF = NULL") << QStringLiteral("DTREF");
        // A real with no fraction is accepted in an integer field, unlike the 1.5 row above.
        QTest::newRow("inteiro em real") << QByteArray("SET STTIPO = 1.0") << QString();
        // VLOUTROS10 and CDINSCEST are both bad here, yet the expected name is CDINSCEST, so the
        // reported field does not follow the order of the SET list.
        QTest::newRow("o primeiro campo errado")
            << QByteArray("SET VLOUTROS10 = 'abc', CDINSCEST = NULL") << QStringLiteral("CDINSCEST");
    }

    // The first bad row is named by its place and its first bad field.
    void valores()
    {
        QFETCH(QByteArray, mudanca);
        QFETCH(QString, campo);
        QTemporaryDir dir;
        const TableDef &def = tableDef(u"KADDIA.DB");
        const QString arquivo = createTableFile(dir.path(), def);
        // Row 1 is fully valid. Row 2 leaves most fields NULL, so the unchanged case also shows
        // that those fields may be empty.
        executar(arquivo,
                 "INSERT INTO KADDIA (CDINSCEST, DTREF, STTIPO, VLDEBPER, VLICMSREC, DSOBSER, DTVENC40, "
                 "CDVENC40) VALUES ('081.234.56-7', '03/2005', 0, 10.5, 3, 'obs', '2005-04-10', '1317'), "
                 "('081.234.56-7', '04/2005', 1, 20, NULL, NULL, NULL, NULL)");
        // The change reaches row 2 only, through its DTREF, which is why every failing case
        // expects row 2.
        if (!mudanca.isEmpty())
            executar(arquivo, "UPDATE KADDIA " + mudanca + " WHERE DTREF = '04/2005'");
        const std::optional<InvalidRow> invalida = firstInvalidRow(arquivo, def);
        // An invalid row is expected exactly when a field name was given.
        QCOMPARE(invalida.has_value(), !campo.isEmpty());
        if (invalida) {
            QCOMPARE(invalida->row, 2);
            QCOMPARE(invalida->field, campo);
        }
    }

    // Reference months of the AAAAMM tables, and a table whose key is the month.
    void mesesAAAAMM_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("valido");
        QTest::newRow("200503") << "200503" << true;
        QTest::newRow("03/2005") << "03/2005" << false;
        // Month 00 is refused even though the six digits are well formed.
        QTest::newRow("200500") << "200500" << false;
        QTest::newRow("2005 3") << "2005 3" << false;
        QTest::newRow("vazio") << "" << false;
    }
    void mesesAAAAMM()
    {
        QFETCH(QString, valor);
        QFETCH(bool, valido);
        QTemporaryDir dir;
        const TableDef &def = tableDef(u"UFIR.DB");
        const QString arquivo = createTableFile(dir.path(), def);
        // The value is spliced into the literal as text, so the empty row stores an empty string
        // rather than NULL.
        executar(arquivo, QStringLiteral("INSERT INTO UFIR VALUES ('%1', 1.5)").arg(valor).toUtf8());
        QCOMPARE(!firstInvalidRow(arquivo, def).has_value(), valido);
    }

    // Times and time stamps in exactly the form the tables store them.
    void horas_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("valido");
        const QString protocs = QStringLiteral("PROTOCS.DB");
        const QString adc = QStringLiteral("Adc.db");
        // Hours run from 00 to 23 and need two digits and colons. A time stamp needs a space
        // between date and time, and a real calendar day.
        QTest::newRow("hora") << protocs << "23:59:59" << true;
        QTest::newRow("hora 24") << protocs << "24:00:00" << false;
        QTest::newRow("hora curta") << protocs << "9:05:00" << false;
        QTest::newRow("hora com pontos") << protocs << "09.05.00" << false;
        QTest::newRow("carimbo") << adc << "2005-04-10 09:05:00" << true;
        QTest::newRow("carimbo ISO") << adc << "2005-04-10T09:05:00" << false;
        QTest::newRow("carimbo sem hora") << adc << "2005-04-10" << false;
        QTest::newRow("carimbo de 31/04") << adc << "2005-04-31 09:05:00" << false;
    }
    void horas()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, valor);
        QFETCH(bool, valido);
        QTemporaryDir dir;
        const TableDef &def = tableDef(tabela);
        const QString arquivo = createTableFile(dir.path(), def);
        const bool protocs = tabela == QLatin1String("PROTOCS.DB");
        // Each table has one time field under test: HRINICIAL in PROTOCS.DB and DtHrConexao in
        // Adc.db.
        const QString campo = protocs ? QStringLiteral("HRINICIAL") : QStringLiteral("DtHrConexao");
        executar(
            arquivo,
            QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')").arg(def.sqlName(), campo, valor).toUtf8());
        // NRPROTOCOL is given a value so the row's outcome depends on HRINICIAL alone.
        if (protocs)
            executar(arquivo, "UPDATE PROTOCS SET NRPROTOCOL = 1");
        const std::optional<InvalidRow> invalida = firstInvalidRow(arquivo, def);
        QCOMPARE(!invalida.has_value(), valido);
        if (invalida)
            QCOMPARE(invalida->field, campo);
    }
};

QTEST_GUILESS_MAIN(TestRowCheck)
#include "test_row_check.moc"
