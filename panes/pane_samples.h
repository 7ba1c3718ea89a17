#pragma once
// How many samples per pixel the drawing panes ask for. Multisampling
// smooths the edges at little cost on a graphics card, but on a renderer
// that draws on the CPU it makes every frame several times dearer (a camera
// drag then falls far below a fluid rate), so the panes go without it there.

namespace sora {

/// 4 on a graphics card, 0 on a software renderer; the renderer is asked
/// once, the first time.
int paneSampleCount();

} // namespace sora
