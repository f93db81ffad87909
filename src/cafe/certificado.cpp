/*
 * Converts certificates of origin and use between CERTIFIC.DB records and Certificado, and reads
 * typed certificate numbers as seven digits with a check digit. buscarOrigem finds a stored entry
 * certificate under any spelling of the same number. Grafia tells whether a text, or its
 * beginning, can spell the number, and percorrer walks the case-insensitive NRCERTIFIC ordering
 * with repeated "next stored text at or after" queries, entering only the branches Grafia allows.
 * verificarCertificado applies the storage rules in RegraCertificado order and returns the first
 * refusal, using the same number comparison.
 */
#include "cafe/certificado.h"

#include "cafe/item_cafe.h"
#include "cafe/mensagens_cafe.h"
#include "cafe/tabelas_cafe.h"
#include "core/referencia.h"
#include "store/database.h"
#include "store/record.h"

#include <algorithm>
#include <cmath>

namespace diads::cafe {

namespace {

// The count of digits in a normalised number, and also the longest stored text that percorrer
// considers.
constexpr int kDigitos = 7;

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

QVariant texto(const QString &t)
{
    // An empty string is stored as null.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

bool separador(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(' ');
}

// The characters of a typed number, separators first: the order the index sorts them.
constexpr const char *kCaracteresNumero = " -.0123456789";

// How far a stored text (or its beginning) goes towards a spelling of a
// certificate number: the number's seven digits, without some of its leading
// zeros, with at most as many separators as zeros were left out (the field holds
// seven characters).
class Grafia
{
public:
    explicit Grafia(const QString &normalizado) : m_numero(normalizado)
    {
        // Counts the leading zeros, at most six, so the last digit is never treated as omitted.
        // For "0001234", m_zeros is 3.
        while (m_zeros < kDigitos - 1 && normalizado.at(m_zeros) == QLatin1Char('0'))
            ++m_zeros;
    }

    // `prefixo` can still grow into a spelling of the number.
    bool inicio(const QString &prefixo) const { return confere(prefixo, false); }
    // `texto` is a spelling of the number.
    bool completa(const QString &texto) const { return confere(texto, true); }

private:
    // Splits the text into separators and other characters. A spelling leaves out `omitidos`
    // leading zeros, where omitidos is at least the number of separators and at most m_zeros. For
    // the number "0001234", "1.234" has one separator, and omitting 3 zeros leaves "1234", which
    // matches. "001234" matches when 1 zero is omitted. A letter stays in `digitos` and never
    // matches.
    bool confere(const QString &texto, bool inteira) const
    {
        QString digitos;
        qsizetype separadores = 0;
        for (const QChar c : texto) {
            if (separador(c))
                ++separadores;
            else
                digitos.append(c);
        }
        for (qsizetype omitidos = separadores; omitidos <= m_zeros; ++omitidos) {
            const QStringView resto = QStringView(m_numero).mid(omitidos);
            // A prefix only has to start a remaining digit run, while a complete spelling must
            // equal it.
            if (inteira ? resto == digitos : resto.startsWith(digitos))
                return true;
        }
        return false;
    }

    QString m_numero;
    qsizetype m_zeros = 0;
};

// The smallest stored number from `inicio` on, in the order of chave2.
std::optional<QString> proximoNumero(store::Database &db, const QString &inicio)
{
    // Returns the text as stored, with its original case. Nothing is returned when no stored
    // number sorts at or after `inicio`.
    const QList<store::Row> r =
        db.select(QStringLiteral("select nrcertific from certific where nrcertific collate nocase >= :n "
                                 "order by nrcertific collate nocase limit 1"),
                  {{QStringLiteral("n"), inicio}});
    if (r.isEmpty())
        return std::nullopt;
    return r.first().value(0).toString();
}

// The certificate of origin stored with exactly this number.
std::optional<OrigemCertificado> origemExata(store::Database &db, const QString &numero)
{
    // chave2 is case-insensitive: the comparison takes its collation so that the index serves it.
    const QList<store::Row> achados = db.select(
        QStringLiteral("select nrinscest, aammref, nrseq from certific where nrcertific collate nocase = :n "
                       "and stmoviment collate nocase = :mov limit 1"),
        {{QStringLiteral("n"), numero}, {QStringLiteral("mov"), QString::fromLatin1(kEntrada)}});
    if (achados.isEmpty())
        return std::nullopt;
    const store::Row &r = achados.first();
    // NRSEQ is stored as a double and rounded to the sequence.
    return OrigemCertificado{r.value(0).toString(), r.value(1).toString(),
                             int(std::lround(r.value(2).toDouble()))};
}

// Walks the index under `prefixo` along the spellings of the number only: each
// look-up finds the next stored text, and the subtrees of characters no spelling
// takes are skipped, so the stored spellings are visited without listing every
// possible one.
std::optional<OrigemCertificado> percorrer(store::Database &db, const Grafia &grafia, QString &prefixo)
{
    // Only a complete spelling can be an exact stored number. That number must also be stored as
    // an entry certificate, or the walk goes on below it.
    if (grafia.completa(prefixo)) {
        if (std::optional<OrigemCertificado> o = origemExata(db, prefixo))
            return o;
    }
    // No spelling is longer than seven characters.
    if (prefixo.size() >= kDigitos)
        return std::nullopt;
    QString seguintes; // the characters that keep a spelling possible, in index order
    // The candidates are gathered in the order of kCaracteresNumero: blank, '-' and '.' sort
    // before the digits, both in ASCII and under nocase. The loop below depends on that order.
    for (const char c : QByteArrayView(kCaracteresNumero)) {
        if (grafia.inicio(prefixo + QLatin1Char(c)))
            seguintes.append(QLatin1Char(c));
    }
    qsizetype i = 0;
    while (i < seguintes.size()) {
        // Each query jumps to the next stored text in this subtree. When the query finds nothing,
        // or finds a text outside the prefix, no stored spelling is left under the prefix.
        const std::optional<QString> texto = proximoNumero(db, prefixo + seguintes.at(i));
        if (!texto || !texto->startsWith(prefixo, Qt::CaseInsensitive))
            return std::nullopt;
        // The stored text is longer than the prefix: it sorts after prefixo + seguintes[i].
        const QChar c = texto->at(prefixo.size());
        // Candidates below `c` have no stored text, so they are skipped without a query.
        while (i < seguintes.size() && seguintes.at(i) < c)
            ++i;
        // When `c` is not a candidate, i already points at the first candidate above it, and the
        // loop queries again from there.
        if (i < seguintes.size() && seguintes.at(i) == c) {
            prefixo.append(c);
            std::optional<OrigemCertificado> o = percorrer(db, grafia, prefixo);
            // The prefix is shared by reference through the recursion and restored here before the
            // next sibling is tried.
            prefixo.chop(1);
            if (o)
                return o;
            ++i;
        }
    }
    return std::nullopt;
}

} // namespace

Certificado Certificado::deRegistro(const store::Record &r)
{
    Certificado c;
    c.nrInscEst = r.text(u"NRINSCEST");
    c.aammRef = r.text(u"AAMMREF");
    // NRSEQ is stored as a number and rounded to the sequence.
    c.nrSeq = int(std::lround(r.number(u"NRSEQ")));
    c.nrCertific = r.text(u"NRCERTIFIC");
    const QVariant valor = r.value(u"VLCERTIFIC");
    // A null value stays as nothing, so the caller can tell it apart from zero.
    if (!valor.isNull())
        c.vlCertific = valor.toDouble();
    c.stMoviment = r.text(u"STMOVIMENT");
    return c;
}

void Certificado::preencher(store::Record &r) const
{
    // Writes empty texts as null and the sequence as a double, the reverse of deRegistro.
    r.setValue(u"NRINSCEST", texto(nrInscEst));
    r.setValue(u"AAMMREF", texto(aammRef));
    r.setValue(u"NRSEQ", double(nrSeq));
    r.setValue(u"NRCERTIFIC", texto(nrCertific));
    r.setValue(u"VLCERTIFIC", vlCertific ? QVariant(*vlCertific) : QVariant());
    r.setValue(u"STMOVIMENT", texto(stMoviment));
}

void marcarMovimentoCertificados(store::Database &db, const ItemCafe &item)
{
    // Every certificate row of the item gets the item's movement kind. An empty kind is stored as
    // null.
    db.exec(
        QStringLiteral("update certific set stmoviment = :mov where nrinscest = :ie and aammref = :ref and "
                       "nrseq = :seq"),
        {{QStringLiteral("mov"), texto(item.stMoviment)},
         {QStringLiteral("ie"), item.nrInscEst},
         {QStringLiteral("ref"), item.aammRef},
         {QStringLiteral("seq"), double(item.nrSeq)}});
}

std::optional<QString> numeroNormalizado(const QString &digitado)
{
    QString n;
    for (const QChar c : digitado) {
        if (!separador(c))
            n.append(c);
    }
    if (n.size() > kDigitos)
        return std::nullopt;
    // Any character other than a separator or a digit makes the number unreadable.
    if (!std::all_of(n.cbegin(), n.cend(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    // "12.345-6" loses its separators to become "123456", and is padded to "0123456".
    return n.rightJustified(kDigitos, QLatin1Char('0'));
}

bool digitoVerificadorValido(const QString &digitado)
{
    const std::optional<QString> n = numeroNormalizado(digitado);
    if (!n)
        return false;
    int soma = 0;
    // For "012345-5" (normalised "0123455"), the weighted sum of 0,1,2,3,4,5 by 7..2 is
    // 0+6+10+12+12+10 = 50. 50 % 11 = 6, so the digit must be 11 - 6 = 5, which it is.
    for (int i = 0; i < kDigitos - 1; ++i)
        soma += n->at(i).digitValue() * (kDigitos - i);
    const int r = soma % 11;
    const int digito = r <= 1 ? 0 : 11 - r;
    return n->at(kDigitos - 1).digitValue() == digito;
}

bool mesmoNumero(const QString &a, const QString &b)
{
    const std::optional<QString> na = numeroNormalizado(a);
    const std::optional<QString> nb = numeroNormalizado(b);
    if (na && nb)
        return *na == *nb;
    // When either side is unreadable, only identical texts count as the same number.
    return a == b;
}

std::optional<OrigemCertificado> buscarOrigem(store::Database &db, const QString &numero)
{
    const std::optional<QString> normalizado = numeroNormalizado(numero);
    // An unreadable number can only be stored as that exact text, so the walk is skipped.
    if (!normalizado)
        return origemExata(db, numero);
    QString prefixo;
    return percorrer(db, Grafia(*normalizado), prefixo);
}

QString OrigemUsada::mensagem() const
{
    QString m = u8(kMsgOrigemUsada) + nrInscEst + u8(kMsgOrigemReferencia) + referencia;
    // The invoice part is added only when origemUsada found the item.
    if (nrNota)
        m += u8(kMsgOrigemNota) + *nrNota + u8(kMsgOrigemData) + dtNota;
    return m + u8(kMsgOrigemFim);
}

OrigemUsada origemUsada(store::Database &db, const OrigemCertificado &origem)
{
    // aammRef is converted to MM/AAAA. When the item is not found, nrNota stays empty and dtNota
    // stays an empty text.
    OrigemUsada u{origem.nrInscEst, toMMAAAA(origem.aammRef), std::nullopt, {}};
    const QList<store::Row> item = db.select(
        QStringLiteral("select nrnota, dtnota from movcafe where nrinscest = :ie and aammref = :ref and "
                       "nrseq = :seq limit 1"),
        {{QStringLiteral("ie"), origem.nrInscEst},
         {QStringLiteral("ref"), origem.aammRef},
         {QStringLiteral("seq"), origem.nrSeq}});
    if (!item.isEmpty()) {
        u.nrNota = item.first().value(0).toString();
        u.dtNota = item.first().value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    return u;
}

std::optional<RecusaCertificado> verificarCertificado(store::Database &db, const Certificado &c,
                                                      const std::optional<QString> &numeroAnterior,
                                                      const QList<Certificado> &doItem)
{
    if (vazioOuZero(c.nrCertific))
        return RecusaCertificado{RegraCertificado::Numero, u8(kMsgCertificadoNumero)};
    if (vazioOuZero(c.vlCertific))
        return RecusaCertificado{RegraCertificado::Valor, u8(kMsgCertificadoValor)};
    if (!digitoVerificadorValido(c.nrCertific))
        return RecusaCertificado{RegraCertificado::Digito, u8(kMsgCertificadoDigito)};
    // A new row, or a number whose seven digits changed, counts as a new number. Editing "1.234"
    // to "0001234" does not.
    const bool novoNumero = !numeroAnterior || !mesmoNumero(*numeroAnterior, c.nrCertific);
    // This check is skipped for an unchanged number, because the certificate's own stored row
    // would otherwise match it.
    if (novoNumero && std::any_of(doItem.cbegin(), doItem.cend(), [&](const Certificado &outro) {
            return mesmoNumero(outro.nrCertific, c.nrCertific);
        }))
        return RecusaCertificado{RegraCertificado::Repetido, u8(kMsgCertificadoRepetido)};
    const bool entrada = c.stMoviment == QLatin1String(kEntrada);
    // Only entry certificates take part in the search for an origin across every document.
    if (entrada && novoNumero) {
        if (const std::optional<OrigemCertificado> origem = buscarOrigem(db, c.nrCertific))
            return RecusaCertificado{RegraCertificado::OrigemUsada, origemUsada(db, *origem).mensagem()};
    }
    // An entry item that already holds a certificate refuses a new row. An edit of an existing row
    // still passes.
    if (entrada && !numeroAnterior && !doItem.isEmpty())
        return RecusaCertificado{RegraCertificado::UmaOrigem, u8(kMsgUmCertificadoOrigem)};
    return std::nullopt;
}

} // namespace diads::cafe
