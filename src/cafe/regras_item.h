#pragma once

#include "cafe/certificado.h"
#include "cafe/item_cafe.h"
#include "core/referencia.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads::cafe {

struct TabelasCafe;

// Why an item is refused: one value per message, so that the import can write
// its own log text for each.
enum class MotivoItem
{
    NotaVazia,              // rule 1
    DataVazia,              // 2
    ControleInvalido,       // 3
    MovimentoInvalido,      // 4
    LocalVazio,             // 5
    LigaInvalida,           // 6
    SacasVazias,            // 7
    CfopVazio,              // 8
    CfopInvalido,           // 9
    UfInvalida,             // 10
    DataPosterior,          // 11
    DataAnteriorTresMeses,  // 12, entries
    DataAnteriorUmMes,      // 12, other kinds
    DescargaEmExportacao,   // 13, code 10
    ExigeMunicipio,         // 13
    ExigeEstado,            // 13
    ExigeEstadoOuMunicipio, // 13
    ExigePais,              // 13
    ExigeEntradaSaida,      // 13
    ExigeEntrada,           // 13
    ExigeExportacao,        // 13
    NotaDataDiferente,      // 14
    NotaControleDiferente,  // 14
    NotaLocalDiferente,     // 14
    NotaCfopDiferente,      // 14
    NotaCsicDiferente,      // 14
    DestinoNoExterior,      // 15
    DestinoEstadoVazio,     // 16
    DestinoMunicipioVazio,  // 17, exits
    OrigemMunicipioVazia,   // 17, other kinds
    CsicIndevido,           // 18
    CertificadosOutroItem,  // 19
    UmCertificadoOrigem,    // 19
    OrigemUsada,            // 19
    ItemRepetido            // 20
};

// A refused item: the rule's number, why, the message of the windows, and the
// field the window puts the focus on (a MOVCAFE.DB name, or "calc_VLCertific").
struct RecusaItem
{
    int regra = 0;
    MotivoItem motivo = MotivoItem::NotaVazia;
    QString texto;
    QString foco;
    // The certificate of origin found, for MotivoItem::OrigemUsada.
    std::optional<cafe::OrigemUsada> origem;
};

// The message of the windows for a reason (the duplicate origin builds its own).
QString textoMotivo(MotivoItem motivo);

// An item about to be stored and what the rules read besides it.
struct ItemEmGravacao
{
    const ItemCafe &item;
    // The item as it was when the edit began; null for a new item.
    const ItemCafe *original = nullptr;
    // The document's stored items (the edited one in its stored form among them).
    const QList<ItemCafe> &armazenados;
    // The document's certificates by NRSEQ (those of the item itself included).
    const QHash<int, QList<Certificado>> &certificados;
    // The reference month of the document.
    MesReferencia referencia;
};

// t_MovCAFEBeforePost: the rules in their order; the first the item breaks, or
// nothing when it may be stored. Nothing is written: the caller then gives the
// item's certificates the item's movement kind (certificadosAjustados) and
// stores both. The certificate of origin is searched in every document.
std::optional<RecusaItem> verificarItem(store::Database &db, const TabelasCafe &tabelas,
                                        const ItemEmGravacao &gravacao);

// The item's certificates as they are stored with it: an exit's or export's
// certificates take its movement kind; an entry's one certificate becomes the
// origin ("E"). Other kinds leave them as they are.
QList<Certificado> certificadosAjustados(const ItemCafe &item, const QList<Certificado> &doItem);

} // namespace diads::cafe
