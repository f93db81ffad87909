#pragma once

#include <QString>

#include <functional>

namespace diads::carga {

// The import's log: each line goes to `saida` as soon as it is written (the
// window's memo, dia-ds-cli's stdout), so nothing grows with the file. Every
// line but those of the final summary is a problem.
class LogCarga
{
public:
    explicit LogCarga(std::function<void(const QString &)> saida) : m_saida(std::move(saida)) {}

    void problema(const QString &texto)
    {
        ++m_problemas;
        m_saida(texto);
    }
    // A problem of line `n`: n + texto (the texts bring their own ": " or " ").
    void problema(int n, const QString &texto) { problema(QString::number(n) + texto); }
    void sumario(const QString &texto) { m_saida(texto); }

    int problemas() const { return m_problemas; }

private:
    std::function<void(const QString &)> m_saida;
    int m_problemas = 0;
};

} // namespace diads::carga
