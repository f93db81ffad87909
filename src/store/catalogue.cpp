/*
 * Defines, once per process, every table the store knows: its file name, its ordered fields with
 * type, size, label, display and edit formats and edit mask, how many leading fields form the
 * primary key, and its secondary indexes. Small helpers fill FieldDef aggregates, one function per
 * user table assembles that table's fields in file order, and build() appends the reference tables
 * and one table kept outside the data folder. catalogue() builds the list on first use and keeps
 * it for the whole run, so lookups by file or SQL name hand out references and pointers into it
 * that stay valid. declaredType and typeFromDeclared map field types to SQLite declared type text
 * and back.
 */
#include "store/catalogue.h"

#include <QRegularExpression>

#include <stdexcept>

namespace diads::store {

namespace {

// Money fields show with digit grouping but are edited without it; money() pairs these two
// formats.
const QString kMoneyDisplay = QStringLiteral("#,##0.00");
const QString kMoneyEdit = QStringLiteral("0.00");
// Default mask of date(); passing {} as the mask, as PROTOCS and several reference tables do,
// gives a date field with no edit mask at all.
const QString kDateMask = QStringLiteral("!99/99/9999;1;_");
const QString kMonthMask = QStringLiteral("!99/9999;1;_");

// FieldDef is filled in member order (name, type, size, label, displayFormat, editFormat,
// editMask), so text fields get no display or edit format.
FieldDef alpha(const QString &name, int size, const QString &label = {}, const QString &mask = {})
{
    return FieldDef{name, FieldType::Alpha, size, label, {}, {}, mask};
}
// Size stays 0 because only Alpha fields use it; a number with no formats leaves both formats
// empty.
FieldDef number(const QString &name, const QString &display = {}, const QString &edit = {},
                const QString &label = {})
{
    return FieldDef{name, FieldType::Number, 0, label, display, edit, {}};
}
FieldDef money(const QString &name, const QString &label = {})
{
    return number(name, kMoneyDisplay, kMoneyEdit, label);
}
// Used for types that take neither size nor formats: Short, Long, Time, Timestamp, Logical and
// Memo.
FieldDef typed(const QString &name, FieldType type, const QString &label = {})
{
    return FieldDef{name, type, 0, label, {}, {}, {}};
}
// Date fields never get a label; the display format is set only where a caller passes one.
FieldDef date(const QString &name, const QString &mask = kDateMask, const QString &display = {})
{
    return FieldDef{name, FieldType::Date, 0, {}, display, {}, mask};
}

// Appends `make(prefix + n)` for each n.
template <typename Make>
void series(QList<FieldDef> &fields, const QString &prefix, int first, int last, Make make)
{
    // Both ends are included and numbers are padded to two digits: prefix "VLOUTROS" with 21..23
    // adds VLOUTROS21, VLOUTROS22 and VLOUTROS23, and 5 would give "05"; rightJustified does not
    // cut, so 100 stays "100".
    for (int n = first; n <= last; ++n)
        fields << make(prefix + QString::number(n).rightJustified(2, QLatin1Char('0')));
}

// One key field, so NRINSCEST alone is the primary key; order in this list is the order of the
// file's columns.
TableDef kadcontr()
{
    // Aggregate order is fileName, fields, keyFields; reference stays false and inDataFolder true,
    // so this is a user table created empty.
    TableDef t{QStringLiteral("KADCONTR.DB"), {}, 1};
    t.fields = {alpha(QStringLiteral("NRINSCEST"), 12, QStringLiteral("Inscrição Estadual")),
                alpha(QStringLiteral("DSRAZAOSOC"), 46, QStringLiteral("Razão Social")),
                alpha(QStringLiteral("NRTELEFONE"), 11, {}, QStringLiteral("!\\(999\\)9999-9999;0; ")),
                alpha(QStringLiteral("NRFAX"), 11, {}, QStringLiteral("!\\(999\\)9999-9999;0; ")),
                alpha(QStringLiteral("NMREPLEGAL"), 30),
                typed(QStringLiteral("CDQUALIFIC"), FieldType::Short),
                typed(QStringLiteral("TPDOC"), FieldType::Short),
                alpha(QStringLiteral("STCAFE"), 1),
                alpha(QStringLiteral("NRCPF"), 14),
                alpha(QStringLiteral("DSENDERECO"), 60),
                alpha(QStringLiteral("CDMUNICIP"), 5),
                alpha(QStringLiteral("CNPJ"), 18)};
    return t;
}

TableDef kaddia()
{
    // The key is the two leading fields, CDINSCEST and DTREF, so any field added must go after
    // them to keep the key unchanged.
    TableDef t{QStringLiteral("KADDIA.DB"), {}, 2};
    auto &f = t.fields;
    f << alpha(QStringLiteral("CDINSCEST"), 12) << alpha(QStringLiteral("DTREF"), 7)
      << typed(QStringLiteral("STTIPO"), FieldType::Short);
    for (const char *name : {"VLDEBPER", "VLDEBOUT", "VLESTCRED"})
        f << money(QString::fromLatin1(name));
    f << alpha(QStringLiteral("DSOUTROS04"), 30) << money(QStringLiteral("VLOUTROS04"));
    for (const char *name : {"VLCREDPER", "VLCREDOUT", "VLESTDEB", "VLDEDUC"})
        f << money(QString::fromLatin1(name));
    f << alpha(QStringLiteral("DSOUTROS10"), 30);
    for (const char *name : {"VLOUTROS10", "VLSALDCRED", "VLICMSREC", "VLMESSEG", "VLICMSDIF", "VLICMSSUB",
                             "VLICMSFUND", "VLOUTROS19", "VLOUTROS20"})
        f << money(QString::fromLatin1(name));
    // All three descriptions DSOUTROS21..23 come before the three values VLOUTROS21..23, so the
    // pairs are not interleaved.
    series(f, QStringLiteral("DSOUTROS"), 21, 23, [](const QString &n) { return alpha(n, 30); });
    series(f, QStringLiteral("VLOUTROS"), 21, 23, [](const QString &n) { return money(n); });
    for (const char *name : {"VLAGUA", "VLENERG", "VLTELEF", "VLALUG", "VLRETIRADA", "VLTRIBFED",
                             "VLCONTPREV", "VLTRIBMUN", "VLBRUFOLHA"})
        f << money(QString::fromLatin1(name));
    // Here the values VLOUTROS34..39 come before the descriptions DSOUTROS34..39, the reverse of
    // the 21..23 block.
    series(f, QStringLiteral("VLOUTROS"), 34, 39, [](const QString &n) { return money(n); });
    series(f, QStringLiteral("DSOUTROS"), 34, 39, [](const QString &n) { return alpha(n, 30); });
    // Each due-date group 40..47 is laid out as three blocks of eight: all codes, then all dates,
    // then all values.
    series(f, QStringLiteral("CDVENC"), 40, 47,
           [](const QString &n) { return alpha(n, 4, {}, QStringLiteral("000/-0;0; ")); });
    // The due dates look as every other date edit: unfilled positions as "_".
    series(f, QStringLiteral("DTVENC"), 40, 47,
           [](const QString &n) { return date(n, kDateMask, QStringLiteral("DD/MM/YYYY")); });
    series(f, QStringLiteral("VLVENC"), 40, 47, [](const QString &n) { return money(n); });
    f << typed(QStringLiteral("DSOBSER"), FieldType::Memo)
      << typed(QStringLiteral("DIATIPO"), FieldType::Short) << alpha(QStringLiteral("BONUS"), 1)
      << alpha(QStringLiteral("IC_ATVECO"), 1) << alpha(QStringLiteral("IC_CAMPO49"), 1);
    return t;
}

// Three key fields: CDINSCEST, DTREF and NRLINHA, so each line number is unique within one
// registration and reference.
TableDef kaddia2()
{
    TableDef t{QStringLiteral("KADDIA2.DB"), {}, 3};
    t.fields = {alpha(QStringLiteral("CDINSCEST"), 12),
                alpha(QStringLiteral("DTREF"), 7),
                alpha(QStringLiteral("NRLINHA"), 4),
                money(QStringLiteral("VLCONTABIL"), QStringLiteral("Vlr. Contábil")),
                money(QStringLiteral("VLBASE"), QStringLiteral("Base Cálculo")),
                money(QStringLiteral("VLIMPOSTO"), QStringLiteral("Imposto")),
                money(QStringLiteral("VLISENTOS"), QStringLiteral("Isentas")),
                money(QStringLiteral("VLOUTROS"), QStringLiteral("Outros"))};
    return t;
}

// Every number here shows and edits with the same ungrouped format, unlike money(); DTREF is six
// characters here against seven in KADDIA.
TableDef diasimpl()
{
    const QString plain = QStringLiteral("0.00");
    // The lambda holds plain by reference; it is only called while this function runs, so plain
    // outlives it.
    auto m = [&](const char *name) { return number(QString::fromLatin1(name), plain, plain); };
    TableDef t{QStringLiteral("DIASIMPL.DB"), {}, 2};
    auto &f = t.fields;
    // VLRECEITA alone keeps four decimals; the label set here is the only one in this table.
    f << alpha(QStringLiteral("NRINSCEST"), 12) << alpha(QStringLiteral("DTREF"), 6)
      << alpha(QStringLiteral("STORIGINAL"), 1)
      << number(QStringLiteral("VLRECEITA"), QStringLiteral("0.0000"), QStringLiteral("0.0000"))
      << number(QStringLiteral("VLRECMEN"), plain, plain, QStringLiteral("Receita Bruta (R$)"))
      << m("VLSAIICMS") << m("VLSAISUBS") << alpha(QStringLiteral("DSSAIDA"), 30) << m("VLSAIOUT")
      << m("VLSAIOUT2") << m("VLENTSUBS") << alpha(QStringLiteral("DSENTRADA"), 30) << m("VLENTOUT")
      << m("VLENTOUT2") << m("VLICMSSAI") << m("QTEMPREG");
    for (const char *name : {"VLDEDAQ20", "VLDEDAQ12", "VLDEDEN12", "VLDEDSE12", "VLDEDDEV", "VLDEDINI"})
        f << m(name);
    f << alpha(QStringLiteral("DSOUTRAS23"), 30) << m("VLOUTRAS23") << m("VLDEDEST") << m("VLCOMPICMS");
    for (const char *name : {"VLAGUA", "VLENERG", "VLTELEF", "VLALUG", "VLRETIRADA", "VLTRIBFED",
                             "VLCONTPREV", "VLTRIBMUN", "VLBRUFOLHA"})
        f << m(name);
    series(f, QStringLiteral("VLOUTROS"), 39, 44, [&](const QString &n) { return number(n, plain, plain); });
    series(f, QStringLiteral("DSOUTROS"), 39, 44, [](const QString &n) { return alpha(n, 30); });
    series(f, QStringLiteral("CDVENC"), 45, 52,
           [](const QString &n) { return alpha(n, 4, {}, QStringLiteral("000-0;0; ")); });
    series(f, QStringLiteral("VLVENC"), 46, 52, [&](const QString &n) { return number(n, plain, plain); });
    // Only DTVENC45 gets a display format: "DTVENC45" ends with "45", while DTVENC46..52 get an
    // empty one.
    series(f, QStringLiteral("DTVENC"), 45, 52, [](const QString &n) {
        return date(n, kDateMask, n.endsWith(QLatin1String("45")) ? QStringLiteral("dd/mm/yyyy") : QString());
    });
    return t;
}

// The key is NRINSCEST and AAMMREF; QTESPECINI and QTESPECFIM are numbers with no formats.
TableDef deccafe()
{
    TableDef t{QStringLiteral("DECCAFE.DB"), {}, 2};
    t.fields = {alpha(QStringLiteral("NRINSCEST"), 12, QStringLiteral("Insc. Est.")),
                alpha(QStringLiteral("AAMMREF"), 6),
                alpha(QStringLiteral("STORIGINAL"), 1, QStringLiteral("Tipo")),
                number(QStringLiteral("QTGLOBINI"), QStringLiteral("###,##0")),
                number(QStringLiteral("QTGLOBFIM"), QStringLiteral("###,##0")),
                number(QStringLiteral("QTESPECINI")),
                number(QStringLiteral("QTESPECFIM"))};
    return t;
}

// The key is the first eight fields, NRINSCEST through TPCAFE, so one note can appear once per
// movement, alloy and coffee type.
TableDef movcafe()
{
    // One mask shared by the two fifteen-character registration fields, NRINSCEST2 and NRINSCEST3.
    const QString digits15 = QStringLiteral("999999999999999;0; ");
    TableDef t{QStringLiteral("MOVCAFE.DB"), {}, 8};
    t.fields = {alpha(QStringLiteral("NRINSCEST"), 12),
                alpha(QStringLiteral("AAMMREF"), 6),
                date(QStringLiteral("DTNOTA")),
                alpha(QStringLiteral("NRNOTA"), 7, {}, QStringLiteral("9999999")),
                alpha(QStringLiteral("NRINSCEST2"), 15, {}, digits15),
                alpha(QStringLiteral("STMOVIMENT"), 2),
                alpha(QStringLiteral("SGLIGA"), 2),
                alpha(QStringLiteral("TPCAFE"), 3),
                alpha(QStringLiteral("CDLOCAL"), 5),
                number(QStringLiteral("QTSACAS")),
                alpha(QStringLiteral("CDCFOP"), 4),
                alpha(QStringLiteral("CDCONTROLE"), 2),
                alpha(QStringLiteral("NRCSIC"), 17, {}, QStringLiteral("99999999999999999;0; ")),
                number(QStringLiteral("VLICMSREC"), kMoneyDisplay, QStringLiteral("###0.00")),
                alpha(QStringLiteral("NRINSCEST3"), 15, {}, digits15),
                alpha(QStringLiteral("CDUF"), 2),
                number(QStringLiteral("NRSEQ"))};
    return t;
}

// Four key fields: NRINSCEST, AAMMREF, NRSEQ and NRCERTIFIC.
TableDef certific()
{
    TableDef t{QStringLiteral("CERTIFIC.DB"), {}, 4};
    t.fields = {alpha(QStringLiteral("NRINSCEST"), 12),
                alpha(QStringLiteral("AAMMREF"), 6),
                number(QStringLiteral("NRSEQ")),
                alpha(QStringLiteral("NRCERTIFIC"), 7, QStringLiteral("Número do Certificado")),
                number(QStringLiteral("VLCERTIFIC"), kMoneyDisplay, QStringLiteral("###0.00"),
                       QStringLiteral("Valor")),
                alpha(QStringLiteral("STMOVIMENT"), 2)};
    // IndexDef defaults apply: chave2 is case-insensitive and ascending.
    t.secondary = {{QStringLiteral("chave2"), {QStringLiteral("NRCERTIFIC"), QStringLiteral("STMOVIMENT")}}};
    return t;
}

TableDef ufir()
{
    TableDef t{QStringLiteral("UFIR.DB"), {}, 1};
    // The month is kept as six text characters with the month mask, not as a date field.
    t.fields = {alpha(QStringLiteral("AAMMREF"), 6, QStringLiteral("Data"), kMonthMask),
                number(QStringLiteral("VLUFIR"), QStringLiteral("#0.0000"), {}, QStringLiteral("Valor"))};
    return t;
}

// The key is CDINSCEST and AAMMREF; the index on CDINSCEST alone serves lookups by registration
// without the month.
TableDef saidas()
{
    TableDef t{QStringLiteral("SAIDAS.DB"), {}, 2};
    t.fields = {alpha(QStringLiteral("CDINSCEST"), 12),
                alpha(QStringLiteral("AAMMREF"), 6, QStringLiteral("Data"), kMonthMask),
                money(QStringLiteral("VLTTSAI"), QStringLiteral("Valor")), date(QStringLiteral("DtIni"))};
    t.secondary = {{QStringLiteral("IX_NRINSCEST"), {QStringLiteral("CDINSCEST")}}};
    return t;
}

TableDef protocs()
{
    TableDef t{QStringLiteral("PROTOCS.DB"), {}, 1};
    // The explicit {} replaces the default kDateMask, so DTENVIO has no edit mask.
    t.fields = {number(QStringLiteral("NRPROTOCOL")), date(QStringLiteral("DTENVIO"), {}),
                typed(QStringLiteral("HRINICIAL"), FieldType::Time),
                typed(QStringLiteral("HRFINAL"), FieldType::Time), number(QStringLiteral("STTRANSF"))};
    // Fourth member set: this index is case-insensitive and descending, so the highest protocol
    // number comes first.
    t.secondary = {{QStringLiteral("IX_NRPROTOCOL_DSC"), {QStringLiteral("NRPROTOCOL")}, true, true}};
    return t;
}

TableDef docstran()
{
    // Six numeric fields, the first five forming the key; CDCONTROLE is the only one outside it.
    TableDef t{QStringLiteral("DOCSTRAN.DB"), {}, 5};
    for (const char *name : {"NRPROTOCOL", "NRINSCEST", "TPDECLARAC", "AAMMREF", "TPDOCTO", "CDCONTROLE"})
        t.fields << number(QString::fromLatin1(name));
    return t;
}

// Sets reference (fifth member) to true while inDataFolder stays true, so createDataFolder creates
// the table and fills it from referenceRows.
TableDef reference(const QString &file, int keyFields, QList<FieldDef> fields, QList<IndexDef> secondary = {})
{
    TableDef t{file, std::move(fields), keyFields, std::move(secondary), true};
    return t;
}

// The order here is the catalogue order: user tables first, then reference tables, then Adc.
// findTableDef returns the first match in it, and createDataFolder creates files in it.
QList<TableDef> build()
{
    QList<TableDef> tables = {kadcontr(), kaddia(), kaddia2(), diasimpl(), deccafe(), movcafe(),
                              certific(), ufir(),   saidas(),  protocs(),  docstran()};
    const auto longField = [](const char *n) { return typed(QString::fromLatin1(n), FieldType::Long); };
    const auto num = [](const char *n) { return number(QString::fromLatin1(n)); };
    // Key counts vary per table; limitmee.db has 0, so keyFieldNames returns an empty list for it.
    // Mixed-case names such as "Codigos.DB" and "estimmee.DB" are still found by the
    // case-insensitive lookups.
    tables << reference(QStringLiteral("CFOP.DB"), 2,
                        {alpha(QStringLiteral("CDCFOP"), 4, QStringLiteral("CFOP")),
                         typed(QStringLiteral("VSCFOP"), FieldType::Short),
                         alpha(QStringLiteral("DSCFOP"), 255, QStringLiteral("Descrição"))})
           << reference(QStringLiteral("CODICMS.DB"), 1,
                        {alpha(QStringLiteral("CDICMS"), 4, {}, QStringLiteral("000\\-0;0;_")),
                         alpha(QStringLiteral("DSICMS"), 70), alpha(QStringLiteral("STICMS"), 1)})
           << reference(QStringLiteral("Codigos.DB"), 1,
                        {alpha(QStringLiteral("CDCONTROLE"), 2, QStringLiteral("Cod.")),
                         alpha(QStringLiteral("DSCONTROLE"), 60, QStringLiteral("Operações"))})
           << reference(QStringLiteral("DEDEMPRE.DB"), 1,
                        {num("VLRECMENIN"), num("VLRECMENFI"),
                         typed(QStringLiteral("QTEMPREG"), FieldType::Short), num("VLEMPREG")})
           << reference(
                  QStringLiteral("DEDVLRRC.DB"), 1,
                  {num("VLRECMENIN"), num("VLRECMENFI"), num("VLRBRUUFIR"), num("VLDEDMAX"), num("VLRECMIN")})
           << reference(QStringLiteral("ESTADOS.DB"), 1,
                        {alpha(QStringLiteral("SGLOCAL"), 5, QStringLiteral("Sigla")),
                         alpha(QStringLiteral("DSLOCAL"), 30, QStringLiteral("Local"))})
           << reference(QStringLiteral("LIGAS.DB"), 1,
                        {alpha(QStringLiteral("SGLIGA"), 2, QStringLiteral("Cód.")),
                         alpha(QStringLiteral("DSLIGA"), 30, QStringLiteral("Liga"))})
           << reference(QStringLiteral("LOCAIS.DB"), 2,
                        {alpha(QStringLiteral("SGLOCAL"), 5, QStringLiteral("Cód.")),
                         alpha(QStringLiteral("STLOCAL"), 1),
                         alpha(QStringLiteral("DSLOCAL"), 30, QStringLiteral("Local"))},
                        {{QStringLiteral("IND_DSLOCAL"), {QStringLiteral("DSLOCAL")}}})
           << reference(QStringLiteral("MOVIMENT.DB"), 1,
                        {alpha(QStringLiteral("CDMOVIMENT"), 2, QStringLiteral("Cód.")),
                         alpha(QStringLiteral("DSMOVIMENT"), 10, QStringLiteral("Descrição"))})
           << reference(QStringLiteral("MUNICIP.DB"), 1,
                        {alpha(QStringLiteral("CDMUNICIP"), 5), alpha(QStringLiteral("NMMUNICIP"), 50),
                         alpha(QStringLiteral("CDUF"), 2),
                         alpha(QStringLiteral("CDBANVARU"), 5, {}, QStringLiteral("0000\\-0;0;_"))},
                        {{QStringLiteral("I_NMMUNICIP"), {QStringLiteral("NMMUNICIP")}}})
           << reference(QStringLiteral("estimmee.DB"), 1,
                        {longField("ID"), longField("codatv"), date(QStringLiteral("dtinicial"), {}),
                         date(QStringLiteral("dtfinal"), {}), num("vlinicial"), num("vlfinal"),
                         typed(QStringLiteral("perc"), FieldType::Logical), num("valor"), num("vladici"),
                         num("vlincid")})
           << reference(QStringLiteral("DEFSCFOP.DB"), 3,
                        {date(QStringLiteral("dtinicial"), {}), date(QStringLiteral("dtfinal"), {}),
                         longField("cdcfop_i"), alpha(QStringLiteral("cdcfop_a"), 5),
                         alpha(QStringLiteral("dscfop"), 255), alpha(QStringLiteral("tpcfop"), 1),
                         longField("idkaddia2"), alpha(QStringLiteral("idkaddia2_ant"), 5)})
           << reference(QStringLiteral("limitmee.db"), 0,
                        {longField("codatv"), date(QStringLiteral("dtinicial"), {}),
                         date(QStringLiteral("dtfinal"), {}), num("VLLIMITE"), num("VLLIMNOV")});

    // A single timestamp field and no key; it is neither a reference table nor part of a data
    // folder.
    TableDef adc{QStringLiteral("Adc.db"), {typed(QStringLiteral("DtHrConexao"), FieldType::Timestamp)}, 0};
    // createDataFolder skips tables with this flag cleared.
    adc.inDataFolder = false;
    tables << adc;
    return tables;
}

} // namespace

// Cuts at the last dot: "KADDIA.DB" gives "KADDIA", "a.b.DB" gives "a.b", and a name without a dot
// comes back unchanged.
QString TableDef::sqlName() const
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

// Linear scan; the first field whose name matches without regard to case wins.
int TableDef::fieldIndex(QStringView name) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The pointer points into fields; for catalogue entries it stays valid for the whole run because
// the list is built once and never changed.
const FieldDef *TableDef::field(QStringView name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields.at(i);
}

// Takes the first keyFields names in order: CERTIFIC.DB gives NRINSCEST, AAMMREF, NRSEQ,
// NRCERTIFIC. keyFields must not exceed the field count, since at() is used.
QStringList TableDef::keyFieldNames() const
{
    QStringList names;
    for (int i = 0; i < keyFields; ++i)
        names << fields.at(i).name;
    return names;
}

const QList<TableDef> &catalogue()
{
    // Built on the first call only; a function-local static is initialized once even with
    // concurrent callers.
    static const QList<TableDef> tables = build();
    return tables;
}

// Either name form matches without regard to case: "kaddia", "KADDIA" and "kaddia.db" all find
// KADDIA.DB.
const TableDef *findTableDef(QStringView name)
{
    for (const TableDef &t : catalogue()) {
        if (t.fileName.compare(name, Qt::CaseInsensitive) == 0 ||
            t.sqlName().compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// Same search as findTableDef, but an unknown name throws instead of returning nullptr, so callers
// may take the reference without checking.
const TableDef &tableDef(QStringView name)
{
    if (const TableDef *t = findTableDef(name))
        return *t;
    throw std::out_of_range("unknown table " + name.toString().toStdString());
}

// Only Alpha carries its size, e.g. size 12 gives "CHAR(12)"; all numbers map to DOUBLE, whatever
// their formats.
QString declaredType(const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Alpha:
        return QStringLiteral("CHAR(%1)").arg(field.size);
    case FieldType::Number:
        return QStringLiteral("DOUBLE");
    case FieldType::Short:
        return QStringLiteral("SMALLINT");
    case FieldType::Long:
        return QStringLiteral("INTEGER");
    case FieldType::Date:
        return QStringLiteral("DATE");
    case FieldType::Time:
        return QStringLiteral("TIME");
    case FieldType::Timestamp:
        return QStringLiteral("TIMESTAMP");
    case FieldType::Logical:
        return QStringLiteral("BOOLEAN");
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

// Inverse of declaredType, but not exactly: "VARCHAR(30)" also gives Alpha 30, and "NUMERIC" gives
// Number, which maps back to DOUBLE. On false *type is untouched and *size is 0.
bool typeFromDeclared(const QString &declared, FieldType *type, int *size)
{
    // Whitespace is allowed only between CHAR and the bracket: "CHAR (12)" matches, "CHAR( 12 )"
    // does not.
    static const QRegularExpression charType(QStringLiteral("^(?:VAR)?CHAR\\s*\\((\\d+)\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Trims and upper-cases first, so " char(12) " and "Double" are accepted; *size is cleared
    // before any match.
    const QString d = declared.trimmed().toUpper();
    *size = 0;
    if (const auto m = charType.match(d); m.hasMatch()) {
        *type = FieldType::Alpha;
        *size = m.captured(1).toInt();
        return true;
    }
    // Other names must match whole: "INT" or "NUMERIC(10,2)" are not found and give false.
    static const QList<std::pair<QString, FieldType>> names = {
        {QStringLiteral("DOUBLE"), FieldType::Number},
        {QStringLiteral("NUMERIC"), FieldType::Number},
        {QStringLiteral("SMALLINT"), FieldType::Short},
        {QStringLiteral("INTEGER"), FieldType::Long},
        {QStringLiteral("DATE"), FieldType::Date},
        {QStringLiteral("TIME"), FieldType::Time},
        {QStringLiteral("TIMESTAMP"), FieldType::Timestamp},
        {QStringLiteral("BOOLEAN"), FieldType::Logical},
        {QStringLiteral("TEXT"), FieldType::Memo}};
    for (const auto &[name, t] : names) {
        if (d == name) {
            *type = t;
            return true;
        }
    }
    return false;
}

} // namespace diads::store
