/*
 * Turns the typed reference into a month and fetches that month's VRTE. Each refusal is thrown as
 * a UserError, and the checks below also add one to the caller's erroReferencia counter.
 */
#include "dia/referencia_digitada.h"

#include "core/user_error.h"
#include "dia/mensagens_dia.h"
#include "dia/vrte_mes.h"

namespace diads::dia {

MesReferencia referenciaDigitada(const QString &digitada, QString &texto, int &erroReferencia)
{
    texto = NormalizarReferencia(digitada, BrancosReferencia::Remover);
    // Only a failure of ValidarReferencia increments the counter here; ReferenciaAceita runs first
    // and reports its own refusals.
    ReferenciaAceita(texto);
    if (!ValidarReferencia(texto)) {
        ++erroReferencia;
        throw UserError(QString::fromUtf8(kCaptionErroExclamacao), QString::fromUtf8(kMsgReferenciaInvalida));
    }
    // fromMMAAAA is dereferenced without a check, so ValidarReferencia must accept only texts it
    // can parse.
    return *MesReferencia::fromMMAAAA(texto);
}

double vrteExigida(store::Database &db, const MesReferencia &ref, int &erroReferencia)
{
    const std::optional<double> vrte = vrteDoMes(db, ref);
    if (!vrte) {
        ++erroReferencia;
        throw UserError(QString::fromUtf8(kCaptionErro), QString::fromUtf8(kMsgVrteNaoRegistrada));
    }
    return *vrte;
}

} // namespace diads::dia
