#pragma once
// One line of a script (.qrs, docs/formats/script.md): its words, and typed
// access to them that reports faults with the line's number.

#include "geometry/vec.h"
#include "scene/records.h"

#include <QString>
#include <QStringList>

namespace qv {

/// A fault in a script; the message starts with "line N: " where it has a line.
struct ScriptError {
    QString message;
};

class ScriptLine {
public:
    /// Splits `text` into words: blanks separate them, "..." quotes a word
    /// (with \" and \\ inside), # starts a comment. Throws ScriptError when a
    /// quote is not closed.
    ScriptLine(int lineNumber, const QString &text);

    int lineNumber() const { return m_number; }
    bool empty() const { return m_words.isEmpty(); }
    /// The command word (the first word); empty for a blank line.
    QString command() const { return m_words.value(0); }
    /// The usage text shown when the arguments do not fit, e.g. "location X Y Z".
    void setUsage(const QString &usage) { m_usage = usage; }

    bool atEnd() const { return m_next >= m_words.size(); }
    /// The next argument without taking it; empty at the end.
    QString peek() const { return m_words.value(m_next); }
    /// Takes the next argument; throws the usage fault when there is none.
    QString word();
    /// Takes a number; throws when it is missing, not a number or too large for a float.
    double number();
    /// Takes a whole number (it must fit in 32 bits).
    int whole();
    /// Takes three numbers.
    Vec3 vec3();
    /// Takes a number from 0 to 1; `what` names it in the fault.
    double fraction(const QString &what);
    /// Takes three numbers from 0 to 1.
    Rgb rgb(const QString &what);
    /// Throws the usage fault when arguments are left over.
    void expectEnd() const;

    /// Throws "line N: <reason>".
    [[noreturn]] void fail(const QString &reason) const;
    /// Throws "line N: usage: <usage>".
    [[noreturn]] void failUsage() const;
    /// Throws "line N: <what> must be <range>, not <value>" unless `ok`.
    void check(bool ok, const QString &what, const QString &range, double value) const;

private:
    int m_number;
    QStringList m_words;
    qsizetype m_next = 1;
    QString m_usage;
};

} // namespace qv
