/*
 * Tests PreenchimentoDua, the filling state that the DUA window reads through preenchimento(),
 * along with the free functions that check and format a Dua, all without widgets. Each exit method
 * (sairValor, sairReferencia, sairVencimento, sairIdentificacao) either stores a normalized value
 * or throws UserError, and mensagemDe turns that error into its text or an empty string.
 * verificarImpressao runs its checks and rewrites the reference and due date only when all of them
 * pass. daLinha builds a filling from a line of another document, checking it first and locking
 * every box except a few. Each test runs with the clock fixed to the same day.
 */
#include "core/clock.h"
#include "core/user_error.h"
#include "dua/formatos_dua.h"
#include "dua/preenchimento_dua.h"
#include "reports/recording_canvas.h"
#include "support/fake_prompter.h"

#include <QTest>

using namespace diads;
using namespace diads::dua;

namespace {

// One taxpayer and two municipalities, without tables.
TabelasDua tabelas()
{
    TabelasDua t;
    Contribuinte c = Contribuinte::novo();
    c.nrInscEst = QStringLiteral("123.456.78-9");
    c.dsRazaoSoc = QStringLiteral("Comércio Exemplo Ltda");
    c.dsEndereco = QStringLiteral("Rua das Flores, 10");
    c.cdMunicip = QStringLiteral("00002");
    c.nrTelefone = QStringLiteral("2733334444");
    t.contribuintes << c;
    // Two municipalities let a choice be seen to change the code: 00001 gives 12345 and 00002
    // gives 54321.
    t.municipios << Municipio{QStringLiteral("00001"), QStringLiteral("Águas Claras"), QStringLiteral("VR"),
                              QStringLiteral("12345")}
                 << Municipio{QStringLiteral("00002"), QStringLiteral("Porto Alto"), QStringLiteral("VR"),
                              QStringLiteral("54321")};
    t.receitas << dia::CodigoReceita{QStringLiteral("1013"), QStringLiteral("ICMS")}
               << dia::CodigoReceita{QStringLiteral("1210"), QStringLiteral("ICMS FUNRES")};
    return t;
}

// A DUA every print check accepts.
Dua duaValido()
{
    Dua d;
    d.razaoSocial = QStringLiteral("Comércio Exemplo Ltda");
    d.endereco = QStringLiteral("Rua das Flores, 10");
    d.cdMunicipio = QStringLiteral("00002");
    d.municipio = QStringLiteral("Porto Alto");
    d.uf = QStringLiteral("VR");
    d.telefone = QStringLiteral("2733334444");
    d.referencia = QStringLiteral("03/2004");
    d.vencimento = QStringLiteral("10/04/2004");
    d.tipo = QStringLiteral("3");
    d.identificacao = QStringLiteral("123456789");
    // Code 1013 takes no FUNRES and funres is left null here, so any FUNRES value makes this DUA
    // invalid.
    d.codigoReceita = QStringLiteral("1013");
    d.codigoMunicipio = QStringLiteral("54321");
    d.receita = Money(100.0);
    return d;
}

// The default code 1210 takes FUNRES, so its FUNRES box stays open; passing 1013 instead closes
// it.
dia::DadosDua linha(const QString &codigo = QStringLiteral("1210"))
{
    return dia::DadosDua{QStringLiteral("123.456.78-9"), QStringLiteral("03/2004"), 1500.5, codigo,
                         QStringLiteral("10/04/2004")};
}

// Runs acao and returns the text of the UserError it throws, or an empty string if it returns
// normally. Any other exception is not caught.
QString mensagemDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const UserError &e) {
        return e.text();
    }
    return {};
}

} // namespace

class TestPreenchimentoDua : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every test sees the same today, and cleanup restores the clock so it does not carry over.
    void init() { diads::clock().setToday(QDate(2004, 5, 10)); }
    void cleanup() { diads::clock().reset(); }

    void printChecksInOrder_data();
    void printChecksInOrder();
    void printRewritesReferenceAndDate();
    void funresOnlyWithItsCodes_data();
    void funresOnlyWithItsCodes();
    void totalOfTheAmounts();
    void amountExits_data();
    void amountExits();
    void referenceExit_data();
    void referenceExit();
    void dueDateWindow_data();
    void dueDateWindow();
    void identificationExit_data();
    void identificationExit();
    void openingChecksOfALine_data();
    void openingChecksOfALine();
    void lineFillsAndLocks();
    void choosingATaxpayer();
    void printedMessageOnlyAfterTheJob();
    void telephoneAndIdentificationFormats_data();
    void telephoneAndIdentificationFormats();
};

// Each row breaks one thing in duaValido and names the message that must result; an empty message
// means the print check passes. Rows are grouped by check, numbered as the comments show.
void TestPreenchimentoDua::printChecksInOrder_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("valid") << ""
                           << ""
                           << "";
    // 1: the empty boxes, in order.
    QTest::newRow("razao social") << "razaoSocial"
                                  << "  "
                                  << "Preencha a Razão Social";
    QTest::newRow("endereco") << "endereco"
                              << ""
                              << "Preencha o Endereço";
    QTest::newRow("municipio") << "cdMunicipio"
                               << ""
                               << "Preencha o Municipio";
    QTest::newRow("uf") << "uf"
                        << ""
                        << "Preencha a UF";
    // The reference's empty mask, with the slash kept and the digits blank, counts as not filled,
    // as do the two spaces given for the company name.
    QTest::newRow("referencia") << "referencia"
                                << "  /    "
                                << "Preencha a Referência";
    QTest::newRow("vencimento") << "vencimento"
                                << "  /  /    "
                                << "Preencha a data de vencimento";
    QTest::newRow("tipo") << "tipo"
                          << ""
                          << "Preencha o Tipo";
    QTest::newRow("identificacao") << "identificacao"
                                   << " "
                                   << "Preencha a Identificação";
    QTest::newRow("codigo receita") << "codigoReceita"
                                    << ""
                                    << "Preecha o Código de Receita";
    QTest::newRow("codigo municipio") << "codigoMunicipio"
                                      << ""
                                      << "Preencha o Código do Municipio";
    // 2: the reference.
    QTest::newRow("month 13") << "referencia"
                              << "13/2004"
                              << "Referência Invalida";
    // A year of 1989 is refused even though its month is valid.
    QTest::newRow("year 1989") << "referencia"
                               << "12/1989"
                               << "Referência Invalida";
    // 3: the due date.
    QTest::newRow("not a date") << "vencimento"
                                << "31/02/2004"
                                << "Data de Vencimento Inválida";
    // For reference 03/2004 the due date may not fall before that month: 28/02/2004 fails with its
    // own message, while 01/03/2004 passes.
    QTest::newRow("before the month") << "vencimento"
                                      << "28/02/2004"
                                      << "Data de Vencimento deve ser maior ou igual a data de referência";
    QTest::newRow("first day of the month") << "vencimento"
                                            << "01/03/2004"
                                            << "";
    // For reference 03/2004 the accepted range ends on 30/09/2004, and the next day, 01/10/2004,
    // is refused.
    QTest::newRow("last day of the window") << "vencimento"
                                            << "30/09/2004"
                                            << "";
    QTest::newRow("after the window") << "vencimento"
                                      << "01/10/2004"
                                      << "Data de Vencimento Inválida";
    // 4: the type.
    QTest::newRow("type 5") << "tipo"
                            << "5"
                            << "O tipo de Identificação deve ser 1,2,3 ou 4";
    // 5: digits only, before the check digits (a CPF with a blank).
    QTest::newRow("cpf with a blank") << "cpf"
                                      << "111444777 5"
                                      << "Identificação Inválida";
    // 6: the check of the type.
    QTest::newRow("cpf") << "cpf"
                         << "11144477734"
                         << "CPF da Identificação inválido";
    // 11144477735 passes the CPF check digits, while 11144477734, one off in the last digit,
    // fails. The row's field name decides the type: 1 for cpf, 2 for cgc.
    QTest::newRow("cpf valid") << "cpf"
                               << "11144477735"
                               << "";
    QTest::newRow("cgc") << "cgc"
                         << "11222333000182"
                         << "CGC da Identificação inválido";
    QTest::newRow("cgc valid") << "cgc"
                               << "11222333000181"
                               << "";
    QTest::newRow("ie") << "identificacao"
                        << "123456788"
                        << "Inscrição Estadual da Identificação inválida";
    // Type 4 is accepted with no check-digit test, so any digits pass.
    QTest::newRow("renavam has no check") << "renavam"
                                          << "12345"
                                          << "";
    // 7: FUNRES with a code that takes none.
    QTest::newRow("funres on 101-3") << "funres"
                                     << "10"
                                     << "Código de Receita Inválido para preenchimento do FUNRES";
    // 8: the amount.
    QTest::newRow("no amount") << "receita"
                               << ""
                               << "Preencha o valor da Receita";
    // A zero amount counts as filled; only a null Money(), built here from empty text, is treated
    // as missing.
    QTest::newRow("zero amount is filled") << "receita"
                                           << "0"
                                           << "";
    // A credit above the amounts leaves nothing to pay.
    QTest::newRow("negative total") << "credito"
                                    << "100,01"
                                    << "O Total a Recolher não pode ser negativo!";
}

// Applies the row's value to a copy of duaValido, using a table of pointers to its text fields.
// The pseudo-fields cpf, cgc and renavam also set the matching type, and the amount fields parse
// the text. After a refusal the reference must be unchanged, so a refused DUA is not rewritten.
void TestPreenchimentoDua::printChecksInOrder()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    Dua d = duaValido();
    const QHash<QString, QString *> textos = {{"razaoSocial", &d.razaoSocial},
                                              {"endereco", &d.endereco},
                                              {"cdMunicipio", &d.cdMunicipio},
                                              {"uf", &d.uf},
                                              {"referencia", &d.referencia},
                                              {"vencimento", &d.vencimento},
                                              {"tipo", &d.tipo},
                                              {"identificacao", &d.identificacao},
                                              {"codigoReceita", &d.codigoReceita},
                                              {"codigoMunicipio", &d.codigoMunicipio}};
    if (textos.contains(campo)) {
        *textos.value(campo) = valor;
    } else if (campo == "cpf" || campo == "cgc" || campo == "renavam") {
        // Maps each pseudo-field to its type code: cpf 1, cgc 2, renavam 4. The ie row keeps
        // duaValido's type 3.
        d.tipo = campo == "cpf" ? "1" : campo == "cgc" ? "2" : "4";
        d.identificacao = valor;
    } else if (campo == "funres") {
        // Rows for the amount fields must hold numbers parseMoney accepts, because its result is
        // dereferenced.
        d.funres = Money(*parseMoney(valor));
    } else if (campo == "receita") {
        d.receita = valor.isEmpty() ? Money() : Money(*parseMoney(valor));
    } else if (campo == "credito") {
        // With a receita of 100,00, a credit of 100,01 leaves a total of -0,01, which is refused.
        d.credito = Money(*parseMoney(valor));
    }
    const Dua antes = d;
    QCOMPARE(mensagemDe([&] { verificarImpressao(d); }), mensagem);
    if (!mensagem.isEmpty())
        QCOMPARE(d.referencia, antes.referencia);
}

// A passing print rewrites a loosely typed reference and date in full form: " 3/04  " becomes
// 03/2004 and " 5/ 4/04" becomes 05/04/2004, with day and month padded by zeros and the two-digit
// year widened. The total is recomputed too: 100 + 20 = 120,00.
void TestPreenchimentoDua::printRewritesReferenceAndDate()
{
    Dua d = duaValido();
    d.referencia = QStringLiteral(" 3/04  ");
    d.vencimento = QStringLiteral(" 5/ 4/04");
    d.multas = Money(20.0);
    verificarImpressao(d);
    QCOMPARE(d.referencia, QStringLiteral("03/2004"));
    QCOMPARE(d.vencimento, QStringLiteral("05/04/2004"));
    QCOMPARE(valorDua(d.total), QStringLiteral("120,00"));
}

// 1210 and 121-0 give the same answer, so the dash before the check digit is ignored. 170-8 is
// named as the last code that takes FUNRES.
void TestPreenchimentoDua::funresOnlyWithItsCodes_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("funres");
    QTest::newRow("121-0") << "1210" << true;
    QTest::newRow("121-0 as shown") << "121-0" << true;
    QTest::newRow("170-8, the last") << "1708" << true;
    QTest::newRow("101-3") << "1013" << false;
    // Pieces of the list's text are not codes.
    QTest::newRow("part of a code") << "210" << false;
    QTest::newRow("across two codes") << "0 12" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPreenchimentoDua::funresOnlyWithItsCodes()
{
    QFETCH(QString, codigo);
    QFETCH(bool, funres);
    QCOMPARE(codigoFunres(codigo), funres);
    Dua d = duaValido();
    d.codigoReceita = codigo;
    d.funres = Money(5.0);
    // The print check is compared only for codes of 4 or 5 characters; shorter codes are judged by
    // codigoFunres alone.
    if (codigo.size() == 4 || codigo.size() == 5)
        QCOMPARE(mensagemDe([&] { verificarImpressao(d); }).isEmpty(), funres);
}

// Each exit stores its amount and recomputes the total: 1000 + 20 + 5 + 0 - 100 = 925,00, and "20"
// is stored as 20,00. Clearing the credit with empty text makes it null rather than zero, and the
// total rises to 1.025,00.
void TestPreenchimentoDua::totalOfTheAmounts()
{
    PreenchimentoDua p(tabelas());
    p.sairValor(CampoDua::Receita, QStringLiteral("1.000,00"));
    p.sairValor(CampoDua::Multas, QStringLiteral("20"));
    p.sairValor(CampoDua::Juros, QStringLiteral("5,00"));
    p.sairValor(CampoDua::Atualizacao, QStringLiteral("0"));
    p.sairValor(CampoDua::Credito, QStringLiteral("100,00"));
    QCOMPARE(valorDua(p.dua().total), QStringLiteral("925,00"));
    QCOMPARE(valorDua(p.dua().multas), QStringLiteral("20,00"));
    QCOMPARE(valorDua(p.dua().atualizacao), QStringLiteral("0,00"));
    p.sairValor(CampoDua::Credito, QString());
    QCOMPARE(valorDua(p.dua().total), QStringLiteral("1.025,00"));
    QVERIFY(p.dua().credito.isNull());
}

// gravado is the stored juros after the exit, starting from 7,00. Extra decimals are reduced to
// two, blank text clears the value to null (shown as empty), and letters or a minus sign throw and
// leave 7,00 in place.
void TestPreenchimentoDua::amountExits_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("thousands") << "1.234.567,891"
                               << ""
                               << "1.234.567,89";
    QTest::newRow("blank") << "   "
                           << ""
                           << "";
    QTest::newRow("letters") << "12a"
                             << "Formato Numérico Inválido"
                             << "7,00";
    QTest::newRow("negative") << "-1,00"
                              << "Os campos não podem ter valores negativos!"
                              << "7,00";
}

void TestPreenchimentoDua::amountExits()
{
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    PreenchimentoDua p(tabelas());
    p.sairValor(CampoDua::Juros, QStringLiteral("7"));
    QCOMPARE(mensagemDe([&] { p.sairValor(CampoDua::Juros, texto); }), mensagem);
    QCOMPARE(valorDua(p.dua().juros), gravado);
}

// Starting from 01/2004: a two-digit year widens to 2004 and trailing blanks are dropped, an empty
// mask clears the reference, and a bad month throws while keeping 01/2004.
void TestPreenchimentoDua::referenceExit_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("MM/AAAA") << "03/2004"
                             << ""
                             << "03/2004";
    QTest::newRow("two-digit year") << "03/04  "
                                    << ""
                                    << "03/2004";
    QTest::newRow("blank") << "  /    "
                           << ""
                           << "";
    QTest::newRow("month 13") << "13/2004"
                              << "Referência Inválida"
                              << "01/2004";
}

void TestPreenchimentoDua::referenceExit()
{
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    PreenchimentoDua p(tabelas());
    // Setting a known value first shows whether a refused exit keeps the previous reference.
    p.sairReferencia(QStringLiteral("01/2004"));
    QCOMPARE(mensagemDe([&] { p.sairReferencia(texto); }), mensagem);
    QCOMPARE(p.dua().referencia, gravado);
}

// The exit applies a due-date window against the reference set just before; with no reference, any
// real date is taken. A date before the reference month gets the general "Inválida" message here,
// not the print check's longer one. On refusal the due date is left empty rather than keeping the
// typed text.
void TestPreenchimentoDua::dueDateWindow_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QString>("vencimento");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("first day") << "03/2004"
                               << "01/03/2004"
                               << ""
                               << "01/03/2004";
    QTest::newRow("last day") << "03/2004"
                              << "30/09/2004"
                              << ""
                              << "30/09/2004";
    QTest::newRow("after") << "03/2004"
                           << "01/10/2004"
                           << "Data de Vencimento Inválida"
                           << "";
    QTest::newRow("before") << "03/2004"
                            << "28/02/2004"
                            << "Data de Vencimento Inválida"
                            << "";
    QTest::newRow("no reference") << "  /    "
                                  << "28/02/2004"
                                  << ""
                                  << "28/02/2004";
    QTest::newRow("not a date") << "03/2004"
                                << "32/03/2004"
                                << "Data de Vencimento Inválida"
                                << "";
    QTest::newRow("two-digit year") << "03/2004"
                                    << "15/04/04  "
                                    << ""
                                    << "15/04/2004";
}

void TestPreenchimentoDua::dueDateWindow()
{
    QFETCH(QString, referencia);
    QFETCH(QString, vencimento);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    PreenchimentoDua p(tabelas());
    p.sairReferencia(referencia);
    QCOMPARE(mensagemDe([&] { p.sairVencimento(vencimento); }), mensagem);
    QCOMPARE(p.dua().vencimento, gravado);
}

// The exit checks the identification against the chosen type and stores it only if it passes. A
// refused text leaves the field empty, and blank text is stored without any check.
void TestPreenchimentoDua::identificationExit_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("cpf") << "1"
                         << "11144477734"
                         << "CPF Inválido";
    QTest::newRow("cgc") << "2"
                         << "11222333000182"
                         << "GCG Inválido";
    QTest::newRow("ie") << "3"
                        << "123456788"
                        << "Inscrição Estadual Inválida";
    QTest::newRow("ie valid") << "3"
                              << "123456789"
                              << "";
    QTest::newRow("blank is not checked") << "1"
                                          << "   "
                                          << "";
}

void TestPreenchimentoDua::identificationExit()
{
    QFETCH(QString, tipo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    PreenchimentoDua p(tabelas());
    // The type must be chosen first, because it decides which check the exit runs.
    p.escolherTipo(tipo);
    QCOMPARE(mensagemDe([&] { p.sairIdentificacao(texto); }), mensagem);
    QCOMPARE(p.dua().identificacao, mensagem.isEmpty() ? texto : QString());
}

// daLinha checks the line before building anything. A missing due date is reported before a
// missing code, and a missing code before a zero amount, as the first two rows show. Unlike the
// print check, it refuses a zero amount.
void TestPreenchimentoDua::openingChecksOfALine_data()
{
    QTest::addColumn<QString>("vencimento");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no due date") << "  /  /    "
                                 << "" << 0.0 << "Preencha a Data de Vencimento";
    QTest::newRow("no code") << "10/04/2004"
                             << "" << 0.0 << "Preencha o Código de Receita";
    QTest::newRow("zero amount") << "10/04/2004"
                                 << "1013" << 0.0 << "Preencha o valor da Receita";
    QTest::newRow("not a date") << "31/04/2004"
                                << "1013" << 10.0 << "Data de Vancimetno Inválida";
    // 29/02/2004 is a real date, but it lies before the reference month 03/2004.
    QTest::newRow("before the month")
        << "29/02/2004"
        << "1013" << 10.0 << "A data de Vencimento tem que ser maior ou igual a referêcia do documetno";
    QTest::newRow("accepted") << "01/03/2004"
                              << "1013" << 10.0 << "";
}

void TestPreenchimentoDua::openingChecksOfALine()
{
    QFETCH(QString, vencimento);
    QFETCH(QString, codigo);
    QFETCH(double, valor);
    QFETCH(QString, mensagem);
    const dia::DadosDua dados{QStringLiteral("123.456.78-9"), QStringLiteral("03/2004"), valor, codigo,
                              vencimento};
    QCOMPARE(mensagemDe([&] { PreenchimentoDua::daLinha(tabelas(), dados); }), mensagem);
}

// The line fills the DUA from the taxpayer found by its registration: name, municipality and its
// code, type 3 with the registration's digits as identification, and the amount as both receita
// and total.
void TestPreenchimentoDua::lineFillsAndLocks()
{
    PreenchimentoDua p = PreenchimentoDua::daLinha(tabelas(), linha());
    const Dua &d = p.dua();
    QCOMPARE(d.razaoSocial, QStringLiteral("Comércio Exemplo Ltda"));
    QCOMPARE(d.municipio, QStringLiteral("Porto Alto"));
    QCOMPARE(d.codigoMunicipio, QStringLiteral("54321"));
    QCOMPARE(d.tipo, QStringLiteral("3"));
    QCOMPARE(d.identificacao, QStringLiteral("123456789"));
    QCOMPARE(valorDua(d.receita), QStringLiteral("1.500,50"));
    QCOMPARE(valorDua(d.total), QStringLiteral("1.500,50"));

    const QList<CampoDua> abertos = {CampoDua::DocumentoDebito, CampoDua::Multas,      CampoDua::Juros,
                                     CampoDua::Atualizacao,     CampoDua::Informacoes, CampoDua::Funres};
    // Steps through the enum by integer from RazaoSocial to Funres and expects editavel to be true
    // exactly for the fields listed in abertos.
    for (int c = int(CampoDua::RazaoSocial); c <= int(CampoDua::Funres); ++c)
        QCOMPARE(p.editavel(CampoDua(c)), abertos.contains(CampoDua(c)));
    QVERIFY(!PreenchimentoDua::daLinha(tabelas(), linha(QStringLiteral("1013"))).editavel(CampoDua::Funres));

    // Typing into a locked box changes nothing.
    p.digitarRazaoSocial(QStringLiteral("Outro"));
    p.sairReferencia(QStringLiteral("04/2004"));
    p.sairVencimento(QStringLiteral("20/04/2004"));
    p.sairValor(CampoDua::Receita, QStringLiteral("1,00"));
    p.sairValor(CampoDua::Credito, QStringLiteral("1,00"));
    p.escolherCodigoReceita(QStringLiteral("1013"));
    p.escolherTipo(QStringLiteral("1"));
    p.escolherMunicipio(QStringLiteral("00001"));
    p.escolherContribuinte(QStringLiteral("123.456.78-9"));
    QCOMPARE(p.dua().razaoSocial, QStringLiteral("Comércio Exemplo Ltda"));
    QCOMPARE(p.dua().referencia, QStringLiteral("03/2004"));
    QCOMPARE(p.dua().vencimento, QStringLiteral("10/04/2004"));
    QCOMPARE(p.dua().codigoReceita, QStringLiteral("1210"));
    QCOMPARE(p.dua().tipo, QStringLiteral("3"));
    QCOMPARE(p.dua().municipio, QStringLiteral("Porto Alto"));
    QVERIFY(p.dua().credito.isNull());

    // The open boxes still work: 1500,50 + 10 = 1.510,50, with the FUNRES of 75,03 left out of the
    // total, and the debit document is cut to its first 12 characters.
    p.sairValor(CampoDua::Multas, QStringLiteral("10"));
    p.sairValor(CampoDua::Funres, QStringLiteral("75,03"));
    p.digitarDocumentoDebito(QStringLiteral("1234567890123"));
    QCOMPARE(valorDua(p.dua().total), QStringLiteral("1.510,50"));
    QCOMPARE(p.dua().documentoDebito, QStringLiteral("123456789012"));
    // The edited line must pass the print check without throwing.
    p.verificarImpressao();
}

// Choosing a taxpayer copies address, UF and telephone, and sets type 3 with the registration's
// digits, replacing the type chosen before.
void TestPreenchimentoDua::choosingATaxpayer()
{
    PreenchimentoDua p(tabelas());
    p.escolherTipo(QStringLiteral("1"));
    p.escolherContribuinte(QStringLiteral("123.456.78-9"));
    QCOMPARE(p.dua().endereco, QStringLiteral("Rua das Flores, 10"));
    QCOMPARE(p.dua().uf, QStringLiteral("VR"));
    QCOMPARE(p.dua().telefone, QStringLiteral("2733334444"));
    QCOMPARE(p.dua().tipo, QStringLiteral("3"));
    QCOMPARE(p.dua().identificacao, QStringLiteral("123456789"));
    p.escolherMunicipio(QStringLiteral("00001"));
    QCOMPARE(p.dua().codigoMunicipio, QStringLiteral("12345"));
    // An unknown municipality code empties the municipality, UF and code rather than keeping the
    // previous values.
    p.escolherMunicipio(QStringLiteral("99999"));
    QVERIFY(p.dua().municipio.isEmpty() && p.dua().uf.isEmpty() && p.dua().codigoMunicipio.isEmpty());
}

// imprimir runs the print check before touching the canvas or the prompter, so a blank filling
// throws with nothing recorded and nothing shown. A valid filling records a whole job ending in
// EndJob and reports success exactly once.
void TestPreenchimentoDua::printedMessageOnlyAfterTheJob()
{
    test::FakePrompter prompter;
    reports::RecordingCanvas canvas;
    PreenchimentoDua p(tabelas());
    QCOMPARE(mensagemDe([&] { p.imprimir(canvas, prompter); }), QStringLiteral("Preencha a Razão Social"));
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(canvas.items().isEmpty());

    PreenchimentoDua cheia = PreenchimentoDua::daLinha(tabelas(), linha());
    cheia.imprimir(canvas, prompter);
    QCOMPARE(prompter.messages,
             QStringList{QStringLiteral("Information|Atenção|Dua Impresso corretamente!")});
    QCOMPARE(canvas.items().last().kind, reports::RecordingCanvas::Kind::EndJob);
}

// Telephones are formatted by digit count: 10 digits as (2)4-4, 11 as (3)4-4, 8 as 4-4, other
// lengths unchanged, and blanks as empty. Identifications are formatted by type: CPF 3.3.3-2, CGC
// 2.3.3/4-2, state registration 3.3.2-1, and type 4 unchanged.
void TestPreenchimentoDua::telephoneAndIdentificationFormats_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("impresso");
    QTest::newRow("phone 10 digits") << "2733334444"
                                     << ""
                                     << "(27)3333-4444";
    QTest::newRow("phone 11 digits") << "02733334444"
                                     << ""
                                     << "(027)3333-4444";
    QTest::newRow("phone 8 digits") << "33334444"
                                    << ""
                                    << "3333-4444";
    QTest::newRow("phone 5 digits") << "33344"
                                    << ""
                                    << "33344";
    QTest::newRow("phone blank") << "          "
                                 << ""
                                 << "";
    QTest::newRow("cpf") << "11144477735"
                         << "1"
                         << "111.444.777-35";
    QTest::newRow("cgc") << "11222333000181"
                         << "2"
                         << "11.222.333/0001-81";
    QTest::newRow("ie") << "123456789"
                        << "3"
                        << "123.456.78-9";
    QTest::newRow("renavam") << "12345"
                             << "4"
                             << "12345";
}

void TestPreenchimentoDua::telephoneAndIdentificationFormats()
{
    QFETCH(QString, entrada);
    QFETCH(QString, tipo);
    QFETCH(QString, impresso);
    // An empty type marks a telephone row. These pass through telefoneDigitado first, so the blank
    // row checks both functions together.
    if (tipo.isEmpty())
        QCOMPARE(telefoneImpresso(telefoneDigitado(entrada)), impresso);
    else
        QCOMPARE(identificacaoImpressa(tipo, entrada), impresso);
}

// Runs without a GUI application, since these tests create no widgets.
QTEST_GUILESS_MAIN(TestPreenchimentoDua)
#include "test_preenchimento_dua.moc"
