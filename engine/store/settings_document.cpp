/*
 * Reads the line-based settings text into an ordered list of sections, answers look-ups on that
 * list and writes it back. Parsing takes one line at a time through unescape and parseValue and
 * gives up on the whole text at the first bad line; serialize runs the other way through escape.
 * The sections form a flat list in which a key's place in the tree is held by its path alone, so a
 * parent can exist without a section of its own, and questions about keys compare path prefixes.
 * The members do not normalize the paths they are given, so callers pass them in the form
 * normalizeSettingsKey returns.
 */
#include "store/settings_document.h"

#include <QStringDecoder>

#include <algorithm>

namespace qv {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when `path` is `key` itself or lies below it.
bool isAtOrBelow(const QString &path, const QString &key)
{
    if (key.isEmpty())
        return true;
    if (!path.startsWith(key, Qt::CaseInsensitive))
        return false;
    // The match must end at a level boundary: "WIZARD/1" lies below "WIZARD", but "WIZARDS" merely
    // starts with the same letters.
    return path.size() == key.size() || path.at(key.size()) == u'/';
}

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Escapes text for one line of the file. Names additionally escape "=" and a
// first character that would make the line read as a comment or a section.
QString escape(const QString &text, bool isName)
{
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == u'\\') {
            out += u"\\\\";
        } else if (u == u'\n') {
            out += u"\\n";
        } else if (u == u'\r') {
            out += u"\\r";
        } else if (u == u'\t') {
            out += u"\\t";
        } else if (u < 0x20 || u == 0x7f) {
            // The codes that get here are below 0x80, so two digits are enough: 0x1F is written as
            // \x1F.
            out += u"\\x";
            out += QChar(kHexDigits[u >> 4]);
            out += QChar(kHexDigits[u & 0xf]);
        } else if (u == u' ' && (i == 0 || i == last)) {
            // The parser trims blanks from both ends of a line, so a plain space at the end of a
            // value would be lost on the next load. Inner spaces stay as they are.
            out += u"\\s";
        } else if (isName && (u == u'=' || (i == 0 && (u == u';' || u == u'#' || u == u'[')))) {
            out += u'\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::optional<QString> unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text.at(i).unicode()) {
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        case u's': out += u' '; break;
        case u'x': {
            // With the "x" at index i the second digit is at i + 2, which must still lie inside
            // the text.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int hi = hexValue(text.at(i + 1));
            const int lo = hexValue(text.at(i + 2));
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out += QChar(char16_t(hi * 16 + lo));
            i += 2;
            break;
        }
        // A backslash before another character stands for that character, which is how "\\", "\=",
        // "\;", "\#" and "\[" are read back.
        default: out += text.at(i); break;
        }
    }
    return out;
}

bool isBlank(QChar c)
{
    // Lines are split at "\n" alone, so counting "\r" as blank lets files with CRLF line ends
    // parse.
    return c == u' ' || c == u'\t' || c == u'\r';
}

QStringView trimmedLine(QStringView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isBlank(line.at(begin)))
        ++begin;
    while (end > begin && isBlank(line.at(end - 1)))
        --end;
    return line.sliced(begin, end - begin);
}

// Control characters are written as escapes, so a raw one makes parse refuse the text. Tab and
// carriage return pass, which keeps indented lines and CRLF line ends readable.
bool hasRawControl(QStringView line)
{
    for (QChar c : line) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\r') || u == 0x7f)
            return true;
    }
    return false;
}

std::optional<qint32> parseInteger(QStringView text)
{
    const QStringView digits = text.startsWith(u'-') ? text.sliced(1) : text;
    if (digits.isEmpty())
        return std::nullopt;
    // The digits are checked by hand because toInt by itself would also take a plus sign or
    // surrounding spaces. toInt then settles the range: -2147483648 passes and 2147483648 fails.
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<SettingsValue> parseValue(QStringView text)
{
    if (text.startsWith(u"i:"))
        return parseInteger(text.sliced(2));
    if (text.startsWith(u"s:")) {
        std::optional<QString> s = unescape(text.sliced(2));
        if (!s)
            return std::nullopt;
        return SettingsValue(std::move(*s));
    }
    return std::nullopt;
}

} // namespace

QString settingsValueText(const SettingsValue &value)
{
    if (const qint32 *i = std::get_if<qint32>(&value))
        return QString::number(*i);
    return std::get<QString>(value);
}

QString normalizeSettingsKey(const QString &keyName)
{
    QString path = keyName;
    path.replace(u'\\', u'/');
    // For example, "\WIZARD\\1/" becomes "WIZARD/1". As parse calls this after unescaping, a
    // level's name cannot hold a backslash, not even an escaped one.
    return path.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

std::optional<SettingsDocument> SettingsDocument::parse(const QByteArray &text)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(text);
    // Bytes that are not valid UTF-8 fail the whole text instead of entering the document as
    // replacement characters.
    if (decoder.hasError())
        return std::nullopt;

    SettingsDocument doc;
    // Being optional, this tells "no section line yet", where a value line is an error, from the
    // root section "[]", whose path is empty.
    std::optional<QString> current;
    for (QStringView rawLine : QStringView(decoded).split(u'\n')) {
        if (hasRawControl(rawLine))
            return std::nullopt;
        const QStringView line = trimmedLine(rawLine);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || line.size() < 2)
                return std::nullopt;
            std::optional<QString> path = unescape(line.sliced(1, line.size() - 2));
            if (!path)
                return std::nullopt;
            current = normalizeSettingsKey(*path);
            // A section without values is kept too. A path that comes twice, in whatever case,
            // goes on filling the first section.
            doc.ensureSection(*current);
            continue;
        }
        if (!current)
            return std::nullopt;

        // The name runs to the first "=" that is not escaped.
        qsizetype eq = 0;
        // Stepping over a backslash and its partner together hides an escaped "=": in "a\=b=i:1"
        // the index goes 0, 1, 3, 4 and the name is "a=b". A backslash at the very end steps past
        // the line, hence the ">=" below.
        while (eq < line.size() && line.at(eq) != u'=')
            eq += line.at(eq) == u'\\' ? 2 : 1;
        if (eq >= line.size())
            return std::nullopt;
        // Blanks around the "=" are not trimmed, so "a = i:1" is refused: its value starts with a
        // space and not with "i:".
        std::optional<QString> name = unescape(line.first(eq));
        std::optional<SettingsValue> value = parseValue(line.sliced(eq + 1));
        if (!name || !value)
            return std::nullopt;
        doc.set(*current, *name, *value);
    }
    return doc;
}

// Sections and entries go out in list order, so the same contents in the same order give the same
// bytes. The store relies on this to recognise a change that altered nothing.
QByteArray SettingsDocument::serialize() const
{
    QString out;
    for (const SettingsSection &s : m_sections) {
        if (!out.isEmpty())
            out += u'\n';
        out += u'[';
        out += escape(s.path, true);
        out += u"]\n";
        for (const SettingsEntry &e : s.entries) {
            out += escape(e.name, true);
            if (const qint32 *i = std::get_if<qint32>(&e.value)) {
                out += u"=i:";
                out += QString::number(*i);
            } else {
                out += u"=s:";
                out += escape(std::get<QString>(e.value), false);
            }
            out += u'\n';
        }
    }
    return out.toUtf8();
}

const SettingsSection *SettingsDocument::section(const QString &path) const
{
    for (const SettingsSection &s : m_sections) {
        if (sameName(s.path, path))
            return &s;
    }
    return nullptr;
}

// The pointer leads into m_sections and must not be kept across an insertion or removal there.
SettingsSection *SettingsDocument::section(const QString &path)
{
    // Walked without const so that the list detaches: a copy of the
    // document made before a change must keep what it held.
    for (SettingsSection &s : m_sections) {
        if (sameName(s.path, path))
            return &s;
    }
    return nullptr;
}

QString SettingsDocument::spelled(const QString &path) const
{
    // Levels that already exist keep the spelling they were created with.
    QString result = path;
    // Works one level at a time: with "Wizard/1" stored, "WIZARD/2" first matches at the prefix
    // "WIZARD" and takes over "Wizard", then finds nothing for the full path, giving "Wizard/2".
    qsizetype end = 0;
    while (end < path.size()) {
        end = path.indexOf(u'/', end + 1);
        if (end < 0)
            end = path.size();
        const QString prefix = path.left(end);
        for (const SettingsSection &s : m_sections) {
            if (isAtOrBelow(s.path, prefix)) {
                result.replace(0, end, s.path.left(end));
                break;
            }
        }
    }
    return result;
}

// Looks for the section itself, not for the key's existence: setting a value on "A" when only
// "A/B" is stored appends a section for "A". The reference goes stale once the list grows again.
SettingsSection &SettingsDocument::ensureSection(const QString &path)
{
    if (SettingsSection *s = section(path))
        return *s;
    m_sections.append(SettingsSection{spelled(path), {}});
    return m_sections.last();
}

bool SettingsDocument::hasKey(const QString &path) const
{
    if (path.isEmpty())
        return true;
    for (const SettingsSection &s : m_sections) {
        if (isAtOrBelow(s.path, path))
            return true;
    }
    return false;
}

bool SettingsDocument::createKey(const QString &path)
{
    // A key that exists merely as the parent of another counts as present, so no section is added
    // for it.
    if (hasKey(path))
        return false;
    m_sections.append(SettingsSection{spelled(path), {}});
    return true;
}

bool SettingsDocument::removeKey(const QString &path)
{
    const auto below = [&](const SettingsSection &s) { return isAtOrBelow(s.path, path); };
    const auto first = std::find_if(m_sections.cbegin(), m_sections.cend(), below);
    if (first == m_sections.cend())
        return false;
    const qsizetype at = first - m_sections.cbegin();
    // The parent's name comes from the stored path to keep its spelling, and is copied before the
    // removal makes the iterator invalid. For a top-level key lastIndexOf gives -1, held at 0, so
    // the parent is the root, which needs no section.
    const QString parent = first->path.left(std::max<qsizetype>(path.lastIndexOf(u'/'), 0));
    // Nothing before the first match is removed, so the index taken above is still a valid place
    // to insert at.
    m_sections.removeIf(below);
    // The parent outlives its last child, as it would had it been created on its own.
    if (!hasKey(parent))
        m_sections.insert(at, SettingsSection{parent, {}});
    return true;
}

QStringList SettingsDocument::childKeys(const QString &path) const
{
    QStringList children;
    // The extra 1 is the separator: for "WIZARD" 7 characters are skipped, so "WIZARD/1/x" leaves
    // "1/x" and the child is "1". The length test in the loop drops the key itself.
    const qsizetype skip = path.isEmpty() ? 0 : path.size() + 1;
    for (const SettingsSection &s : m_sections) {
        if (s.path.size() <= skip || !isAtOrBelow(s.path, path))
            continue;
        const QString child = s.path.mid(skip).section(u'/', 0, 0);
        if (!children.contains(child, Qt::CaseInsensitive))
            children.append(child);
    }
    return children;
}

// The result points into the document, so it must be used before the next change.
const SettingsEntry *SettingsDocument::find(const QString &path, const QString &name) const
{
    const SettingsSection *s = section(path);
    if (!s)
        return nullptr;
    for (const SettingsEntry &e : s->entries) {
        if (sameName(e.name, name))
            return &e;
    }
    return nullptr;
}

void SettingsDocument::set(const QString &path, const QString &name, const SettingsValue &value)
{
    SettingsSection &s = ensureSection(path);
    for (SettingsEntry &e : s.entries) {
        if (sameName(e.name, name)) {
            e.value = value;
            return;
        }
    }
    s.entries.append(SettingsEntry{name, value});
}

bool SettingsDocument::remove(const QString &path, const QString &name)
{
    SettingsSection *s = section(path);
    if (!s)
        return false;
    // The section stays when its last value goes, so the key still exists afterwards.
    return s->entries.removeIf([&](const SettingsEntry &e) { return sameName(e.name, name); }) > 0;
}

// Removing a value moves the later ones down by one, so a loop that deletes while counting upwards
// would skip entries.
const SettingsEntry *SettingsDocument::entryAt(const QString &path, int index) const
{
    const SettingsSection *s = section(path);
    if (!s || index < 0 || index >= s->entries.size())
        return nullptr;
    return &s->entries.at(index);
}

} // namespace qv
