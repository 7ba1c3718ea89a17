#pragma once
// Whether the palette panel is shown below the panes, kept in the
// "PalettePosition" setting and switched with the 下部パレット command, and
// the palettes' other start-up settings: the colour palette's object choice,
// the parts palette's DXF choices and the texture palette's drop indexes.

#include "core/start/program_requests.h"
#include "library/pal_mdl_form.h"

#include <array>
#include <functional>

namespace sora {

/// What the palettes start with, as read from the settings store.
struct PaletteStartSettings {
    int palettePosition = 1;          ///< 1 shown, 0 hidden
    int defaultColourConfig = 2;      ///< the entry of the colour palette's object list
    int defaultPartsConfig = 0;       ///< kept and written back at quit
    Pal_MdlForm dxf;                  ///< the DXF import choices of the parts palette
    std::array<int, 4> textureConfig{};  ///< object, direction, method, size

    /// Reads "Environment" and "Palette" (missing values are written with
    /// their defaults). A stored position other than 0 or 1 reads as hidden
    /// and stays stored as it is.
    static PaletteStartSettings read();
};

class PalettePlacement {
public:
    /// The kind on show and the window's layout are asked of the program
    /// (PaletteRequests::paletteType, ProgramRequests::Form_Resize).
    struct Services : AsksProgram {
        using AsksProgram::AsksProgram;
        std::function<void(bool)> setShowMenuChecked; ///< the check mark of PaletteShowMenu
        std::function<void(int)> setPalettePosition; ///< the window layout's PalettePosition
        std::function<void(int)> selectColourObject; ///< CmbColObject's entry
        /// The texture drop settings form: its stored values, then the four indexes.
        std::function<void(const std::array<int, 4> &)> initTextureForm;
        std::function<int()> tabPosition;  ///< the current tab of the palette on show
        std::function<void()> Pal_ListUsedColors; ///< the colour palette's in-use tab
        std::function<void()> Pal_LoadFileList;   ///< lists the current item's folder again
    };

    explicit PalettePlacement(Services services);

    /// Pal_ReadSettings: the start-up settings into the window and the palettes.
    void Pal_ReadSettings();
    /// Pal_SetPosition: shows or hides the palette panel and stores the choice.
    void Pal_SetPosition(bool visible);
    /// PaletteShowMenu_Click: the inverse of the command's check mark.
    void PaletteShowMenu_Click();
    /// SetPaletteVisibleIF: Pal_SetPosition when the check mark differs from `visible`.
    void SetPaletteVisibleIF(bool visible);

    bool menuChecked() const { return m_checked; }
    const PaletteStartSettings &settings() const { return m_settings; }

private:
    void setChecked(bool checked);

    Services m_s;
    PaletteStartSettings m_settings;
    bool m_checked = true;
};

} // namespace sora
