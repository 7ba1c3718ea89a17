#pragma once
// How the process's heap treats the memory a frame takes and gives back,
// and how much of it a frame holds at once.

#include <QString>

#include <cstddef>

class QOpenGLFunctions_3_3_Core;

namespace qv {

/// Mesa's software rasteriser takes tens of megabytes of binning memory for
/// every frame of a large scene and gives it back at the frame's end. With
/// the C library's own (self-adjusting) limits that memory is mapped and
/// unmapped, or the heap grown and trimmed, at every frame, and the page
/// faults that follow take most of the frame's time. The same holds for the
/// pane pictures read back at every frame (a few megabytes each). Keeps
/// blocks under 32 MB (the C library's highest limit) in the heap and lets
/// the heap keep up to 64 MB free before giving memory back to the system.
/// Call once at start, before the first frame;
/// does nothing where the C library has no such limits.
void keepFrameMemoryInHeap();

/// Hands the heap's free memory back to the system now, which the limits
/// above would keep: after work whose memory no one uses again. Does nothing
/// where the C library has no such call.
void releaseFreeHeapMemory();

/// True for the renderers that draw on the CPU, known by their GL_RENDERER
/// text: Mesa's llvmpipe, softpipe and swrast, and Microsoft's GDI renderer.
bool isSoftwareRenderer(const QString &renderer);

/// Hands a large frame to a software rasteriser in pieces. The rasteriser
/// sets up every triangle of a frame before it draws any, and queues several
/// such batches: a frame of a million triangles then holds over a hundred
/// megabytes of set-up data at once. After every `trianglesPerPiece`
/// triangles submitted the piece is handed over (a fence and a flush) and the
/// piece before it waited for, so that at most two pieces are held. On a
/// graphics card, or with 0 triangles per piece, nothing is done.
///
/// Mesa's llvmpipe keeps what a piece set up until it needs the piece's room
/// for another one: the last two pieces of a frame stay held after it, while
/// the picking trees are made and until the next frame. The piece's size is
/// what the program holds for drawing, in the frame and after it.
class FramePieces {
public:
    /// 200,000 triangles for a pane drawn on its own (a walk, a drag in the
    /// perspective pane, a written picture or movie): smaller pieces hold
    /// less but draw slower (bench/render_bench: a million triangles in
    /// pieces of 100,000 or 50,000 draw about a sixth slower). Panes drawn
    /// together, on this context and on helpers, take smaller pieces
    /// (pane_draw_threads.cpp).
    static constexpr int kSoftwareTrianglesPerPiece = 200'000;
    /// The pieces of each half of a pane drawn alone in two (FrameShare):
    /// the two contexts hold together what the pane drawn whole held.
    static constexpr int kSharedTrianglesPerPiece = 100'000;

    /// The size of a piece; 0 hands the frame over whole.
    void setTrianglesPerPiece(int triangles) { m_perPiece = triangles > 0 ? triangles : 0; }
    int trianglesPerPiece() const { return m_perPiece; }

    /// A frame starts; the context of `gl` is current until end().
    void begin(QOpenGLFunctions_3_3_Core &gl);
    /// `triangles` more were submitted.
    void submitted(int triangles);
    /// The frame's last draw was submitted: forgets the fences (the frame is
    /// handed over as usual). Answers the pieces the frame was handed over in.
    int end();

private:
    QOpenGLFunctions_3_3_Core *m_gl = nullptr;
    int m_perPiece = 0;
    long m_pending = 0;
    int m_pieces = 0;
    void *m_previous = nullptr; ///< GLsync of the last piece handed over, not yet waited for
};

} // namespace qv
