#pragma once
// Mdl_CubeForm, "直方体プロパティ": the property dialog of a cuboid (shape
// type 2), and of the floor and ceiling slabs (99), which are cuboids. It is
// the frame alone: name, lock, size ("幅", "奥行", "高さ"), location and
// rotation.

#include "shapes/shape_property_dialog.h"

namespace sora {

class CuboidDialog : public ShapePropertyDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 2;

    CuboidDialog(Services services, ShapeDialogHooks hooks);

    int shapeType() const override { return kShapeType; }
};

} // namespace sora
