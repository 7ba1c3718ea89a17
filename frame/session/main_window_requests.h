#pragma once
// The program's answer to what the subsystems ask of it as a whole: the
// panes' redraw, the program-state switch and the status bar of the main
// window's services, the selection and the hierarchy window of the drawing
// area, the document flag of the working state.

#include "core/start/program_requests.h"
#include "frame/session/main_window_palette_requests.h"
#include "frame/session/main_window_part_requests.h"
#include "frame/session/main_window_timer_requests.h"
#include "frame/session/main_window_view_requests.h"

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class ProgramContext;

class MainWindowRequests : public ProgramRequests {
public:
    /// None is owned. The main window's session makes this object before
    /// the frame and the drawing area, so that each can be handed it.
    MainWindowRequests(ProgramContext &context, MainWindowServices &services, MainWindow &window);

    /// The drawing area whose panes, selection and hierarchy window the
    /// requests reach; until it is there (and once it is gone) those
    /// requests do nothing and the parts window counts as closed.
    void setDrawingArea(DrawingAreaSession *area);

    void RefreshPane(int pane) override;
    void RefreshPanes() override;
    void RefreshAllPanes() override;
    void RefreshOrthoPanes() override;
    void RefreshByChange(int kind) override;
    void repaintOverlays(int pane) override;
    void stopDeferredRedraw(int pane) override;
    void setPointer(const QString &cursorFile) override;
    int programState() const override;
    void SetProgramState(int state) override;
    void RefreshProgramState() override;
    void ShowStatusMessage(const QString &text) override;
    void ShowCommandHelp(const QString &key) override;
    void Prt_Deselect() override;
    void markDocumentModified() override;
    bool partsWindowShown() const override;
    bool wallOpeningMode() const override;
    void Mai_PrintGridInterval() override;
    void Mai_PrintBaseSize() override;
    bool saveTemporaryCopy(const QString &path) override;
    void raisePartsWindow() override;
    void setPartsWindowPos(int placement) override;
    void bringToFront() override;
    void focusMainWindow() override;
    void minimiseMainWindow() override;
    void setMainWindowEnabled(bool enabled) override;
    void setBusyCursor(bool busy) override;
    void Form_Resize() override;
    void openWebPage(const QUrl &page) override;
    bool selectProgramFile(QString &path) override;
    bool soundEnabled() const override;
    void playSound(const QString &relPath) override;
    ViewRequests &views() override { return m_views; }
    PaletteRequests &palette() override { return m_palette; }
    PartRequests &parts() override { return m_parts; }
    TimerRequests &timer() override { return m_timer; }

private:
    ProgramContext &m_c;
    MainWindowServices &m_services;
    MainWindow &m_window;
    DrawingAreaSession *m_area = nullptr;
    MainWindowViewRequests m_views;
    MainWindowPaletteRequests m_palette;
    MainWindowPartRequests m_parts;
    MainWindowTimerRequests m_timer;
};

} // namespace sora
