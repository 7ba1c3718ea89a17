#pragma once
// The program's answer to what the subsystems ask of it as a whole: the
// panes' redraw, the program-state switch and the status bar of the main
// window's services, the selection and the hierarchy window of the drawing
// area, the document flag of the working state.

#include "core/start/program_requests.h"

namespace sora {

class DrawingAreaSession;
class MainWindowServices;
class ProgramContext;

class MainWindowRequests : public ProgramRequests {
public:
    /// None is owned. The main window's session makes this object before
    /// the frame and the drawing area, so that each can be handed it.
    MainWindowRequests(ProgramContext &context, MainWindowServices &services);

    /// The drawing area whose panes, selection and hierarchy window the
    /// requests reach; until it is there (and once it is gone) those
    /// requests do nothing and the parts window counts as closed.
    void setDrawingArea(DrawingAreaSession *area) { m_area = area; }

    void RefreshPane(int pane) override;
    void RefreshPanes() override;
    void RefreshAllPanes() override;
    void RefreshOrthoPanes() override;
    void RefreshByChange(int kind) override;
    int programState() const override;
    void SetProgramState(int state) override;
    void RefreshProgramState() override;
    void ShowStatusMessage(const QString &text) override;
    void ShowCommandHelp(const QString &key) override;
    void Prt_Deselect() override;
    void markDocumentModified() override;
    bool partsWindowShown() const override;
    bool wallOpeningMode() const override;

private:
    ProgramContext &m_c;
    MainWindowServices &m_services;
    DrawingAreaSession *m_area = nullptr;
};

} // namespace sora
