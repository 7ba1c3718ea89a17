#pragma once
// Mdl_RingForm, "輪プロパティ": the property dialog of a ring (shape type 5),
// a section arc swept around an axis. Beyond the frame it edits the inner
// diameter as a percentage ("内径比率", box and slider), the section span
// ("断面方向") and the span around the axis ("回転方向"), each with its
// divisions, its two angle boxes and a picture in which it can be dragged,
// and the section switch, which closes the section outline with a chord.

#include "shapes/angle_span_boxes.h"
#include "shapes/shape_property_dialog.h"

class QLineEdit;
class QSlider;

namespace sora {

class RangeLimitedInput;

class RatioSliderRow;
class SectionTypeFrame;
class SpanPictureBox;

/// The values Qvi_GetRingParameter and Qvi_SetRingParameter exchange.
struct RingParameters {
    float innerRatio = 0.5f;
    int sectionDivisions = 16;
    int rotationDivisions = 32;
    AngleSpan section{0, 360};
    AngleSpan rotation{0, 360};
    int sectionType = 0;
    friend bool operator==(const RingParameters &, const RingParameters &) = default;
};

class RingDialog : public ShapePropertyDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 5;
    static constexpr int kSectionDivisionsMin = 3, kSectionDivisionsMax = 40;
    static constexpr int kRotationDivisionsMin = 3, kRotationDivisionsMax = 80;

    RingDialog(Services services, ShapeDialogHooks hooks);
    ~RingDialog() override;

    int shapeType() const override { return kShapeType; }

    /// RadiusValue, in percent, and RadiusSlider 0 to 100.
    QLineEdit &ratioBox() const;
    QSlider &ratioSlider() const;
    /// SDivText and RDivText.
    QLineEdit &sectionDivisionsBox() const { return *m_sDiv; }
    QLineEdit &rotationDivisionsBox() const { return *m_rDiv; }
    /// SRotText(0..1) and RRotText(0..1).
    QLineEdit &sectionAngleBox(int end) const { return m_sRot->box(end); }
    QLineEdit &rotationAngleBox(int end) const { return m_rRot->box(end); }
    SpanPictureBox &sectionPicture() const { return *m_sPicture; }
    SpanPictureBox &rotationPicture() const { return *m_rPicture; }
    SectionTypeFrame &sectionFrame() const { return *m_section; }
    /// The working record.
    const RingParameters &parameters() const { return m_param; }

private:
    void Mdl_LoadParam() override;
    void Mdl_RestoreParam() override { m_param = m_kept; }
    void Mdl_StoreParam() override;
    void readParameters() override;
    void showParameters() override;

    void buildParameters();
    /// One span's column: its boxes and its picture, pressed and dragged.
    void watchSpan(AngleSpanBoxes &boxes, SpanPictureBox &picture, AngleSpan RingParameters::*span);
    SpanDrawing drawSection(const SpanPictureFrame &frame) const;
    SpanDrawing drawRotation(const SpanPictureFrame &frame) const;

    RingParameters m_param;
    RingParameters m_kept;
    RatioSliderRow *m_ratio = nullptr;
    QLineEdit *m_sDiv = nullptr;
    QLineEdit *m_rDiv = nullptr;
    RangeLimitedInput *m_sDivCheck = nullptr;
    RangeLimitedInput *m_rDivCheck = nullptr;
    std::unique_ptr<AngleSpanBoxes> m_sRot;
    std::unique_ptr<AngleSpanBoxes> m_rRot;
    SpanPictureBox *m_sPicture = nullptr;
    SpanPictureBox *m_rPicture = nullptr;
    SectionTypeFrame *m_section = nullptr;
    /// The drag in a picture, shared by both: on while a button is down; the
    /// end it moves, -1 until its first move.
    bool m_dragging = false;
    int m_draggedEnd = -1;
};

} // namespace sora
