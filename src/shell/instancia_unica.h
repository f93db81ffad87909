#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace diads {

// One running program per root: a lock file in the root, held while this object
// lives. A lock left behind by a program that died is taken over.
class InstanciaUnica
{
public:
    InstanciaUnica();
    ~InstanciaUnica();
    InstanciaUnica(const InstanciaUnica &) = delete;
    InstanciaUnica &operator=(const InstanciaUnica &) = delete;

    // False when another program holds the root (or the lock cannot be made);
    // the caller then shows the refusal and ends.
    bool acquire(const QString &root);

    static QString tituloRecusa() { return QStringLiteral("Erro!"); }
    static QString textoRecusa()
    {
        return QStringLiteral("Já existe uma janela da DIA/DS/CAFE sendo executada!");
    }

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace diads
