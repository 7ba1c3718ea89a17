/*
 * Has the engine write the hierarchy listing and turns its text into fields. request() comes
 * first, read() then returns the raw lines, and parse() splits one line at a time. Splitting works
 * on the still escaped text and unescaping follows per field, because a "|" inside a name could
 * otherwise not be told from a separator.
 */
#include "parts/tree_listing.h"

#include "core/settings/leading_number.h"
#include "qvi.h"

#include <QFile>
#include <QTextStream>

#include <array>
#include <cmath>
#include <limits>

namespace sora::LevelListing {

QString path(const QString &tempFolder) { return tempFolder + QLatin1Char('/') + QLatin1String(FileName); }

bool request(int part, const QString &path)
{
    QFile::remove(path);
    // The engine's answer 0 counts as success.
    return Qvi_PartsDirInfFileOut(part, path) == 0;
}

QStringList read(const QString &path)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line))
        lines.append(line);
    return lines;
}

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c == u'\\' && i + 1 < text.size()) {
            c = text[++i];
            if (c == u'n')
                c = u'\n';
            else if (c == u'r')
                c = u'\r';
        }
        out += c;
    }
    return out;
}

namespace {

// Only the space character is trimmed; tabs stay part of the field.
QString field(QStringView raw)
{
    // Spaces around a field are not part of it. No escape ends in a space,
    // so trimming before unescaping never cuts an escape in two.
    qsizetype begin = 0, end = raw.size();
    while (begin < end && raw[begin] == u' ')
        ++begin;
    while (end > begin && raw[end - 1] == u' ')
        --end;
    return unescape(raw.mid(begin, end - begin));
}

int flagOf(QStringView raw)
{
    const double value = LeadingNumber(raw.toString());
    // Infinity, NaN and values outside the int range are dealt with before the cast, whose result
    // would be undefined for them. The cast itself drops any fraction.
    if (!std::isfinite(value))
        return 0;
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace

std::optional<LevelListingLine> parse(const QString &line)
{
    // Holds the positions of the first three unescaped bars. For the line P0|P12|a\|b|1 they are
    // 2, 6 and 11, since the bar at 9 is escaped; the fields become "P0", "P12", "a|b" and 1.
    std::array<qsizetype, 3> bars{};
    int found = 0;
    for (qsizetype i = 0; i < line.size() && found < 3; ++i) {
        if (line[i] == u'\\')
            ++i; // the escaped character is never a separator
        else if (line[i] == u'|')
            bars[found++] = i;
    }
    if (found < 3)
        return std::nullopt;
    const QStringView view(line);
    LevelListingLine out;
    out.parentKey = field(view.mid(0, bars[0]));
    out.key = field(view.mid(bars[0] + 1, bars[1] - bars[0] - 1));
    out.text = field(view.mid(bars[1] + 1, bars[2] - bars[1] - 1));
    // Takes everything behind the third bar, further bars included; only the number at its start
    // counts.
    out.childFlag = flagOf(view.mid(bars[2] + 1));
    return out;
}

} // namespace sora::LevelListing
