/*
 * Holds the state of the document-kind dialog, built from whether the taxpayer declares coffee and
 * from its tpDoc, and updated as the reference field is typed and left. Leaving or completing the
 * reference validates it and sets which kind buttons are enabled, the DIA label and any forced
 * choice. escolher accepts only enabled buttons. confirmar and verificarFechamento are the checks
 * made at OK, and they throw UserError.
 */
#include "documents/escolha_tipo_documento.h"

#include "core/prompter.h"
#include "core/referencia.h"
#include "core/user_error.h"
#include "registry/tabela_vrte.h"

namespace diads {

namespace {

// The trimmed text is a complete month with a year after 1990 (texts compared).
bool mesCompleto(const QString &digitado)
{
    const QString texto = digitado.trimmed();
    // Exactly seven characters after trimming, e.g. "03/2005"; the separator itself is not
    // checked.
    if (texto.size() != 7)
        return false;
    const QString mes = texto.left(2);
    const QString ano = texto.mid(3, 4);
    // Text comparison works because both sides have a fixed width: month "13" fails, year "1990"
    // fails, and year "1991" passes.
    return mes >= QLatin1String("01") && mes <= QLatin1String("12") && ano > QLatin1String("1990");
}

bool intocado(const QString &digitado)
{
    // Only mask characters means nothing was typed, e.g. "__/____"; sairReferencia then returns
    // the text unchanged as valid and leaves the buttons alone.
    for (QChar c : digitado) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('/') && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

} // namespace

EscolhaTipoDocumento::EscolhaTipoDocumento(bool cafe, int tpDoc) : m_cafe(cafe), m_tpDoc(tpDoc) {}

void EscolhaTipoDocumento::escolher(TipoDocumento tipo)
{
    // Nenhum is always allowed, so the choice can be cleared while the group is enabled.
    const bool habilitado = (tipo == TipoDocumento::Dia && m_estado.diaHabilitado) ||
                            (tipo == TipoDocumento::DsMee && m_estado.dsHabilitado) ||
                            (tipo == TipoDocumento::Cafe && m_estado.cafeHabilitado) ||
                            tipo == TipoDocumento::Nenhum;
    if (m_estado.grupoHabilitado && habilitado)
        m_estado.escolha = tipo;
}

void EscolhaTipoDocumento::desabilitar()
{
    m_estado.grupoHabilitado = false;
    m_estado.rotuloDia = QStringLiteral("DIA-ICMS");
    m_estado.diaHabilitado = m_estado.dsHabilitado = m_estado.cafeHabilitado = false;
    m_estado.escolha = TipoDocumento::Nenhum;
}

EscolhaTipoDocumento::Referencia EscolhaTipoDocumento::sairReferencia(const QString &digitado,
                                                                      Prompter &prompter)
{
    if (intocado(digitado))
        return {digitado, true};
    QString texto = digitado;
    texto.replace(QLatin1Char('_'), QLatin1Char(' '));
    texto = NormalizarReferencia(texto, BrancosReferencia::Aparar);
    if (!ValidarReferencia(texto)) {
        // An invalid reference resets the buttons and the choice before the message, so no stale
        // choice can be confirmed.
        desabilitar();
        prompter.error(QStringLiteral("Erro!"), QString::fromUtf8(kMsgReferenciaInvalida));
        return {texto, false};
    }
    // Before kInicioDiaTipo, the DIA and DS-MEE buttons are enabled only as tpDoc matches them;
    // from then on, a single combined DIA-ICMS e DS button replaces both.
    const bool antesDs = toAAAAMM(texto) < QLatin1String(kInicioDiaTipo);
    if (antesDs) {
        m_estado.rotuloDia = QStringLiteral("DIA-ICMS");
        m_estado.diaHabilitado = m_tpDoc == kTpDocDia;
        m_estado.dsHabilitado = m_tpDoc == kTpDocDsMee;
    } else {
        m_estado.rotuloDia = QStringLiteral("DIA-ICMS e DS");
        m_estado.diaHabilitado = true;
        m_estado.dsHabilitado = false;
    }
    m_estado.grupoHabilitado = true;
    m_estado.cafeHabilitado = m_cafe;
    // A choice the period no longer offers does not stay selected behind a
    // disabled button, where OK would still open it.
    const TipoDocumento e = m_estado.escolha;
    if ((e == TipoDocumento::Dia && !m_estado.diaHabilitado) ||
        (e == TipoDocumento::DsMee && !m_estado.dsHabilitado) ||
        (e == TipoDocumento::Cafe && !m_estado.cafeHabilitado))
        m_estado.escolha = TipoDocumento::Nenhum;
    // Without coffee the choice is forced: e.g. tpDoc kTpDocDsMee with an earlier month selects
    // DsMee, and any later month selects Dia.
    if (!m_cafe) {
        if (!antesDs || m_tpDoc == kTpDocDia)
            m_estado.escolha = m_estado.diaHabilitado ? TipoDocumento::Dia : TipoDocumento::Nenhum;
        else if (m_tpDoc == kTpDocDsMee)
            m_estado.escolha = TipoDocumento::DsMee;
    }
    return {texto, true};
}

std::optional<EscolhaTipoDocumento::Referencia>
EscolhaTipoDocumento::alterarReferencia(const QString &digitado, Prompter &prompter)
{
    // Nothing happens until the month is complete, so partial typing shows no error.
    if (!mesCompleto(digitado))
        return std::nullopt;
    return sairReferencia(digitado, prompter);
}

void EscolhaTipoDocumento::confirmar(const QString &digitado) const
{
    QString texto = digitado;
    texto.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Blanks and mask underscores count as zeros, so an untouched mask becomes 00/0000 and the
    // user is asked for the reference.
    texto.replace(QLatin1Char(' '), QLatin1Char('0'));
    if (texto == QLatin1String("00/0000"))
        throw UserError(QStringLiteral("Atenção"), QString::fromUtf8(kMsgInformeReferencia));
    ReferenciaAceita(texto);
}

void EscolhaTipoDocumento::verificarFechamento(const QString &digitado, const TabelaVrte &vrte) const
{
    // Coffee declarations and incomplete months skip the VRTE check.
    if (!mesCompleto(digitado) || m_estado.escolha == TipoDocumento::Cafe)
        return;
    const QString texto = digitado.trimmed();
    if (!vrte.existe(toAAAAMM(texto)))
        throw UserError(QStringLiteral("Erro"), QString::fromUtf8(kMsgVrteNaoRegistrada));
}

} // namespace diads
