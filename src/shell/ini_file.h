#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace diads {

// A small INI file (sections in brackets, key=value lines) edited in place:
// every line that is not changed stays as it was (comments, unknown keys, blank
// lines, lines that mean nothing, the order of sections and keys). Sections and
// keys are matched without regard to case; the first occurrence wins. Values
// that do not parse read as the caller's default.
class IniFile
{
public:
    IniFile() = default;

    // A configuration file never needs more; anything larger is not one.
    static constexpr qint64 kMaxSize = 512 * 1024;

    // Reads `path` as UTF-8, or as Latin-1 when it is not valid UTF-8. A missing
    // file reads as an empty one. So does one that is not a regular file (a
    // device, a pipe), is larger than kMaxSize or cannot be read: then `problem`
    // (when given) says why, and the caller should not write the file back.
    static IniFile load(const QString &path, QString *problem = nullptr);
    static IniFile fromText(const QByteArray &bytes);

    bool contains(const QString &section, const QString &key) const;
    // The text after "=", without surrounding blanks ("" for a present empty value).
    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Decimal integers; anything else gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer, true when not zero; anything else gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // Keys of a section, as written in the file, in file order.
    QStringList keys(const QString &section) const;

    // Updates the key's line in place, or appends it at the end of its section
    // (the section is appended to the file when missing). Line breaks inside a
    // value become spaces, so a value can never start a new line of the file.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value); // 1 or 0

    // The file as UTF-8, with the line ending it was read with ("\n" for a new file).
    QByteArray toUtf8() const;
    // Replaces `path` atomically; false when it cannot be written.
    bool save(const QString &path) const;

private:
    // Where the first occurrence of a section stands: its header line, one past
    // its last line, and the line of the first occurrence of each key.
    struct Section
    {
        int header = -1;
        int end = -1;
        QStringList keys;          // as written, in file order
        QHash<QString, int> lines; // by lower-case key
    };

    // Builds the index in one pass over the lines (after reading and each write).
    void reindex();
    const Section *findSection(const QString &section) const;
    std::optional<QString> value(const QString &section, const QString &key) const;

    QStringList m_lines;
    QString m_eol = QStringLiteral("\n");
    QHash<QString, Section> m_sections; // by "[" and the lower-case name
};

} // namespace diads
