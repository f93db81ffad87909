/*
 * Maps Windows-style paths onto folders under a root. Each drive letter is the folder root/LETTER
 * unless mapDrive points it elsewhere, and each part of the path is matched without regard to
 * case. A process-wide Paths is built from defaultRoot on first use, and setPaths replaces it
 * whole.
 */
#include "core/paths.h"

#include "core/user_error.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace diads {

// Each driveMap entry goes through mapDrive, so the same rules drop C:, non-letters and blank
// folders.
Paths::Paths(QString root, QHash<QChar, QString> driveMap) : m_root(QDir::cleanPath(std::move(root)))
{
    for (auto it = driveMap.cbegin(); it != driveMap.cend(); ++it)
        mapDrive(it.key(), it.value());
}

QString Paths::defaultRoot()
{
    // DIADS_ROOT takes precedence. Otherwise the root is the XDG data folder, which is
    // $HOME/.local/share/dia-ds when XDG_DATA_HOME is unset.
    const QString env = qEnvironmentVariable("DIADS_ROOT");
    if (!env.isEmpty())
        return env;
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (xdg.isEmpty())
        xdg = QDir::homePath() + QStringLiteral("/.local/share");
    return xdg + QStringLiteral("/dia-ds");
}

void Paths::mapDrive(QChar letter, const QString &folder)
{
    const QChar drive = letter.toUpper();
    // C: cannot be remapped and always stays root/C. Keys are stored in upper case, so 'd' and 'D'
    // share one entry.
    if (drive == QLatin1Char('C') || !drive.isLetter() || folder.trimmed().isEmpty())
        return;
    m_driveMap.insert(drive, QDir::cleanPath(folder));
}

void Paths::unmapDrive(QChar letter)
{
    m_driveMap.remove(letter.toUpper());
}

QString Paths::driveFolder(QChar letter) const
{
    const QChar drive = letter.toUpper();
    // An unmapped letter gives the root plus the letter: with root /r, 'e' gives /r/E.
    return m_driveMap.value(drive, m_root + QLatin1Char('/') + drive);
}

QString Paths::describeDrive(QChar letter) const
{
    const QChar drive = letter.toUpper();
    const QString pasta = QDir::toNativeSeparators(driveFolder(drive));
    // C: holds the program's own folders; only the other letters are chosen.
    if (isMapped(drive) || drive == QLatin1Char('C'))
        return QStringLiteral("%1: (pasta %2)").arg(drive, pasta);
    return QStringLiteral("%1: (pasta %2; para usar outra pasta, escolha-a para a unidade %1: em Internet, "
                          "Configurações)")
        .arg(drive, pasta);
}

QString findEntryNoCase(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // An exact name is used as it is. Otherwise the first entry that matches ignoring case is
    // used, and if none matches, the exact name is returned so the path can still be created.
    if (!dir.exists(name)) {
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    return dir.filePath(name);
}

QString Paths::translate(const QString &windowsPath) const
{
    const QString path = windowsPath.trimmed();
    // The path must start with a letter and a colon, and "D:" alone gives the drive folder itself.
    if (path.size() < 2 || !path.at(0).isLetter() || path.at(1) != QLatin1Char(':'))
        throw UserError(QStringLiteral("Erro!"), QStringLiteral("Caminho inválido: %1").arg(windowsPath));
    QString current = driveFolder(path.at(0));

    const QStringList parts =
        path.mid(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        // ".." is refused, so no path leaves its drive folder. "." and empty parts from repeated
        // separators are skipped.
        if (part == QLatin1String(".."))
            throw UserError(QStringLiteral("Erro!"), QStringLiteral("Caminho inválido: %1").arg(windowsPath));
        current = findEntryNoCase(current, part);
    }
    return current;
}

QString Paths::dataFolder() const
{
    return translate(QString::fromLatin1(kDataFolder));
}
QString Paths::programFolder() const
{
    return translate(QString::fromLatin1(kProgramFolder));
}
QString Paths::tempFolder() const
{
    return translate(QString::fromLatin1(kTempFolder));
}
QString Paths::windowsFolder() const
{
    return translate(QString::fromLatin1(kWindowsFolder));
}

namespace {
Paths &current()
{
    static Paths instance(Paths::defaultRoot());
    return instance;
}
} // namespace

Paths &paths()
{
    return current();
}
void setPaths(const Paths &p)
{
    current() = p;
}

} // namespace diads
