#pragma once

#include "cafe/certificado.h"
#include "cafe/item_cafe.h"
#include "cafe/regras_item.h"
#include "cafe/resumo_cafe.h"
#include "cafe/tabelas_cafe.h"
#include "core/referencia.h"
#include "documents/documento_declaracao.h"
#include "documents/relatorio_pendencias.h"
#include "store/record.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace diads {
class Prompter;
}
namespace diads::store {
class Database;
class Transaction;
} // namespace diads::store

namespace diads::cafe {

// The open coffee declaration of one taxpayer and the rules of its form F_Cafe:
// the header (DECCAFE.DB, the record this provider shows), the stored items
// (MOVCAFE.DB) with their certificates (CERTIFIC.DB), the one item being
// inserted or edited, the summary and the final stock. The window binds its
// controls here and forwards each event to the method named after it. Refusals
// are UserError {caption, text}; an item refusal also leaves ultimaRecusa()
// with its rule and focus field, and nothing stored.
//
// The final stock is recomputed from the stored items whenever an item is
// stored or deleted, when the initial stock changes, and at close, so that
// QTGLOBFIM never lags behind the items. An item and its certificates are
// written in one transaction, after every rule has passed. The Database is not
// owned and must outlive the document.
class DocumentoCafe : public DocumentoDeclaracao
{
    Q_OBJECT
public:
    DocumentoCafe(store::Database &db, QString inscricao, QObject *parent = nullptr);

    // --- Opening (me_RefCafeExit) ---

    // Nothing once open. Normalises the typed text, refuses a month from 01/2006,
    // a month that is not a date and a malformed month ("Erro!"), then opens the
    // declaration or creates it with the stock carried from the previous month.
    void sairReferencia(const QString &digitada);
    QString aammref() const { return m_ref.toAAAAMM(); }

    // --- The header ---

    // STORIGINAL ("0".."3") or QTGLOBINI (a number or a typed text); each change is stored at once.
    void setFieldValue(QStringView field, const QVariant &value) override;
    std::optional<double> estoqueInicial() const;
    std::optional<double> estoqueFinal() const;

    // --- The items ---

    // The stored items in key order.
    const QList<ItemCafe> &itens() const { return m_itens; }
    const ItemCafe *item(int nrSeq) const;
    // calc_VLCertific: the sum of the item's certificate values (0 shows empty).
    double valorCertificados(int nrSeq) const;
    // The summary as it stands (recomputed with the final stock).
    const ResumoCafe &resumo() const { return m_resumo; }

    // t_MovCAFENewRecord: a new pending item, NRSEQ one above every sequence of
    // the document's items and certificates. A pending item must be stored or
    // cancelled first.
    void inserirItem();
    // Starts editing a stored item (remembering its values and whether it has certificates).
    void editarItem(int nrSeq);
    bool emEdicao() const { return m_pendente.has_value(); }
    bool inserindo() const { return m_pendente && !m_original; }
    const ItemCafe &itemPendente() const { return *m_pendente; }
    // A typed value of the pending item, through the typing rules.
    void digitarItem(QStringView campo, const QString &texto);
    // A value chosen for the pending item (a selection window's key).
    void escolherItem(QStringView campo, const QVariant &valor);
    // t_MovCAFEBeforePost and post: every rule first, then the certificates and
    // the item in one transaction, then the final stock.
    void gravarItem();
    const std::optional<RecusaItem> &ultimaRecusa() const { return m_recusa; }
    // Esc on the row: drops the pending values; the certificates entered for a
    // new item, or for an item that had none, go with them. An item whose
    // certificates took another movement kind refuses.
    void cancelarItem();
    // Deletes a stored item and its certificates in one transaction.
    void excluirItem(int nrSeq);

    // --- Certificates of the current item (F_Certific) ---

    // The opening rule of the dialog for item `nrSeq` (the pending one when it is
    // that item): refused when it has no certificate and another item of its
    // invoice has some.
    void abrirCertificados(int nrSeq) const;
    // The item's certificates in order of number.
    QList<Certificado> certificados(int nrSeq) const;
    // t_CertificBeforePost and post for the pending item (an item not in edit is
    // put in edit first): `numeroAnterior` is the number when the row's edit
    // began, nothing for a new row. Stored at once; the item must then be stored again.
    void gravarCertificado(const std::optional<QString> &numeroAnterior, const QString &numero,
                           const std::optional<double> &valor);
    void excluirCertificado(const QString &numero);
    const std::optional<RecusaCertificado> &ultimaRecusaCertificado() const { return m_recusaCertificado; }

    // --- Verification and closing ---

    // Posts the header with the final stock recomputed, then VerificarPendenciasCafe interactively.
    ResultadoVerificacao verificar(Prompter &prompter);
    // FecharDocumento: a pending item goes through the rules silently and is
    // stored, or discarded with the certificates entered for it; the header is
    // stored with its final stock recomputed.
    void fechar();
    // Forgets the open declaration without storing anything: the document was
    // deleted (items, certificates and header), a pending item with it.
    void descartar() override;

private:
    const store::Record &registroAberto() const override { return m_cabecalho; }
    void abrir(const MesReferencia &ref);
    void exigirPendente() const;
    int proximaSequencia() const;
    void recalcular();
    // The stored items become `itens`, with the final stock, inside `transacao`,
    // which it commits; on failure the document keeps its items and header.
    void trocarItens(QList<ItemCafe> itens, store::Transaction &transacao);
    void gravarCabecalho();
    // Removes the certificates entered during a cancelled insert or edit.
    void descartarPendente();
    void lerCertificados(int nrSeq);
    QHash<int, SomaCertificados> somas() const;
    void ordenar();

    TabelasCafe m_tabelas;
    store::Record m_cabecalho;
    QList<ItemCafe> m_itens;
    QHash<int, qint64> m_linhas; // row of each stored item by NRSEQ
    QHash<int, QList<Certificado>> m_certificados;
    ResumoCafe m_resumo;

    std::optional<ItemCafe> m_pendente;
    std::optional<ItemCafe> m_original; // the stored item under edit
    bool m_tinhaCertificados = false;
    std::optional<RecusaItem> m_recusa;
    std::optional<RecusaCertificado> m_recusaCertificado;
};

} // namespace diads::cafe
