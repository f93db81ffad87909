#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace diads::entrega {

// The ZEB file of a delivery in ZEB mode, in the root of the chosen drive.
inline constexpr const char *kArquivoZeb = "DIADSCAFE.ZEB";

// What a drive holds, as a generation sees it. A drive is a folder; a missing
// folder is no disk.
enum class EstadoUnidade
{
    SemDisco,
    Vazia,   // no entry at all, hidden ones included
    Ocupada, // anything else
};
EstadoUnidade estadoUnidade(const QString &pasta);

// Whether a file can be created in `pasta`: a probe under a temporary name of
// the generation, written, synced and removed at once.
bool unidadeGravavel(const QString &pasta);

// Whether `pasta` holds a medium whose writing was cut short (its mark is
// there). Reading refuses such a medium.
bool gravacaoInterrompida(const QString &pasta);

// Removes what a generation cut short left on `pasta`: every file under a
// temporary name of the generation and, when the mark is there, the delivery
// tables, the ZEB file and its partial file written after it (the drive was
// empty when that generation began). The mark goes last. Touches nothing else.
void removerGravacaoInterrompida(const QString &pasta);

// Writes a medium onto an empty drive so that it is never there half-written
// under its real names: the mark first (synced), then each file copied under a
// temporary name and synced, then all renamed, the folder synced, the mark
// removed last. A medium whose writing stops at any point, a dead process
// included, is recognisable by its mark or its temporary names; an object
// destroyed before concluir() removes everything it wrote.
class GravacaoMidia
{
public:
    // Copies one file; false on any failure (tests inject failures here).
    using Copia = std::function<bool(const QString &origem, const QString &destino)>;

    // Writes the mark on `pasta`; throws std::runtime_error when it cannot.
    explicit GravacaoMidia(QString pasta, Copia copia = {});
    ~GravacaoMidia();
    GravacaoMidia(const GravacaoMidia &) = delete;
    GravacaoMidia &operator=(const GravacaoMidia &) = delete;

    const QString &pasta() const { return m_pasta; }

    // Copies `origem` under a temporary name, to appear as `nome` at concluir().
    // Throws std::runtime_error on failure.
    void copiar(const QString &origem, const QString &nome);
    // A file another component wrote on the drive under its final name (after its
    // own temporary name): removed with the rest if the medium is abandoned.
    void adotar(const QString &nome);
    // Renames every copy to its name, syncs, removes the mark. Throws
    // std::runtime_error on failure (and the destructor then removes everything).
    void concluir();
    // Removes everything written, the mark last.
    void abandonar();

private:
    QString m_pasta;
    Copia m_copia;
    QStringList m_temporarios; // temporary names, in order
    QStringList m_nomes;       // their final names
    QStringList m_adotados;
    bool m_concluida = false;
};

// Copies a file and syncs the copy; false on any failure (the partial copy removed).
bool copiarSincronizado(const QString &origem, const QString &destino);

} // namespace diads::entrega
