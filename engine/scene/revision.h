#pragma once

#include <cstdint>

namespace qv {

/// A number never handed out before in this process: caches key on it.
std::uint64_t nextRevision();

/// Tells an object from another that later took its index: a number no
/// other object of the process has. It travels with moves and never with
/// copies (a copy, constructed or assigned, is another object and gets a
/// new one).
class UniqueId {
public:
    UniqueId() : m_value(nextRevision()) {}
    UniqueId(const UniqueId &) : UniqueId() {}
    UniqueId(UniqueId &&) noexcept = default;
    UniqueId &operator=(const UniqueId &)
    {
        m_value = nextRevision();
        return *this;
    }
    UniqueId &operator=(UniqueId &&) noexcept = default;

    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value;
};

} // namespace qv
