#pragma once
// The texture palette's own controls for the drop settings: the four lists
// "CmbTexObject(0..3)" (size, target, method, direction) that always show
// the settings' values and enabled flags, the element check box
// "PalTexCheck" with its picture label "PalTexCheckImage", the slot that
// sets all drop settings aside around a navigation step, and the hover
// pictures cleared over the panel's background.

#include "core/start/program_requests.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;

namespace sora {

class AssetLocator;
class PalettePanel;
class Pal_TexForm;
class TileSizeSlider;

/// What the texture palette's controls ask of the palette: its drop
/// settings here; the chosen texture recognised (Mai_SetTextureComboStatus)
/// and the navigation panel and step through the program's requests
/// (PaletteRequests).
struct TexturePaletteHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    std::function<Pal_TexForm &()> texForm;        ///< the drop settings and their dialog
};

/// Everything the drop settings hold, set aside for a navigation step.
struct TextureDropStore {
    int Pal_method = 0, Pal_rotate = 0, Pal_reverse = 0, Pal_modulation = 0;
    float Pal_HDiv = 1, Pal_VDiv = 1;
    qint16 Pal_UseDefalut = 0, Pal_ObjectIndex = 0, Pal_DirectionIndex = 0, Pal_MethodIndex = 0, Pal_SizeIndex = 0;
    bool full = false;
};

class TexturePaletteControls : public QObject {
    Q_OBJECT
public:
    /// The lists of `panel`, the check box and its label (made here, in the
    /// texture selection picture) and `slider`; all must outlive this object.
    TexturePaletteControls(PalettePanel &panel, const AssetLocator &assets, TileSizeSlider &slider,
                           TexturePaletteHooks hooks);

    /// Pal_BuildTexCombos (once at start-up): the lists filled with the
    /// dialog's texts, placed and showing the settings.
    void Pal_BuildTexCombos();
    /// Mai_UpdateTexComboList: the four indexes and enabled flags shown; the
    /// lists' change events are ignored meanwhile.
    void Mai_UpdateTexComboList();
    /// CmbTexObject_ItemChanged: the user picked entry `value` of list
    /// `index`. Nothing while the program writes the lists or when the
    /// settings already hold that value. A size shows the slider at it,
    /// disabled until the next drop.
    void CmbTexObject_ItemChanged(int index, int value);

    /// CheckPalTexCheckBox: 0 unless the check box is usable, the navigation
    /// panel shown and an exterior-wall ("EXMT_EXTR") or roof ("EXMT_ROOF")
    /// step runs; then 1 when ticked, else 2 for the wall and 3 for the roof.
    int CheckPalTexCheckBox() const;
    /// PalTexCheck_Click: the dialog recomputes the flags with the new answer.
    void PalTexCheck_Click();
    /// PalTexCheckImage_Click: the label toggles the usable check box (a grey
    /// box stays grey), then as a click on the box.
    void PalTexCheckImage_Click();

    /// GetPalTexAllParam: sets every drop setting aside and keeps the stored
    /// ones in the settings store; nothing while something is set aside.
    void GetPalTexAllParam();
    /// SetPalTexAllParam: puts what was set aside back; nothing when empty.
    /// The step that is being left no longer fixes target or method, and the
    /// lists show the values with their enabling recomputed.
    void SetPalTexAllParam();
    const TextureDropStore &store() const { return m_store; }

    /// TexPalImage_MouseMove: the web and favourites buttons lose their
    /// hover pictures.
    void TexPalImage_MouseMove();
    /// PaletteButtonHover(i): the palette button i shows its hover picture.
    std::array<bool, 4> PaletteButtonHover{};
    /// Takes the hover picture off the texture palette's web (1) or
    /// favourites (3) button; unset does nothing.
    std::function<void(int button)> clearHoverPicture;

    QCheckBox *PalTexCheck() const { return m_check; }
    QLabel *PalTexCheckImage() const { return m_checkImage; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeFormWindow();

    PalettePanel &m_panel;
    TileSizeSlider &m_slider;
    TexturePaletteHooks m_hooks;
    TextureDropStore m_store;
    QCheckBox *m_check = nullptr;
    QLabel *m_checkImage = nullptr;
};

} // namespace sora
