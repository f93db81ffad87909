#pragma once

#include <QString>

namespace diads::reports {

// Set when receipts are re-issued from an archive sent over the Internet: the
// stamp box then carries the reception details instead of the signature lines.
struct ContextoInternet
{
    bool viaInternet = false;
    QString dataHora;  // the server's reception, "dd/mm/yyyy hh:mm:ss"
    QString protocolo; // six digits with "." after the third
};

} // namespace diads::reports
