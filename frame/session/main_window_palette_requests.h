#pragma once
// The program's answer to PaletteRequests: it reaches the owners through the
// drawing area and the main window's services; until the drawing area is
// there (and once it is gone) the requests do nothing.

#include "core/start/palette_requests.h"

namespace sora {

class DrawingAreaSession;
class MainWindowServices;
class PaletteSession;
class ProgramContext;

class MainWindowPaletteRequests final : public PaletteRequests {
public:
    MainWindowPaletteRequests(ProgramContext &context, MainWindowServices &services) : m_c(context), m_services(services) {}
    void setDrawingArea(DrawingAreaSession *area) { m_area = area; }

    int paletteType() const override;
    int paletteTabPosition() const override;
    void Pal_SelectKind(int button) override;
    void Col_FillColorList() override;

    bool navigationPanelShown() const override;
    QString navigationStep() const override;
    void ShowNavigatorGroups() override;

    void Mai_SetTextureComboStatus() override;
    void Mai_SetTextureComboStatusForDroppedFile(const QString &path) override;
    void Mai_UpdateTexComboList() override;
    void SetTileSliderEnabled(bool enabled) override;

    void FindMaterialDropTarget(int pane, float x, float y, bool pickMissed) override;
    void RemovePrimitiveTextureFromParts(int part) override;
    void RemovePrimitiveTexture(int group, int shape) override;

private:
    /// The palette session of the drawing area; null before it is made and once it is gone.
    PaletteSession *palette() const;

    [[maybe_unused]] ProgramContext &m_c;
    [[maybe_unused]] MainWindowServices &m_services;
    DrawingAreaSession *m_area = nullptr;
};

} // namespace sora
