/*
 * Translates an edit mask in the system's "mask;save;blank" form into a QLineEdit input mask and a
 * list of positions, then converts between the text the control shows and the text that is stored.
 * The constructor splits the fields, records each mask character as a literal or an input
 * position, and builds the Qt mask alongside. storedText, fill (behind shownText and format) and
 * isBlank all walk the same position list. In that walk the index into the stored text moves past
 * a literal only when literals are saved, so the same stored layout is read the same way in each
 * direction.
 */
#include "shell/forms/db_edit_mask.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace diads::forms {

namespace {

// The system's mask characters and QLineEdit's for the same kind of position
// (the two toolkits swap 0 and 9, and name letters and alphanumerics differently).
const QHash<QChar, QChar> &inputCharacters()
{
    static const QHash<QChar, QChar> map = {
        {QLatin1Char('0'), QLatin1Char('9')}, {QLatin1Char('9'), QLatin1Char('0')},
        {QLatin1Char('#'), QLatin1Char('#')}, {QLatin1Char('L'), QLatin1Char('A')},
        {QLatin1Char('l'), QLatin1Char('a')}, {QLatin1Char('A'), QLatin1Char('N')},
        {QLatin1Char('a'), QLatin1Char('n')}, {QLatin1Char('C'), QLatin1Char('X')},
        {QLatin1Char('c'), QLatin1Char('x')},
    };
    return map;
}

// Characters that QLineEdit reads as mask characters: as literals they need "\".
bool qtSpecial(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\").contains(c);
}

// The fields of "mask;save;blank"; a ";" after "\" belongs to the mask.
QStringList splitFields(const QString &systemMask)
{
    // The list starts with one empty field, so a mask with no ";" gives a single field. An escape
    // is honoured only while still in the first field, which keeps "\;" inside the mask; in the
    // later fields "\" is an ordinary character.
    QStringList fields{QString()};
    for (qsizetype i = 0; i < systemMask.size(); ++i) {
        const QChar c = systemMask.at(i);
        if (c == QLatin1Char('\\') && fields.size() == 1 && i + 1 < systemMask.size()) {
            fields.last() += c;
            fields.last() += systemMask.at(++i);
        } else if (c == QLatin1Char(';')) {
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

} // namespace

EditMask::EditMask(const QString &systemMask) : m_systemMask(systemMask)
{
    if (systemMask.isEmpty())
        return;
    const QStringList fields = splitFields(systemMask);
    // Literals are saved by default, and only the exact text "0" turns that off: "1", any other
    // text or a missing field keeps them.
    if (fields.size() > 1 && fields.at(1) == QLatin1String("0"))
        m_saveLiterals = false;
    // Only the first character of the blank field is used; an empty field keeps "_".
    if (fields.size() > 2 && !fields.at(2).isEmpty())
        m_blank = fields.at(2).at(0);

    const QString &mask = fields.at(0);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('!'))
            continue; // only where blanks go in the original; QLineEdit keeps positions
        // The pair "<>" becomes QLineEdit's "!", which turns case conversion off again.
        if (c == QLatin1Char('<') && i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('>')) {
            m_qtMask += QLatin1Char('!');
            ++i;
            continue;
        }
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            m_qtMask += c;
            continue;
        }
        QChar literal;
        // A "\" at the very end has nothing to escape, so it falls through to the last branch and
        // becomes a literal backslash.
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            literal = mask.at(++i);
        } else if (c == QLatin1Char('_')) {
            literal = QLatin1Char(' ');
        } else if (const auto it = inputCharacters().constFind(c); it != inputCharacters().constEnd()) {
            // An input position keeps the system's character, while only its QLineEdit equivalent
            // goes into the Qt mask.
            m_positions << Position{false, c};
            m_qtMask += *it;
            continue;
        } else {
            literal = c;
        }
        m_positions << Position{true, literal};
        if (qtSpecial(literal))
            m_qtMask += QLatin1Char('\\');
        m_qtMask += literal;
    }
    // For "!99/99/9999;1;_" the "!" is skipped and each "9" maps to "0", giving ten positions and
    // the Qt mask "00/00/0000;_".
    m_qtMask += QLatin1Char(';');
    m_qtMask += m_blank;
}

int EditMask::storedLength() const
{
    if (m_saveLiterals)
        return int(m_positions.size());
    // With "000\-0;0;_" this counts the four input positions and leaves out the "-".
    return int(std::count_if(m_positions.cbegin(), m_positions.cend(),
                             [](const Position &p) { return !p.literal; }));
}

QString EditMask::storedText(const QString &shown) const
{
    QString stored;
    // This assumes the shown text has one character per position, literals included. Literal
    // characters are taken from the mask, not from the shown text.
    for (qsizetype i = 0; i < m_positions.size(); ++i) {
        const Position &p = m_positions.at(i);
        if (p.literal) {
            if (m_saveLiterals)
                stored += p.ch;
            continue;
        }
        // A position past the end of the shown text, or one showing the blank character, is stored
        // as a space.
        const QChar c = i < shown.size() ? shown.at(i) : m_blank;
        stored += c == m_blank ? QLatin1Char(' ') : c;
    }
    return stored;
}

QString EditMask::fill(const QString &stored, QChar blank) const
{
    QString shown;
    qsizetype j = 0;
    // For "1210" with "000\-0;0;_": "1", "2" and "1" fill the first three positions. The "-" is
    // added without advancing j, because literals are not saved, and "0" fills the last position,
    // giving "121-0".
    for (const Position &p : m_positions) {
        if (p.literal) {
            shown += p.ch;
            if (m_saveLiterals)
                ++j;
            continue;
        }
        // A stored text that is too short leaves the remaining positions unfilled.
        const QChar c = j < stored.size() ? stored.at(j) : QLatin1Char(' ');
        ++j;
        shown += c == QLatin1Char(' ') ? blank : c;
    }
    return shown;
}

QString EditMask::shownText(const QString &stored) const
{
    return fill(stored, m_blank);
}

QString EditMask::format(const QString &stored) const
{
    return fill(stored, QLatin1Char(' '));
}

bool EditMask::isBlank(const QString &stored) const
{
    qsizetype j = 0;
    // The characters at literal positions are never inspected. A stored text that is shorter than
    // the mask counts as blank past its end, and a mask with no positions reports every text as
    // blank.
    for (const Position &p : m_positions) {
        if (p.literal) {
            if (m_saveLiterals)
                ++j;
            continue;
        }
        if (j < stored.size() && stored.at(j) != QLatin1Char(' '))
            return false;
        ++j;
    }
    return true;
}

} // namespace diads::forms
