/*
 * Describes the fixed-position layouts of the load file's record types and reads their fields into
 * catalogue records. camposRegistro and camposLinhaResumo build each layout once in
 * function-static lists. lerCampo cuts a field with trecho and converts it by its TipoCampo,
 * returning either a value or the log's error text. preencherRegistro walks a layout, skips fields
 * whose CondicaoCampo does not hold, and stops at the first error. Because the layouts are shared
 * statics, the column index each CampoCarga caches in its mutable members is state shared by every
 * import.
 */
#include "import/campos_carga.h"

#include "core/cp1252.h"
#include "store/record.h"

#include <QDate>

namespace diads::carga {

namespace {

// The conversion errors of the toolkit the system was written with, as its log shows them.
QString erroInteiro(QByteArrayView t)
{
    // The raw bytes are decoded as CP1252, so the log shows the field exactly as it is in the
    // file, blanks included.
    return QStringLiteral("'%1' não é um valor inteiro válido").arg(fromCp1252(t));
}
QString erroReal(QByteArrayView t)
{
    return QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(fromCp1252(t));
}
QString erroData(const QString &t)
{
    return QStringLiteral("'%1' não é uma data válida").arg(t);
}

QString nome(const char *prefixo, int n)
{
    // Builds numbered field names, e.g. nome("CDVENC", 40) gives "CDVENC40".
    return QString::fromLatin1(prefixo) + QString::number(n);
}

CampoCarga valor(int pos, const char *campo, CondicaoCampo c = CondicaoCampo::Sempre)
{
    // Every amount is 11 characters wide, which is why consecutive amounts in the layouts are 11
    // positions apart.
    return {pos, 11, TipoCampo::Valor, QString::fromLatin1(campo), c};
}
CampoCarga texto(int pos, int largura, const char *campo, CondicaoCampo c = CondicaoCampo::Sempre)
{
    return {pos, largura, TipoCampo::Texto, QString::fromLatin1(campo), c};
}

// Amounts of the month's costs, shared by records '3' and '8' (positions 2 to 90).
void custos(QList<CampoCarga> &c)
{
    // Nine amounts of 11 characters start at position 2. The last, VLBRUFOLHA, starts at 2 + 8*11
    // = 90 and ends at 100, so the text that follows in records '3' and '8' starts at 101.
    int pos = 2;
    for (const char *campo : {"VLAGUA", "VLENERG", "VLTELEF", "VLALUG", "VLRETIRADA", "VLTRIBFED",
                              "VLCONTPREV", "VLTRIBMUN", "VLBRUFOLHA"}) {
        c << valor(pos, campo);
        pos += 11;
    }
}

// A due-date group: code, date and (when `comValor`) amount at `pos`, `pos` + 4, `pos` + 12.
void vencimento(QList<CampoCarga> &c, int pos, int linha, bool comValor)
{
    // A group with an amount takes 4 + 8 + 11 = 23 characters, which is the step its callers use.
    c << CampoCarga{pos, 4, TipoCampo::CodigoVencimento, nome("CDVENC", linha)}
      << CampoCarga{pos + 4, 8, TipoCampo::DataVencimento, nome("DTVENC", linha)};
    if (comValor)
        c << CampoCarga{pos + 12, 11, TipoCampo::Valor, nome("VLVENC", linha)};
}

QList<CampoCarga> registro2()
{
    // Fields marked `um` are read only for a DIA-ICMS; the others (DSOUTROS10, VLICMSDIF,
    // VLICMSSUB and so on) are read for any declaration. Positions 11 to 16, between the
    // inscription and the form, are not in the table.
    const auto um = CondicaoCampo::SoDiaIcms;
    return {{2, 9, TipoCampo::Inscricao, QStringLiteral("CDINSCEST")},
            {17, 1, TipoCampo::Forma, QStringLiteral("STTIPO")},
            valor(18, "VLDEBPER", um),
            valor(29, "VLDEBOUT", um),
            valor(40, "VLESTCRED", um),
            texto(51, 30, "DSOUTROS04", um),
            valor(81, "VLOUTROS04", um),
            valor(92, "VLCREDPER", um),
            valor(103, "VLCREDOUT", um),
            valor(114, "VLESTDEB", um),
            valor(125, "VLDEDUC", um),
            texto(136, 30, "DSOUTROS10"),
            valor(166, "VLOUTROS10"),
            valor(177, "VLSALDCRED", um),
            valor(188, "VLICMSREC", um),
            valor(199, "VLMESSEG", um),
            valor(210, "VLICMSDIF"),
            valor(221, "VLICMSSUB"),
            valor(232, "VLICMSFUND", um),
            valor(243, "VLOUTROS19", um),
            valor(254, "VLOUTROS20", um),
            texto(265, 30, "DSOUTROS21"),
            valor(295, "VLOUTROS21"),
            texto(306, 30, "DSOUTROS22"),
            valor(336, "VLOUTROS22"),
            texto(347, 30, "DSOUTROS23"),
            valor(377, "VLOUTROS23")};
}

QList<CampoCarga> registro3()
{
    // Descriptions 36 to 39 are read only before 01/2002, but their amounts always. Each
    // description-amount pair takes 30 + 11 = 41 characters: 101, 131, then 142.
    const auto antes = CondicaoCampo::SoAntes2002;
    QList<CampoCarga> c;
    custos(c);
    c << texto(101, 30, "DSOUTROS34") << valor(131, "VLOUTROS34") << texto(142, 30, "DSOUTROS35")
      << valor(172, "VLOUTROS35") << texto(183, 30, "DSOUTROS36", antes) << valor(213, "VLOUTROS36")
      << texto(224, 30, "DSOUTROS37", antes) << valor(254, "VLOUTROS37")
      << texto(265, 30, "DSOUTROS38", antes) << valor(295, "VLOUTROS38")
      << texto(306, 30, "DSOUTROS39", antes) << valor(336, "VLOUTROS39");
    return c;
}

QList<CampoCarga> registro4()
{
    QList<CampoCarga> c;
    // Group k (from 0) starts at 2 + 23k and fills the fields numbered 40 + k, so the last group,
    // 47, starts at 163.
    for (int k = 0; k < 8; ++k)
        vencimento(c, 2 + 23 * k, 40 + k, true);
    return c;
}

QList<CampoCarga> registro6()
{
    // VLRECEITA is 13 characters wide and read in ten-thousandths, unlike the 11-character amounts
    // in cents.
    return {{2, 9, TipoCampo::Inscricao, QStringLiteral("NRINSCEST")},
            {17, 1, TipoCampo::Forma, QStringLiteral("STORIGINAL")},
            {18, 13, TipoCampo::Receita, QStringLiteral("VLRECEITA")},
            valor(31, "VLRECMEN"),
            valor(42, "VLSAIICMS"),
            valor(53, "VLSAISUBS"),
            texto(64, 30, "DSSAIDA"),
            valor(94, "VLSAIOUT"),
            valor(105, "VLSAIOUT2"),
            valor(116, "VLENTSUBS"),
            texto(127, 30, "DSENTRADA"),
            valor(157, "VLENTOUT"),
            valor(168, "VLENTOUT2"),
            valor(179, "VLICMSSAI")};
}

QList<CampoCarga> registro7()
{
    // The two-character QTEMPREG at position 2 puts the first amount at 4.
    return {{2, 2, TipoCampo::Quantidade, QStringLiteral("QTEMPREG")},
            valor(4, "VLDEDAQ20"),
            valor(15, "VLDEDAQ12"),
            valor(26, "VLDEDEN12"),
            valor(37, "VLDEDSE12"),
            valor(48, "VLDEDDEV"),
            valor(59, "VLDEDINI"),
            texto(70, 30, "DSOUTRAS23"),
            valor(100, "VLOUTRAS23"),
            valor(111, "VLDEDEST"),
            valor(122, "VLCOMPICMS")};
}

QList<CampoCarga> registro8()
{
    QList<CampoCarga> c;
    custos(c);
    // Six pairs numbered 39 to 44: pair k has its text at 101 + 41k and its amount at 131 + 41k,
    // so the last pair sits at 306 and 336.
    for (int k = 0; k < 6; ++k) {
        c << CampoCarga{101 + 41 * k, 30, TipoCampo::Texto, nome("DSOUTROS", 39 + k)}
          << CampoCarga{131 + 41 * k, 11, TipoCampo::Valor, nome("VLOUTROS", 39 + k)};
    }
    return c;
}

QList<CampoCarga> registro9()
{
    QList<CampoCarga> c;
    // Group 45 has no amount, so it takes only 12 characters (2 to 13). Groups 46 to 52, which
    // have amounts, start at 14 and step by 23 (14, 37, ... 152).
    vencimento(c, 2, 45, false);
    for (int k = 1; k <= 7; ++k)
        vencimento(c, 14 + 23 * (k - 1), 45 + k, true);
    return c;
}

QList<CampoCarga> registroA()
{
    return {{2, 9, TipoCampo::Inscricao, QStringLiteral("NRINSCEST")},
            {17, 1, TipoCampo::Forma, QStringLiteral("STORIGINAL")},
            {18, 7, TipoCampo::Quantidade, QStringLiteral("QTGLOBINI")}};
}

QList<CampoCarga> registroB()
{
    // DTNOTA at 9 is read year first (AAAAMMDD), unlike the due dates.
    return {texto(2, 7, "NRNOTA"),
            {9, 8, TipoCampo::DataNota, QStringLiteral("DTNOTA")},
            texto(17, 15, "NRINSCEST2"),
            texto(32, 5, "CDLOCAL"),
            {37, 4, TipoCampo::Quantidade, QStringLiteral("QTSACAS")},
            texto(41, 2, "SGLIGA"),
            texto(43, 3, "TPCAFE"),
            texto(46, 4, "CDCFOP"),
            texto(50, 2, "STMOVIMENT"),
            texto(52, 2, "CDCONTROLE"),
            texto(54, 17, "NRCSIC"),
            valor(71, "VLICMSREC"),
            texto(82, 15, "NRINSCEST3"),
            texto(97, 2, "CDUF")};
}

QList<CampoCarga> registroC()
{
    return {texto(2, 7, "NRCERTIFIC"), valor(9, "VLCERTIFIC")};
}

// The trailer's counts, in the order of the final summary.
QList<CampoCarga> registroD()
{
    // Six counts of five characters fill positions 2 to 31 and are kept as text.
    QList<CampoCarga> c;
    int pos = 2;
    for (const char *nome : {"REGISTROS", "DIA_DS", "DS_MEE", "CAFE", "DS", "DS_INDUSTRIA"}) {
        c << CampoCarga{pos, 5, TipoCampo::Contagem, QString::fromLatin1(nome)};
        pos += 5;
    }
    return c;
}

bool digitos(QByteArrayView t)
{
    // An empty text is not a number here.
    for (char ch : t)
        if (ch < '0' || ch > '9')
            return false;
    return !t.isEmpty();
}

bool somenteBrancos(QByteArrayView t)
{
    // An empty text counts as all blanks.
    for (char ch : t)
        if (ch != ' ')
            return false;
    return true;
}

// DDMMAAAA or AAAAMMDD as a date; `mostrado` is the text the error shows.
ValorCampo data(QByteArrayView t, int posDia, int posMes, int posAno)
{
    // An 8-character field is shown as DD/MM/AAAA whatever its order. For DataNota, "20021305" is
    // shown as "05/13/2002"; texts of any other length are shown as they stand.
    const QString mostrado = t.size() == 8 ? fromCp1252(t.sliced(posDia, 2)) + QLatin1Char('/') +
                                                 fromCp1252(t.sliced(posMes, 2)) + QLatin1Char('/') +
                                                 fromCp1252(t.sliced(posAno, 4))
                                           : fromCp1252(t);
    if (t.size() != 8 || !digitos(t))
        return {{}, erroData(mostrado)};
    // All eight characters are digits here, so numeroCarga always yields a value. QDate then
    // rejects impossible dates such as month 13 or 31/02.
    const auto n = [&](int pos, int largura) { return int(numeroCarga(t.sliced(pos, largura)).value_or(0)); };
    const QDate d(n(posAno, 4), n(posMes, 2), n(posDia, 2));
    if (!d.isValid())
        return {{}, erroData(mostrado)};
    return {d, {}};
}

} // namespace

const QList<CampoCarga> &camposRegistro(char tipo)
{
    // The layouts are built on the first call and live for the whole program, so the returned
    // references never dangle. Any other type, '5' included, gets the empty list.
    static const QList<CampoCarga> vazio;
    static const QList<CampoCarga> r2 = registro2(), r3 = registro3(), r4 = registro4(), r6 = registro6(),
                                   r7 = registro7(), r8 = registro8(), r9 = registro9(), rA = registroA(),
                                   rB = registroB(), rC = registroC(), rD = registroD();
    switch (tipo) {
    case '2':
        return r2;
    case '3':
        return r3;
    case '4':
        return r4;
    case '6':
        return r6;
    case '7':
        return r7;
    case '8':
        return r8;
    case '9':
        return r9;
    case 'A':
        return rA;
    case 'B':
        return rB;
    case 'C':
        return rC;
    case 'D':
        return rD;
    default:
        return vazio;
    }
}

const LayoutResumo &camposLinhaResumo(bool ate2002)
{
    // The code sits at 2, with width 3 up to 12/2002 and 4 after, and the five amounts follow 11
    // apart. With 3, VLCONTABIL is at 5 and VLOUTROS at 49; with 4, they are at 6 and 50.
    static const auto montar = [](int largura) {
        LayoutResumo l{{2, largura, TipoCampo::Quantidade, QStringLiteral("NRLINHA")}, {}};
        int pos = 2 + largura;
        for (const char *campo : {"VLCONTABIL", "VLBASE", "VLIMPOSTO", "VLISENTOS", "VLOUTROS"}) {
            l.valores << valor(pos, campo);
            pos += 11;
        }
        return l;
    };
    static const LayoutResumo ate = montar(3), desde = montar(4);
    return ate2002 ? ate : desde;
}

QByteArrayView trecho(QByteArrayView linha, int posicao, int largura)
{
    // Position 5 with width 11 on a 10-character line gives the 6 characters at indices 4 to 9.
    // Position 11 on that line gives an empty view.
    const qsizetype inicio = posicao - 1;
    if (inicio >= linha.size())
        return {};
    return linha.sliced(inicio, std::min<qsizetype>(largura, linha.size() - inicio));
}

std::optional<qint64> numeroCarga(QByteArrayView t)
{
    // Only leading blanks are skipped. "  -123" gives -123, while "12 ", "- 5", an all-blank text
    // and an empty text all give nullopt.
    qsizetype i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool negativo = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negativo = t[i] == '-';
        ++i;
    }
    if (i == t.size() || t.size() - i > 18) // 18 digits always fit in 64 bits
        return std::nullopt;
    qint64 n = 0;
    for (; i < t.size(); ++i) {
        const char ch = t[i];
        if (ch < '0' || ch > '9')
            return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return negativo ? -n : n;
}

ValorCampo lerCampo(QByteArrayView linha, const CampoCarga &campo)
{
    const QByteArrayView t = trecho(linha, campo.posicao, campo.largura);
    switch (campo.tipo) {
    // "00000012345" as Valor gives 123.45, and "0000001234567" as Receita gives 123.4567. The
    // error text names an integer for Valor and a floating-point value for Receita.
    case TipoCampo::Valor:
    case TipoCampo::Receita: {
        const auto n = numeroCarga(t);
        if (!n)
            return {{}, campo.tipo == TipoCampo::Valor ? erroInteiro(t) : erroReal(t)};
        return {double(*n) / (campo.tipo == TipoCampo::Valor ? 100.0 : 10000.0), {}};
    }
    case TipoCampo::Quantidade: {
        const auto n = numeroCarga(t);
        if (!n)
            return {{}, erroInteiro(t)};
        return {double(*n), {}};
    }
    case TipoCampo::Texto: {
        // Only trailing blanks are dropped. An all-blank field gives a null QVariant rather than
        // an empty string.
        qsizetype fim = t.size();
        while (fim > 0 && t[fim - 1] == ' ')
            --fim;
        return {fim == 0 ? QVariant() : QVariant(fromCp1252(t.first(fim))), {}};
    }
    case TipoCampo::Inscricao: {
        // Nine characters are masked from the first nine: "123456789" gives "123.456.78-9". A
        // shorter non-empty text is kept unmasked, and an empty one gives null.
        const QString s = fromCp1252(t);
        if (s.size() < 9)
            return {s.isEmpty() ? QVariant() : QVariant(s), {}};
        return {QString(s.first(3) + QLatin1Char('.') + s.sliced(3, 3) + QLatin1Char('.') + s.sliced(6, 2) +
                        QLatin1Char('-') + s.sliced(8, 1)),
                {}};
    }
    case TipoCampo::CodigoVencimento:
        // "0000" or all blanks gives a null value with no error, so an unused group does not fail
        // the line.
        if (t == "0000" || somenteBrancos(t))
            return {};
        return {fromCp1252(t).trimmed(), {}};
    case TipoCampo::DataVencimento:
        // Only "00000000" means no date. A blank due date reaches data and fails there.
        if (t == "00000000")
            return {};
        return data(t, 0, 2, 4);
    case TipoCampo::DataNota:
        // AAAAMMDD: the day is at index 6, the month at 4 and the year at 0.
        return data(t, 6, 4, 0);
    case TipoCampo::Forma: {
        const auto n = numeroCarga(t);
        if (!n)
            return {{}, erroInteiro(t)};
        // Only "1" to "4" name a presentation form; anything else would store a form no rule knows.
        if (*n < 1 || *n > 4)
            return {{}, QStringLiteral("'%1' não é uma forma de apresentação válida").arg(fromCp1252(t))};
        // Stored zero-based: "1" gives 0 and "4" gives 3.
        return {int(*n - 1), {}};
    }
    case TipoCampo::Contagem:
        // The count is kept as raw text, blanks included.
        return {fromCp1252(t), {}};
    }
    return {};
}

QString preencherRegistro(store::Record &registro, QByteArrayView linha, const QList<CampoCarga> &campos,
                          ContextoRegistro contexto)
{
    // Fields are written as they are read, so on an error the fields before it are already set in
    // registro and only the message is returned.
    for (const CampoCarga &campo : campos) {
        if ((campo.condicao == CondicaoCampo::SoDiaIcms && !contexto.diaIcms) ||
            (campo.condicao == CondicaoCampo::SoAntes2002 && !contexto.antes2002))
            continue;
        ValorCampo v = lerCampo(linha, campo);
        if (!v.ok())
            return v.erro;
        // The index is looked up by name only when the record's table definition differs from the
        // one last cached in this shared field. Consecutive lines into the same table therefore
        // skip the lookup.
        if (campo.tabela != &registro.def()) {
            campo.indice = registro.indexOf(campo.campo);
            campo.tabela = &registro.def();
        }
        const int indice = campo.indice;
        // STORIGINAL of DIASIMPL.DB and DECCAFE.DB is a one-character text.
        if (campo.tipo == TipoCampo::Forma &&
            registro.def().fields.at(indice).type == store::FieldType::Alpha)
            v.valor = QString::number(v.valor.toInt());
        registro.setValue(indice, v.valor);
    }
    return {};
}

} // namespace diads::carga
