// libFuzzer target: what the declaration server sends. The stream is cut into
// lines from chunks of a size the input's first byte picks, and every line goes
// through the reply parsers. No line may pass the limit, a protocol number is
// six ASCII digits, dates read are valid, and an error text as shown has no
// control character (so no escape sequence begins in it), at most
// kMaximoTextoErro characters, and is shown unchanged when cleaned again.

#include "internet/resposta_servidor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace diads::internet;

namespace {

void exigir(bool condicao)
{
    if (!condicao)
        std::abort();
}

void lerLinha(const QByteArray &linha)
{
    exigir(linha.size() <= LeitorLinhas::kMaximoLinha && !linha.contains("\r\n"));
    const std::optional<Resposta> resposta = lerResposta(linha);
    if (!resposta)
        return;
    exigir(resposta->codigo >= 0 && resposta->codigo <= 99);
    if (const std::optional<QString> numero = numeroProtocolo(resposta->texto))
        exigir(numero->size() == 6 &&
               std::all_of(numero->begin(), numero->end(), [](QChar c) { return c >= u'0' && c <= u'9'; }));
    if (const auto dataHora = dataHoraTransferencia(resposta->texto))
        exigir(dataHora->first.isValid() && dataHora->second.isValid());
    if (const std::optional<QDateTime> conexao = dataHoraConexao(resposta->texto))
        exigir(conexao->isValid());
    const QString erro = textoErroServidor(resposta->texto);
    exigir(erro.size() <= kMaximoTextoErro);
    for (const QChar c : erro)
        exigir(c == u'\r' || (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format));
    exigir(textoErroServidor(erro) == erro);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t passo = 1 + data[0] % 64;
    LeitorLinhas leitor;
    for (std::size_t i = 1; i < size && !leitor.excedido(); i += passo) {
        leitor.acrescentar(
            QByteArrayView(reinterpret_cast<const char *>(data + i), qsizetype(std::min(passo, size - i))));
        while (const std::optional<QByteArray> linha = leitor.proxima())
            lerLinha(*linha);
    }
    return 0;
}
