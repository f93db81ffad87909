#include "store/row_check.h"

#include "core/money.h"
#include "store/sql_text.h"
#include "store/store_error.h"
#include "store/table_check.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace diads::store {

namespace {

// A memo has no width in the catalogue. The program's edits take at most
// 32 767 characters (the observations of a DIA-ICMS, the one memo, 360), so
// no memo it wrote is longer.
constexpr int kMemoMaximo = 32767;
// Time stamps as the tables store them (see sqlite_value.h).
const QString kTimestampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct ConnectionCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
struct StatementCloser
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// What a field allows, read once from the catalogue for the check of every row.
struct Regra
{
    FieldType type = FieldType::Alpha;
    int largura = 0;          // characters, for Alpha and Memo
    bool mes = false;         // a reference month
    bool mmaaaa = false;      // of the form MM/AAAA (AAAAMM otherwise)
    bool obrigatorio = false; // the first key field
};

// The table's rules; the user data of campo_invalido.
struct Regras
{
    QList<Regra> campos;
};

bool digitos(const char *texto, std::initializer_list<int> posicoes)
{
    for (int i : posicoes) {
        if (texto[i] < '0' || texto[i] > '9')
            return false;
    }
    return true;
}

int numero(const char *texto, int inicio, int tamanho)
{
    int n = 0;
    for (int i = inicio; i < inicio + tamanho; ++i)
        n = n * 10 + (texto[i] - '0');
    return n;
}

// Whether a date, time or time stamp is in the form the tables store it, as
// the program reads it back (yyyy-MM-dd, HH:mm:ss, yyyy-MM-dd HH:mm:ss).
bool dataValida(FieldType type, const char *texto, int bytes)
{
    const auto data = [&](const char *t) {
        return digitos(t, {0, 1, 2, 3, 5, 6, 8, 9}) && t[4] == '-' && t[7] == '-' &&
               QDate::isValid(numero(t, 0, 4), numero(t, 5, 2), numero(t, 8, 2));
    };
    const auto hora = [&](const char *t) {
        return digitos(t, {0, 1, 3, 4, 6, 7}) && t[2] == ':' && t[5] == ':' &&
               QTime::isValid(numero(t, 0, 2), numero(t, 3, 2), numero(t, 6, 2));
    };
    switch (type) {
    case FieldType::Date:
        return bytes == 10 && data(texto);
    case FieldType::Time:
        return bytes == 8 && hora(texto);
    default: {
        if (bytes != 19 || !data(texto) || texto[10] != ' ' || !hora(texto + 11))
            return false;
        // A local time the clock skips (a change to summer time) does not read back.
        const QString t = QString::fromLatin1(texto, bytes);
        return QDateTime::fromString(t, kTimestampFormat).toString(kTimestampFormat) == t;
    }
    }
}

// Characters of a UTF-8 text up to its first NUL, as SQL length() counts them.
qsizetype caracteres(const unsigned char *texto, int bytes)
{
    qsizetype n = 0;
    for (int i = 0; i < bytes && texto[i] != 0; ++i)
        n += (texto[i] & 0xC0) != 0x80;
    return n;
}

// MesReferencia's strict reading: digits only, month 01 to 12, year from 0001.
bool mesValido(const char *texto, int bytes, bool mmaaaa)
{
    if (mmaaaa) {
        return bytes == 7 && digitos(texto, {0, 1, 3, 4, 5, 6}) && texto[2] == '/' &&
               numero(texto, 0, 2) >= 1 && numero(texto, 0, 2) <= 12 && numero(texto, 3, 4) > 0;
    }
    return bytes == 6 && digitos(texto, {0, 1, 2, 3, 4, 5}) && numero(texto, 4, 2) >= 1 &&
           numero(texto, 4, 2) <= 12 && numero(texto, 0, 4) > 0;
}

bool inteiroEntre(sqlite3_value *v, double minimo, double maximo)
{
    const double d = sqlite3_value_double(v);
    return d >= minimo && d <= maximo && d == std::trunc(d);
}

// Whether a stored value is one the field allows.
bool valorValido(const Regra &regra, sqlite3_value *v)
{
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_NULL)
        return !regra.obrigatorio && !regra.mes;
    const bool numerico = tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT;
    switch (regra.type) {
    case FieldType::Alpha:
    case FieldType::Memo: {
        if (tipo != SQLITE_TEXT)
            return false;
        const auto *texto = sqlite3_value_text(v);
        const int bytes = sqlite3_value_bytes(v);
        const int largura = regra.type == FieldType::Alpha ? regra.largura : kMemoMaximo;
        if (bytes > largura && caracteres(texto, bytes) > largura)
            return false;
        if (regra.obrigatorio && bytes == 0)
            return false;
        return !regra.mes || mesValido(reinterpret_cast<const char *>(texto), bytes, regra.mmaaaa);
    }
    case FieldType::Number: {
        // Infinities lie outside; the engine stores no NaN.
        const double d = sqlite3_value_double(v);
        return numerico && d >= -kValorMaximoCafe && d <= kValorMaximoCafe;
    }
    case FieldType::Short:
        return numerico && inteiroEntre(v, -32768, 32767);
    case FieldType::Long:
        return numerico && inteiroEntre(v, -2147483648.0, 2147483647.0);
    case FieldType::Logical:
        return numerico && (sqlite3_value_double(v) == 0 || sqlite3_value_double(v) == 1);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Timestamp:
        return tipo == SQLITE_TEXT &&
               dataValida(regra.type, reinterpret_cast<const char *>(sqlite3_value_text(v)),
                          sqlite3_value_bytes(v));
    }
    return false;
}

// campo_invalido(first, value...): 1 + the catalogue index of the first value
// its field does not allow, the values being those of fields first, first+1…;
// 0 when all are allowed. One call a row reads a table of a million lines at
// close to the speed of a scan.
void campoInvalido(sqlite3_context *context, int argc, sqlite3_value **args)
{
    const auto *regras = static_cast<const Regras *>(sqlite3_user_data(context));
    const int primeiro = sqlite3_value_int(args[0]);
    for (int i = 1; i < argc; ++i) {
        if (!valorValido(regras->campos.at(primeiro + i - 1), args[i])) {
            sqlite3_result_int(context, primeiro + i);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

bool referenceMonth(const FieldDef &field)
{
    return field.type == FieldType::Alpha && (field.name.compare(u"DTREF", Qt::CaseInsensitive) == 0 ||
                                              field.name.compare(u"AAMMREF", Qt::CaseInsensitive) == 0);
}

class Reader
{
public:
    Reader(const QString &file, QString table, const Regras &regras) : m_table(std::move(table))
    {
        sqlite3 *db = nullptr;
        const int rc = sqlite3_open_v2(fileUri(file, "ro").toUtf8().constData(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        m_db.reset(db);
        if (rc != SQLITE_OK)
            fail(rc);
        disableQuotedLiterals(db);
        sqlite3_exec(db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db, "campo_invalido", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   const_cast<Regras *>(&regras), campoInvalido, nullptr, nullptr, nullptr);
    }

    // The first column of the first row of `sql`, with `values` bound as ?1, ?2…
    std::optional<qint64> first(const QString &sql, const QList<qint64> &values = {})
    {
        const QList<qint64> row = firstRow(sql, values);
        return row.isEmpty() ? std::nullopt : std::optional(row.first());
    }

    int maxArguments() const { return sqlite3_limit(m_db.get(), SQLITE_LIMIT_FUNCTION_ARG, -1); }

    QList<qint64> firstRow(const QString &sql, const QList<qint64> &values = {})
    {
        sqlite3_stmt *raw = nullptr;
        int rc = sqlite3_prepare_v2(m_db.get(), sql.toUtf8().constData(), -1, &raw, nullptr);
        const Statement stmt(raw);
        if (rc != SQLITE_OK)
            fail(rc);
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_int64(raw, i + 1, values.at(i));
        QList<qint64> row;
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(raw); ++i)
                row << sqlite3_column_int64(raw, i);
        } else if (rc != SQLITE_DONE) {
            fail(rc);
        }
        return row;
    }

private:
    [[noreturn]] void fail(int rc) const
    {
        throwForResult(rc, m_table, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db.get()) : "sem memória"));
    }

    Connection m_db;
    QString m_table;
};

} // namespace

std::optional<InvalidRow> firstInvalidRow(const QString &file, const TableDef &def)
{
    Regras regras;
    for (int i = 0; i < def.fields.size(); ++i) {
        const FieldDef &f = def.fields.at(i);
        regras.campos << Regra{f.type, f.size, referenceMonth(f), f.size == 7, i == 0 && def.keyFields > 0};
    }
    Reader reader(file, def.fileName, regras);
    // The fields in calls of at most as many arguments as the engine takes.
    const int porChamada = reader.maxArguments() - 1;
    QStringList chamadas;
    for (int inicio = 0; inicio < def.fields.size(); inicio += porChamada) {
        QStringList colunas{QString::number(inicio)};
        for (int i = inicio; i < std::min<int>(inicio + porChamada, def.fields.size()); ++i)
            colunas << quoted(def.fields.at(i).name);
        chamadas << QStringLiteral("campo_invalido(%1)").arg(colunas.join(QStringLiteral(", ")));
    }
    const QString table = QStringLiteral("main.") + quoted(def.sqlName());
    // One pass over the table in its stored order; only a bad row is looked at again.
    const std::optional<qint64> rowId =
        reader.first(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1")
                         .arg(table, chamadas.join(QStringLiteral(" OR "))));
    if (!rowId)
        return std::nullopt;
    InvalidRow invalid;
    for (const qint64 campo : reader.firstRow(
             QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(chamadas.join(u", "), table),
             {*rowId})) {
        if (campo != 0) {
            invalid.field = def.fields.at(int(campo) - 1).name;
            break;
        }
    }
    invalid.row =
        reader.first(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid <= ?1").arg(table), {*rowId})
            .value_or(0);
    return invalid;
}

} // namespace diads::store
