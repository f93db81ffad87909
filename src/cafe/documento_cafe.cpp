/*
 * Holds one coffee declaration (inscrição and month) open in memory. The header record, the items,
 * their row ids, the certificates grouped by sequence and the lookup tables are all loaded in one
 * transaction by abrir. At most one item is pending at a time, inserted or edited in m_pendente.
 * Typed fields go through lerCampoItem, and gravarItem checks the item with verificarItem, stores
 * it, and then recomputes the summary and QTGLOBFIM, committing only when that succeeds.
 * Certificates are written to the table at once while their item is pending, so discarding a new
 * item must delete them. Calls are guarded by exigirAberto or exigirPendente.
 */
#include "cafe/documento_cafe.h"

#include "cafe/cabecalho_cafe.h"
#include "cafe/digitacao_cafe.h"
#include "cafe/mensagens_cafe.h"
#include "cafe/verificacao_cafe.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "store/database.h"
#include "store/table.h"
#include "store/transaction.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace diads::cafe {

namespace {

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

bool porChave(const ItemCafe &a, const ItemCafe &b)
{
    // Orders items by date, invoice, origin or destination IE, movement, liga and type. The stable
    // sort in gravarItem keeps items with equal keys in their previous order.
    return std::tie(a.dtNota, a.nrNota, a.nrInscEst2, a.stMoviment, a.sgLiga, a.tpCafe) <
           std::tie(b.dtNota, b.nrNota, b.nrInscEst2, b.stMoviment, b.sgLiga, b.tpCafe);
}

} // namespace

DocumentoCafe::DocumentoCafe(store::Database &db, QString inscricao, QObject *parent)
    : DocumentoDeclaracao(db, std::move(inscricao), parent)
{
}

void DocumentoCafe::sairReferencia(const QString &digitada)
{
    // The reference cannot be changed while a document is open.
    if (m_aberto)
        return;
    // The typed reference is normalised with its blanks removed and passed to ReferenciaAceita
    // before it is validated. An invalid reference throws with the caption "Erro!".
    m_textoReferencia = NormalizarReferencia(digitada, BrancosReferencia::Remover);
    ReferenciaAceita(m_textoReferencia);
    if (!ValidarReferencia(m_textoReferencia))
        throw UserError(QStringLiteral("Erro!"), u8(kMsgReferenciaInvalida));
    abrir(*MesReferencia::fromMMAAAA(m_textoReferencia));
}

void DocumentoCafe::abrir(const MesReferencia &ref)
{
    const QString aaaamm = ref.toAAAAMM();
    store::Transaction transacao(m_db);
    std::optional<store::Record> cabecalho = lerCabecalho(m_db, m_inscricao, aaaamm);
    // A month with no header gets a new one, stored inside the same transaction as the reads.
    if (!cabecalho) {
        cabecalho = novoCabecalho(m_db, m_inscricao, ref);
        store::Table(m_db, u"DECCAFE.DB").post(*cabecalho);
    }
    QList<ItemCafe> itens;
    QHash<int, qint64> linhas;
    for (const store::Record &r : store::Table(m_db, u"MOVCAFE.DB").range({m_inscricao, aaaamm})) {
        itens << ItemCafe::deRegistro(r);
        // Row ids are kept by sequence so that later edits and deletes can target the stored row.
        linhas.insert(itens.last().nrSeq, r.rowId());
    }
    QHash<int, QList<Certificado>> certificados;
    for (const store::Record &r : store::Table(m_db, u"CERTIFIC.DB").range({m_inscricao, aaaamm})) {
        const Certificado c = Certificado::deRegistro(r);
        certificados[c.nrSeq] << c;
    }
    TabelasCafe tabelas = TabelasCafe::ler(m_db);
    transacao.commit();

    // Members are replaced only after the commit, so a failed read leaves the previously open
    // document untouched.
    m_ref = ref;
    m_cabecalho = std::move(*cabecalho);
    m_itens = std::move(itens);
    m_linhas = std::move(linhas);
    m_certificados = std::move(certificados);
    m_tabelas = std::move(tabelas);
    m_aberto = true;
    m_resumo = calcularResumo(m_itens, somas(), m_tabelas);
    Q_EMIT alterado();
}

void DocumentoCafe::exigirPendente() const
{
    if (!m_pendente)
        throw std::logic_error("no coffee item is being inserted or edited");
}

void DocumentoCafe::setFieldValue(QStringView field, const QVariant &value)
{
    exigirAberto();
    if (field.compare(u"QTGLOBINI", Qt::CaseInsensitive) == 0) {
        // A text is parsed as typed input, and a number is checked with the same range and
        // whole-number rules. A null clears the field. A refusal throws before the header changes.
        m_cabecalho.setValue(u"QTGLOBINI", value.isNull() ? QVariant()
                                           : value.typeId() == QMetaType::QString
                                               ? lerEstoqueInicial(value.toString())
                                               : lerEstoqueInicial(value.toDouble()));
        // A new initial stock changes QTGLOBFIM, so the summary is recomputed and the header is
        // stored.
        recalcular();
    } else if (field.compare(u"STORIGINAL", Qt::CaseInsensitive) == 0) {
        m_cabecalho.setValue(u"STORIGINAL", value);
        gravarCabecalho();
    } else {
        throw std::out_of_range("the coffee header does not edit " + field.toString().toStdString());
    }
    Q_EMIT alterado();
}

std::optional<double> DocumentoCafe::estoqueInicial() const
{
    return quantidade(m_cabecalho, u"QTGLOBINI");
}

std::optional<double> DocumentoCafe::estoqueFinal() const
{
    return quantidade(m_cabecalho, u"QTGLOBFIM");
}

const ItemCafe *DocumentoCafe::item(int nrSeq) const
{
    for (const ItemCafe &i : m_itens) {
        if (i.nrSeq == nrSeq)
            return &i;
    }
    return nullptr;
}

double DocumentoCafe::valorCertificados(int nrSeq) const
{
    return somarCertificados(m_certificados.value(nrSeq)).valor;
}

QHash<int, SomaCertificados> DocumentoCafe::somas() const
{
    return somarCertificados(m_certificados);
}

int DocumentoCafe::proximaSequencia() const
{
    // The next sequence is one above the largest used by any item or by any non-empty certificate
    // group. With items 1 and 2 and certificates left under 3, the result is 4.
    int maior = 0;
    for (const ItemCafe &i : m_itens)
        maior = std::max(maior, i.nrSeq);
    for (auto it = m_certificados.cbegin(); it != m_certificados.cend(); ++it) {
        if (!it.value().isEmpty())
            maior = std::max(maior, it.key());
    }
    return maior + 1;
}

void DocumentoCafe::inserirItem()
{
    exigirAberto();
    if (m_pendente)
        throw std::logic_error("a coffee item is pending");
    ItemCafe novo;
    novo.nrInscEst = m_inscricao;
    novo.aammRef = aammref();
    novo.nrSeq = proximaSequencia();
    // An empty m_original marks the pending item as an insert.
    m_pendente = novo;
    m_original.reset();
    m_tinhaCertificados = false;
    m_recusa.reset();
}

void DocumentoCafe::editarItem(int nrSeq)
{
    exigirAberto();
    if (m_pendente)
        throw std::logic_error("a coffee item is pending");
    const ItemCafe *i = item(nrSeq);
    if (!i)
        throw std::out_of_range("no coffee item with that sequence");
    m_pendente = *i;
    m_original = *i;
    // Remembers whether the item held certificates when the edit began. descartarPendente and
    // cancelarItem depend on this.
    m_tinhaCertificados = !m_certificados.value(nrSeq).isEmpty();
    m_recusa.reset();
}

void DocumentoCafe::digitarItem(QStringView campo, const QString &texto)
{
    exigirPendente();
    // A parse refusal throws before setValor, so the pending item keeps its previous value.
    m_pendente->setValor(campo, lerCampoItem(campo, texto));
}

void DocumentoCafe::escolherItem(QStringView campo, const QVariant &valor)
{
    exigirPendente();
    // A chosen value is stored as given, without parsing.
    m_pendente->setValor(campo, valor);
}

void DocumentoCafe::gravarItem()
{
    exigirPendente();
    const ItemEmGravacao gravacao{*m_pendente, m_original ? &*m_original : nullptr, m_itens, m_certificados,
                                  m_ref};
    // The refusal is kept in m_recusa so that fechar can tell a refused item from a storage
    // failure.
    m_recusa = verificarItem(m_db, m_tabelas, gravacao);
    if (m_recusa)
        throw UserError(u8(kTituloAplicacao), m_recusa->texto);

    const ItemCafe novo = *m_pendente;
    const QList<Certificado> certificados = certificadosAjustados(novo, m_certificados.value(novo.nrSeq));
    store::Transaction transacao(m_db);
    // When the adjusted certificates differ from the stored ones, every stored certificate of the
    // item takes the item's movement kind.
    if (certificados != m_certificados.value(novo.nrSeq)) {
        marcarMovimentoCertificados(m_db, novo);
    }
    store::Table tabela(m_db, u"MOVCAFE.DB");
    store::Record r = tabela.newRecord();
    novo.preencher(r);
    if (m_original)
        r.setRowId(m_linhas.value(novo.nrSeq));
    tabela.post(r);

    QList<ItemCafe> itens = m_itens;
    itens.removeIf([&](const ItemCafe &i) { return i.nrSeq == novo.nrSeq; });
    itens << novo;
    std::stable_sort(itens.begin(), itens.end(), porChave);
    // A failure here rethrows before m_pendente is reset, so the pending item survives.
    trocarItens(std::move(itens), transacao);
    m_linhas.insert(novo.nrSeq, r.rowId());
    // An empty adjusted list leaves the existing certificate group as it was.
    if (!certificados.isEmpty())
        m_certificados.insert(novo.nrSeq, certificados);
    m_pendente.reset();
    m_original.reset();
    Q_EMIT alterado();
}

void DocumentoCafe::cancelarItem()
{
    exigirPendente();
    // An edited item that held certificates cannot be cancelled once any of them carries a
    // movement kind different from the item's original one.
    if (m_original && m_tinhaCertificados) {
        const QList<Certificado> atuais = m_certificados.value(m_original->nrSeq);
        if (std::any_of(atuais.cbegin(), atuais.cend(),
                        [&](const Certificado &c) { return c.stMoviment != m_original->stMoviment; }))
            throw UserError(u8(kTituloAplicacao), u8(kMsgCancelarCertificados));
    }
    descartarPendente();
}

void DocumentoCafe::descartarPendente()
{
    const int nrSeq = m_pendente->nrSeq;
    // Certificates are deleted only when the item had none at the start. Those rows were all added
    // during this pending session. An item that already had certificates keeps whatever was
    // written to them.
    if (!m_tinhaCertificados && !m_certificados.value(nrSeq).isEmpty()) {
        store::Table(m_db, u"CERTIFIC.DB").removeRange({m_inscricao, aammref(), double(nrSeq)});
        m_certificados.remove(nrSeq);
    }
    m_pendente.reset();
    m_original.reset();
    m_recusa.reset();
    Q_EMIT alterado();
}

void DocumentoCafe::excluirItem(int nrSeq)
{
    exigirAberto();
    // The pending item cannot be deleted. It must be saved or cancelled first.
    if (m_pendente && m_pendente->nrSeq == nrSeq)
        throw std::logic_error("the item to delete is pending");
    if (!item(nrSeq))
        throw std::out_of_range("no coffee item with that sequence");
    QList<ItemCafe> itens = m_itens;
    itens.removeIf([&](const ItemCafe &i) { return i.nrSeq == nrSeq; });
    store::Transaction transacao(m_db);
    // The certificate rows, the item row and the recomputed header are all written in one
    // transaction, which trocarItens commits.
    store::Table(m_db, u"CERTIFIC.DB").removeRange({m_inscricao, aammref(), double(nrSeq)});
    store::Table tabela(m_db, u"MOVCAFE.DB");
    store::Record linha = tabela.newRecord();
    linha.setRowId(m_linhas.value(nrSeq));
    tabela.remove(linha);
    trocarItens(std::move(itens), transacao);
    m_linhas.remove(nrSeq);
    m_certificados.remove(nrSeq);
    Q_EMIT alterado();
}

void DocumentoCafe::trocarItens(QList<ItemCafe> itens, store::Transaction &transacao)
{
    // Installs the new item list and keeps the old one, together with the header and summary, so
    // that a failed recalculation or commit can restore all three before rethrowing.
    QList<ItemCafe> anteriores = std::exchange(m_itens, std::move(itens));
    const store::Record cabecalho = m_cabecalho;
    const ResumoCafe resumo = m_resumo;
    try {
        recalcular();
        transacao.commit();
    } catch (...) {
        // Nothing was stored: the document stays as it was.
        m_itens = std::move(anteriores);
        m_cabecalho = cabecalho;
        m_resumo = resumo;
        throw;
    }
}

void DocumentoCafe::recalcular()
{
    m_resumo = calcularResumo(m_itens, somas(), m_tabelas);
    // QTGLOBFIM is derived from the initial stock and the new summary, and the header is stored on
    // every recalculation.
    m_cabecalho.setValue(u"QTGLOBFIM", cafe::estoqueFinal(estoqueInicial(), m_resumo));
    gravarCabecalho();
}

void DocumentoCafe::gravarCabecalho()
{
    store::Table(m_db, u"DECCAFE.DB").post(m_cabecalho);
}

void DocumentoCafe::abrirCertificados(int nrSeq) const
{
    exigirAberto();
    // An item that already holds certificates can always open them.
    if (!m_certificados.value(nrSeq).isEmpty())
        return;
    // The pending item is used when it has this sequence, because a new item is not yet in
    // m_itens. An unknown sequence returns without refusing.
    const ItemCafe *i = m_pendente && m_pendente->nrSeq == nrSeq ? &*m_pendente : item(nrSeq);
    if (!i)
        return;
    for (const ItemCafe &outro : m_itens) {
        // Within one invoice, only one item may hold certificates.
        if (i->outroDaMesmaNota(outro) && !m_certificados.value(outro.nrSeq).isEmpty())
            throw UserError(u8(kTituloAplicacao), u8(kMsgCertificadosOutroItem));
    }
}

QList<Certificado> DocumentoCafe::certificados(int nrSeq) const
{
    QList<Certificado> lista = m_certificados.value(nrSeq);
    // Certificates are sorted by their stored text, not by their seven digits.
    std::sort(lista.begin(), lista.end(),
              [](const Certificado &a, const Certificado &b) { return a.nrCertific < b.nrCertific; });
    return lista;
}

void DocumentoCafe::gravarCertificado(const std::optional<QString> &numeroAnterior, const QString &numero,
                                      const std::optional<double> &valor)
{
    exigirPendente();
    const int nrSeq = m_pendente->nrSeq;
    // The certificate takes the pending item's movement kind.
    Certificado c{m_inscricao, aammref(), nrSeq, numero, valor, m_pendente->stMoviment};
    QList<Certificado> doItem = m_certificados.value(nrSeq);
    m_recusaCertificado = verificarCertificado(m_db, c, numeroAnterior, doItem);
    if (m_recusaCertificado)
        throw UserError(u8(kTituloAplicacao), m_recusaCertificado->texto);

    store::Table tabela(m_db, u"CERTIFIC.DB");
    store::Record r = tabela.newRecord();
    auto existente = doItem.end();
    if (numeroAnterior) {
        // The earlier number is matched by its exact text, because that is how it is keyed in the
        // table and in memory.
        existente = std::find_if(doItem.begin(), doItem.end(),
                                 [&](const Certificado &o) { return o.nrCertific == *numeroAnterior; });
        if (existente == doItem.end())
            throw std::out_of_range("no certificate with that number");
        const std::optional<store::Record> lido =
            tabela.find({m_inscricao, aammref(), double(nrSeq), *numeroAnterior});
        // An existing stored row is updated in place and keeps its stored movement kind.
        if (lido) {
            r = *lido;
            c.stMoviment = existente->stMoviment;
        }
    }
    c.preencher(r);
    tabela.post(r);
    if (existente != doItem.end())
        *existente = c;
    else
        doItem << c;
    m_certificados.insert(nrSeq, doItem);
    Q_EMIT alterado();
}

void DocumentoCafe::excluirCertificado(const QString &numero)
{
    exigirPendente();
    const int nrSeq = m_pendente->nrSeq;
    store::Table tabela(m_db, u"CERTIFIC.DB");
    // The stored row is deleted when it exists, and the in-memory copy is removed by its exact
    // text either way.
    if (const std::optional<store::Record> r = tabela.find({m_inscricao, aammref(), double(nrSeq), numero}))
        tabela.remove(*r);
    QList<Certificado> doItem = m_certificados.value(nrSeq);
    doItem.removeIf([&](const Certificado &c) { return c.nrCertific == numero; });
    // An empty group is dropped so that proximaSequencia and abrirCertificados see no certificates
    // for the item.
    if (doItem.isEmpty())
        m_certificados.remove(nrSeq);
    else
        m_certificados.insert(nrSeq, doItem);
    Q_EMIT alterado();
}

ResultadoVerificacao DocumentoCafe::verificar(Prompter &prompter)
{
    exigirAberto();
    // The header is recomputed and stored first, so that the pending-items check reads current
    // totals.
    recalcular();
    return VerificarPendenciasCafe(m_db, m_inscricao, aammref(), true, prompter);
}

void DocumentoCafe::fechar()
{
    if (!m_aberto)
        return;
    if (m_pendente) {
        try {
            // A pending item is saved before the document closes.
            gravarItem();
        } catch (const UserError &) {
            // Only a refused item is discarded; a failing table stops the close.
            if (!m_recusa)
                throw;
            // The refused item is discarded, and its certificates go with it when it had none at
            // the start.
            descartarPendente();
        }
    }
    recalcular();
    descartar();
}

void DocumentoCafe::descartar()
{
    // Only the in-memory state is cleared, and nothing is written. m_ref and m_tabelas keep their
    // values until the next abrir.
    m_pendente.reset();
    m_original.reset();
    m_recusa.reset();
    m_aberto = false;
    m_itens.clear();
    m_linhas.clear();
    m_certificados.clear();
    m_cabecalho = store::Record();
    m_resumo = ResumoCafe();
    Q_EMIT alterado();
}

} // namespace diads::cafe
