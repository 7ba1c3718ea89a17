/*
 * Asks for a name in a modal dialog and turns the answer into a new engine part that becomes the
 * editing level. The static entry points run the dialog and return the created index. OK settles
 * the parent and calls makePart, which creates the part first because naming, placing and showing
 * it all need its index. The level in the shared state and the level in the engine are set in the
 * same pass and must agree.
 */
#include "parts/new_part_dialog.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/dialogs/ok_cancel_buttons.h"
#include "core/start/working_state.h"
#include "panes/clipboard.h" // NothingToUndo
#include "parts/layers.h"
#include "core/start/part_requests.h"
#include "parts/tree_edits.h"
#include "qvi.h"
#include "core/start/view_requests.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sora {

namespace {

constexpr int kSelectingState = 0;
constexpr int kEditState = 1;

} // namespace

Prt_NameForm::Prt_NameForm(WorkingState &state, NewPartHooks hooks, std::optional<int> parent, QWidget *owner)
    : QDialog(owner)
    , m_state(state)
    , m_hooks(std::move(hooks))
    , m_parent(parent)
{
    setWindowTitle(QStringLiteral("新規パーツの作成"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("新規パーツ名"), this);
    m_name = new QLineEdit(QStringLiteral("新規パーツ"), this);
    m_name->setObjectName(QStringLiteral("NewNameText"));
    label->setBuddy(m_name);
    row->addWidget(label);
    row->addWidget(m_name, 1);
    layout->addLayout(row);
    addOkCancelButtons(*this, *layout);
    m_name->selectAll();

    // The hierarchy window stays topmost; it steps back while this dialog asks.
    if (m_hooks.program().partsWindowShown()) {
        callHook(m_hooks.SetWindowPos, -2);
        m_lowered = true;
    }
}

Prt_NameForm::~Prt_NameForm()
{
    // Raises the window only if this dialog lowered it and it is still open at the end.
    if (m_lowered && m_hooks.program().partsWindowShown())
        callHook(m_hooks.SetWindowPos, -1);
}

int Prt_NameForm::createLevel(WorkingState &state, const NewPartHooks &hooks)
{
    Prt_NameForm form(state, hooks);
    return form.runModal();
}

int Prt_NameForm::createLevelIn(WorkingState &state, const NewPartHooks &hooks, int part)
{
    Prt_NameForm form(state, hooks, part);
    return form.runModal();
}

int Prt_NameForm::runModal()
{
    exec();
    // exec returns after OK and Cancel alike; the index is still -1 unless makePart got a part
    // from the engine.
    return m_created;
}

void Prt_NameForm::accept()
{
    m_state.g_PendingUndoKind = NothingToUndo;
    const int parent = m_parent ? *m_parent : m_hooks.program().parts().Mdl_GetTargetParts();
    hide();
    if (parent != -1)
        makePart(parent);
    QDialog::accept();
}

void Prt_NameForm::makePart(int parent)
{
    const int part = Qvi_CreateChildParts(parent);
    // A refused creation stops before the level or m_created changes, so the caller sees -1 and
    // editing goes on where it was.
    if (part < 0)
        return;
    m_created = part;
    m_state.g_CurrentLevel = part;
    QString name = m_name->text();
    Qvi_SetPartsName(part, name);
    Vector3 centre{}, rotation{0, 0, 0}, size{1, 1, 1};
    Qvi_GetTheCenter(centre);
    // The origin lies at the views' centre in the world; the new level is
    // neither turned nor sized against its parent.
    Vector3 turned = rotation, sized = size;
    // The conversion gets copies of the turn and size, so rotation and size still hold 0 and 1 for
    // the offset stored next, whatever it writes to them.
    Qvi_WorldOffsetToParts(parent, centre, turned, sized);
    Qvi_SetPartsOffset(part, centre, rotation, size);
    TreeEdits::setEngineLevel(part);
    m_hooks.program().RefreshPanes();

    const bool treeShown = m_hooks.program().partsWindowShown();
    if (treeShown) {
        // The node goes in before the icons are refreshed, so the refresh meets a tree that
        // already holds the new level.
        m_hooks.program().parts().Lev_AddChildPartsNode(parent, part, name);
        m_hooks.program().parts().Lev_RefreshPartsIcons(m_state.g_CurrentLevel, m_state.g_SelectedParts);
    }
    if (m_state.g_PartsLayerMode == kFloorMode) {
        m_state.g_AllocateLayer = part;
        Qvi_SetAllocateLayer(part);
    }
    m_hooks.program().parts().SelectPartsLayer(-1);
    callHook(m_hooks.printGridAndBaseSize);
    if (!treeShown)
        m_hooks.program().SetProgramState(kSelectingState);
    m_hooks.program().views().resetFixedViewList();
}

void Prt_NameForm::reject()
{
    hide();
    m_hooks.program().SetProgramState(kEditState);
    m_hooks.program().RefreshPanes();
    QDialog::reject();
}

} // namespace sora
