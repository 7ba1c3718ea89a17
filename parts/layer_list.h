#pragma once
// One list of layers: entries with their caption and the part they stand
// for, and the chosen entry. The parts-layer list and the allocation list
// are two of these; the main tool bar shows the one of the current mode.

#include <QString>
#include <QStringList>

#include <vector>

namespace sora {

class LayerList {
public:
    struct Entry {
        QString caption;
        int part = 0;
    };

    void clear()
    {
        m_entries.clear();
        m_chosen = -1;
    }
    void add(const QString &caption, int part) { m_entries.push_back({caption, part}); }
    int count() const { return int(m_entries.size()); }
    QString caption(int entry) const { return contains(entry) ? m_entries[std::size_t(entry)].caption : QString(); }
    /// The part of `entry`; -1 for an entry that does not exist.
    int part(int entry) const { return contains(entry) ? m_entries[std::size_t(entry)].part : -1; }
    bool contains(int entry) const { return entry >= 0 && entry < count(); }
    /// The first entry standing for `part`; -1 when there is none.
    int entryOf(int part) const
    {
        for (int i = 0; i < count(); ++i)
            if (m_entries[std::size_t(i)].part == part)
                return i;
        return -1;
    }
    QStringList captions() const
    {
        QStringList out;
        for (const Entry &e : m_entries)
            out << e.caption;
        return out;
    }

    /// Gives `entry` a new caption; nothing for an entry that does not exist.
    void rename(int entry, const QString &caption)
    {
        if (contains(entry))
            m_entries[std::size_t(entry)].caption = caption;
    }

    /// The chosen entry; -1 when none.
    int chosen() const { return m_chosen; }
    /// Chooses `entry`; an entry that does not exist clears the choice.
    void choose(int entry) { m_chosen = contains(entry) ? entry : -1; }
    /// The part of the chosen entry; -1 when none is chosen.
    int chosenPart() const { return part(m_chosen); }

private:
    std::vector<Entry> m_entries;
    int m_chosen = -1;
};

} // namespace sora
