/*
 * Edits the current view as a target with elevation, direction and distance, using two dials and
 * eight text boxes. m_edit holds the values that are written to the engine, and m_eye holds the
 * matching eye point; each handler that changes one must bring the other into line. Turning a dial
 * or changing the distance moves the eye around a fixed target, while moving the target keeps the
 * eye and works the angles out anew. Boxes are read as they are left, so Preview, registering and
 * OK write m_edit as it stands. finish ends the dialog once, writing either m_edit or the view
 * kept at opening.
 */
#include "views/simple_view_dialog.h"
#include "views/view_number_formats.h"
#include "core/start/program_requests.h"

#include "core/basics/geometry_helpers.h"
#include "core/basics/keep_on_top.h"
#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "core/dialogs/angle_picture.h"
#include "views/fixed_views.h"
#include "views/view_name_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

// Index of the distance box in m_data. It is handled apart from the others because it moves the
// eye, not the target.
constexpr int kDistanceField = 3;

double radians(double degrees) { return degrees * kPi / 180.0; }

// Fills an AngleView from the engine; the name is handed on only when the caller passes a place
// for it.
AngleView readAngleView(int kind, int handle, QString *name = nullptr)
{
    AngleView v;
    QString n;
    Qvi_GetView2(kind, handle, v.elevation, v.direction, v.target, v.angle, v.tilt, v.distance, n);
    if (name)
        *name = n;
    return v;
}

void writeAngleView(int kind, int handle, const AngleView &v, const QString &name)
{
    Qvi_SetView2(kind, handle, v.elevation, v.direction, v.target, v.angle, v.tilt, v.distance, name);
}

} // namespace

// Direction turns from +X towards +Y and elevation rises from the horizontal, both seen from the
// target. With the target at the origin, elevation 30, direction 90 and distance 10, the eye is at
// about (0, 8.66, 5).
Vector3 EyeOfAngleView(const AngleView &v)
{
    const double e = radians(v.elevation), d = radians(v.direction);
    return Vector3{float(v.target.x + v.distance * std::cos(e) * std::cos(d)),
                   float(v.target.y + v.distance * std::cos(e) * std::sin(d)),
                   float(v.target.z + v.distance * std::sin(e))};
}

Viw_EasyForm::Viw_EasyForm(ViewDialogServices services, SimpleViewDialogLinks links, MessagePresenter &messages,
                           QWidget *parent)
    : ViewDialogBase(std::move(services), messages, parent), m_links(std::move(links))
{
    setWindowTitle(QStringLiteral("視点数値設定"));
    buildControls();
    m_fromSchedule = false;
    fitOrthographicPanes();
    // The list's first entry shows the current view in fields and dials.
    FillViewNameList();
    // Kept with its name before the user can change anything, so that Cancel can write back both.
    m_entry = readAngleView(0, 0, &m_entryName);
    m_registerCmd->setEnabled(true);
    m_combo->setEnabled(true);
    KeepOnTop(this, HwndTopmost);
}

Viw_EasyForm::~Viw_EasyForm() = default;

// Fixes the numbering used by the handlers: m_data 0..2 are the target, 3 the distance, 4 the
// angle of view and 5 the tilt. The dials are kind 1 for elevation and kind 2 for direction.
void Viw_EasyForm::buildControls()
{
    QGroupBox *database = buildDatabase(QStringLiteral("視点名称"), QStringLiteral("登録(&A)..."),
                                        QStringLiteral("削除(&D)"));
    m_elevationPicture = new AnglePicture(1, this, 100);
    m_directionPicture = new AnglePicture(2, this, 100);
    m_elevationText = new QLineEdit(this);
    m_directionText = new QLineEdit(this);
    auto *dials = new QGridLayout;
    dials->addWidget(new QLabel(QStringLiteral("仰角"), this), 0, 0);
    dials->addWidget(m_elevationText, 0, 1);
    dials->addWidget(m_elevationPicture, 1, 0, 1, 2, Qt::AlignCenter);
    dials->addWidget(new QLabel(QStringLiteral("方向"), this), 0, 2);
    dials->addWidget(m_directionText, 0, 3);
    dials->addWidget(m_directionPicture, 1, 2, 1, 2, Qt::AlignCenter);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("注視点"), this), 0, 0);
    const char *const axes[3] = {"Ｘ", "Ｙ", "Ｚ"};
    for (int i = 0; i < 6; ++i)
        m_data[size_t(i)] = new QLineEdit(this);
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(new QLabel(QString::fromUtf8(axes[i]), this), 0, 1 + 2 * i);
        fields->addWidget(m_data[size_t(i)], 0, 2 + 2 * i);
    }
    fields->addWidget(new QLabel(QStringLiteral("距離"), this), 1, 0);
    fields->addWidget(m_data[3], 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("画角"), this), 1, 3);
    fields->addWidget(m_data[4], 1, 4);
    fields->addWidget(new QLabel(QStringLiteral("傾き"), this), 1, 5);
    fields->addWidget(m_data[5], 1, 6);

    QHBoxLayout *commands = buildCommands(QStringLiteral("OK"), QStringLiteral("キャンセル"),
                                          QStringLiteral("プレビュー(&P)"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(database);
    layout->addLayout(dials);
    layout->addLayout(fields);
    layout->addLayout(commands);

    connect(m_registerCmd, &QPushButton::clicked, this, [this] { ResisterCmd_Click(); });
    for (AnglePicture *picture : {m_elevationPicture, m_directionPicture}) {
        // Captured by value, so the same handlers serve both dials and still know which one was
        // used.
        const int kind = picture == m_elevationPicture ? 1 : 2;
        connect(picture, &AnglePicture::pressed, this, [this, kind](float x, float y) { dialPressed(kind, x, y); });
        connect(picture, &AnglePicture::moved, this, [this, kind](float x, float y) { dialMoved(kind, x, y); });
        connect(picture, &AnglePicture::released, this, [this] { dialReleased(); });
    }
    for (QLineEdit *field : {m_elevationText, m_directionText})
        watchField(field);
    for (QLineEdit *field : m_data)
        watchField(field);
}

// Finds the handler by comparing pointers; the two angle boxes are not part of m_data and are
// tested first.
void Viw_EasyForm::fieldStep(QLineEdit *field)
{
    if (field == m_directionText)
        DirectionText_LostFocus();
    else if (field == m_elevationText)
        ElevationText_LostFocus();
    else
        for (int i = 0; i < 6; ++i)
            if (field == m_data[size_t(i)])
                ViewDataText_LostFocus(i);
}

void Viw_EasyForm::setViewData(const AngleView &view)
{
    m_edit = view;
    // Derived at once, because the dial and distance handlers start from m_eye and would otherwise
    // work from the previous view.
    m_eye = EyeOfAngleView(view);
}

void Viw_EasyForm::refreshFromCurrentView()
{
    setViewData(readAngleView(0, 0));
    DrawDial(1, m_edit.elevation);
    // The dial shows directions above 180 as negative, so 270 appears as -90. m_edit keeps the 270
    // the engine gave.
    DrawDial(2, m_edit.direction > 180 ? m_edit.direction - 360 : m_edit.direction);
    showFields();
}

void Viw_EasyForm::showFields()
{
    const QString length = lengthFormat();
    m_data[0]->setText(FormatNumber(m_edit.target.x, length));
    m_data[1]->setText(FormatNumber(m_edit.target.y, length));
    m_data[2]->setText(FormatNumber(m_edit.target.z, length));
    m_data[3]->setText(FormatNumber(m_edit.distance, length));
    m_data[4]->setText(FormatNumber(m_edit.angle, kAngleShown));
    m_data[5]->setText(FormatNumber(m_edit.tilt, kAngleShown));
}

// Changes only the picture and its box. The caller has to store the angle in m_edit, or the next
// write to the engine will not contain it.
void Viw_EasyForm::DrawDial(int kind, float angle)
{
    AnglePicture *picture = kind == 1 ? m_elevationPicture : m_directionPicture;
    QLineEdit *text = kind == 1 ? m_elevationText : m_directionText;
    picture->setAngle(angle);
    text->setText(FormatNumber(angle, kAngleShown));
}

// Swings the eye around the vertical line through the target. Its height and horizontal distance h
// stay, so elevation and distance do too: an eye at (10, 0, 5) around a target at the origin goes
// to (0, 10, 5) for direction 90.
void Viw_EasyForm::eyeFromDirection()
{
    const double h = std::hypot(double(m_eye.x) - m_edit.target.x, double(m_eye.y) - m_edit.target.y);
    const double a = radians(m_edit.direction);
    m_eye.x = float(m_edit.target.x + h * std::cos(a));
    m_eye.y = float(m_edit.target.y + h * std::sin(a));
}

void Viw_EasyForm::eyeFromElevation()
{
    AngleView v = m_edit;
    // The distance is measured between the points, so raising or lowering the eye keeps it as far
    // from the target as it is now. The direction comes from m_edit, which lets an eye straight
    // above the target come down on the side last chosen.
    v.distance = VectorLength(VectorDifference(m_eye, m_edit.target));
    m_eye = EyeOfAngleView(v);
}

void Viw_EasyForm::dialPressed(int kind, float x, float y)
{
    m_dialPressed = true;
    dialMoved(kind, x, y);
}

void Viw_EasyForm::dialMoved(int kind, float x, float y)
{
    // Movements count only between a press and its release.
    if (!m_dialPressed)
        return;
    // A press on the centre itself names no angle: the dial keeps its own.
    if (kind == 2) {
        const AnglePicture &p = *m_directionPicture;
        // The dial's present angle is passed along for the case where the pointer gives none.
        const float a = AnglePictureAngle(2, p.centreX(), p.centreY(), x, y, p.angle());
        DrawDial(2, a);
        m_edit.direction = a;
        eyeFromDirection();
    } else {
        const AnglePicture &p = *m_elevationPicture;
        const float a = AnglePictureAngle(1, p.centreX(), p.centreY(), x, y, p.angle());
        DrawDial(1, a);
        m_edit.elevation = a;
        eyeFromElevation();
    }
}

void Viw_EasyForm::dialReleased() { m_dialPressed = false; }

void Viw_EasyForm::DirectionText_LostFocus()
{
    // The range check lets any size of angle through, and FoldDirection then brings it into the
    // dial's range. The dial's own angle serves as the value held so far.
    const float v = FoldDirection(CheckRealRange(*m_directionText, m_directionPicture->angle(), -kHuge, kHuge,
                                                 kAngleRead, m_messages));
    m_edit.direction = v;
    DrawDial(2, v);
    eyeFromDirection();
    m_okCmd->setDefault(true);
}

void Viw_EasyForm::ElevationText_LostFocus()
{
    // Out-of-range elevations are cut to the nearest limit: 120 becomes 90, straight above the
    // target.
    const float v = std::clamp(
        CheckRealRange(*m_elevationText, m_elevationPicture->angle(), -kHuge, kHuge, kAngleRead, m_messages), -90.0f,
        90.0f);
    m_edit.elevation = v;
    DrawDial(1, v);
    eyeFromElevation();
    m_okCmd->setDefault(true);
}

void Viw_EasyForm::ViewDataText_LostFocus(int index)
{
    if (index != kDistanceField) {
        // Leaving any box but the distance reads the target, the angle of view and the tilt
        // together.
        ReadTargetFields();
        m_okCmd->setDefault(true);
        return;
    }
    QLineEdit *box = m_data[kDistanceField];
    const QString length = lengthFormat();
    const Vector3 along = VectorDifference(m_edit.target, m_eye);
    const float d = VectorLength(along);
    const QString text = box->text().trimmed();
    // Zero is caught before the range check so that it gets its own message, and the box returns
    // to the distance measured between the points.
    if (IsNumericText(text) && NumericTextValue(text) == 0) {
        m_messages.show(QStringLiteral("入力値不正"), QStringLiteral("距離を0にすることはできません。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        box->setText(FormatNumber(d, length));
        return;
    }
    // An eye on the target has no line to slide along: the distance stays.
    if (d == 0) {
        box->setText(FormatNumber(d, length));
        return;
    }
    // A negative distance would put the eye behind itself; the engine refuses it.
    const float minimum = m_s.environment.g_MinLength;
    const float distance = CheckRealRange(*box, d, minimum, kHuge, length, m_messages);
    m_edit.distance = distance;
    // Scales the line of sight while the target stays. With the eye at (10, 0, 0), the target at
    // the origin and 5 typed, f is 0.5, `along` is (-10, 0, 0) and the eye moves to (5, 0, 0).
    // Elevation and direction are unaffected.
    const float f = distance / d;
    m_eye = Vector3{m_edit.target.x - along.x * f, m_edit.target.y - along.y * f, m_edit.target.z - along.z * f};
}

void Viw_EasyForm::ReadTargetFields()
{
    const QString length = lengthFormat();
    // The old target is needed twice: as the held value for each check, and to go back to if the
    // new target falls on the eye.
    const Vector3 before = m_edit.target;
    m_edit.target.x = CheckRealRange(*m_data[0], before.x, -kHuge, kHuge, length, m_messages);
    m_edit.target.y = CheckRealRange(*m_data[1], before.y, -kHuge, kHuge, length, m_messages);
    m_edit.target.z = CheckRealRange(*m_data[2], before.z, -kHuge, kHuge, length, m_messages);
    if (VectorLength(VectorDifference(m_eye, m_edit.target)) == 0) {
        // A target on the eye gives no line of sight: the target stays where it was.
        m_edit.target = before;
        m_data[0]->setText(FormatNumber(before.x, length));
        m_data[1]->setText(FormatNumber(before.y, length));
        m_data[2]->setText(FormatNumber(before.z, length));
    } else {
        // The eye has not moved but the target may have, so distance, elevation and direction must
        // be derived again.
        UpdateAnglesFromPoints();
    }
    // The angle of view is limited to 20..140 degrees here, a narrower range than in
    // Viw_NumericForm.
    m_edit.angle = CheckRealRange(*m_data[4], m_edit.angle, 20, 140, kAngleRead, m_messages);
    m_edit.tilt = CheckRealRange(*m_data[5], m_edit.tilt, -90, 90, kAngleRead, m_messages);
}

// Derives distance, elevation and direction from m_eye and the target and shows them. The two
// points must differ, which ReadTargetFields makes sure of before calling.
void Viw_EasyForm::UpdateAnglesFromPoints()
{
    const Vector3 v = VectorDifference(m_eye, m_edit.target);
    m_edit.distance = VectorLength(v);
    m_data[kDistanceField]->setText(FormatNumber(m_edit.distance, lengthFormat()));
    const double h = std::hypot(double(v.x), double(v.y));
    // An eye put straight above the target lies off the vertical by what
    // rounding leaves: the target read back from its boxes carries their
    // last shown place, the coordinates are single precision. That names
    // no direction.
    const double shownPlace = 0.5 * std::pow(10.0, -PatternDecimals(lengthFormat()));
    // Grows with the numbers involved, as single precision does: with a largest value of 100000
    // the tolerance is 1.
    const double single = 1e-5 * std::max({double(m_edit.distance), std::abs(double(m_eye.x)), std::abs(double(m_eye.y)),
                                           std::abs(double(m_edit.target.x)), std::abs(double(m_edit.target.y))});
    if (h <= std::max(shownPlace, single)) {
        // Straight above or below the target: the direction cannot be told and stays.
        m_edit.elevation = v.z > 0 ? 90.0f : -90.0f;
        DrawDial(1, m_edit.elevation);
        return;
    }
    // h is above a positive tolerance here, so neither this division nor the one for the direction
    // can divide by zero.
    m_edit.elevation = float(std::atan(v.z / h) * 180.0 / kPi);
    DrawDial(1, m_edit.elevation);
    const float s = float(ArcSinDeg(float(v.y / h)));
    // The arc sine covers only -90..90, the half where X is positive; the other half is mirrored.
    // For v = (-3, 4, 0), h is 5, s is about 53.13 and the direction becomes 126.87.
    m_edit.direction = v.x > 0 ? s : 180 - s;
    DrawDial(2, m_edit.direction);
}

void Viw_EasyForm::ViewNameCombo_Click()
{
    const int index = m_combo->currentIndex();
    if (index < 0)
        return;
    if (index > 0 && ApplyRegisteredView(m_combo->currentData().toInt()))
        m_s.program().RefreshPanes();
    m_deleteCmd->setEnabled(index > 0);
    // Runs for entry 0 as well, so choosing it drops edits that were not previewed and shows the
    // engine's current view again.
    refreshFromCurrentView();
}

// Opens the dialog on a registered view. A negative handle, or one not in the list, just shows the
// dialog as it is.
void Viw_EasyForm::editView(int handle)
{
    show();
    if (handle < 0)
        return;
    // Starts at 1 because entry 0 is the current view and not a registered one.
    for (int i = 1; i < m_combo->count(); ++i)
        if (m_combo->itemData(i).toInt() == handle) {
            m_combo->setCurrentIndex(i);
            ViewNameCombo_Click();
            return;
        }
}

// Marks the dialog as opened from the schedule, which makes finish hand control back there.
void Viw_EasyForm::ShowForm(int path, int key)
{
    show();
    m_fromSchedule = true;
    m_schedulePath = path;
    m_scheduleKey = key;
}

// Writes m_edit without reading the boxes; their values have to reach m_edit through the field
// handlers first.
void Viw_EasyForm::applyEditView() { writeAngleView(0, 0, m_edit, CurrentViewName()); }

void Viw_EasyForm::PreviewCmd_Click()
{
    applyEditView();
    Qvi_ViewWholeOrthogonal(1);
    m_s.program().RefreshPanes();
}

void Viw_EasyForm::ResisterCmd_Click()
{
    // Stores m_edit under the new handle and leaves the current view alone.
    registerView([this](int handle, const QString &name) { writeAngleView(1, handle, m_edit, name); });
}

void Viw_EasyForm::CameraModeCheck_Click()
{
    if (m_cameraMode->isChecked()) {
        m_s.program().SetProgramState(7);
        return;
    }
    // Done before the state change, so that SetProgramState(0) already meets the mode 1.
    if (m_s.state.g_OrthoViewMode == 2)
        m_s.state.g_OrthoViewMode = 1;
    m_s.program().SetProgramState(0);
}

void Viw_EasyForm::OKCmd_Click() { finish(true); }

void Viw_EasyForm::CancelCmd_Click() { finish(false); }

void Viw_EasyForm::finish(bool ok)
{
    // Keeps a second call from writing a view again or running the callbacks twice.
    if (m_finished)
        return;
    m_finished = true;
    if (ok)
        applyEditView();
    else
        writeAngleView(0, 0, m_entry, m_entryName);
    m_s.state.g_OpenViewDialog = 0;
    restoreOrthographicPanes();
    if (ok)
        m_s.program().markDocumentModified();
    // A dialog opened through ShowForm returns to the schedule and reports whether OK was chosen;
    // otherwise the program goes to state 0.
    if (m_fromSchedule) {
        m_s.program().SetProgramState(14);
        if (m_links.returnToSchedule)
            m_links.returnToSchedule(ok);
    } else {
        m_s.program().SetProgramState(0);
    }
    closeDown();
    // The panes are redrawn after either ending, since Cancel may have to wipe out a preview.
    m_s.program().RefreshAllPanes();
    if (m_links.closed)
        m_links.closed();
}

} // namespace sora
