#pragma once
// The options dialog's palette page (パレット): the library folders of the
// parts, colour and texture palettes, whose sub-folders become palette tabs.
// At most ten folders a kind; a kind keeps its last folder. Edits stay in the
// page until OK, which stores the three lists when they changed and has the
// palettes rebuild their tabs.

#include <QObject>

#include <array>

class QComboBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace sora {

class Env_MainForm;
class EnvFolderButtons;

/// Most library folders a palette kind holds.
inline constexpr int PaletteFolderLimit = 10;

class EnvPalettePathPage : public QObject {
    Q_OBJECT
public:
    /// Builds the page's controls on `page`; registers the PalPath steps.
    EnvPalettePathPage(Env_MainForm &form, QWidget &page);

    /// Env_LoadPalPath: the three lists from "Directories" (a user's missing
    /// first folder copied from the machine-wide settings), the parts shown.
    void Env_LoadPalPath();
    /// Env_UpdatePalPath: when edited, the three lists stored and the palette tabs rebuilt.
    void Env_UpdatePalPath();
    /// PalCombo_Click: the list of the chosen kind comes to the front.
    void PalCombo_Click();
    /// PalList_Click: the buttons follow the selection of the shown list.
    void PalList_Click();
    /// PalPathCommand_Click(index): 0 add, 1 change, 2 delete, 3 up, 4 down.
    void PalPathCommand_Click(int index);

    QComboBox &palCombo() const { return *m_combo; }
    /// PalList(kind): 0 parts, 1 colours, 2 textures.
    QListWidget &palList(int kind) const { return *m_lists[std::size_t(kind)]; }
    QPushButton &palPathCommand(int index) const;
    bool changed() const { return m_changed; }

private:
    QListWidget &shown() const;

    Env_MainForm &m_form;
    QComboBox *m_combo = nullptr;
    QStackedWidget *m_stack = nullptr;
    std::array<QListWidget *, 3> m_lists{};
    EnvFolderButtons *m_buttons = nullptr;
    bool m_changed = false;
};

} // namespace sora
