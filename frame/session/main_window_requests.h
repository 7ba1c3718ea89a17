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
    /// None is owned; the drawing area makes this object first, so that
    /// what it makes next can be handed it.
    MainWindowRequests(ProgramContext &context, MainWindowServices &services, DrawingAreaSession &area);

    void RefreshPane(int pane) override;
    void RefreshPanes() override;
    void RefreshAllPanes() override;
    void RefreshOrthoPanes() override;
    void RefreshByChange(int kind) override;
    int programState() const override;
    void SetProgramState(int state) override;
    void ShowStatusMessage(const QString &text) override;
    void ShowCommandHelp(const QString &key) override;
    void Prt_Deselect() override;
    void markDocumentModified() override;
    bool partsWindowShown() const override;
    bool wallOpeningMode() const override;

private:
    ProgramContext &m_c;
    MainWindowServices &m_services;
    DrawingAreaSession &m_area;
};

} // namespace sora
