#pragma once
// The walk methods: how the walk-through camera keeps its height (walk,
// barrier-free, fly, bird view, child, custom), the parameter row each
// carries, the method menu and pictures, the step threshold, and the custom
// row kept in the settings under "WalkParam".

#include "views/walk_hooks.h"

#include <QString>

namespace sora {

class ProgramContext;
struct MotionState;
struct WalkState;
class WalkThrough;

class WalkMethods {
public:
    /// None is owned; all must outlive the object.
    WalkMethods(ProgramContext &context, MotionState &motion, WalkState &state, const WalkHooks &hooks);

    /// The picture of method `method` on the walk palette; empty for an unknown method.
    static QString WalkControlPicture(int method);
    /// The engine's height mode of a method (1 on the floor, 0 flying, -1 level); 2 for an unknown one.
    static int heightModeOf(int method);
    /// The menu text of a method.
    static QString methodCaption(int method);

    /// Switches the walk method: engine height mode, menu checks, pictures,
    /// and the four slider values of the method's row applied.
    void SetWalkThroughMode(int method);
    /// 0 covers the step-threshold controls (fly and bird view), 1 uncovers them.
    void ArrangeWalkBase(int mode);
    /// Rows 0..4 as shipped, row 5 from the settings (written with its defaults when missing).
    void SyncCustomWalkParams();
    /// Clamps the threshold (centimetres) to 0..100, shows it and gives it to
    /// the engine in the display unit; the engine's answer.
    int SetStepThreshold(float centimetres);
    /// The method derived from the engine's modes, applied.
    void Mai_SyncWalkMethod();
    /// The method and pass-through menu checks from the engine's modes.
    void Mai_SetWalkMethodChecks();
    void MethodCheck_Click(int index);
    void MethodCombo_MouseDown(int index);
    void MethodCombo_MouseMove(int index);
    void MethodCombo_MouseUp(int index);
    /// The custom row written to the settings, each value rounded (at quit).
    void storeCustomWalkRow();
    /// After a slider applied a value while the custom method is in force: row 5 from the sliders.
    void refreshCustomRow();

    /// The walk-through whose start view MethodCombo_MouseUp's switch puts
    /// into the warp record (not owned; null: none).
    void setMode(WalkThrough *mode) { m_mode = mode; }

private:
    int methodOfHeightMode(int heightMode, int otherwise) const;
    void showMethodPicture(int method);

    ProgramContext &m_c;
    MotionState &m_motion;
    WalkState &m_s;
    const WalkHooks &m_hooks;
    WalkThrough *m_mode = nullptr;
    int m_comboHover = -1; ///< MethodComboHover
};

} // namespace sora
