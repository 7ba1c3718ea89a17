#pragma once
// The orthographic panes in print colours for as long as the object lives:
// white background, light axes and grid, black lines; the user's colours
// are read from the engine at the start and given back at the end.

namespace sora {

class PrintColoursHold {
public:
    /// The values the engine is given (its colour form; the top byte is ignored).
    static constexpr int Background = int(0xFFFFFFFFu);
    static constexpr int Axis = int(0xFFFFFF80u);
    static constexpr int Grid = int(0xFFFFFFC0u);
    static constexpr int Fore = int(0xFF000000u);

    PrintColoursHold();
    ~PrintColoursHold();
    PrintColoursHold(const PrintColoursHold &) = delete;
    PrintColoursHold &operator=(const PrintColoursHold &) = delete;

private:
    int m_background = 0, m_axis = 0, m_grid = 0, m_fore = 0;
};

} // namespace sora
