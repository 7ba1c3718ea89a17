/*
 * Edits the current view as two points, an angle and a tilt, held in work values between the
 * engine and eight text boxes. Choosing a list entry loads the engine's view into the work values
 * and then into the boxes; Preview and OK go the other way through ReadViewFields and applyFields.
 * The view found at opening is kept in m_entry so that Cancel can write it back over previews and
 * list choices. OK and Cancel end in finish, which runs once and undoes what the constructor set
 * up in the panes.
 */
#include "views/numeric_view_dialog.h"
#include "views/view_number_formats.h"
#include "core/start/program_requests.h"

#include "core/basics/geometry_helpers.h"
#include "core/basics/keep_on_top.h"
#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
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

#include <cmath>

namespace sora {

namespace {

// Returns a + b × f, the point reached from a by going f times along b.
Vector3 sum(const Vector3 &a, const Vector3 &b, float f)
{
    return Vector3{a.x + b.x * f, a.y + b.y * f, a.z + b.z * f};
}

} // namespace

Viw_NumericForm::Viw_NumericForm(ViewDialogServices services, std::function<void()> closed,
                                 MessagePresenter &messages, QWidget *parent)
    : ViewDialogBase(std::move(services), messages, parent), m_closed(std::move(closed))
{
    setWindowTitle(QStringLiteral("視点数値設定"));
    buildControls();
    KeepOnTop(this, HwndTopmost);
    fitOrthographicPanes();
    // The list's first entry shows the current view in the fields.
    FillViewNameList();
    // Read before the user can preview or choose a registered view, since either overwrites the
    // current view that Cancel has to restore.
    m_entry.readFromEngine(0, 0);
    // Registering and choosing registered views are open only while g_CurrentLevel is below 1.
    const bool root = m_s.state.g_CurrentLevel < 1;
    m_registerCmd->setEnabled(root);
    m_combo->setEnabled(root);
}

Viw_NumericForm::~Viw_NumericForm() = default;

// The order of m_data is fixed here and relied on by showFields and ReadViewFields: 0..2 are the
// eye, 3..5 the target, 6 the angle of view and 7 the tilt.
void Viw_NumericForm::buildControls()
{
    QGroupBox *database = buildDatabase(QStringLiteral("視点名"), QStringLiteral("登録"), QStringLiteral("削除"));

    auto *fields = new QGridLayout;
    const char *const axes[3] = {"Ｘ", "Ｙ", "Ｚ"};
    for (int i = 0; i < 8; ++i) {
        m_data[size_t(i)] = new QLineEdit(this);
        watchField(m_data[size_t(i)]);
    }
    fields->addWidget(new QLabel(QStringLiteral("視点"), this), 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("注視点"), this), 1, 0);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            fields->addWidget(new QLabel(QString::fromUtf8(axes[i]), this), row, 1 + 2 * i);
            // Row 1 with i = 2 places m_data[5], the target's Z, in column 6.
            fields->addWidget(m_data[size_t(row * 3 + i)], row, 2 + 2 * i);
        }
    fields->addWidget(new QLabel(QStringLiteral("画角"), this), 2, 1);
    fields->addWidget(m_data[6], 2, 2);
    fields->addWidget(new QLabel(QStringLiteral("傾き"), this), 2, 3);
    fields->addWidget(m_data[7], 2, 4);

    QHBoxLayout *commands = buildCommands(QStringLiteral("ＯＫ"), QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(database);
    layout->addLayout(fields);
    layout->addLayout(commands);

    connect(m_registerCmd, &QPushButton::clicked, this, [this] { RegisterCmd_Click(); });
}

void Viw_NumericForm::setViewData(const EyeTargetView &view)
{
    m_eye = view.eye;
    // An eye at (0, 0, 10) with direction (0, 0, -1) and distance 10 gives the target (0, 0, 0).
    m_target = sum(view.eye, view.direction, view.distance);
    m_fovy = view.angle;
    m_bank = view.tilt;
    m_distance = view.distance;
}

EyeTargetView Viw_NumericForm::getViewData() const
{
    EyeTargetView v;
    v.eye = m_eye;
    const Vector3 along = VectorDifference(m_target, m_eye);
    // A distance not yet taken from the fields (0) takes the fields' own.
    v.distance = m_distance != 0 ? m_distance : VectorLength(along);
    // Dividing by the reported distance, not by the length of `along`, keeps eye + distance x
    // direction on the target even when m_distance is older than the points. With `along` (6, 0,
    // 0) and a distance of 3 the direction is (2, 0, 0). If both distances are 0, `along` is
    // itself the zero vector and is returned undivided.
    v.direction = v.distance != 0 ? Vector3{along.x / v.distance, along.y / v.distance, along.z / v.distance} : along;
    v.angle = m_fovy;
    v.tilt = m_bank;
    return v;
}

void Viw_NumericForm::readCurrentView()
{
    ViewPose pose;
    // A failed read leaves the work values as they were, so showFields then shows the earlier ones
    // again.
    if (pose.readFromEngine(0, 0) != 0)
        return;
    EyeTargetView v;
    v.eye = pose.eye;
    v.direction = pose.direction;
    v.angle = pose.angle;
    v.tilt = pose.tilt;
    v.distance = pose.distance;
    setViewData(v);
}

void Viw_NumericForm::showFields()
{
    const QString length = lengthFormat();
    const Vector3 *points[2] = {&m_eye, &m_target};
    for (int row = 0; row < 2; ++row) {
        m_data[size_t(row * 3)]->setText(FormatNumber(points[row]->x, length));
        m_data[size_t(row * 3 + 1)]->setText(FormatNumber(points[row]->y, length));
        m_data[size_t(row * 3 + 2)]->setText(FormatNumber(points[row]->z, length));
    }
    m_data[6]->setText(FormatNumber(m_fovy, kAngleShown));
    m_data[7]->setText(FormatNumber(m_bank, kAngleShown));
}

// Each box is checked together with the work value it replaces. m_distance is not updated here; it
// follows the points only when applyFields accepts them, so code that needs the present distance
// measures it from the points.
void Viw_NumericForm::ReadViewFields()
{
    const QString length = lengthFormat();
    Vector3 *points[2] = {&m_eye, &m_target};
    for (int row = 0; row < 2; ++row) {
        points[row]->x = CheckRealRange(*m_data[size_t(row * 3)], points[row]->x, -kHuge, kHuge, length, m_messages);
        points[row]->y =
            CheckRealRange(*m_data[size_t(row * 3 + 1)], points[row]->y, -kHuge, kHuge, length, m_messages);
        points[row]->z =
            CheckRealRange(*m_data[size_t(row * 3 + 2)], points[row]->z, -kHuge, kHuge, length, m_messages);
    }
    // The angle of view is limited to 1..179 degrees and the tilt to -90..90.
    m_fovy = CheckRealRange(*m_data[6], m_fovy, 1, 179, kAngleRead, m_messages);
    m_bank = CheckRealRange(*m_data[7], m_bank, -90, 90, kAngleRead, m_messages);
}

void Viw_NumericForm::ViewDataText_LostFocus()
{
    ReadViewFields();
    m_okCmd->setDefault(true);
}

void Viw_NumericForm::applyFields()
{
    ReadViewFields();
    Vector3 along = VectorDifference(m_target, m_eye);
    const float distance = VectorLength(along);
    if (distance == 0) {
        // An eye on its target looks nowhere: the view stays as it is.
        m_messages.show(QStringLiteral("入力値不正"), QStringLiteral("視点と注視点を同じ位置にすることはできません。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    m_distance = distance;
    QString name = CurrentViewName();
    // `along` goes to the engine at its full length, with the same length passed separately as the
    // distance.
    Qvi_SetView(0, 0, m_eye, along, m_fovy, m_bank, m_distance, name);
}

void Viw_NumericForm::ViewNameCombo_Click()
{
    const int index = m_combo->currentIndex();
    if (index < 0)
        return;
    // Entry 0 stands for the current view, so there is nothing to apply and it cannot be deleted.
    // Later entries carry their engine handle as item data.
    if (index > 0 && ApplyRegisteredView(m_combo->currentData().toInt()))
        m_s.program().RefreshPanes();
    m_deleteCmd->setEnabled(index > 0);
    // Reading back from the engine replaces the work values, so numbers typed but not yet
    // previewed are dropped, also when entry 0 is chosen.
    readCurrentView();
    showFields();
}

// If applyFields refuses the points, the fit and the redraw still run, on the unchanged view.
void Viw_NumericForm::PreviewCmd_Click()
{
    applyFields();
    Qvi_ViewWholeOrthogonal(1);
    m_s.program().RefreshPanes();
}

void Viw_NumericForm::RegisterCmd_Click()
{
    ReadViewFields();
    // The callback receives the handle and name to register under. It works on the values read
    // just above and leaves the current view as it is.
    registerView([this](int handle, const QString &name) {
        Vector3 along = VectorDifference(m_target, m_eye);
        float distance = VectorLength(along);
        if (distance == 0) {
            // The fields name no line of sight: the current view is registered.
            ViewPose pose;
            pose.readFromEngine(0, 0);
            pose.name = name;
            pose.writeToEngine(1, handle);
            return;
        }
        QString n = name;
        Qvi_SetView(1, handle, m_eye, along, m_fovy, m_bank, distance, n);
    });
}

void Viw_NumericForm::CameraModeCheck_Click()
{
    m_s.program().SetProgramState(m_cameraMode->isChecked() ? 7 : 0);
}

void Viw_NumericForm::OKCmd_Click()
{
    ReadViewFields();
    // Checked before finish because finish closes the dialog whether or not applyFields accepted
    // the points.
    if (VectorLength(VectorDifference(m_target, m_eye)) == 0) {
        applyFields(); // says why, and leaves the dialog open
        return;
    }
    finish(true);
}

void Viw_NumericForm::CancelCmd_Click() { finish(false); }

void Viw_NumericForm::finish(bool ok)
{
    // A second call must not write a view again or report the closing twice.
    if (m_finished)
        return;
    m_finished = true;
    if (ok)
        applyFields();
    else
        m_entry.writeToEngine(0, 0);
    hide();
    m_s.state.g_OpenViewDialog = 0;
    if (m_s.enableViewEasySetMenu)
        m_s.enableViewEasySetMenu(true);
    restoreOrthographicPanes();
    if (ok) {
        m_s.program().RefreshAllPanes();
        m_s.program().markDocumentModified();
        m_s.program().SetProgramState(0);
    } else {
        m_s.program().SetProgramState(0);
        m_s.program().RefreshAllPanes();
    }
    closeDown();
    // The owner is told last, when the view, the panes and the program state are already settled.
    if (m_closed)
        m_closed();
}

} // namespace sora
