#include "dia/campos_dia.h"

#include "dia/declaracao_dia.h"
#include "dia/mensagens_dia.h"
#include "dia/periodos_dia.h"

namespace diads::dia {

namespace {

using P = Preenchimento;
using Q = QuadroDia;

// Builds a campo with no description. campoDescricao, controleDescricao and controleRotulo stay
// empty, so temDescricao() is false. The caption is decoded as UTF-8 because it carries accented
// letters, while the field and control names are ASCII and go through Latin-1.
CampoDia valor(const char *numero, const char *rotulo, const char *campo, const char *controle, Q quadro,
               P preenchimento = P::Digitado)
{
    CampoDia c;
    c.numero = QString::fromLatin1(numero);
    c.rotulo = QString::fromUtf8(rotulo);
    c.campo = QString::fromLatin1(campo);
    c.controle = QString::fromLatin1(controle);
    c.quadro = quadro;
    c.preenchimento = preenchimento;
    return c;
}

// Builds a campo whose caption the user completes with a description. The caption is "- " plus the
// number, and both field names are derived from it, so numero "21" stores its value in VLOUTROS21
// and its description in DSOUTROS21. valor is called with an empty caption and field only to fill
// the shared members, which are then overwritten here.
CampoDia descrito(const char *numero, const char *controle, const char *controleDescricao, Q quadro,
                  P preenchimento = P::Digitado, const char *controleRotulo = nullptr)
{
    const QString n = QString::fromLatin1(numero);
    CampoDia c = valor(numero, "", "", controle, quadro, preenchimento);
    c.rotulo = QStringLiteral("- ") + n;
    c.campo = QStringLiteral("VLOUTROS") + n;
    c.campoDescricao = QStringLiteral("DSOUTROS") + n;
    c.controleDescricao = QString::fromLatin1(controleDescricao);
    // With the default nullptr this yields an empty QString, the "no label to change" case.
    c.controleRotulo = QString::fromLatin1(controleRotulo);
    return c;
}

// Kept in form order, as camposDia() promises. Numbers 40 to 47 are absent because they are
// payment lines, built by montarLinhas, so campo 48 follows 39 directly. Entries without an
// explicit preenchimento are Digitado.
QList<CampoDia> montarCampos()
{
    QList<CampoDia> c;
    c << valor("01", "Débito do Período - 01", "VLDEBPER", "vl01", Q::A, P::DigitadoSoDia)
      << valor("02", "Outros Débitos - 02", "VLDEBOUT", "vl02", Q::A, P::DigitadoSoDia)
      << valor("03", "Estorno de Créditos - 03", "VLESTCRED", "vl03", Q::A, P::DigitadoSoDia)
      << descrito("04", "vl04", "dsvl04", Q::A, P::Estimativa, "lab_dsvl04")
      << valor("05", "Total do Débito - 05", "VLTOTDEB", "vl05", Q::A, P::Calculado)
      << valor("06", "Crédito do Período - 06", "VLCREDPER", "vl06", Q::A, P::DigitadoSoDia)
      << valor("07", "Outros Créditos - 07", "VLCREDOUT", "vl07", Q::A, P::DigitadoSoDia)
      << valor("08", "Estorno de Débitos - 08", "VLESTDEB", "vl08", Q::A, P::DigitadoSoDia)
      << valor("09", "Deduções - 09", "VLDEDUC", "vl09", Q::A, P::DigitadoSoDia)
      << descrito("10", "vl10", "dsvl10", Q::A, P::CreditoEstimativa)
      << valor("11", "SubTotal - 11", "VLSUBTOT11", "vl11", Q::A, P::Calculado)
      << valor("12", "Saldo Cred. do Mês Ant. - 12", "VLSALDCRED", "vl12", Q::A, P::DigitadoSoDia)
      << valor("13", "Total de Créditos - 13", "VLTOTCRED", "vl13", Q::A, P::Calculado)
      << valor("14", "ICMS a Recolher - 14", "VLICMSREC", "vl14", Q::A, P::IcmsRecolher)
      << valor("15", "Saldo Credor p/ mês seg. - 15", "VLMESSEG", "vl15", Q::A, P::DigitadoSoDia)
      << valor("16", "Diferencial de Alíquota - 16", "VLICMSDIF", "DBEdit1", Q::B)
      << valor("17", "Substituição Tributária - 17", "VLICMSSUB", "DBEdit2", Q::B)
      << valor("18", "FUNDAP - 18", "VLICMSFUND", "vl18", Q::B, P::DigitadoSoDia)
      << valor("19", "ICMS Estim. Supermercados - 19", "VLOUTROS19", "vl19", Q::B, P::DigitadoSoDia)
      << valor("20", "ICMS Estim. Atacadistas - 20", "VLOUTROS20", "vl20", Q::B, P::DigitadoSoDia)
      << descrito("21", "DBE_VLOutros21", "DBE_DSOutros21", Q::B)
      << descrito("22", "DBEdit7", "DBEdit152", Q::B)
      << descrito("23", "DBE_VLOutros23", "DBE_DSOutros23", Q::B, P::Multa)
      << valor("24", "Total - 24", "VLTOT24", "DBEdit9", Q::B, P::Calculado)
      << valor("25", "Água - 25", "VLAGUA", "DBEdit10", Q::C)
      << valor("26", "Energia Elétrica - 26", "VLENERG", "DBEdit11", Q::C)
      << valor("27", "Telefone - 27", "VLTELEF", "DBEdit12", Q::C)
      << valor("28", "Aluguel/Condomínio - 28", "VLALUG", "DBEdit13", Q::C)
      << valor("29", "Pró-labore/Honorários - 29", "VLRETIRADA", "DBEdit14", Q::C)
      << valor("30", "Tributos Federais - 30", "VLTRIBFED", "DBEdit15", Q::C)
      << valor("31", "Contrib. Previdenciárias - 31", "VLCONTPREV", "DBEdit16", Q::C)
      << valor("32", "Tributos Municipais - 32", "VLTRIBMUN", "DBEdit17", Q::C)
      << valor("33", "Vlr. Bruto da Folha de Pgtos- 33", "VLBRUFOLHA", "DBEdit18", Q::C)
      << descrito("34", "DBEdit19", "DBEdit143", Q::C) << descrito("35", "DBEdit20", "DBEdit144", Q::C)
      << descrito("36", "vloutros36", "dsoutros36", Q::C, P::Estoque, "lab_vloutros36")
      << descrito("37", "vloutros37", "dsoutros37", Q::C, P::Estoque, "lab_vloutros37")
      << descrito("38", "vloutros38", "dsoutros38", Q::C, P::Estoque, "lab_vloutros38")
      << descrito("39", "vloutros39", "dsoutros39", Q::C, P::Estoque, "lab_vloutros39")
      << valor("48", "Total do ICMS a Recolher - 48", "VLTOTICMS", "DBEdit41", Q::D, P::Calculado);
    return c;
}

QList<LinhaVencimentoDia> montarLinhas()
{
    const auto linha = [](int n, const char *codigo, const char *data, const char *valor, const char *botao,
                          P preenchimento = P::Digitado) {
        return LinhaVencimentoDia{n,
                                  QString::fromLatin1(codigo),
                                  QString::fromLatin1(data),
                                  QString::fromLatin1(valor),
                                  QString::fromLatin1(botao),
                                  preenchimento};
    };
    return {linha(40, "DBL_CDVenc40", "DBE_DTVenc40", "DBE_VLVenc40", "SpeedButton1", P::Estimativa),
            linha(41, "DBLookupComboBox2", "DBEdit26", "DBEdit34", "SpeedButton2"),
            linha(42, "DBLookupComboBox3", "DBEdit27", "DBEdit35", "SpeedButton3"),
            linha(43, "DBLookupComboBox4", "DBEdit28", "DBEdit36", "SpeedButton4"),
            linha(44, "DBLookupComboBox5", "DBEdit29", "DBEdit37", "SpeedButton5"),
            linha(45, "DBLookupComboBox6", "DBEdit30", "DBEdit38", "SpeedButton6"),
            linha(46, "DBLookupComboBox7", "DBEdit31", "DBEdit39", "SpeedButton7"),
            linha(47, "DBL_CDVenc47", "DBE_DTVenc47", "DBE_VLVenc47", "SpeedButton8", P::Multa)};
}

// Each entry fills OpcaoDia in member order: stored field, control, caption, caption label, then
// the items as (stored value, shown text) pairs. BONUS has neither caption nor caption label. Only
// IC_CAMPO49 and IC_ATVECO name a caption label.
QList<OpcaoDia> montarOpcoes()
{
    // Stored values are ASCII codes read as Latin-1; the shown texts carry accents and are decoded
    // as UTF-8.
    const auto item = [](const char *v, const char *t) {
        return QPair<QString, QString>(QString::fromLatin1(v), QString::fromUtf8(t));
    };
    return {
        {QStringLiteral("STTIPO"),
         QStringLiteral("DBRdG_FrmApr"),
         QStringLiteral(" Forma de Apresentação "),
         {},
         {item("0", "Original no prazo"), item("1", "Retificadora no prazo"),
          item("2", "Original fora do prazo"), item("3", "Retificadora fora do prazo")}},
        {QStringLiteral("DIATIPO"),
         QStringLiteral("DBRdG_TpDia"),
         QStringLiteral(" Tipo "),
         {},
         {item("0", "DIA-ICMS"), item("1", "DS"), item("2", "DS Indústria")}},
        {QStringLiteral("BONUS"),
         QStringLiteral("cmb_abono"),
         {},
         {},
         {item("B", kDescricaoBonus), item("O", kDescricaoOutros)}},
        {QStringLiteral("IC_CAMPO49"),
         QStringLiteral("rad_campo49"),
         QStringLiteral("Optante Regime Ordinário (Lei 7468/03 Art.159 §3º) - 49"),
         QStringLiteral("lab_campo49"),
         {item("S", "Sim"), item("N", "Não")}},
        {QStringLiteral("IC_ATVECO"),
         QStringLiteral("rad_atveco"),
         QStringLiteral("Atividade Econômica"),
         QStringLiteral("lab_atveco"),
         {item("C", "Comércio"), item("I", "Indústria")}},
    };
}

} // namespace

// Function-local static initialisation runs once and is thread-safe in C++11. The list is never
// modified, so references and pointers into it stay valid until program exit.
const QList<CampoDia> &camposDia()
{
    static const QList<CampoDia> campos = montarCampos();
    return campos;
}

// Linear search on the exact number text, so "1" does not find campo "01". Returns nullptr when
// nothing matches; otherwise the pointer refers into the static table.
const CampoDia *campoDia(const QString &numero)
{
    for (const CampoDia &c : camposDia()) {
        if (c.numero == numero)
            return &c;
    }
    return nullptr;
}

// Matches case-insensitively against the value field and, where there is one, the description
// field, and the first campo in form order wins. A name that belongs to no numbered campo, such as
// STTIPO or a CDVENC field, gives nullptr. Calculated campos match on their calculated field name
// too.
const CampoDia *campoDoCampo(QStringView campo)
{
    for (const CampoDia &c : camposDia()) {
        if (c.campo.compare(campo, Qt::CaseInsensitive) == 0 ||
            (c.temDescricao() && c.campoDescricao.compare(campo, Qt::CaseInsensitive) == 0))
            return &c;
    }
    return nullptr;
}

const QList<LinhaVencimentoDia> &linhasVencimentoDia()
{
    static const QList<LinhaVencimentoDia> linhas = montarLinhas();
    return linhas;
}

const QList<OpcaoDia> &opcoesDia()
{
    static const QList<OpcaoDia> opcoes = montarOpcoes();
    return opcoes;
}

// Every enumerator is listed so the compiler can flag a new one. G breaks out to the final return,
// which also serves any value outside the enum and guarantees every path returns.
QString tituloQuadro(QuadroDia quadro)
{
    switch (quadro) {
    case QuadroDia::A:
        return QStringLiteral("A) Apuração do Imposto");
    case QuadroDia::B:
        return QStringLiteral("B) ICMS a Recolher");
    case QuadroDia::C:
        return QString::fromUtf8(kTituloQuadroC);
    case QuadroDia::D:
        return QStringLiteral("D) Discriminação do ICMS a recolher");
    case QuadroDia::E:
        return QStringLiteral("E) Observações");
    case QuadroDia::G:
        break;
    }
    return QStringLiteral("G) Informações Complementares");
}

// The checks go by preenchimento, so a campo gets at most one replacement. Campo 04 in a
// declaration whose effective type is a DS type gets the estimate text plus " - 04". A stock campo
// such as 37, in a month where temTipo holds, gets descricaoEstoque(month, 37) plus " - 37". Every
// other case keeps the fixed caption.
QString rotuloCampo(const CampoDia &campo, const DeclaracaoDia &declaracao)
{
    if (campo.preenchimento == Preenchimento::Estimativa && declaracao.ehDs())
        return QString::fromUtf8(kDescricaoEstimativa) + QStringLiteral(" - ") + campo.numero;
    if (campo.preenchimento == Preenchimento::Estoque && temTipo(declaracao.referencia()))
        return descricaoEstoque(declaracao.referencia(), campo.numero.toInt()) + QStringLiteral(" - ") +
               campo.numero;
    return campo.rotulo;
}

// Mirrors rotuloCampo: the description edit is hidden exactly where the caption is replaced by a
// system text. It is shown for every other campo that has a description (10, 21, 22, 23, 34, 35).
// Campos without a description field return false first.
bool descricaoVisivel(const CampoDia &campo, const DeclaracaoDia &declaracao)
{
    if (!campo.temDescricao())
        return false;
    if (campo.preenchimento == Preenchimento::Estimativa)
        return !declaracao.ehDs();
    if (campo.preenchimento == Preenchimento::Estoque)
        return !temTipo(declaracao.referencia());
    return true;
}

} // namespace diads::dia
