#pragma once

#include "reports/impressao_relatorio.h"
#include "reports/recibos.h"
#include "reports/relacao_documentos.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace diads {
class Prompter;
}

namespace diads::reports {
class TabelasRecibo;
}

namespace diads::entrega {

inline constexpr const char *kMsgSemArquivosInternet =
    "O drive selecionado não possui informações sobre arquivos enviados via Internet.";
inline constexpr const char *kMsgArquivosInacessiveis = "Não foi possível acessar os arquivos no disquete.";

// F_Relac's modes: a medium as generated ("gravados"), or one sent over the
// Internet that now holds only its archive ("enviados").
enum class ModoRelacao
{
    Gravados,
    Enviados
};

// A sent medium unpacked in QUOR.TMP.
struct ArquivoEnviado
{
    QString arquivo;   // the archive's name on the medium
    QString protocolo; // its first six characters with a "." after the third
};

// Copies the first archive "*.QUO" of the medium in `pastaMidia` (in name
// order) into the emptied QUOR.TMP, up to three tries `espera` apart, and
// unpacks it there. The archive is hostile: only the eight delivery tables (with
// any journal beside them, which the table checks refuse), the time stamp
// Adc.db (when it passes the checks of a hostile file) and the older adc.ini
// are kept of what it held. Throws UserError (application title) with
// kMsgSemArquivosInternet when the medium holds no archive, and with
// kMsgArquivosInacessiveis when it could not be copied.
ArquivoEnviado descompactarEnviado(const QString &pastaMidia, std::chrono::milliseconds espera);

// A medium brought into QUOR.TMP.
struct MidiaPreparada
{
    bool utilizavel = false;
    QString protocolo; // of a sent medium
};

// Brings the medium of `pastaMidia` into QUOR.TMP as `modo` reads it and makes
// its delivery tables usable there (the medium itself is never written). Throws
// as descompactarEnviado.
MidiaPreparada prepararMidia(const QString &pastaMidia, ModoRelacao modo, std::chrono::milliseconds espera);

// The logic of F_Relac and F_Recib: a medium read into QUOR.TMP, its relation or
// its receipts printed through the window's printing, every refusal shown through
// the Prompter, and QUOR.TMP emptied afterwards whatever happened.
class EmissaoMidia
{
public:
    explicit EmissaoMidia(Prompter &prompter, std::chrono::milliseconds espera = std::chrono::seconds(3))
        : m_prompter(prompter), m_espera(espera)
    {
    }

    // OKBtnClick of F_Relac: the relation printed, or nothing when it was refused,
    // failed or the user cancelled the printing.
    std::optional<reports::RelacaoDocumentos> emitirRelacao(const QString &pastaMidia, ModoRelacao modo,
                                                            const reports::Impressao &impressao);

    // OKBtnClick of F_Recib and F_ReciNET: one receipt of every declaration of a
    // generated medium, or of the archive on a sent one with the Internet
    // reception block (ReemitirRecibos), with the layouts of `tabelas`; nothing
    // when refused, failed or cancelled.
    std::optional<QList<reports::ReciboEmitido>> emitirRecibos(const QString &pastaMidia,
                                                               reports::TabelasRecibo &tabelas,
                                                               const reports::Impressao &impressao,
                                                               ModoRelacao modo = ModoRelacao::Gravados);

private:
    // Reads the medium into QUOR.TMP (a medium that is not usable stops with
    // `inutilizavel`), runs `imprimir` on it (the folder and, for a sent medium,
    // its protocol) and empties QUOR.TMP; a refusal or failure is shown. Whether
    // `imprimir` printed.
    bool usarMidia(const QString &pastaMidia, ModoRelacao modo, const char *inutilizavel,
                   const std::function<bool(const QString &, const QString &)> &imprimir);

    Prompter &m_prompter;
    std::chrono::milliseconds m_espera;
};

} // namespace diads::entrega
