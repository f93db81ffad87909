/*
 * Exercises DocumentoAberto, the context that holds the single open document form together with
 * its taxpayer's inscrição, company name and reference. abrir hands over the form and the
 * taxpayer, and referenciaAberta then sets the reference and enables the items. fecharDocumento
 * and fecharExigindoNenhum ask the form to close; only when it does close does the context forget
 * everything and emit alterado. FakeDocumentForm records each close request in closes, together
 * with the posting flag passed to it. It can refuse by staying open or by throwing a UserError.
 */
#include "fake_document_form.h"
#include "shell/documento_aberto.h"

#include <QSignalSpy>
#include <QTest>

using namespace diads;
using diads::test::FakeDocumentForm;

class TestDocumentoAberto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void handOverShowsTaxpayerAndReference();
    void fecharDocumentoClosesAndForgets_data();
    void fecharDocumentoClosesAndForgets();
    void refusedCloseKeepsDocumentAndStatus_data();
    void refusedCloseKeepsDocumentAndStatus();
    void formWithoutRecordIsNotOpen();
    void guardWithoutDocument();
};

namespace {
// Opens the standard test document: the taxpayer first, then the reference that the form's exit
// rule would report.
void abrirDocumento(DocumentoAberto &ctx, FakeDocumentForm &form)
{
    ctx.abrir(form, QStringLiteral("082.123.45-6"), QStringLiteral("Torrefação A & B Ltda"));
    ctx.referenciaAberta(QStringLiteral("05/2004"));
}
} // namespace

void TestDocumentoAberto::handOverShowsTaxpayerAndReference()
{
    DocumentoAberto ctx;
    // A fresh context posts pending edits on close by default.
    QVERIFY(ctx.gravarAoFechar());
    ctx.fecharDocumento(); // leaves FechandoDocumento set, as after any close
    QVERIFY(ctx.fechandoDocumento());

    FakeDocumentForm form(TipoDocumento::Dia);
    ctx.abrir(form, QStringLiteral("082.123.45-6"), QStringLiteral("Torrefação A & B Ltda"));
    // abrir clears the closing flag left by the earlier close.
    QVERIFY(!ctx.fechandoDocumento());
    QCOMPARE(ctx.inscEst(), QStringLiteral("082.123.45-6"));
    QCOMPARE(ctx.razSoc(), QStringLiteral("Torrefação A & B Ltda"));
    // Until the form's exit rule has opened the record, the reference and items stay off.
    QVERIFY(ctx.dtRef().isEmpty());
    QVERIFY(!ctx.itensHabilitados());

    ctx.referenciaAberta(QStringLiteral("05/2004"));
    QCOMPARE(ctx.dtRef(), QStringLiteral("05/2004"));
    QVERIFY(ctx.itensHabilitados());
    QVERIFY(ctx.documentoAberto());
    QCOMPARE(ctx.formulario(), &form);
}

void TestDocumentoAberto::fecharDocumentoClosesAndForgets_data()
{
    QTest::addColumn<bool>("gravar");
    QTest::newRow("posting pending edits") << true;
    QTest::newRow("deleted document, nothing posted") << false;
}

void TestDocumentoAberto::fecharDocumentoClosesAndForgets()
{
    QFETCH(bool, gravar);
    DocumentoAberto ctx;
    FakeDocumentForm form(TipoDocumento::Cafe);
    abrirDocumento(ctx, form);
    // gravarAoFechar sets the flag passed to the form's close, so the recorded close must carry
    // the same value.
    ctx.setGravarAoFechar(gravar);
    QSignalSpy alterado(&ctx, &DocumentoAberto::alterado);

    ctx.fecharDocumento();

    QCOMPARE(form.closes, QList<bool>{gravar});
    QVERIFY(!ctx.formulario());
    QVERIFY(!ctx.documentoAberto());
    QVERIFY(ctx.inscEst().isEmpty());
    QVERIFY(ctx.razSoc().isEmpty());
    QVERIFY(ctx.dtRef().isEmpty());
    QVERIFY(!ctx.itensHabilitados());
    QVERIFY(ctx.fechandoDocumento());
    // At least one alterado emission must follow the close so that listeners can clear what they
    // show. The exact count is left open.
    QVERIFY(!alterado.isEmpty());

    // Nothing left to close: a second close does not reach the form again.
    ctx.fecharDocumento();
    QCOMPARE(form.closes.size(), 1);
}

void TestDocumentoAberto::refusedCloseKeepsDocumentAndStatus_data()
{
    QTest::addColumn<bool>("withError");
    QTest::newRow("table stays active") << false;
    QTest::newRow("posting refused with a message") << true;
}

void TestDocumentoAberto::refusedCloseKeepsDocumentAndStatus()
{
    QFETCH(bool, withError);
    DocumentoAberto ctx;
    FakeDocumentForm form(TipoDocumento::Dia);
    abrirDocumento(ctx, form);
    // withError picks the kind of refusal: a UserError thrown from the form's close, or a form
    // that simply stays open.
    if (withError)
        form.refusal = UserError(QStringLiteral("Erro!"), QStringLiteral("Valor inválido"));
    else
        form.staysOpen = true;

    // A thrown refusal passes through fecharExigindoNenhum to the caller, while a form that stays
    // open is reported as false.
    if (withError)
        QVERIFY_THROWS_EXCEPTION(UserError, ctx.fecharExigindoNenhum());
    else
        QVERIFY(!ctx.fecharExigindoNenhum());

    // The document is still there, with its taxpayer shown and its items usable.
    QVERIFY(ctx.documentoAberto());
    QCOMPARE(ctx.formulario(), &form);
    QCOMPARE(ctx.inscEst(), QStringLiteral("082.123.45-6"));
    QCOMPARE(ctx.razSoc(), QStringLiteral("Torrefação A & B Ltda"));
    QCOMPARE(ctx.dtRef(), QStringLiteral("05/2004"));
    QVERIFY(ctx.itensHabilitados());

    // Once the problem is gone, the next close succeeds.
    form.refusal.reset();
    form.staysOpen = false;
    QVERIFY(ctx.fecharExigindoNenhum());
    QVERIFY(!ctx.formulario());
}

void TestDocumentoAberto::formWithoutRecordIsNotOpen()
{
    // A form whose reference was refused exists without an active table.
    DocumentoAberto ctx;
    FakeDocumentForm form(TipoDocumento::DsMee);
    // active false stands for a form without an active table, so documentoAberto is false even
    // though a form is held.
    form.active = false;
    ctx.abrir(form, QStringLiteral("082.123.45-6"), QStringLiteral("Empresa"));
    QVERIFY(!ctx.documentoAberto());

    // Such a form is still closed with posting set to true, and the context forgets both the form
    // and the taxpayer.
    QVERIFY(ctx.fecharExigindoNenhum());
    QCOMPARE(form.closes, QList<bool>{true});
    QVERIFY(!ctx.formulario());
    QVERIFY(ctx.inscEst().isEmpty());
}

void TestDocumentoAberto::guardWithoutDocument()
{
    // With nothing open, requiring no document succeeds at once and still sets the closing flag.
    DocumentoAberto ctx;
    QVERIFY(ctx.fecharExigindoNenhum());
    QVERIFY(ctx.fechandoDocumento());
    QVERIFY(!ctx.itensHabilitados());
}

QTEST_GUILESS_MAIN(TestDocumentoAberto)
#include "test_documento_aberto.moc"
