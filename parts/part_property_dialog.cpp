/*
 * Edits one part's name, offset, switches and maker data in a modeless window, with m_protocol
 * tracking whether an edit is open. The offset goes from the engine into the shared edit record,
 * on to the boxes, back into the record through readControls and to the engine through
 * applyValues. Lock, display and size-tilt act at once on a click, while maker data and the
 * compatibility record are written only when finished receives true. The part can disappear while
 * the window is open, so those offset and OK writes first ask partAlive.
 */
#include "part_property_dialog.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/basics/message_presenter.h"
#include "core/dialogs/edit_dialog_buttons.h"
#include "core/dialogs/shown_number_box.h"
#include "core/services/product_page.h"
#include "core/start/environment_values.h"
#include "core/start/working_state.h"
#include "parts/level_switches.h"
#include "parts/maker_data.h"
#include "core/start/part_requests.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace sora {

namespace {

constexpr int kPartSelectedState = 2;
constexpr int kPartPropertyState = 3;
/// The wizard id of the floor-plan program, whose parts are never re-edited here.
constexpr int kFloorPlanWizard = 2;
// Limits typed positions and angles in both directions, and typed sizes from above.
constexpr float kLargest = 1e10f;
const QString kAngleFormat = QStringLiteral("####0.00");

// Axis 0, 1, 2 is x, y, z. The reference lets the loops over the boxes write a record's field in
// place.
float &component(Vector3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float component(const Vector3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

} // namespace

PartPropertyDialog::PartPropertyDialog(Services services, PartPropertyHooks hooks, int part, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_s(services)
    , m_hooks(std::move(hooks))
    , m_part(part)
{
    setWindowTitle(QStringLiteral("パーツプロパティ"));
    setModal(false);
    buildControls();
}

PartPropertyDialog::~PartPropertyDialog() = default;

QLineEdit &PartPropertyDialog::sizeBox(int axis) const { return *m_sizeEdits.at(std::size_t(axis)); }
QLineEdit &PartPropertyDialog::positionBox(int axis) const { return *m_positionEdits.at(std::size_t(axis)); }
QLineEdit &PartPropertyDialog::rotationBox(int axis) const { return *m_rotationEdits.at(std::size_t(axis)); }
QLineEdit &PartPropertyDialog::makerBox(int index) const { return *m_makerEdits.at(std::size_t(index)); }

void PartPropertyDialog::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);

    // Each caption and box pair takes two grid columns, so column 1 here lands in grid columns 2
    // and 3. The buddy link makes the caption's & shortcut move the focus to the box.
    auto labelled = [this, grid](const QString &caption, int row, int column) {
        auto *box = new QLineEdit(this);
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1);
        return box;
    };
    m_name = new QLineEdit(this);
    auto *nameLabel = new QLabel(QStringLiteral("パーツ名(&N)"), this);
    nameLabel->setBuddy(m_name);
    grid->addWidget(nameLabel, 0, 0);
    // Spans five columns, which together with its caption fills the six that the three pairs below
    // use.
    grid->addWidget(m_name, 0, 1, 1, 5);

    // Three columns (size, position, rotation) over three rows (X, Y, Z).
    const QString sizeCaptions[] = {QStringLiteral("幅(&W):"), QStringLiteral("奥行(&D):"), QStringLiteral("高さ(&H):")};
    const QString positionCaptions[] = {QStringLiteral("&X:"), QStringLiteral("&Y:"), QStringLiteral("&Z:")};
    const QString rotationCaptions[] = {QStringLiteral("RX(&A):"), QStringLiteral("RY(&B):"), QStringLiteral("RZ(&C):")};
    const QString &lengthFormat = m_s.environment.g_LengthFormat;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const int row = int(axis) + 1;
        m_sizeEdits[axis] = labelled(sizeCaptions[axis], row, 0);
        m_positionEdits[axis] = labelled(positionCaptions[axis], row, 1);
        m_rotationEdits[axis] = labelled(rotationCaptions[axis], row, 2);
        m_sizes[axis] = std::make_unique<ShownNumberBox>(*m_sizeEdits[axis], lengthFormat);
        m_positions[axis] = std::make_unique<ShownNumberBox>(*m_positionEdits[axis], lengthFormat);
        m_rotations[axis] = std::make_unique<ShownNumberBox>(*m_rotationEdits[axis], kAngleFormat);
    }

    m_lock = new QCheckBox(QStringLiteral("ロック(&L)"), this);
    m_display = new QCheckBox(QStringLiteral("表示(&S)"), this);
    m_sizeTilt = new QCheckBox(QStringLiteral("マウスドラッグでサイズと傾きの変更を可能にする(&G)"), this);
    auto *switches = new QHBoxLayout;
    switches->addWidget(m_lock);
    switches->addWidget(m_display);
    switches->addStretch();
    layout->addLayout(switches);
    layout->addWidget(m_sizeTilt);
    buildMakerControls(*layout);

    m_buttons = new EditDialogButtons(m_protocol, this);
    layout->addWidget(m_buttons);
    m_wizard = new QPushButton(QStringLiteral("ウィザード(&I)..."), this);
    // Push buttons in a QDialog are auto-default unless told otherwise; turned off, so that Enter
    // cannot pick this one.
    m_wizard->setAutoDefault(false);
    m_productPage = new QPushButton(QStringLiteral("製品情報ページを開く(&O)..."), this);
    m_productPage->setAutoDefault(false);
    m_productPage->setEnabled(false);
    auto *wizardRow = new QHBoxLayout;
    wizardRow->addWidget(m_wizard);
    wizardRow->addWidget(m_productPage);
    wizardRow->addStretch();
    layout->addLayout(wizardRow);

    QWidget *previous = m_name;
    // setTabOrder links two widgets at a time, so the loop carries the last one along. Tab runs
    // down all sizes, then positions, then rotations, although the boxes were created row by row.
    for (auto *column : {&m_sizeEdits, &m_positionEdits, &m_rotationEdits})
        for (QLineEdit *box : *column) {
            setTabOrder(previous, box);
            previous = box;
        }
    // Needs the maker boxes, the tally switch and the dialog buttons to exist, so the chain is
    // built after all of them.
    std::vector<QWidget *> order{m_lock, m_display, m_sizeTilt};
    order.insert(order.end(), m_makerEdits.begin(), m_makerEdits.end());
    order.insert(order.end(), {m_tally, m_buttons->okButton(), m_buttons->previewButton(),
                               m_buttons->restoreButton(), m_buttons->cancelButton(), m_wizard, m_productPage});
    for (QWidget *next : order) {
        setTabOrder(previous, next);
        previous = next;
    }

    // textEdited comes from the user's typing and not from setText, so filling the box from the
    // record does not count as an edit.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_protocol.edited(); });
    for (auto *column : {&m_sizeEdits, &m_positionEdits, &m_rotationEdits})
        for (QLineEdit *box : *column) {
            connect(box, &QLineEdit::textEdited, this, [this] { m_protocol.edited(); });
            // Enter and leaving the box read the boxes into the edit record.
            connect(box, &QLineEdit::editingFinished, this, [this] {
                // editingFinished also comes when the box loses the focus, which hiding the window
                // can cause. Once the protocol is closed the shared record must be left alone.
                if (m_protocol.isOpen())
                    readControls();
            });
            box->installEventFilter(this);
        }

    // clicked is not emitted by setChecked, so initSwitches can show the state without writing it
    // back to the engine.
    connect(m_lock, &QCheckBox::clicked, this, [this](bool locked) {
        m_s.switches.setLock(m_part, locked ? 1 : 0);
        // A locked part stores 0, 0, 0, which stays 0 whatever the size-tilt switch says, so the
        // box is greyed while the lock is on.
        m_sizeTilt->setEnabled(!locked);
        m_hooks.program().RefreshPanes();
    });
    connect(m_display, &QCheckBox::clicked, this, [this](bool shown) {
        m_s.switches.setDisplayed(m_part, shown ? 1 : 0);
        m_hooks.program().RefreshPanes();
    });
    connect(m_sizeTilt, &QCheckBox::clicked, this, [this](bool on) {
        m_s.state.g_SizeTiltDrag = on ? 1 : 0;
        // The live handles are the selection's, whichever part that is now.
        m_s.switches.SetPartHandleControl(m_s.state.g_SelectedParts);
        m_hooks.program().RefreshPanes();
    });
    connect(m_wizard, &QPushButton::clicked, this, [this] { wizardClicked(); });
    connect(m_productPage, &QPushButton::clicked, this, [this] { GoCGICmd_Click(); });
}

void PartPropertyDialog::buildMakerControls(QVBoxLayout &layout)
{
    auto *grid = new QGridLayout;
    layout.addLayout(grid);
    const QString captions[] = {QStringLiteral("メーカー名(&M):"), QStringLiteral("名称(&E):"), QStringLiteral("型番(&R):"),
                                QStringLiteral("金額(&V):"), QStringLiteral("備考(&F):")};
    // Each box takes no more than its field of the attribute text holds.
    using T = AttributeText;
    // Box 0 is the maker, which the engine keeps apart from the attribute text. Boxes 1 to 4
    // follow the order of AttributeText::Field, hence the + 1 wherever fields and boxes are
    // matched.
    const int limits[] = {T::kMakerWidth, T::kWidths[T::Name], T::kWidths[T::ModelNumber], T::kWidths[T::Price],
                          T::kWidths[T::Remark]};
    for (int i = 0; i < int(m_makerEdits.size()); ++i) {
        auto *box = new QLineEdit(this);
        box->setMaxLength(limits[i]);
        auto *label = new QLabel(captions[i], this);
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        m_makerEdits[std::size_t(i)] = box;
        connect(box, &QLineEdit::textEdited, this, [this, i] { URLText_Change(i); });
        // Filled by the load or by Restore too: the product-page button follows.
        connect(box, &QLineEdit::textChanged, this, [this] { updateProductPageButton(); });
    }
    m_tally = new QCheckBox(QStringLiteral("集計対象にする(&K)"), this);
    layout.addWidget(m_tally);
    // Restore puts the switch back too, so switching it is an edit.
    connect(m_tally, &QCheckBox::clicked, this, [this] { m_protocol.edited(); });
}

bool PartPropertyDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a number box reads it (editingFinished) and goes no further:
    // it neither ends the dialog nor presses a button.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is swallowed below, so the line edit never gets to raise this signal itself.
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                emit box->editingFinished();
            // Enter in a rotation box counts as an edit even when the text did not change; size
            // and position boxes count only through typing.
            if (std::find(m_rotationEdits.begin(), m_rotationEdits.end(), watched) != m_rotationEdits.end())
                m_protocol.edited();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening

void PartPropertyDialog::openEditing()
{
    // Runs again for the same window after a plug-in has replaced the part, so whatever depends on
    // m_part is loaded here and not in the constructor.
    m_protocol.open();
    m_sizeTilt->setChecked(m_s.state.g_SizeTiltDrag != 0);
    // Collected before a preview can fit the walls or Cancel can restore them.
    m_hooks.program().parts().Prt_CollectWallsAtPart(m_part);
    initWizardButton();
    m_productPage->setEnabled(false);
    // Must be set before the maker data is loaded: filling the boxes emits textChanged, and that
    // handler decides about the product-page button from this id.
    m_productId = askHook(m_hooks.ReadProductId, QString());
    LoadMakerData(m_part);
    // Setting a box to the text it already has emits nothing, and a load may fill no box at all,
    // so the button is brought up to date once more.
    updateProductPageButton();
    initSwitches();
    show();
    raise();
}

void PartPropertyDialog::initSwitches()
{
    const bool locked = m_s.switches.isLocked(m_part) != 0;
    m_lock->setChecked(locked);
    m_display->setChecked(m_s.switches.isDisplayed(m_part) != 0);
    // Kept for finished, which renames the layer-list entry only of a part that was listed at
    // opening.
    m_listedAtLoad = m_s.switches.isLayerListed(m_part) != 0;
    m_sizeTilt->setEnabled(!locked);
}

void PartPropertyDialog::initWizardButton()
{
    // Without a part the id is -1, and an id of 0 or less leaves the button off.
    m_wizardId = m_part != -1 ? Qvi_GetWizardID(m_part) : -1;
    bool enabled = false;
    if (m_wizardId > 0 && m_wizardId != kFloorPlanWizard) {
        // The wizard path is asked for only when there is no plug-in path, the same preference
        // wizardClicked follows.
        const bool known = !askHook(m_hooks.GetPlugInExePath, QString(), m_wizardId).isEmpty()
                           || !askHook(m_hooks.GetWizardExePath, QString(), m_wizardId).isEmpty();
        // The button also stays off while the hierarchy window is open.
        enabled = known && !m_hooks.program().partsWindowShown();
    }
    m_wizard->setEnabled(enabled);
}

// ---------------------------------------------------------------- the protocol's steps

bool PartPropertyDialog::partAlive() const { return m_part > 0 && Qvi_GetParentPartsIndex(m_part) != -1; }

// Side lengths of the part's bounding box: a low of -50 and a high of 150 give 200. When either
// corner cannot be read the result is 0, 0, 0, which readControls takes as no extent.
Vector3 PartPropertyDialog::extent() const
{
    Vector3 low{}, high{};
    if (Qvi_GetPartsBoundary(m_part, 2, low) != 0 || Qvi_GetPartsBoundary(m_part, 3, high) != 0)
        return {};
    return {high.x - low.x, high.y - low.y, high.z - low.z};
}

void PartPropertyDialog::saveValues()
{
    m_s.nameOffset.saveNameOffsetOf(EditTarget::ofPart(m_part));
    // Cleared first, because the read leaves alone what the engine does not give; otherwise values
    // of an earlier part could linger after a replacement.
    m_savedCompatibility = {};
    Prt_GetPelnorParams(m_part, m_savedCompatibility);
    // The working copy is what OK writes; the saved one is what recallSaved returns to.
    m_compatibility = m_savedCompatibility;
}

void PartPropertyDialog::showValues()
{
    const EditRecord &r = m_s.nameOffset.record();
    m_name->setText(r.g_EditName);
    const Vector3 size = extent();
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t i = std::size_t(axis);
        m_positions[i]->show(component(r.g_EditPosition, axis));
        m_rotations[i]->show(component(r.g_EditRotation, axis));
        // The record holds a scale factor but the box shows a length: factor 1.5 on an extent of
        // 200 shows 300.
        m_sizes[i]->show(double(component(r.g_EditSize, axis)) * component(size, axis));
    }
}

void PartPropertyDialog::readControls()
{
    EditRecord &r = m_s.nameOffset.record();
    r.g_EditName = m_name->text();
    // A box the user left as it was shown keeps the record's exact value.
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t i = std::size_t(axis);
        float &position = component(r.g_EditPosition, axis);
        if (const auto typed = m_positions[i]->readEdited(position, -kLargest, kLargest, m_s.messages))
            position = *typed;
        float &rotation = component(r.g_EditRotation, axis);
        if (const auto typed = m_rotations[i]->readEdited(rotation, -kLargest, kLargest, m_s.messages))
            rotation = *typed;
    }
    Vector3 size = extent();
    for (int axis = 0; axis < 3; ++axis) {
        float &length = component(size, axis);
        // The substitute 1 also keeps the division further down from dividing by zero.
        if (length == 0)
            length = 1; // no extent: the box holds the scale factor itself
        float &scale = component(r.g_EditSize, axis);
        // The reverse of showValues: 300 typed for an extent of 200 stores the factor 1.5. The
        // limits apply to the typed length and not to the factor.
        if (const auto typed = m_sizes[std::size_t(axis)]->readEdited(scale * length, m_s.environment.g_MinLength,
                                                                      kLargest, m_s.messages))
            scale = *typed / length;
    }
}

void PartPropertyDialog::applyValues()
{
    // With the part gone the record is simply not written; the window itself stays usable until it
    // is closed.
    if (partAlive())
        m_s.nameOffset.restoreNameOffsetTo(EditTarget::ofPart(m_part));
}

void PartPropertyDialog::recallSaved()
{
    m_s.nameOffset.Prt_RecallNameOffsetCopy();
    m_compatibility = m_savedCompatibility;
    // Maker data reaches the engine only on OK, so going back means refilling the boxes from
    // m_maker.
    RestoreMakerData();
}

void PartPropertyDialog::previewed()
{
    // The walls are fitted before the panes are redrawn, so the redraw shows the part as the fit
    // turned it.
    if (m_hooks.program().wallOpeningMode())
        fitWalls();
    m_hooks.program().RefreshPanes();
}

void PartPropertyDialog::fitWalls()
{
    if (!partAlive())
        return;
    // The fit turns the part along the wall it stands in: the turned record
    // goes to the part.
    EditRecord &r = m_s.nameOffset.record();
    m_hooks.program().parts().Prt_FitWalls(r.g_EditPosition, r.g_EditRotation, r.g_EditSize);
    Qvi_SetPartsOffset(m_part, r.g_EditPosition, r.g_EditRotation, r.g_EditSize);
}

void PartPropertyDialog::finished(bool accepted)
{
    // Asked once, so that all the steps of one OK work from the same answer.
    const bool alive = partAlive();
    if (accepted) {
        if (alive) {
            StoreMakerData();
            Prt_SetPelnorParams(m_part, m_compatibility);
        }
        if (alive && m_listedAtLoad)
            m_hooks.program().parts().RenamePartsLayerEntry(m_part);
        unload();
        if (alive && m_hooks.program().partsWindowShown())
            callHook(m_hooks.renamePartsNode, m_part);
        if (alive && m_hooks.program().wallOpeningMode())
            fitWalls();
        m_hooks.program().RefreshAllPanes();
        // Set on every OK, whether or not a value changed.
        m_s.state.g_DocumentModified = 1;
        if (alive)
            rememberOffsetForUndo();
        leavePropertyState();
        return;
    }
    leavePropertyState();
    unload();
    // Cancel takes back the wall fitting that previews may have done.
    if (m_hooks.program().wallOpeningMode())
        m_hooks.program().parts().Prt_RestoreFittedWalls();
    m_hooks.program().RefreshAllPanes();
}

void PartPropertyDialog::rememberOffsetForUndo()
{
    // Undo gives the part the offset it had when the dialog opened, as after a drag.
    const EditBackup &saved = m_s.nameOffset.backup();
    WorkingState &st = m_s.state;
    // The backup holds position, rotation and size in this order; the position travels in the view
    // record's eye field.
    st.g_CurrentView.eye = saved.g_EditBackupOffset[0];
    st.g_UndoRotation = saved.g_EditBackupOffset[1];
    st.g_UndoSize = saved.g_EditBackupOffset[2];
    st.g_UndoObject = {m_part, -1, -1};
    st.g_PendingUndoKind = 3;
}

void PartPropertyDialog::leavePropertyState()
{
    // Only state 3 goes back to 2. If another command has moved the program to a different state
    // meanwhile, that state stands.
    if (m_hooks.program().programState() == kPartPropertyState)
        m_hooks.program().SetProgramState(kPartSelectedState);
}

void PartPropertyDialog::unload()
{
    hide();
    if (m_hooks.program().partsWindowShown())
        m_hooks.program().raisePartsWindow();
    m_hooks.program().parts().ResumeFloorTabs();
    // Deletion waits for the event loop, because finished still uses members after this call and
    // the dialog's own handlers may be running. The dialog must therefore be created with new.
    deleteLater();
}

// ---------------------------------------------------------------- maker data

void PartPropertyDialog::FindPartAttribute(int part)
{
    // Each lookup depends on the one before: no part gives no group, and no group gives no
    // attribute, each as -1. The tally is reset so that a part without a record starts switched
    // off.
    m_maker.group = part != -1 ? Qvi_GetPartsModelIndex(part) : -1;
    m_maker.attribute = m_maker.group != -1 ? Qvi_GetAttributeIndex(m_maker.group) : -1;
    m_maker.tally = 0;
}

void PartPropertyDialog::LoadMakerData(int part)
{
    m_maker.part = part;
    FindPartAttribute(part);
    // -2 marks a record that is neither shown nor written; StoreMakerData stops on the same value.
    if (m_maker.attribute == -2)
        return;
    if (m_maker.attribute == -1) {
        // RestoreMakerData tests this status: -1 means there is no loaded text to return to, so it
        // empties the four field boxes.
        m_maker.status = -1;
    } else {
        m_maker.status = Qvi_GetAttribute(m_maker.attribute, m_maker.text, m_maker.tally);
        Qvi_GetMakerAttribute(m_maker.attribute, m_maker.maker);
    }
    m_tally->setChecked(m_maker.tally != 0);
    if (m_maker.status != -1)
        ShowMakerData();
}

void PartPropertyDialog::ShowMakerData()
{
    const AttributeText::Fields fields = AttributeText::split(m_maker.text);
    for (int i = 0; i < AttributeText::kFieldCount; ++i)
        m_makerEdits[std::size_t(i) + 1]->setText(fields[std::size_t(i)]);
    m_makerEdits[0]->setText(m_maker.maker);
}

void PartPropertyDialog::RestoreMakerData()
{
    if (m_maker.status == -1) {
        // The maker box keeps what was typed.
        for (std::size_t i = 1; i < m_makerEdits.size(); ++i)
            m_makerEdits[i]->clear();
    } else {
        ShowMakerData();
    }
    m_tally->setChecked(m_maker.tally != 0);
}

void PartPropertyDialog::BuildAttributeText()
{
    // Overwrites the loaded values that Restore shows again, so this may run only on OK, as it
    // does through StoreMakerData.
    m_maker.maker = m_makerEdits[0]->text();
    AttributeText::Fields fields;
    for (int i = 0; i < AttributeText::kFieldCount; ++i)
        fields[std::size_t(i)] = m_makerEdits[std::size_t(i) + 1]->text();
    m_maker.text = AttributeText::compose(fields);
}

void PartPropertyDialog::StoreMakerData()
{
    BuildAttributeText();
    m_maker.tally = m_tally->isChecked() ? 1 : 0;
    if (m_maker.attribute == -2)
        return; // a record the engine keeps to itself
    // Every OK leaves the part a record (and a group, when it has none), the
    // boxes taken as they are, empty ones included.
    if (m_maker.group == -1) {
        // The attribute hangs on a group and the group on the part, so a missing group is made and
        // attached first.
        m_maker.group = Qvi_CreateModel();
        Qvi_AddModel(m_maker.part, m_maker.group);
    }
    // A new index is kept in m_maker, so the calls below serve found and fresh records alike.
    if (m_maker.attribute == -1) {
        m_maker.attribute = Qvi_CreateAttribute();
        if (m_maker.attribute == -1)
            return;
    }
    Qvi_AddAttribute(m_maker.group, m_maker.attribute);
    Qvi_SetMakerAttribute(m_maker.attribute, m_maker.maker);
    Qvi_SetAttribute(m_maker.attribute, m_maker.text, m_maker.tally);
    // The attribute dialog reads the record afresh each time it opens: no
    // copy of the old text is left to drop.
}

void PartPropertyDialog::URLText_Change(int /*index*/)
{
    m_protocol.edited();
    updateProductPageButton();
}

void PartPropertyDialog::updateProductPageButton()
{
    // Either the maker or the product name is enough; a model number alone is not. The tool tip
    // explains only a missing id, not empty boxes.
    const bool keyed = !m_makerEdits[0]->text().isEmpty() || !m_makerEdits[1]->text().isEmpty();
    m_productPage->setEnabled(keyed && !m_productId.isEmpty());
    m_productPage->setToolTip(m_productId.isEmpty() ? NoProductAddressText() : QString());
}

void PartPropertyDialog::GoCGICmd_Click()
{
    if (m_productId.isEmpty())
        return;
    // Takes the texts from the boxes and not from m_maker, so typing that has not been confirmed
    // with OK is used too.
    OpenProductPage(m_productId, m_makerEdits[0]->text(), m_makerEdits[1]->text(), m_makerEdits[2]->text(),
                    m_s.messages,
                    [this](const QUrl &page) { m_hooks.program().openWebPage(page); });
}

// ---------------------------------------------------------------- closing and the wizard

void PartPropertyDialog::closeEvent(QCloseEvent *event)
{
    // The title bar's close box is Cancel.
    if (m_protocol.isOpen())
        m_protocol.cancel();
    // Accepted in either case: when the protocol has already ended, the window closes without a
    // second cancel.
    event->accept();
}

void PartPropertyDialog::reject()
{
    // Escape arrives here. The base class is not called, since hiding and deleting the window is
    // the work of unload.
    if (m_protocol.isOpen())
        m_protocol.cancel();
}

void PartPropertyDialog::wizardClicked()
{
    if (m_part == -1 || !m_protocol.isOpen())
        return;
    if (!askHook(m_hooks.GetPlugInExePath, QString(), m_wizardId).isEmpty()) {
        hide();
        // The fallback -1 means no replacement was made; the dialog then opens again on the part
        // it had.
        const int replacement = askHook(m_hooks.reEditWithPlugIn, -1, m_part);
        if (replacement >= 0)
            m_part = replacement;
        // The part the plug-in made is edited afresh.
        openEditing();
        return;
    }
    if (!askHook(m_hooks.GetWizardExePath, QString(), m_wizardId).isEmpty()) {
        // The part and the wizard id are handed over before the cancel, which ends this editing
        // session.
        callHook(m_hooks.reEditWithWizard, m_part, m_wizardId);
        m_protocol.cancel();
    }
}

} // namespace sora
