// The hierarchy window's rename command and its choice of item kinds.

#include "parts/tree_window_form.h"

#include "core/basics/call_hook.h"
#include "core/start/working_state.h"
#include "core/start/part_requests.h"
#include "parts/rename_dialog.h"
#include "parts/tree_item_kinds_dialog.h"
#include "parts/tree_key.h"
#include "parts/tree_maintenance.h"
#include "parts/tree_view.h"
#include "qvi.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidgetItem>

namespace sora {

namespace {

enum class RenamedKind { None, Part, Group, Shape, WalkPath };

// The prefix picks the kind, and "SH" is tested as two letters so that other keys beginning with S
// fall through to None. Shape and walk path keys must also parse here; part and group keys pass on
// their first letter alone, so their numbers are tested again before use.
RenamedKind renamedKind(const QString &key)
{
    if (key.startsWith(QLatin1Char('P')))
        return RenamedKind::Part;
    if (key.startsWith(QLatin1Char('M')))
        return RenamedKind::Group;
    if (key.startsWith(QLatin1String("SH")))
        return PartsTreeKey::isShapeKey(key) ? RenamedKind::Shape : RenamedKind::None;
    if (key.startsWith(QLatin1Char('W')))
        return PartsTreeKey::walkPathNumber(key) ? RenamedKind::WalkPath : RenamedKind::None;
    return RenamedKind::None;
}

constexpr int kWalkPathViews = 2;

} // namespace

void Lev_WindowForm::NameEdit_Click()
{
    QTreeWidgetItem *node = m_tv->selectedNode();
    const QString key = PartsTreeView::keyOf(node);
    const RenamedKind kind = node ? renamedKind(key) : RenamedKind::None;
    if (kind == RenamedKind::None)
        return;
    // The caption as it stood, for putting back after a cancel or a refused group name. A group's
    // caption carries its number: group 12 named Door shows Door[12], while the dialog has to
    // start from Door.
    const QString shown = node->text(0);

    // The node shows the bare name while the dialog is open.
    std::optional<int> group = PartsTreeKey::groupNumber(key);
    // The pair holds the shape first and the group second, while the shape name calls take the
    // group first.
    std::optional<std::pair<int, int>> shape = PartsTreeKey::shapeAndGroup(key);
    QString bare;
    if (kind == RenamedKind::Group && group && Qvi_GetModelName(*group, bare) == 0)
        node->setText(0, bare);
    else if (kind == RenamedKind::Shape && shape && Qvi_GetShapeName(shape->second, shape->first, bare) == 0)
        node->setText(0, bare);

    const QListWidgetItem *row = m_shapeList->currentItem();
    // A selected list row supplies the starting text without its first two characters. Otherwise
    // the node does, and a group or shape node shows its bare name by now if the engine gave one.
    const QString start = row && row->isSelected() ? row->text().mid(2) : node->text(0);
    if (isMaximized())
        showNormal();
    SetWindowPos(-2);
    QString name;
    bool confirmed = false;
    {
        Lev_NameEditForm form(start, this);
        // A walk path is listed and chosen by its name: it must keep one.
        form.setNameRequired(kind == RenamedKind::WalkPath);
        form.exec();
        confirmed = form.confirmed();
        name = form.NameText().text();
    }
    SetWindowPos(-1);
    if (!confirmed) {
        node->setText(0, shown);
        return;
    }

    switch (kind) {
    case RenamedKind::Part:
        // A part's caption was not swapped for a bare name above, so on a refusal the node stays
        // as it is and the layer entry is not renamed.
        if (const std::optional<int> part = PartsTreeKey::partNumber(key); part && Qvi_SetPartsName(*part, name) == 0) {
            node->setText(0, name);
            m_context.hooks.program().parts().RenamePartsLayerEntry(*part);
        }
        break;
    case RenamedKind::Group:
        if (group && Qvi_SetModelName(*group, name) == 0)
            node->setText(0, name + QLatin1Char('[') + QString::number(*group) + QLatin1Char(']'));
        else
            node->setText(0, shown);
        break;
    case RenamedKind::Shape:
        if (shape)
            Qvi_SetShapeName(shape->second, shape->first, name);
        m_maintenance->Lev_RefreshShapeNodes();
        break;
    case RenamedKind::WalkPath: {
        // The dereference holds because renamedKind answers WalkPath only when this same key gives
        // a number.
        const int path = *PartsTreeKey::walkPathNumber(key);
        Vector3 eye{}, direction{};
        float angle = 0, tilt = 0, distance = 0;
        QString old;
        // The set call takes the whole view, so the current values are read first and written back
        // with only the name changed. If the read fails, nothing is written.
        if (Qvi_GetView(kWalkPathViews, path, eye, direction, angle, tilt, distance, old) == 0
            && Qvi_SetView(kWalkPathViews, path, eye, direction, angle, tilt, distance, name) == 0)
            node->setText(0, name);
        break;
    }
    case RenamedKind::None: break;
    }
    // Only a confirmed rename changes the document. The name label and the
    // status bar's level name show the new name.
    m_state.g_DocumentModified = 1;
    m_context.Lev_UpdateMenuState(0);
    m_context.hooks.program().RefreshProgramState();
}

void Lev_WindowForm::DispItem_Click()
{
    if (isMaximized())
        showNormal();
    SetWindowPos(-2);
    bool ok = false;
    TreeItemSwitches chosen;
    {
        Lev_ItemSelectForm form(m_tree.g_LevItemVisible, this);
        form.exec();
        // The choice is copied out while the form still exists. A cancel returns below before
        // g_LevItemVisible is assigned or Qvb_FormInit runs.
        ok = form.clickOKCmd();
        chosen = form.chosenSwitches();
    }
    SetWindowPos(-1);
    if (!ok)
        return;
    m_tree.g_LevItemVisible = chosen;
    Qvb_FormInit();
}

} // namespace sora
