#pragma once
// The scene's lights as the running program edits them: the menu command
// "光源設定(&L)..." (LightMenu) opens the modeless light dialog 光源設定 on
// the working copy of the lights; while it is open the program is in state
// 6 and a drag in a pane moves the dialog's current light. The dialog hides
// with the minimised main window and comes back with it.

#include "materials/light_rows.h"

#include <QPointer>

#include <memory>

namespace sora {

class DrawingAreaSession;
class Lit_MainForm;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ProgramContext;

class LightSession {
public:
    /// None is owned; all must outlive the object. The menu command is connected here.
    LightSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window, MainWindowServices &services,
                 MessagePresenter &messages);
    ~LightSession();

    /// LightMenu_Click: the command's help, then the dialog at the editing level.
    void LightMenu_Click();
    /// Lit_OpenLightDialog: program state 6, the lights of parts level
    /// `level` listed, the dialog shown (loaded on first use) with row 0.
    void Lit_OpenLightDialog(int level);
    /// Lit_OpenLightDialogAt: as Lit_OpenLightDialog, showing the row of
    /// engine light `light` (row 0 when no row holds it). The parts tree's
    /// light nodes open the dialog this way.
    void Lit_OpenLightDialogAt(int level, int light);
    /// Lit_CloseLightDialog: program state 0, no current light, the dialog
    /// hidden and let go; g_LightDialogOpen 0.
    void Lit_CloseLightDialog();
    /// Lit_MoveCurrentLight: the current row's light moved in the engine by
    /// the drag from (lastX, lastY) to (x, y) in `pane`; the working copy is
    /// not touched.
    void Lit_MoveCurrentLight(int pane, float x, float y, float lastX, float lastY);
    /// Lit_ApplyMovedLight (mouse-up in state 6): the current row read back
    /// from the engine and shown, switched by its row; g_LightsApplied 1.
    void Lit_ApplyMovedLight();

    /// -1 from the opening of the dialog until Lit_CloseLightDialog, else 0.
    qint16 g_LightDialogOpen() const { return m_open; }
    Lit_LightRows &rows() { return m_rows; }
    /// The dialog while it is loaded, else null.
    Lit_MainForm *dialog() const;

    /// The user's light-setting folder: ".../soraberuta/wizard/vuzire/light" in the XDG data folder.
    static QString userLightFolder();
    /// The folder of the shipped light-setting presets in the share folder; empty when none ships them.
    QString shippedLightFolder() const;

private:
    /// The dialog, loaded when there is none, with the rows of `level`.
    Lit_MainForm &load(int level);
    void showDialog();

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    Lit_LightRows m_rows;
    QPointer<Lit_MainForm> m_dialog;
    qint16 m_open = 0;
    std::unique_ptr<QObject> m_minimiseWatch;
};

} // namespace sora
