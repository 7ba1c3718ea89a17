#pragma once
// What the other subsystems ask of the palette, its texture controls and the tile slider.
// Declared once here; the program's composition implements it and hands it
// to every subsystem through ProgramRequests.

namespace sora {

class PaletteRequests {
public:
    virtual ~PaletteRequests() = default;
};

} // namespace sora
