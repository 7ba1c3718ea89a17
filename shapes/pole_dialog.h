#pragma once
// Mdl_PoleForm, "角柱/角錐プロパティ": the property dialog of a prism or
// pyramid (shape type 4). Beyond the frame it edits the number of corners
// ("角数", 3 to 100), the top face's size as a percentage of the base's
// ("上面比率", box and slider; 0 a pyramid) and the section switch.
// Preview and OK first make sure the corner box starts with a number of at
// least 3, and otherwise stop with a message on it.

#include "shapes/shape_property_dialog.h"

class QLineEdit;
class QSlider;

namespace sora {

class RangeLimitedInput;

class RatioSliderRow;
class SectionTypeFrame;

/// The values Qvi_GetPoleParameter and Qvi_SetPoleParameter exchange.
struct PoleParameters {
    float topRatio = 1;
    int cornerCount = 4;
    int sectionType = 0;
    friend bool operator==(const PoleParameters &, const PoleParameters &) = default;
};

class PoleDialog : public ShapePropertyDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 4;
    static constexpr int kCornersMin = 3, kCornersMax = 100;

    PoleDialog(Services services, ShapeDialogHooks hooks);
    ~PoleDialog() override;

    int shapeType() const override { return kShapeType; }

    /// SquareValue.
    QLineEdit &cornersBox() const { return *m_corners; }
    /// RadiusValue, in percent, and RadiusSlider 0 to 100.
    QLineEdit &ratioBox() const;
    QSlider &ratioSlider() const;
    SectionTypeFrame &sectionFrame() const { return *m_section; }
    /// The working record.
    const PoleParameters &parameters() const { return m_param; }

private:
    void Mdl_LoadParam() override;
    void Mdl_RestoreParam() override { m_param = m_kept; }
    void Mdl_StoreParam() override;
    void readParameters() override;
    void showParameters() override;
    bool checkBeforeApply(bool ok) override;

    void buildParameters();

    PoleParameters m_param;
    PoleParameters m_kept;
    QLineEdit *m_corners = nullptr;
    RangeLimitedInput *m_cornersCheck = nullptr;
    RatioSliderRow *m_ratio = nullptr;
    SectionTypeFrame *m_section = nullptr;
};

} // namespace sora
