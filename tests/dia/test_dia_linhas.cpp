/*
 * Qt Test cases for the summary lines of a declaration. They check the row groups of each layout
 * period, how SincronizarLinhas creates and renumbers lines, how the DS clearing statements empty
 * columns, and how totalizarLado adds up exits by origin. init gives each test function a fresh
 * temporary root and a Database on its data folder, and cleanup drops both. Every test first calls
 * SincronizarLinhas for its reference, because lines must exist before anything can read them,
 * write to them or clear them.
 */
#include "dia/layout_linhas.h"
#include "dia/limpar_linhas_ds.h"
#include "dia/modelo_linhas.h"
#include "dia/sincronizar_linhas.h"
#include "dia/totais_operacoes.h"
#include "support/registros_dia.h"
#include "support/temp_root.h"

#include <QTest>

using namespace diads;
using namespace diads::dia;
using diads::test::kIe;

// Summary lines against a real data folder: the layouts as delivered, the
// synchronisation with a revised layout, the DS clearing statements and the totals.
class TestDiaLinhas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test function gets a new data folder, so rows written by one test never reach the next.
    void init()
    {
        m_root = std::make_unique<test::TempRoot>();
        m_root->createDataFolder();
        m_db = std::make_unique<store::Database>(m_root->dataFolder());
    }
    void cleanup()
    {
        // The database is released before the temporary root it was opened on.
        m_db.reset();
        m_root.reset();
    }

    void layoutsDoPeriodo_data();
    void layoutsDoPeriodo();
    void renumeracaoMantemValores();
    void limparSaidasDs_data();
    void limparSaidasDs();
    void limparEntradasDs_data();
    void limparEntradasDs();
    void totaisPorOrigem();

private:
    // Writes the line number itself as the line's Contábil value, for example "43" gives 43.0. A
    // value found later under another number then shows which line it came from.
    void gravarLinhaValor(const char *numero);

    std::unique_ptr<test::TempRoot> m_root;
    std::unique_ptr<store::Database> m_db;
};

// Columns hold the group sizes as {estado, fora, exterior} for entries and exits, plus the
// "Outros" line numbers. For 12/2002 that is 8 + 8 + 6 = 22 lines per side.
void TestDiaLinhas::layoutsDoPeriodo_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QList<int>>("entradas");
    QTest::addColumn<QList<int>>("saidas");
    QTest::addColumn<QStringList>("outros");
    QTest::newRow("12/2002: first layout")
        << "12/2002" << QList<int>{8, 8, 6} << QList<int>{8, 8, 6} << QStringList{"48", "58", "66"};
    QTest::newRow("01/2003: second layout")
        << "01/2003" << QList<int>{12, 11, 8} << QList<int>{12, 11, 8} << QStringList{"60", "71", "80"};
    QTest::newRow("12/2005: third layout")
        << "12/2005" << QList<int>{12, 11, 8} << QList<int>{12, 11, 8} << QStringList{"5900", "6900", "7900"};
}

// A new declaration gets one empty line per layout row, each inside the ranges
// its layout gives the grids, and the "Outros" lines counted from the rows are
// the layout's own.
void TestDiaLinhas::layoutsDoPeriodo()
{
    QFETCH(QString, referencia);
    QFETCH(QList<int>, entradas);
    QFETCH(QList<int>, saidas);
    QFETCH(QStringList, outros);
    // The optional from fromMMAAAA is dereferenced without a check, so every data row must hold a
    // valid MM/AAAA.
    const MesReferencia ref = *MesReferencia::fromMMAAAA(referencia);
    const ModeloLinhas modelo = ModeloLinhas::ler(*m_db, ref);
    const GruposLado e = modelo.grupos(Lado::Entradas);
    const GruposLado s = modelo.grupos(Lado::Saidas);
    QCOMPARE((QList<int>{e.estado, e.fora, e.exterior}), entradas);
    QCOMPARE((QList<int>{s.estado, s.fora, s.exterior}), saidas);
    QCOMPARE(modelo.linhasOutros(), outros);
    // The free function linhasOutros on the period's layout must give the same numbers as the
    // model built from the table.
    QCOMPARE(linhasOutros(layoutDaReferencia(ref)), outros);

    // On a fresh folder every row of both sides is new, so the plan creates one line per row. For
    // 12/2002 that is 44 lines.
    const PlanoSincronizacao plano = SincronizarLinhas(*m_db, kIe, referencia);
    QCOMPARE(plano.criadas.size(), e.total() + s.total());
    const Layout layout = layoutDaReferencia(ref);
    // For each side, the stored lines inside the layout's range must match the model's rows one
    // for one and in the same order.
    for (Lado lado : {Lado::Entradas, Lado::Saidas}) {
        const FaixaLinhas faixa = faixaLado(layout, lado);
        const QList<LinhaDia> linhas = lerLinhas(*m_db, kIe, referencia, faixa.de, faixa.ate);
        QCOMPARE(linhas.size(), modelo.grupos(lado).total());
        for (int i = 0; i < linhas.size(); ++i)
            QCOMPARE(linhas.at(i).numero(), modelo.lado(lado).at(i).numero());
    }
    // Run again: nothing to do.
    QVERIFY(SincronizarLinhas(*m_db, kIe, referencia).vazio());
}

// A declaration of 12/2002 opened after the layout table was revised: 5.20 moved
// from 42 to 43 while 5.30 moved from 43 to 49 (a chain), and a new group took
// 45 from line 44 although 5.50 still holds 45.
void TestDiaLinhas::renumeracaoMantemValores()
{
    const QString ref = QStringLiteral("12/2002");
    SincronizarLinhas(*m_db, kIe, ref);
    for (const char *n : {"42", "43", "44", "45"})
        gravarLinhaValor(n);
    // idkaddia2 holds the new number and idkaddia2_ant the old one. The 43 to 49 move is written
    // before the 42 to 43 move, so the synchronisation must empty 43 before filling it from 42.
    m_db->exec(
        QStringLiteral("update defscfop set idkaddia2 = 49, idkaddia2_ant = '43' where cdcfop_a = '5.30'"));
    m_db->exec(
        QStringLiteral("update defscfop set idkaddia2 = 43, idkaddia2_ant = '42' where cdcfop_a = '5.20'"));
    m_db->exec(
        QStringLiteral("update defscfop set idkaddia2 = 45, idkaddia2_ant = '44' where cdcfop_a = '5.40'"));

    // The plan maps each old number to its new one. The 44 to 45 move is not checked here, because
    // 45 is still held by 5.50.
    const PlanoSincronizacao plano = SincronizarLinhas(*m_db, kIe, ref);
    QCOMPARE(plano.renumeradas.value(QStringLiteral("42")), QStringLiteral("43"));
    QCOMPARE(plano.renumeradas.value(QStringLiteral("43")), QStringLiteral("49"));

    // A missing Contábil is read as -1, so a value lost in the renumbering fails the comparison
    // instead of reading as zero.
    QHash<QString, double> contabil;
    for (const LinhaDia &l : lerLinhas(*m_db, kIe, ref))
        contabil.insert(l.numero(), l.valor(ColunaLinha::Contabil).toOptional().value_or(-1));
    QCOMPARE(contabil.value(QStringLiteral("43")), 42.0); // line 42's values, not lost in the chain
    QCOMPARE(contabil.value(QStringLiteral("49")), 43.0);
    QCOMPARE(contabil.value(QStringLiteral("45")), 45.0); // line 44 was dropped, not merged
    QVERIFY(!contabil.contains(QStringLiteral("42")));
    QVERIFY(!contabil.contains(QStringLiteral("44")));
    QCOMPARE(contabil.size(), 43); // 42 and 44 left the layout, 49 joined it
}

void TestDiaLinhas::gravarLinhaValor(const char *numero)
{
    // Latin-1 digits such as "42" parse to 42.0.
    const double v = QString::fromLatin1(numero).toDouble();
    store::Table t(*m_db, u"KADDIA2.DB");
    // The record is dereferenced unchecked, so the line must already exist for kIe in 12/2002.
    // renumeracaoMantemValores synchronises before calling this.
    store::Record r = *t.find({kIe, QStringLiteral("12/2002"), QString::fromLatin1(numero)});
    r.setValue(u"VLCONTABIL", v);
    t.post(r);
}

namespace {

// Every line of the declaration with all five values 1, and one line of another declaration.
void preencher(store::Database &db, const QString &ref)
{
    // The update has no where clause, so all five values become 1 on every kaddia2 row present at
    // that point.
    SincronizarLinhas(db, kIe, ref);
    db.exec(QStringLiteral(
        "update kaddia2 set vlcontabil = 1, vlbase = 1, vlimposto = 1, vlisentos = 1, vloutros = 1"));
    // The 06/2001 line is written after the update with its own five 1s. The clearing tests use it
    // to prove they stay inside their reference.
    test::gravarLinha(db, QStringLiteral("06/2001"), QStringLiteral("48"), {1, 1, 1, 1, 1});
}

// One character per column in kColunasLinha order, 'x' for a stored value and '-' for null. An
// exit line that keeps only Contábil, Base and Outros reads "xx--x".
QString colunasPreenchidas(const LinhaDia &l)
{
    QString s;
    for (ColunaLinha c : kColunasLinha)
        s += l.valor(c).isNull() ? QLatin1Char('-') : QLatin1Char('x');
    return s;
}

} // namespace

// One reference for each of the three layouts, because each layout puts the exit range and the
// "Outros" lines at different numbers.
void TestDiaLinhas::limparSaidasDs_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::newRow("first layout") << "12/2002";
    QTest::newRow("second layout") << "06/2003";
    QTest::newRow("third layout") << "03/2004";
}

// Exit lines lose "Imposto" and "Isentas"; "Outros" survives only on the three
// "Outros" lines and is emptied everywhere else, entry lines included.
void TestDiaLinhas::limparSaidasDs()
{
    QFETCH(QString, referencia);
    const Layout layout = layoutDaReferencia(*MesReferencia::fromMMAAAA(referencia));
    preencher(*m_db, referencia);
    LimparSaidasDS(*m_db, kIe, referencia);

    const QStringList outros = linhasOutros(layout);
    for (const LinhaDia &l : lerLinhas(*m_db, kIe, referencia)) {
        const bool saida = faixaLado(layout, Lado::Saidas).contem(l.numero());
        // The first four characters depend on the side: an exit line keeps only Contábil and Base.
        // The fifth character depends only on whether the number is one of the layout's "Outros"
        // lines.
        QString esperado = saida ? QStringLiteral("xx--") : QStringLiteral("xxxx");
        esperado += outros.contains(l.numero()) ? QLatin1Char('x') : QLatin1Char('-');
        QCOMPARE(colunasPreenchidas(l), esperado);
    }
    // The other declaration's line still holds all five values after the clearing.
    const QList<LinhaDia> outra = lerLinhas(*m_db, kIe, QStringLiteral("06/2001"));
    QCOMPARE(colunasPreenchidas(outra.first()), QStringLiteral("xxxxx"));
}

void TestDiaLinhas::limparEntradasDs_data()
{
    // Runs over the same three references as the exit clearing.
    limparSaidasDs_data();
}

void TestDiaLinhas::limparEntradasDs()
{
    QFETCH(QString, referencia);
    const Layout layout = layoutDaReferencia(*MesReferencia::fromMMAAAA(referencia));
    preencher(*m_db, referencia);
    LimparEntradasDS(*m_db, kIe, referencia);
    for (const LinhaDia &l : lerLinhas(*m_db, kIe, referencia)) {
        const bool entrada = faixaLado(layout, Lado::Entradas).contem(l.numero());
        // Entry lines keep only Contábil, and every other line keeps all five values.
        QCOMPARE(colunasPreenchidas(l), entrada ? QStringLiteral("x----") : QStringLiteral("xxxxx"));
    }
}

void TestDiaLinhas::totaisPorOrigem()
{
    const QString ref = QStringLiteral("03/2004");
    SincronizarLinhas(*m_db, kIe, ref);
    // Exit rows starting with 5 get Contábil 1 and Base 2, rows starting with 6 get Contábil 10
    // and Outros 0.5, and only 7900 gets Imposto 3.
    m_db->exec(QStringLiteral("update kaddia2 set vlcontabil = 1, vlbase = 2 where nrlinha like '5%'"));
    m_db->exec(QStringLiteral("update kaddia2 set vlcontabil = 10, vloutros = 0.5 where nrlinha like '6%'"));
    m_db->exec(QStringLiteral("update kaddia2 set vlimposto = 3 where nrlinha = '7900'"));
    const ModeloLinhas modelo = ModeloLinhas::ler(*m_db, MesReferencia(2004, 3));
    const QList<LinhaDia> saidas = lerLinhas(*m_db, kIe, ref, QStringLiteral("5100"), QStringLiteral("7900"));
    const TotaisLado t = totalizarLado(saidas, modelo.grupos(Lado::Saidas));
    // With 12 estado rows, estado is 12 × 1 = 12 and 12 × 2 = 24. With 11 fora rows, fora is 11 ×
    // 10 = 110 and 11 × 0.5 = 5.5. The exterior holds just 7900's 3, and the total adds the three
    // groups.
    QCOMPARE(t.estado, (SomaColunas{12, 24, 0, 0, 0}));
    QCOMPARE(t.fora, (SomaColunas{110, 0, 0, 0, 5.5}));
    QCOMPARE(t.exterior, (SomaColunas{0, 0, 3, 0, 0}));
    QCOMPARE(t.total, (SomaColunas{122, 24, 3, 0, 5.5}));

    // A layout without rows for operations abroad shows zeros in that row.
    m_db->exec(QStringLiteral("delete from defscfop where cdcfop_a like '7%'"));
    // With the 7xxx rows gone from defscfop, the model's exterior group has no rows.
    const ModeloLinhas semExterior = ModeloLinhas::ler(*m_db, MesReferencia(2004, 3));
    QCOMPARE(semExterior.grupos(Lado::Saidas).exterior, 0);
    SincronizarLinhas(*m_db, kIe, ref, semExterior);
    const QList<LinhaDia> restantes =
        lerLinhas(*m_db, kIe, ref, QStringLiteral("5100"), QStringLiteral("7900"));
    const TotaisLado s = totalizarLado(restantes, semExterior.grupos(Lado::Saidas));
    QCOMPARE(s.exterior, (SomaColunas{0, 0, 0, 0, 0}));
    QCOMPARE(s.total, (SomaColunas{122, 24, 0, 0, 5.5}));
    // The third label still reads "para o Exterior" even when that group has no rows.
    QCOMPARE(rotulosTotais(Lado::Saidas).at(2), QStringLiteral("para o Exterior"));
}

QTEST_GUILESS_MAIN(TestDiaLinhas)
#include "test_dia_linhas.moc"
