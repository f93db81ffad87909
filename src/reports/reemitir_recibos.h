#pragma once

#include "reports/recibos.h"

#include <QList>
#include <QString>

namespace diads::reports {

class Canvas;
class TabelasRecibo;

inline constexpr const char *kMsgErroAcessoDrive = "Erro ao acessar os arquivos no Drive Selecinado.";

// The Internet context of an archive unpacked in `pasta`: the reception date and
// time from the Adc.db of the folder (or, without one, key Adicional of its older
// adc.ini), the protocol as the caller gives it.
ContextoInternet contextoInternet(const QString &pasta, const QString &protocolo);

// ReemitirRecibos: one receipt of each declaration held in the delivery tables of
// `pasta` (KADCONTR.DB, KADDIA.DB and KADDIA2.DB, DIASIMPL.DB and UFIR.DB,
// DECCAFE.DB, MOVCAFE.DB and CERTIFIC.DB), taxpayer by taxpayer in key order and,
// for each, its DIA-ICMS, then its DS-MEE/EPPE, then its coffee declarations.
// `viaInternet` prints the reception details of `protocolo` in the stamp box and
// reads the archive unpacked in QUOR.TMP under the Windows folder, whatever
// `pasta` says. Tables that cannot be opened throw UserError (application title,
// kMsgErroAcessoDrive); nothing is changed in the folder.
QList<ReciboEmitido> ReemitirRecibos(Canvas &canvas, const QString &pasta, bool viaInternet,
                                     TabelasRecibo &tabelas, const QString &protocolo = {});

} // namespace diads::reports
