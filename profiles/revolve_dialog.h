#pragma once
// Mdl_RevolveForm, "回転体プロパティ": the property dialog of a solid of
// revolution (shape type 6). Besides the profile frame it edits the
// divisions around the axis ("分割数", 2 to 80), the span turned ("始角",
// "終角", typed or dragged on its dial; equal angles a full turn) and the
// smoothing in the direction of rotation.

#include "profiles/profile_shape_dialog.h"
#include "shapes/angle_span_boxes.h"

class QLineEdit;
class QRadioButton;

namespace sora {

class RangeLimitedInput;

class SpanPictureBox;

/// What Qvi_GetRevolveParameter and Qvi_SetRevolveParameter exchange besides
/// the section flag and the profile.
struct RevolveParameters {
    int divisions = 16;
    AngleSpan angles{0, 0};
    int smoothing = 0; ///< 1 on, 0 off
    friend bool operator==(const RevolveParameters &, const RevolveParameters &) = default;
};

class RevolveDialog : public ProfileShapeDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 6;
    static constexpr int kDivisionsMin = 2, kDivisionsMax = 80;

    RevolveDialog(Services services, ShapeDialogHooks hooks, ProfileArrays &arrays);
    ~RevolveDialog() override;

    int shapeType() const override { return kShapeType; }

    QLineEdit &divisionsBox() const { return *m_div; }
    /// HRotText (0) start, (1) end.
    QLineEdit &angleBox(int end) const { return m_hRot->box(end); }
    /// HRotPicture, the dial.
    SpanPictureBox &dial() const { return *m_dial; }
    /// RevolveSmoothingOption (0) "OFF", (1) "ON".
    QRadioButton &smoothingOption(int index) const { return index == 0 ? *m_smoothOff : *m_smoothOn; }
    const RevolveParameters &parameters() const { return m_param; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadFromEngine(int &sectionFlag) override;
    bool storeToEngine(int sectionFlag, bool fromControls) override;
    void keepTypeFields() override { m_kept = m_param; }
    void restoreTypeFields() override { m_param = m_kept; }
    void readTypeControls() override;
    void showTypeControls() override;

    void buildControls();
    /// The record as the controls stand now, each value within what the engine takes.
    RevolveParameters typedParameters() const;
    SpanDrawing drawDial(const SpanPictureFrame &frame) const;
    void dialDrag(QPoint point);

    RevolveParameters m_param;
    RevolveParameters m_kept;
    QLineEdit *m_div = nullptr;
    RangeLimitedInput *m_divCheck = nullptr;
    std::unique_ptr<AngleSpanBoxes> m_hRot;
    SpanPictureBox *m_dial = nullptr;
    QRadioButton *m_smoothOff = nullptr;
    QRadioButton *m_smoothOn = nullptr;
    bool m_dragging = false;
    int m_draggedEnd = -1;
    /// The angles the dial drew last: kept while a box holds no number.
    mutable AngleSpan m_drawnAngles;
};

} // namespace sora
