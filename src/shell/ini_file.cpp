/*
 * Keeps an INI file as its raw lines plus an index rebuilt by reindex. For the first occurrence of
 * each section, the index holds its header line, one past its end, and the first line of each key.
 * Reads go through the index to a line and parse it again with keyValue. Writes edit m_lines,
 * either replacing a line in place or inserting one and then reindexing, since an insert shifts
 * every later index. load only checks the file and hands its bytes to fromText; toUtf8 and save
 * write the lines back with the line ending found when reading.
 */
#include "shell/ini_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace diads {

namespace {

std::optional<QString> sectionName(const QString &line)
{
    const QString t = line.trimmed();
    // Anything after the first close bracket is ignored: "[Geral] ; x" names Geral, while "[Geral"
    // without one is no header.
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (!t.startsWith(QLatin1Char('[')) || close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// Key and value of a "key=value" line; nothing for comments, headers and other lines.
std::optional<std::pair<QString, QString>> keyValue(const QString &line)
{
    const QString t = line.trimmed();
    // Headers are checked first, so a "[a=b]" line names a section instead of the key "[a".
    if (t.isEmpty() || isComment(t) || sectionName(t))
        return std::nullopt;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // An eq of zero means the line starts with "=", so there is no key.
    if (eq <= 0)
        return std::nullopt;
    const QString key = t.left(eq).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return std::pair{key, t.mid(eq + 1).trimmed()};
}

} // namespace

IniFile IniFile::load(const QString &path, QString *problem)
{
    const auto refuse = [&](const QString &why) {
        if (problem)
            *problem = why;
        return IniFile();
    };
    // Opened without blocking, so a pipe cannot hang the start; only a regular
    // file is read, and never more than a configuration file can hold.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file, a path through a non-folder or an empty path reads as an empty file and
        // leaves problem untouched.
        if (errno == ENOENT || errno == ENOTDIR || path.isEmpty())
            return {};
        return refuse(errno == EACCES ? QStringLiteral("sem permissão de leitura")
                                      : QStringLiteral("não pode ser lido"));
    }
    struct stat info;
    // Only a regular file passes; otherwise a device or pipe would be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(QStringLiteral("não é um arquivo comum"));
    }
    QFile file;
    // With AutoCloseHandle, the QFile owns fd once open succeeds; on failure, fd still has to be
    // closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(QStringLiteral("não pode ser lido"));
    }
    // Asking for one byte more than allowed tells an oversized file apart from one of exactly
    // kMaxSize: reading 524289 bytes leads to the refusal, reported as larger than 512 KB.
    const QByteArray bytes = file.read(kMaxSize + 1);
    if (bytes.size() > kMaxSize)
        return refuse(QStringLiteral("maior que %1 KB").arg(kMaxSize / 1024));
    return fromText(bytes);
}

IniFile IniFile::fromText(const QByteArray &bytes)
{
    IniFile ini;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Files edited on older systems are often in a single-byte code page.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // A single CRLF anywhere is enough for the whole file to be written back with CRLF; lone CRs
    // stay inside their lines.
    if (text.contains(QLatin1String("\r\n")))
        ini.m_eol = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    ini.m_lines = text.split(QLatin1Char('\n'));
    // The final line break ends the last line rather than opening an empty one.
    if (!ini.m_lines.isEmpty() && ini.m_lines.last().isEmpty())
        ini.m_lines.removeLast();
    ini.reindex();
    return ini;
}

void IniFile::reindex()
{
    m_sections.clear();
    QString current; // empty outside a section and inside a repeated one
    // A section ends where the next header starts, or at the line count for the last one.
    const auto close = [&](int end) {
        if (!current.isEmpty())
            m_sections[current].end = end;
    };
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        if (const auto name = sectionName(line)) {
            close(i);
            // A folded name is never empty: "[]" keeps its brackets apart.
            const QString folded = QLatin1Char('[') + name->toLower();
            // A repeated section gets no entry and its lines are skipped until the next header, so
            // only the first occurrence is ever read or written.
            current = m_sections.contains(folded) ? QString() : folded;
            if (!current.isEmpty())
                m_sections[current].header = i;
            continue;
        }
        if (current.isEmpty())
            continue;
        if (const auto kv = keyValue(line)) {
            Section &section = m_sections[current];
            const QString folded = kv->first.toLower();
            // The first line wins for reading and writing, but keys lists every occurrence,
            // duplicates included.
            if (!section.lines.contains(folded))
                section.lines.insert(folded, i);
            section.keys << kv->first;
        }
    }
    close(int(m_lines.size()));
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    const auto it = m_sections.constFind(QLatin1Char('[') + section.toLower());
    return it == m_sections.cend() ? nullptr : &*it;
}
std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return std::nullopt;
    const auto line = s->lines.constFind(key.toLower());
    if (line == s->lines.cend())
        return std::nullopt;
    // The indexed line was a key line when reindex ran, so parsing it again gives the pair.
    return keyValue(m_lines.at(*line))->second;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return value(section, key).has_value();
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto text = value(section, key);
    if (!text)
        return defaultValue;
    bool ok = false;
    // Base 10 only: "0x10" or "12a" gives the default.
    const int number = text->toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default passes through as 1 or 0, so "2" reads true, "0" reads false and "sim" gives the
    // default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList IniFile::keys(const QString &section) const
{
    const Section *s = findSection(section);
    return s ? s->keys : QStringList();
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    const Section *s = findSection(section);
    if (!s) {
        // A blank line separates the new section from the text before it, unless the file already
        // ends with a blank line.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + section + QLatin1Char(']');
        m_lines << key + QLatin1Char('=') + clean;
        reindex();
        return;
    }
    if (const auto line = s->lines.constFind(key.toLower()); line != s->lines.cend()) {
        // Keep the key as the file spells it.
        m_lines[*line] = keyValue(m_lines.at(*line))->first + QLatin1Char('=') + clean;
        return;
    }
    // After the section's last non-blank line, so a blank line before the next
    // section stays where it is.
    int at = s->end;
    // Example: with lines [A], x=1, a blank line and [B], A's end is 3; the loop steps back over
    // the blank to 2, so y=2 goes right after x=1. It never climbs above the line after the
    // header.
    while (at > s->header + 1 && m_lines.at(at - 1).trimmed().isEmpty())
        --at;
    m_lines.insert(at, key + QLatin1Char('=') + clean);
    reindex();
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray IniFile::toUtf8() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + m_eol;
    return text.toUtf8();
}

bool IniFile::save(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toUtf8());
    // QSaveFile writes to a temporary file and replaces path only on commit, which returns false
    // if any write or the rename failed.
    return file.commit();
}

} // namespace diads
