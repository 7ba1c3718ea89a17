#pragma once
// Mdl_WallForm, "壁プロパティ": the property dialog of a wall (shape type 9).
// Beyond the frame (its size rows are the wall's length, thickness and
// height) it edits the wall's single opening: none, a door or a window,
// typed as lengths in the display unit ("W" width, "H" height, "L" from the
// left end, "D" the sill) or dragged in the elevation picture, and kept as
// fractions of the wall's size, so a new size keeps the opening's
// proportions. The section and inner-wall offset switches go to the
// engine with the opening.

#include "shapes/shape_property_dialog.h"
#include "shapes/wall_opening_geometry.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace sora {

class ShownNumberBox;
class WallOpeningPicture;

class WallDialog : public ShapePropertyDialog {
    Q_OBJECT
public:
    static constexpr int kShapeType = 9;

    WallDialog(Services services, ShapeDialogHooks hooks);
    ~WallDialog() override;

    int shapeType() const override { return kShapeType; }

    /// The message of Preview and OK for an opening as large as the wall.
    static QString openingFillsWallText();

    QComboBox &typeCombo() const { return *m_type; }
    /// ParamText(0..3): width, height, left distance, sill.
    QLineEdit &openingBox(int index) const;
    QLabel &openingLabel(int index) const;
    QCheckBox &sectionCheck() const { return *m_section; }
    QCheckBox &offsetCheck() const { return *m_offset; }
    WallOpeningPicture &picture() const { return *m_picture; }
    /// The working record.
    const WallParameters &parameters() const { return m_param; }

private:
    void Mdl_LoadParam() override;
    void Mdl_RestoreParam() override { m_param = m_kept; }
    void Mdl_StoreParam() override;
    void readParameters() override;
    void showParameters() override { Mdl_SetParam(); }
    bool valuesAcceptable() override;

    void buildParameters();
    /// The opening boxes and the switches into the working record.
    void Mdl_ReadParam();
    /// The opening boxes, the type and the switches show the working record.
    void Mdl_SetParam();
    void Mdl_DrawWall();
    void chooseType(int type);
    void draggedTo(const WallParameters &p);
    /// Box `index` read as a length of at most `maximum`, when it was edited
    /// or shows more than that; nothing when it stands as shown.
    std::optional<float> readLength(int index, float current, float maximum);
    /// The opening boxes show the record's lengths in the wall's size.
    void showLengths();

    WallParameters m_param;
    WallParameters m_kept;
    QComboBox *m_type = nullptr;
    std::array<QLineEdit *, 4> m_boxEdits{};
    std::array<QLabel *, 4> m_labels{};
    std::array<std::unique_ptr<ShownNumberBox>, 4> m_boxes;
    QCheckBox *m_section = nullptr;
    QCheckBox *m_offset = nullptr;
    WallOpeningPicture *m_picture = nullptr;
};

} // namespace sora
