#include "dia/exibicao_ds.h"

#include "core/money.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "dia/calculo_ds.h"
#include "dia/campos_ds.h"
#include "dia/codigos_receita.h"
#include "dia/declaracao_ds.h"
#include "dia/faixas_ds.h"
#include "dia/vrte_mes.h"
#include "documents/exclusao_documento.h"

namespace diads::dia {

namespace {

const QString kFormatoVrteTela = QStringLiteral("#,##0.0000");

QString dinheiro(const Money &valor)
{
    return formatValue(QString::fromLatin1(kFormatoMoedaExibicao), valor);
}

} // namespace

QStringList exibirDeclaracaoDs(store::Database &db, const QString &inscricao, const MesReferencia &ref)
{
    const std::optional<DeclaracaoDs> lida = DeclaracaoDs::ler(db, inscricao, ref.toAAAAMM());
    if (!lida)
        throw UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(kMsgDocumentoNaoEncontrado));
    const DeclaracaoDs &d = *lida;
    const std::optional<double> vrte = vrteDoMes(db, ref);
    // A missing VRTE is passed as 0, so the VRTE columns come from calculo.emVrte with that value.
    const CalculoDs calculo = calcularDs(d, vrte.value_or(0.0), FaixasDs::ler(db));
    const QString tab = QStringLiteral("\t");

    QStringList saida;
    const std::optional<FormaApresentacao> forma = d.forma();
    saida << QStringLiteral("Forma de Apresentação") + tab + (forma ? textoLongo(*forma) : QString());
    saida << QStringLiteral("VRTE") + tab + (vrte ? formatValue(kFormatoVrteTela, *vrte) : QString());

    for (const CampoDs &campo : camposDs()) {
        QString rotulo = campo.rotulo;
        if (campo.temDescricao() && !d.vazio(campo.campoDescricao))
            rotulo = d.texto(campo.campoDescricao) + QLatin1Char(' ') + rotulo;
        // A calculated campo for which the calculation has no value shows an empty Money.
        const Money valor =
            campo.calculado() ? calculo.valor(campo.campo).value_or(Money()) : d.valor(campo.campo);
        QStringList colunas{campo.numero, rotulo,
                            campo.preenchimento == PreenchimentoDs::DigitadoVrte
                                ? formatValue(kFormatoVrteTela, valor)
                                : dinheiro(valor)};
        if (campo.colunaVrte)
            colunas << formatValue(kFormatoVrteTela, calculo.emVrte(valor));
        // The quantity is printed as a plain number, and left empty when null.
        if (!campo.campoQuantidade.isEmpty()) {
            const Money quantidade = d.valor(campo.campoQuantidade);
            colunas << (quantidade.isNull() ? QString() : QString::number(quantidade.value()));
        }
        saida << colunas.join(tab);
    }

    for (const LinhaVencimentoDs &l : linhasVencimentoDs()) {
        const QDate vencimento = d.data(l.campoVencimento);
        const Money valor = l.numero == 45 ? calculo.icmsLiquido29 : d.valor(l.campoValor);
        saida << QStringList{QString::number(l.numero), exibirCodigoReceita(d.texto(l.campoCodigo)),
                             vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy"))
                                                  : QString(),
                             dinheiro(valor)}
                     .join(tab);
    }
    saida << QStringList{QStringLiteral("53"), QString::fromUtf8(kRotuloTotal53), dinheiro(calculo.total53)}
                 .join(tab);
    return saida;
}

} // namespace diads::dia
