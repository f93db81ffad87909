#pragma once

#include <QList>
#include <QString>

namespace diads::forms {

// An edit mask as the system writes it: "mask;save;blank", e.g. "!99/99/9999;1;_".
// In the mask 0 is a required digit, 9 an optional digit, # a digit or sign, L/l a
// letter, A/a a letter or digit, C/c any character (upper case required, lower
// optional), "\" makes the next character a literal, "_" is a literal blank, ">" and
// "<" switch to upper and lower case and "<>" back, "!" only moves blanks. Any other
// character is a literal. `save` "0" stores the typed characters without the
// literals; anything else (the default) stores them with the literals. `blank` is
// the character that marks unfilled positions on screen ("_" by default).
//
// The stored text keeps one character per position: unfilled positions read as
// blanks ("   .   .  - " is an empty Inscrição Estadual).
class EditMask
{
public:
    EditMask() = default;
    explicit EditMask(const QString &systemMask);

    bool isEmpty() const { return m_positions.isEmpty(); }
    const QString &systemMask() const { return m_systemMask; }
    // The same mask for QLineEdit::setInputMask ("00/00/0000;_").
    const QString &qtInputMask() const { return m_qtMask; }
    bool savesLiterals() const { return m_saveLiterals; }
    QChar blank() const { return m_blank; }
    // Characters of the stored text.
    int storedLength() const;

    // What the control shows (its displayText) as the stored text.
    QString storedText(const QString &shown) const;
    // A stored text as the control shows it: literals in place, unfilled
    // positions as the blank character.
    QString shownText(const QString &stored) const;
    // A stored text with its literals, unfilled positions as blanks ("1210" with
    // "000\-0;0;_" gives "121-0").
    QString format(const QString &stored) const;
    // True when no position of a stored text is filled.
    bool isBlank(const QString &stored) const;

private:
    struct Position
    {
        bool literal = false;
        QChar ch; // the literal, or the mask character of an input position
    };
    QString fill(const QString &stored, QChar blank) const;

    QString m_systemMask;
    QList<Position> m_positions;
    QString m_qtMask;
    bool m_saveLiterals = true;
    QChar m_blank = QLatin1Char('_');
};

} // namespace diads::forms
