#pragma once

#include <QChar>
#include <QString>

namespace diads::entrega {

// The scratch folder QUOR.TMP under the Windows folder, shared by the readers of
// delivery media; each of them empties it before use. Created when missing.
QString pastaQuorTmp();
// Removes every entry of `pasta` (which is kept or created).
void esvaziarPasta(const QString &pasta);

// The folder of drive `letra` (A:, B: or any drive mapped in [Unidades]);
// whether a disk is present is whether the folder exists.
QString pastaDaUnidade(QChar letra);
// The letter of "A", "a:", "B:\": nothing else is a drive.
QChar letraDaUnidade(const QString &texto);

// DescompactarTemp: renames QUOR.TMP\<arquivo> to the same name with its last
// four characters replaced by ".Zip" and unpacks every entry of that archive
// into QUOR.TMP. Failures are swallowed: the caller checks for the files it
// needs. `arquivo` must be a bare file name.
void DescompactarTemp(const QString &arquivo);

} // namespace diads::entrega
