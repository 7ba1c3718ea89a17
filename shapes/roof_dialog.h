#pragma once
// Mdl_RoofForm, "屋根プロパティ": the property dialog of a roof (shape type
// 10). Beyond the frame (its size rows are the roof's plan X by Y and its
// height) it edits the roof's form: a hip roof, whose top is the centred
// rectangle of "W" by "H", or a gable roof, whose band between the two
// slopes is "W" wide (ridge along Y, "屋根方向変更" ticked) or "H" high (ridge
// along X), with its "厚み". Lengths are typed in the display unit or the top's
// ends dragged in the plan picture, and kept as fractions of the plan, so a
// new size keeps the roof's proportions. "等傾斜にする" gives a hip roof equal
// slopes on all four sides. Esc does not cancel this dialog.

#include "shapes/roof_plan.h"
#include "shapes/shape_property_dialog.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sora {

class RoofPlanPicture;
class ShownNumberBox;

class RoofDialog : public ShapePropertyDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 10;

    RoofDialog(Services services, ShapeDialogHooks hooks);
    ~RoofDialog() override;

    int shapeType() const override { return kShapeType; }

    QComboBox &typeCombo() const { return *m_type; }
    /// ParamText(0..2): the top's extent along X ("W"), along Y ("H"), and "厚み".
    QLineEdit &parameterBox(int index) const;
    QLabel &parameterLabel(int index) const;
    QCheckBox &directionCheck() const { return *m_direction; }
    QPushButton &equalSlopesButton() const { return *m_slant; }
    RoofPlanPicture &picture() const { return *m_picture; }
    /// The working record.
    const RoofParameters &parameters() const { return m_param; }

    /// Esc leaves the roof dialog open; the close box and キャンセル cancel it.
    void reject() override {}

private:
    void Mdl_LoadParam() override;
    void Mdl_RestoreParam() override { m_param = m_kept; }
    void Mdl_StoreParam() override;
    void readParameters() override;
    void showParameters() override { Mdl_SetParam(); }

    void buildParameters();
    /// The roof's boxes and the direction switch into the working record.
    void Mdl_ReadParam();
    /// The boxes, their enabling, the type and the switch show the working
    /// record, and the picture is drawn again.
    void Mdl_SetParam();
    void Mdl_DrawRoof();
    void chooseType(int type);
    void directionClicked(bool on);
    void makeSlopesEqual();
    void draggedTo(const RoofParameters &p);
    /// The plan size X by Y from the edit record.
    std::pair<float, float> planSize() const;
    /// Box 2's length: X (ridge along Y) or Y times the third value.
    float thirdLength() const;

    RoofParameters m_param;
    RoofParameters m_kept;
    QComboBox *m_type = nullptr;
    std::array<QLineEdit *, 3> m_boxEdits{};
    std::array<QLabel *, 3> m_labels{};
    std::array<std::unique_ptr<ShownNumberBox>, 3> m_boxes;
    QCheckBox *m_direction = nullptr;
    QPushButton *m_slant = nullptr;
    RoofPlanPicture *m_picture = nullptr;
};

} // namespace sora
