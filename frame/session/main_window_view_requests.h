#pragma once
// The program's answer to ViewRequests: it reaches the owners through the
// drawing area and the main window's services; until the drawing area is
// there (and once it is gone) the requests do nothing.

#include "core/start/view_requests.h"

namespace sora {

class DrawingAreaSession;
class MainWindowServices;
class ProgramContext;

class MainWindowViewRequests final : public ViewRequests {
public:
    MainWindowViewRequests(ProgramContext &context, MainWindowServices &services) : m_c(context), m_services(services) {}
    void setDrawingArea(DrawingAreaSession *area) { m_area = area; }

    bool Viw_CancelTwoPointMode() override;
    void RedrawViewpointMarkers() override;
    void Viw_RefreshViewDialogs() override;
    void Viw_SaveCurrentView() override;
    void Mai_FixedViewChange(int preset) override;
    void Mai_ViewPointToMenu() override;
    void Viw_FillViewList() override;
    void selectViewListCode(int code) override;
    void resetFixedViewList() override;
    void setFovyMenuCaption(const QString &caption) override;
    void Mai_SetSlider() override;
    void Viw_SetCenterAndUnit() override;
    void ViewWholeScene() override;
    QSize perspectivePaneSize() const override;
    void forgetPanePointer() override;
    void stopRotation() override;

    MotionState *motion() override;
    bool walkRecording() const override;
    bool walkPlayback() const override;
    int walkAlong(int kind, ViewPose &view, float turn, float advance) override;
    void WalkThrough_Click() override;
    void ExitWalkThrough_Click() override;
    void Mai_SyncWalkMethod() override;
    void SetStepThreshold(float centimetres) override;
    void WalkTurnStepWithDrag() override;
    void PlayWalkStepSound(int walkResult, float eyeHeight) override;
    void Ply_RecordView() override;
    void Ply_StopPlay() override;
    void StopRegister_Click() override;
    void showWalkPaths() override;
    void walkPathsChanged(bool chooseLast) override;
    WalkPaletteView *walkPalette() override;
    WalkPlayBoard *walkPlayBoard() override;
    void enableWalkUndo() override;
    void setMenuEnabled(const QString &id, bool enabled) override;
    void setMenuChecked(const QString &id, bool checked) override;

private:
    /// The view module, the view operations and the two-point view are made.
    bool hasViews() const;
    bool hasWalk() const;
    const MotionState *motionState() const;

    [[maybe_unused]] ProgramContext &m_c;
    MainWindowServices &m_services;
    DrawingAreaSession *m_area = nullptr;
};

} // namespace sora
