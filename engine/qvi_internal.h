#pragma once
// Shared helpers of the flat functions: every entry point resolves its
// arguments, fails through QV_FAIL_IF with the value its callers expect, then
// delegates to the object model.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcQvi)

/// Logs "<function>: <condition>" and returns `ret` when `cond` holds.
#define QV_FAIL_IF(cond, ret)                                                   \
    do {                                                                        \
        if (cond) {                                                             \
            qCWarning(lcQvi, "%s: %s", __func__, #cond);                        \
            return ret;                                                         \
        }                                                                       \
    } while (false)

#include "engine.h"

#include <cmath>
#include <exception>
#include <new>
#include <optional>

namespace qv {
/// The time of the current frame (Qvi_SetCurrentTime), seconds of the engine clock.
double frameTime();
/// Nominal frames (1/30 s) the walking steps of the current frame stand for:
/// the time since the frame of the last step, at most 3; 1 for the first
/// step and after a pause of over a quarter second.
float walkFrames();
/// Notes that an action switches `part`'s display: the first change of a
/// part keeps the switch it had before, for Qvi_SetPartsDisp(-1).
void recordActionDisplay(int part);
/// Brings the parts' actions to the time of the current frame.
void settleActions();
/// Parts whose action plays forwards or backwards, as last settled.
int playingActionCount();
/// Plays an action's sound file through the sound sink: found through the
/// search folders, else as named. Nothing for an empty name or no sink.
void playActionSound(const QString &file);
} // namespace qv

namespace qv::api {

inline Engine &eng() { return engine(); }
inline Scene &scn() { return engine().scene(); }

/// Looks up a part, null when the index is not alive.
inline Part *partAt(int index) { return scn().editPart(index); }
inline const Part *constPartAt(int index) { return scn().part(index); }

/// Runs `remove`, which takes `part` and everything below it out of the
/// scene (delete, cut, hide), then lets the engine's selection, editing
/// level and allocation layer go of what left. `remove`'s answer.
template <class Remove>
bool removeParts(int part, Remove &&remove)
{
    Engine &e = eng();
    const bool selected = e.selection.part >= 0 && scn().isAncestorOrSelf(part, e.selection.part);
    if (!remove())
        return false;
    scn().markRemoval();
    if (selected)
        e.selection.part = -1;
    if (!constPartAt(e.currentLevel))
        e.currentLevel = 0;
    if (e.allocateLayer >= 0 && !constPartAt(e.allocateLayer))
        e.allocateLayer = 0;
    return true;
}

/// Runs `remove`, which takes shape `shape` out of group `model`; the
/// engine's shape selection lets go of it or follows the shapes that move
/// down. `remove`'s answer.
template <class Remove>
bool removeShape(int model, int shape, Remove &&remove)
{
    if (!remove())
        return false;
    scn().markRemoval();
    EngineSelection &sel = eng().selection;
    if (sel.model == model && sel.shape == shape)
        sel.shape = -1;
    else if (sel.model == model && sel.shape > shape)
        --sel.shape;
    return true;
}

/// A shape arrived at `shape` of group `model`: the selected shape moves up with the later ones.
inline void shapeInserted(int model, int shape)
{
    EngineSelection &sel = eng().selection;
    if (sel.model == model && sel.shape >= shape)
        ++sel.shape;
}

/// A view record of the caller's numbers (eye and distance in the display
/// unit), or nothing when they do not make one that a document can carry.
std::optional<ViewRecord> viewRecordOf(const Vec3 &eye, const Vec3 &direction, float angle, float tilt,
                                       float distance);

/// The walk path a handle (2 or more: its list position + 2) names, null
/// for anything else.
inline WalkPath *leadAt(int lead) { return lead >= 2 ? scn().walkPaths().get(lead - 2) : nullptr; }

/// Top/Next over one table: the first index after `after` and its name;
/// `cursor` keeps it for the next call.
template <class Store, class NameOf>
int enumerateFrom(const Store &store, int after, int &cursor, QString &name, NameOf nameOf)
{
    const int i = store.next(after);
    cursor = i;
    if (i >= 0)
        name = nameOf(*store.get(i));
    return i;
}

/// Runs the body of a function that reads outside files as a last guard:
/// the readers refuse damage themselves, but should an exception still leave
/// one (memory running out included) it is logged and the function answers
/// `failure`. Readers build into a scene of their own, so the open one is
/// untouched then.
template <class R, class Body>
R guarded(const char *function, R failure, Body &&body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc &) {
        qCWarning(lcQvi, "%s: out of memory", function);
    } catch (const std::exception &e) {
        qCWarning(lcQvi, "%s: %s", function, e.what());
    } catch (...) {
        qCWarning(lcQvi, "%s: unexpected failure", function);
    }
    return failure;
}

} // namespace qv::api

using namespace qv::api;
