/*
 * Answers the quit sequence from the live main window: its state and rectangles, the position of
 * the split cross, and the palette choices, with registry values filling in what the window does
 * not hold. It also closes the window and deletes controls made at run time. The values have to be
 * read while the window and its panels still exist.
 */
#include "frame/session/main_window_quit_hooks.h"

#include "core/settings/palette_settings.h"
#include "core/settings/registry_key.h"
#include "frame/session/main_window.h"
#include "frame/layout/main_window_layout.h"
#include "frame/panels/palette_panel.h"
#include "frame/layout/pane_splitter.h"
#include "frame/panels/picture_combo.h"

#include <QTimer>

namespace sora {

MainWindowQuitHooks::MainWindowQuitHooks(MainWindow &window)
    : m_window(window)
{
}

// Gives 1 for minimised, 2 for maximised and 0 otherwise. Qt can report both flags for a maximised
// window that was then minimised, so the order of the tests makes that case 1.
int MainWindowQuitHooks::windowState() const
{
    if (m_window.isMinimized())
        return 1;
    if (m_window.isMaximized())
        return 2;
    return 0;
}

QRect MainWindowQuitHooks::windowRect() const { return m_window.geometry(); }

QRect MainWindowQuitHooks::normalWindowRect() const
{
    const QRect normal = m_window.normalGeometry();
    // normalGeometry can be an empty rectangle, which is not valid; the present geometry is used
    // then.
    return normal.isValid() ? normal : m_window.geometry();
}

std::optional<SplitCross> MainWindowQuitHooks::splitCross() const
{
    const PaneSplitter &split = m_window.paneSplitter();
    return SplitCross{split.crossX(), split.crossY(), split.width(), split.height()};
}

std::optional<PaletteChoices> MainWindowQuitHooks::paletteChoices()
{
    const RegistryKey palette(QLatin1String(pal::Key));
    // The default is dereferenced even when a stored value exists, because value_or evaluates its
    // argument first; a setting passed here must therefore declare a default.
    const auto stored = [&palette](const IntSetting &decl) {
        return PeekSetting(palette, decl).value_or(*decl.defaultValue);
    };
    PaletteChoices choices;
    choices.paletteType = m_window.frameLayout().paletteType();
    const int colourObject = m_window.palettePanel().CmbColObject()->currentIndex();
    // A combo box without a current entry reports -1, so -1 takes the stored choice while 0, the
    // first entry, is kept.
    choices.colourObject = colourObject >= 0 ? colourObject : stored(pal::DefaultPaletteColCfg0);
    choices.texture = pal::StartTextureConfig;
    choices.partsConfiguration = stored(pal::DefaultPaletteMdlCfg0);
    choices.dxfFace = stored(pal::DefaultDXFFace);
    choices.dxfPoly = stored(pal::DefaultDXFPoly);
    choices.dxfMesh = stored(pal::DefaultDXFMesh);
    choices.dxfUnit = stored(pal::DefaultDXFUnit);
    return choices;
}

void MainWindowQuitHooks::unloadMainWindow() { m_window.closeWithoutAsking(); }

void MainWindowQuitHooks::Mai_RemoveRuntimeControls()
{
    PalettePanel &panel = m_window.palettePanel();
    panel.removeItemControls();
    // The walk palette's chooser and repeat timer, made at run time like the thumbnails.
    QWidget *walk = panel.WalkPalettePanel();
    // findChild gives null when the control was never made, and deleting null does nothing, so a
    // second call does no harm.
    delete walk->findChild<QWidget *>(QStringLiteral("WalkSubPalSelect"));
    delete walk->findChild<QTimer *>(QStringLiteral("SliderTimer"));
}

} // namespace sora
