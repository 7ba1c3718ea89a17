/*
 * Edits one shape through two records that stand between the engine and the boxes. saveValues
 * brings the shape into the records, Mdl_SetData shows them, Mdl_ReadForm takes the boxes back in,
 * and applyEdited or applyValues writes the records to the shape. The buttons reach these steps
 * through m_protocol, while eventFilter reads the form by itself when a watched box is left and
 * does not write to the shape. Both ways out meet in finished, which hides the dialog and has it
 * deleted, so one dialog object serves one load.
 */
#include "shapes/shape_property_dialog.h"
#include "core/start/part_requests.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/basics/keep_on_top.h"
#include "core/basics/range_limited_input.h"
#include "core/dialogs/edit_dialog_buttons.h"
#include "core/dialogs/shown_number_box.h"
#include "core/start/environment_values.h"
#include "core/start/working_state.h"
#include "panes/selection_name_offset.h"
#include "panes/selection_shape_lock.h"
#include "shapes/shape_dialog_position.h"

#include "qvi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

namespace {

constexpr float kLargest = 1e10f;
constexpr float kLargestAngle = 360;
const QString kAngleFormat = QStringLiteral("####0.00");

// Gives a reference, so assigning through it changes the vector itself. An axis other than 0 or 1
// gives z.
float &component(Vector3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

} // namespace

// Builds the frame with empty boxes; the values come with load. The frame exists before a derived
// constructor's body runs, so that body can already fill parameterArea and sideArea.
ShapePropertyDialog::ShapePropertyDialog(const QString &caption, const std::array<QString, 3> &sizeCaptions,
                                         Services services, ShapeDialogHooks hooks)
    : QDialog(nullptr, Qt::Tool)
    , m_s(services)
    , m_hooks(std::move(hooks))
{
    setWindowTitle(caption);
    setModal(false);
    buildFrame(sizeCaptions);
}

ShapePropertyDialog::~ShapePropertyDialog() = default;

// at() throws for an axis outside 0 to 2; a negative axis turns into a huge index and throws too.
QLineEdit &ShapePropertyDialog::sizeBox(int axis) const { return *m_sizeEdits.at(std::size_t(axis)); }
QLineEdit &ShapePropertyDialog::locateBox(int axis) const { return *m_locateEdits.at(std::size_t(axis)); }
QLineEdit &ShapePropertyDialog::rotateBox(int axis) const { return *m_rotateEdits.at(std::size_t(axis)); }
QLabel &ShapePropertyDialog::sizeLabel(int axis) const { return *m_sizeLabels.at(std::size_t(axis)); }

void ShapePropertyDialog::buildFrame(const std::array<QString, 3> &sizeCaptions)
{
    auto *columns = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    columns->addLayout(left);
    auto *grid = new QGridLayout;
    left->addLayout(grid);

    // The name row with the lock, then size, location and rotation over X, Y, Z.
    m_name = new QLineEdit(this);
    auto *nameLabel = new QLabel(QStringLiteral("形状名"), this);
    nameLabel->setBuddy(m_name);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 3);
    m_lock = new QCheckBox(QStringLiteral("ロック"), this);
    grid->addWidget(m_lock, 0, 4, 1, 2);

    const QString locateCaptions[] = {QStringLiteral("Ｘ"), QStringLiteral("Ｙ"), QStringLiteral("Ｚ")};
    const QString rotateCaptions[] = {QStringLiteral("ＲＸ"), QStringLiteral("ＲＹ"), QStringLiteral("ＲＺ")};
    const QString &lengthFormat = m_s.environment.g_LengthFormat;
    // A label and its box take two grid columns, so column 1 lands in grid columns 2 and 3. The
    // label is handed back just for the size rows, whose captions belong to the type.
    auto labelled = [this, grid](const QString &caption, int row, int column, QLabel **labelOut = nullptr) {
        auto *box = new QLineEdit(this);
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1);
        if (labelOut)
            *labelOut = label;
        return box;
    };
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const int row = int(axis) + 1;
        m_sizeEdits[axis] = labelled(sizeCaptions[axis], row, 0, &m_sizeLabels[axis]);
        m_locateEdits[axis] = labelled(locateCaptions[axis], row, 1);
        m_rotateEdits[axis] = labelled(rotateCaptions[axis], row, 2);
        m_sizes[axis] = std::make_unique<ShownNumberBox>(*m_sizeEdits[axis], lengthFormat);
        m_locates[axis] = std::make_unique<ShownNumberBox>(*m_locateEdits[axis], lengthFormat);
        m_rotates[axis] = std::make_unique<ShownNumberBox>(*m_rotateEdits[axis], kAngleFormat);
    }
    m_parameterArea = new QVBoxLayout;
    left->addLayout(m_parameterArea);
    left->addStretch();

    auto *right = new QVBoxLayout;
    columns->addLayout(right);
    m_buttons = new EditDialogButtons(m_protocol, this, Qt::Vertical);
    // OK is the default button: Enter presses it wherever the focus is,
    // unless it is on another button, which Enter then presses.
    for (QPushButton *button : {m_buttons->okButton(), m_buttons->previewButton(), m_buttons->restoreButton(),
                                m_buttons->cancelButton()})
        button->setAutoDefault(true);
    m_buttons->okButton()->setDefault(true);
    right->addWidget(m_buttons);
    m_sideArea = new QVBoxLayout;
    right->addLayout(m_sideArea);
    right->addStretch();

    // textEdited comes from typing and not from setText, so filling the name in Mdl_SetData does
    // not count as an edit.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_protocol.edited(); });
    for (auto *column : {&m_sizeEdits, &m_locateEdits, &m_rotateEdits})
        for (QLineEdit *box : *column)
            watchBox(*box);

    // clicked, unlike toggled, stays silent on setChecked, so load can show the lock without
    // setting it again.
    connect(m_lock, &QCheckBox::clicked, this, [this](bool locked) {
        // The lock applies at once and Cancel leaves it.
        Mdl_SetShapeLock(m_s.state, locked ? 1 : 0);
        m_hooks.program().RefreshPanes();
    });
}

// Registers the box for eventFilter, which finds it in m_watched. `afterRead` must not register
// further boxes: it is called while m_watched is being walked, and growth could move the elements.
void ShapePropertyDialog::watchBox(QLineEdit &box, std::function<void()> afterRead)
{
    connect(&box, &QLineEdit::textEdited, this, [this] { m_protocol.edited(); });
    box.installEventFilter(this);
    m_watched.emplace_back(&box, std::move(afterRead));
}

RangeLimitedInput *ShapePropertyDialog::countBox(QLineEdit &box, const int &value, int minimum, int maximum)
{
    RangeLimitedInput *check = RangeLimitedInput::integer(box, value, minimum, maximum, m_s.messages);
    check->setFinish(RangeLimitedInput::Finish::ByDialog);
    // The lambda holds a reference, so the fallback is the parameter's value at the moment it is
    // needed, not the one at creation. `value` must therefore outlive the check.
    check->setFallback([&value] { return double(value); });
    return check;
}

bool ShapePropertyDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is taken here when the type asked for it with setEnterLeavesBox. A key that arrives
    // while Mdl_ReadForm is still running is not handled as a second read.
    if (event->type() == QEvent::KeyPress && m_enterLeavesBox && m_protocol.isOpen() && !m_reading) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (const auto &[box, afterRead] : m_watched)
                if (box == watched) {
                    Mdl_ReadForm();
                    if (afterRead)
                        afterRead();
                    // True stops the key here; passed on, it would press the default button. The
                    // focus stays in the box, so leaving it later reads the form once more and
                    // runs `afterRead` again.
                    return true;
                }
    }
    // Leaving a box applies its row to the records (not to the shape). A
    // focus that goes to another window (a range message) is no leaving.
    if (event->type() == QEvent::FocusOut && m_protocol.isOpen() && !m_reading) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A popup is the box's own context menu, for example, after which the user is still in the
        // box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            for (const auto &[box, afterRead] : m_watched)
                if (box == watched) {
                    Mdl_ReadForm();
                    if (afterRead)
                        afterRead();
                    // Unlike Enter, the focus loss is not swallowed: the box still gets the event
                    // and can finish its own handling.
                    break;
                }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- loading

void ShapePropertyDialog::load(int model, int shape)
{
    // saveValues, applyValues and deleteNewShape address the shape through these two members, so
    // they are set before the protocol opens.
    m_model = model;
    m_shape = shape;
    m_s.state.g_OpenShapeDialogType = shapeType();
    KeepOnTop(this, HwndTopmost);
    m_s.position.Mdl_PlaceDialog(*this);
    // The parts window gives up its topmost place while the dialog is open; unload gives it back.
    if (m_hooks.program().partsWindowShown())
        m_hooks.program().setPartsWindowPos(HwndNoTopmost);
    m_protocol.open();
    // The lock is not in the edit record, so Mdl_SetData does not touch this check and it is set
    // here once.
    m_lock->setChecked(Mdl_IsShapeLocked(m_s.state));
    show();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------- the protocol's steps

void ShapePropertyDialog::saveValues()
{
    // The name and offset are kept by nameOffset, the parameters by the type. recallSaved has to
    // bring back both halves, or the shape would get a mix of old and new values.
    m_s.nameOffset.saveNameOffsetOf({-1, m_model, m_shape});
    Mdl_LoadParam();
}

void ShapePropertyDialog::Mdl_SetData()
{
    const EditRecord &r = m_s.nameOffset.record();
    m_name->setText(r.g_EditName);
    // Copies, because component needs a vector it may change and the record is const here.
    Vector3 position = r.g_EditPosition, rotation = r.g_EditRotation, size = r.g_EditSize;
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t i = std::size_t(axis);
        m_locates[i]->show(component(position, axis));
        m_rotates[i]->show(component(rotation, axis));
        m_sizes[i]->show(component(size, axis));
    }
    // Runs after the frame's rows, so a type can count on the size boxes showing the current
    // record already.
    showParameters();
    update();
}

void ShapePropertyDialog::Mdl_ReadForm()
{
    // A nested call returns at once and leaves the records to the read already running.
    if (m_reading)
        return;
    m_reading = true;
    EditRecord &r = m_s.nameOffset.record();
    r.g_EditName = m_name->text();
    // A box left as it was shown keeps the record's exact value.
    for (int axis = 0; axis < 3; ++axis) {
        float &position = component(r.g_EditPosition, axis);
        if (const auto typed = m_locates[std::size_t(axis)]->readEdited(position, -kLargest, kLargest, m_s.messages))
            position = *typed;
    }
    for (int axis = 0; axis < 3; ++axis) {
        float &rotation = component(r.g_EditRotation, axis);
        // An empty result leaves the record alone. A rotation of 12.3456 is shown as 12.35; if
        // nobody types in the box, the record stays 12.3456.
        if (const auto typed = m_rotates[std::size_t(axis)]->readEdited(rotation, -kLargestAngle, kLargestAngle,
                                                                        m_s.messages))
            rotation = *typed;
    }
    for (int axis = 0; axis < 3; ++axis) {
        float &length = component(r.g_EditSize, axis);
        // The smallest length is looked up at each read, so a size is held to the setting in force
        // now.
        if (const auto typed = m_sizes[std::size_t(axis)]->readEdited(length, m_s.environment.g_MinLength, kLargest,
                                                                      m_s.messages))
            length = *typed;
    }
    // Still under m_reading, so a message raised by one of the type's boxes cannot start another
    // read. The new sizes are already in the record for the type to use.
    readParameters();
    m_reading = false;
}

void ShapePropertyDialog::applyValues()
{
    // Goes straight to Mdl_StoreParam and past storeEdited, so a refusal by the type cannot hold
    // back the name and offset.
    Mdl_StoreParam();
    m_s.nameOffset.restoreNameOffsetTo({-1, m_model, m_shape});
}

bool ShapePropertyDialog::applyEdited()
{
    // The parameters go first: when the type refuses them, the name and offset stay unwritten too.
    if (!storeEdited())
        return false;
    m_s.nameOffset.restoreNameOffsetTo({-1, m_model, m_shape});
    return true;
}

void ShapePropertyDialog::recallSaved()
{
    // Changes the records alone; the controls follow through showValues and the shape through
    // applyValues.
    m_s.nameOffset.Prt_RecallNameOffsetCopy();
    Mdl_RestoreParam();
}

void ShapePropertyDialog::previewed() { refreshAfterPreview(); }

void ShapePropertyDialog::refreshAfterPreview() { m_hooks.program().RefreshPanes(); }

void ShapePropertyDialog::finished(bool accepted)
{
    WorkingState &st = m_s.state;
    if (accepted) {
        st.forgetNewShape(); // confirmed: a later dialog's Cancel keeps it
        // The place is taken while the window still stands there, before unload hides it.
        m_s.position.Mdl_StoreDialogPos(*this);
        unload();
        m_hooks.program().SetProgramState(kShapeSelectedState);
        // Cleared after SetProgramState, so during that call the state still names this dialog's
        // type. The Cancel path keeps the same order.
        st.g_OpenShapeDialogType = -1;
        if (m_hooks.program().partsWindowShown())
            callHook(m_hooks.Lev_AfterShapeEdit);
        m_hooks.program().RefreshAllPanes();
        return;
    }
    // The saved values went back to the shape already; a new one goes.
    const bool deleted = st.g_ShapeIsNew != 0 && deleteNewShape();
    // Worked out after the deletion, which sets the selection to -1 if it was the deleted shape.
    // If another shape is selected by then, the program goes to kShapeSelectedState although the
    // new shape is gone.
    const bool nothingSelected = st.g_SelectedModel == -1 || st.g_SelectedShape == -1;
    m_hooks.program().SetProgramState(deleted && nothingSelected ? kNothingSelectedState : kShapeSelectedState);
    m_s.position.Mdl_StoreDialogPos(*this);
    unload();
    st.g_OpenShapeDialogType = -1;
    // The tree loses the deleted shape's nodes (and its group's).
    if (deleted && m_hooks.program().partsWindowShown())
        callHook(m_hooks.rebuildPartsTree);
    m_hooks.program().RefreshAllPanes();
}

bool ShapePropertyDialog::deleteNewShape()
{
    WorkingState &st = m_s.state;
    Qvi_SelectShape(m_model, -1);
    // Every shape dialog's Cancel of a new shape gives the handles all their axes back.
    Qvi_SetHandleControlSW(7, 7, 7);
    // A negative result counts as failure: the selection is kept, and finished then does not
    // rebuild the tree.
    const int left = Qvi_DeleteShape(m_model, m_shape);
    if (left < 0)
        return false;
    // The group goes with it only when the same creation made it.
    if (left == 0 && st.g_CreatedShape.groupMade)
        Qvi_DeleteModel(m_model);
    // The dialog is modeless, so the selection may have moved to another shape; then it is left
    // alone.
    if (st.g_SelectedModel == m_model && st.g_SelectedShape == m_shape) {
        st.g_SelectedModel = st.g_SelectedShape = -1;
        st.g_SelectedShapeType = -1;
    }
    return true;
}

void ShapePropertyDialog::unload()
{
    hide();
    if (m_hooks.program().partsWindowShown())
        m_hooks.program().setPartsWindowPos(HwndTopmost);
    m_hooks.program().parts().ResumeFloorTabs();
    // Deleting at once would pull the object from under finished, which goes on using m_hooks
    // after unload returns.
    deleteLater();
}

// ---------------------------------------------------------------- closing

void ShapePropertyDialog::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel, a new shape's deletion included.
    if (m_protocol.isOpen())
        m_protocol.cancel();
    // Accepted whether or not an edit was open, so a dialog whose edit has ended can still close.
    event->accept();
}

void ShapePropertyDialog::reject()
{
    // QDialog::reject is not called, because finished hides the dialog through unload. With no
    // edit open, Esc does nothing.
    if (m_protocol.isOpen())
        m_protocol.cancel();
}

} // namespace sora
