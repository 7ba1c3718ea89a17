#pragma once
// Little-endian byte writing and bounds-checked reading for the engine's
// files, and the CRC-32 that guards each chunk.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace qv {

/// CRC-32 (IEEE 802.3, as zlib and PNG compute it). `crc` continues a
/// previous result, so data may be fed in pieces.
std::uint32_t crc32(const void *data, std::size_t size, std::uint32_t crc = 0);
/// The same CRC-32, of a large block in pieces on a few threads.
std::uint32_t crc32OnThreads(const void *data, std::size_t size);

/// Appends little-endian values to a byte array.
class ByteWriter {
public:
    explicit ByteWriter(QByteArray &out) : m_out(out) {}

    void u8(std::uint8_t v) { m_out.append(char(v)); }
    void i16(std::int16_t v) { put(std::uint16_t(v)); }
    void u32(std::uint32_t v) { put(v); }
    void i32(std::int32_t v) { put(std::uint32_t(v)); }
    void f32(float v) { put(std::bit_cast<std::uint32_t>(v)); }
    void f64(double v) { put(std::bit_cast<std::uint64_t>(v)); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    void bytes(const void *data, std::size_t size)
    {
        m_out.append(static_cast<const char *>(data), qsizetype(size));
    }
    /// u32 byte length, then the UTF-8 bytes.
    void string(const QString &s);
    /// Values made of 32-bit words only (floats, Vec3, uint32...), without a count.
    template <class T>
    void words(const std::vector<T> &values)
    {
        static_assert(sizeof(T) % 4 == 0 && std::is_trivially_copyable_v<T>);
        if constexpr (std::endian::native == std::endian::little) {
            bytes(values.data(), values.size() * sizeof(T));
        } else {
            const auto *w = reinterpret_cast<const std::uint32_t *>(values.data());
            for (std::size_t i = 0; i < values.size() * sizeof(T) / 4; ++i)
                u32(w[i]);
        }
    }
    /// Overwrites a u32 written earlier at `pos`.
    void patchU32(qsizetype pos, std::uint32_t v);
    qsizetype size() const { return m_out.size(); }

private:
    template <class U>
    void put(U v)
    {
        char b[sizeof(U)];
        for (std::size_t i = 0; i < sizeof(U); ++i)
            b[i] = char((v >> (8 * i)) & 0xff);
        m_out.append(b, qsizetype(sizeof(U)));
    }
    QByteArray &m_out;
};

/// Reads little-endian values from a byte range. Every read is checked
/// against the bytes left; the first failed read makes the reader fail, and
/// from then on every read gives zero.
class ByteReader {
public:
    ByteReader(const char *data, std::size_t size) : m_data(data), m_size(size) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_size; }
    std::size_t remaining() const { return m_size - m_pos; }
    std::size_t position() const { return m_pos; }
    void fail() { m_ok = false; m_pos = m_size; }

    std::uint8_t u8() { std::uint8_t v = 0; take(&v, 1); return v; }
    std::int16_t i16() { return std::int16_t(get<std::uint16_t>()); }
    std::uint32_t u32() { return get<std::uint32_t>(); }
    std::int32_t i32() { return std::int32_t(get<std::uint32_t>()); }
    float f32() { return std::bit_cast<float>(get<std::uint32_t>()); }
    double f64() { return std::bit_cast<double>(get<std::uint64_t>()); }
    /// A byte that must be 0 or 1.
    bool boolean();
    QString string();
    /// A pointer to the next `size` bytes, skipping them; nullptr when short.
    const char *skip(std::size_t size);
    /// True when `count` items of `itemSize` bytes can still follow; use
    /// before reserving room for a count read from the data.
    bool canHold(std::uint64_t count, std::size_t itemSize) const
    {
        return m_ok && itemSize > 0 && count <= remaining() / itemSize;
    }
    /// Reads `count` values made of 32-bit words (see ByteWriter::words).
    template <class T>
    bool words(std::vector<T> &out, std::uint64_t count)
    {
        static_assert(sizeof(T) % 4 == 0 && std::is_trivially_copyable_v<T>);
        if (!canHold(count, sizeof(T))) {
            fail();
            return false;
        }
        // Copied through a small buffer and appended, so the vector's room is
        // filled once instead of being zeroed first: meshes are most of a
        // document's bytes.
        out.clear();
        out.reserve(std::size_t(count));
        const char *src = skip(std::size_t(count) * sizeof(T));
        constexpr std::size_t kChunk = 4096 / sizeof(T);
        alignas(T) unsigned char chunk[kChunk * sizeof(T)];
        for (std::size_t done = 0; done < count;) {
            const std::size_t n = std::min<std::size_t>(kChunk, std::size_t(count) - done);
            std::memcpy(chunk, src + done * sizeof(T), n * sizeof(T));
            const T *first = std::launder(reinterpret_cast<const T *>(chunk));
            out.insert(out.end(), first, first + n);
            done += n;
        }
        if constexpr (std::endian::native != std::endian::little) {
            auto *w = reinterpret_cast<std::uint32_t *>(out.data());
            for (std::size_t i = 0; i < std::size_t(count) * sizeof(T) / 4; ++i)
                w[i] = (w[i] >> 24) | ((w[i] >> 8) & 0xff00u) | ((w[i] << 8) & 0xff0000u) | (w[i] << 24);
        }
        return true;
    }

private:
    bool take(void *dst, std::size_t n)
    {
        if (!m_ok || n > remaining()) {
            fail();
            std::memset(dst, 0, n);
            return false;
        }
        std::memcpy(dst, m_data + m_pos, n);
        m_pos += n;
        return true;
    }
    template <class U>
    U get()
    {
        unsigned char b[sizeof(U)];
        if (!take(b, sizeof(U)))
            return 0;
        U v = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i)
            v |= U(b[i]) << (8 * i);
        return v;
    }

    const char *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace qv
