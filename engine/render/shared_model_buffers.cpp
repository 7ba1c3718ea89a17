#include "shared_model_buffers.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <map>
#include <memory>

namespace qv {

namespace {

std::uint64_t nextSerial()
{
    static std::uint64_t serial = 0;
    return ++serial;
}

} // namespace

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

SharedModelBuffers::Entry &SharedModelBuffers::entry(int index, QOpenGLFunctions_3_3_Core &gl)
{
    if (index >= int(m_entries.size()))
        m_entries.resize(std::size_t(index) + 1);
    Entry &e = m_entries[std::size_t(index)];
    if (!e.serial) {
        gl.glGenBuffers(1, &e.vbo);
        gl.glGenBuffers(1, &e.ibo);
        e.revision = 0;
        e.serial = nextSerial();
    }
    return e;
}

void SharedModelBuffers::drop(int index, QOpenGLFunctions_3_3_Core &gl)
{
    if (index < 0 || index >= int(m_entries.size()) || !m_entries[std::size_t(index)].serial)
        return;
    Entry &e = m_entries[std::size_t(index)];
    gl.glDeleteBuffers(1, &e.vbo);
    gl.glDeleteBuffers(1, &e.ibo);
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
