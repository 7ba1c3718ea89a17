#pragma once
// Mdl_PullForm, "押し出しプロパティ": the property dialog of an extrusion
// (shape type 7): its profile pulled along its height, with the section
// switch; nothing else beyond the profile frame.

#include "profiles/profile_shape_dialog.h"

namespace sora {

class PullDialog : public ProfileShapeDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 7;

    PullDialog(Services services, ShapeDialogHooks hooks, ProfileArrays &arrays);
    ~PullDialog() override;

    int shapeType() const override { return kShapeType; }

private:
    void loadFromEngine(int &sectionFlag) override;
    bool storeToEngine(int sectionFlag, bool fromControls) override;
};

} // namespace sora
