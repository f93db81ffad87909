// The time from a key press in a value cell of F_Dia's "Entradas" to the totals
// recomputed and the form drawn again: Enter taking a typed amount into its line,
// the declaration's calculated fields following, and a repaint, offscreen.

#include "prompter_silencioso.h"

#include "dia/forms/abrir_dia.h"
#include "dia/forms/dia.h"
#include "shell/ajuda.h"
#include "shell/documento_aberto.h"
#include "shell/forms/db_grid.h"
#include "store/database.h"
#include "support/registros.h"
#include "support/registros_dia.h"
#include "support/temp_root.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>

using namespace diads;
using namespace diads::dia;

namespace {

void BM_TeclaNaCelulaAteOsTotaisNaTela(benchmark::State &state)
{
    // The VRTE for 200403 is written inside a scope, so that Database is closed before the form
    // opens the folder.
    test::TempRoot root;
    root.createDataFolder();
    {
        store::Database db(root.dataFolder());
        test::gravarVrte(db, QStringLiteral("200403"), 2.0);
    }
    bench::PrompterSilencioso prompter;
    DocumentoAberto documento;
    Ajuda ajuda;
    std::unique_ptr<TF_Dia> form = novoFormularioDia(documento, ajuda, prompter, test::kIe);
    documento.abrir(*form, test::kIe, QStringLiteral("Padaria Pão Quente ME"));
    form->show();
    form->activateWindow();
    // Key events go to QApplication::focusWidget(), so the run stops here unless the window is
    // active.
    if (!QTest::qWaitForWindowActive(form.get())) {
        state.SkipWithError("the window did not become active");
        return;
    }
    form->abrirReferencia(QStringLiteral("03/2004"));
    // The radio button is clicked, the form moves to Entradas, and the current cell is placed on
    // row 0 in the Contabil column.
    form->findChild<QRadioButton *>(QStringLiteral("DBRdG_TpDia_0"))->click();
    form->mudarPagina(PaginaDia::Entradas);
    auto *grade = form->findChild<forms::DbGrid *>(QStringLiteral("Grade1"));
    grade->setCurrentIndex(grade->gridModel().index(0, int(ColunaLinha::Contabil)));

    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The typed amounts run from "100,5" (n = 0) to "999,5" (n = 899) and then start again.
        const QString valor = QString::number(100 + n++ % 900) + QStringLiteral(",5");
        // The characters are typed while timing is paused. Only Enter and the repaint are
        // measured.
        for (const QChar c : valor)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        state.ResumeTiming();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        form->repaint();
    }
    // After the loop, the grid must have a pending post and row 0 must hold a VLCONTABIL.
    // Otherwise the run is marked failed.
    if (!grade->postPending() || grade->record(0).isNull(u"VLCONTABIL"))
        state.SkipWithError("the typed amount was not taken");
}
BENCHMARK(BM_TeclaNaCelulaAteOsTotaisNaTela)->Unit(benchmark::kMillisecond);

} // namespace
