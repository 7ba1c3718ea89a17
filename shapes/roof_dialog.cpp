/*
 * Edits a roof as fractions of its plan while the user sees lengths. Mdl_SetParam multiplies the
 * fractions of m_param by the plan size for the boxes, and Mdl_ReadParam divides the typed lengths
 * by it. The type list, the direction switch, the equal-slope button and the picture's drag change
 * m_param directly, mark the form with edited() and show the result. The plan size comes from the
 * shared edit record, so it must be up to date before lengths are read or shown.
 */
#include "shapes/roof_dialog.h"

#include "core/dialogs/shown_number_box.h"
#include "core/start/environment_values.h"
#include "panes/selection_name_offset.h"
#include "shapes/roof_plan_picture.h"
#include "shapes/roof_slopes.h"

#include "qvi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

RoofDialog::RoofDialog(Services services, ShapeDialogHooks hooks)
    : ShapePropertyDialog(QStringLiteral("屋根プロパティ"),
                          {QStringLiteral("幅"), QStringLiteral("奥行"), QStringLiteral("高さ")}, services,
                          std::move(hooks))
{
    buildParameters();
}

RoofDialog::~RoofDialog() = default;

// at() throws for an index outside 0 to 2; a negative one becomes a huge std::size_t and is caught
// too.
QLineEdit &RoofDialog::parameterBox(int index) const { return *m_boxEdits.at(std::size_t(index)); }
QLabel &RoofDialog::parameterLabel(int index) const { return *m_labels.at(std::size_t(index)); }

void RoofDialog::buildParameters()
{
    auto *row = new QHBoxLayout;
    parameterArea().addLayout(row);

    // The type above the three lengths, the direction switch and the
    // equal-slope button under them.
    auto *boxes = new QVBoxLayout;
    row->addLayout(boxes);
    m_type = new QComboBox(this);
    m_type->addItems({QStringLiteral("寄せ棟"), QStringLiteral("切り妻")});
    boxes->addWidget(m_type);
    auto *grid = new QGridLayout;
    boxes->addLayout(grid);
    const QString captions[] = {QStringLiteral("W"), QStringLiteral("H"), QStringLiteral("厚み")};
    for (std::size_t i = 0; i < 3; ++i) {
        m_boxEdits[i] = new QLineEdit(this);
        m_labels[i] = new QLabel(captions[i], this);
        m_labels[i]->setBuddy(m_boxEdits[i]);
        grid->addWidget(m_labels[i], int(i), 0);
        grid->addWidget(m_boxEdits[i], int(i), 1);
        m_boxes[i] = std::make_unique<ShownNumberBox>(*m_boxEdits[i], m_s.environment.g_LengthFormat);
    }
    m_direction = new QCheckBox(QStringLiteral("屋根方向変更"), this);
    boxes->addWidget(m_direction);
    m_slant = new QPushButton(QStringLiteral("等傾斜にする"), this);
    boxes->addWidget(m_slant);
    boxes->addStretch();

    m_picture = new RoofPlanPicture(
        [this] {
            // The picture fetches the plan size and the working record through this callback, so
            // after a change to either it only needs an update().
            const auto [X, Y] = planSize();
            return RoofPlanPicture::Roof{X, Y, m_param};
        },
        m_s.environment.g_LengthFormat, this);
    row->addWidget(m_picture, 0, Qt::AlignTop);

    for (QLineEdit *box : m_boxEdits)
        watchBox(*box);
    // activated and clicked come from the user alone. Mdl_SetParam can therefore call
    // setCurrentIndex and setChecked without setting off these handlers; with valueChanged-like
    // signals it would call itself through them.
    connect(m_type, &QComboBox::activated, this, [this](int type) { chooseType(type); });
    connect(m_direction, &QCheckBox::clicked, this, [this](bool on) { directionClicked(on); });
    connect(m_slant, &QPushButton::clicked, this, [this] { makeSlopesEqual(); });
    connect(m_picture, &RoofPlanPicture::topDragged, this, [this](const RoofParameters &p) { draggedTo(p); });
}

std::pair<float, float> RoofDialog::planSize() const
{
    const Vector3 size = m_s.nameOffset.record().g_EditSize;
    return {size.x, size.y};
}

float RoofDialog::thirdLength() const
{
    const auto [X, Y] = planSize();
    // The third value is a fraction of the side across the ridge: with the ridge along Y, X = 8
    // and third = 0.1 the length is 0.8.
    return RidgeAlongY(m_param) ? X * m_param.third : Y * m_param.third;
}

void RoofDialog::Mdl_LoadParam()
{
    RoofParameters &p = m_param;
    Qvi_GetRoofParameter(model(), shape(), p.roofType, p.fractionX, p.fractionY, p.third, p.direction);
    // Mdl_RestoreParam returns to this copy, taken once the model's values are in.
    m_kept = m_param;
}

void RoofDialog::Mdl_StoreParam()
{
    RoofParameters p = m_param;
    Qvi_SetRoofParameter(model(), shape(), p.roofType, p.fractionX, p.fractionY, p.third, p.direction);
}

void RoofDialog::readParameters()
{
    // After the frame's rows: the lengths are read against the size just
    // read, and follow a new size.
    Mdl_ReadParam();
    // Showing the record again after the read brings the boxes to the lengths that belong to the
    // size just read.
    Mdl_SetParam();
}

void RoofDialog::Mdl_ReadParam()
{
    // A side of 0 is skipped, since the length would be divided by it, and its fraction stays. The
    // fraction also stays when readChecked returns no value. With X = 10, a typed 4 is kept as
    // 0.4.
    const auto [X, Y] = planSize();
    RoofParameters &p = m_param;
    MessagePresenter &messages = m_s.messages;
    // Both extents are read whatever the type.
    if (X > 0)
        if (const auto width = m_boxes[0]->readChecked(X * p.fractionX, 0, X, messages))
            p.fractionX = *width / X;
    if (Y > 0)
        if (const auto height = m_boxes[1]->readChecked(Y * p.fractionY, 0, Y, messages))
            p.fractionY = *height / Y;
    if (p.roofType == GableRoof) {
        // The direction has to be read before the third value, because it selects the side to
        // divide by and the limit. The limit also uses the fractions read above: X = 10, fractionX
        // = 0.4 and direction 1 allow up to 3.
        p.direction = m_direction->isChecked() ? 1 : 0;
        const float across = p.direction == 1 ? X : Y;
        if (across > 0)
            if (const auto third =
                    m_boxes[2]->readChecked(across * p.third, 0, LargestThirdLength(p, X, Y), messages))
                p.third = *third / across;
    }
    Mdl_DrawRoof();
}

void RoofDialog::Mdl_SetParam()
{
    const auto [X, Y] = planSize();
    m_boxes[0]->show(X * m_param.fractionX);
    m_boxes[1]->show(Y * m_param.fractionY);
    m_boxes[2]->show(thirdLength());

    const bool hip = m_param.roofType == HipRoof;
    const bool alongY = RidgeAlongY(m_param);
    // A hip roof uses both extents and no third value. A gable roof uses the third value and only
    // the extent across its ridge: W with the ridge along Y, H otherwise.
    const std::array<bool, 3> enabled{hip || alongY, hip || !alongY, !hip};
    for (std::size_t i = 0; i < 3; ++i) {
        m_boxEdits[i]->setEnabled(enabled[i]);
        m_labels[i]->setEnabled(enabled[i]);
    }
    m_slant->setEnabled(hip);
    m_direction->setEnabled(!hip);
    m_type->setCurrentIndex(m_param.roofType);
    if (m_direction->isChecked() != (m_param.direction == 1)) {
        // The switch shown anew is a click on it: the third value's rule.
        m_direction->setChecked(m_param.direction == 1);
        // setChecked emits no clicked signal, so the handler is called by hand. It ends in
        // Mdl_SetParam again, which then finds switch and record in agreement and goes on to draw;
        // the return avoids a second drawing here.
        directionClicked(m_direction->isChecked());
        return;
    }
    Mdl_DrawRoof();
}

void RoofDialog::Mdl_DrawRoof() { m_picture->update(); }

void RoofDialog::chooseType(int type)
{
    // Choosing the type already in use changes nothing and must not mark the form as edited.
    if (!ChooseRoofType(m_param, type))
        return;
    edited();
    Mdl_SetParam();
}

void RoofDialog::directionClicked(bool on)
{
    // The direction is set first because the rule picks the band's fraction by it.
    m_param.direction = on ? 1 : 0;
    ApplyThirdValueRule(m_param);
    edited();
    Mdl_SetParam();
}

void RoofDialog::makeSlopesEqual()
{
    // From the plan size the boxes hold now.
    Mdl_ReadForm();
    // The plan size is taken only after the form has been read, as that read can change it.
    // Mdl_SetParam enables the button for hip roofs only.
    const auto [X, Y] = planSize();
    const RoofFractions f = EqualSlopeFractions(X, Y);
    m_param.fractionX = f.x;
    m_param.fractionY = f.y;
    edited();
    Mdl_SetParam();
}

void RoofDialog::draggedTo(const RoofParameters &p)
{
    // The dragged record replaces the working one as a whole. Only W and H are then written anew;
    // the third box, the type and the switch keep what they show.
    m_param = p;
    edited();
    Mdl_DrawRoof();
    const auto [X, Y] = planSize();
    m_boxes[0]->show(X * m_param.fractionX);
    m_boxes[1]->show(Y * m_param.fractionY);
}

} // namespace sora
