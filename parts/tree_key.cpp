/*
 * Makes the text keys of the tree's nodes and reads the indexes back out of them. The makers nest:
 * an item key is a prefix put before a complete part, group or shape key, and the readers rely on
 * that by skipping the prefix and parsing the number that follows. Numbers end at the first
 * character that is not a digit, which is why "_" or the next prefix letter is enough to separate
 * them. The functions share no state, but a change to a maker's format must be matched in the
 * readers.
 */
#include "parts/tree_key.h"

#include <limits>

namespace sora::PartsTreeKey {

namespace {

QString number(int n) { return QString::number(n); }

bool startsWith(QStringView key, const char *prefix) { return key.startsWith(QLatin1String(prefix)); }

/// The number right after the prefix of `length` characters.
int numberAfter(QStringView key, qsizetype length)
{
    // A key that ends with its prefix gives 0.
    return key.size() > length ? leadingInteger(key.mid(length)) : 0;
}

} // namespace

QString part(int part) { return QLatin1Char('P') + number(part); }
QString group(int group, int counter) { return QLatin1Char('M') + number(group) + QLatin1Char('_') + number(counter); }
// Replaces the first character without looking at it, so the argument has to be a group key.
QString linkedCopy(const QString &groupKey) { return QLatin1Char('&') + groupKey.mid(1); }
QString placement(const QString &partKey) { return QLatin1Char('D') + partKey; }
QString sensors(const QString &partKey) { return QLatin1Char('F') + partKey; }
QString routes(const QString &partKey) { return QLatin1Char('R') + partKey; }
QString attribute(const QString &groupKey) { return QLatin1Char('T') + groupKey; }
QString actions(const QString &groupKey) { return QLatin1Char('C') + groupKey; }
QString anchor(const QString &groupKey) { return QLatin1Char('A') + groupKey; }
QString inlineItem(const QString &groupKey) { return QLatin1Char('I') + groupKey; }
QString linkFiles(const QString &groupKey) { return QLatin1Char('O') + groupKey; }
QString placeholder(int group) { return QStringLiteral("SH0_") + number(group); }
QString shape(int shape, const QString &groupKey) { return QStringLiteral("SH") + number(shape) + QLatin1Char('_') + groupKey; }
QString shapeAnchor(int shape, const QString &groupKey) { return QStringLiteral("SA") + number(shape) + QLatin1Char('_') + groupKey; }
QString shapeInline(int shape, const QString &groupKey) { return QStringLiteral("SI") + number(shape) + QLatin1Char('_') + groupKey; }
QString shapeTexture(const QString &shapeKey) { return QStringLiteral("ST0") + shapeKey; }
// Faces are shifted up by one because 0 marks the whole shape's texture: face 11 of "SH3_M5_2"
// becomes "ST12SH3_M5_2", and textureFace() subtracts the one again.
QString faceTexture(int face, const QString &shapeKey) { return QStringLiteral("ST") + number(face + 1) + shapeKey; }
QString shapeColour(const QString &shapeKey) { return QStringLiteral("SC") + shapeKey; }
QString lightsRoot() { return QStringLiteral("LT"); }
QString light(int light) { return QStringLiteral("LT") + number(light); }
QString viewsRoot() { return QStringLiteral("LP"); }
// The same text as view(-1), so registered views must be numbered from 0 up.
QString currentView() { return QStringLiteral("LP-1"); }
QString view(int view) { return QStringLiteral("LP") + number(view); }
QString walkPathsRoot() { return QStringLiteral("WP"); }
QString walkPath(int path) { return QStringLiteral("WP") + number(path); }

// Reading stops at the first character that is not a digit, so "5_2" gives 5 and a lone "-" gives
// 0. Numbers beyond the int range are clamped to its ends.
int leadingInteger(QStringView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (negative)
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the digits
        // run on.
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negative ? -value : value);
}

int nodeKind(QStringView key)
{
    if (startsWith(key, "P"))
        return 2;
    // Covers the "SH", "SA", "SI", "ST" and "SC" keys, the placeholder "SH0_5" included.
    if (startsWith(key, "S"))
        return 4;
    return 1;
}

int partsIndex(QStringView key)
{
    if (key.isEmpty())
        return 0;
    switch (key.front().unicode()) {
    case u'P':
    case u'M':
        return numberAfter(key, 1);
    case u'S': {
        // The group key follows the first "_": "SH3_M5_2", "ST1SH3_M5_2".
        const qsizetype underscore = key.indexOf(u'_');
        // The placeholder "SH0_5" has a digit after its "_" and therefore gives 0, not its group.
        // The length is tested before the character behind the "_" is read.
        if (underscore < 0 || underscore + 1 >= key.size() || key[underscore + 1] != u'M')
            return 0;
        return numberAfter(key, underscore + 2);
    }
    case u'D':
    case u'F':
    case u'R':
    case u'T':
    case u'C':
    case u'A':
    case u'I':
    case u'O':
        // Skips the item's letter and the first letter of the key inside it: "DP12" gives 12 and
        // "TM5_2" gives 5.
        return numberAfter(key, 2);
    default:
        return 0;
    }
}

// The placeholder "SH0_5" gives 0 just as shape 0 does; isShapeKey() tells the two apart.
int shapeIndex(QStringView key)
{
    if (!startsWith(key, "SH"))
        return -1;
    return numberAfter(key, 2);
}

std::optional<int> partNumber(QStringView key)
{
    if (key.size() < 2 || key.front() != u'P')
        return std::nullopt;
    return leadingInteger(key.mid(1));
}

std::optional<int> groupNumber(QStringView key)
{
    if (key.size() < 2 || key.front() != u'M')
        return std::nullopt;
    return leadingInteger(key.mid(1));
}

std::optional<std::pair<int, int>> shapeAndGroup(QStringView key)
{
    if (!startsWith(key, "SH"))
        return std::nullopt;
    const qsizetype underscore = key.indexOf(u'_');
    if (underscore < 0 || underscore + 1 >= key.size() || key[underscore + 1] != u'M')
        return std::nullopt; // the placeholder "SH0_5"
    // "SH13_M5_2" gives 13, ended by the "_", and 5, read from behind the "M".
    return std::pair{numberAfter(key, 2), numberAfter(key, underscore + 2)};
}

bool isShapeKey(QStringView key) { return shapeAndGroup(key).has_value(); }

namespace {

/// The digits right after a two-letter prefix, and where they end; nothing
/// when no digit follows.
std::optional<std::pair<int, qsizetype>> digitsAfterPrefix(QStringView key)
{
    // `end` counts from the start of the key, prefix included: "ST12SH3_M5_2" gives 12 and 4, and
    // cutting at 4 leaves "SH3_M5_2".
    qsizetype end = 2;
    while (end < key.size() && key[end] >= u'0' && key[end] <= u'9')
        ++end;
    if (end == 2)
        return std::nullopt;
    return std::pair{leadingInteger(key.mid(2, end - 2)), end};
}

/// The shape key a texture or colour key carries ("ST12SH3_M5_2" and
/// "SCSH3_M5_2" give "SH3_M5_2"); empty for every other key.
QStringView carriedShapeKey(QStringView key)
{
    if (startsWith(key, "SC"))
        return key.mid(2);
    if (startsWith(key, "ST"))
        if (const auto digits = digitsAfterPrefix(key))
            return key.mid(digits->second);
    return {};
}

} // namespace

// Goes by the form of the key: "SH" keys must pass isShapeKey(), "SA" and "SI" keys are checked
// here, and texture and colour keys are reduced to the shape key they carry.
int itemShapeIndex(QStringView key)
{
    if (startsWith(key, "SH"))
        return isShapeKey(key) ? numberAfter(key, 2) : -1;
    if (startsWith(key, "SA") || startsWith(key, "SI")) {
        // Made like a shape key: "SA3_M5_2".
        const qsizetype underscore = key.indexOf(u'_');
        // Without a digit numberAfter() would answer 0, which would pass for shape 0.
        const bool digits = key.size() > 2 && key[2] >= u'0' && key[2] <= u'9';
        if (!digits || underscore < 0 || underscore + 1 >= key.size() || key[underscore + 1] != u'M')
            return -1;
        return numberAfter(key, 2);
    }
    // Comes back empty for other kinds of key, which shapeAndGroup() then refuses, leading to -1.
    const QStringView shapeKey = carriedShapeKey(key);
    if (const auto found = shapeAndGroup(shapeKey))
        return found->first;
    return -1;
}

std::optional<int> textureFace(QStringView key)
{
    // A carried shape key is found only when digits follow "ST", so the optional dereferenced
    // below holds a value.
    if (!startsWith(key, "ST") || !isShapeKey(carriedShapeKey(key)))
        return std::nullopt;
    return digitsAfterPrefix(key)->first - 1;
}

std::optional<int> groupNodeNumber(QStringView key)
{
    if (key.size() < 2 || (key.front() != u'M' && key.front() != u'&'))
        return std::nullopt;
    return leadingInteger(key.mid(1));
}

std::optional<int> walkPathNumber(QStringView key)
{
    if (!startsWith(key, "WP"))
        return std::nullopt;
    const auto digits = digitsAfterPrefix(key);
    // The digits must run to the end of the key, so "WP3" is accepted and "WP3_1" is not.
    if (!digits || digits->second != key.size())
        return std::nullopt;
    return digits->first;
}

} // namespace sora::PartsTreeKey
