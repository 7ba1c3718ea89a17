/*
 * Writes a ray-tracing snapshot as lines of text and reads such text back, from memory or from a
 * file. On the way out, writeSnapshot drives a SnapshotWriter, which either keeps the text in one
 * array or passes it to a device piece by piece. On the way in, LineSource cuts the input into
 * lines, WordReader splits command lines into words, and SnapshotParser fills the snapshot. Parts
 * are read in a stricter way: their counts say how many vertex and triangle lines follow directly.
 * Faults in the text are thrown as SnapshotFault and turned into an empty result with a message
 * before they reach the caller. Materials must come before the parts that use them, since
 * triangles name them by index and are checked at once.
 */
#include "raytrace_snapshot.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <string_view>

namespace qv {

namespace {

// Written on the first line, and also the highest version the parser accepts.
constexpr int kVersion = 1;

// ---------------------------------------------------------------- writing

/// Text written straight into a byte array; numbers go through
/// std::to_chars, the shortest text that reads back exactly. Given a device,
/// the array is a buffer handed on to it a megabyte at a time, so that a
/// large snapshot never sits in memory as a whole.
class SnapshotWriter {
public:
    // Without a device the text gathers in the array until take(); with one, finish() must be
    // called at the end, or the last partial buffer is not written.
    explicit SnapshotWriter(QIODevice *device = nullptr) : m_device(device) {}

    /// At a line's end: hands a full buffer on to the device.
    void lineDone()
    {
        // Tested at line ends alone, so the buffer may run past kBufferSize by the rest of a line.
        // A flush sets back m_size but not the array's size, so the room is used again.
        if (m_device && m_size >= kBufferSize)
            flush();
    }
    /// The text written to the device: false when the device refused some.
    bool finish()
    {
        // Writes what is left below the buffer size, then reports on all the writes so far, since
        // m_failed stays set once a write falls short.
        flush();
        return !m_failed;
    }
    void word(std::string_view w)
    {
        // One byte more than the word, for the blank that separates it from what stands before it.
        char *p = room(w.size() + 1);
        *p++ = ' ';
        std::copy(w.begin(), w.end(), p);
        m_size += qsizetype(w.size()) + 1;
    }
    void command(std::string_view w)
    {
        char *p = room(w.size());
        std::copy(w.begin(), w.end(), p);
        m_size += qsizetype(w.size());
    }
    void number(float v)
    {
        // The blank and up to 31 characters; the shortest text of a float needs at most 15, so
        // to_chars cannot run out of room.
        char *p = room(32);
        *p++ = ' ';
        // p already stands after the blank, so the 1 counts that blank. For -1.5 to_chars writes 4
        // characters and m_size grows by 5.
        m_size += std::to_chars(p, p + 31, v).ptr - p + 1;
    }
    void number(std::uint32_t v)
    {
        char *p = room(16);
        *p++ = ' ';
        m_size += std::to_chars(p, p + 15, v).ptr - p + 1;
    }
    void whole(int v)
    {
        // An int takes at most 11 characters, as -2147483648 does, so 16 with the blank is enough.
        char *p = room(16);
        *p++ = ' ';
        m_size += std::to_chars(p, p + 15, v).ptr - p + 1;
    }
    // The comma operator evaluates from left to right, so the components land in the order in
    // which the reader takes them.
    void vec3(const Vec3 &v) { number(v.x), number(v.y), number(v.z); }
    void rgb(const Rgb &c) { number(c.r), number(c.g), number(c.b); }
    /// A blank, then the text in double quotes with \" \\ \n \r escaped.
    void quoted(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        // The worst case: each byte escaped to two, plus the blank and the two quotes. A name of 3
        // bytes, a"b, gets room for 9 and uses 7.
        char *p = room(std::size_t(utf8.size()) * 2 + 3);
        char *const start = p;
        *p++ = ' ';
        *p++ = '"';
        // Going byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80
        // or above and never equal a quote, backslash or line end. Line ends must be escaped
        // because the reader splits lines before it looks at quotes.
        for (const char c : utf8) {
            switch (c) {
            case '"': *p++ = '\\'; *p++ = '"'; break;
            case '\\': *p++ = '\\'; *p++ = '\\'; break;
            case '\n': *p++ = '\\'; *p++ = 'n'; break;
            case '\r': *p++ = '\\'; *p++ = 'r'; break;
            default: *p++ = c;
            }
        }
        *p++ = '"';
        m_size += p - start;
    }
    void endLine()
    {
        *room(1) = '\n';
        ++m_size;
    }
    /// Room for `bytes` more without growing again.
    void reserve(std::size_t bytes) { room(bytes); }
    QByteArray take()
    {
        // The array is usually larger than its text, so it is cut to the bytes written. Its
        // contents are moved out and m_size is not set back, so this is the last call on a writer.
        m_out.resize(m_size);
        return std::move(m_out);
    }

private:
    static constexpr qsizetype kBufferSize = qsizetype(1) << 20;

    /// Where the next `bytes` go, the array grown (never initialised) to hold them.
    char *room(std::size_t bytes)
    {
        // m_size is not advanced here: each caller adds what it really wrote. The pointer holds
        // until the next call, which may move the array. Growth at least doubles the size: with 95
        // bytes used of 100 and 10 wanted, 105 is needed and the array becomes 200.
        const qsizetype need = m_size + qsizetype(bytes);
        if (need > m_out.size())
            m_out.resize(std::max(need, m_out.size() * 2));
        return m_out.data() + m_size;
    }
    void flush()
    {
        // After a short write nothing more is sent, yet the buffer is still emptied below, so the
        // rest of a snapshot is formatted and dropped without the array growing. The failure shows
        // up in finish().
        if (m_device && m_size > 0 && !m_failed)
            m_failed = m_device->write(m_out.constData(), m_size) != m_size;
        if (m_device)
            m_size = 0;
    }
    QIODevice *m_device;
    QByteArray m_out;
    // Bytes of text in m_out; m_out.size() is the room, not the length of the text.
    qsizetype m_size = 0;
    bool m_failed = false;
};

/// At most 15 characters a number and one blank before it: the most a
/// part's vertex and triangle lines take.
std::size_t longestMeshText(const SnapshotMesh &mesh)
{
    // A vertex line is "v", a line feed and up to eight numbers of 16 bytes, 130 in all; a
    // triangle line is "f", a line feed and four indices of a blank and 10 digits, 46 in all. 1000
    // vertices and 2000 triangles give 130000 + 92000 = 222000 bytes. The part's own header line
    // is not counted.
    return mesh.positions.size() * (2 + 8 * 16) + mesh.triangles.size() * (2 + 4 * 11);
}

// These words must stay the same as those readLight compares with. A value outside the enumeration
// falls out of the switch and also gives "point".
std::string_view lightTypeWord(LightType type)
{
    switch (type) {
    case LightType::Parallel: return "parallel";
    case LightType::Spot: return "spot";
    case LightType::Point: break;
    }
    return "point";
}

void writeMesh(SnapshotWriter &w, const SnapshotMesh &mesh)
{
    // One choice for the whole part: the header announces it, and the reader then demands either 6
    // or 8 numbers on each vertex line.
    const bool uv = !mesh.uvs.empty();
    w.command("part");
    w.quoted(mesh.name);
    w.word("vertices");
    w.number(std::uint32_t(mesh.positions.size()));
    w.word("triangles");
    w.number(std::uint32_t(mesh.triangles.size()));
    if (uv)
        w.word("uv");
    w.endLine();
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        w.command("v");
        w.vec3(mesh.positions[i]);
        // The positions set the number of lines; a normal or texture coordinate missing at an
        // index is written as a value-initialised one, so that the line keeps its full count of
        // numbers.
        w.vec3(i < mesh.normals.size() ? mesh.normals[i] : Vec3{});
        if (uv) {
            const Vec2 t = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
            w.number(t.x);
            w.number(t.y);
        }
        w.endLine();
        w.lineDone();
    }
    for (const SnapshotMesh::Triangle &t : mesh.triangles) {
        // Three vertex indices, counted from 0 within this part, then the material's index in the
        // snapshot's list.
        w.command("f");
        w.number(t.v[0]);
        w.number(t.v[1]);
        w.number(t.v[2]);
        w.number(t.material);
        w.endLine();
        w.lineDone();
    }
}

// ---------------------------------------------------------------- reading

/// A fault in the text; the message names its line.
struct SnapshotFault {
    QString message;
};

// Leaves the parser by an exception, so callers need no error paths of their own; parsed() catches
// it and hands on the message.
[[noreturn]] void failAt(int line, const QString &reason)
{
    throw SnapshotFault{QStringLiteral("line %1: %2").arg(line).arg(reason)};
}

QString shown(std::string_view w)
{
    // Limits how much of a bad line ends up in a message. The cut counts bytes, so it may split a
    // character; fromUtf8 then puts in a replacement character and does not fail.
    constexpr std::size_t kLongest = 40;
    QString s = QString::fromUtf8(w.data(), qsizetype(std::min(w.size(), kLongest)));
    if (w.size() > kLongest)
        s += QStringLiteral("...");
    return s;
}

// A carriage return is not a blank; LineSource takes the one before a line feed off.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

/// Reads one float at `p` (blanks before it skipped); finite only.
const char *readFloat(int line, const char *p, const char *end, float &value)
{
    while (p < end && isBlank(*p))
        ++p;
    if (p == end)
        failAt(line, QStringLiteral("a number is missing"));
    const auto [next, ec] = std::from_chars(p, end, value);
    // from_chars matched a number that does not fit a float, such as 1e99. next then stands behind
    // it, so the message can quote the number.
    if (ec == std::errc::result_out_of_range)
        failAt(line, QStringLiteral("\"%1\" is too large").arg(shown({p, std::size_t(next - p)})));
    // A number must end at a blank or at the end of the range: in 1.5x from_chars stops at the x.
    // The message quotes the whole word, not just the part that was understood. A leading plus is
    // refused too, as from_chars does not take one.
    if (ec != std::errc() || (next < end && !isBlank(*next))) {
        const char *wordEnd = p;
        while (wordEnd < end && !isBlank(*wordEnd))
            ++wordEnd;
        failAt(line, QStringLiteral("\"%1\" is not a number").arg(shown({p, std::size_t(wordEnd - p)})));
    }
    // from_chars also accepts words such as inf and nan, which have to be kept out of the
    // snapshot.
    if (!std::isfinite(value))
        failAt(line, QStringLiteral("\"%1\" is not a finite number").arg(shown({p, std::size_t(next - p)})));
    return next;
}

/// Reads one whole number 0..2^32-1 at `p` (blanks before it skipped).
const char *readIndex(int line, const char *p, const char *end, std::uint32_t &value)
{
    while (p < end && isBlank(*p))
        ++p;
    if (p == end)
        failAt(line, QStringLiteral("a number is missing"));
    // For an unsigned type from_chars takes no minus sign, so -1 is refused here and does not wrap
    // round to a huge index.
    const auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || (next < end && !isBlank(*next))) {
        const char *wordEnd = p;
        while (wordEnd < end && !isBlank(*wordEnd))
            ++wordEnd;
        failAt(line, QStringLiteral("\"%1\" is not a whole number from 0 to 4294967295")
                         .arg(shown({p, std::size_t(wordEnd - p)})));
    }
    return next;
}

// Used for vertex and triangle lines, which do not go through WordReader: a # comment after their
// numbers is a fault here.
void expectLineEnd(int line, const char *p, const char *end)
{
    while (p < end && isBlank(*p))
        ++p;
    if (p != end)
        failAt(line, QStringLiteral("unexpected \"%1\" at the end of the line").arg(shown({p, std::size_t(end - p)})));
}

/// The words of a command line: blanks separate them, "..." quotes one,
/// # outside a string starts a comment.
class WordReader {
public:
    // Holds pointers into the line without copying it, so the reader and the words it returns are
    // good only until LineSource moves on.
    WordReader(int line, std::string_view text)
        : m_line(line), m_p(text.data()), m_end(text.data() + text.size())
    {
    }
    int line() const { return m_line; }
    bool atEnd()
    {
        // Skips blanks first, so after a false result m_p stands on the first character of a word;
        // word() and string() rely on that.
        skipBlanks();
        return m_p == m_end || *m_p == '#';
    }
    /// A bare word (no quotes); fails with `what` named when there is none.
    std::string_view word(const char *what)
    {
        if (atEnd())
            failAt(m_line, QStringLiteral("%1 is missing").arg(QLatin1String(what)));
        // The word is a view into the line, and a quote inside it is an ordinary character. A #
        // ends the word even without a blank before it.
        const char *start = m_p;
        while (m_p < m_end && !isBlank(*m_p) && *m_p != '#')
            ++m_p;
        return {start, std::size_t(m_p - start)};
    }
    QString string(const char *what)
    {
        if (atEnd())
            failAt(m_line, QStringLiteral("%1 is missing").arg(QLatin1String(what)));
        // A name without quotes is accepted as a bare word; it then has no escapes and ends at a
        // blank or #.
        if (*m_p != '"') {
            const std::string_view w = word(what);
            return decoded(QByteArray(w.data(), qsizetype(w.size())));
        }
        QByteArray bytes;
        for (++m_p; m_p < m_end; ++m_p) {
            if (*m_p == '"') {
                // Steps over the closing quote, then demands a blank, a comment or the line's end,
                // so that "a"b is a fault and not two words run together.
                ++m_p;
                if (m_p < m_end && !isBlank(*m_p) && *m_p != '#')
                    failAt(m_line, QStringLiteral("a blank must follow a string"));
                return decoded(bytes);
            }
            // n and r stand for line feed and carriage return; any other character after a
            // backslash stands for itself, which covers \" and \\. A backslash that ends the line
            // is kept as it is, and the string then fails as not closed.
            if (*m_p == '\\' && m_p + 1 < m_end) {
                const char e = *++m_p;
                bytes += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
            } else {
                bytes += *m_p;
            }
        }
        failAt(m_line, QStringLiteral("a string is not closed"));
    }
    float number()
    {
        skipBlanks();
        float v = 0;
        // The word is cut off at a # before readFloat sees it, since readFloat knows only blanks
        // as ends. "45#wide" gives 45 and leaves m_p on the #, which atEnd() then takes as the
        // end. With no word left the range is empty and readFloat reports a missing number.
        const char *wordEnd = m_p;
        while (wordEnd < m_end && !isBlank(*wordEnd) && *wordEnd != '#')
            ++wordEnd;
        readFloat(m_line, m_p, wordEnd, v);
        m_p = wordEnd;
        return v;
    }
    int whole(int lowest, int highest, const char *what)
    {
        const std::string_view w = word(what);
        int v = 0;
        // The whole word must be used up, so 12x is refused although 12 was read. An overflowing
        // number sets ec and gets the same message as one outside the range.
        const auto [next, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || next != w.data() + w.size() || v < lowest || v > highest)
            failAt(m_line, QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                               .arg(QLatin1String(what))
                               .arg(lowest)
                               .arg(highest)
                               .arg(shown(w)));
        return v;
    }
    std::uint32_t count(const char *what)
    {
        const std::string_view w = word(what);
        std::uint32_t v = 0;
        const auto [next, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || next != w.data() + w.size())
            failAt(m_line, QStringLiteral("%1 must be a whole number from 0 to 4294967295, not \"%2\"")
                               .arg(QLatin1String(what), shown(w)));
        return v;
    }
    Vec3 vec3()
    {
        // The variables of one declaration are initialised in order, so x, y and z are read as
        // they stand in the text. Function arguments would not promise that.
        const float x = number(), y = number(), z = number();
        return {x, y, z};
    }
    Rgb rgb()
    {
        const float r = number(), g = number(), b = number();
        return {r, g, b};
    }
    // Options that are not known are faults, while parse() skips commands that are not known: a
    // misspelt option cannot pass unnoticed.
    [[noreturn]] void unknownOption(std::string_view option) const
    {
        failAt(m_line, QStringLiteral("unknown option \"%1\"").arg(shown(option)));
    }

private:
    void skipBlanks()
    {
        while (m_p < m_end && isBlank(*m_p))
            ++m_p;
    }
    QString decoded(const QByteArray &bytes) const
    {
        // Stateless makes a character cut off at the end an error as well. hasError() is asked
        // after the conversion to QString, because that conversion is what does the decoding.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = utf8.decode(bytes);
        if (utf8.hasError())
            failAt(m_line, QStringLiteral("a string is not UTF-8"));
        return s;
    }
    int m_line;
    // The next character not yet read; it moves forward only, never beyond m_end.
    const char *m_p;
    const char *m_end;
};

/// The text's lines: LF or CR LF at their ends. Read from a whole text, or
/// from a device a megabyte at a time, so that a large file never sits in
/// memory as a whole; a line stays valid until the next is taken.
class LineSource {
public:
    // The text is not copied and must outlive this object. With no device set, refill() returns
    // false at once.
    explicit LineSource(QByteArrayView text)
        : m_p(text.data()), m_end(text.data() + text.size())
    {
        skipByteOrderMark();
    }
    // size is how many bytes will be asked of the device in total; a negative size counts as none.
    // The first chunk is read here, so a read fault can already be thrown by the constructor.
    LineSource(QIODevice *device, qint64 size)
        : m_device(device), m_deviceLeft(std::max<qint64>(size, 0))
    {
        m_p = m_end = m_buffer.data();
        refill();
        skipByteOrderMark();
    }
    bool next(std::string_view &line)
    {
        // A line may cross chunks, even several, so refill() is repeated until a line feed turns
        // up or the device is done. The search starts again from m_p each time, because refill()
        // moves the unread bytes.
        const void *nl = std::memchr(m_p, '\n', std::size_t(m_end - m_p));
        while (!nl && refill())
            nl = std::memchr(m_p, '\n', std::size_t(m_end - m_p));
        // Nothing left at all: "a\n" gives one line and no empty one after it, while "a\nb" gives
        // two, the last without a line feed.
        if (m_p == m_end)
            return false;
        const char *start = m_p;
        const char *stop = nl ? static_cast<const char *>(nl) : m_end;
        m_p = nl ? stop + 1 : m_end;
        // At most one carriage return is taken off, also from a last line that has no line feed.
        if (stop > start && stop[-1] == '\r')
            --stop;
        line = {start, std::size_t(stop - start)};
        ++m_number;
        return true;
    }
    int number() const { return m_number; }
    // Unread bytes in the buffer plus those still on the device; readPart uses it to limit what a
    // stated count may reserve.
    std::size_t bytesLeft() const { return std::size_t(m_end - m_p) + std::size_t(m_deviceLeft); }

private:
    static constexpr qsizetype kChunk = qsizetype(1) << 20;

    void skipByteOrderMark()
    {
        if (std::string_view(m_p, std::size_t(m_end - m_p)).starts_with("\xEF\xBB\xBF"))
            m_p += 3;
    }
    /// Moves the unread bytes to the buffer's start and reads the next chunk
    /// after them; false at the device's end.
    bool refill()
    {
        if (!m_device || m_deviceLeft == 0)
            return false;
        // The start of a line whose end has not been seen; it must stay in front of the new bytes.
        const qsizetype kept = m_end - m_p;
        const qsizetype wanted = qsizetype(std::min<qint64>(m_deviceLeft, kChunk));
        // With 200 bytes kept and a full chunk of 1048576 wanted, a buffer of 1048576 is too small
        // and becomes 2097152; later refills then fit as long as no more than a chunk is kept. The
        // old buffer stays alive until the copy is made, since m_p points into it.
        if (m_buffer.size() < kept + wanted) {
            QByteArray grown(std::max(kept + wanted, m_buffer.size() * 2), Qt::Uninitialized);
            std::memcpy(grown.data(), m_p, std::size_t(kept));
            m_buffer = std::move(grown);
        } else {
            // memmove, because the kept bytes may overlap the place they move to.
            std::memmove(m_buffer.data(), m_p, std::size_t(kept));
        }
        const qint64 got = m_device->read(m_buffer.data() + kept, wanted);
        // m_deviceLeft says more must come, so getting nothing is a fault, as with a file that
        // became shorter while being read. It is thrown, so that a cut text does not pass for a
        // complete one.
        if (got <= 0)
            throw SnapshotFault{QStringLiteral("line %1: the file cannot be read to its end: %2")
                                    .arg(m_number + 1)
                                    .arg(m_device->errorString())};
        // A read may give less than wanted; the rest stays counted and is fetched by the next
        // call.
        m_deviceLeft -= got;
        m_p = m_buffer.data();
        m_end = m_p + kept + got;
        return true;
    }
    const char *m_p;
    const char *m_end;
    QIODevice *m_device = nullptr;
    QByteArray m_buffer;
    qint64 m_deviceLeft = 0;
    // The number of the line last taken; 0 before the first.
    int m_number = 0;
};

// Builds one snapshot from one source and is used once: parse() moves the result out. A fault at
// any point discards what was read so far, so callers get a whole snapshot or none.
class SnapshotParser {
public:
    explicit SnapshotParser(QByteArrayView text) : m_lines(text) {}
    SnapshotParser(QIODevice *device, qint64 size) : m_lines(device, size) {}

    RaytraceSnapshot parse()
    {
        readVersion();
        std::string_view line;
        while (m_lines.next(line)) {
            WordReader words(m_lines.number(), line);
            // Empty lines and lines with just a comment are skipped here, between commands, but
            // not within a part's vertex and triangle lines.
            if (words.atEnd())
                continue;
            const std::string_view command = words.word("a command");
            if (command == "camera")
                readCamera(words);
            else if (command == "view")
                readView(words);
            else if (command == "background")
                readBackground(words);
            else if (command == "light")
                readLight(words);
            else if (command == "material")
                readMaterial(words);
            else if (command == "part")
                readPart(words);
            else if (command == "v" || command == "f")
                failAt(words.line(), QStringLiteral("a %1 line beyond its part's count")
                                         .arg(command == "v" ? QStringLiteral("vertex") : QStringLiteral("triangle")));
            // Other commands belong to later versions of this one: skipped.
        }
        // Line numbers start at 1, so 0 in m_cameraLine means that no camera line was met.
        if (!m_cameraLine)
            throw SnapshotFault{QStringLiteral("the snapshot has no camera line")};
        return std::move(m_snapshot);
    }

private:
    void readVersion()
    {
        std::string_view line;
        // The very first line must carry the version: a comment or an empty line before it is
        // refused.
        if (!m_lines.next(line))
            throw SnapshotFault{QStringLiteral("line 1: the text is empty, not a ray-tracing snapshot")};
        WordReader words(1, line);
        // atEnd() is asked first because word() would otherwise fail with its own, less helpful
        // message.
        if (words.atEnd() || words.word("qrb") != "qrb")
            failAt(1, QStringLiteral("not a ray-tracing snapshot: \"qrb 1\" is missing"));
        const std::string_view w = words.word("the version");
        int version = 0;
        const auto [next, ec] = std::from_chars(w.data(), w.data() + w.size(), version);
        if (ec != std::errc() || next != w.data() + w.size() || version < 1)
            failAt(1, QStringLiteral("\"%1\" is not a version").arg(shown(w)));
        // A higher version is refused as a whole, whereas unknown commands under an accepted
        // version are skipped.
        if (version > kVersion)
            failAt(1, QStringLiteral("the snapshot is of version %1, written by a newer program").arg(version));
        if (!words.atEnd())
            failAt(1, QStringLiteral("unexpected words after the version"));
    }

    void readCamera(WordReader &words)
    {
        if (m_cameraLine)
            failAt(words.line(), QStringLiteral("a second camera line (the first is line %1)").arg(m_cameraLine));
        m_cameraLine = words.line();
        readCameraOptions(words, m_snapshot.camera, true);
    }

    void readView(WordReader &words)
    {
        SnapshotView view;
        view.name = words.string("the view's name");
        // A view takes no aspect: the word is an unknown option here, and the aspect stays as
        // SnapshotCamera sets it.
        readCameraOptions(words, view.camera, false);
        m_snapshot.views.push_back(std::move(view));
    }

    // Options may come in any order; one given twice keeps its last value, and one left out keeps
    // the value the camera had before. The checks wait until the line is read, since the eye can
    // be compared with the target only when both are settled.
    void readCameraOptions(WordReader &words, SnapshotCamera &c, bool withAspect)
    {
        while (!words.atEnd()) {
            const std::string_view option = words.word("an option");
            if (option == "eye")
                c.eye = words.vec3();
            else if (option == "target")
                c.target = words.vec3();
            else if (option == "up")
                c.up = words.vec3();
            else if (option == "fov")
                c.fovY = words.number();
            else if (option == "aspect" && withAspect)
                c.aspect = words.number();
            else
                words.unknownOption(option);
        }
        // Both bounds are excluded: 0 and 180 are refused. The negated form would also refuse a
        // NaN.
        if (!(c.fovY > 0 && c.fovY < 180))
            failAt(words.line(), QStringLiteral("the vertical angle of view must be above 0 and below 180 degrees, not %1")
                                     .arg(double(c.fovY)));
        if (!(c.aspect > 0))
            failAt(words.line(), QStringLiteral("the aspect must be above 0, not %1").arg(double(c.aspect)));
        if (c.eye == c.target)
            failAt(words.line(), QStringLiteral("the eye and the target are the same point"));
        if (c.up == Vec3{})
            failAt(words.line(), QStringLiteral("the up direction is zero"));
    }

    void readBackground(WordReader &words)
    {
        if (m_backgroundLine)
            failAt(words.line(),
                   QStringLiteral("a second background line (the first is line %1)").arg(m_backgroundLine));
        m_backgroundLine = words.line();
        SnapshotBackground &b = m_snapshot.background;
        while (!words.atEnd()) {
            const std::string_view option = words.word("an option");
            if (option == "colour")
                b.colour = words.rgb();
            else if (option == "picture")
                b.picture = words.string("the picture");
            else if (option == "fit") {
                // The range admits 0 to 2, and 1 is then taken out by hand with a message of its
                // own.
                b.fit = words.whole(0, 2, "fit");
                if (b.fit == 1)
                    failAt(words.line(), QStringLiteral("fit must be 0 or 2, not 1"));
            } else
                words.unknownOption(option);
        }
    }

    void readLight(WordReader &words)
    {
        SnapshotLight light;
        light.name = words.string("the light's name");
        // The type has a fixed place right after the name; the options that follow may come in any
        // order.
        const std::string_view type = words.word("the light's type");
        if (type == "parallel")
            light.type = LightType::Parallel;
        else if (type == "point")
            light.type = LightType::Point;
        else if (type == "spot")
            light.type = LightType::Spot;
        else
            failAt(words.line(), QStringLiteral("unknown light type \"%1\"").arg(shown(type)));
        while (!words.atEnd()) {
            const std::string_view option = words.word("an option");
            if (option == "colour")
                light.colour = words.rgb();
            else if (option == "position")
                light.position = words.vec3();
            else if (option == "direction")
                light.direction = words.vec3();
            else if (option == "spot-angle")
                light.spotAngle = words.number();
            else if (option == "ambient")
                light.ambient = words.number();
            else
                words.unknownOption(option);
        }
        // Checked after the options, because the direction may be given anywhere among them. A
        // point light may have a zero direction; the other two types may not.
        if (light.type != LightType::Point && light.direction == Vec3{})
            failAt(words.line(), QStringLiteral("the light's direction is zero"));
        m_snapshot.lights.push_back(std::move(light));
    }

    void readMaterial(WordReader &words)
    {
        SnapshotMaterial m;
        m.name = words.string("the material's name");
        // A reference, so the colour options below go straight into m before it is moved into the
        // snapshot.
        ColourRecord &c = m.colour;
        while (!words.atEnd()) {
            const std::string_view option = words.word("an option");
            if (option == "colour")
                c.colour = words.rgb();
            else if (option == "ambient")
                c.ambient = words.rgb();
            else if (option == "reflection")
                c.reflection = words.rgb();
            else if (option == "emission")
                c.emission = words.rgb();
            else if (option == "opacity")
                c.opacity = words.number();
            else if (option == "refraction")
                c.refractionIndex = words.number();
            else if (option == "reflectivity")
                c.reflectivity = words.number();
            else if (option == "highlight")
                c.highlight = words.number();
            else if (option == "type")
                c.type = std::int16_t(words.whole(-32768, 32767, "type"));
            else if (option == "padding")
                c.padding = std::int16_t(words.whole(-32768, 32767, "padding"));
            else if (option == "texture")
                m.texture = words.string("the texture");
            else if (option == "flags") {
                m.textureFlags = words.whole(0, TextureInfo::kAllFlags, "flags");
            } else
                words.unknownOption(option);
        }
        // The place in this list is the index that triangles use, so the order of the material
        // lines carries meaning.
        m_snapshot.materials.push_back(std::move(m));
    }

    // Reads the header, then takes exactly as many lines from m_lines as the counts say, so
    // parse() goes on behind the part. Any v or f line it meets there is therefore one too many.
    void readPart(WordReader &words)
    {
        SnapshotMesh mesh;
        mesh.name = words.string("the part's name");
        const int partLine = words.line();
        if (words.word("vertices") != "vertices")
            failAt(partLine, QStringLiteral("usage: part NAME vertices N triangles M [uv]"));
        const std::uint32_t vertices = words.count("the vertex count");
        if (words.atEnd() || words.word("triangles") != "triangles")
            failAt(partLine, QStringLiteral("usage: part NAME vertices N triangles M [uv]"));
        const std::uint32_t triangles = words.count("the triangle count");
        bool uv = false;
        if (!words.atEnd()) {
            if (words.word("uv") != "uv" || !words.atEnd())
                failAt(partLine, QStringLiteral("usage: part NAME vertices N triangles M [uv]"));
            uv = true;
        }

        // The shortest lines are "v 0 0 0 0 0 0" and "f 0 0 0 0" with their
        // line feeds: never more room than the text left can fill.
        const std::size_t left = m_lines.bytesLeft();
        // With texture coordinates a vertex line is at least 1 + 8 * 2 + 1 = 18 bytes, without
        // them 1 + 6 * 2 + 1 = 14. If 1400 bytes are left, a header claiming 4294967295 vertices
        // reserves room for 100. Reserving too little does no harm, as push_back still grows the
        // arrays.
        const std::size_t shortestVertex = uv ? 18 : 14, shortestTriangle = 10;
        const std::size_t vertexRoom = std::min<std::size_t>(vertices, left / shortestVertex);
        mesh.positions.reserve(vertexRoom);
        mesh.normals.reserve(vertexRoom);
        if (uv)
            mesh.uvs.reserve(vertexRoom);
        mesh.triangles.reserve(std::min<std::size_t>(triangles, left / shortestTriangle));

        const QString partName = mesh.name;
        std::string_view line;
        // From the next line on, the words of the header may point at moved bytes, so the counts
        // and the name have been taken out of it before. The lines must follow one another
        // directly: an empty or comment line among them is a fault.
        for (std::uint32_t i = 0; i < vertices; ++i) {
            if (!m_lines.next(line))
                failAt(partLine, QStringLiteral("part \"%1\" has %2 of its %3 vertices before the text ends")
                                     .arg(partName).arg(i).arg(vertices));
            readVertex(mesh, line, uv, i, vertices);
        }
        for (std::uint32_t i = 0; i < triangles; ++i) {
            if (!m_lines.next(line))
                failAt(partLine, QStringLiteral("part \"%1\" has %2 of its %3 triangles before the text ends")
                                     .arg(partName).arg(i).arg(triangles));
            readTriangle(mesh, line, i, triangles);
        }
        // Added once complete; its triangles have by then been checked against its vertices and
        // the materials so far.
        m_snapshot.meshes.push_back(std::move(mesh));
    }

    void readVertex(SnapshotMesh &mesh, std::string_view line, bool uv, std::uint32_t i, std::uint32_t count)
    {
        const int n = m_lines.number();
        const char *p = line.data(), *end = p + line.size();
        // The length is tested first so that p[1] exists, and the blank after the letter keeps
        // words that merely start with v out.
        if (line.size() < 2 || p[0] != 'v' || !isBlank(p[1]))
            failAt(n, QStringLiteral("vertex %1 of %2 expected (\"v X Y Z NX NY NZ%3\")")
                          .arg(i + 1)
                          .arg(count)
                          .arg(uv ? QStringLiteral(" U V") : QString()));
        float f[8];
        p += 1;
        const int numbers = uv ? 8 : 6;
        // Each call continues where the last one stopped, and readFloat skips the blanks between.
        // Without texture coordinates f[6] and f[7] are never set and must not be read.
        for (int k = 0; k < numbers; ++k)
            p = readFloat(n, p, end, f[k]);
        expectLineEnd(n, p, end);
        mesh.positions.push_back({f[0], f[1], f[2]});
        mesh.normals.push_back({f[3], f[4], f[5]});
        if (uv)
            mesh.uvs.push_back({f[6], f[7]});
    }

    void readTriangle(SnapshotMesh &mesh, std::string_view line, std::uint32_t i, std::uint32_t count)
    {
        const int n = m_lines.number();
        const char *p = line.data(), *end = p + line.size();
        if (line.size() < 2 || p[0] != 'f' || !isBlank(p[1]))
            failAt(n, QStringLiteral("triangle %1 of %2 expected (\"f A B C MATERIAL\")").arg(i + 1).arg(count));
        SnapshotMesh::Triangle t;
        p += 1;
        for (int k = 0; k < 3; ++k) {
            p = readIndex(n, p, end, t.v[std::size_t(k)]);
            // The part's vertices have all been read by now, so this size is the count from the
            // header. With 3 vertices the indices 0 to 2 pass and 3 is refused.
            if (t.v[std::size_t(k)] >= mesh.positions.size())
                failAt(n, QStringLiteral("vertex %1 is out of range: the part has %2 vertices")
                              .arg(t.v[std::size_t(k)])
                              .arg(mesh.positions.size()));
        }
        p = readIndex(n, p, end, t.material);
        // Compared with the materials read so far, not with those of the whole text: a part placed
        // before its material fails, as does any triangle in a snapshot without materials.
        if (t.material >= m_snapshot.materials.size())
            failAt(n, QStringLiteral("material %1 is out of range: %2 materials come before it")
                          .arg(t.material)
                          .arg(m_snapshot.materials.size()));
        expectLineEnd(n, p, end);
        mesh.triangles.push_back(t);
    }

    LineSource m_lines;
    RaytraceSnapshot m_snapshot;
    // The lines where the camera and the background were found, 0 until then; they detect a second
    // one and name the first in the message.
    int m_cameraLine = 0;
    int m_backgroundLine = 0;
};

} // namespace

// The option words here must match those the parser compares with. Materials go out before the
// parts, as readTriangle demands. Called with either kind of writer, it leaves finish() or take()
// to its caller.
void writeSnapshot(SnapshotWriter &w, const RaytraceSnapshot &snapshot)
{
    w.command("qrb");
    w.whole(kVersion);
    w.endLine();

    const SnapshotCamera &c = snapshot.camera;
    w.command("camera");
    w.word("eye");
    w.vec3(c.eye);
    w.word("target");
    w.vec3(c.target);
    w.word("up");
    w.vec3(c.up);
    w.word("fov");
    w.number(c.fovY);
    w.word("aspect");
    w.number(c.aspect);
    w.endLine();

    // No aspect is written for a view, because readView would refuse the word.
    for (const SnapshotView &v : snapshot.views) {
        w.command("view");
        w.quoted(v.name);
        w.word("eye");
        w.vec3(v.camera.eye);
        w.word("target");
        w.vec3(v.camera.target);
        w.word("up");
        w.vec3(v.camera.up);
        w.word("fov");
        w.number(v.camera.fovY);
        w.endLine();
    }

    const SnapshotBackground &b = snapshot.background;
    w.command("background");
    w.word("colour");
    w.rgb(b.colour);
    // Left out when there is none; the reader then keeps the background's starting value.
    if (!b.picture.isEmpty()) {
        w.word("picture");
        w.quoted(b.picture);
    }
    w.word("fit");
    w.whole(b.fit);
    w.endLine();

    for (const SnapshotLight &l : snapshot.lights) {
        w.command("light");
        w.quoted(l.name);
        w.word(lightTypeWord(l.type));
        w.word("colour");
        w.rgb(l.colour);
        w.word("position");
        w.vec3(l.position);
        w.word("direction");
        w.vec3(l.direction);
        w.word("spot-angle");
        w.number(l.spotAngle);
        w.word("ambient");
        w.number(l.ambient);
        w.endLine();
    }

    for (const SnapshotMaterial &m : snapshot.materials) {
        const ColourRecord &r = m.colour;
        w.command("material");
        w.quoted(m.name);
        w.word("colour");
        w.rgb(r.colour);
        w.word("ambient");
        w.rgb(r.ambient);
        w.word("reflection");
        w.rgb(r.reflection);
        w.word("emission");
        w.rgb(r.emission);
        w.word("opacity");
        w.number(r.opacity);
        w.word("refraction");
        w.number(r.refractionIndex);
        w.word("reflectivity");
        w.number(r.reflectivity);
        w.word("highlight");
        w.number(r.highlight);
        w.word("type");
        w.whole(r.type);
        if (r.padding != 0) {
            w.word("padding");
            w.whole(r.padding);
        }
        if (!m.texture.isEmpty()) {
            w.word("texture");
            w.quoted(m.texture);
        }
        w.word("flags");
        w.whole(m.textureFlags);
        w.endLine();
    }

    for (const SnapshotMesh &mesh : snapshot.meshes)
        writeMesh(w, mesh);
}

QByteArray formatRaytraceSnapshot(const RaytraceSnapshot &snapshot)
{
    // Room for the longest text the parts can take, set aside once: the
    // pages the text does not reach are never touched.
    std::size_t longest = 0;
    for (const SnapshotMesh &mesh : snapshot.meshes)
        longest += longestMeshText(mesh);
    SnapshotWriter w;
    // The extra 64 KiB is for what longestMeshText does not count: the camera, views, lights,
    // materials and part headers. Should they need more, the writer's array simply grows.
    w.reserve(longest + 65536);
    writeSnapshot(w, snapshot);
    return w.take();
}

bool writeRaytraceSnapshot(const RaytraceSnapshot &snapshot, const QString &path, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place of path on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    SnapshotWriter w(&file);
    writeSnapshot(w, snapshot);
    // finish() comes first, since it writes the last partial buffer; if it fails, commit() is not
    // called and the incomplete text does not replace the old file.
    if (!w.finish() || !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

namespace {

// Takes the arguments of either SnapshotParser constructor. Other kinds of exception pass through;
// error may be null, in which case the reason is dropped.
template<typename... Source>
std::optional<RaytraceSnapshot> parsed(QString *error, Source... source)
{
    try {
        // The parser is constructed inside the try because its constructor already reads from a
        // device and can throw.
        return SnapshotParser(source...).parse();
    } catch (const SnapshotFault &fault) {
        if (error)
            *error = fault.message;
    } catch (const std::bad_alloc &) {
        if (error)
            *error = QStringLiteral("not enough memory to read the snapshot");
    }
    return std::nullopt;
}

} // namespace

std::optional<RaytraceSnapshot> parseRaytraceSnapshot(QByteArrayView text, QString *error)
{
    // The text is read in place and has to last just for this call: names are decoded into strings
    // of their own.
    return parsed(error, text);
}

std::optional<RaytraceSnapshot> readRaytraceSnapshot(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // The file's size is taken once, here; bytes added to it afterwards are not read.
    std::optional<RaytraceSnapshot> snapshot = parsed(error, static_cast<QIODevice *>(&file), file.size());
    // Faults from the text name a line but no file, so the path is put in front. The message for a
    // file that cannot be opened has the path already and has returned above.
    if (!snapshot && error)
        *error = path + QStringLiteral(": ") + *error;
    return snapshot;
}

} // namespace qv
