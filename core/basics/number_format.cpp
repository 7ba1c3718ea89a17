/*
 * Writes doubles by "0" and "#" patterns and tells which texts count as numbers. FormatNumber
 * splits the pattern into prefix, body and suffix, rounds the scaled magnitude to a whole number
 * and edits its digits as text. IsNumericText must accept a text before NumericTextValue gets it,
 * since the latter takes a failed conversion for an overflow.
 */
#include "core/basics/number_format.h"

#include <cmath>

namespace sora {

namespace {

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString FormatNumber(double value, const QString &pattern)
{
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (isPlaceholder(pattern[i]) || pattern[i] == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Without a placeholder or point the pattern comes back unchanged and the value is not shown.
    if (first < 0)
        return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    const QString integerPart = point < 0 ? body : body.left(point);
    const QString decimalPart = point < 0 ? QString() : body.mid(point + 1);
    const int minInteger = int(integerPart.count(u'0'));
    const int minDecimals = int(decimalPart.count(u'0'));
    const int maxDecimals = int(decimalPart.count(u'0') + decimalPart.count(u'#'));

    if (!std::isfinite(value))
        return prefix + QString::number(value) + suffix;
    const double scale = std::pow(10.0, maxDecimals);
    // Half away from zero, on the value as written in decimal.
    const double magnitude = std::fabs(value);
    // Going through six decimals of text removes binary noise before rounding: 1.005 * 100 is
    // 100.49999999999999, reads "100.500000" and rounds to 101, giving 1.01 for "0.00".
    double scaled = std::round(QString::number(magnitude * scale, 'f', 6).toDouble());
    // Decided after rounding: -0.04 with "0.0" scales to 0 and is written "0.0".
    const bool negative = value < 0 && scaled != 0;
    QString digits = QString::number(scaled, 'f', 0);
    // Leaves at least one digit before the decimals: 0.05 with "0.00" scales to "5", is padded to
    // "005" and splits into "0" and "05".
    while (digits.size() < maxDecimals + 1)
        digits.prepend(u'0');
    QString integerDigits = digits.left(digits.size() - maxDecimals);
    QString decimals = digits.right(maxDecimals);
    // Drops zeros that only "#" places hold: 1.5 with "0.0######" has decimals "5000000", cut to
    // "5".
    while (decimals.size() > minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // Leading zeros only as far as the pattern asks for them.
    while (integerDigits.size() > minInteger && integerDigits.startsWith(u'0'))
        integerDigits.remove(0, 1);
    // Fills up to the "0" places: 7 with "000" becomes "007". With no "0" before the point, 0.5
    // keeps no integer digit and "#.0" gives ".5".
    while (integerDigits.size() < minInteger)
        integerDigits.prepend(u'0');

    QString text = integerDigits;
    if (!decimals.isEmpty())
        text += u'.' + decimals;
    if (negative)
        text.prepend(u'-');
    return prefix + text + suffix;
}

double NumericTextValue(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    // Only overflow fails on a numeric text.
    return t.startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
}

bool IsNumericText(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    // Turns away an empty text, a lone sign and a lone point, while "5." and ".5" pass.
    if (digits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        int exponentDigits = 0;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++exponentDigits;
        }
        // An exponent mark needs digits after it, so "1e" and "1e+" are no numbers.
        if (exponentDigits == 0)
            return false;
    }
    // Whatever is left over makes the text no number, as in "1.2.3" or "12 3".
    return i == n;
}

int PatternDecimals(const QString &pattern)
{
    const qsizetype dot = pattern.indexOf(u'.');
    if (dot < 0)
        return 0;
    int places = 0;
    // Stops at the first other character, so a unit after the places does not count: "0.00m" gives
    // 2.
    for (qsizetype i = dot + 1; i < pattern.size() && (pattern[i] == u'0' || pattern[i] == u'#'); ++i)
        ++places;
    return places;
}

} // namespace sora
