#include "frame_memory.h"

#include <QOpenGLFunctions_3_3_Core>

#include <cstdlib> // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv {

namespace {

constexpr GLuint64 kLongestWaitNs = 1'000'000'000;

} // namespace

void keepFrameMemoryInHeap()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

void releaseFreeHeapMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool isSoftwareRenderer(const QString &renderer)
{
    for (const char *cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "GDI Generic"})
        if (renderer.contains(QLatin1String(cpu), Qt::CaseInsensitive))
            return true;
    return false;
}

void FramePieces::begin(QOpenGLFunctions_3_3_Core &gl)
{
    m_gl = &gl;
    m_pending = 0;
    m_pieces = 1;
}

void FramePieces::submitted(int triangles)
{
    if (m_perPiece == 0 || !m_gl)
        return;
    m_pending += triangles;
    if (m_pending < m_perPiece)
        return;
    m_pending = 0;
    ++m_pieces;
    // The fence ends this piece: a flush hands it to the rasteriser.
    void *handed = m_gl->glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    m_gl->glFlush();
    if (m_previous) {
        // The piece before this one: drawn by now, or nearly. A wait that
        // runs out only lets the frame hold more.
        m_gl->glClientWaitSync(static_cast<GLsync>(m_previous), 0, kLongestWaitNs);
        m_gl->glDeleteSync(static_cast<GLsync>(m_previous));
    }
    m_previous = handed;
}

int FramePieces::end()
{
    if (m_gl && m_previous)
        m_gl->glDeleteSync(static_cast<GLsync>(m_previous));
    m_previous = nullptr;
    m_gl = nullptr;
    return m_pieces;
}

} // namespace qv
