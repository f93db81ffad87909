// libFuzzer target: the load-file reader and the parsers of every record type.
// Any input must be read line by line (up to a line longer than any record,
// which ends the reading) and every field either converted or refused with its
// error text, without a crash or undefined behaviour.

#include "import/campos_carga.h"
#include "import/leitor_carga.h"
#include "store/catalogue.h"
#include "store/record.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

using namespace diads;

namespace {

const store::TableDef *tabela(char tipo)
{
    switch (tipo) {
    case '2':
    case '3':
    case '4':
        return &store::tableDef(u"KADDIA.DB");
    case '6':
    case '7':
    case '8':
    case '9':
        return &store::tableDef(u"DIASIMPL.DB");
    case 'A':
        return &store::tableDef(u"DECCAFE.DB");
    case 'B':
        return &store::tableDef(u"MOVCAFE.DB");
    case 'C':
        return &store::tableDef(u"CERTIFIC.DB");
    default:
        return nullptr;
    }
}

// One line read: it must be given back and read again with its number, and
// each field converted or refused.
void lerLinha(carga::LeitorCarga &leitor, int lidas)
{
    const QByteArray &linha = leitor.linha();
    if (linha.size() > carga::LeitorCarga::kMaximoLinha)
        __builtin_trap();
    if (lidas % 3 == 0) { // a line given back must come again, with the same number
        const int n = leitor.numero();
        leitor.devolver();
        if (!leitor.proxima() || leitor.numero() != n)
            __builtin_trap();
    }
    if (linha.isEmpty())
        return;
    const char tipo = linha.front();
    if (tipo == '5') {
        for (bool ate2002 : {true, false}) {
            const carga::LayoutResumo &layout = carga::camposLinhaResumo(ate2002);
            store::Record r(store::tableDef(u"KADDIA2.DB"));
            carga::lerCampo(linha, layout.codigo);
            carga::preencherRegistro(r, linha, layout.valores);
        }
    } else if (const store::TableDef *def = tabela(tipo)) {
        for (bool antes2002 : {true, false}) {
            store::Record r(*def);
            carga::preencherRegistro(r, linha, carga::camposRegistro(tipo), {!antes2002, antes2002});
        }
    } else {
        for (const carga::CampoCarga &c : carga::camposRegistro(tipo))
            carga::lerCampo(linha, c);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer arquivo(&bytes);
    arquivo.open(QIODevice::ReadOnly);
    carga::LeitorCarga leitor(arquivo);
    int lidas = 0;
    try {
        while (leitor.proxima())
            lerLinha(leitor, ++lidas);
    } catch (const carga::LinhaLonga &e) {
        // Refused with its own number, and never a line of a record.
        if (e.numero() != leitor.numero() + 1)
            __builtin_trap();
    }
    return 0;
}
