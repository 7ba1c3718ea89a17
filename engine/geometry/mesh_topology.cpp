#include "mesh_topology.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qv {

namespace {

constexpr std::uint32_t kNone = ~0u;

std::uint64_t mixed(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

/// Equal positions numbered alike: an open-addressing table of the
/// positions' bit patterns (-0 taken as +0).
class PositionNumbers {
public:
    explicit PositionNumbers(std::size_t most)
        : m_mask(std::bit_ceil(std::max<std::size_t>(most * 2, 16)) - 1), m_slots(m_mask + 1)
    {
    }
    std::uint32_t numberOf(const Vec3 &p)
    {
        const float v[3] = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
        Slot key;
        std::memcpy(key.bits, v, sizeof v);
        const std::uint64_t h = mixed((std::uint64_t(key.bits[0]) << 32 | key.bits[1]) ^ mixed(key.bits[2]));
        for (std::size_t i = h & m_mask;; i = (i + 1) & m_mask) {
            Slot &s = m_slots[i];
            if (s.number == kNone) {
                std::copy(key.bits, key.bits + 3, s.bits);
                s.number = m_count++;
                return s.number;
            }
            if (std::equal(key.bits, key.bits + 3, s.bits))
                return s.number;
        }
    }

private:
    struct Slot {
        std::uint32_t bits[3];
        std::uint32_t number = kNone;
    };
    std::size_t m_mask;
    std::vector<Slot> m_slots;
    std::uint32_t m_count = 0;
};

/// Directed edges (a, b) as a << 32 | b in an open-addressing set.
class EdgeSet {
public:
    explicit EdgeSet(std::size_t most)
        : m_mask(std::bit_ceil(std::max<std::size_t>(most * 2, 16)) - 1), m_slots(m_mask + 1, kEmpty)
    {
    }
    /// False when the edge was there already.
    bool insert(std::uint64_t edge)
    {
        for (std::size_t i = mixed(edge) & m_mask;; i = (i + 1) & m_mask) {
            if (m_slots[i] == kEmpty) {
                m_slots[i] = edge;
                return true;
            }
            if (m_slots[i] == edge)
                return false;
        }
    }
    bool contains(std::uint64_t edge) const
    {
        for (std::size_t i = mixed(edge) & m_mask;; i = (i + 1) & m_mask) {
            if (m_slots[i] == kEmpty)
                return false;
            if (m_slots[i] == edge)
                return true;
        }
    }
    const std::vector<std::uint64_t> &slots() const { return m_slots; }
    static constexpr std::uint64_t kEmpty = ~0ull; ///< never an edge: its ends would be equal

private:
    std::size_t m_mask;
    std::vector<std::uint64_t> m_slots;
};

} // namespace

bool enclosesSolidOutward(const Mesh &mesh, std::size_t firstTriangle, std::size_t endTriangle)
{
    endTriangle = std::min(endTriangle, mesh.triangleCount());
    if (firstTriangle >= endTriangle || endTriangle - firstTriangle > kMostSolidTriangles)
        return false;
    const std::uint32_t *begin = mesh.indices.data() + firstTriangle * 3;
    const std::uint32_t *end = mesh.indices.data() + endTriangle * 3;
    const auto extremes = std::minmax_element(begin, end);
    const std::uint32_t lowest = *extremes.first, highest = *extremes.second;
    if (highest >= mesh.positions.size())
        return false;
    // Corners by position: the vertices of the range, numbered once each.
    std::vector<std::uint32_t> number(std::size_t(highest - lowest) + 1, kNone);
    PositionNumbers positions(number.size());
    const auto numberOf = [&](std::uint32_t vertex) {
        std::uint32_t &n = number[vertex - lowest];
        if (n == kNone)
            n = positions.numberOf(mesh.positions[vertex]);
        return n;
    };
    EdgeSet edges((endTriangle - firstTriangle) * 3);
    double volume = 0;
    bool any = false;
    for (const std::uint32_t *v = begin; v != end; v += 3) {
        const std::uint64_t a = numberOf(v[0]), b = numberOf(v[1]), c = numberOf(v[2]);
        if (a == b || b == c || c == a)
            continue; // no area: passed over
        // An edge met twice the same way: faces wound against each other,
        // or more than two faces on one edge.
        if (!edges.insert(a << 32 | b) || !edges.insert(b << 32 | c) || !edges.insert(c << 32 | a))
            return false;
        any = true;
        const Vec3 &p = mesh.positions[v[0]], &q = mesh.positions[v[1]], &r = mesh.positions[v[2]];
        volume += double(p.x) * (double(q.y) * r.z - double(q.z) * r.y)
                  - double(p.y) * (double(q.x) * r.z - double(q.z) * r.x)
                  + double(p.z) * (double(q.x) * r.y - double(q.y) * r.x);
    }
    if (!any || !(volume > 0))
        return false;
    // Every edge met once the other way too: no opening.
    for (const std::uint64_t e : edges.slots())
        if (e != EdgeSet::kEmpty && !edges.contains(e << 32 | e >> 32))
            return false;
    return true;
}

} // namespace qv
