/*
 * Keeps one table of buffers per OpenGL share group and lets groups with equal content point at
 * the same pair. The calls fit together as share() first and, when it answers false,
 * entryToFill(), the upload and filled(), which makes the content findable for later groups.
 * m_users counts the groups on each pair by serial and m_byContent finds filled groups by hash;
 * both have to change in step with m_entries.
 */
#include "shared_model_buffers.h"

#include "value_hash.h"
#include "scene/model.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <map>

namespace qv {

namespace {

// The count starts at 1, which leaves 0 to mean an entry without buffers.
std::uint64_t nextSerial()
{
    static std::uint64_t serial = 0;
    return ++serial;
}

} // namespace

ModelBufferContent::ModelBufferContent(const Model &model)
{
    shapes.reserve(model.shapes.size());
    for (const Shape &s : model.shapes) {
        ShapeRecord &r = shapes.emplace_back();
        r.displayed = s.displayed;
        r.texture = s.texture;
        // A shape switched off keeps just its switch and texture, so changes to its mesh, offset
        // or colour leave the content equal.
        if (!s.displayed)
            continue;
        r.mesh = s.sharedUnitMesh();
        if (s.hasTextureMapping())
            r.uvs = s.mappedUvs;
        r.offset = s.offset;
        r.colour = s.colour >= 0 ? s.colour : -1;
    }
}

// Mesh and coordinates go in by address, as the comparison of shared pointers does: equal meshes
// at two addresses count as different content.
std::uint64_t ModelBufferContent::hash() const
{
    ValueHash h;
    for (const ShapeRecord &r : shapes)
        h.add(r.displayed).add(r.mesh.get()).add(r.uvs.get()).add(r.offset.location).add(r.offset.rotation)
            .add(r.offset.size).add(r.colour).add(r.texture);
    return h.value();
}

SharedModelBuffers &SharedModelBuffers::of(QOpenGLContext *context)
{
    // Never destroyed: a share group may end after the program's statics.
    static auto *groups = new std::map<QOpenGLContextGroup *, std::unique_ptr<SharedModelBuffers>>;
    QOpenGLContextGroup *group = context->shareGroup();
    auto it = groups->find(group);
    if (it == groups->end()) {
        it = groups->emplace(group, std::make_unique<SharedModelBuffers>()).first;
        // The group ends after its last context: its objects are gone with it.
        QObject::connect(group, &QObject::destroyed, [group] { groups->erase(group); });
    }
    return *it->second;
}

SharedModelBuffers::Entry &SharedModelBuffers::entryToFill(int index, QOpenGLFunctions_3_3_Core &gl)
{
    if (index >= int(m_entries.size()))
        m_entries.resize(std::size_t(index) + 1);
    // This comes first so that share() cannot find the group while its buffers are being
    // rewritten.
    forgetContent(index);
    Entry &e = m_entries[std::size_t(index)];
    // Buffers that other groups draw stay as they are for them.
    if (e.serial && m_users[e.serial] > 1)
        drop(index, gl);
    if (!e.serial) {
        gl.glGenBuffers(1, &e.vbo);
        gl.glGenBuffers(1, &e.ibo);
        e.serial = nextSerial();
        m_users[e.serial] = 1;
    }
    e.revision = 0;
    return e;
}

void SharedModelBuffers::filled(int index, std::shared_ptr<const ModelBufferContent> content,
                                std::uint64_t revision)
{
    Entry &e = m_entries[std::size_t(index)];
    forgetContent(index);
    e.revision = revision;
    e.content = std::move(content);
    if (e.content)
        m_byContent.emplace(e.content->hash(), index);
}

bool SharedModelBuffers::share(int index, const std::shared_ptr<const ModelBufferContent> &content,
                               std::uint64_t revision, QOpenGLFunctions_3_3_Core &gl)
{
    const auto [begin, end] = m_byContent.equal_range(content->hash());
    // The hash merely picks candidates; the full comparison decides. Indexes in m_byContent have
    // content, since forgetContent() removes both together.
    const auto same = std::find_if(begin, end, [&](const auto &item) {
        return *m_entries[std::size_t(item.second)].content == *content;
    });
    if (same == end)
        return false;
    // A copy, because the resize below may move the entries. Past the next check the serials
    // differ, so drop() cannot delete the source's buffers.
    const Entry source = m_entries[std::size_t(same->second)];
    // Its own buffers, or the ones it shares already, hold this.
    if (index < int(m_entries.size()) && m_entries[std::size_t(index)].serial == source.serial) {
        m_entries[std::size_t(index)].revision = revision;
        return true;
    }
    drop(index, gl);
    if (index >= int(m_entries.size()))
        m_entries.resize(std::size_t(index) + 1);
    Entry &e = m_entries[std::size_t(index)];
    e = source;
    e.revision = revision;
    // With a second group the count goes from 1 to 2; one drop() then leaves the buffers alive and
    // the next deletes them.
    ++m_users[e.serial];
    m_byContent.emplace(e.content->hash(), index);
    return true;
}

void SharedModelBuffers::forgetContent(int index)
{
    Entry &e = m_entries[std::size_t(index)];
    if (!e.content)
        return;
    const auto [begin, end] = m_byContent.equal_range(e.content->hash());
    // Several groups may stand under one hash, so the item to erase is picked by its index.
    for (auto it = begin; it != end; ++it)
        if (it->second == index) {
            m_byContent.erase(it);
            break;
        }
    e.content.reset();
}

void SharedModelBuffers::drop(int index, QOpenGLFunctions_3_3_Core &gl)
{
    if (index < 0 || index >= int(m_entries.size()) || !m_entries[std::size_t(index)].serial)
        return;
    // Must run before the entry is cleared, as the content's hash is needed to find its item.
    forgetContent(index);
    Entry &e = m_entries[std::size_t(index)];
    const auto users = m_users.find(e.serial);
    if (users == m_users.end() || --users->second == 0) {
        gl.glDeleteBuffers(1, &e.vbo);
        gl.glDeleteBuffers(1, &e.ibo);
        if (users != m_users.end())
            m_users.erase(users);
    }
    // The slot stays in the vector, empty, so the indexes of the other groups keep their meaning.
    e = Entry{};
}

void SharedModelBuffers::dropUnless(const std::function<bool(int)> &keep, QOpenGLFunctions_3_3_Core &gl)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].serial && !keep(int(i)))
            drop(int(i), gl);
}

int SharedModelBuffers::count() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.serial != 0; }));
}

} // namespace qv
