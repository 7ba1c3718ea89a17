#pragma once
// The walk palette's play-back board as the walk-path recorder, the player
// and its controls see it: the transport buttons, the repeat switch and the
// play slider's knob. A button's normal look is the board's own picture; it
// loads a picture of its own only for a pressed, active or disabled look.
// The palette's widgets implement it; the tests use a fake.

#include <QString>

namespace sora {

enum class WalkButton { Play, Stop, Cue, Rewind, Record, Repeat, Movie };

/// The pictures of the board's looks (paths under the share folder).
namespace WalkButtonPicture {
inline const QString PlayDisabled = QStringLiteral("bitmap/palwrkD0D.bmp"); ///< also Play pressed while it runs
inline const QString PlayRunning = QStringLiteral("bitmap/palwrkD0E.bmp");
inline const QString StopDisabled = QStringLiteral("bitmap/palwrkD0F.bmp");
inline const QString StopPressed = QStringLiteral("bitmap/palwrkc0f.bmp");
inline const QString CueDisabled = QStringLiteral("bitmap/palwrkD12.bmp");
inline const QString CueActive = QStringLiteral("bitmap/palwrkC12.bmp");
inline const QString RewindDisabled = QStringLiteral("bitmap/palwrkD11.bmp");
inline const QString RewindActive = QStringLiteral("bitmap/palwrkC11.bmp");
inline const QString RecordDisabled = QStringLiteral("bitmap/palwrkD13.bmp");
inline const QString Recording = QStringLiteral("bitmap/palwrkC13.bmp");
inline const QString RepeatOn = QStringLiteral("bitmap/palwrkC10.bmp");
inline const QString MovieDisabled = QStringLiteral("bitmap/palwrkD14.bmp");
inline const QString MoviePressed = QStringLiteral("bitmap/palwrkc14.bmp");
inline const QString PreviousPressed = QStringLiteral("bitmap/palwrkc0b.bmp");
inline const QString NextPressed = QStringLiteral("bitmap/palwrkc0C.bmp");
} // namespace WalkButtonPicture

class WalkPlayBoard {
public:
    virtual ~WalkPlayBoard() = default;

    /// Shows `relPath` on the button; empty: the board's own look.
    virtual void setButtonPicture(WalkButton button, const QString &relPath) = 0;
    virtual void setButtonEnabled(WalkButton button, bool enabled) = 0;
    virtual bool buttonEnabled(WalkButton button) const = 0;

    /// The play slider's knob: its left edge in the board's pixels, and the
    /// lefts it takes at the start and at the end of the path.
    virtual float knobLeft() const = 0;
    virtual void setKnobLeft(float left) = 0;
    virtual float sliderStart() const = 0;
    virtual float sliderEnd() const = 0;

    /// The walk-path list: an entry per path (its name; the handle kept
    /// with it), shown in the board's combo. selectPath(-1) leaves none
    /// chosen; every change of the chosen entry, by the user or by code,
    /// reaches WalkPathLists::WalkNameCombo_Click.
    virtual void clearPaths() = 0;
    virtual void addPath(const QString &name, int handle) = 0;
    virtual int pathCount() const = 0;
    virtual int pathHandle(int index) const = 0;
    virtual int pathIndex() const = 0;
    virtual void selectPath(int index) = 0;
    virtual void setPathListEnabled(bool enabled) = 0;
    /// The previous (0) and next (1) step buttons beside the list.
    virtual void setStepPicture(int index, const QString &relPath) = 0;
};

} // namespace sora
