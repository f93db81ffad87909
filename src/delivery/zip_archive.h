#pragma once

#include <QString>
#include <QStringList>

namespace diads::entrega {

// ZIP archives (entries deflated, under their bare file names). Both report
// failure as false and show nothing.

// Whether `nome` is a bare file name: not empty, no "/", "\", ":", "..",
// control characters. Entry names must be; so must names a server hands out.
bool nomeSimples(const QString &nome);

// The most entries an archive may hold.
inline constexpr qint64 kMaximoEntradas = 4096;

// Writes `archive` holding one entry per file of `files`, under the file's bare
// name. The archive is written under a temporary name and renamed when complete,
// so a failure leaves no partial archive (and an older one stays). Two files of
// the same bare name (without regard to case) fail.
bool criarZip(const QString &archive, const QStringList &files);

// The most an archive may unpack to, all entries together.
inline constexpr qint64 kLimiteDescompactado = qint64(512) * 1024 * 1024;

// Writes every entry of `archive` into `folder` under its entry name. The
// archive is hostile until checked: every name must be a bare file name (no
// "/", "\", ":", "..", control characters, no two equal without regard to
// case), at most kMaximoEntradas of them, the entries must unpack to at most
// `limit` bytes in all, each must be a regular file (not a link, folder or
// device by its Unix mode) stored or deflated; otherwise nothing at all is written. Entries are
// written under temporary names and renamed once all of them are complete.
bool extrairZip(const QString &archive, const QString &folder, qint64 limit = kLimiteDescompactado);

} // namespace diads::entrega
