/*
 * Imports one coffee declaration from the load file: the 'A' header, its 'B' items and the 'C'
 * certificates after each item. Declaracao keeps one item pending while its certificates are read.
 * A new 'B' or the end of the group puts the pending item through cafe::verificarItem, which
 * stores it or drops it with its certificates; an empty line drops it unchecked. Certificates are
 * posted as they arrive and removed again if their item is dropped. When the group ends, the
 * header is posted a second time with the final stock worked out from the stored items and
 * certificates.
 */
#include "import/importador_cafe.h"

#include "cafe/cabecalho_cafe.h"
#include "cafe/certificado.h"
#include "cafe/item_cafe.h"
#include "cafe/mensagens_cafe.h"
#include "cafe/regras_item.h"
#include "cafe/resumo_cafe.h"
#include "import/campos_carga.h"
#include "import/leitor_carga.h"
#include "import/log_carga.h"
#include "import/mensagens_carga.h"
#include "store/store_error.h"
#include "store/table.h"

#include <QHash>
#include <QList>

#include <optional>

namespace diads::carga {

namespace {

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

// The log's own text for each reason an item is refused (shorter than the
// windows' messages, a few worded differently).
const char *textoLog(cafe::MotivoItem motivo)
{
    using M = cafe::MotivoItem;
    // Each reason has its own text; a value no case names falls through to the empty string.
    switch (motivo) {
    case M::NotaVazia:
        return "Preencha o numero da Nota.";
    case M::DataVazia:
        return "Preencha a Data da Nota.";
    case M::ControleInvalido:
        return "Código de Controle Inválido.";
    case M::MovimentoInvalido:
        return "Tipo de Movimento Inválido.";
    case M::LocalVazio:
        return "Preencha o Local.";
    case M::LigaInvalida:
        return "Liga do Café Inválida.";
    case M::SacasVazias:
        return "Preencha a quantidade de sacas de café.";
    case M::CfopVazio:
        return "Preencha o Codigo Fiscal SINIEF.";
    case M::CfopInvalido:
        return "Codigo Fiscal SINIEF inexistente.";
    case M::UfInvalida:
        return "UF de Destino Inválida. Efetue a correção ou tecle <Esc> para cancelar a linha";
    case M::DataPosterior:
        return "A data de emissão não pode ser superior ao mês de referência.";
    case M::DataAnteriorTresMeses:
        return "A data de emissão não pode ser anterior ao mês de referência menos três meses. Efetue a "
               "correção ou tecle <Esc> para cancelar a linha";
    case M::DataAnteriorUmMes:
        return "A data de emissão não pode ser anterior ao mês de referência menos um mês. Efetue a correção "
               "ou tecle <Esc> para cancelar a linha";
    case M::DescargaEmExportacao:
        return "Para movimento do tipo exportação não deve preencher o número da Inscrição Estadual de "
               "descarga.";
    case M::ExigeMunicipio:
        return "Para esta operação deve ser selecionado um código de Municipio.";
    case M::ExigeEstado:
        return "Para esta operação deve ser selecionado um código de Estado.";
    case M::ExigeEstadoOuMunicipio:
        return "Para esta operação deve ser selecionado um código de Estado ou Municipio.";
    case M::ExigePais:
        return "Para esta operação deve ser selecionado um código de País.";
    case M::ExigeEntradaSaida:
        return "Para esta operação deve ser selecionado um movimento de Entrada ou Saída.";
    case M::ExigeEntrada:
        return "Para esta operação deve ser selecionado um movimento de Entrada.";
    case M::ExigeExportacao:
        return "Para esta operação deve ser selecionado um movimento de Exportação.";
    case M::NotaDataDiferente:
        return "Existe um item desta nota com data de emissão diferente.";
    case M::NotaControleDiferente:
        return "Existe um item desta nota com código de operação diferente.";
    case M::NotaLocalDiferente:
        return "Existe um item desta nota com Código de Localidade diferente.";
    case M::NotaCfopDiferente:
        return "Existe um item desta nota com Codigo Fiscal SINIEF diferente.";
    case M::NotaCsicDiferente:
        return "Existe um item desta nota com Número do CSIC diferente.";
    case M::DestinoNoExterior:
        return "Para exportação ou devolução para o exterior, a Inscrição Estadual de destino não deve ser "
               "preenchida.";
    case M::DestinoEstadoVazio:
        return "Preencha a Inscrição Estadual de Destino de Café.";
    case M::DestinoMunicipioVazio:
        return "Preencha a Inscrição Estadual de Destino do Café.";
    case M::OrigemMunicipioVazia:
        return "Preencha a Inscrição Estadual de Origem do Café.";
    case M::CsicIndevido:
        return "O número do CSIC deve ser informado somente para operações de entradas interestaduais.";
    case M::CertificadosOutroItem:
        return "Já existem certicados cadastrados para outro item desta Nota.";
    case M::UmCertificadoOrigem:
        return "As operações de Entrada devem ter apenas um Certificado de Origem.";
    case M::OrigemUsada:
        // The one text taken from a shared constant; the overload below appends where the origin
        // was used.
        return kMsgOrigemUsadaCarga;
    case M::ItemRepetido:
        return "Item de Nota Fiscal já Cadastrado.";
    }
    return "";
}

// For OrigemUsada with details, appends the inscription and reference of the earlier use and, when
// a note number is known, that number and its date, ending with a period. Any other reason returns
// the base text alone.
QString textoLog(const cafe::RecusaItem &recusa)
{
    QString texto = u8(textoLog(recusa.motivo));
    if (recusa.motivo == cafe::MotivoItem::OrigemUsada && recusa.origem) {
        const cafe::OrigemUsada &o = *recusa.origem;
        texto += o.nrInscEst + u8(cafe::kMsgOrigemReferencia) + o.referencia;
        if (o.nrNota)
            texto += u8(cafe::kMsgOrigemNota) + *o.nrNota + u8(cafe::kMsgOrigemData) + o.dtNota;
        texto += QLatin1Char('.');
    }
    return texto;
}

// The declaration being read: its stored items and certificates, and the item
// read last, not yet put through the rules.
class Declaracao
{
public:
    // Opens MOVCAFE and CERTIFIC for the whole declaration; m_aammref is the "AAAAMM" reference
    // used in every key.
    Declaracao(store::Database &db, const cafe::TabelasCafe &tabelas, LeitorCarga &leitor, LogCarga &log,
               const DeclaracaoCafeCarga &d)
        : m_db(db), m_tabelas(tabelas), m_leitor(leitor), m_log(log), m_declaracao(d),
          m_aammref(d.referencia.toAAAAMM()), m_itensTabela(db, u"MOVCAFE.DB"),
          m_certificadosTabela(db, u"CERTIFIC.DB")
    {
    }

    // If the 'A' fields fail to convert, the problem is logged and nothing is posted; the 'B' and
    // 'C' lines after it then reach lerRegistros as ignored lines.
    void importar()
    {
        store::Record cabecalho = cafe::novoCabecalho(m_db, m_declaracao.inscricao, m_declaracao.referencia);
        const QString erro = preencherRegistro(cabecalho, m_leitor.linha(), camposRegistro('A'));
        if (!erro.isEmpty()) {
            m_log.problema(m_leitor.numero(), QLatin1Char(' ') + erro);
            return;
        }
        store::Table cabecalhos(m_db, u"DECCAFE.DB");
        // Posted now with the line's fields, and again at the end once QTGLOBFIM is known.
        cabecalhos.post(cabecalho);

        while (m_leitor.proxima()) {
            const QByteArray &linha = m_leitor.linha();
            if (linha.isEmpty()) {
                // Drops the pending item and its certificates unchecked, then the group goes on.
                descartarPendente();
                m_log.problema(m_leitor.numero(), u8(kMsgLinhaVaziaGrupo));
            } else if (linha.front() == 'B') {
                // The previous item is checked and stored before the new one is read, so each
                // check sees every item stored before it.
                gravarPendente();
                iniciarItem(linha);
            } else if (linha.front() == 'C') {
                acrescentarCertificado(linha);
            } else {
                // The first line of another type goes back to lerRegistros.
                m_leitor.devolver();
                break;
            }
        }
        // The file may end right after the last item: it is finished as before any other line.
        gravarPendente();
        // The initial stock QTGLOBINI carried through the summary of the stored items and their
        // certificates.
        cabecalho.setValue(
            u"QTGLOBFIM",
            cafe::estoqueFinal(
                cafe::quantidade(cabecalho, u"QTGLOBINI"),
                cafe::calcularResumo(m_itens, cafe::somarCertificados(m_certificados), m_tabelas)));
        cabecalhos.post(cabecalho);
    }

private:
    struct Pendente
    {
        store::Record registro;
        cafe::ItemCafe item;
        QList<cafe::Certificado> certificados;
    };

    // Items and certificates share the key inscription, reference and sequence; NRSEQ is stored as
    // a double, so it is converted the same way here.
    QVariantList chaveCertificados(int nrSeq) const
    {
        return {m_declaracao.inscricao, m_aammref, double(nrSeq)};
    }

    // Drops the pending item with the certificates stored for it.
    void descartarPendente()
    {
        if (!m_pendente)
            return;
        // Certificates enter the list only after being posted, so the range is removed only when
        // some were stored for this item.
        if (!m_pendente->certificados.isEmpty())
            m_certificadosTabela.removeRange(chaveCertificados(m_pendente->item.nrSeq));
        m_pendente.reset();
    }

    void iniciarItem(const QByteArray &linha)
    {
        // Counts every 'B' line, even one whose fields fail, so sequence numbers stay unique but
        // may have gaps. A failed line leaves no pending item, and the 'C' lines after it are
        // refused as having no movement.
        ++m_contador;
        store::Record r = m_itensTabela.newRecord();
        r.setValue(u"NRINSCEST", m_declaracao.inscricao);
        r.setValue(u"AAMMREF", m_aammref);
        r.setValue(u"NRSEQ", double(m_contador));
        const QString erro = preencherRegistro(r, linha, camposRegistro('B'));
        if (!erro.isEmpty()) {
            m_log.problema(m_leitor.numero(), QStringLiteral(": ") + erro);
            return;
        }
        cafe::ItemCafe item = cafe::ItemCafe::deRegistro(r);
        m_pendente = Pendente{std::move(r), std::move(item), {}};
    }

    void acrescentarCertificado(const QByteArray &linha)
    {
        // A 'C' line with no pending item is logged alone; a conversion error or a duplicate
        // number instead drops the whole pending item with the certificates already stored for it.
        if (!m_pendente) {
            m_log.problema(m_leitor.numero(), u8(kMsgFaltaMovimentoCafe));
            return;
        }
        store::Record r = m_certificadosTabela.newRecord();
        QString erro = preencherRegistro(r, linha, camposRegistro('C'));
        if (erro.isEmpty()) {
            r.setValue(u"NRINSCEST", m_declaracao.inscricao);
            r.setValue(u"AAMMREF", m_aammref);
            r.setValue(u"NRSEQ", double(m_pendente->item.nrSeq));
            try {
                m_certificadosTabela.post(r);
                // Kept with the item, so gravarPendente can hand it to the rules and to the
                // summary.
                m_pendente->certificados << cafe::Certificado::deRegistro(r);
                return;
            } catch (const store::StoreError &e) {
                // The item holds this number already; any other failure ends the file.
                if (e.kind() != store::StoreError::Kind::Constraint)
                    throw;
                erro = e.text();
            }
        }
        descartarPendente();
        m_log.problema(m_leitor.numero(), QStringLiteral(": ") + erro);
    }

    // The pending item through the rules: stored with its certificates, which
    // take its movement kind, or dropped with them.
    void gravarPendente()
    {
        if (!m_pendente)
            return;
        const cafe::ItemCafe &item = m_pendente->item;
        // Inserted before the check so verificarItem sees this item's certificates with the stored
        // ones; taken out again on refusal.
        if (!m_pendente->certificados.isEmpty())
            m_certificados.insert(item.nrSeq, m_pendente->certificados);
        const std::optional<cafe::RecusaItem> recusa = cafe::verificarItem(
            m_db, m_tabelas, {item, nullptr, m_itens, m_certificados, m_declaracao.referencia});
        if (recusa) {
            m_certificados.remove(item.nrSeq);
            descartarPendente();
            m_log.problema(m_leitor.numero(), QStringLiteral(": ") + textoLog(*recusa));
            return;
        }
        // On acceptance the stored certificates are marked with the item's movement, and the map
        // holds their adjusted form for the later checks and the summary.
        if (!m_pendente->certificados.isEmpty()) {
            cafe::marcarMovimentoCertificados(m_db, item);
            m_certificados.insert(item.nrSeq, cafe::certificadosAjustados(item, m_pendente->certificados));
        }
        // Posted only after the rules pass; its certificates were posted as they were read.
        m_itensTabela.post(m_pendente->registro);
        m_itens << item;
        m_pendente.reset();
    }

    store::Database &m_db;
    const cafe::TabelasCafe &m_tabelas;
    LeitorCarga &m_leitor;
    LogCarga &m_log;
    const DeclaracaoCafeCarga &m_declaracao;
    const QString m_aammref;
    store::Table m_itensTabela;
    store::Table m_certificadosTabela;
    int m_contador = 0; // items read, dropped ones included
    QList<cafe::ItemCafe> m_itens;
    QHash<int, QList<cafe::Certificado>>
        m_certificados; // of the stored items, and of the pending one while it is checked
    // At most one item waits for its certificates; empty between items and after a failed 'B'
    // line.
    std::optional<Pendente> m_pendente;
};

} // namespace

ImportadorCafe::ImportadorCafe(store::Database &db, const cafe::TabelasCafe &tabelas, LeitorCarga &leitor,
                               LogCarga &log)
    : m_db(db), m_tabelas(tabelas), m_leitor(leitor), m_log(log)
{
}

void ImportadorCafe::importar(const DeclaracaoCafeCarga &declaracao)
{
    // A new Declaracao per call, so the counter, items and certificates start empty for each
    // declaration.
    Declaracao(m_db, m_tabelas, m_leitor, m_log, declaracao).importar();
}

} // namespace diads::carga
