/*
 * Checks one coffee movement item before it is stored, running numbered rules in a fixed order and
 * stopping at the first one the item breaks. verificarItem builds a short-lived Regras over the
 * item, the lookup tables and the document's stored items and certificates. executar runs the
 * single-field checks of rules 1–10 inline, then the grouped checks for dates, code combinations,
 * the same invoice, registrations, certificates and repeats. Each refusal carries the rule number,
 * the reason, the message from kTextos and the field to focus. Only the certificate rule reads the
 * database.
 */
#include "cafe/regras_item.h"

#include "cafe/tabelas_cafe.h"

#include <algorithm>
#include <tuple>

namespace diads::cafe {

namespace {

// Joined straight after a sentence's final period, hence the leading space; the rule-14 messages
// use the other wording below.
constexpr const char *kCorrija = " Efetue a correção ou tecle <Esc> para cancelar a linha";
constexpr const char *kCorrijaNota = " Efetue a correção ou pressione <ESC> para cancelar a linha";

// One row of the message table: textoMotivo returns texto followed by sufixo.
struct TextoMotivo
{
    MotivoItem motivo;
    const char *texto;
    // Empty for CertificadosOutroItem; OrigemUsada has both parts empty because its message is
    // built from the origin found.
    const char *sufixo;
};

// The messages of the windows; the suffix is the way to cancel the row.
constexpr TextoMotivo kTextos[] = {
    {MotivoItem::NotaVazia, "Preencha o número da Nota.", kCorrija},
    {MotivoItem::DataVazia, "Preencha a Data da Nota.", kCorrija},
    {MotivoItem::ControleInvalido, "Código de Controle Inválido.", kCorrija},
    {MotivoItem::MovimentoInvalido, "Tipo de Movimento Inválido.", kCorrija},
    {MotivoItem::LocalVazio, "Preencha o Local.", kCorrija},
    {MotivoItem::LigaInvalida, "Liga do Café Inválida.", kCorrija},
    {MotivoItem::SacasVazias, "Preencha a quantidade de sacas de café.", kCorrija},
    {MotivoItem::CfopVazio, "Preencha o Codigo Fiscal SINIEF.", kCorrija},
    {MotivoItem::CfopInvalido, "Codigo Fiscal SINIEF Inválido.", kCorrija},
    {MotivoItem::UfInvalida, "UF de Destino Inválida.", kCorrija},
    {MotivoItem::DataPosterior, "A data de emissão não pode ser superior ao mês de referência.", kCorrija},
    {MotivoItem::DataAnteriorTresMeses,
     "A data de emissão não pode ser anterior ao mês de referência menos três meses.", kCorrija},
    {MotivoItem::DataAnteriorUmMes,
     "A data de emissão não pode ser anterior ao mês de referência menos um mês.", kCorrija},
    {MotivoItem::DescargaEmExportacao,
     "Para movimento do tipo exportação não deve preencher o número da Inscrição Estadual de descarga.",
     kCorrija},
    {MotivoItem::ExigeMunicipio, "Para esta operação deve ser selecionado um código de Municipio.", kCorrija},
    {MotivoItem::ExigeEstado, "Para esta operação deve ser selecionado um código de Estado.", kCorrija},
    {MotivoItem::ExigeEstadoOuMunicipio,
     "Para esta operação deve ser selecionado um código de Estado ou Municipio.", kCorrija},
    {MotivoItem::ExigePais, "Para esta operação deve ser selecionado um código de País.", kCorrija},
    {MotivoItem::ExigeEntradaSaida,
     "Para esta operação deve ser selecionado um movimento de Entrada ou Saída.", kCorrija},
    {MotivoItem::ExigeEntrada, "Para esta operação deve ser selecionado um movimento de Entrada.", kCorrija},
    {MotivoItem::ExigeExportacao, "Para esta operação deve ser selecionado um movimento de Exportação.",
     kCorrija},
    {MotivoItem::NotaDataDiferente, "Existe um item desta nota com data de emissão diferente.", kCorrijaNota},
    {MotivoItem::NotaControleDiferente, "Existe um item desta nota com código de operação diferente.",
     kCorrijaNota},
    {MotivoItem::NotaLocalDiferente, "Existe um item desta nota com Código de Localidade diferente.",
     kCorrijaNota},
    {MotivoItem::NotaCfopDiferente, "Existe um item desta nota com Código de CFOP diferente.", kCorrijaNota},
    {MotivoItem::NotaCsicDiferente, "Existe um item desta nota com Número do CSIC diferente.", kCorrijaNota},
    {MotivoItem::DestinoNoExterior,
     "Para exportação ou devolução para o exterior, a Inscrição Estadual de destino não deve ser preenchida.",
     kCorrija},
    {MotivoItem::DestinoEstadoVazio, "Preencha a Inscrição Estadual de Destino de Café.", kCorrija},
    {MotivoItem::DestinoMunicipioVazio, "Preencha a Inscrição Estadual de Destino do Café.", kCorrija},
    {MotivoItem::OrigemMunicipioVazia, "Preencha a Inscrição Estadual de Origem do Café.", kCorrija},
    {MotivoItem::CsicIndevido,
     "O número do CSIC deve ser informado somente para operações de entradas interestaduais.", kCorrija},
    {MotivoItem::CertificadosOutroItem,
     "Já existem certicados cadastrados para outro item desta Nota. Qualquer modificação deverá ser efetuada "
     "no "
     "referido item.",
     ""},
    {MotivoItem::UmCertificadoOrigem, "As operações de Entrada devem ter apenas um Certificado de Origem.",
     kCorrija},
    {MotivoItem::OrigemUsada, "", ""},
    {MotivoItem::ItemRepetido, "Item de Nota Fiscal já Cadastrado.", kCorrija},
};

// The combination rule of one group of operation codes: where the locality must
// be and which movement kinds are allowed.
struct Combinacao
{
    // The operation codes this row governs; each code from 1 to 12 appears in exactly one row, so
    // at most one row applies to an item.
    QList<int> codigos;
    // Location kinds allowed, compared with the kind tipoDoLocal gives for CDLOCAL.
    QStringList locais; // empty: any locality
    // Reported when the location kind is not in locais; for code 9 it is never used, since its
    // locais is empty.
    MotivoItem motivoLocal;
    // Movement kinds allowed, checked only after the location passes.
    QStringList movimentos;
    MotivoItem motivoMovimento;
};

// Rule 13 as data, one row per group of codes.
const QList<Combinacao> &combinacoes()
{
    // Built once on first call. Example: code 6 at a location of state kind gives ExigeMunicipio;
    // at a municipality with a movement other than entry it gives ExigeEntrada.
    static const QList<Combinacao> tabela = {
        {{1, 3, 4, 11},
         {kLocalMunicipio},
         MotivoItem::ExigeMunicipio,
         {kEntrada, kSaida},
         MotivoItem::ExigeEntradaSaida},
        {{2, 5}, {kLocalEstado}, MotivoItem::ExigeEstado, {kEntrada, kSaida}, MotivoItem::ExigeEntradaSaida},
        {{6}, {kLocalMunicipio}, MotivoItem::ExigeMunicipio, {kEntrada}, MotivoItem::ExigeEntrada},
        {{7, 8, 12},
         {kLocalEstado, kLocalMunicipio},
         MotivoItem::ExigeEstadoOuMunicipio,
         {kEntrada, kSaida},
         MotivoItem::ExigeEntradaSaida},
        {{9}, {}, MotivoItem::ExigeEntradaSaida, {kEntrada, kSaida}, MotivoItem::ExigeEntradaSaida},
        {{10}, {kLocalPais}, MotivoItem::ExigePais, {kExportacao}, MotivoItem::ExigeExportacao},
    };
    return tabela;
}

// The code that marks an export, which must carry no unloading IE.
constexpr int kCodigoExportacao = 10;

// Holds references to the caller's inputs for the length of one check, so it must not outlive the
// ItemEmGravacao it was built from.
class Regras
{
public:
    // The location kind is resolved once here and shared by rules 13 and 15–18.
    Regras(store::Database &db, const TabelasCafe &tabelas, const ItemEmGravacao &g)
        : m_db(db), m_t(tabelas), m_g(g), m_i(g.item), m_tipoLocal(tabelas.tipoDoLocal(g.item.cdLocal))
    {
    }

    // The first failing rule wins: an item with an empty NRNOTA and no date reports only rule 1.
    // The grouped checks rely on the earlier ones, e.g. datas needs the valid date rule 2
    // guarantees.
    std::optional<RecusaItem> executar()
    {
        if (vazioOuZero(m_i.nrNota))
            return recusa(1, MotivoItem::NotaVazia, u"NRNOTA");
        if (!m_i.dtNota.isValid())
            return recusa(2, MotivoItem::DataVazia, u"DTNOTA");
        // A code that is blank, reads as 0, or is not in the code table.
        if (vazioOuZero(m_i.cdControle) || !m_t.codigos.contains(m_i.cdControle))
            return recusa(3, MotivoItem::ControleInvalido, u"CDCONTROLE");
        if (m_i.stMoviment.isEmpty() || !m_t.movimentos.contains(m_i.stMoviment))
            return recusa(4, MotivoItem::MovimentoInvalido, u"STMOVIMENT");
        if (m_i.cdLocal.isEmpty())
            return recusa(5, MotivoItem::LocalVazio, u"CDLOCAL");
        if (m_i.sgLiga.isEmpty() || !m_t.ligas.contains(m_i.sgLiga))
            return recusa(6, MotivoItem::LigaInvalida, u"SGLIGA");
        if (vazioOuZero(m_i.qtSacas))
            return recusa(7, MotivoItem::SacasVazias, u"QTSACAS");
        // Blank or zero is rule 8; a filled CFOP missing from the table is rule 9.
        if (vazioOuZero(m_i.cdCfop))
            return recusa(8, MotivoItem::CfopVazio, u"CDCFOP");
        if (!m_t.cfops.contains(m_i.cdCfop))
            return recusa(9, MotivoItem::CfopInvalido, u"CDCFOP");
        // The UF is required only when NRINSCEST3 is filled with a nonzero value; a UF typed
        // without it must still be a known state, and an empty UF with no NRINSCEST3 passes.
        const bool ufExigida = !vazioOuZero(m_i.nrInscEst3);
        if ((ufExigida || !m_i.cdUf.isEmpty()) && !m_t.estados.contains(m_i.cdUf))
            return recusa(10, MotivoItem::UfInvalida, u"CDUF");
        if (auto r = datas())
            return r;
        if (auto r = combinacao())
            return r;
        if (auto r = mesmaNota())
            return r;
        if (auto r = inscricoes())
            return r;
        if (auto r = certificados())
            return r;
        if (auto r = repetido())
            return r;
        return std::nullopt;
    }

private:
    // origem stays empty here; only the certificate rule fills it.
    RecusaItem recusa(int regra, MotivoItem motivo, QStringView foco) const
    {
        return RecusaItem{regra, motivo, textoMotivo(motivo), foco.toString(), std::nullopt};
    }
    bool local(const char *tipo) const { return m_tipoLocal == QLatin1String(tipo); }
    bool movimento(const char *tipo) const { return m_i.stMoviment == QLatin1String(tipo); }

    std::optional<RecusaItem> datas() const
    {
        // Compares months, not days. With reference month M, an entry dated in M-3 passes and one
        // in M-4 fails; any other kind passes in M-1 and fails in M-2 with DataAnteriorUmMes.
        const MesReferencia mes = MesReferencia::fromDate(m_i.dtNota);
        if (mes > m_g.referencia)
            return recusa(11, MotivoItem::DataPosterior, u"DTNOTA");
        const bool entrada = movimento(kEntrada);
        if (mes < m_g.referencia.addMonths(entrada ? -3 : -1))
            return recusa(12, entrada ? MotivoItem::DataAnteriorTresMeses : MotivoItem::DataAnteriorUmMes,
                          u"DTNOTA");
        return std::nullopt;
    }

    // Rule 13: the export code with NRINSCEST3 filled is refused first; then the code's row checks
    // location before movement. Codes outside every row pass.
    std::optional<RecusaItem> combinacao() const
    {
        const int codigo = m_i.codigoControle();
        if (codigo == kCodigoExportacao && !vazioOuZero(m_i.nrInscEst3))
            return recusa(13, MotivoItem::DescargaEmExportacao, u"NRINSCEST3");
        for (const Combinacao &c : combinacoes()) {
            if (!c.codigos.contains(codigo))
                continue;
            if (!c.locais.isEmpty() && !c.locais.contains(m_tipoLocal))
                return recusa(13, c.motivoLocal, u"CDLOCAL");
            if (!c.movimentos.contains(m_i.stMoviment))
                return recusa(13, c.motivoMovimento, u"STMOVIMENT");
        }
        return std::nullopt;
    }

    // The stored items of the same invoice, in key order.
    QList<const ItemCafe *> outrosDaNota() const
    {
        QList<const ItemCafe *> outros;
        for (const ItemCafe &a : m_g.armazenados) {
            if (m_i.outroDaMesmaNota(a))
                outros << &a;
        }
        // Sorting makes the item reported by rule 14 the same whatever order the items were stored
        // in.
        std::sort(outros.begin(), outros.end(), [](const ItemCafe *a, const ItemCafe *b) {
            return std::tie(a->dtNota, a->nrNota, a->nrInscEst2, a->stMoviment, a->sgLiga, a->tpCafe) <
                   std::tie(b->dtNota, b->nrNota, b->nrInscEst2, b->stMoviment, b->sgLiga, b->tpCafe);
        });
        return outros;
    }

    // Rule 14: every other item of the invoice must agree on date, control code, location, CFOP
    // and CSIC, checked in that order for the first item in key order before moving on to the
    // next.
    std::optional<RecusaItem> mesmaNota() const
    {
        for (const ItemCafe *o : outrosDaNota()) {
            if (o->dtNota != m_i.dtNota)
                return recusa(14, MotivoItem::NotaDataDiferente, u"DTNOTA");
            if (o->cdControle != m_i.cdControle)
                return recusa(14, MotivoItem::NotaControleDiferente, u"CDCONTROLE");
            if (o->cdLocal != m_i.cdLocal)
                return recusa(14, MotivoItem::NotaLocalDiferente, u"CDLOCAL");
            if (o->cdCfop != m_i.cdCfop)
                return recusa(14, MotivoItem::NotaCfopDiferente, u"CDCFOP");
            if (o->nrCsic != m_i.nrCsic)
                return recusa(14, MotivoItem::NotaCsicDiferente, u"NRCSIC");
        }
        return std::nullopt;
    }

    // Rules 15–18. Example: a municipality location with empty NRINSCEST2 gives
    // DestinoMunicipioVazio for an exit and OrigemMunicipioVazia for any other kind. A CSIC is
    // allowed only on an entry at a location of state kind.
    std::optional<RecusaItem> inscricoes() const
    {
        const bool semDestino = vazioOuZero(m_i.nrInscEst2);
        if (local(kLocalPais) && !semDestino)
            return recusa(15, MotivoItem::DestinoNoExterior, u"NRINSCEST2");
        if (local(kLocalEstado) && movimento(kSaida) && semDestino)
            return recusa(16, MotivoItem::DestinoEstadoVazio, u"NRINSCEST2");
        if (local(kLocalMunicipio) && semDestino) {
            return recusa(
                17, movimento(kSaida) ? MotivoItem::DestinoMunicipioVazio : MotivoItem::OrigemMunicipioVazia,
                u"NRINSCEST2");
        }
        if (!(movimento(kEntrada) && local(kLocalEstado)) && !vazioOuZero(m_i.nrCsic))
            return recusa(18, MotivoItem::CsicIndevido, u"NRCSIC");
        return std::nullopt;
    }

    // Rule 19: an item without certificates skips it. Certificates held by another item of the
    // invoice refuse any kind of movement; the remaining checks apply only to entries.
    std::optional<RecusaItem> certificados() const
    {
        const QList<Certificado> doItem = m_g.certificados.value(m_i.nrSeq);
        if (doItem.isEmpty())
            return std::nullopt;
        for (const ItemCafe &a : m_g.armazenados) {
            if (m_i.outroDaMesmaNota(a) && !m_g.certificados.value(a.nrSeq).isEmpty())
                return recusa(19, MotivoItem::CertificadosOutroItem, u"calc_VLCertific");
        }
        if (!movimento(kEntrada))
            return std::nullopt;
        if (doItem.size() > 1)
            return recusa(19, MotivoItem::UmCertificadoOrigem, u"calc_VLCertific");
        // A certificate already of entry kind is not searched; any other is looked for as an
        // origin across every document, and a hit replaces the table's empty text with the message
        // built from the origin found.
        for (const Certificado &c : doItem) {
            if (c.stMoviment == QLatin1String(kEntrada))
                continue;
            if (const std::optional<OrigemCertificado> origem = buscarOrigem(m_db, c.nrCertific)) {
                RecusaItem r = recusa(19, MotivoItem::OrigemUsada, u"calc_VLCertific");
                r.origem = origemUsada(m_db, *origem);
                r.texto = r.origem->mensagem();
                return r;
            }
        }
        return std::nullopt;
    }

    // Rule 20: an edit that leaves the eight key values as they were passes at once; otherwise any
    // stored item with another NRSEQ and the same key refuses. The stored form of the edited item
    // shares its NRSEQ and so never matches.
    std::optional<RecusaItem> repetido() const
    {
        if (m_g.original && m_g.original->mesmaChave(m_i))
            return std::nullopt;
        for (const ItemCafe &a : m_g.armazenados) {
            if (a.nrSeq != m_i.nrSeq && a.mesmaChave(m_i))
                return recusa(20, MotivoItem::ItemRepetido, u"NRNOTA");
        }
        return std::nullopt;
    }

    store::Database &m_db;
    const TabelasCafe &m_t;
    const ItemEmGravacao &m_g;
    const ItemCafe &m_i;
    // A copy, unlike the references above, computed in the constructor.
    const QString m_tipoLocal;
};

} // namespace

// Linear search of kTextos; a reason absent from the table gives an empty string.
QString textoMotivo(MotivoItem motivo)
{
    for (const TextoMotivo &t : kTextos) {
        if (t.motivo == motivo)
            return QString::fromUtf8(t.texto) + QString::fromUtf8(t.sufixo);
    }
    return {};
}

std::optional<RecusaItem> verificarItem(store::Database &db, const TabelasCafe &tabelas,
                                        const ItemEmGravacao &g)
{
    return Regras(db, tabelas, g).executar();
}

// Only entries, exits and exports are recoded: every certificate gets the item's movement kind.
// Any other kind returns an unchanged copy.
QList<Certificado> certificadosAjustados(const ItemCafe &item, const QList<Certificado> &doItem)
{
    const bool marca = item.stMoviment == QLatin1String(kEntrada) ||
                       item.stMoviment == QLatin1String(kSaida) ||
                       item.stMoviment == QLatin1String(kExportacao);
    QList<Certificado> ajustados = doItem;
    if (marca) {
        for (Certificado &c : ajustados)
            c.stMoviment = item.stMoviment;
    }
    return ajustados;
}

} // namespace diads::cafe
