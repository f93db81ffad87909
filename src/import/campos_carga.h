#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace diads::store {
class Record;
struct TableDef;
} // namespace diads::store

namespace diads::carga {

// How a field of a load-file record is read.
enum class TipoCampo
{
    Valor,            // amount, a signed number text in cents (64 bits)
    Receita,          // gross revenue, a number text in ten-thousandths
    Texto,            // text; trailing blanks dropped, all blank is empty
    Inscricao,        // the nine characters of an IE, stored with its mask separators
    CodigoVencimento, // payment code; "0000" is none
    DataVencimento,   // DDMMAAAA; "00000000" is none
    Forma,            // presentation form + 1 ("1".."4")
    Quantidade,       // whole number text (bags, employees)
    DataNota,         // AAAAMMDD
    Contagem          // a count of the trailer, shown as it stands
};

// When a field is read: always, only for a DIA-ICMS (the declaration type at
// position 388 is 1, or the reference is before 01/2002), or only for a reference
// before 01/2002.
enum class CondicaoCampo
{
    Sempre,
    SoDiaIcms,
    SoAntes2002
};

// One field of a record type: 1-based position and width in the line, how it is
// read and the catalogue field it fills.
struct CampoCarga
{
    int posicao;
    int largura;
    TipoCampo tipo;
    QString campo;
    CondicaoCampo condicao = CondicaoCampo::Sempre;

    // The field's index in the last table it filled, found once (the tables are read for every line).
    mutable const store::TableDef *tabela = nullptr;
    mutable int indice = -1;
};

// The fields of a record type ('2'..'9', 'A'..'D'), in line order. The reference
// (month and year) of records '2', '6' and 'A' and the code of record '5' are not
// in the table: the import reads them itself (see referenciaCarga, camposLinhaResumo).
const QList<CampoCarga> &camposRegistro(char tipo);

// Record '5': the summary-line code and the five amounts, by layout (up to 12/2002
// the code has three characters, from 01/2003 four).
struct LayoutResumo
{
    CampoCarga codigo;
    QList<CampoCarga> valores;
};
const LayoutResumo &camposLinhaResumo(bool ate2002);

// The value of a field, or the conversion error's text as the log shows it.
struct ValorCampo
{
    QVariant valor;
    QString erro;
    bool ok() const { return erro.isEmpty(); }
};

// The characters of the field at `posicao` (1-based) for `largura`, fewer (or
// none) when the line is shorter.
QByteArrayView trecho(QByteArrayView linha, int posicao, int largura);

// Reads one field of `linha`. Never throws.
ValorCampo lerCampo(QByteArrayView linha, const CampoCarga &campo);

// A signed whole number text with leading blanks allowed (nothing else), in 64 bits.
std::optional<qint64> numeroCarga(QByteArrayView texto);

// Which fields a record fills.
struct ContextoRegistro
{
    bool diaIcms = true;   // the declaration is a DIA-ICMS
    bool antes2002 = true; // its reference is before 01/2002
};

// Fills `registro` with the fields of `campos` that apply in `contexto`; the
// first conversion error's text, or empty when all were read.
QString preencherRegistro(store::Record &registro, QByteArrayView linha, const QList<CampoCarga> &campos,
                          ContextoRegistro contexto = {});

} // namespace diads::carga
