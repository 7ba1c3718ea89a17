#pragma once
// A stand-in for the owner of PaletteRequests: records what is asked, answers
// with values the test sets.

#include "core/start/palette_requests.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace sora::test {

class RecordingPaletteRequests : public PaletteRequests {
public:
    int paletteType() const override { return kind; }
    int paletteTabPosition() const override { return tab; }
    void Pal_SelectKind(int button) override
    {
        kindsSelected.push_back(button);
        if (onSelectKind)
            onSelectKind(button);
    }
    void Col_FillColorList() override { ++colourListFills; }

    bool navigationPanelShown() const override { return navigationShown; }
    QString navigationStep() const override { return step; }
    void ShowNavigatorGroups() override { ++navigatorGroupsShown; }

    void Mai_SetTextureComboStatus() override { ++textureStatusChecks; }
    void Mai_SetTextureComboStatusForDroppedFile(const QString &path) override { droppedTextureFiles << path; }
    void Mai_UpdateTexComboList() override { ++texComboListUpdates; }
    void SetTileSliderEnabled(bool enabled) override { tileSliderEnabled.push_back(enabled); }

    void FindMaterialDropTarget(int pane, float, float, bool) override { materialTargetPanes.push_back(pane); }
    void RemovePrimitiveTextureFromParts(int part) override { partsFacesCleared.push_back(part); }
    void RemovePrimitiveTexture(int group, int shape) override { shapeFacesCleared.push_back({group, shape}); }

    // What was asked.
    std::vector<int> kindsSelected; ///< Pal_SelectKind, in order
    int colourListFills = 0;
    int navigatorGroupsShown = 0;
    int textureStatusChecks = 0;                        ///< Mai_SetTextureComboStatus
    QStringList droppedTextureFiles;                    ///< Mai_SetTextureComboStatusForDroppedFile
    int texComboListUpdates = 0;                        ///< Mai_UpdateTexComboList
    std::vector<bool> tileSliderEnabled;                ///< SetTileSliderEnabled, in order
    std::vector<int> materialTargetPanes;               ///< FindMaterialDropTarget's panes
    std::vector<int> partsFacesCleared;                 ///< RemovePrimitiveTextureFromParts
    std::vector<std::pair<int, int>> shapeFacesCleared; ///< RemovePrimitiveTexture (group, shape)

    // What it answers.
    int kind = 0; ///< paletteType
    int tab = 0;  ///< paletteTabPosition
    bool navigationShown = false;
    QString step; ///< navigationStep

    /// Runs at each Pal_SelectKind, for tests whose palette lives elsewhere.
    std::function<void(int button)> onSelectKind;
};

} // namespace sora::test
