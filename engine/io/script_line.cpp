/*
 * Splits one line of script text into words when constructed, then hands them out in order through
 * a cursor that starts after the command word. The typed readers all draw on word(), which moves
 * that cursor, so callers must ask for arguments in the order they are written. A fault leaves as
 * a thrown ScriptError that carries the line number.
 */
#include "script_line.h"

#include <cmath>
#include <limits>

namespace qv {

ScriptLine::ScriptLine(int lineNumber, const QString &text)
    : m_number(lineNumber)
{
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            QString quoted;
            bool closed = false;
            for (++i; i < text.size(); ++i) {
                // A backslash before other characters stays as it is, so "a\b" keeps its
                // backslash.
                if (text[i] == u'\\' && i + 1 < text.size() && (text[i + 1] == u'"' || text[i + 1] == u'\\')) {
                    quoted += text[++i];
                } else if (text[i] == u'"') {
                    closed = true;
                    break;
                } else {
                    quoted += text[i];
                }
            }
            if (!closed)
                fail(QStringLiteral("a string is not closed"));
            word += quoted;
            // Set even when the quotes hold nothing, so "" counts as an empty word. Quoted text
            // also joins what touches it: a"b c"d is the one word ab cd.
            inWord = true;
        } else if (c == u'#') {
            break;
        } else if (c == u' ' || c == u'\t' || c == u'\r') {
            if (inWord)
                m_words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        m_words.append(word);
}

QString ScriptLine::word()
{
    if (atEnd())
        failUsage();
    return m_words[m_next++];
}

double ScriptLine::number()
{
    const QString w = word();
    bool ok = false;
    const double v = w.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        fail(QStringLiteral("\"%1\" is not a number").arg(w));
    // The limit is about 3.4e32, so a value can still be scaled by up to a million as a float
    // without overflowing.
    if (std::abs(v) > double(std::numeric_limits<float>::max()) / 1e6)
        fail(QStringLiteral("\"%1\" is too large").arg(w));
    return v;
}

int ScriptLine::whole()
{
    const QString w = word();
    bool ok = false;
    const int v = w.toInt(&ok);
    if (!ok)
        fail(QStringLiteral("\"%1\" is not a whole number").arg(w));
    return v;
}

Vec3 ScriptLine::vec3()
{
    const double x = number(), y = number(), z = number();
    return {float(x), float(y), float(z)};
}

double ScriptLine::fraction(const QString &what)
{
    const double v = number();
    check(v >= 0 && v <= 1, what, QStringLiteral("0..1"), v);
    return v;
}

Rgb ScriptLine::rgb(const QString &what)
{
    const double r = fraction(what), g = fraction(what), b = fraction(what);
    return {float(r), float(g), float(b)};
}

void ScriptLine::expectEnd() const
{
    if (!atEnd())
        failUsage();
}

void ScriptLine::fail(const QString &reason) const
{
    // The reason goes in last, so a %1 inside it is not replaced.
    throw ScriptError{QStringLiteral("line %1: %2").arg(m_number).arg(reason)};
}

void ScriptLine::failUsage() const
{
    fail(QStringLiteral("usage: %1").arg(m_usage));
}

void ScriptLine::check(bool ok, const QString &what, const QString &range, double value) const
{
    if (!ok)
        fail(QStringLiteral("%1 must be %2, not %3").arg(what, range, QString::number(value)));
}

} // namespace qv
