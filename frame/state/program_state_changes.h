#pragma once
// The per-state menu changes of the program-state switch: for each state code
// that has a case, the marks it sets on top of the switch's base setting (the
// menu commands by their control names, the run-time controls through the
// switch's hooks), and EnableFileMenus, which switches the file-menu group at
// once. The changes are tables of steps applied in order, so a later step
// overrides an earlier one on the same item; the few decisions that depend on
// the program's values (paste, levels, layers, view modes, walking) are named
// rules inside those tables.

#include <QString>

namespace sora {

/// The video button's picture while there is no walk path to play.
inline const QString kGreyVideoPicture = QStringLiteral("bitmap/palwrkD14.bmp");

class CommandRegistry;
class ProgramContext;
class ProgramStateHooks;
class ProgramStateInputs;

class ProgramStateChanges {
public:
    /// The changes of `commands` (the main window's menu commands) and of the
    /// controls behind `hooks`, reading the program's values from `context`
    /// and `inputs`. None is owned; all must outlive this object.
    ProgramStateChanges(ProgramContext &context, CommandRegistry &commands, const ProgramStateInputs &inputs,
                        ProgramStateHooks &hooks);

    /// Applies the changes of `state` on top of the base setting. Codes
    /// without a case (see hasPerStateCase) change nothing. `tileFlag` is set
    /// only by the view mode (state 0), to what the tile slider shows now;
    /// every other state leaves it as it came in.
    void ApplyPerStateChanges(int state, bool &tileFlag);

    /// Enables (flag true) or disables the file-menu group: new, open, the
    /// imports, saving, the recovery copies, VRML, printing, the rendering
    /// outputs, the sums, mail, the recent files and the texture tool. With
    /// the parts window open, New, Open, Save, Save As, the partial save and
    /// the image print stay disabled. Never touches the File menu itself.
    void EnableFileMenus(bool flag);

    struct Step;

private:
    void apply(const Step *steps, int count, bool &tileFlag);
    template <int N>
    void apply(const Step (&steps)[N], bool &tileFlag)
    {
        apply(steps, N, tileFlag);
    }
    void applyRule(int rule, bool &tileFlag);
    void applyPasteRule();
    void applyLevelRule();
    void applyLayerComboRule();
    void applyViewModeMarks();
    void applyWalkThroughKind(bool &tileFlag);

    void setEnabled(const QString &id, bool enabled);
    void setChecked(const QString &id, bool checked);
    bool isEnabled(const QString &id) const;

    ProgramContext &m_c;
    CommandRegistry &m_commands;
    const ProgramStateInputs &m_inputs;
    ProgramStateHooks &m_hooks;
};

} // namespace sora
