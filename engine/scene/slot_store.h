#pragma once
// One typed store per object kind: allocation with reuse of freed indexes,
// "is this index alive", and enumeration in index order (Top/Next).
//
// A slot is free, alive, or reserved: a reserved slot keeps its object out
// of use (not alive, skipped by first/next/forEach/count, not reused by add)
// until it is revived at the same index or released. Deleted objects that
// may come back hold their indexes this way.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

template <class T>
class SlotStore {
public:
    /// Stores `value` in the lowest free slot and returns its index.
    int add(T value)
    {
        for (int i = m_firstFree; i < int(m_slots.size()); ++i) {
            if (!m_slots[i] && !reserved(i)) {
                m_slots[i] = std::move(value);
                m_firstFree = i + 1;
                ++m_count;
                return i;
            }
        }
        m_slots.emplace_back(std::move(value));
        m_firstFree = int(m_slots.size());
        ++m_count;
        return int(m_slots.size()) - 1;
    }

    /// Stores `value` at `index` (used when loading a file that fixes the indexes).
    void put(int index, T value)
    {
        if (index >= int(m_slots.size()))
            m_slots.resize(index + 1);
        if (!m_slots[index])
            ++m_count;
        m_reserved.erase(index);
        m_slots[index] = std::move(value);
    }

    bool alive(int index) const
    {
        return index >= 0 && index < int(m_slots.size()) && m_slots[index].has_value();
    }
    /// The object at `index`, or nullptr when the index is not alive.
    T *get(int index) { return alive(index) ? &*m_slots[index] : nullptr; }
    const T *get(int index) const { return alive(index) ? &*m_slots[index] : nullptr; }

    /// Frees the slot; returns false when it was not alive.
    bool remove(int index)
    {
        if (!alive(index))
            return false;
        m_slots[index].reset();
        --m_count;
        if (index < m_firstFree)
            m_firstFree = index;
        return true;
    }

    /// First alive index, -1 when empty.
    int first() const { return next(-1); }
    /// Next alive index after `index`, -1 at the end.
    int next(int index) const
    {
        for (int i = index + 1; i < int(m_slots.size()); ++i)
            if (m_slots[i])
                return i;
        return -1;
    }
    int count() const { return m_count; }
    /// One past the highest index ever used.
    int capacity() const { return int(m_slots.size()); }
    void clear()
    {
        m_slots.clear();
        m_reserved.clear();
        m_firstFree = 0;
        m_count = 0;
    }

    // ---- reserved slots
    /// Takes the alive object at `index` out of use, keeping it and its
    /// index; false when the index is not alive.
    bool reserve(int index)
    {
        if (!alive(index))
            return false;
        m_reserved.emplace(index, std::move(*m_slots[index]));
        m_slots[index].reset();
        --m_count;
        return true;
    }
    bool reserved(int index) const { return m_reserved.count(index) != 0; }
    /// The object a reserved slot keeps, nullptr when `index` is not reserved.
    T *getReserved(int index)
    {
        const auto it = m_reserved.find(index);
        return it == m_reserved.end() ? nullptr : &it->second;
    }
    const T *getReserved(int index) const
    {
        const auto it = m_reserved.find(index);
        return it == m_reserved.end() ? nullptr : &it->second;
    }
    /// Makes a reserved object alive again at its index.
    bool revive(int index)
    {
        const auto it = m_reserved.find(index);
        if (it == m_reserved.end())
            return false;
        m_slots[index] = std::move(it->second);
        m_reserved.erase(it);
        ++m_count;
        return true;
    }
    /// Drops a reserved object; its index becomes free.
    bool release(int index)
    {
        if (m_reserved.erase(index) == 0)
            return false;
        if (index < m_firstFree)
            m_firstFree = index;
        return true;
    }
    /// Releases every reserved slot.
    void releaseReserved()
    {
        if (!m_reserved.empty())
            m_firstFree = std::min(m_firstFree, m_reserved.begin()->first);
        m_reserved.clear();
    }
    int reservedCount() const { return int(m_reserved.size()); }
    /// Visits the reserved objects in index order.
    template <class F>
    void forEachReserved(F &&f)
    {
        for (auto &[i, value] : m_reserved)
            f(i, value);
    }
    template <class F>
    void forEachReserved(F &&f) const
    {
        for (const auto &[i, value] : m_reserved)
            f(i, value);
    }

    template <class F>
    void forEach(F &&f)
    {
        for (int i = 0; i < int(m_slots.size()); ++i)
            if (m_slots[i])
                f(i, *m_slots[i]);
    }
    template <class F>
    void forEach(F &&f) const
    {
        for (int i = 0; i < int(m_slots.size()); ++i)
            if (m_slots[i])
                f(i, *m_slots[i]);
    }

private:
    std::vector<std::optional<T>> m_slots;
    std::map<int, T> m_reserved; ///< kept out of m_slots: the alive slots stay as fast to walk
    int m_firstFree = 0;
    int m_count = 0;
};

} // namespace qv
