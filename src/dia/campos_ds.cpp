#include "dia/campos_ds.h"

namespace diads::dia {

namespace {

// colunaVrte is derived once, from the number passed here. "02" to "29" get the column; "01" does
// not, and neither does a number that fails to parse, since that gives 0. The description defaults
// to an empty name, so temDescricao() is false unless one is given.
CampoDs campo(const char *numero, const char *rotulo, const char *nome, QuadroDs quadro,
              PreenchimentoDs preenchimento = PreenchimentoDs::Digitado, const char *descricao = "")
{
    CampoDs c;
    c.numero = QString::fromLatin1(numero);
    c.rotulo = QString::fromUtf8(rotulo);
    c.campo = QString::fromLatin1(nome);
    c.campoDescricao = QString::fromLatin1(descricao);
    c.quadro = quadro;
    c.preenchimento = preenchimento;
    const int n = c.numero.toInt();
    c.colunaVrte = n >= 2 && n <= 29;
    return c;
}

QList<CampoDs> montarCampos()
{
    using Q = QuadroDs;
    using P = PreenchimentoDs;
    QList<CampoDs> l;
    l << campo("01", "Receita Bruta Acumulada no Exercício em VRTE - 01", "VLRECEITA", Q::A, P::DigitadoVrte)
      << campo("02", "Receita Bruta Mensal - 02", "VLRECMEN", Q::A)
      << campo("03", "Saídas com recolhimento de ICMS no ato - 03", "VLSAIICMS", Q::A)
      << campo("04", "Saídas sujeitas ao regime de substituição tributária - 04", "VLSAISUBS", Q::A)
      << campo("05", "- 05", "VLSAIOUT", Q::A, P::Digitado, "DSSAIDA")
      << campo("06", "Demais saídas não incluídas nos campos 2 a 5 - 06", "VLSAIOUT2", Q::A)
      << campo("07", "Total das saídas (02+03+04+05+06) - 07", "VLTOTAL07", Q::A, P::Calculado)
      << campo("08", "Entradas com direito à dedução de 20%, excluído o IPI - 08", "VLENTDED20", Q::B,
               P::Calculado)
      << campo("09", "Entradas com direito à dedução de 12%, excluído o IPI - 09", "VLENTDED12", Q::B,
               P::Calculado)
      << campo("10", "Entradas sujeitas ao regime de substituição tributária - 10", "VLENTSUBS", Q::B)
      << campo("11", "- 11", "VLENTOUT", Q::B, P::Digitado, "DSENTRADA")
      << campo("12", "Demais entradas não incluídas nos campos 8 a 11 - 12", "VLENTOUT2", Q::B)
      << campo("13", "Total das entradas (08+09+10+11+12) - 13", "VLTOTAL13", Q::B, P::Calculado)
      << campo("14", "ICMS recolhido no ato da saída - 14", "VLICMSSAI", Q::C)
      << campo("15", "Valor do recolhimento bruto mensal estimado - 15", "VLRECBRU", Q::C, P::Calculado);
    // campo() has no parameter for the quantity field, so campo 16 is built first and gets
    // QTEMPREG before it is appended. campoDsDoCampo depends on this to map QTEMPREG back to campo
    // 16.
    CampoDs empregados =
        campo("16", "Quantidade e dedução relativa a empregados - 16", "VLDEDEMPR", Q::C, P::Calculado);
    empregados.campoQuantidade = QStringLiteral("QTEMPREG");
    l << empregados
      << campo("17", "Dedução de 20% relativa à aquisição de mercadorias - 17", "VLDEDAQ20", Q::C)
      << campo("18", "Dedução de 12% relativa à aquisição de mercadorias - 18", "VLDEDAQ12", Q::C)
      << campo("19", "Dedução de 12% relativa à energia elétrica - 19", "VLDEDEN12", Q::C)
      << campo("20", "Dedução de 12% relativa a serviços de transportes - 20", "VLDEDSE12", Q::C)
      << campo("21", "Dedução ref. à devolução de mercadorias - 21", "VLDEDDEV", Q::C)
      << campo("22", "Dedução do ICMS acumulado no início das atividades - 22", "VLDEDINI", Q::C)
      << campo("23", "- 23", "VLOUTRAS23", Q::C, P::Digitado, "DSOUTRAS23")
      << campo("24", "Subtotal das deduções (16+17+18+19+20+21+22+23) - 24", "VLTOTAL24", Q::C, P::Calculado)
      << campo("25", "Estorno ref. às transferências de matriz para filial - 25", "VLDEDEST", Q::C)
      << campo("26", "Total das deduções (24-25) - 26", "VLTOTAL26", Q::C, P::Calculado)
      << campo("27", "Valor do ICMS a recolher - 27", "VLVALOR27", Q::C, P::Calculado)
      << campo("28", "Compensação ou outras deduções de ICMS a recolher - 28", "VLCOMPICMS", Q::C)
      << campo("29", "ICMS a recolher líquido - 29", "VLICMSLIQ", Q::C, P::Calculado)
      << campo("30", "Água - 30", "VLAGUA", Q::D) << campo("31", "Energia Elétrica - 31", "VLENERG", Q::D)
      << campo("32", "Telefone - 32", "VLTELEF", Q::D)
      << campo("33", "Aluguel/Condomínio - 33", "VLALUG", Q::D)
      << campo("34", "Pró-labore/Honorários - 34", "VLRETIRADA", Q::D)
      << campo("35", "Tributos Federais - 35", "VLTRIBFED", Q::D)
      << campo("36", "Contrib. Previdenciárias - 36", "VLCONTPREV", Q::D)
      << campo("37", "Tributos Municipais - 37", "VLTRIBMUN", Q::D)
      << campo("38", "Vlr. Bruto da Folha de Pgtos- 38", "VLBRUFOLHA", Q::D);
    // Campos 39 to 44 follow one pattern: caption "- 39", value VLOUTROS39, description
    // DSOUTROS39, and so on. They are built with an empty number and patched afterwards.
    // colunaVrte stays false from the empty number, which also agrees with these numbers lying
    // outside 02..29.
    for (int n = 39; n <= 44; ++n) {
        CampoDs c = campo("", "", "", Q::D, P::Digitado);
        c.numero = QString::number(n);
        c.rotulo = QStringLiteral("- %1").arg(n);
        c.campo = QStringLiteral("VLOUTROS%1").arg(n);
        c.campoDescricao = QStringLiteral("DSOUTROS%1").arg(n);
        l << c;
    }
    return l;
}

QList<LinhaVencimentoDs> montarLinhas()
{
    // Controls and buttons as the form names them; lines 47 to 51 keep their field names.
    const char *botoes[] = {"SpeedButton9",  "SpeedButton10", "SpeedButton11", "SpeedButton12",
                            "SpeedButton15", "SpeedButton13", "SpeedButton14", "SpeedButton16"};
    QList<LinhaVencimentoDs> l;
    for (int n = 45; n <= 52; ++n) {
        LinhaVencimentoDs linha;
        linha.numero = n;
        linha.campoCodigo = QStringLiteral("CDVENC%1").arg(n);
        linha.campoVencimento = QStringLiteral("DTVENC%1").arg(n);
        linha.campoValor = n == 45 ? QStringLiteral("VLICMSLIQ") : QStringLiteral("VLVENC%1").arg(n);
        linha.controleCodigo = linha.campoCodigo;
        linha.controleVencimento = linha.campoVencimento;
        linha.controleValor = n == 45 ? QStringLiteral("VLICMSLIQ45") : linha.campoValor;
        linha.botao = QString::fromLatin1(botoes[n - 45]);
        l << linha;
    }
    l[0].controleCodigo = QStringLiteral("DBLookupComboBox1");
    l[1].controleCodigo = QStringLiteral("DBLC_Rec_46");
    l[7].controleCodigo = QStringLiteral("DBL_CDVenc52");
    l[7].controleVencimento = QStringLiteral("DBE_DTVenc52");
    l[7].controleValor = QStringLiteral("DBE_VLVenc52");
    return l;
}

} // namespace

// QuadrosDE breaks out to the final return, so every enumerator is listed for compiler checks, and
// any out-of-range value also gets the last title.
QString tituloPagina(PaginaDs pagina)
{
    switch (pagina) {
    case PaginaDs::SaidasEntradas:
        return QStringLiteral("Saídas/Entradas");
    case PaginaDs::Apuracao:
        return QStringLiteral("Apuração do Imposto");
    case PaginaDs::QuadrosDE:
        break;
    }
    return QStringLiteral("Quadros D e E");
}

QString tituloQuadro(QuadroDs quadro)
{
    switch (quadro) {
    case QuadroDs::A:
        return QStringLiteral("A) Saídas");
    case QuadroDs::B:
        return QStringLiteral("B) Entradas");
    case QuadroDs::C:
        return QStringLiteral("C) Apuração do Imposto a recolher");
    case QuadroDs::D:
        return QStringLiteral("D) Custos e Despesas");
    case QuadroDs::E:
        break;
    }
    return QStringLiteral("E) Discriminação do ICMS a recolher");
}

// Quadros A and B share the first page and C has the second. D and E fall to the third, as does
// any value outside the enum.
PaginaDs paginaDoQuadro(QuadroDs quadro)
{
    switch (quadro) {
    case QuadroDs::A:
    case QuadroDs::B:
        return PaginaDs::SaidasEntradas;
    case QuadroDs::C:
        return PaginaDs::Apuracao;
    case QuadroDs::D:
    case QuadroDs::E:
        break;
    }
    return PaginaDs::QuadrosDE;
}

const QList<CampoDs> &camposDs()
{
    static const QList<CampoDs> campos = montarCampos();
    return campos;
}

// Exact text match, so "5" does not find "05" (39 to 44 have no leading zero to worry about).
// Returns nullptr when absent.
const CampoDs *campoDs(const QString &numero)
{
    for (const CampoDs &c : camposDs()) {
        if (c.numero == numero)
            return &c;
    }
    return nullptr;
}

// Case-insensitive match on the value, description or quantity field, with the first hit in form
// order winning. For example, QTEMPREG yields campo 16 and DSSAIDA yields campo 05. The VRTE
// column fields (…UFIR) are not compared, so they give nullptr.
const CampoDs *campoDsDoCampo(QStringView campo)
{
    for (const CampoDs &c : camposDs()) {
        if (campo.compare(c.campo, Qt::CaseInsensitive) == 0 ||
            (c.temDescricao() && campo.compare(c.campoDescricao, Qt::CaseInsensitive) == 0) ||
            (!c.campoQuantidade.isEmpty() && campo.compare(c.campoQuantidade, Qt::CaseInsensitive) == 0))
            return &c;
    }
    return nullptr;
}

const QList<LinhaVencimentoDs> &linhasVencimentoDs()
{
    static const QList<LinhaVencimentoDs> linhas = montarLinhas();
    return linhas;
}

} // namespace diads::dia
