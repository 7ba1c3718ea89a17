#pragma once
// Mdl_SweepForm, "掃引体プロパティ": the property dialog of a sweep (shape
// type 8): its profile carried along a route, with the section switch and
// "経路編集", which hands the drawing panes over to editing the route.
// The route lives in the shared arrays beside the profile; the route point
// dialog writes it to the engine on its own, so Preview and OK read it back
// from the engine before they store, and Restore writes the opening's
// profile and route back at once.

#include "profiles/profile_arrays.h"
#include "profiles/profile_shape_dialog.h"

#include <functional>
#include <vector>

class QPushButton;

namespace sora {

class SweepDialog;

/// What the sweep dialog asks of the route editing in the panes.
struct SweepRouteHooks {
    /// RouteCmd: the panes edit the route of the dialog's shape (the dialog
    /// is hidden until the route point dialog closes).
    std::function<void(SweepDialog &)> RouteCmd_Click;
};

class SweepDialog : public ProfileShapeDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 8;

    SweepDialog(Services services, ShapeDialogHooks hooks, ProfileArrays &arrays, SweepRouteHooks routeHooks = {});
    ~SweepDialog() override;

    int shapeType() const override { return kShapeType; }

    /// "経路編集".
    QPushButton &routeButton() const { return *m_route; }

private:
    void loadFromEngine(int &sectionFlag) override;
    bool storeToEngine(int sectionFlag, bool fromControls) override;
    bool hasRoute() const override { return true; }
    void keepTypeFields() override;
    void restoreTypeFields() override;
    void beforeSectionEditor() override { readRouteFromEngine(); }
    /// Restore (and Cancel) write the opening's values to the shape at once.
    void Mdl_RestoreParam() override;
    bool checkBeforeApply(bool ok) override;
    void refreshAfterPreview() override;

    /// Qvi_GetSweepPoint: the route the engine holds into the shared arrays.
    void readRouteFromEngine();

    SweepRouteHooks m_routeHooks;
    QPushButton *m_route = nullptr;
    // SavedRouteCount, SavedRoutePoints, SavedRouteFlags
    int m_savedRouteCount = 0;
    std::vector<Vector3> m_savedRoutePoints;
    std::vector<int> m_savedRouteFlags;
};

} // namespace sora
