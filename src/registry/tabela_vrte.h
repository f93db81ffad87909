#pragma once

#include "core/money.h"

#include <QList>
#include <QString>

#include <optional>

namespace diads::store {
class Database;
}

namespace diads {

class MesReferencia;

// One month of UFIR.DB: AAMMREF (AAAAMM) and VLUFIR (4 decimals).
struct Vrte
{
    QString aammRef;
    Money vlUfir;
};

// The VRTE table (UFIR.DB) and the rules of its dialog "Tabela de VRTE". A month
// that has documents (DS-MEE/EPPE or DIA-ICMS/DS of any taxpayer) keeps its row:
// its value may change, its month may not, and it cannot be deleted. Refusals
// throw UserError {"DIA/DS/CAFÉ", text} and change nothing.
class TabelaVrte
{
public:
    explicit TabelaVrte(store::Database &db);

    // Every month in AAMMREF order.
    QList<Vrte> meses() const;
    // The VRTE of a month; nothing when the month has no row.
    std::optional<Money> valor(const QString &aammRef) const;
    bool existe(const QString &aammRef) const;
    // The documents' requirement: the month must have a VRTE, else
    // UserError {"Erro", "VRTE não registrada para o mês solicitado. ..."}.
    void exigir(const MesReferencia &mes) const;

    // Before posting a row. `mesInicioEdicao` is the month the row had when editing
    // began, or nothing for a new row. In order: a month with documents cannot
    // change, a month cannot be there twice, the value must be filled, the month
    // must be filled ("Referência Invalida! Pressione <ESC> ...").
    void antesDeGravar(const Vrte &linha, const std::optional<QString> &mesInicioEdicao) const;
    // antesDeGravar, then stores the row (updating the row of `mesInicioEdicao`).
    void gravar(const Vrte &linha, const std::optional<QString> &mesInicioEdicao);
    // Before deleting: a month with documents cannot be deleted.
    void antesDeExcluir(const QString &aammRef) const;
    // antesDeExcluir, then deletes the row (no confirmation).
    void excluir(const QString &aammRef);

    // A DS-MEE/EPPE or a DIA-ICMS/DS record of any taxpayer has the month `aammRef`.
    bool existeDocumentoNoMes(const QString &aammRef) const;

private:
    store::Database &m_db;
};

inline constexpr const char *kMsgVrteNaoAlterada =
    "Existe um documento neste mes de referencia e esta VRTE não podera ser alterada";
inline constexpr const char *kMsgVrteNaoApagada =
    "Existe um documento neste mes de referencia e esta VRTE não podera ser apagada";
inline constexpr const char *kMsgVrteJaExiste = "Ja existe uma VRTE com esta referência!";
inline constexpr const char *kMsgPreenchaValorVrte = "Preencha o valor da VRTE!";

// Hints of the buttons of the VRTE dialog, also used by the accumulated-outputs dialog.
inline constexpr const char *kDicaNovo = "Cria um novo valor de UFIR em Branco para ser Preechido";
inline constexpr const char *kDicaExcluir = "Apaga o valor de UFIR atual";
inline constexpr const char *kDicaSalvar = "Salva as edições da UFIR atual";
inline constexpr const char *kDicaCancelar = "Cancela as edições atuais da UFIR";

} // namespace diads
