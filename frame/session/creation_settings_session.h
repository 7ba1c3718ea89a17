#pragma once
// The creation settings as the running program holds them: read at start-up
// and at every document reset (Mdl_InitCreate), edited by the Edit menu's
// "新規形状作成方法の設定(&N)..." (ModelCreateDefaultMenu), read by the
// creation of shapes.

#include "shapes/creation_settings.h"

#include <memory>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MessagePresenter;
class ModelCreateDefaultForm;
class ProgramContext;

class CreationSettingsSession {
public:
    /// None is owned; all must outlive the object. The menu command is connected here.
    CreationSettingsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                            MessagePresenter &messages);
    ~CreationSettingsSession();

    /// Mdl_InitCreate: the creation settings from the settings store in the
    /// current display unit, no tilting or resizing by mouse drags
    /// (g_SizeTiltDrag 0), and the handles of the selection for moving and
    /// turning on every axis without resizing.
    void Mdl_InitCreate();
    /// ModelCreateDefaultMenu_Click: the creation-defaults dialog, modal. The
    /// hierarchy window steps back from the top while it is open; the panes
    /// are drawn anew after it.
    void ModelCreateDefaultMenu_Click();

    /// The settings new shapes are made with, lengths in the display unit.
    const CreationSettings &settings() const { return m_settings; }
    CreationSettings &settings() { return m_settings; }
    /// The dialog of the last use (one serves every use); null before the first.
    ModelCreateDefaultForm *dialog() const { return m_dialog.get(); }

private:
    void lowerTree(bool lowered);

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MessagePresenter &m_messages;
    CreationSettings m_settings;
    std::unique_ptr<ModelCreateDefaultForm> m_dialog;
};

} // namespace sora
