#pragma once
// A 64-bit number folded from values (FNV-1a over their bytes): the stamps
// and keys by which a pane tells whether what it shows has changed.

#include "geometry/vec.h"
#include "scene/records.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qv {

class ValueHash {
public:
    template <typename T> ValueHash &add(const T &value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) {
            m_hash ^= b;
            m_hash *= 1099511628211ull;
        }
        return *this;
    }
    ValueHash &add(const Vec3 &v) { return add(v.x).add(v.y).add(v.z); }
    ValueHash &add(const Rgb &c) { return add(c.r).add(c.g).add(c.b); }
    ValueHash &add(const QString &text) { return add(qHash(text)).add(text.size()); }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

} // namespace qv
