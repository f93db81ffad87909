/*
 * Builds the read-only text of a stored coffee declaration as tab-separated lines. It reads the
 * header, the MOVCAFE.DB items under the taxpayer and month, the certificate sums per sequence and
 * the tables. It then emits the header lines, the grid heading with one line per item, and the
 * summary computed from those items. celula formats each grid cell by its field, and estoque
 * formats the stocks as whole bags.
 */
#include "cafe/exibicao_cafe.h"

#include "cafe/cabecalho_cafe.h"
#include "cafe/colunas_cafe.h"
#include "cafe/item_cafe.h"
#include "cafe/resumo_cafe.h"
#include "cafe/tabelas_cafe.h"
#include "core/forma_apresentacao.h"
#include "core/money.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "documents/exclusao_documento.h"
#include "store/table.h"

#include <algorithm>

namespace diads::cafe {

namespace {

const QString kFormatoSacas = QStringLiteral("###,##0");

QString estoque(const std::optional<double> &v)
{
    // An absent stock gives an empty cell rather than a zero.
    return v ? formatValue(kFormatoSacas, *v) : QString();
}

QString celula(const ItemCafe &item, const char16_t *campo, const QHash<int, SomaCertificados> &certificados)
{
    const QStringView nome(campo);
    // The certificate column is not a field of the item: its value is the certificate sum found
    // under the item's NRSEQ, and a sum of zero shows empty, as in the window's calculated column.
    if (nome == QStringView(kCampoValorCertificados)) {
        const double soma = certificados.value(item.nrSeq).valor;
        return soma == 0 ? QString() : formatValue(QString::fromLatin1(kFormatoMoedaExibicao), soma);
    }
    const QVariant v = item.valor(nome);
    if (v.isNull())
        return {};
    // A date shows day first, so the second of March 2005 reads "02/03/2005".
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (nome == u"VLICMSREC")
        return formatValue(QString::fromLatin1(kFormatoMoedaExibicao), v.toDouble());
    // Bags go through QString::number with no grouping, so 12.0 shows "12" and 12.5 shows "12.5".
    if (nome == u"QTSACAS")
        return QString::number(v.toDouble());
    return v.toString();
}

} // namespace

QStringList exibirDeclaracaoCafe(store::Database &db, const QString &inscricao, const MesReferencia &ref)
{
    const QString aammref = ref.toAAAAMM();
    const std::optional<store::Record> cabecalho = lerCabecalho(db, inscricao, aammref);
    // A missing header refuses before any other table is read.
    if (!cabecalho)
        throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgDocumentoNaoEncontrado));
    QList<ItemCafe> itens;
    // The range holds the records whose key starts with this taxpayer and month, so only this
    // declaration's items are read.
    for (const store::Record &r : store::Table(db, u"MOVCAFE.DB").range({inscricao, aammref}))
        itens << ItemCafe::deRegistro(r);
    const QHash<int, SomaCertificados> certificados = somarCertificados(db, inscricao, aammref);
    const TabelasCafe tabelas = TabelasCafe::ler(db);
    const QString tab = QStringLiteral("\t");

    QStringList saida;
    const std::optional<FormaApresentacao> forma = formaFromStoriginal(cabecalho->text(u"STORIGINAL"));
    // A STORIGINAL that maps to no presentation form leaves the value empty.
    saida << QStringLiteral("Forma de Apresentação") + tab + (forma ? textoLongo(*forma) : QString());
    saida << QStringLiteral("Estoque Inicial") + tab + estoque(quantidade(*cabecalho, u"QTGLOBINI"));
    saida << QStringLiteral("Estoque Final") + tab + estoque(quantidade(*cabecalho, u"QTGLOBFIM"));

    QStringList titulos{QStringLiteral("Seq.")};
    for (const ColunaCafe &c : kColunasCafe)
        titulos << QString::fromUtf8(c.titulo1) +
                       (*c.titulo2 ? QLatin1Char(' ') + QString::fromUtf8(c.titulo2) : QString());
    saida << titulos.join(tab);
    for (const ItemCafe &item : itens) {
        QStringList colunas{QString::number(item.nrSeq)};
        for (const ColunaCafe &c : kColunasCafe)
            colunas << celula(item, c.campo, certificados);
        saida << colunas.join(tab);
    }

    QStringList cabecalhoResumo;
    for (const char *t : kCabecalhoResumo)
        cabecalhoResumo << QString::fromUtf8(t);
    saida << cabecalhoResumo.join(tab);
    const ResumoCafe resumo = calcularResumo(itens, certificados, tabelas);
    // Each summary code gives one line: its label, then its entries, taxed and untaxed totals.
    for (int i = 0; i < kCodigosResumo; ++i) {
        const LinhaResumo &l = resumo.linhas.at(std::size_t(i));
        saida << QStringList{QString::fromUtf8(kRotulosResumo.at(std::size_t(i))),
                             ResumoCafe::celula(l.entradas), ResumoCafe::celula(l.tributadas),
                             ResumoCafe::celula(l.naoTributadas)}
                     .join(tab);
    }
    return saida;
}

} // namespace diads::cafe
