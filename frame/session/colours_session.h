#pragma once
// The scene colours as the running program edits them: the scene colour
// list and its working record, the menu command "色設定(&M)..." (SetColorMenu,
// also on the panes' pop-up menu), and the colour dialog's openings for the
// colour palette's commands on scene colours and on colour files.

#include "materials/colour_list.h"

#include <QString>

namespace sora {

class Col_MainForm;
class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ProgramContext;
struct ColourDialogServices;

class ColoursSession {
public:
    /// None is owned; all must outlive the object. The menu command is connected here.
    ColoursSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window, MainWindowServices &services,
                   MessagePresenter &messages);

    /// The scene colour list (Col_ColorList) with the working record.
    ColourList &colourList() { return m_list; }
    /// Col_FillColorList as the documents and drops ask for it: the list
    /// is built anew from the engine's colours.
    void Col_FillColorList();
    /// Qvc_ColorInit: after a script was read, the ambient triple of each
    /// colour it made (`addedColours`, engine indexes) becomes the colour
    /// scaled to the ambient level (at most 1); a colour that cannot be read
    /// ends the walk there. The list is built anew.
    void Qvc_ColorInit(const std::vector<int> &addedColours);

    /// SetColorMenu_Click: the dialog on the selected shape's colour, else
    /// the selected part's; without a selection, the palette's "使用中" tab
    /// is listed again when it is on show.
    void SetColorMenu_Click();
    /// Opens the colour dialog modally on engine colour `colour` (every
    /// scene colour for a negative one). After OK the document counts as
    /// modified. -1 after OK, 0 after Cancel; the perspective pane is drawn
    /// anew either way.
    int OpenUsingPaletteFromMenu(int colour);
    /// OpenUsingPalette: openType 0 a new scene colour (a copy of the working
    /// record named "新規色", taken away again on Cancel), 1 list entry
    /// `entry`. -1 after OK, 0 otherwise (also for an entry not in the list).
    int OpenUsingPalette(int openType, int entry);
    /// OpenFilePalette: openType 0 a new colour file in `folder`, 1 the file
    /// `fileName` there. A file that cannot be read is refused with a
    /// message. -1 after OK (the file is saved), 0 otherwise.
    int OpenFilePalette(int openType, const QString &folder, const QString &fileName);
    /// Col_ExecutePaletteCommand for the colour palette's buttons and items:
    /// action 0 new, 1 edit, 2 delete; kind 2 the "使用中" tab.
    int Col_ExecutePaletteCommand(int action, int kind, int selected, const QString &folder, const QString &fileName);

    /// The dialog while it is open, else null.
    Col_MainForm *dialog() const { return m_dialog; }

private:
    void lowerTree(bool lowered);
    int holderMask() const;
    ColourDialogServices dialogServices();
    /// Runs `dialog` modally, lowering the tree window meanwhile. True after OK.
    bool run(Col_MainForm &dialog);

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    ColourList m_list;
    Col_MainForm *m_dialog = nullptr;
};

} // namespace sora
