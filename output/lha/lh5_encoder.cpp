#include "output/lha/lh5_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

namespace sora::lha {

namespace {

// The method's constants: a window of 2^13 bytes, matches of 3 to 256 bytes.
constexpr int WindowBits = 13;
constexpr int WindowSize = 1 << WindowBits;
constexpr int MinMatch = 3;
constexpr int MaxMatch = 256;
// The farthest match kept: one short of the window, so that no decoder's
// ring buffer is asked for a byte it may already have overwritten.
constexpr int MaxDistance = WindowSize - 1;

// The three code tables of a block: literals and match lengths (C), match
// distances by their bit count (P), and the code lengths of C (T).
constexpr int CodeCount = 256 + MaxMatch - MinMatch + 1; // 510
constexpr int CodeCountBits = 9;
constexpr int DistanceCodeCount = WindowBits + 1; // 14
constexpr int DistanceCountBits = 4;
constexpr int LengthCodeCount = 19; // 0..2 runs of zero lengths, 3..18 lengths 1..16
constexpr int LengthCountBits = 5;
constexpr int MaxCodeLength = 16;
// The entry of the T table after which a 2-bit count of zero lengths follows.
constexpr int LengthTableSkipAfter = 3;

// Codes per block: a block's count is a 16-bit field; this size keeps the
// tables' cost small against the block and still follows changes in the data.
constexpr int BlockCodes = 32768;

// Matching: hash chains over 3-byte prefixes, walked to a bounded depth.
constexpr int HashBits = 15;
constexpr int ChainDepth = 48;
constexpr int GoodEnough = 64;  // a match this long ends the search
constexpr int LazyBelow = 32;   // shorter matches are checked against the next position's

constexpr std::array<quint16, 256> MakeCrcTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
        table[i] = quint16(c);
    }
    return table;
}
constexpr std::array<quint16, 256> CrcTable = MakeCrcTable();

/// One code of the stream: a literal byte (code < 256), or a match of
/// length code - 253 at distance offset + 1.
struct Token {
    quint16 code;
    quint16 offset;
};

/// Bits written most significant first.
class BitWriter {
public:
    explicit BitWriter(QByteArray &out) : m_out(out) {}
    void put(int count, quint32 value)
    {
        if (count == 0)
            return;
        m_acc = (m_acc << count) | (value & ((quint64(1) << count) - 1));
        m_bits += count;
        while (m_bits >= 8) {
            m_bits -= 8;
            m_out.append(char(quint8(m_acc >> m_bits)));
        }
    }
    void flush()
    {
        if (m_bits > 0)
            m_out.append(char(quint8(m_acc << (8 - m_bits))));
        m_bits = 0;
        m_acc = 0;
    }

private:
    QByteArray &m_out;
    quint64 m_acc = 0;
    int m_bits = 0;
};

/// Huffman code lengths of at most MaxCodeLength for the symbols with a
/// non-zero frequency; zero for the others. A table with fewer than two
/// used symbols gets no lengths (the caller writes its single-code form).
std::vector<quint8> CodeLengths(std::vector<quint32> freq)
{
    const int n = int(freq.size());
    std::vector<quint8> lengths(size_t(n), 0);
    int used = 0;
    for (quint32 f : freq)
        used += f != 0;
    if (used < 2)
        return lengths;
    for (;;) {
        // Leaves 0..n-1, inner nodes after them; parent links give depths.
        std::vector<int> parent(size_t(2 * n), -1);
        using Item = std::pair<quint64, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
        for (int s = 0; s < n; ++s)
            if (freq[size_t(s)])
                queue.push({freq[size_t(s)], s});
        int next = n;
        while (queue.size() > 1) {
            const Item a = queue.top();
            queue.pop();
            const Item b = queue.top();
            queue.pop();
            parent[size_t(a.second)] = next;
            parent[size_t(b.second)] = next;
            queue.push({a.first + b.first, next});
            ++next;
        }
        std::vector<int> depth(size_t(next), 0);
        for (int node = next - 2; node >= 0; --node)
            if (parent[size_t(node)] >= 0)
                depth[size_t(node)] = depth[size_t(parent[size_t(node)])] + 1;
        int deepest = 0;
        for (int s = 0; s < n; ++s)
            if (freq[size_t(s)])
                deepest = std::max(deepest, depth[size_t(s)]);
        if (deepest <= MaxCodeLength) {
            for (int s = 0; s < n; ++s)
                lengths[size_t(s)] = freq[size_t(s)] ? quint8(depth[size_t(s)]) : 0;
            return lengths;
        }
        // Too deep: flatten the frequencies and build again. Every used
        // symbol keeps a frequency of at least one, so this ends at the
        // latest with equal frequencies (a depth of 9 for 510 symbols).
        for (quint32 &f : freq)
            if (f)
                f = (f + 1) / 2;
    }
}

/// The canonical codes of `lengths`: shorter codes first, and within one
/// length by symbol order.
std::vector<quint16> CanonicalCodes(const std::vector<quint8> &lengths)
{
    std::array<int, MaxCodeLength + 2> count{};
    for (quint8 l : lengths)
        ++count[l];
    count[0] = 0;
    std::array<quint32, MaxCodeLength + 2> next{};
    quint32 code = 0;
    for (int l = 1; l <= MaxCodeLength; ++l) {
        code = (code + quint32(count[size_t(l - 1)])) << 1;
        next[size_t(l)] = code;
    }
    std::vector<quint16> codes(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s])
            codes[s] = quint16(next[lengths[s]]++);
    return codes;
}

/// One code table ready to write with: lengths and codes, or the one symbol
/// every code of the block uses (then no bits are written per code).
struct CodeTable {
    std::vector<quint8> lengths;
    std::vector<quint16> codes;
    int single = -1;

    static CodeTable fromFrequencies(const std::vector<quint32> &freq)
    {
        CodeTable table;
        int used = 0, last = 0;
        for (size_t s = 0; s < freq.size(); ++s)
            if (freq[s]) {
                ++used;
                last = int(s);
            }
        if (used < 2) {
            table.single = used ? last : 0;
            table.lengths.assign(freq.size(), 0);
            table.codes.assign(freq.size(), 0);
            return table;
        }
        table.lengths = CodeLengths(freq);
        table.codes = CanonicalCodes(table.lengths);
        return table;
    }
    void put(BitWriter &bits, int symbol) const
    {
        if (single < 0)
            bits.put(lengths[size_t(symbol)], codes[size_t(symbol)]);
    }
};

/// The number of entries of `lengths` up to its last non-zero one.
int UsedCount(const std::vector<quint8> &lengths)
{
    int n = int(lengths.size());
    while (n > 0 && lengths[size_t(n - 1)] == 0)
        --n;
    return n;
}

/// Writes the lengths of a T or P table: a count, then each length in three
/// bits, lengths from 7 up as 7 followed by one 1-bit per step above 7 and a
/// 0-bit. With `skipAfter`, a 2-bit count of zero lengths to pass over
/// follows the entry of that number.
void PutSmallTable(BitWriter &bits, const CodeTable &table, int countBits, int skipAfter)
{
    if (table.single >= 0) {
        bits.put(countBits, 0);
        bits.put(countBits, quint32(table.single));
        return;
    }
    int n = UsedCount(table.lengths);
    // With exactly three entries before the skip count, decoders differ on
    // whether the count follows; a fourth (zero) entry makes it follow in all.
    if (skipAfter > 0 && n == skipAfter)
        ++n;
    bits.put(countBits, quint32(n));
    int i = 0;
    while (i < n) {
        const int length = table.lengths[size_t(i++)];
        if (length < 7)
            bits.put(3, quint32(length));
        else
            bits.put(length - 3, ((1u << (length - 3)) - 2u)); // 111, ones, then 0
        if (i == skipAfter) {
            int zeros = 0;
            while (zeros < 3 && i + zeros < n && table.lengths[size_t(i + zeros)] == 0)
                ++zeros;
            bits.put(2, quint32(zeros));
            i += zeros;
        }
    }
}

/// Walks the C table's lengths as the T codes that carry them: zero runs as
/// T 0 (one zero), T 1 with 4 bits (3..18 zeros) or T 2 with 9 bits (20 and
/// more), any other length L as T L+2. `put(tSymbol, extraBits, extraValue)`.
template<typename Visit>
void WalkCodeLengths(const std::vector<quint8> &lengths, Visit put)
{
    const int n = UsedCount(lengths);
    int i = 0;
    while (i < n) {
        const int length = lengths[size_t(i++)];
        if (length != 0) {
            put(length + 2, 0, 0);
            continue;
        }
        int run = 1;
        while (i < n && lengths[size_t(i)] == 0) {
            ++run;
            ++i;
        }
        if (run <= 2) {
            for (int k = 0; k < run; ++k)
                put(0, 0, 0);
        } else if (run <= 18) {
            put(1, 4, run - 3);
        } else if (run == 19) {
            put(0, 0, 0);
            put(1, 4, 15);
        } else {
            put(2, CodeCountBits, run - 20);
        }
    }
}

/// Writes one block of tokens.
void PutBlock(BitWriter &bits, const Token *tokens, int count)
{
    std::vector<quint32> codeFreq(CodeCount, 0), distanceFreq(DistanceCodeCount, 0);
    for (int k = 0; k < count; ++k) {
        const Token &t = tokens[k];
        ++codeFreq[t.code];
        if (t.code >= 256)
            ++distanceFreq[size_t(std::bit_width(unsigned(t.offset)))];
    }
    const CodeTable codes = CodeTable::fromFrequencies(codeFreq);
    const CodeTable distances = CodeTable::fromFrequencies(distanceFreq);

    bits.put(16, quint32(count));
    if (codes.single >= 0) {
        bits.put(LengthCountBits, 0);
        bits.put(LengthCountBits, 0);
        bits.put(CodeCountBits, 0);
        bits.put(CodeCountBits, quint32(codes.single));
    } else {
        std::vector<quint32> lengthFreq(LengthCodeCount, 0);
        WalkCodeLengths(codes.lengths, [&](int symbol, int, int) { ++lengthFreq[size_t(symbol)]; });
        const CodeTable lengthCodes = CodeTable::fromFrequencies(lengthFreq);
        PutSmallTable(bits, lengthCodes, LengthCountBits, LengthTableSkipAfter);
        bits.put(CodeCountBits, quint32(UsedCount(codes.lengths)));
        WalkCodeLengths(codes.lengths, [&](int symbol, int extraBits, int extra) {
            lengthCodes.put(bits, symbol);
            bits.put(extraBits, quint32(extra));
        });
    }
    PutSmallTable(bits, distances, DistanceCountBits, -1);

    for (int k = 0; k < count; ++k) {
        const Token &t = tokens[k];
        codes.put(bits, t.code);
        if (t.code < 256)
            continue;
        const int width = std::bit_width(unsigned(t.offset));
        distances.put(bits, width);
        if (width > 1)
            bits.put(width - 1, t.offset & ((1u << (width - 1)) - 1));
    }
}

/// Finds matches over the whole input with hash chains.
class Matcher {
public:
    explicit Matcher(QByteArrayView data)
        : m_data(reinterpret_cast<const quint8 *>(data.data())), m_size(int(data.size())),
          m_head(size_t(1) << HashBits, -1), m_prev(WindowSize, -1)
    {
    }

    /// Enters position `pos` into the chains (needs three bytes from it).
    void insert(int pos)
    {
        if (pos + MinMatch > m_size)
            return;
        const quint32 h = hash(pos);
        m_prev[size_t(pos & (WindowSize - 1))] = m_head[h];
        m_head[h] = pos;
    }

    /// The longest earlier match at `pos` (not yet inserted): length 0 when none.
    std::pair<int, int> longest(int pos) const
    {
        const int limit = std::min(MaxMatch, m_size - pos);
        if (limit < MinMatch)
            return {0, 0};
        int bestLength = 0, bestDistance = 0;
        int candidate = m_head[hash(pos)];
        const quint8 *here = m_data + pos;
        for (int depth = 0; depth < ChainDepth && candidate >= 0; ++depth) {
            const int distance = pos - candidate;
            if (distance > MaxDistance)
                break;
            const quint8 *there = m_data + candidate;
            if (there[bestLength] == here[bestLength] && there[0] == here[0]) {
                int length = 0;
                while (length < limit && there[length] == here[length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length >= GoodEnough || length == limit)
                        break;
                }
            }
            const int older = m_prev[size_t(candidate & (WindowSize - 1))];
            if (older >= candidate)
                break; // the slot was reused by a newer position
            candidate = older;
        }
        if (bestLength < MinMatch)
            return {0, 0};
        return {bestLength, bestDistance};
    }

private:
    quint32 hash(int pos) const
    {
        const quint32 v = quint32(m_data[pos]) | quint32(m_data[pos + 1]) << 8 | quint32(m_data[pos + 2]) << 16;
        return (v * 2654435761u) >> (32 - HashBits);
    }

    const quint8 *m_data;
    int m_size;
    std::vector<int> m_head;
    std::vector<int> m_prev;
};

} // namespace

quint16 Crc16(QByteArrayView data, quint16 crc)
{
    for (const char c : data)
        crc = quint16((crc >> 8) ^ CrcTable[(crc ^ quint8(c)) & 0xFF]);
    return crc;
}

QByteArray EncodeLh5(QByteArrayView data)
{
    QByteArray out;
    if (data.isEmpty())
        return out;
    out.reserve(qsizetype(data.size() / 2 + 64));
    BitWriter bits(out);
    Matcher matcher(data);
    const auto *bytes = reinterpret_cast<const quint8 *>(data.data());
    const int size = int(data.size());

    std::vector<Token> block;
    block.reserve(BlockCodes);
    auto add = [&](Token token) {
        block.push_back(token);
        if (int(block.size()) == BlockCodes) {
            PutBlock(bits, block.data(), int(block.size()));
            block.clear();
        }
    };

    int pos = 0;
    std::pair<int, int> match = matcher.longest(0);
    while (pos < size) {
        if (match.first >= MinMatch && match.first < LazyBelow && pos + 1 < size) {
            // One step of lazy matching: a longer match at the next byte wins.
            matcher.insert(pos);
            const std::pair<int, int> following = matcher.longest(pos + 1);
            if (following.first > match.first) {
                add({quint16(bytes[pos]), 0});
                ++pos;
                match = following;
                continue;
            }
            add({quint16(256 + match.first - MinMatch), quint16(match.second - 1)});
            for (int k = 1; k < match.first; ++k)
                matcher.insert(pos + k);
            pos += match.first;
        } else if (match.first >= MinMatch) {
            add({quint16(256 + match.first - MinMatch), quint16(match.second - 1)});
            for (int k = 0; k < match.first; ++k)
                matcher.insert(pos + k);
            pos += match.first;
        } else {
            add({quint16(bytes[pos]), 0});
            matcher.insert(pos);
            ++pos;
        }
        if (pos < size)
            match = matcher.longest(pos);
    }
    if (!block.empty())
        PutBlock(bits, block.data(), int(block.size()));
    bits.flush();
    return out;
}

} // namespace sora::lha
