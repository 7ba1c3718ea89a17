/*
 * Scans for the longest number at the start of a text and converts just that part, so that a unit
 * or other text behind it does no harm.
 */
#include "core/settings/leading_number.h"

#include <cmath>

namespace sora {

namespace {

bool isDigit(QChar c)
{
    // Only ASCII digits count; QChar's own test would also accept digits of other scripts.
    return c >= u'0' && c <= u'9';
}

} // namespace

double LeadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;

    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point, as in "-." or "+mm", ends here.
    if (digits == 0)
        return 0;
    qsizetype end = i;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            // "2e3x" ends after the 3 and gives 2000; "2e+" keeps the end before the "e" and gives
            // 2.
            end = j;
        }
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

} // namespace sora
