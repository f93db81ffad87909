#pragma once

#include <QLockFile>

#include <memory>

namespace diads::internet {

// The lock a send holds on its protocol number from the moment its transfer is
// recorded until the send ends (the write-back to the diskette included), in
// the Windows folder beside the archive. A transfer or a write-back whose lock
// no live process holds belongs to a process that is gone: it was killed or
// the machine stopped. The lock file records the holder's process id and name,
// which is how a dead holder is told from a live one.
class TravaEnvio
{
public:
    // Takes the lock; one that cannot be written does not stop the send.
    explicit TravaEnvio(int protocolo);

private:
    std::unique_ptr<QLockFile> m_trava;
};

// Whether a live process (this one included) holds the lock of `protocolo`.
bool envioEmAndamento(int protocolo);

} // namespace diads::internet
