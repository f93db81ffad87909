/*
 * Drives the mirror-printing dialog. It lists taxpayers and declarations to pick from, checks the
 * month typed by the user, and prints one mirror per chosen declaration by reading its record and
 * passing it through documentoImpresso to imprimirEspelho. imprimir runs the drawing inside an
 * Impressao job and shows its message only when that job ran. desenhar chooses the path from the
 * selection mode (by month, by taxpayer or by list line) and collects what was printed.
 * imprimirLinhaDocumento parses the lines built by linhasDocumentos back by fixed column, so the
 * two must keep the same layout.
 */
#include "reports/emissao_espelhos.h"

#include "core/clock.h"
#include "core/forma_apresentacao.h"
#include "core/prompter.h"
#include "core/titulo.h"
#include "core/user_error.h"
#include "reports/espelhos.h"
#include "reports/recibo_dia.h"
#include "reports/value_formats.h"
#include "store/database.h"
#include "store/table.h"

#include <QDate>

namespace diads::reports {

namespace {

UserError erro(const char *texto)
{
    return UserError(QString::fromUtf8(kTituloAplicacao), QString::fromUtf8(texto));
}

// Pads to exactly 12 columns and cuts longer inscrições. The month of a document line therefore
// always starts at column 14 (12 plus two blanks), where imprimirLinhaDocumento reads it.
QString inscricao12(const QString &inscricao)
{
    return inscricao.leftJustified(12, QLatin1Char(' '), true);
}

// The kind text of a document line: "  DIA-ICMS - Orig. no prazo", ... (the
// rectifying forms of the DIA-ICMS kinds end with a blank).
QString textoEspecie(const char *nome, std::optional<FormaApresentacao> forma, bool blancoRetificadora)
{
    // The two leading blanks put the kind name at column 23 (12 + 2 + 7 + 2). The " - " after the
    // name lets "DS -" tell DS apart from "DS Indústria" and "DS-MEE" when a line is parsed. With
    // no form, the text ends at " - ".
    QString texto = QStringLiteral("  ") + QString::fromUtf8(nome) + QStringLiteral(" - ");
    if (forma) {
        texto += textoCurto(*forma);
        if (blancoRetificadora && *forma == FormaApresentacao::RetificadoraNoPrazo)
            texto += QLatin1Char(' ');
    }
    return texto;
}

bool especieDia(const EspeciesEspelho &e, DiaTipo tipo)
{
    // One KADDIA.DB table holds three kinds, so each record's DIATIPO kind is matched against its
    // own tick box.
    switch (tipo) {
    case DiaTipo::DiaIcms:
        return e.dia;
    case DiaTipo::Ds:
        return e.ds;
    case DiaTipo::DsIndustria:
        return e.dsIndustria;
    }
    return false;
}

std::optional<FormaApresentacao> formaDia(const store::Record &r)
{
    const QVariant st = r.value(u"STTIPO");
    // A null STTIPO is passed on as no value rather than as 0, so such a record gets no form text.
    return formaFromSttipo(st.isNull() ? std::nullopt : std::optional<int>(st.toInt()));
}

} // namespace

QStringList EmissaoEspelhos::linhasContribuintes() const
{
    QStringList linhas;
    for (const store::Record &r : store::Table(m_db, u"KADCONTR.DB").all())
        linhas << inscricao12(r.text(u"NRINSCEST")) + QStringLiteral("  ") + r.text(u"DSRAZAOSOC");
    return linhas;
}

QStringList EmissaoEspelhos::linhasDocumentos(const EspeciesEspelho &especies, const QString &refDoc) const
{
    // "/" is what an empty "99/9999" month edit holds, so it means "no month filter", just like an
    // empty string.
    const QString ref = refDoc.trimmed() == QLatin1String("/") ? QString() : refDoc.trimmed();
    QStringList linhas;
    const auto linha = [](const QString &ie, const QString &mmaaaa, const QString &especie) -> QString {
        return inscricao12(ie) + QStringLiteral("  ") + mmaaaa + especie;
    };
    const std::pair<DiaTipo, const char *> tiposDia[] = {
        {DiaTipo::DiaIcms, "DIA-ICMS"}, {DiaTipo::Ds, "DS"}, {DiaTipo::DsIndustria, "DS Indústria"}};
    // KADDIA.DB is read once and scanned again for each ticked kind. The lines therefore come
    // grouped by kind, with key order inside each group.
    const QList<store::Record> dias = especies.dia || especies.ds || especies.dsIndustria
                                          ? store::Table(m_db, u"KADDIA.DB").all()
                                          : QList<store::Record>();
    for (const auto &[tipo, nome] : tiposDia) {
        if (!especieDia(especies, tipo))
            continue;
        for (const store::Record &r : dias) {
            // DTREF is stored as MM/AAAA and is compared as it stands.
            if (diaTipoDe(r) != tipo || (!ref.isEmpty() && r.text(u"DTREF") != ref))
                continue;
            linhas << linha(r.text(u"CDINSCEST"), r.text(u"DTREF"), textoEspecie(nome, formaDia(r), true));
        }
    }
    const std::tuple<bool, const char16_t *, const char16_t *, const char *> outras[] = {
        {especies.dsMee, u"DIASIMPL.DB", u"DTREF", "DS-MEE"},
        {especies.cafe, u"DECCAFE.DB", u"AAMMREF", "CAFE"}};
    for (const auto &[marcada, tabela, campoRef, nome] : outras) {
        if (!marcada)
            continue;
        for (const store::Record &r : store::Table(m_db, QStringView(tabela)).all()) {
            // The reference of these tables goes through formatReference, and the result serves
            // both the month filter and the displayed column.
            const QString mmaaaa = formatReference(r.text(QStringView(campoRef)));
            if (!ref.isEmpty() && mmaaaa != ref)
                continue;
            // Only the DIA-ICMS kinds get the trailing blank after a rectifying form.
            linhas << linha(r.text(u"NRINSCEST"), mmaaaa,
                            textoEspecie(nome, formaFromStoriginal(r.text(u"STORIGINAL")), false));
        }
    }
    return linhas;
}

QString EmissaoEspelhos::sairMes(const QString &texto)
{
    // An empty or "/" text is returned as given, untrimmed.
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("/"))
        return texto;
    QString limpo = t;
    limpo.remove(QLatin1Char(' '));
    // Example: " 3/2024" becomes "3/2024", read as "01/3/2024" with format "dd/M/yyyy", and comes
    // back as "03/2024".
    const QDate data = QDate::fromString(QStringLiteral("01/") + limpo, QStringLiteral("dd/M/yyyy"));
    if (!data.isValid())
        throw erro(kMsgReferenciaInvalidaMes);
    return data.toString(QStringLiteral("MM/yyyy"));
}

QString EmissaoEspelhos::normalizarMes(const QString &texto)
{
    // Example: "3/24" gives month "03" and year "2024" (today being after 1999), returning
    // "03/2024". Text without a slash has an empty year, which fails toInt and throws.
    const qsizetype barra = texto.indexOf(QLatin1Char('/'));
    QString mes = (barra < 0 ? texto : texto.left(barra)).trimmed();
    QString ano = (barra < 0 ? QString() : texto.mid(barra + 1)).trimmed();
    if (mes.size() == 1)
        mes.prepend(QLatin1Char('0'));
    if (ano.size() == 2)
        ano.prepend(clock().today() > QDate(1999, 12, 31) ? QStringLiteral("20") : QStringLiteral("19"));
    bool mesOk = false;
    bool anoOk = false;
    const int m = mes.toInt(&mesOk);
    const int a = ano.toInt(&anoOk);
    // The size checks catch a three-digit year or month that toInt would still accept.
    if (!mesOk || !anoOk || mes.size() != 2 || ano.size() != 4 || m < 1 || m > 12 || a < 1990)
        throw erro(kMsgReferenciaInvalidaImpressao);
    return mes + QLatin1Char('/') + ano;
}

void EmissaoEspelhos::imprimirPassos(Canvas &canvas, const EspeciesEspelho &especies,
                                     const QString &inscricao, const QString &mes,
                                     QList<EspelhoEmitido> &emitidos)
{
    // One pass per table: by month every record of the month, by taxpayer every
    // record of the inscrição.
    const auto registros = [&](QStringView tabela, QStringView campoRef, const QString &valorRef) {
        // By taxpayer, the key range keyed on the inscrição is used. By month, every record is
        // scanned and its reference field compared with valorRef.
        if (!inscricao.isEmpty())
            return store::Table(m_db, tabela).range({inscricao});
        QList<store::Record> doMes;
        for (const store::Record &r : store::Table(m_db, tabela).all()) {
            if (r.text(campoRef) == valorRef)
                doMes << r;
        }
        return doMes;
    };
    // KADDIA.DB is compared with MM/AAAA and the other two tables with AAAAMM, so the month is
    // converted once here. By taxpayer, mes is empty and this stays unused.
    const QString aaaamm = mes.isEmpty() ? QString() : toAAAAMM(mes);
    // KADDIA.DB names its inscrição CDINSCEST and the other tables NRINSCEST. Coffee holds its
    // reference in AAMMREF. Each call prints one mirror and records its job title.
    const auto emitir = [&](TipoDocumento tipo, const store::Record &r) {
        const DocumentoImpresso doc = documentoImpresso(m_db, tipo, r);
        const bool dia = tipo == TipoDocumento::Dia;
        const QString titulo = imprimirEspelho(canvas, doc, m_tabelas);
        emitidos << EspelhoEmitido{
            titulo, r.text(dia ? u"CDINSCEST" : u"NRINSCEST"),
            formatReference(r.text(tipo == TipoDocumento::Cafe ? u"AAMMREF" : u"DTREF"))};
    };
    // The pass order is DIA kinds, then DS-MEE, then coffee. By taxpayer, each inscrição runs all
    // three passes before the next one.
    if (especies.dia || especies.ds || especies.dsIndustria) {
        for (const store::Record &r : registros(u"KADDIA.DB", u"DTREF", mes)) {
            if (especieDia(especies, diaTipoDe(r)))
                emitir(TipoDocumento::Dia, r);
        }
    }
    if (especies.dsMee) {
        for (const store::Record &r : registros(u"DIASIMPL.DB", u"DTREF", aaaamm))
            emitir(TipoDocumento::DsMee, r);
    }
    if (especies.cafe) {
        for (const store::Record &r : registros(u"DECCAFE.DB", u"AAMMREF", aaaamm))
            emitir(TipoDocumento::Cafe, r);
    }
}

void EmissaoEspelhos::imprimirLinhaDocumento(Canvas &canvas, const QString &linha,
                                             QList<EspelhoEmitido> &emitidos)
{
    // Example: "123456789012  03/2024  DS - Orig. no prazo" yields inscrição "123456789012", month
    // "03/2024" and kind "DS - Orig. no prazo".
    const QString inscricao = linha.left(12).trimmed();
    const QString mmaaaa = linha.mid(14, 7);
    const QString especie = linha.mid(23);
    std::optional<store::Record> registro;
    TipoDocumento tipo = TipoDocumento::Nenhum;
    if (especie.startsWith(QLatin1String("DIA-ICMS")) || especie.startsWith(QLatin1String("DS -")) ||
        especie.startsWith(QStringLiteral("DS Indústria"))) {
        tipo = TipoDocumento::Dia;
        // KADDIA.DB is keyed by (IE, MM/AAAA). The other two tables are keyed by AAAAMM, so their
        // month is converted first.
        registro = store::Table(m_db, u"KADDIA.DB").find({inscricao, mmaaaa});
    } else if (especie.startsWith(QLatin1String("DS-MEE"))) {
        tipo = TipoDocumento::DsMee;
        registro = store::Table(m_db, u"DIASIMPL.DB").find({inscricao, toAAAAMM(mmaaaa)});
    } else if (especie.startsWith(QLatin1String("CAFE"))) {
        tipo = TipoDocumento::Cafe;
        registro = store::Table(m_db, u"DECCAFE.DB").find({inscricao, toAAAAMM(mmaaaa)});
    }
    // A line of an unknown kind, or one with no stored record, is skipped without a message. Only
    // desenhar's empty-result check reports anything.
    if (!registro)
        return;
    const QString titulo = imprimirEspelho(canvas, documentoImpresso(m_db, tipo, *registro), m_tabelas);
    emitidos << EspelhoEmitido{titulo, inscricao, mmaaaa};
}

QList<EspelhoEmitido> EmissaoEspelhos::imprimir(Canvas &canvas, SelecaoEspelho &selecao, Prompter &prompter)
{
    return imprimir(impressaoEm(canvas), selecao, prompter);
}

QList<EspelhoEmitido> EmissaoEspelhos::imprimir(const Impressao &impressao, SelecaoEspelho &selecao,
                                                Prompter &prompter)
{
    QList<EspelhoEmitido> emitidos;
    // A job the user cancelled returns false: then no message is shown and nothing is returned.
    if (!impressao([&](Canvas &canvas) { emitidos = desenhar(canvas, selecao); }))
        return {};
    prompter.information(QStringLiteral("Atenção"), QString::fromUtf8(kMsgEspelhosImpressos));
    return emitidos;
}

QList<EspelhoEmitido> EmissaoEspelhos::desenhar(Canvas &canvas, SelecaoEspelho &selecao)
{
    QList<EspelhoEmitido> emitidos;
    switch (selecao.modo) {
    case ModoEspelho::Periodo:
        // The normalised month is written back into the caller's selection.
        selecao.mes = normalizarMes(selecao.mes);
        imprimirPassos(canvas, selecao.especies, {}, selecao.mes, emitidos);
        break;
    case ModoEspelho::Contribuinte:
        for (const QString &linha : selecao.contribuintes)
            imprimirPassos(canvas, selecao.especies, linha.left(12).trimmed(), {}, emitidos);
        break;
    case ModoEspelho::Documento:
        for (const QString &linha : selecao.documentos)
            imprimirLinhaDocumento(canvas, linha, emitidos);
        break;
    }
    // Thrown after the drawing, so mirrors already drawn on the canvas stay there.
    if (emitidos.isEmpty())
        throw erro(kMsgNenhumDocumento);
    return emitidos;
}

} // namespace diads::reports
