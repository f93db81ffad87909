#pragma once

#include "registry/contribuinte.h"

#include <QList>

#include <optional>

namespace diads {
class Prompter;
}
namespace diads::store {
class Database;
}

namespace diads {

// The taxpayer register (KADCONTR.DB): the list of the open/new-document window
// and the rules of the dialog "Cadastro do Contribuinte". Refusals throw
// UserError with the system's caption and text; the caller keeps the focus in
// the edit named by the rule and stores nothing. Store failures throw StoreError.
class CadastroContribuintes
{
public:
    explicit CadastroContribuintes(store::Database &db);

    // Every taxpayer in NRINSCEST order.
    QList<Contribuinte> lista() const;
    // "&OK", "&Alterar" and "&Excluir" are enabled exactly when this is false.
    bool vazio() const;
    std::optional<Contribuinte> buscar(const QString &nrInscEst) const;
    bool existe(const QString &nrInscEst) const;

    // Exit of ME_InscEst (not run while "Cancelar" has the focus, nor while the
    // edit is disabled): the IE rule, then uniqueness in the register.
    // Throws {"DIA/DS/CAFÉ", "Inscrição Estadual Invalida!"} or {.., "Registro já Existente!"}.
    void sairInscricao(const QString &textoMascara) const;
    // Exit of ME_Cnpj (always run): {"DIA/DS/CAFÉ", "CNPJ Invalido!"}.
    static void sairCnpj(const QString &textoMascara);
    // Exit of ME_CPF (not run while "Cancelar" has the focus): {"DIA/DS/CAFÉ", "C.P.F. Invalido!"}.
    static void sairCpf(const QString &textoMascara);

    // OK rule of the dialog: the first failing check, in the system's order, is
    // thrown as {"DIA/DS/CAFÉ", text}; the dialog stays open.
    static void verificarOk(const Contribuinte &c);

    // After OK of "&Novo": a registration already in the register is refused with
    // {"Erro!", "Registro já Existente!"} and nothing is stored.
    void incluir(const Contribuinte &c);
    // After OK of "&Alterar": every field but NRINSCEST (which the dialog does not
    // let change) is written over the stored taxpayer.
    void alterar(const Contribuinte &c);
    // "&Excluir": refused while a DIA-ICMS/DS, a DS-MEE/EPPE or a coffee
    // declaration refers to the taxpayer (UserError, in that order of search);
    // otherwise asks "Confirma Deleção?" and deletes on yes. True when deleted.
    bool excluir(const QString &nrInscEst, Prompter &prompter);

private:
    store::Database &m_db;
};

// Messages of the OK rule, in the order the rule checks them.
inline constexpr const char *kMsgPreenchaInscricao = "Preencha o número de Inscrição Estadual!";
inline constexpr const char *kMsgPreenchaCnpj = "Preencha o número do C.N.P.J.!";
inline constexpr const char *kMsgPreenchaRazaoSocial = "Preencha a razão social!";
inline constexpr const char *kMsgPreenchaEndereco = "Preencha o Endereço!";
inline constexpr const char *kMsgPreenchaMunicipio = "Preencha o Município!";
inline constexpr const char *kMsgPreenchaTipoDeclaracao = "Preecnha o Tipo de Declaração!";
inline constexpr const char *kMsgPreenchaRepresentante = "Preencha o nome do Representante Legal!";
inline constexpr const char *kMsgPreenchaCpf = "Preencha o número do C.P.F.!";

// Delete guards and confirmation.
inline constexpr const char *kMsgExisteDia =
    "Existe um DIA cadastrado para este usuário! Impossivel deletar.";
inline constexpr const char *kMsgExisteDs = "Existe uma DS cadastrada para este usuário! Impossivel deletar.";
inline constexpr const char *kMsgExisteDeclaracao =
    "Existe uma Declaração cadastrada para este usuário! Impossivel deletar.";
inline constexpr const char *kMsgConfirmaDelecao = "Confirma Deleção?";

} // namespace diads
