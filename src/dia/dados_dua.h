#pragma once

#include <QDate>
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

// A due date as DadosDua::vencimento holds it.
inline QString textoVencimentoDua(const QDate &vencimento)
{
    return vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy"))
                                : QStringLiteral("  /  /    ");
}

} // namespace diads::dia
