#pragma once
// What the quit sequence reads from the main window and asks of it, on the
// MainWindow itself: its state and places, the palettes' choices, and taking
// it down.

#include "core/lifecycle/quit_sequence_hooks.h"

namespace sora {

class MainWindow;

class MainWindowQuitHooks : public QuitSequenceHooks {
public:
    /// The window must outlive the object.
    explicit MainWindowQuitHooks(MainWindow &window);

    int windowState() const override;
    QRect windowRect() const override;
    QRect normalWindowRect() const override;
    std::optional<SplitCross> splitCross() const override;
    /// The kind on show and the colour object chosen on the palette panel;
    /// a choice no palette holds keeps what "Palette" holds (the palette
    /// start-up's default when nothing is stored), and the texture drop
    /// settings are the ones every run starts with.
    std::optional<PaletteChoices> paletteChoices() override;
    void unloadMainWindow() override;
    /// The palette's thumbnail controls added at run time go (the first
    /// pair, made with the panel, stays), and so do the walk palette's
    /// sub-palette chooser and repeat timer.
    void Mai_RemoveRuntimeControls() override;

private:
    MainWindow &m_window;
};

} // namespace sora
