/*
 * Table-driven checks of the identification helpers. Masked text is first reduced by a digitos*
 * function and then judged by the matching validator, so both steps are covered together. Further
 * tables cover the mod-11 check digit, RENAVAM length, formatting of a state inscription, and the
 * message and input mask used for each identification type of a DUA.
 */
#include "registry/identificacao.h"

#include <QTest>

using namespace diads;

// Lets addColumn and QFETCH carry the enum as test data in dua_data and dua.
Q_DECLARE_METATYPE(diads::TipoIdentificacao)

class TestIdentificacao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modulo11_data();
    void modulo11();
    void inscricao_data();
    void inscricao();
    void cpf_data();
    void cpf();
    void cnpj_data();
    void cnpj();
    void renavam_data();
    void renavam();
    void extraction_data();
    void extraction();
    void inscricaoFormatada_data();
    void inscricaoFormatada();
    void dua_data();
    void dua();
};

void TestIdentificacao::modulo11_data()
{
    QTest::addColumn<int>("soma");
    QTest::addColumn<int>("digito");
    // Worked numbers: 22 % 11 = 0 and 12 % 11 = 1 both give 0, 156 % 11 = 2 gives 11 − 2 = 9, and
    // 10 % 11 = 10 gives 1; so the digit is 11 minus the remainder, except that remainders 0 and 1
    // give 0.
    QTest::newRow("remainder 0") << 22 << 0;
    QTest::newRow("remainder 1") << 12 << 0;
    QTest::newRow("remainder 2") << 156 << 9;
    QTest::newRow("remainder 10") << 10 << 1;
    QTest::newRow("zero") << 0 << 0;
}

void TestIdentificacao::modulo11()
{
    QFETCH(int, soma);
    QFETCH(int, digito);
    QCOMPARE(digitoModulo11(soma), digito);
}

void TestIdentificacao::inscricao_data()
{
    QTest::addColumn<QString>("texto"); // as typed in the register's mask
    QTest::addColumn<bool>("valida");
    QTest::newRow("12345678 -> 9") << "123.456.78-9" << true;
    // For the base 12345678 only 9 passes; every other final digit from 0 to 8 is refused.
    for (int d = 0; d <= 8; ++d)
        QTest::newRow(qPrintable(QStringLiteral("12345678 with %1").arg(d)))
            << QStringLiteral("123.456.78-%1").arg(d) << false;
    QTest::newRow("00000001 -> 9") << "000.000.01-9" << true;
    QTest::newRow("remainder 1 gives 0") << "000.000.40-0" << true;
    QTest::newRow("remainder 1 is not 10") << "000.000.40-1" << false;
    QTest::newRow("remainder 0 gives 0") << "000.000.14-0" << true;
    // All zeros give a sum of 0 and therefore check digit 0, so the value passes.
    QTest::newRow("all zeros") << "000.000.00-0" << true;
    QTest::newRow("another valid") << "081.234.56-2" << true;
    // Anything that is not exactly nine digits fails: a missing digit, a blank or letter among the
    // first eight, a blank edit, a tenth digit, or no text at all.
    QTest::newRow("only 8 digits typed") << "123.456.78- " << false;
    QTest::newRow("blank inside the first eight") << "123.4 6.78-9" << false;
    QTest::newRow("letter inside") << "123.45A.78-9" << false;
    QTest::newRow("blank edit") << "   .   .  - " << false;
    QTest::newRow("too long") << "123.456.78-90" << false;
    QTest::newRow("empty") << "" << false;
}

void TestIdentificacao::inscricao()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QCOMPARE(inscricaoEstadualValida(digitosInscricao(texto)), valida);
}

void TestIdentificacao::cpf_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    QTest::newRow("valid") << "123.456.789-09" << true;
    QTest::newRow("valid 2") << "529.982.247-25" << true;
    QTest::newRow("remainders 0/1") << "000.000.001-91" << true;
    QTest::newRow("first digit wrong") << "123.456.789-19" << false;
    QTest::newRow("second digit wrong") << "123.456.789-08" << false;
    // Only the two check digits decide; repeated digits are accepted when they satisfy them.
    QTest::newRow("eleven equal digits pass") << "111.111.111-11" << true;
    QTest::newRow("all zeros pass") << "000.000.000-00" << true;
    // Unlike the CNPJ, a blank anywhere or a missing digit makes the CPF fail.
    QTest::newRow("blank edit") << "   .   .   -  " << false;
    QTest::newRow("blank digit") << "123.456.789-0 " << false;
    QTest::newRow("10 digits") << "123.456.789-0" << false;
}

void TestIdentificacao::cpf()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QCOMPARE(cpfValido(digitosCpf(texto)), valida);
}

void TestIdentificacao::cnpj_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    QTest::newRow("valid") << "11.222.333/0001-81" << true;
    QTest::newRow("valid 2") << "00.000.000/0001-91" << true;
    QTest::newRow("valid 3") << "12.345.678/0001-95" << true;
    QTest::newRow("first digit wrong") << "11.222.333/0001-91" << false;
    QTest::newRow("second digit wrong") << "11.222.333/0001-80" << false;
    // Blanks and letters count as zero here, so a blank edit reads as fourteen zeros and passes.
    QTest::newRow("blank edit counts as zeros") << "  .   .   /    -  " << true;
    QTest::newRow("blank for a zero") << "00.000.000/ 001-91" << true;
    QTest::newRow("letter counts as zero") << "A0.000.000/0001-91" << true;
    // A blank in the last position counts as a 0 check digit.
    QTest::newRow("blank check digit is 0") << "00.000.000/0000-0 " << true;
    // Thirteen digits fail on length alone.
    QTest::newRow("13 characters") << "11.222.333/0001-8" << false;
}

void TestIdentificacao::cnpj()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QCOMPARE(cnpjValido(digitosCnpj(texto)), valida);
}

void TestIdentificacao::renavam_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<bool>("valido");
    // Only the length is checked: up to nine characters pass whatever they are, including blanks
    // and the empty string.
    QTest::newRow("nine digits") << "123456789" << true;
    QTest::newRow("fewer digits") << "12345   " << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("ten digits") << "1234567890" << false;
}

void TestIdentificacao::renavam()
{
    QFETCH(QString, digitos);
    QFETCH(bool, valido);
    QCOMPARE(renavamValido(digitos), valido);
}

void TestIdentificacao::extraction_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("ie");
    QTest::addColumn<QString>("cnpj");
    QTest::newRow("IE mask") << "123.456.78-9"
                             << "123456789"
                             << "123456789";
    // The inscrição and CPF extraction drop only '.' and '-', so the slash of a CNPJ mask stays;
    // the CNPJ extraction drops the slash as well.
    QTest::newRow("CNPJ mask keeps the slash for IE/CPF") << "11.222.333/0001-81"
                                                          << "11222333/000181"
                                                          << "11222333000181";
    // Blanks are kept, so a blank inscrição mask gives nine blanks.
    QTest::newRow("blanks stay") << "   .   .  - "
                                 << "         "
                                 << "         ";
}

void TestIdentificacao::extraction()
{
    QFETCH(QString, texto);
    QFETCH(QString, ie);
    QFETCH(QString, cnpj);
    QCOMPARE(digitosInscricao(texto), ie);
    QCOMPARE(digitosCpf(texto), ie);
    QCOMPARE(digitosCnpj(texto), cnpj);
}

void TestIdentificacao::inscricaoFormatada_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("formatada");
    // Nine digits, with or without separators, come back in the 999.999.99-9 layout; anything else
    // gives an empty string.
    QTest::newRow("digits only") << "081234562"
                                 << "081.234.56-2";
    QTest::newRow("with separators") << "081.234.56-2"
                                     << "081.234.56-2";
    QTest::newRow("eight digits") << "08123456"
                                  << "";
    QTest::newRow("letters") << "08123456X"
                             << "";
}

void TestIdentificacao::inscricaoFormatada()
{
    QFETCH(QString, texto);
    QFETCH(QString, formatada);
    QCOMPARE(diads::inscricaoFormatada(texto), formatada);
}

void TestIdentificacao::dua_data()
{
    QTest::addColumn<TipoIdentificacao>("tipo");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("mascara");
    // Each type has its own message for bad digits, empty when the digits pass, and its own input
    // mask.
    QTest::newRow("CPF ok") << TipoIdentificacao::Cpf << "12345678909"
                            << ""
                            << "999\\.999\\.999\\-99;0; ";
    QTest::newRow("CPF bad") << TipoIdentificacao::Cpf << "12345678900"
                             << "CPF Inválido"
                             << "999\\.999\\.999\\-99;0; ";
    QTest::newRow("CGC bad") << TipoIdentificacao::Cgc << "11222333000180"
                             << "GCG Inválido"
                             << "99\\.999\\.999\\/9999\\-99;0; ";
    QTest::newRow("IE bad") << TipoIdentificacao::InscricaoEstadual << "123456780"
                            << "Inscrição Estadual Inválida"
                            << "999\\.999\\.99\\-9;0; ";
    // RENAVAM digits are not checked here, so any value gives no message.
    QTest::newRow("RENAVAM any") << TipoIdentificacao::Renavam << "000000001"
                                 << ""
                                 << "999999999;0; ";
}

void TestIdentificacao::dua()
{
    QFETCH(TipoIdentificacao, tipo);
    QFETCH(QString, digitos);
    QFETCH(QString, mensagem);
    QFETCH(QString, mascara);
    QCOMPARE(mensagemIdentificacaoDua(tipo, digitos), mensagem);
    QCOMPARE(mascaraDua(tipo), mascara);
}

QTEST_GUILESS_MAIN(TestIdentificacao)
#include "test_identificacao.moc"
