#pragma once

#include <QString>

namespace diads::dia {

// What a payment line's button hands to the payment document (DUA) window.
struct DadosDua
{
    QString inscricao;
    QString referencia; // MM/AAAA
    double valor = 0;
    QString codigo;
    QString vencimento; // as the edit shows it: "dd/mm/aaaa", or "  /  /    "
};

} // namespace diads::dia
