#pragma once

#include <QHash>
#include <QString>

namespace diads {

// The system's Windows paths stay as written in the code and pass through this one
// translator: drive X: is the folder <root>/X unless the configuration's
// [Unidades] section maps it elsewhere (C: is never mapped, since the
// configuration file itself lives there). Components are matched without regard
// to case; a path that would leave its drive is refused.
class Paths
{
public:
    explicit Paths(QString root, QHash<QChar, QString> driveMap = {});

    // $DIADS_ROOT, or $XDG_DATA_HOME/dia-ds.
    static QString defaultRoot();

    const QString &root() const { return m_root; }
    void mapDrive(QChar letter, const QString &folder);
    // The drive goes back to its folder under the root.
    void unmapDrive(QChar letter);
    bool isMapped(QChar letter) const { return m_driveMap.contains(letter.toUpper()); }
    // The local folder drive `letter` stands for: its mapped folder, or <root>/X.
    QString driveFolder(QChar letter) const;
    // How a message names the drive: "A: (pasta /media/pen)". A drive that is not
    // mapped names the folder it is looked for in and how to choose another.
    QString describeDrive(QChar letter) const;

    // Local path for a Windows path such as "C:\QUOR\DIA-DS\TABELAS" or "A:\".
    // Throws UserError for a path without a drive or one that climbs out of it.
    QString translate(const QString &windowsPath) const;

    QString dataFolder() const;    // C:\QUOR\DIA-DS\TABELAS
    QString programFolder() const; // C:\QUOR\DIA-DS (KadDia.ini, Help, Temp)
    QString tempFolder() const;    // C:\QUOR\DIA-DS\TEMP
    QString windowsFolder() const; // C:\WINDOWS

private:
    QString m_root;
    QHash<QChar, QString> m_driveMap;
};

inline constexpr const char *kDataFolder = "C:\\QUOR\\DIA-DS\\TABELAS";
inline constexpr const char *kProgramFolder = "C:\\QUOR\\DIA-DS";
inline constexpr const char *kTempFolder = "C:\\QUOR\\DIA-DS\\TEMP";
inline constexpr const char *kWindowsFolder = "C:\\WINDOWS";

// `folder`/`name` with `name` matched without regard to case against the
// folder's entries; as written when nothing matches.
QString findEntryNoCase(const QString &folder, const QString &name);

// The process-wide paths, set once at start-up (and by each test for its root).
Paths &paths();
void setPaths(const Paths &p);

} // namespace diads
