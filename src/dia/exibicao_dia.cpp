/*
 * Renders a stored DIA declaration as tab-separated lines without writing anything back. It reads
 * the declaration once by its MMAAAA reference and computes its totals. It then emits the type
 * (only when the reference has one), the presentation form, and every campo, with the due-date
 * lines inserted just before campo 48. The observations and the filled options follow, and last
 * the summary lines, each with the description its reference's line model gives.
 */
#include "dia/exibicao_dia.h"

#include "core/money.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "dia/campos_dia.h"
#include "dia/codigos_receita.h"
#include "dia/declaracao_dia.h"
#include "dia/linha_dia.h"
#include "dia/modelo_linhas.h"
#include "dia/periodos_dia.h"
#include "dia/totais_dia.h"
#include "documents/exclusao_documento.h"

namespace diads::dia {

namespace {

const QString kTab = QStringLiteral("\t");

QString dinheiro(const Money &valor)
{
    return formatValue(QString::fromLatin1(kFormatoMoedaExibicao), valor);
}

QString linha(const QStringList &colunas)
{
    return colunas.join(kTab);
}

// The text the option control shows for a stored value.
QString textoOpcao(const QString &campo, const QString &valor)
{
    // The first option of that campo holding the stored value gives the text; an unknown value
    // yields an empty string.
    for (const OpcaoDia &o : opcoesDia()) {
        if (o.campo != campo)
            continue;
        for (const auto &item : o.itens) {
            if (item.first == valor)
                return item.second;
        }
    }
    return {};
}

const OpcaoDia &opcao(const QString &campo)
{
    for (const OpcaoDia &o : opcoesDia()) {
        if (o.campo == campo)
            return o;
    }
    // An unknown campo falls back to the first option rather than failing.
    return opcoesDia().first();
}

} // namespace

QStringList exibirDeclaracao(store::Database &db, const QString &inscricao, const MesReferencia &ref)
{
    const std::optional<DeclaracaoDia> lida = DeclaracaoDia::ler(db, inscricao, ref.toMMAAAA());
    if (!lida)
        throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgDocumentoNaoEncontrado));
    const DeclaracaoDia &d = *lida;
    const TotaisDia totais = calcularTotais(d);

    QStringList saida;
    // Only references that carry a DIA type get this line.
    if (temTipo(ref)) {
        const std::optional<DiaTipo> tipo = d.tipo();
        saida << linha(
            {opcao(QStringLiteral("DIATIPO")).rotulo.trimmed(), tipo ? rotuloRadio(*tipo) : QString()});
    }
    const std::optional<FormaApresentacao> forma = d.forma();
    saida << linha(
        {opcao(QStringLiteral("STTIPO")).rotulo.trimmed(), forma ? textoLongo(*forma) : QString()});

    for (const CampoDia &campo : camposDia()) {
        if (campo.numero == QLatin1String("48")) {
            for (const LinhaVencimentoDia &l : linhasVencimentoDia()) {
                const QDate vencimento = d.data(kaddia::DTVENC(l.numero));
                saida << linha(
                    {QString::number(l.numero), exibirCodigoReceita(d.texto(kaddia::CDVENC(l.numero))),
                     vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                     dinheiro(d.valor(kaddia::VLVENC(l.numero)))});
            }
        }
        QString rotulo = rotuloCampo(campo, d);
        // A description is prefixed only when it is visible for this declaration and filled.
        if (descricaoVisivel(campo, d) && !d.vazio(campo.campoDescricao))
            rotulo = d.texto(campo.campoDescricao) + QLatin1Char(' ') + rotulo;
        // A calculated total takes precedence over the stored amount; campos without one show what
        // is stored.
        const std::optional<double> calculado = totais.valor(campo.campo);
        const Money valor = calculado ? Money(*calculado) : d.valor(campo.campo);
        saida << linha({campo.numero, rotulo, dinheiro(valor)});
    }

    saida << linha({QStringLiteral("Observações"), d.texto(QString::fromLatin1(kCampoObservacoes))});
    for (const QString &campo :
         {QStringLiteral("IC_CAMPO49"), QStringLiteral("IC_ATVECO"), QStringLiteral("BONUS")}) {
        // Empty options are left out entirely, not printed blank.
        if (d.vazio(campo))
            continue;
        const OpcaoDia &o = opcao(campo);
        // An option without a caption of its own is labelled "Bônus MEE".
        const QString rotulo = o.rotulo.isEmpty() ? QStringLiteral("Bônus MEE") : o.rotulo;
        saida << linha({rotulo, textoOpcao(campo, d.texto(campo))});
    }

    const ModeloLinhas modelo = ModeloLinhas::ler(db, ref);
    for (const LinhaDia &l : lerLinhas(db, inscricao, ref.toMMAAAA())) {
        // A line missing from the model keeps an empty description but still shows its values.
        const std::optional<DefinicaoLinha> definicao = modelo.linha(l.numero());
        QStringList colunas{l.numero(), definicao ? definicao->descricao : QString()};
        for (ColunaLinha coluna : kColunasLinha)
            colunas << dinheiro(l.valor(coluna));
        saida << linha(colunas);
    }
    return saida;
}

} // namespace diads::dia
