#pragma once
// Part attributes as the running program reaches them: the Edit menu's
// "*パーツ属性設定..." (SetAttributeMenu) and the hierarchy window's attribute
// node open the attribute dialog on a part, the Tool menu's
// "パーツリスト出力(&T)..." (AttrSumMenu) writes the parts list, and the
// hierarchy window shows each group's attribute and linked files.

namespace sora {

class DrawingAreaSession;
class FileNameDialogs;
class MainWindow;
class MessagePresenter;
class ProgramContext;

class AttributesSession {
public:
    /// None is owned; all must outlive the object. The menu commands, the
    /// hierarchy window's hook and its item facts are connected here.
    AttributesSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                      FileNameDialogs &fileDialogs, MessagePresenter &messages);

    /// SetAttributeMenu_Click: the command's help text, then the dialog on g_SelectedParts.
    void SetAttributeMenu_Click();
    /// Atr_SetForm.Mdl_AttrSetLoad: the attribute dialog of `part`, modal;
    /// the hierarchy window steps back below it while it is open. Nothing
    /// for the scene root or none.
    void Mdl_AttrSetLoad(int part);
    /// AttrSumMenu_Click: the parts list dialog, modal. Its spreadsheet
    /// output goes to the desktop's spreadsheet program (xdg-mime, xdg-open).
    void AttrSumMenu_Click();

    /// Where the parts list keeps the filled copies of its template: the
    /// user's data folder, "soraberuta/集計表".
    static QString sheetFolder();

private:
    /// Runs `open` with the hierarchy window below the dialogs it shows.
    template <class Open>
    void belowTree(Open open);

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    FileNameDialogs &m_fileDialogs;
    MessagePresenter &m_messages;
};

} // namespace sora
