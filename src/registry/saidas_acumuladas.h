#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace diads {
class Prompter;
}
namespace diads::store {
class Database;
}

namespace diads {

// Accumulated yearly outputs (SAIDAS.DB): per taxpayer (CDINSCEST) one total per
// month (AAMMREF, AAAAMM; VLTTSAI) and, on at most one of its rows (that of its
// month), the start date of activity (DtIni).

// One row of a taxpayer.
struct SaidaMes
{
    QString aammRef;
    Money vlTtSai;
    std::optional<QDate> dtIni;
};

// The start date of activity of a taxpayer: DtIni of its first row that has one,
// or nothing.
std::optional<QDate> dataInicioAtividades(store::Database &db, const QString &nrInscEst);
// Sets the start date of a taxpayer to `data` or removes it (nothing). The row of
// the date's month gets it, created with VLTTSAI 0 when missing; any other row
// loses it. One transaction: a failure leaves the previous start date in place.
void gravarDataInicioAtividades(store::Database &db, const QString &nrInscEst,
                                const std::optional<QDate> &data);

// The micro-enterprise rules' monthly totals: the month's VLTTSAI (empty when the
// row has none), or nothing when the taxpayer has no row for the month.
std::optional<Money> totalSaidas(store::Database &db, const QString &nrInscEst, const QString &aammRef);
// Writes VLTTSAI of the month, inserting the row when absent (DtIni untouched).
void gravarTotalSaidas(store::Database &db, const QString &nrInscEst, const QString &aammRef, double total);

// The rules of the dialog "Saídas Acumuladas no Ano" for the chosen taxpayer
// (empty when none is chosen). Refusals throw UserError and change nothing.
class SaidasAcumuladas
{
public:
    explicit SaidasAcumuladas(store::Database &db);

    // The taxpayer's rows in AAMMREF order.
    QList<SaidaMes> saidas(const QString &nrInscEst) const;

    // "Novo" and "Excluir" need a chosen taxpayer: else {"Erro", "O contribuinte não foi selecionado!"}.
    static void exigirContribuinte(const QString &nrInscEst);

    // Before posting a row; `mesInicioEdicao` as in the VRTE table. A row without
    // a month: {"DIA/DS/CAFÉ", "Referência Invalida! Pressione <ESC> ..."}; a month
    // the taxpayer already has: {"DIA/DS/CAFÉ", "Ja existe um Total de Saídas para esta referência!"}.
    void antesDeGravar(const QString &nrInscEst, const SaidaMes &linha,
                       const std::optional<QString> &mesInicioEdicao) const;
    // antesDeGravar, then stores the row under the taxpayer (DtIni kept).
    void gravar(const QString &nrInscEst, const SaidaMes &linha,
                const std::optional<QString> &mesInicioEdicao);
    // Deletes the row (no confirmation); deleting the row that holds the start date
    // removes the start date.
    void excluir(const QString &nrInscEst, const QString &aammRef);

    // What the start-date edit shows after its exit rule, and whether the value
    // was accepted (else the edit takes the focus back).
    struct DataInicioDigitada
    {
        QString texto; // "dd/mm/yyyy", or empty
        bool aceita = true;
    };
    // Exit of ed_DtIni (also run when the dialog closes): a blank edit removes the
    // start date; a text that is not a date shows the error "Data de Início
    // Inválida." and a date before 01/01/2002 the warning "A Data de Início ...",
    // both putting the stored date back; otherwise the date is stored. With no
    // taxpayer chosen nothing is stored.
    DataInicioDigitada sairDataInicio(const QString &nrInscEst, const QString &digitado, Prompter &prompter);

private:
    store::Database &m_db;
};

// Empty positions show as "_", as in every date edit of the program.
inline constexpr const char *kMascaraDataInicio = "!99/99/9999;1;_";
inline constexpr const char *kMsgContribuinteNaoSelecionado = "O contribuinte não foi selecionado!";
inline constexpr const char *kMsgSaidaJaExiste = "Ja existe um Total de Saídas para esta referência!";
inline constexpr const char *kMsgDataInicioInvalida = "Data de Início Inválida.";
inline constexpr const char *kMsgDataInicioAnterior =
    "A Data de Início das Atividades deverá ser informada somente se posterior ao Mês de Referência 12/2001.";

} // namespace diads
