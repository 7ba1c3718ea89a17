#pragma once
// The colour palette's own commands: the buttons カラー追加, カラー編集 and
// カラー削除 (CmdColMak 0, 1 and 2) at the colour column, which make, edit and
// delete a colour of the "使用中" tab or a colour file of a folder tab, and
// the edit a right press or a double click on a colour item opens.

#include <QObject>

#include <array>

class QToolButton;

namespace sora {

class AssetLocator;
class ColoursSession;
class PaletteClass;
class PalettePanel;
class PaletteSession;
class ProgramRequests;
struct WorkingState;

class ColourPaletteCommands : public QObject {
    Q_OBJECT
public:
    /// None of the references is owned; all must outlive the object. The
    /// buttons are made on the colour column of `panel`.
    ColourPaletteCommands(PalettePanel &panel, PaletteSession &palette, PaletteClass &model, ColoursSession &colours,
                          WorkingState &state, const AssetLocator &assets, ProgramRequests &program);

    /// CmdColMak(index): 0 カラー追加, 1 カラー編集, 2 カラー削除.
    QToolButton *CmdColMak(int index) const;
    /// CmdColMak_Click: the palette's colour command `index` (0 new, 1 edit,
    /// 2 delete) on the chosen item, then the tab is listed again.
    void CmdColMak_Click(int index);
    /// Pal_EnableItemButtons: edit and delete are offered for a chosen item
    /// outside the walk-through; the last scene colour cannot be deleted.
    void Pal_EnableItemButtons();
    /// The edit command on item `file` of the tab on show (a right press or a
    /// double click on it); the tab is listed again after OK.
    void editItem(int file);

private:
    void showPicture(int index, bool pressed);
    QString itemFolder(int file) const;

    PalettePanel &m_panel;
    PaletteSession &m_palette;
    PaletteClass &m_model;
    ColoursSession &m_colours;
    WorkingState &m_state;
    const AssetLocator &m_assets;
    ProgramRequests &m_program;
    std::array<QToolButton *, 3> m_buttons{};
};

} // namespace sora
