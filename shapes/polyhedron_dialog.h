#pragma once
// Mdl_PolygonForm, "多面体プロパティ": the property dialog of a polyhedron
// (shape type 0), a shape given by its faces (read from a file, a script or
// a DXF drawing; no creation command makes one). Beyond the frame it has two
// switches: "スムーズ化" (smooth shading across the faces) and
// "裏向き面を表示しない" (faces turned away are not drawn). As in every shape
// dialog, Alt+P and Alt+U press プレビュー and 元に戻す. P or U (with Shift or
// Ctrl too) in any other control than the name box moves the focus to
// プレビュー or 元に戻す, when that is usable, without pressing it: leaving a
// number box that way reads the dialog. The name box takes them as letters.

#include "shapes/shape_property_dialog.h"

class QCheckBox;

namespace sora {

/// The values Qvi_GetPolygonParameter and Qvi_SetPolygonParameter exchange.
struct PolyhedronParameters {
    int smoothing = 0;
    int backFacesHidden = 0;
    friend bool operator==(const PolyhedronParameters &, const PolyhedronParameters &) = default;
};

class PolyhedronDialog : public ShapePropertyDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 0;

    PolyhedronDialog(Services services, ShapeDialogHooks hooks);
    ~PolyhedronDialog() override;

    int shapeType() const override { return kShapeType; }

    /// SmoothSwitch and BackcullingSwitch.
    QCheckBox &smoothSwitch() const { return *m_smooth; }
    QCheckBox &backCullingSwitch() const { return *m_backCulling; }
    /// The working record.
    const PolyhedronParameters &parameters() const { return m_param; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Mdl_LoadParam() override;
    void Mdl_RestoreParam() override { m_param = m_kept; }
    void Mdl_StoreParam() override;
    void readParameters() override;
    void showParameters() override;

    PolyhedronParameters m_param;
    PolyhedronParameters m_kept;
    QCheckBox *m_smooth = nullptr;
    QCheckBox *m_backCulling = nullptr;
};

} // namespace sora
