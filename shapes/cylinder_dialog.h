#pragma once
// Mdl_CylinderForm, "円柱/円錐プロパティ": the property dialog of a cylinder
// or cone (shape type 3). Beyond the frame it edits the top face's radius
// as a percentage of the bottom's (box and slider; 100 a cylinder, 0 a
// cone), the divisions around the axis, the horizontal span (typed or
// dragged in its picture) and the section switch.

#include "shapes/angle_span_boxes.h"
#include "shapes/shape_property_dialog.h"

class QLineEdit;
class QSlider;

namespace sora {

class RangeLimitedInput;

class RatioSliderRow;
class SectionTypeFrame;
class SpanPictureBox;

/// The values Qvi_GetCylinderParameter and Qvi_SetCylinderParameter exchange.
struct CylinderParameters {
    float topRatio = 1;
    int divisions = 16;
    AngleSpan horizontal{0, 360};
    int sectionType = 0;
    friend bool operator==(const CylinderParameters &, const CylinderParameters &) = default;
};

class CylinderDialog : public ShapePropertyDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 3;
    static constexpr int kDivisionsMin = 3, kDivisionsMax = 80;

    CylinderDialog(Services services, ShapeDialogHooks hooks);
    ~CylinderDialog() override;

    int shapeType() const override { return kShapeType; }

    /// RadiusValue, in percent, and RadiusSlider 0 to 100.
    QLineEdit &ratioBox() const;
    QSlider &ratioSlider() const;
    QLineEdit &divisionsBox() const { return *m_div; }
    QLineEdit &angleBox(int end) const { return m_hRot->box(end); }
    SpanPictureBox &picture() const { return *m_picture; }
    SectionTypeFrame &sectionFrame() const { return *m_section; }
    const CylinderParameters &parameters() const { return m_param; }

private:
    void Mdl_LoadParam() override;
    void Mdl_RestoreParam() override { m_param = m_kept; }
    void Mdl_StoreParam() override;
    void readParameters() override;
    void showParameters() override;

    void buildParameters();
    SpanDrawing drawHorizontal(const SpanPictureFrame &frame) const;
    void horizontalDrag(QPoint point);

    CylinderParameters m_param;
    CylinderParameters m_kept;
    RatioSliderRow *m_ratio = nullptr;
    QLineEdit *m_div = nullptr;
    RangeLimitedInput *m_divCheck = nullptr;
    std::unique_ptr<AngleSpanBoxes> m_hRot;
    SpanPictureBox *m_picture = nullptr;
    SectionTypeFrame *m_section = nullptr;
    bool m_dragging = false;
    int m_draggedEnd = -1;
};

} // namespace sora
