#pragma once
// One typed store per object kind: allocation with reuse of freed indexes,
// "is this index alive", and enumeration in index order (Top/Next).

#include <cstdint>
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
            if (!m_slots[i]) {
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
    void clear() { m_slots.clear(); m_firstFree = 0; m_count = 0; }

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
    int m_firstFree = 0;
    int m_count = 0;
};

} // namespace qv
