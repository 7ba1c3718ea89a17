#pragma once
// How the process's heap treats the memory a frame takes and gives back.

namespace qv {

/// Mesa's software rasteriser takes tens of megabytes of binning memory for
/// every frame of a large scene and gives it back at the frame's end. With
/// the C library's own (self-adjusting) limits that memory is mapped and
/// unmapped, or the heap grown and trimmed, at every frame, and the page
/// faults that follow take most of the frame's time. Keeps blocks under
/// 1 MB in the heap and lets the heap keep up to 64 MB free before giving
/// memory back to the system. Call once at start, before the first frame;
/// does nothing where the C library has no such limits.
void keepFrameMemoryInHeap();

} // namespace qv
