#include "dia/verificacao_dia.h"

#include "core/clock.h"
#include "core/money.h"
#include "core/prompter.h"
#include "dia/declaracao_dia.h"
#include "dia/enquadramento_mee.h"
#include "dia/estimativa_mee.h"
#include "dia/linha_dia.h"
#include "dia/mensagens_dia.h"
#include "dia/modelo_linhas.h"
#include "dia/multa_atraso.h"
#include "dia/periodos_dia.h"
#include "dia/receita_bruta_ds.h"
#include "dia/sincronizar_linhas.h"
#include "dia/totais_dia.h"
#include "dia/totais_operacoes.h"
#include "dia/verificacao_mensagens.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/transaction.h"

#include <algorithm>
#include <array>

namespace diads::dia {

namespace {

const QString kFormato = QString::fromLatin1(kFormatoMoeda);
// More than nine digits before the decimal separator.
constexpr double kLimite = 1000000000.0;

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

QString dataTexto(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool aPartirDe(const MesReferencia &ref, const char *aaaamm)
{
    return ref.toAAAAMM() >= QLatin1String(aaaamm);
}

// A field of KADDIA.DB with its position, found once: the rules read some fifty
// fields of every declaration of a month.
struct Campo
{
    QString nome;
    int indice = -1;
};

Campo campo(const QString &nome)
{
    return {nome, store::tableDef(u"KADDIA.DB").fieldIndex(nome)};
}

template <std::size_t N> std::array<Campo, N> serie(const char *prefixo, int primeiro)
{
    std::array<Campo, N> campos;
    for (std::size_t i = 0; i < N; ++i)
        campos[i] = campo(QString::fromLatin1(prefixo) + QString::number(primeiro + int(i)));
    return campos;
}

struct CamposVerificados
{
    Campo tipo = campo(QStringLiteral("DIATIPO"));
    Campo debitoPeriodo = campo(QStringLiteral("VLDEBPER"));
    Campo creditoPeriodo = campo(QStringLiteral("VLCREDPER"));
    Campo estimativa = campo(QStringLiteral("VLOUTROS04"));
    Campo campo10 = campo(QStringLiteral("VLOUTROS10"));
    Campo descricao10 = campo(QStringLiteral("DSOUTROS10"));
    Campo aRecolher = campo(QStringLiteral("VLICMSREC"));
    Campo saldoCredor = campo(QStringLiteral("VLMESSEG"));
    Campo supermercados = campo(QStringLiteral("VLOUTROS19"));
    Campo atacadistas = campo(QStringLiteral("VLOUTROS20"));
    Campo multa = campo(QStringLiteral("VLOUTROS23"));
    Campo descricaoMulta = campo(QStringLiteral("DSOUTROS23"));
    Campo bonus = campo(QStringLiteral("BONUS"));
    Campo atividade = campo(QStringLiteral("IC_ATVECO"));
    Campo campo49 = campo(QStringLiteral("IC_CAMPO49"));
    std::array<Campo, 9> custos = {campo(QStringLiteral("VLAGUA")),     campo(QStringLiteral("VLENERG")),
                                   campo(QStringLiteral("VLTELEF")),    campo(QStringLiteral("VLALUG")),
                                   campo(QStringLiteral("VLRETIRADA")), campo(QStringLiteral("VLTRIBFED")),
                                   campo(QStringLiteral("VLCONTPREV")), campo(QStringLiteral("VLTRIBMUN")),
                                   campo(QStringLiteral("VLBRUFOLHA"))};
    std::array<Campo, 4> estoques = serie<4>("VLOUTROS", 36);          // campos 36 to 39
    std::array<Campo, 4> descricoesEstoque = serie<4>("DSOUTROS", 36); // their descriptions
    std::array<Campo, 8> codigos = serie<8>("CDVENC", 40);             // lines 40 to 47
    std::array<Campo, 8> vencimentos = serie<8>("DTVENC", 40);
    std::array<Campo, 8> valores = serie<8>("VLVENC", 40);
};

const CamposVerificados &campos()
{
    static const CamposVerificados c;
    return c;
}

// Index into the line arrays of CamposVerificados.
std::size_t linhaD(int linha)
{
    return std::size_t(linha - 40);
}

class Verificacao
{
public:
    Verificacao(store::Database &db, DeclaracaoDia declaracao, const ModeloLinhas &modelo)
        : m_db(db), m_d(std::move(declaracao)), m_original(m_d), m_modelo(modelo),
          m_inscricao(m_d.inscricao()), m_dtref(m_d.dtref()), m_ref(m_d.referencia()), m_hoje(clock().today())
    {
    }

    RelatorioPendencias executar()
    {
        referenciaECamposDerivados();
        if (m_d.ehDs())
            regrasDs();
        const std::optional<FormaApresentacao> forma = m_d.forma();
        if (forma && foraDoPrazo(*forma))
            apresentacaoEmAtraso();
        // Campos 05 to 48 as the corrections of sections B and C left them.
        const TotaisDia totais = calcularTotais(m_d);
        registro(totais);
        linhasDoQuadroF();
        quadroGEBonus();
        observacoes(totais);
        if (!(m_d == m_original))
            m_d.gravar(m_db);
        return m_relatorio;
    }

private:
    void erro(const QStringList &l) { m_relatorio.erro(l); }
    void observacao(const QStringList &l) { m_relatorio.observacao(l); }

    QVariant armazenado(const Campo &c) const { return m_d.registro().value(c.indice); }
    double valor(const Campo &c) const { return m_d.valor(c.indice).value(); }
    QString texto(const Campo &c) const { return armazenado(c).toString(); }
    QDate data(const Campo &c) const { return armazenado(c).toDate(); }
    bool vazio(const Campo &c) const { return armazenado(c).isNull(); }

    void ajustarTexto(const Campo &c, const QString &novo)
    {
        if (texto(c) != novo)
            m_d.setTexto(c.nome, novo);
    }
    // "Where it differs": an empty field always differs.
    void ajustarValor(const Campo &c, double novo)
    {
        if (m_d.valor(c.indice).toOptional() != novo)
            m_d.setValor(c.nome, Money(novo));
    }
    // "Unless they agree": empty counts as zero.
    void ajustarSeDiscorda(const Campo &c, double novo)
    {
        if (!m_d.valor(c.indice).agrees(Money(novo)))
            m_d.setValor(c.nome, Money(novo));
    }
    void esvaziar(const Campo &c)
    {
        if (!vazio(c))
            m_d.limpar(c.nome);
    }

    // A
    void referenciaECamposDerivados()
    {
        if (aPartirDe(m_ref, kInicioPavex))
            erro({u8(kMsgPavexPendencia)});
        if (!temTipo(m_ref))
            return;
        for (int campo = 36; campo <= 39; ++campo)
            ajustarTexto(campos().descricoesEstoque[std::size_t(campo - 36)], descricaoEstoque(m_ref, campo));
        if (vazio(campos().tipo))
            erro({u8(kPendTipoDocumento)});
    }

    // B: DS and DS Indústria from 01/2002.
    void regrasDs()
    {
        const CamposVerificados &c = campos();
        const DiaTipo tipo = m_d.tipoEfetivo();
        if (ReceitaBrutaDS(m_db, m_inscricao, m_ref).contagem < 3) {
            erro(QStringList{u8(citaCodigos900(m_ref) ? kPendOutrosCodigos900 : kPendOutrosCodigos90)} +
                 linhas(kPendOutrosResto));
        }
        if (contarVendasPreenchidas(m_db, m_inscricao, m_dtref, layoutDaReferencia(m_ref)) < 3)
            erro(linhas(kPendVendas));

        const int enquadramento = EnquadramentoMEE(m_db, m_inscricao, m_ref, tipo);
        if (enquadramento == kExcedeuAnoAnterior) {
            erro(linhas(kPendExcedeuAnoAnterior));
        } else if (enquadramento == kExcedeuAnoCorrente) {
            erro(linhas(kPendExcedeuAnoCorrente));
        } else if (enquadramento != kEnquadrado) {
            erro({u8(kPendSaidasDoAno[0]) + QString::number(enquadramento) + u8(kPendSaidasDoAno[1]),
                  u8(kPendSaidasDoAno[2]), u8(kPendSaidasDoAno[3])});
        }

        // Without a VRTE for the reference month the revenue cannot be converted:
        // campo 04 keeps its value and the month is named, as late forms name theirs.
        const std::optional<double> estimativa = EstimativaMEE(m_db, m_inscricao, m_ref, tipo);
        if (estimativa)
            ajustarValor(c.estimativa, ArredondarValor(kFormato, *estimativa));
        else
            erro({u8(kPendVrteNaoRegistrada) + m_ref.toMMAAAA()});
        ajustarTexto(c.codigos[0], codigoReceitaLinha40(m_ref, tipo));
        ajustarValor(c.aRecolher, ArredondarValor(kFormato, valor(c.estimativa) - valor(c.campo10)));
        ajustarValor(c.valores[0], valor(c.aRecolher));
    }

    // C: presentation forms 2 and 3 carry the fine of today's month.
    void apresentacaoEmAtraso()
    {
        const CamposVerificados &c = campos();
        const std::optional<double> multa = multaEmReais(m_db, m_ref, m_hoje);
        if (!multa) {
            erro({u8(kPendVrteNaoRegistrada) + MesReferencia::fromDate(m_hoje).toMMAAAA()});
            return;
        }
        const QString descricao = u8(kDescricaoMulta);
        if (texto(c.descricaoMulta).compare(descricao, Qt::CaseInsensitive) != 0)
            m_d.setTexto(c.descricaoMulta.nome, descricao);
        ajustarSeDiscorda(c.multa, *multa);
        ajustarTexto(c.codigos[linhaD(47)], QString::fromLatin1(kCodigoMulta));
        const QDate vencimento = vencimentoMulta(m_hoje);
        if (data(c.vencimentos[linhaD(47)]) != vencimento)
            m_d.setData(c.vencimentos[linhaD(47)].nome, vencimento);
        ajustarSeDiscorda(c.valores[linhaD(47)], *multa);
    }

    // D
    void registro(const TotaisDia &t)
    {
        const CamposVerificados &c = campos();
        if (std::any_of(c.custos.cbegin(), c.custos.cend(), [this](const Campo &f) { return vazio(f); }))
            erro(linhas(kPendCustosEmBranco));
        if (temTipo(m_ref) && m_ref.month() == 4 && (vazio(c.estoques[0]) || vazio(c.estoques[1])))
            erro(linhas(kPendEstoquesAbril));

        if (valor(c.supermercados) == 0 && valor(c.atacadistas) == 0) {
            if (!amountsAgree(t.vlTotIcms, valor(c.aRecolher) + t.vlTot24))
                erro({u8(kPendCampo48Soma)});
        } else if (!amountsAgree(t.vlTotIcms, t.vlTot24)) {
            erro({u8(kPendCampo48Igual)});
        }
        if (t.vlTotDeb >= kLimite)
            erro({u8(kPendCampo05Limite)});
        if (t.vlSubTot11 >= kLimite)
            erro({u8(kPendCampo11Limite)});
        if (t.vlTotCred >= kLimite)
            erro({u8(kPendCampo13Limite)});
        if (t.vlTot24 >= kLimite)
            erro({u8(kPendCampo24Limite)});
        if (recusaCodigo1341(m_ref)) {
            for (const Campo &codigo : c.codigos) {
                if (texto(codigo) == QLatin1String(kCodigoExtinto))
                    erro({u8(kPendCodigo1341)});
            }
        }
        if (t.vlTotIcms >= kLimite)
            erro({u8(kPendCampo48Limite)});

        vencimentosIncompletos();
        vencimentosForaDaJanela();
        vencimentosRepetidos();
    }

    void vencimentosIncompletos()
    {
        const CamposVerificados &c = campos();
        for (int linha = 40; linha <= 47; ++linha) {
            const std::size_t i = linhaD(linha);
            const bool semCodigo = texto(c.codigos[i]).isEmpty();
            const bool semData = vazio(c.vencimentos[i]);
            const bool semValor = valor(c.valores[i]) == 0;
            // Line 40 of a DS holds campo 14, which may be zero: then the line needs no date.
            if (linha == 40 && m_d.ehDs() && semValor)
                continue;
            const bool vazia = semCodigo && semData && semValor;
            const bool completa = !semCodigo && !semData && !semValor;
            if (!vazia && !completa) {
                erro({u8(kPendVencimentoIncompleto[0]) + QString::number(linha) +
                      u8(kPendVencimentoIncompleto[1])});
            }
        }
    }

    void vencimentosForaDaJanela()
    {
        const std::optional<FormaApresentacao> forma = m_d.forma();
        const bool linha47NoPrazo = forma && !foraDoPrazo(*forma);
        for (int linha = 40; linha <= 47; ++linha) {
            if (linha == 47 && !linha47NoPrazo)
                continue;
            const QDate vencimento = data(campos().vencimentos[linhaD(linha)]);
            if (vencimento.isValid() && !vencimentoNaJanela(m_ref, vencimento))
                erro({u8(kPendVencimentoInvalido[0]) + dataTexto(vencimento) +
                      u8(kPendVencimentoInvalido[1])});
        }
    }

    void vencimentosRepetidos()
    {
        const CamposVerificados &c = campos();
        for (int i = 40; i <= 46; ++i) {
            const QString codigo = texto(c.codigos[linhaD(i)]);
            if (codigo.isEmpty())
                continue;
            // Two lines without a date have the same (empty) due date.
            const QDate vencimento = data(c.vencimentos[linhaD(i)]);
            for (int j = i + 1; j <= 47; ++j) {
                if (texto(c.codigos[linhaD(j)]) == codigo && data(c.vencimentos[linhaD(j)]) == vencimento) {
                    erro({u8(kPendVencimentosIguais[0]) + QString::number(i) + u8(kPendVencimentosIguais[1]) +
                              QString::number(j) + u8(kPendVencimentosIguais[2]),
                          u8(kPendVencimentosIguais[3])});
                }
            }
        }
    }

    // E. The sides are taken from the layout's ranges of line numbers rather than
    // by count (the first 22 or 31 lines as entries, the next as exits). With the
    // layouts delivered (22 and 22 lines up to 12/2002, 31 and 31 from 01/2003) the
    // two agree, since the lines are ordered as text and every entry number sorts
    // before every exit number; when a layout holds another number of lines on a
    // side, a count would add exit lines to the entries (or the reverse) and
    // compare the wrong sums with campos 01 and 06. Empty values count as zero
    // (SQL sums skip them). SincronizarLinhas runs only when the lines do not
    // match the layout, so a verified declaration is read, not rewritten.
    void linhasDoQuadroF()
    {
        const QVariantMap chave{{QStringLiteral("ins"), m_inscricao}, {QStringLiteral("ref"), m_dtref}};
        QStringList numeros;
        for (const store::Row &row :
             m_db.select(QStringLiteral("select nrlinha from kaddia2 where cdinscest = :ins and dtref = :ref "
                                        "order by nrlinha"),
                         chave))
            numeros << row.value(0).toString();
        if (!planejarSincronizacao(numeros, m_modelo).vazio())
            SincronizarLinhas(m_db, m_inscricao, m_dtref, m_modelo);

        const Layout layout = layoutDaReferencia(m_ref);
        for (int lado = 0; lado < 2; ++lado) {
            const FaixaLinhas faixa = faixaLado(layout, lado == 0 ? Lado::Entradas : Lado::Saidas);
            QVariantMap parametros = chave;
            parametros.insert(QStringLiteral("de"), faixa.de);
            parametros.insert(QStringLiteral("ate"), faixa.ate);
            const QList<store::Row> somas = m_db.select(
                QStringLiteral(
                    "select sum(vlcontabil), sum(vlbase), sum(vlimposto), sum(vlisentos), sum(vloutros) "
                    "from kaddia2 where cdinscest = :ins and dtref = :ref and nrlinha between :de and :ate"),
                parametros);
            SomaColunas &soma = lado == 0 ? m_somaEntradas : m_somaSaidas;
            for (std::size_t c = 0; c < soma.size(); ++c) {
                soma[c] = somas.isEmpty() ? 0.0 : somas.first().value(int(c)).toDouble();
                if (soma[c] >= kLimite)
                    erro({u8(kPendTotalLinhas[lado][c])});
            }
        }
    }

    // F1 to F5
    void quadroGEBonus()
    {
        const CamposVerificados &c = campos();
        const QDate fimDoAno(m_ref.year(), 12, 31);
        if (m_hoje > fimDoAno) {
            esvaziar(c.atividade);
            esvaziar(c.campo49);
        } else if (m_ref.year() >= 2004 && m_ref.month() == 11 && m_d.tipo() != DiaTipo::Ds) {
            if (vazio(c.atividade))
                erro({u8(kPendAtividadeEconomica)});
            else if (vazio(c.campo49))
                erro({u8(kPendCampo49)});
        }
        if (m_ref.year() >= 2004 && m_ref.month() == 12) {
            const QString bonus = u8(kDescricaoBonus);
            if (texto(c.bonus) == QLatin1String("B"))
                ajustarTexto(c.descricao10, bonus);
            if (texto(c.descricao10) == bonus && bonusMeeExcede(valor(c.campo10), valor(c.estimativa)))
                erro(linhas(kPendBonusMee));
        }
    }

    // F6 to F14
    void observacoes(const TotaisDia &t)
    {
        const CamposVerificados &c = campos();
        if (m_d.tipo() == DiaTipo::DsIndustria && m_ref.year() >= 2004) {
            observacao(linhas(kObsEnquadramentoGlobal));
            observacao(linhas(kObsTransferencias));
        }
        const std::optional<FormaApresentacao> forma = m_d.forma();
        if (forma && foraDoPrazo(*forma))
            observacao(linhas(kObsAtraso));
        if (temTipo(m_ref)) {
            if (m_ref.month() != 4 && (!vazio(c.estoques[0]) || !vazio(c.estoques[1])))
                observacao(linhas(kObsCampos36e37));
            if (!vazio(c.estoques[2]) || !vazio(c.estoques[3]))
                observacao(linhas(kObsCampos38e39));
        }
        const double aRecolher = t.vlTotDeb - t.vlTotCred;
        if (!amountsAgree(valor(c.aRecolher), aRecolher > 0 ? aRecolher : 0))
            observacao(linhas(kObsCampo14));
        const double saldoCredor = t.vlTotCred - t.vlTotDeb;
        if (!amountsAgree(valor(c.saldoCredor), saldoCredor > 0 ? saldoCredor : 0))
            observacao(linhas(kObsCampo15));

        const QDate inicio = inicioDoMesApos(m_ref, 2);
        const QDate fim = inicioDoMesApos(m_ref, 7);
        for (const Campo &campo : c.vencimentos) {
            const QDate vencimento = data(campo);
            if (vencimento.isValid() && vencimento >= inicio && vencimento < fim) {
                observacao({u8(kObsVencimentoForaDoPadrao[0]) + dataTexto(vencimento) +
                            u8(kObsVencimentoForaDoPadrao[1])});
            }
        }
        const auto imposto = static_cast<std::size_t>(ColunaLinha::Imposto);
        if (!amountsAgree(m_somaSaidas[imposto], valor(c.debitoPeriodo)))
            observacao(linhas(kObsTotalSaidas));
        if (!amountsAgree(m_somaEntradas[imposto], valor(c.creditoPeriodo)))
            observacao(linhas(kObsTotalEntradas));
    }

    store::Database &m_db;
    DeclaracaoDia m_d;
    const DeclaracaoDia m_original;
    const ModeloLinhas &m_modelo;
    const QString m_inscricao;
    const QString m_dtref;
    const MesReferencia m_ref;
    const QDate m_hoje;
    RelatorioPendencias m_relatorio;
    SomaColunas m_somaEntradas{};
    SomaColunas m_somaSaidas{};
};

} // namespace

int contarVendasPreenchidas(store::Database &db, const QString &inscricao, const QString &dtref,
                            Layout layout)
{
    const QStringList vendas = linhasVendas(layout);
    const QList<store::Row> rows =
        db.select(QString::fromLatin1(kQueVerSaidas), {{QStringLiteral("vendas1"), vendas.at(0)},
                                                       {QStringLiteral("vendas2"), vendas.at(1)},
                                                       {QStringLiteral("vendas3"), vendas.at(2)},
                                                       {QStringLiteral("inscricao"), inscricao},
                                                       {QStringLiteral("ref"), dtref}});
    return rows.isEmpty() ? 0 : rows.first().value(u"QT").toInt();
}

std::optional<RelatorioPendencias> verificarDeclaracaoDia(store::Database &db, const QString &inscricao,
                                                          const QString &dtref, const ModeloLinhas &modelo)
{
    store::Transaction transacao(db);
    std::optional<DeclaracaoDia> declaracao = DeclaracaoDia::ler(db, inscricao, dtref);
    if (!declaracao)
        return std::nullopt;
    RelatorioPendencias relatorio = Verificacao(db, std::move(*declaracao), modelo).executar();
    transacao.commit();
    return relatorio;
}

std::optional<RelatorioPendencias> verificarDeclaracaoDia(store::Database &db, const QString &inscricao,
                                                          const QString &dtref)
{
    const std::optional<MesReferencia> ref = MesReferencia::fromMMAAAA(dtref);
    return verificarDeclaracaoDia(db, inscricao, dtref, ref ? ModeloLinhas::ler(db, *ref) : ModeloLinhas());
}

ResultadoVerificacao VerificarPendenciasDIA(store::Database &db, const QString &inscricao,
                                            const QString &dtref, bool interativo, Prompter &prompter)
{
    return apresentarResultado(verificarDeclaracaoDia(db, inscricao, dtref), inscricao, interativo, prompter);
}

ResultadoVerificacao apresentarResultado(const std::optional<RelatorioPendencias> &relatorio,
                                         const QString &inscricao, bool interativo, Prompter &prompter)
{
    ResultadoVerificacao resultado;
    if (!relatorio) {
        resultado.encontrada = false;
        return resultado;
    }
    resultado.ContadorErros = relatorio->contadorErros();
    resultado.ContadorObservacoes = relatorio->contadorObservacoes();
    resultado.linhas = relatorio->linhas();
    resultado.aceito = apresentarPendencias(prompter, inscricao, *relatorio, interativo);
    return resultado;
}

} // namespace diads::dia
