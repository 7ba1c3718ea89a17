#pragma once
// Vertex and index buffers of the instance groups, held once for all the
// contexts of one share group. The panes draw in contexts that share their
// objects, so a group shown in four panes is uploaded once and kept once;
// each context still has its own vertex array objects, which cannot be shared.

#include <cstdint>
#include <functional>
#include <vector>

class QOpenGLContext;
class QOpenGLFunctions_3_3_Core;

namespace qv {

class SharedModelBuffers {
public:
    /// The buffers of one group and the revision of the group they hold.
    struct Entry {
        unsigned vbo = 0, ibo = 0;
        std::uint64_t revision = 0; ///< 0: nothing uploaded yet
        std::uint64_t serial = 0;   ///< new whenever the buffers are new objects
        /// Per shape: it closes a solid turned outwards (enclosesSolidOutward),
        /// so that its faces turned away may be left out where it is seen from outside.
        std::vector<char> closedShapes;
    };

    /// The buffers of the share group of `context`, made on first use and
    /// forgotten when the share group ends (its objects end with it).
    static SharedModelBuffers &of(QOpenGLContext *context);

    /// Group `index`'s entry, with buffer objects made when it has none. A
    /// context of the share group must be current.
    Entry &entry(int index, QOpenGLFunctions_3_3_Core &gl);
    /// The revision group `index`'s buffers hold, 0 when it has none.
    std::uint64_t revisionOf(int index) const
    {
        return index >= 0 && std::size_t(index) < m_entries.size() ? m_entries[std::size_t(index)].revision : 0;
    }
    /// Deletes the buffers of group `index`, if it has any.
    void drop(int index, QOpenGLFunctions_3_3_Core &gl);
    /// Deletes the buffers of every group for which `keep` answers false.
    void dropUnless(const std::function<bool(int)> &keep, QOpenGLFunctions_3_3_Core &gl);
    /// Groups with buffers now.
    int count() const;

private:
    std::vector<Entry> m_entries;
};

} // namespace qv
