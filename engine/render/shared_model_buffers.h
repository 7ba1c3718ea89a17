#pragma once
// Vertex and index buffers of the instance groups, held once for all the
// contexts of one share group. The panes draw in contexts that share their
// objects, so a group shown in four panes is uploaded once and kept once;
// each context still has its own vertex array object, which cannot be shared.
// Groups whose buffers would hold the same (a script's spheres, each a group
// of its own) share one pair of buffers.

#include "geometry/mesh.h"
#include "scene/offset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QOpenGLContext;
class QOpenGLFunctions_3_3_Core;

namespace qv {

class Model;

/// What a group's buffers are filled from: per shape its switch, the unit
/// mesh it shows (held, so that no other mesh takes its address while the
/// record lives), the texture coordinates computed for it, its offset,
/// colour and texture (which orders the index buffer). Equal records fill
/// equal buffers.
struct ModelBufferContent {
    struct ShapeRecord {
        bool displayed = false;
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const std::vector<Vec2>> uvs;
        Offset offset;
        int colour = -1;
        int texture = -1;
        friend bool operator==(const ShapeRecord &, const ShapeRecord &) = default;
    };
    std::vector<ShapeRecord> shapes;

    explicit ModelBufferContent(const Model &model);
    std::uint64_t hash() const;
    friend bool operator==(const ModelBufferContent &, const ModelBufferContent &) = default;
};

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
        /// What the buffers hold, once filled; null while they are being filled.
        std::shared_ptr<const ModelBufferContent> content;
    };

    /// The buffers of the share group of `context`, made on first use and
    /// forgotten when the share group ends (its objects end with it).
    static SharedModelBuffers &of(QOpenGLContext *context);

    /// Group `index`'s entry, with buffer objects of its own, to be filled:
    /// made when it has none, made anew when it shares them with another
    /// group. Its content is forgotten until filled() tells it. A context of
    /// the share group must be current.
    Entry &entryToFill(int index, QOpenGLFunctions_3_3_Core &gl);
    /// Group `index`'s buffers are filled with `content`, as the group is at
    /// `revision`.
    void filled(int index, std::shared_ptr<const ModelBufferContent> content, std::uint64_t revision);
    /// Group `index`, at `revision`, takes the filled buffers of another
    /// group with this content, if there are any (its own are let go);
    /// answers false when there are none.
    bool share(int index, const std::shared_ptr<const ModelBufferContent> &content, std::uint64_t revision,
               QOpenGLFunctions_3_3_Core &gl);
    /// Group `index`'s entry; null when it has no buffers.
    Entry *entry(int index)
    {
        return index >= 0 && std::size_t(index) < m_entries.size() && m_entries[std::size_t(index)].serial
                   ? &m_entries[std::size_t(index)]
                   : nullptr;
    }
    /// The revision group `index`'s buffers hold, 0 when it has none.
    std::uint64_t revisionOf(int index) const
    {
        return index >= 0 && std::size_t(index) < m_entries.size() ? m_entries[std::size_t(index)].revision : 0;
    }
    /// Lets go of the buffers of group `index`, if it has any; they are
    /// deleted with the last group holding them.
    void drop(int index, QOpenGLFunctions_3_3_Core &gl);
    /// Drops the buffers of every group for which `keep` answers false.
    void dropUnless(const std::function<bool(int)> &keep, QOpenGLFunctions_3_3_Core &gl);
    /// Groups with buffers now.
    int count() const;
    /// Pairs of buffer objects now (groups sharing theirs count once).
    int bufferCount() const { return int(m_users.size()); }

private:
    void forgetContent(int index);

    std::vector<Entry> m_entries;
    std::unordered_map<std::uint64_t, int> m_users; ///< groups per pair of buffers, by serial
    std::unordered_multimap<std::uint64_t, int> m_byContent; ///< filled groups by their content's hash
};

} // namespace qv
