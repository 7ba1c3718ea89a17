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

class QWidget;

namespace sora {

class LinkedFileRunner;
class ProgramContext;
class WalkAims;
class WalkPathRecorder;

class ClickedObjects {
public:
    /// None is owned; all must outlive this object.
    ClickedObjects(ProgramContext &context, WalkAims &aims, WalkPathRecorder &recorder);

    /// The runner that opens the linked files of a clicked part, its
    /// questions and messages above `owner`; until it is set linked files
    /// open nothing.
    void setLinkedFileRunner(LinkedFileRunner &runner, QWidget *owner);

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
    LinkedFileRunner *m_runner = nullptr;
    QWidget *m_owner = nullptr;
};

} // namespace sora
