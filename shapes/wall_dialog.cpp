/*
 * Edits a wall's opening in a working record of fractions, while the boxes show lengths got by
 * multiplying these with the wall's current size. Typed lengths enter through readParameters, a
 * new type through chooseType and a drag through draggedTo; each of them leaves the boxes and the
 * picture matching the record. The size itself comes from the record behind m_s.nameOffset, so it
 * has to be current before the opening is read.
 */
#include "shapes/wall_dialog.h"

#include "core/basics/call_hook.h"
#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/dialogs/shown_number_box.h"
#include "core/start/environment_values.h"
#include "panes/selection_name_offset.h"
#include "shapes/wall_opening_picture.h"

#include "qvi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sora {

WallDialog::WallDialog(Services services, ShapeDialogHooks hooks)
    : ShapePropertyDialog(QStringLiteral("壁プロパティ"),
                          {QStringLiteral("長さ"), QStringLiteral("厚さ"), QStringLiteral("高さ")}, services,
                          std::move(hooks))
{
    buildParameters();
}

WallDialog::~WallDialog() = default;

QString WallDialog::openingFillsWallText() { return QStringLiteral("穴の大きさは、壁の大きさと同じにはできません。"); }

// at() throws std::out_of_range for an index outside 0 to 3; a negative one becomes a huge size_t
// and throws as well.
QLineEdit &WallDialog::openingBox(int index) const { return *m_boxEdits.at(std::size_t(index)); }
QLabel &WallDialog::openingLabel(int index) const { return *m_labels.at(std::size_t(index)); }

void WallDialog::buildParameters()
{
    auto *row = new QHBoxLayout;
    parameterArea().addLayout(row);

    // The opening's type above its four lengths.
    auto *boxes = new QVBoxLayout;
    row->addLayout(boxes);
    m_type = new QComboBox(this);
    // The order must match WallOpeningType, because the list index is used directly as the opening
    // type.
    m_type->addItems({QStringLiteral("開口部なし"), QStringLiteral("ドア開口"), QStringLiteral("窓開口")});
    boxes->addWidget(m_type);
    auto *grid = new QGridLayout;
    boxes->addLayout(grid);
    // The position here is the box index used throughout: 0 width, 1 height, 2 left distance, 3
    // sill.
    const QString captions[] = {QStringLiteral("W"), QStringLiteral("H"), QStringLiteral("L"), QStringLiteral("D")};
    for (std::size_t i = 0; i < 4; ++i) {
        m_boxEdits[i] = new QLineEdit(this);
        m_labels[i] = new QLabel(captions[i], this);
        m_labels[i]->setBuddy(m_boxEdits[i]);
        grid->addWidget(m_labels[i], int(i), 0);
        grid->addWidget(m_boxEdits[i], int(i), 1);
        m_boxes[i] = std::make_unique<ShownNumberBox>(*m_boxEdits[i], m_s.environment.g_LengthFormat);
    }
    boxes->addStretch();

    // The elevation picture with the two switches under it.
    auto *pictureColumn = new QVBoxLayout;
    row->addLayout(pictureColumn);
    m_picture = new WallOpeningPicture(
        [this] {
            // Size and opening are fetched when the picture asks for them, so a change needs no
            // more than an update. The elevation uses x and z; the thickness plays no part.
            const Vector3 size = m_s.nameOffset.record().g_EditSize;
            return WallOpeningPicture::Wall{size.x, size.z, m_param};
        },
        m_s.environment.g_LengthFormat, this);
    pictureColumn->addWidget(m_picture);
    auto *switches = new QHBoxLayout;
    pictureColumn->addLayout(switches);
    m_section = new QCheckBox(QStringLiteral("断面"), this);
    m_offset = new QCheckBox(QStringLiteral("内壁のオフセット"), this);
    switches->addWidget(m_section);
    switches->addWidget(m_offset);
    switches->addStretch();

    for (QLineEdit *box : m_boxEdits)
        watchBox(*box);
    // activated and clicked are emitted for user actions, not for setCurrentIndex or setChecked,
    // so Mdl_SetParam can set these controls without running the handlers again.
    connect(m_type, &QComboBox::activated, this, [this](int type) { chooseType(type); });
    // A switch goes into the record at once; the picture does not show it.
    connect(m_section, &QCheckBox::clicked, this, [this](bool on) {
        m_param.section = on ? 1 : 0;
        edited();
    });
    connect(m_offset, &QCheckBox::clicked, this, [this](bool on) {
        m_param.offset = on ? 1 : 0;
        edited();
    });
    connect(m_picture, &WallOpeningPicture::openingDragged, this,
            [this](const WallParameters &p) { draggedTo(p); });
}

void WallDialog::Mdl_LoadParam()
{
    WallParameters &p = m_param;
    Qvi_GetWallParameter(model(), shape(), p.openingType, p.width, p.height, p.left, p.sill, p.section, p.offset);
    // Kept for Mdl_RestoreParam, which discards later edits by copying this back.
    m_kept = m_param;
}

void WallDialog::Mdl_StoreParam()
{
    WallParameters p = m_param;
    Qvi_SetWallParameter(model(), shape(), p.openingType, p.width, p.height, p.left, p.sill, p.section, p.offset);
}

void WallDialog::readParameters()
{
    // After the frame's rows: the opening is read against the size just
    // read, and its lengths follow a new size.
    Mdl_ReadParam();
    // Shows the lengths again from the fractions: if the wall grows from 10 to 20, an untouched
    // width of 0.4 changes from 4 to 8.
    Mdl_SetParam();
}

// Fails only when width and height are both full. An opening of width 1 and height 0.5 still
// passes.
bool WallDialog::valuesAcceptable()
{
    // Checked on what the boxes say now, and only where there is an opening.
    if (!OpeningFillsWall(m_param))
        return true;
    m_s.messages.show(askHook(m_hooks.productTitle, QString()), openingFillsWallText(),
                      MessagePresenter::Icon::None, MessagePresenter::Buttons::Ok);
    return false;
}

std::optional<float> WallDialog::readLength(int index, float current, float maximum)
{
    // An untouched box is checked too when the opening's other values leave it too little room.
    return m_boxes.at(std::size_t(index))->readChecked(current, 0, maximum, m_s.messages);
}

void WallDialog::Mdl_ReadParam()
{
    const Vector3 size = m_s.nameOffset.record().g_EditSize;
    const float X = size.x, Z = size.z;
    WallParameters &p = m_param;
    const QString &format = m_s.environment.g_LengthFormat;
    // The room left beside the opening, in the digits the boxes show.
    auto shownDigits = [&format](float length) { return float(NumericTextValue(FormatNumber(length, format))); };
    // The lengths are divided by X and Z below, so a zero or negative size leaves the fractions as
    // they are. So does a wall without an opening.
    if (p.openingType != NoOpening && X > 0 && Z > 0) {
        // An empty result keeps the old fraction. A width of 4 typed for a wall of 10 is stored as
        // 0.4.
        if (const auto width = readLength(0, X * p.width, X))
            p.width = *width / X;
        if (const auto height = readLength(1, Z * p.height, Z))
            p.height = *height / Z;
        // The width must be read before the left distance, whose limit depends on it: with X = 10
        // and a width of 0.4, at most 6 is left. That limit is rounded like the shown text, so
        // that a box showing 6.67 is not refused for a room of 6.6667. A full width leaves no
        // room, and the distance becomes 0 without being read.
        if (p.width >= 1) {
            p.left = 0;
            m_boxes[2]->show(0);
        } else if (const auto left = readLength(2, X * p.left, shownDigits((1 - p.width) * X))) {
            p.left = *left / X;
        }
        // Read for a window alone; a door's record keeps its sill value untouched.
        if (p.openingType == WindowOpening) {
            if (p.height >= 1) {
                p.sill = 0;
                m_boxes[3]->show(0);
            } else if (const auto sill = readLength(3, Z * p.sill, shownDigits((1 - p.height) * Z))) {
                p.sill = *sill / Z;
            }
        }
    }
    // The switches are read even when there is no opening.
    p.section = m_section->isChecked() ? 1 : 0;
    p.offset = m_offset->isChecked() ? 1 : 0;
    Mdl_DrawWall();
}

void WallDialog::showLengths()
{
    const Vector3 size = m_s.nameOffset.record().g_EditSize;
    m_boxes[0]->show(size.x * m_param.width);
    m_boxes[1]->show(size.z * m_param.height);
    m_boxes[2]->show(size.x * m_param.left);
    m_boxes[3]->show(size.z * m_param.sill);
}

void WallDialog::Mdl_SetParam()
{
    showLengths();
    // Without an opening the boxes still show the last lengths.
    const int type = m_param.openingType;
    // Width, height and left distance apply to doors and windows alike, the sill to a window only.
    for (std::size_t i = 0; i < 3; ++i)
        m_boxEdits[i]->setEnabled(type != NoOpening);
    m_boxEdits[3]->setEnabled(type == WindowOpening);
    m_type->setCurrentIndex(type);
    m_section->setChecked(m_param.section != 0);
    m_offset->setChecked(m_param.offset != 0);
    Mdl_DrawWall();
}

void WallDialog::Mdl_DrawWall() { m_picture->update(); }

void WallDialog::chooseType(int type)
{
    if (type == m_param.openingType)
        return;
    // The record must still hold the old type here, because the new sizes depend on it; the call
    // stores the new type itself.
    ChooseOpeningType(m_param, type);
    edited();
    Mdl_SetParam();
}

void WallDialog::draggedTo(const WallParameters &p)
{
    // The whole record is replaced, type and switches included, so the picture has to hand back a
    // complete one.
    m_param = p;
    edited();
    Mdl_DrawWall();
    // Without this the boxes would go on showing the lengths from before the drag.
    showLengths();
}

} // namespace sora
