/*
 * Builds the three colour buttons, keeps their pictures in step with their state and turns a click
 * into a palette command. A click collects the tab, the chosen item and its folder from the
 * palette view and model, hands them to the colours session, then lists the tab again and
 * refreshes the program. editItem takes a shorter path for one given item and relists only after
 * OK. Pal_EnableItemButtons decides from the chosen item, the program state and the colour count
 * whether edit and delete are offered, so it has to be called again when one of these changes.
 */
#include "colour_palette_commands.h"

#include "core/basics/path_helpers.h"
#include "core/services/asset_locator.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"
#include "frame/panels/palette_panel.h"
#include "frame/session/colours_session.h"
#include "frame/session/palette_session.h"
#include "library/palette_class.h"
#include "palette/palette_view.h"

#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace sora {

namespace {

// Used for the button, its icon and the requested picture alike, so that the picture fills the
// button.
constexpr QSize kButtonSize(68, 17);

/// The pictures of one button: at rest, pressed and disabled.
struct ButtonPictures {
    const char *name;
    const char *tip;
    const char *rest;
    const char *pressed;
    const char *disabled; ///< none for the new button, which is never disabled
};

// The position in this table is also the action number passed to Col_ExecutePaletteCommand, so
// reordering the rows would change what the buttons do.
constexpr ButtonPictures kButtons[3] = {
    {"CmdColMak(0)", "カラー追加", "bitmap/palcola.bmp", "bitmap/palcolac.bmp", nullptr},
    {"CmdColMak(1)", "カラー編集", "bitmap/palcole.bmp", "bitmap/palcolec.bmp", "bitmap/palcolef.bmp"},
    {"CmdColMak(2)", "カラー削除", "bitmap/palcold.bmp", "bitmap/palcoldc.bmp", "bitmap/palcoldf.bmp"},
};

// The tops are 21 apart and a button is 17 high, which leaves a gap of 4: the first ends at 57 and
// the next begins at 61.
constexpr int kButtonTops[3] = {40, 61, 82};

} // namespace

ColourPaletteCommands::ColourPaletteCommands(PalettePanel &panel, PaletteSession &palette, PaletteClass &model,
                                             ColoursSession &colours, WorkingState &state, const AssetLocator &assets,
                                             ProgramRequests &program)
    : m_panel(panel)
    , m_palette(palette)
    , m_model(model)
    , m_colours(colours)
    , m_state(state)
    , m_assets(assets)
    , m_program(program)
{
    for (int i = 0; i < 3; ++i) {
        // The colour column is the Qt parent and owns the button; the array only refers to it.
        auto *button = new QToolButton(m_panel.Pic_SEL(0));
        button->setObjectName(QString::fromLatin1(kButtons[i].name));
        button->setToolTip(QString::fromUtf8(kButtons[i].tip));
        button->setGeometry(QRect(QPoint(20, kButtonTops[i]), kButtonSize));
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        button->setIconSize(kButtonSize);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::pressed, this, [this, i] { showPicture(i, true); });
        connect(button, &QToolButton::released, this, [this, i] { showPicture(i, false); });
        // Qt sends clicked after released, and only when the button is let go inside, so the rest
        // picture is back before the command opens a dialog.
        connect(button, &QToolButton::clicked, this, [this, i] { CmdColMak_Click(i); });
        m_buttons[size_t(i)] = button;
        showPicture(i, false);
    }
    Pal_EnableItemButtons();
}

QToolButton *ColourPaletteCommands::CmdColMak(int index) const
{
    return index >= 0 && index < 3 ? m_buttons[size_t(index)] : nullptr;
}

void ColourPaletteCommands::showPicture(int index, bool pressed)
{
    QToolButton *button = m_buttons[size_t(index)];
    const ButtonPictures &p = kButtons[index];
    // Disabled wins over pressed, provided the button has a disabled picture; the new button has
    // none and falls through to the other two.
    const char *name = !button->isEnabled() && p.disabled ? p.disabled : pressed ? p.pressed : p.rest;
    const QPixmap picture = QPixmap::fromImage(m_assets.image(QString::fromLatin1(name), kButtonSize));
    // The disabled picture is the button's own look, not Qt's greyed icon.
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Disabled);
    button->setIcon(icon);
}

QString ColourPaletteCommands::itemFolder(int file) const
{
    // Scene colours are not files, so they have no folder.
    const PaletteView *view = m_palette.view();
    if (view && view->sceneColoursShown())
        return {};
    return WithTrailingSlash(m_model.CurFilePath(file).value_or(QString()));
}

void ColourPaletteCommands::CmdColMak_Click(int index)
{
    const PaletteView *view = m_palette.view();
    if (!view || view->paletteType() != PaletteKind::Colours)
        return;
    // The uses of a colour are counted without the last edit's undo record.
    m_state.g_PendingUndoKind = 0;
    const int selected = view->selectedFile();
    QString folder, fileName;
    // Edit and delete take the folder and name of the chosen item. The new command, or a call with
    // nothing chosen, takes the folder of the tab's current entry and leaves the file name empty.
    if ((index == 1 || index == 2) && selected >= 0) {
        folder = itemFolder(selected);
        fileName = m_model.CurFileName(selected).value_or(QString());
    } else {
        folder = view->sceneColoursShown() ? QString()
                                           : WithTrailingSlash(m_model.CurPopupItemPath().value_or(QString()));
    }
    // Remembered so that the same tab is listed again after the command. The command counts one
    // higher: the in-use tab at position 1 is passed as 2.
    const int tab = m_model.TabPos();
    m_colours.Col_ExecutePaletteCommand(index, tab + 1, selected, folder, fileName);
    // After a delete the old index would point at a different item or past the end, so the choice
    // is dropped before the tab is listed again.
    if (index == 2)
        m_model.setCurPopupItemSelFile(-1);
    m_palette.Pal_ActivateTab(tab);
    // The state is set to the value it already has; the call is there for the refresh that comes
    // with it.
    m_program.SetProgramState(m_program.programState());
    m_program.Prt_Deselect();
    m_program.RefreshPanes();
}

void ColourPaletteCommands::Pal_EnableItemButtons()
{
    // With no tabs there is no current entry to ask, so nothing counts as chosen.
    const int chosen = m_model.TabNum() > 0 ? m_model.CurPopupItemSelFile().value_or(-1) : -1;
    const int state = m_program.programState();
    const bool stateAllows = state != 15 && state != 16 && state != 17;
    const bool inUseTab = m_model.TabNum() > 0 && m_model.TabPos() == 1;
    m_buttons[1]->setEnabled(chosen != -1 && stateAllows);
    // The colour count matters on the in-use tab alone: with one colour left, delete is off, with
    // two it is on. A folder tab may lose its last file.
    m_buttons[2]->setEnabled(chosen != -1 && stateAllows && (!inUseTab || m_colours.colourList().count() > 1));
    // Enabling does not change the icon, so the pictures have to be chosen again. The new button
    // is not touched by this method.
    showPicture(1, false);
    showPicture(2, false);
}

void ColourPaletteCommands::editItem(int file)
{
    const PaletteView *view = m_palette.view();
    if (!view || view->paletteType() != PaletteKind::Colours || file < 0 || file >= view->fileCount())
        return;
    const int tab = m_model.TabPos();
    const QString fileName = view->sceneColoursShown() ? QString() : m_model.CurFileName(file).value_or(QString());
    // The result -1 stands for OK; after a cancel the list is still right and stays as it is.
    if (m_colours.Col_ExecutePaletteCommand(1, tab + 1, file, itemFolder(file), fileName) == -1)
        m_palette.Pal_ActivateTab(tab);
}

} // namespace sora
