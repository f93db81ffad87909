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

constexpr int kDigitos = 7;
// Statements bind at most this many numbers at once.
constexpr int kFormasPorConsulta = 500;

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

QVariant texto(const QString &t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

bool separador(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(' ');
}

// Every arrangement of `digitos` in order with up to `separadores` separators before, between or after them.
void intercalar(const QString &digitos, qsizetype usados, int separadores, QString &atual,
                QStringList &formas)
{
    if (usados == digitos.size())
        formas << atual;
    if (usados < digitos.size()) {
        atual.append(digitos.at(usados));
        intercalar(digitos, usados + 1, separadores, atual, formas);
        atual.chop(1);
    }
    if (separadores > 0) {
        for (const QChar c : {QLatin1Char('.'), QLatin1Char('-'), QLatin1Char(' ')}) {
            atual.append(c);
            intercalar(digitos, usados, separadores - 1, atual, formas);
            atual.chop(1);
        }
    }
}

} // namespace

Certificado Certificado::deRegistro(const store::Record &r)
{
    Certificado c;
    c.nrInscEst = r.text(u"NRINSCEST");
    c.aammRef = r.text(u"AAMMREF");
    c.nrSeq = int(std::lround(r.number(u"NRSEQ")));
    c.nrCertific = r.text(u"NRCERTIFIC");
    const QVariant valor = r.value(u"VLCERTIFIC");
    if (!valor.isNull())
        c.vlCertific = valor.toDouble();
    c.stMoviment = r.text(u"STMOVIMENT");
    return c;
}

void Certificado::preencher(store::Record &r) const
{
    r.setValue(u"NRINSCEST", texto(nrInscEst));
    r.setValue(u"AAMMREF", texto(aammRef));
    r.setValue(u"NRSEQ", double(nrSeq));
    r.setValue(u"NRCERTIFIC", texto(nrCertific));
    r.setValue(u"VLCERTIFIC", vlCertific ? QVariant(*vlCertific) : QVariant());
    r.setValue(u"STMOVIMENT", texto(stMoviment));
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
    if (!std::all_of(n.cbegin(), n.cend(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    return n.rightJustified(kDigitos, QLatin1Char('0'));
}

bool digitoVerificadorValido(const QString &digitado)
{
    const std::optional<QString> n = numeroNormalizado(digitado);
    if (!n)
        return false;
    int soma = 0;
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
    return a == b;
}

QStringList formasDoNumero(const QString &normalizado)
{
    QStringList formas;
    qsizetype zeros = 0;
    while (zeros < normalizado.size() - 1 && normalizado.at(zeros) == QLatin1Char('0'))
        ++zeros;
    // Without k of its leading zeros the number leaves room for k separators.
    for (qsizetype k = 0; k <= zeros; ++k) {
        QString atual;
        intercalar(normalizado.mid(k), 0, int(k), atual, formas);
    }
    return formas;
}

std::optional<OrigemCertificado> buscarOrigem(store::Database &db, const QString &numero)
{
    const std::optional<QString> normalizado = numeroNormalizado(numero);
    const QStringList formas = normalizado ? formasDoNumero(*normalizado) : QStringList{numero};
    for (qsizetype inicio = 0; inicio < formas.size(); inicio += kFormasPorConsulta) {
        const QStringList parte = formas.mid(inicio, kFormasPorConsulta);
        QStringList marcas;
        QVariantMap parametros{{QStringLiteral("mov"), QString::fromLatin1(kEntrada)}};
        for (qsizetype i = 0; i < parte.size(); ++i) {
            const QString nome = QStringLiteral("n") + QString::number(i);
            marcas << QString(QLatin1Char(':') + nome);
            parametros.insert(nome, parte.at(i));
        }
        // chave2 is case-insensitive: the comparison takes its collation so that the index serves it.
        const QList<store::Row> achados = db.select(
            QStringLiteral(
                "select nrinscest, aammref, nrseq from certific where nrcertific collate nocase in (%1) "
                "and stmoviment collate nocase = :mov limit 1")
                .arg(marcas.join(QLatin1Char(','))),
            parametros);
        if (!achados.isEmpty()) {
            const store::Row &r = achados.first();
            return OrigemCertificado{r.value(0).toString(), r.value(1).toString(),
                                     int(std::lround(r.value(2).toDouble()))};
        }
    }
    return std::nullopt;
}

QString OrigemUsada::mensagem() const
{
    QString m = u8(kMsgOrigemUsada) + nrInscEst + u8(kMsgOrigemReferencia) + referencia;
    if (nrNota)
        m += u8(kMsgOrigemNota) + *nrNota + u8(kMsgOrigemData) + dtNota;
    return m + u8(kMsgOrigemFim);
}

OrigemUsada origemUsada(store::Database &db, const OrigemCertificado &origem)
{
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
    const bool novoNumero = !numeroAnterior || !mesmoNumero(*numeroAnterior, c.nrCertific);
    if (novoNumero && std::any_of(doItem.cbegin(), doItem.cend(), [&](const Certificado &outro) {
            return mesmoNumero(outro.nrCertific, c.nrCertific);
        }))
        return RecusaCertificado{RegraCertificado::Repetido, u8(kMsgCertificadoRepetido)};
    const bool entrada = c.stMoviment == QLatin1String(kEntrada);
    if (entrada && novoNumero) {
        if (const std::optional<OrigemCertificado> origem = buscarOrigem(db, c.nrCertific))
            return RecusaCertificado{RegraCertificado::OrigemUsada, origemUsada(db, *origem).mensagem()};
    }
    if (entrada && !numeroAnterior && !doItem.isEmpty())
        return RecusaCertificado{RegraCertificado::UmaOrigem, u8(kMsgUmCertificadoOrigem)};
    return std::nullopt;
}

} // namespace diads::cafe
