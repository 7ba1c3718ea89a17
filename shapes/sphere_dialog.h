#pragma once
// Mdl_SphereForm, "球プロパティ": the property dialog of a sphere (shape
// type 1). Beyond the frame it edits the numbers of divisions of the
// vertical and horizontal spans, the two spans (typed, or dragged in their
// pictures) and the section switch.

#include "shapes/angle_span_boxes.h"
#include "shapes/shape_property_dialog.h"

class QLineEdit;

namespace sora {

class RangeLimitedInput;

class SectionTypeFrame;
class SpanPictureBox;

/// The values Qvi_GetSphereParameter and Qvi_SetSphereParameter exchange.
struct SphereParameters {
    int verticalDivisions = 8;
    int horizontalDivisions = 16;
    AngleSpan vertical{90, -90};
    AngleSpan horizontal{0, 360};
    int sectionType = 0;
    friend bool operator==(const SphereParameters &, const SphereParameters &) = default;
};

class SphereDialog : public ShapePropertyDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 1;
    static constexpr int kVerticalDivisionsMin = 2, kVerticalDivisionsMax = 50;
    static constexpr int kHorizontalDivisionsMin = 2, kHorizontalDivisionsMax = 80;

    SphereDialog(Services services, ShapeDialogHooks hooks);
    ~SphereDialog() override;

    int shapeType() const override { return kShapeType; }

    QLineEdit &verticalDivisionsBox() const { return *m_vDiv; }
    QLineEdit &horizontalDivisionsBox() const { return *m_hDiv; }
    /// VRotText(0..1) and HRotText(0..1).
    QLineEdit &verticalAngleBox(int end) const { return m_vRot->box(end); }
    QLineEdit &horizontalAngleBox(int end) const { return m_hRot->box(end); }
    SpanPictureBox &verticalPicture() const { return *m_vPicture; }
    SpanPictureBox &horizontalPicture() const { return *m_hPicture; }
    SectionTypeFrame &sectionFrame() const { return *m_section; }
    /// The working record.
    const SphereParameters &parameters() const { return m_param; }

private:
    void Mdl_LoadParam() override;
    void Mdl_RestoreParam() override { m_param = m_kept; }
    void Mdl_StoreParam() override;
    void readParameters() override;
    void showParameters() override;

    void buildParameters();
    SpanDrawing drawVertical(const SpanPictureFrame &frame) const;
    SpanDrawing drawHorizontal(const SpanPictureFrame &frame) const;
    void verticalDrag(QPoint point);
    void horizontalDrag(QPoint point);
    void redrawPictures();

    SphereParameters m_param;
    SphereParameters m_kept;
    QLineEdit *m_vDiv = nullptr;
    QLineEdit *m_hDiv = nullptr;
    RangeLimitedInput *m_vDivCheck = nullptr;
    RangeLimitedInput *m_hDivCheck = nullptr;
    std::unique_ptr<AngleSpanBoxes> m_vRot;
    std::unique_ptr<AngleSpanBoxes> m_hRot;
    SpanPictureBox *m_vPicture = nullptr;
    SpanPictureBox *m_hPicture = nullptr;
    SectionTypeFrame *m_section = nullptr;
    /// The drag in a picture: on while a button is down; the end the
    /// horizontal drag moves, -1 until its first move.
    bool m_dragging = false;
    int m_draggedEnd = -1;
};

} // namespace sora
