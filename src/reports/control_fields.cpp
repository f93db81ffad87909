/*
 * Builds the seven field sets behind the control code of the printed receipts, one per table a
 * document reads. Each set is a fixed list of names in the order the sum reads them, and some are
 * joined from explicit names and numberedFields runs. receiptControlFields builds them only once,
 * in a function-local static, so every catalogue check runs on the first call and a bad name
 * throws from that call.
 */
#include "reports/control_fields.h"

namespace diads::reports {

namespace {

// Keeps the literals' order, which is the order the sum reads the fields; the names are read as
// Latin-1.
QStringList fields(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QString::fromLatin1(name);
    return list;
}

ControlFieldSets makeReceiptSets()
{
    // TPDOC is one of these fields, and a document without a taxpayer record starts its sum from
    // TPDOC 0.
    const QStringList taxpayer =
        fields({"NRINSCEST", "DSRAZAOSOC", "NMREPLEGAL", "NRTELEFONE", "NRFAX", "CDQUALIFIC", "NRCPF",
                "TPDOC", "STCAFE", "DSENDERECO", "CDMUNICIP", "CNPJ"});

    // IC_CAMPO49 takes no part.
    const QStringList dia =
        fields({"CDINSCEST",  "DTREF",      "STTIPO",     "VLDEBPER",   "VLDEBOUT",   "VLESTCRED",
                "DSOUTROS04", "VLOUTROS04", "VLCREDPER",  "VLCREDOUT",  "VLESTDEB",   "VLDEDUC",
                "DSOUTROS10", "VLOUTROS10", "VLSALDCRED", "VLICMSREC",  "VLMESSEG",   "VLICMSDIF",
                "VLICMSSUB",  "VLICMSFUND", "VLOUTROS19", "VLOUTROS20", "DSOUTROS21", "DSOUTROS22",
                "DSOUTROS23", "VLOUTROS21", "VLOUTROS22", "VLOUTROS23", "VLAGUA",     "VLENERG",
                "VLTELEF",    "VLALUG",     "VLRETIRADA", "VLTRIBFED",  "VLCONTPREV", "VLTRIBMUN",
                "VLBRUFOLHA"}) +
        numberedFields(QStringLiteral("VLOUTROS"), 34, 39) +
        numberedFields(QStringLiteral("DSOUTROS"), 34, 39) +
        numberedFields(QStringLiteral("CDVENC"), 40, 47) + numberedFields(QStringLiteral("DTVENC"), 40, 47) +
        numberedFields(QStringLiteral("VLVENC"), 40, 47) +
        fields({"DSOBSER", "DIATIPO", "BONUS", "IC_ATVECO"});

    // Read once for each KADDIA2.DB row of the declaration.
    const QStringList diaLine = fields(
        {"CDINSCEST", "DTREF", "NRLINHA", "VLCONTABIL", "VLBASE", "VLIMPOSTO", "VLISENTOS", "VLOUTROS"});

    // The runs follow the explicit names in this order: VLOUTROS, DSOUTROS, CDVENC, VLVENC,
    // DTVENC. The order of names decides the sum, so it must not be rearranged to match the
    // KADDIA.DB list.
    const QStringList dsMee =
        fields({"NRINSCEST",  "DTREF",      "STORIGINAL", "VLRECEITA", "VLRECMEN",   "VLSAIICMS",
                "VLSAISUBS",  "DSSAIDA",    "VLSAIOUT",   "VLSAIOUT2", "VLENTSUBS",  "DSENTRADA",
                "VLENTOUT",   "VLENTOUT2",  "VLICMSSAI",  "QTEMPREG",  "VLDEDAQ20",  "VLDEDAQ12",
                "VLDEDEN12",  "VLDEDSE12",  "VLDEDDEV",   "VLDEDINI",  "DSOUTRAS23", "VLOUTRAS23",
                "VLDEDEST",   "VLCOMPICMS", "VLAGUA",     "VLENERG",   "VLTELEF",    "VLALUG",
                "VLRETIRADA", "VLTRIBFED",  "VLCONTPREV", "VLTRIBMUN", "VLBRUFOLHA"}) +
        numberedFields(QStringLiteral("VLOUTROS"), 39, 44) +
        numberedFields(QStringLiteral("DSOUTROS"), 39, 44) +
        numberedFields(QStringLiteral("CDVENC"), 45, 52) + numberedFields(QStringLiteral("VLVENC"), 46, 52) +
        numberedFields(QStringLiteral("DTVENC"), 45, 52);

    // DECCAFE.DB, MOVCAFE.DB and CERTIFIC.DB take part only in coffee documents.
    const QStringList cafe = fields({"NRINSCEST", "AAMMREF", "STORIGINAL", "QTGLOBINI", "QTGLOBFIM"});
    const QStringList cafeItem = fields({"NRINSCEST", "AAMMREF", "NRSEQ", "NRNOTA", "DTNOTA", "NRINSCEST2",
                                         "CDLOCAL", "QTSACAS", "SGLIGA", "TPCAFE", "CDCFOP", "STMOVIMENT",
                                         "CDCONTROLE", "NRCSIC", "VLICMSREC", "NRINSCEST3", "CDUF"});
    const QStringList certificate =
        fields({"NRINSCEST", "AAMMREF", "NRSEQ", "NRCERTIFIC", "VLCERTIFIC", "STMOVIMENT"});

    // The braces fill ControlFieldSets in member order. Each set is checked only against its own
    // table, so two swapped entries would still build without error but land in the wrong members.
    return {ControlFieldSet(u"KADCONTR.DB", taxpayer),   ControlFieldSet(u"KADDIA.DB", dia),
            ControlFieldSet(u"KADDIA2.DB", diaLine),     ControlFieldSet(u"DIASIMPL.DB", dsMee),
            ControlFieldSet(u"DECCAFE.DB", cafe),        ControlFieldSet(u"MOVCAFE.DB", cafeItem),
            ControlFieldSet(u"CERTIFIC.DB", certificate)};
}

} // namespace

// The static is initialised on the first call, and C++ makes that initialisation thread-safe. If
// it throws, the next call tries to build the sets again.
const ControlFieldSets &receiptControlFields()
{
    static const ControlFieldSets sets = makeReceiptSets();
    return sets;
}

} // namespace diads::reports
