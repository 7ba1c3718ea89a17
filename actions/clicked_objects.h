#pragma once
// What a click on the house does in the walk-through. Going up from the
// clicked part to the current level, the first part that has something to
// do takes the click: an action starts (or, while it runs, stops), an action
// route starts its parts, or the part's linked files open. In click-to-walk
// operation the camera first approaches a part with an action, and the names
// decide the move of a click on anything else: a staircase's top piece is
// climbed, any other part walked toward. The mouse pointer tells beforehand
// whether a click would act.

#include <QString>

#include <functional>

namespace sora {

class ProgramContext;
class WalkAims;
class WalkPathRecorder;

struct ClickedObjectHooks {
    /// RunLinkedFile: opens one linked file of a clicked part.
    std::function<void(const QString &path)> RunLinkedFile;
};

class ClickedObjects {
public:
    /// None is owned; all must outlive this object.
    ClickedObjects(ProgramContext &context, WalkAims &aims, WalkPathRecorder &recorder, ClickedObjectHooks hooks = {});

    ClickedObjectHooks &hooks() { return m_hooks; }

    /// ActivateClickedObject: the click released at the last press point of
    /// the perspective pane; `shiftHeld` keeps the camera where it is while a
    /// part with an action is started or stopped.
    void ActivateClickedObject(bool shiftHeld);
    /// HasClickableAction: whether a click at pane pixel (x, y) of the
    /// perspective pane would start an action or a route or open linked files.
    bool HasClickableAction(float x, float y) const;

    /// The linked files of `part`'s group, in order, each cut at its first
    /// NUL and trimmed; empty when it has none.
    static QStringList LinkedFilesOf(int part);

private:
    enum class Move { None, Climb, Walk };
    void start(int part);
    void move(Move how, int part);

    ProgramContext &m_c;
    WalkAims &m_aims;
    WalkPathRecorder &m_recorder;
    ClickedObjectHooks m_hooks;
};

} // namespace sora
