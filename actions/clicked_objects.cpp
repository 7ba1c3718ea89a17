/*
 * Turns a click in the walk-through into an action, a route, a camera move or opened files by
 * asking the engine about the pressed part and then its parents in turn, up to the current level.
 * ActivateClickedObject does the work and returns at the first part that takes the click;
 * HasClickableAction climbs the same chain without changing anything. Both get the part to begin
 * with from WalkAims.
 */
#include "actions/clicked_objects.h"

#include "core/start/program_context.h"
#include "options/linked_file_runner.h"
#include "views/walk_aims.h"
#include "views/walk_path_recorder.h"

#include "qvi.h"

#include <QStringList>

namespace sora {

namespace {

// A guard against a broken parent chain: no house is this deep.
constexpr int MaxDepth = 100000;

bool HasRoute(int part) { return Qvi_GetActionRouteNum(part) >= 1; }

bool HasAction(int part) { return Qvi_GetActionStatus(part) != -1; }

bool HasLinkedFiles(int model)
{
    const int attribute = Qvi_GetAttributeIndex(model);
    return attribute >= 0 && Qvi_GetObjectNum(attribute) >= 1;
}

} // namespace

ClickedObjects::ClickedObjects(ProgramContext &context, WalkAims &aims, WalkPathRecorder &recorder)
    : m_c(context), m_aims(aims), m_recorder(recorder)
{
}

void ClickedObjects::setLinkedFileRunner(LinkedFileRunner &runner, QWidget *owner)
{
    m_runner = &runner;
    m_owner = owner;
}

QStringList ClickedObjects::LinkedFilesOf(int part)
{
    QStringList files;
    const int model = Qvi_GetPartsModelIndex(part);
    if (model < 0)
        return files;
    const int attribute = Qvi_GetAttributeIndex(model);
    const int count = attribute >= 0 ? Qvi_GetObjectNum(attribute) : 0;
    for (int i = 0; i < count; ++i) {
        QString text;
        // An entry that cannot be read is left out, so positions in the list may differ from the
        // engine's numbers.
        if (Qvi_GetObject(attribute, i, text) != 0)
            continue;
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0)
            text.truncate(nul);
        files << text.trimmed();
    }
    return files;
}

void ClickedObjects::ActivateClickedObject(bool shiftHeld)
{
    const bool walking = m_c.environment.g_WalkOperateMode == 1;
    int part = m_aims.PressedPart();
    if (part < 0) {
        if (walking)
            m_aims.Mai_WalkToClickedPoint();
        return;
    }
    const int level = m_c.state.g_CurrentLevel;
    Move how = Move::None;
    // The staircase piece that chose the climb: the approach turns square to it.
    int stairs = -1;
    for (int depth = 0; part >= 0 && part != level && depth < MaxDepth; ++depth) {
        const int model = Qvi_GetPartsModelIndex(part);
        // A part without a model is asked only for a route; it never changes the chosen move.
        if (model < 0) {
            if (HasRoute(part)) {
                // A move chosen lower down wins over the route: the camera goes there and the
                // route is not queued.
                how == Move::None ? start(part) : move(how, how == Move::Climb ? stairs : part);
                return;
            }
            part = Qvi_GetParentPartsIndex(part);
            continue;
        }
        const int status = Qvi_GetActionStatus(part);
        // A part with an action takes the click even when a move was chosen below it; status 0 or
        // 2 starts it and any other status stops it.
        if (status != -1) {
            if (walking && !shiftHeld)
                m_aims.WarpToClickedPoint(part);
            if (status == 0 || status == 2)
                start(part);
            else
                Qvi_StopAction(part);
            return;
        }
        if (HasRoute(part)) {
            how == Move::None ? start(part) : move(how, how == Move::Climb ? stairs : part);
            return;
        }
        // Decided again at each part with a model, so a higher part replaces a lower one's choice.
        // A stairs part whose parent is stairs too leaves the choice as it was.
        if (walking) {
            const int parent = Qvi_GetParentPartsIndex(part);
            if (!IsStairsPart(part)) {
                how = Move::Walk;
            } else if (!IsStairsPart(parent)) {
                how = Move::Climb;
                stairs = part;
            }
        }
        if (HasLinkedFiles(model)) {
            if (how != Move::None) {
                move(how, how == Move::Climb ? stairs : part);
                return;
            }
            if (m_runner)
                for (const QString &file : LinkedFilesOf(part))
                    m_runner->RunLinkedFile(file, m_owner);
            return;
        }
        part = Qvi_GetParentPartsIndex(part);
    }
    // No part took the click. Outside click-to-walk, how is still None and nothing happens.
    move(how, how == Move::Climb ? stairs : level);
}

bool ClickedObjects::HasClickableAction(float x, float y) const
{
    const int level = m_c.state.g_CurrentLevel;
    int part = m_aims.PartAtPoint(x, y);
    for (int depth = 0; part >= 0 && part != level && depth < MaxDepth; ++depth) {
        const int model = Qvi_GetPartsModelIndex(part);
        if (HasRoute(part) || (model >= 0 && (HasAction(part) || HasLinkedFiles(model))))
            return true;
        part = Qvi_GetParentPartsIndex(part);
    }
    return false;
}

void ClickedObjects::start(int part)
{
    Qvi_QueAction(part);
    ++m_c.state.ActionInProgress;
    m_recorder.actionQueued(part);
}

void ClickedObjects::move(Move how, int part)
{
    // Only a climb uses the part; a walk goes to the clicked point and None does nothing.
    if (how == Move::Climb)
        m_aims.WarpToClickedPoint(part);
    else if (how == Move::Walk)
        m_aims.Mai_WalkToClickedPoint();
}

} // namespace sora
