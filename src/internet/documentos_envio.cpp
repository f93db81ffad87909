/*
 * Lists the documents of a diskette's delivery tables, each with the control code of the send.
 * `listarDocumentos` reads KADDIA.DB, then DIASIMPL.DB, then DECCAFE.DB. For each record,
 * `documento` builds the receipt's control document and replaces its taxpayer with this program's
 * record. It then sums the fields chosen once by `camposEnvio`. `tipoDeclaracao` maps the kind
 * labels set here back to TPDECLARAC numbers.
 */
#include "internet/documentos_envio.h"

#include "reports/control_code.h"
#include "reports/control_document.h"
#include "store/table.h"

namespace diads::internet {

namespace {

// Works on its own copy of the list and removes every occurrence of each named field; a name not
// in the list is ignored.
QStringList semCampos(QStringList campos, std::initializer_list<const char *> fora)
{
    for (const char *campo : fora)
        campos.removeAll(QLatin1String(campo));
    return campos;
}

// The send's control code runs over the receipts' datasets less the taxpayer's
// CNPJ and the DIA-ICMS record's DIATIPO, BONUS and IC_ATVECO.
const reports::ControlFieldSets &camposEnvio()
{
    // Built on the first call and shared after that, so the field lists are reduced only once.
    static const reports::ControlFieldSets sets = [] {
        const reports::ControlFieldSets &r = reports::receiptControlFields();
        return reports::ControlFieldSets{
            reports::ControlFieldSet(u"KADCONTR.DB", semCampos(r.taxpayer.names(), {"CNPJ"})),
            reports::ControlFieldSet(u"KADDIA.DB",
                                     semCampos(r.dia.names(), {"DIATIPO", "BONUS", "IC_ATVECO"})),
            r.diaLine,
            r.dsMee,
            r.cafe,
            r.cafeItem,
            r.certificate};
    }();
    return sets;
}

// The printed code and its numeric value both come from the same sum, so they always describe the
// same code.
DocumentoEnvio documento(store::Database &disquete, store::Table &contribuintes, TipoDocumento tipo,
                         const store::Record &declaracao, const QString &inscricao)
{
    reports::ControlDocument controle = reports::controlDocumentOf(disquete, tipo, declaracao);
    controle.taxpayer = contribuintes.find({inscricao});
    const qint64 soma = reports::controlSum(controle, camposEnvio());
    DocumentoEnvio d;
    d.inscricao = inscricao;
    d.codigoControle = reports::controlCodeFromSum(soma);
    d.valorControle = reports::controlCodeValue(soma);
    return d;
}

} // namespace

QList<DocumentoEnvio> listarDocumentos(store::Database &disquete, store::Database &dados)
{
    store::Table contribuintes(dados, u"KADCONTR.DB");
    QList<DocumentoEnvio> lista;
    // KADDIA.DB keys the taxpayer by CDINSCEST, while the other two tables use NRINSCEST.
    for (const store::Record &r : store::Table(disquete, u"KADDIA.DB").all()) {
        DocumentoEnvio d = documento(disquete, contribuintes, TipoDocumento::Dia, r, r.text(u"CDINSCEST"));
        const int diaTipo = r.value(u"DIATIPO").toInt();
        // The DS label is padded to eight characters so that tipoDeclaracao can tell it from the
        // DS-MEE/EPPE label "DS". Any DIATIPO other than 1 or 2, including a missing one, is
        // listed as DIA.
        d.tipo = diaTipo == 1   ? QStringLiteral("DS      ")
                 : diaTipo == 2 ? QStringLiteral("DS Ind.")
                                : QStringLiteral("DIA");
        const QString dtref = r.text(u"DTREF"); // MM/AAAA
        // Turns MM/AAAA into AAAAMM: "07/2003" gives "2003" + "07" = "200307".
        d.referencia = dtref.mid(3, 4) + dtref.left(2);
        d.forma = QString::number(r.value(u"STTIPO").toInt());
        lista.append(d);
    }
    // DS-MEE/EPPE and coffee: the reference is stored as AAAAMM, the form in STORIGINAL.
    const struct
    {
        const char16_t *tabela;
        TipoDocumento tipo;
        QString nome;
        const char16_t *referencia;
    } outros[] = {{u"DIASIMPL.DB", TipoDocumento::DsMee, QStringLiteral("DS"), u"DTREF"},
                  {u"DECCAFE.DB", TipoDocumento::Cafe, QStringLiteral("CAFÉ"), u"AAMMREF"}};
    for (const auto &o : outros) {
        for (const store::Record &r : store::Table(disquete, o.tabela).all()) {
            DocumentoEnvio d = documento(disquete, contribuintes, o.tipo, r, r.text(u"NRINSCEST"));
            d.tipo = o.nome;
            d.referencia = r.text(o.referencia);
            d.forma = r.text(u"STORIGINAL");
            lista.append(d);
        }
    }
    return lista;
}

// Exact comparisons. "DS" with no padding is DS-MEE/EPPE (2) and the padded "DS      " is DS (4).
// Everything else falls to 5, including "DS Ind." and any unknown label.
int tipoDeclaracao(const QString &tipo)
{
    if (tipo == QLatin1String("DIA"))
        return 1;
    if (tipo == QLatin1String("DS"))
        return 2;
    if (tipo == QStringLiteral("CAFÉ"))
        return 3;
    if (tipo == QLatin1String("DS      "))
        return 4;
    return 5;
}

} // namespace diads::internet
